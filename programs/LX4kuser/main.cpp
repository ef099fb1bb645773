// LX4kuser: simple user registration (pupils and staff, by hand or from a file; pupils updated from a roster).
#include "C_kuser.h"
#include "U_kuser.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::kuser::CKuser program;
  return lx::frame::RunProgram(argc, argv, lx::kuser::KuserProgramInfo(),
                               [&program] { return new lx::kuser::TMainForm(program); });
}
