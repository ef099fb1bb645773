// lx4chsyosi: the entry file viewer (entry files and place files side by side).
#include "U_chsyosi.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  return lx::frame::RunProgram(argc, argv, lx::chsyosi::Info(), [] { return new lx::chsyosi::TMainForm; });
}
