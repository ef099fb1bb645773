// lx4hukuhon: the duplicate-copy group editor.
#include "C_hukuhon.h"
#include "U_hukuhon.h"
#include "windows/frame/ProgramWindow.h"

// program is declared outside the lambda because the window holds a reference to it for its whole
// life.
int main(int argc, char** argv) {
  lx::hukuhon::CHukuhon program;
  return lx::frame::RunProgram(argc, argv, lx::hukuhon::HukuhonProgramInfo(),
                               [&program] { return new lx::hukuhon::TMainForm(program); });
}
