// lx4chyotei: today's schedule alarm, shown when the start menu starts the program; the argument "0" it
// passes is not read.
#include "U_chyotei.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  return lx::frame::RunProgram(argc, argv, lx::chyotei::ChyoteiProgramInfo(), []() -> QMainWindow* {
    auto* form = new lx::chyotei::TMainForm;
    if (!form->ended()) return form;
    delete form;  // no alarm today: nothing is shown
    return nullptr;
  });
}
