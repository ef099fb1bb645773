// lx4ikkatusyosi: the batch bibliographic correction.
#include <QCoreApplication>

#include "C_ikkatu.h"
#include "U_ikkatu.h"
#include "windows/frame/ProgramWindow.h"

// Passes the first argument, or an empty string, to the main window's factory; program is captured
// by reference and so must outlive RunProgram.
int main(int argc, char** argv) {
  lx::ikkatu::CIkkatu program;
  const QString argument = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  return lx::frame::RunProgram(argc, argv, lx::ikkatu::IkkatuProgramInfo(),
                               [&program, argument] { return new lx::ikkatu::TMainForm(program, argument); });
}
