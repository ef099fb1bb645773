// LX4gakunen: school-year progression (new grade, class and seat for each pupil, one by one or from a roster).
#include "C_gakunen.h"
#include "U_gakunen.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::gakunen::CGakunen program;
  return lx::frame::RunProgram(argc, argv, lx::gakunen::GakunenProgramInfo(),
                               [&program] { return new lx::gakunen::TMainForm(program); });
}
