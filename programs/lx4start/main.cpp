// lx4start: the start menu of the suite.
#include <QStringList>

#include "C_start.h"
#include "U_start.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  // The form keeps a reference to this object, so it has to live in main until RunProgram returns.
  lx::start::CStart program;
  QStringList arguments;
  // Starts at 0, so the program name stays the first entry.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  program.ReadCommandLine(arguments);
  return lx::frame::RunProgram(argc, argv, lx::start::StartProgramInfo(),
                               [&program] { return new lx::start::TMainForm(program); });
}
