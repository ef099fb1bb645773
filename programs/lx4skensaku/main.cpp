// lx4skensaku: the catalogue search of the suite.
#include "C_skensaku.h"
#include "U_skensaku.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  // The program reads no argument: callers pass a page number or "1", which is ignored.
  lx::skensaku::CSkensaku program;
  return lx::frame::RunProgram(argc, argv, lx::skensaku::SkensakuProgramInfo(),
                               [&program] { return new lx::skensaku::TMainForm(program); });
}
