// lx4counter: the library desk's lending, return and reservation window.
#include "C_counter.h"
#include "U_counter.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::counter::CCounter program;
  return lx::frame::RunProgram(argc, argv, lx::counter::CounterProgramInfo(),
                               [&program] { return new lx::counter::TMainForm(program); });
}
