// lx4school: the school settings, the school group and the web operation.
#include "C_school.h"
#include "U_school.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  // The program reads no argument (its starters pass "0").
  lx::school::CSchool program;
  return lx::frame::RunProgram(argc, argv, lx::school::SchoolProgramInfo(),
                               [&program] { return new lx::school::TMainForm(program); });
}
