// lx4kset: the settings hub, and the import of the previous version's settings files.
#include "C_kset.h"
#include "U_kset.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::frame::Session session;
  return lx::frame::RunProgram(argc, argv, lx::kset::KsetProgramInfo(),
                               [&session] { return new lx::kset::TMainForm(session); });
}
