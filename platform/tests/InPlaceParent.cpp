// A stand-in caller for the start-in-place test: notes its process id in LX_PARENT_OUT, starts the program
// named by its first argument from \LX4\Bin in its own place with the second argument as argument text, and
// runs its close steps (a file LX_PARENT_OUT.closed) only when it is still there afterwards.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <unistd.h>

#include "platform/Launch.h"

int main(int argc, char** argv) {
  if (argc < 3) return 90;
  const QString out = QString::fromLocal8Bit(qgetenv("LX_PARENT_OUT"));
  {
    QFile f(out);
    if (!f.open(QIODevice::WriteOnly)) return 91;
    f.write("pid " + QByteArray::number(qint64(getpid())) + "\n");
  }
  const int rc = lx::platform::StartProgram(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                            lx::platform::StartKind::InPlace);
  // Close steps: reached only when the start failed.
  QFile closed(out + QStringLiteral(".closed"));
  if (closed.open(QIODevice::WriteOnly)) closed.write(QByteArray::number(rc));
  return 92;
}
