// lx4bkup: the image backup of \LXBASEDAT, \LXBASEGYO and C:\LX4LENV onto a backup drive.
#include "C_bkup.h"
#include "U_bkup.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::bkup::CBkup program;
  return lx::frame::RunProgram(argc, argv, lx::bkup::BkupProgramInfo(),
                               [&program] { return new lx::bkup::TMainForm(program); });
}
