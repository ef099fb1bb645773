// lx4chentory: the entry-file monitor (entry slots, place slots and basic records as they change).
#include "U_chentory.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  return lx::frame::RunProgram(argc, argv, lx::chentory::Info(), [] { return new lx::chentory::TMainForm; });
}
