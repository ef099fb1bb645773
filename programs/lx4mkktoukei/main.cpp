// lx4mkktoukei: the rebuild of the lending statistics of a school year from the lending history. It reads no
// arguments (lx4ktoukei starts it with "z").
#include "C_mkktoukei.h"
#include "U_mkktoukei.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::mkktoukei::CMkktoukei program;
  return lx::frame::RunProgram(argc, argv, lx::mkktoukei::MkktoukeiProgramInfo(),
                               [&program] { return new lx::mkktoukei::TMainForm(program); });
}
