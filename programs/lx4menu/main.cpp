// lx4menu: the program list.
#include <QCoreApplication>
#include <QDir>

#include "C_menu.h"
#include "U_menu.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/Launch.h"
#include "platform/ShellOpen.h"

// Reads the arguments before RunProgram, because the "w" mode they set decides which program
// information is passed to it.
int main(int argc, char** argv) {
  lx::menu::CMenu program;
  QStringList args;
  // Starts at 1 to leave out the program's own name.
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  lx::menu::ReadStartArguments(args, program);
  program.startFolder = QDir::currentPath();
  program.openAddress = [](const QString& address) { return lx::platform::OpenAddress(address); };
  program.startInPlace = [](const QString& file, const QString& argument) {
    return lx::platform::StartProgram(file, argument, lx::platform::StartKind::InPlace);
  };
  // The window refers to `program`, which stays alive in main until RunProgram returns.
  return lx::frame::RunProgram(argc, argv, lx::menu::MenuProgramInfo(!program.webMode),
                               [&program] { return new lx::menu::TMainForm(program); });
}
