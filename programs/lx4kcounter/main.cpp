// lx4kcounter: the simple counter, the reduced lending desk.
#include "C_kcounter.h"
#include "U_kcounter.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::kcounter::CKcounter program;
  return lx::frame::RunProgram(argc, argv, lx::kcounter::KcounterProgramInfo(),
                               [&program] { return new lx::kcounter::TMainForm(program); });
}
