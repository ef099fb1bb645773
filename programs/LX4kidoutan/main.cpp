// LX4kidoutan: which programs run on which terminal, and close requests to them.
#include "C_kidoutan.h"
#include "U_kidoutan.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::frame::Session session;
  return lx::frame::RunProgram(argc, argv, lx::kidoutan::KidoutanProgramInfo(),
                               [&session] { return new lx::kidoutan::TMainForm(session); });
}
