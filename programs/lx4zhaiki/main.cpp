// lx4zhaiki: discarding (planned-discard lists, bulk and single discards, destroy and withdraw).
#include "C_zhaiki.h"
#include "U_zhaiki.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::zhaiki::CZhaiki program;
  return lx::frame::RunProgram(argc, argv, lx::zhaiki::ZhaikiProgramInfo(),
                               [&program] { return new lx::zhaiki::TMainForm(program); });
}
