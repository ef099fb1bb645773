// lx4chsys: the system check (the suite's folders and files on the data drive and on this PC).
#include "U_chsys.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  return lx::frame::RunProgram(argc, argv, lx::chsys::Info(), [] { return new lx::chsys::TMainForm; });
}
