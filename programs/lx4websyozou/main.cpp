// lx4websyozou: the web holdings upload.
#include "C_websyozou.h"
#include "U_websyozou.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/Launch.h"
#include "platform/ShellOpen.h"

int main(int argc, char** argv) {
  // Declared here so that it lives as long as RunProgram: TMainForm keeps a reference to it. Both
  // callbacks are set before the window exists, because the window calls them when they are set.
  lx::websyozou::CWebSyozou program;
  program.openAddress = [](const QString& address) { return lx::platform::OpenAddress(address); };
  program.startInPlace = [](const QString& file, const QString& argument) {
    return lx::platform::StartProgram(file, argument, lx::platform::StartKind::InPlace);
  };
  return lx::frame::RunProgram(argc, argv, lx::websyozou::WebSyozouProgramInfo(),
                               [&program] { return new lx::websyozou::TMainForm(program); });
}
