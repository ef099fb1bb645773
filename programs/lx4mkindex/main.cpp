// lx4mkindex: rebuilds the search index from the collection.
#include <QProcess>
#include <QStringList>

#include "C_mkindex.h"
#include "U_mkindex.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::mkindex::CMkindex program;
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  program.ReadCommandLine(arguments);
  // The system's power service, where this user may shut the computer down.
  program.shutdown = [] {
    return QProcess::execute(QStringLiteral("systemctl"), {QStringLiteral("poweroff")}) == 0
               ? QString()
               : QStringLiteral("Error ExitWindowEx");
  };
  const int rc = lx::frame::RunProgram(argc, argv, lx::mkindex::MkindexProgramInfo(),
                                       [&program] { return new lx::mkindex::TMainForm(program); });
  // Closed by the user or by a close request: the caller comes back in this program's place.
  if (program.restartPending) lx::mkindex::RestartCaller(program);
  return rc;
}
