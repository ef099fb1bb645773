// lx4ztksyuukei: the re-tally of the collection statistics (rebuilds every statistics record and lists the
// items with an unknown class, cost item, acceptance date or material number).
#include "C_ztksyuukei.h"
#include "U_ztksyuukei.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::ztksyuukei::CZtksyuukei program;
  return lx::frame::RunProgram(argc, argv, lx::ztksyuukei::RetallyProgramInfo(),
                               [&program] { return new lx::ztksyuukei::TMainForm(program); });
}
