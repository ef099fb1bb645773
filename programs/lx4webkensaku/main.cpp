// lx4webkensaku: the web book search (standard-number and keyword searches in outside catalogues, the
// found book handed to registration or ordering).
#include "C_webkensaku.h"
#include "U_webkensaku.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::webkensaku::CWebkensaku program;
  return lx::frame::RunProgram(argc, argv, lx::webkensaku::WebkensakuProgramInfo(),
                               [&program] { return new lx::webkensaku::TMainForm(program); });
}
