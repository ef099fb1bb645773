// lx4opacauto: bulk registration from a text file.
#include "C_opacauto.h"
#include "U_opacauto.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::opacauto::COpacauto program;
  return lx::frame::RunProgram(argc, argv, lx::opacauto::OpacautoProgramInfo(),
                               [&program] { return new lx::opacauto::TMainForm(program); });
}
