// lx4ktoukei: lending statistics (totals, the class and month table per user group, title and user rankings,
// other years, corrections, re-tally, reports).
#include "C_ktoukei.h"
#include "U_ktoukei.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::ktoukei::CKtoukei program;
  return lx::frame::RunProgram(argc, argv, lx::ktoukei::KtoukeiProgramInfo(),
                               [&program] { return new lx::ktoukei::TMainForm(program); });
}
