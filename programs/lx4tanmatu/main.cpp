// lx4tanmatu: the terminal settings of this PC.
#include <QStringList>

#include "C_tanmatu.h"
#include "U_tanmatu.h"
#include "windows/frame/ProgramWindow.h"

// Passes the command line to one CTanmatu, then lets RunProgram create the main form around it.
int main(int argc, char** argv) {
  lx::tanmatu::CTanmatu program;
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  program.ReadCommandLine(arguments);
  // The form keeps a reference to program, so program must outlive it.
  return lx::frame::RunProgram(argc, argv, lx::tanmatu::TanmatuProgramInfo(),
                               [&program] { return new lx::tanmatu::TMainForm(program); });
}
