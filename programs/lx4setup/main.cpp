// lx4setup: the installer and first setup of the suite.
#include "U_setup.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  return lx::frame::RunProgram(argc, argv, lx::setup::Info(), [] {
    auto* form = new lx::setup::TMainForm;
    form->FormCreate();
    return form;
  });
}
