// lx4koukai: the public catalogue viewer.
#include <QCoreApplication>
#include <QDir>

#include "C_koukai.h"
#include "U_koukai.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/Launch.h"
#include "platform/ShellOpen.h"

int main(int argc, char** argv) {
  lx::koukai::CKoukai program;
  program.workFolder = QDir::currentPath();
  program.openAddress = [](const QString& address) { return lx::platform::OpenAddress(address); };
  // The same program again, in this one's place, in the same working folder.
  program.restart = [] {
    return lx::platform::StartProgramFile(QCoreApplication::applicationFilePath(), {}, lx::platform::StartKind::InPlace);
  };
  return lx::frame::RunProgram(argc, argv, lx::koukai::KoukaiProgramInfo(), [&program] {
    program.programFile = QCoreApplication::applicationFilePath();
    return new lx::koukai::TMainForm(program);
  });
}
