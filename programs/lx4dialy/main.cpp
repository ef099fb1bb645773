// lx4dialy: the library diary, its schedule alarms and the extension calendar.
#include "C_dialy.h"
#include "U_dialy.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  // The program reads no argument.
  lx::dialy::CDialy program;
  return lx::frame::RunProgram(argc, argv, lx::dialy::DialyProgramInfo(),
                               [&program] { return new lx::dialy::TMainForm(program); });
}
