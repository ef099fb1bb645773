// lx4hat: the order book (orders, catalogue lookup, duplicate check, order sheets, order book, receiving).
#include <QCoreApplication>

#include "C_hat.h"
#include "U_hat.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::hat::CHat program;
  return lx::frame::RunProgram(argc, argv, lx::hat::HatProgramInfo(),
                               [&program] {
                                 program.webStart = lx::hat::IsWebStart(QCoreApplication::arguments().mid(1));
                                 return new lx::hat::TMainForm(program);
                               });
}
