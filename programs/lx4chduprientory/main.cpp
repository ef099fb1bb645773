// lx4chduprientory: the duplicate entry check and repair.
#include "U_chduprientory.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  return lx::frame::RunProgram(argc, argv, lx::chduprientory::Info(), [] { return new lx::chduprientory::TMainForm; });
}
