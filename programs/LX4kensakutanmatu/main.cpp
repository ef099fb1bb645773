// LX4kensakutanmatu: the menu of a search terminal.
#include "C_kensakutanmatu.h"
#include "U_kensakutanmatu.h"
#include "windows/frame/ProgramWindow.h"

// The session lives in main's frame, so it exists for as long as RunProgram runs the form that
// refers to it.
int main(int argc, char** argv) {
  lx::frame::Session session;
  return lx::frame::RunProgram(argc, argv, lx::kensakutanmatu::KensakutanmatuProgramInfo(),
                               [&session] { return new lx::kensakutanmatu::TMainForm(session); });
}
