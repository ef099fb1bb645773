// lx4datamente: data maintenance (checks and repairs of the collection files, image backup).
#include "C_datamente.h"
#include "U_datamente.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::datamente::CDatamente program;
  return lx::frame::RunProgram(argc, argv, lx::datamente::DatamenteProgramInfo(),
                               [&program] { return new lx::datamente::TMainForm(program); });
}
