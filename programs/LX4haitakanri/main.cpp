// LX4haitakanri: the lock files with their holders, the release of stale locks and the lock settings.
#include "C_haitakanri.h"
#include "U_haitakanri.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::haitakanri::CHaitakanri program;
  return lx::frame::RunProgram(argc, argv, lx::haitakanri::HaitakanriProgramInfo(),
                               [&program] { return new lx::haitakanri::TMainForm(program); });
}
