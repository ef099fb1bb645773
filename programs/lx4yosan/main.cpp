// lx4yosan: the budget of each fiscal year, the acquisition tally, the collection balance and purchase plan,
// and the expenditure lists for paying a bookshop.
#include "C_yosan.h"
#include "U_yosan.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::yosan::CYosan program;
  return lx::frame::RunProgram(argc, argv, lx::yosan::YosanProgramInfo(),
                               [&program] { return new lx::yosan::TMainForm(program); });
}
