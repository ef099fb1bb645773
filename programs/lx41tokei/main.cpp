// lx41tokei: the desk clock with its chimes, alarms, stopwatch and timer, memos and timetable, and in monitor
// mode the receiver of this terminal's close and shutdown requests.
#include "C_tokei.h"
#include "U_tokei.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  // The program reads no argument.
  lx::tokei::CTokei program;
  return lx::frame::RunProgram(argc, argv, lx::tokei::TokeiProgramInfo(),
                               [&program] { return new lx::tokei::TMainForm(program); });
}
