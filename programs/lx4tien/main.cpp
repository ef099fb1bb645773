// lx4tien: overdue management (loan status of the whole collection, batch return, lists and reminders).
#include "C_tien.h"
#include "U_tien.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::tien::CTien program;
  return lx::frame::RunProgram(argc, argv, lx::tien::TienProgramInfo(),
                               [&program] { return new lx::tien::TMainForm(program); });
}
