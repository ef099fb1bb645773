// lx4dictionary: the dictionary editor.
#include <QDir>
#include <QStringList>

#include "C_dictionary.h"
#include "U_dictionary.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/ShellOpen.h"

int main(int argc, char** argv) {
  // The lambda passed to RunProgram refers to this object, so it has to live in main until
  // RunProgram returns.
  lx::dictionary::CDictionary program;
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // The program name stays at index 0, as StartModeOf expects: "lx4dictionary 9" gives 9, no
  // argument gives 0.
  program.startMode = lx::dictionary::StartModeOf(arguments);
  program.startFolder = QDir::currentPath();
  program.openAddress = [](const QString& address) { return lx::platform::OpenAddress(address); };
  return lx::frame::RunProgram(argc, argv, lx::dictionary::DictionaryProgramInfo(),
                               [&program] { return new lx::dictionary::TMainForm(program); });
}
