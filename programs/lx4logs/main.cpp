// lx4logs: the operation and setup logs, and which programs log what.
#include "C_logeturan.h"
#include "U_logeturan.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::logs::CLogs program;
  return lx::frame::RunProgram(argc, argv, lx::logs::LogsProgramInfo(),
                               [&program] { return new lx::logs::TMainForm(program); });
}
