// lx4kztou: the simple registration edition (registers and corrects one material at a time).
#include "C_kztou.h"
#include "U_kztou.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  // The edition reads no argument: whatever it is started with is ignored.
  lx::kztou::CKztou program;
  return lx::frame::RunProgram(argc, argv, lx::kztou::KztouProgramInfo(),
                               [&program] { return new lx::kztou::TMainForm(program); });
}
