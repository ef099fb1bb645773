// lx4ztenken: the inventory check (check medium, scanning, result processing, write-back, reports).
#include "C_ztenken.h"
#include "U_ztenken.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::ztenken::CZtenken program;
  return lx::frame::RunProgram(argc, argv, lx::ztenken::ZtenkenProgramInfo(),
                               [&program] { return new lx::ztenken::TMainForm(program); });
}
