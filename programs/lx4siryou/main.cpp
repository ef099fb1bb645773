// lx4siryou: the holdings lists (the catalogue, lists of materials).
#include "C_siryou.h"
#include "U_mokuroku.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::siryou::CSiryou program;
  return lx::frame::RunProgram(argc, argv, lx::siryou::SiryouProgramInfo(),
                               [&program] { return new lx::siryou::TMokurokuDialog(program); });
}
