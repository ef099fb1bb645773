// lx4sysset: the system settings of the whole school.
#include "C_sysset.h"
#include "U_sysset.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  // The program reads no argument (its starters pass "0").
  lx::sysset::CSysset program;
  return lx::frame::RunProgram(argc, argv, lx::sysset::SyssetProgramInfo(),
                               [&program] { return new lx::sysset::TMainForm(program); });
}
