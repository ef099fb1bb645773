// lx4init: the map of the school's data, its image backup, and the hand-over to the program of each kind.
#include "C_init.h"
#include "U_init.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::init::CInit program;
  return lx::frame::RunProgram(argc, argv, lx::init::InitProgramInfo(),
                               [&program] { return new lx::init::TMainForm(program); });
}
