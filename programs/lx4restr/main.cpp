// lx4restr: an image backup copied back over \LXBASEDAT, \LXBASEGYO and C:\LX4LENV.
#include "C_restore.h"
#include "U_restore.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::restore::CRestore program;
  return lx::frame::RunProgram(argc, argv, lx::restore::RestoreProgramInfo(),
                               [&program] { return new lx::restore::TMainForm(program); });
}
