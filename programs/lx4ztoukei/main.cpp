// lx4ztoukei: collection statistics (holdings by school year, class, cost item and other codes; the entry
// check of the control record; reports).
#include "C_ztoukei.h"
#include "U_ztoukei.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::ztoukei::CZtoukei program;
  return lx::frame::RunProgram(argc, argv, lx::ztoukei::ZtoukeiProgramInfo(),
                               [&program] { return new lx::ztoukei::TMainForm(program); });
}
