// lx4info: the pupils' information kiosk (program code 501).
#include <QCoreApplication>

#include "C_info.h"
#include "U_info.h"
#include "windows/frame/ProgramWindow.h"

// The lambda runs once the frame asks for the window: QCoreApplication::arguments() needs a live
// application, and mid(1) drops the program path.
int main(int argc, char** argv) {
  lx::info::CInfo program;
  return lx::frame::RunProgram(argc, argv, lx::info::InfoProgramInfo(), [&program] {
    return new lx::info::TMainForm(program, QCoreApplication::arguments().mid(1));
  });
}
