// lx4ztouroku: registration and correction of the collection's items.
#include <QStringList>

#include "C_ztouroku.h"
#include "U_ztouroku.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::ztouroku::CZtouroku program;
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // The arguments choose the entry mode, so they are read before RunProgram can build the window
  // on this object, which stays alive in main until RunProgram returns.
  program.ReadCommandLine(arguments);
  return lx::frame::RunProgram(argc, argv, lx::ztouroku::ZtourokuProgramInfo(),
                               [&program] { return new lx::ztouroku::TMainForm(program); });
}
