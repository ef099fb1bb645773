// LX4user: user management (pupils, staff and general users, their files, lists and my pages).
#include "C_user.h"
#include "U_user.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::luser::CUser program;
  return lx::frame::RunProgram(argc, argv, lx::luser::UserProgramInfo(),
                               [&program] { return new lx::luser::TMainForm(program); });
}
