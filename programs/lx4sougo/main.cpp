// lx4sougo: inter-library loan (receiving borrowed items, lending them to the school's users, slips).
#include "C_sougo.h"
#include "U_sougo.h"
#include "windows/frame/ProgramWindow.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
  lx::sougo::CSougo program;
  return lx::frame::RunProgram(argc, argv, lx::sougo::SougoProgramInfo(),
                               [&program] {
                                 program.arguments = QCoreApplication::arguments().mid(1);
                                 return new lx::sougo::TMainForm(program);
                               });
}
