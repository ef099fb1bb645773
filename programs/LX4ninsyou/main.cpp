// LX4ninsyou: login users and the level each menu asks for.
#include "C_ninsyou.h"
#include "U_ninsyou.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::ninsyou::CNinsyou program;
  return lx::frame::RunProgram(argc, argv, lx::ninsyou::NinsyouProgramInfo(),
                               [&program] { return new lx::ninsyou::TMainForm(program); });
}
