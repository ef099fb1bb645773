// lx4sougokk: the older lending program of borrowed items (register list and deletion, hand-off lend and return).
#include "C_sougokk.h"
#include "U_sougokk.h"
#include "windows/frame/ProgramWindow.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
  lx::sougokk::CSougokk program;
  return lx::frame::RunProgram(argc, argv, lx::sougokk::SougokkProgramInfo(),
                               [&program] {
                                 program.arguments = QCoreApplication::arguments().mid(1);
                                 return new lx::sougokk::TMainForm(program);
                               });
}
