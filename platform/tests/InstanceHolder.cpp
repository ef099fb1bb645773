// A stand-in program for the single-instance tests: takes the name given as its first argument (exit code 255,
// the suite's -1, when it is taken already) and listens under it. It has one "window", captioned by its second
// argument: a close request for that caption writes LX_HOLDER_OUT.closed and ends the program; any other
// caption is answered "no such window". LX_HOLDER_OUT gets "ready" once the channel is open. A third argument
// names a program it starts first without waiting (one that outlives it).
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include "platform/Launch.h"
#include "platform/SingleInstance.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) return 90;
  lx::platform::SingleInstance instance(QString::fromLocal8Bit(argv[1]));
  if (!instance.held()) return 255;
  const QString caption = QString::fromLocal8Bit(argv[2]);
  if (argc > 3 && lx::platform::StartProgramFile(QString::fromLocal8Bit(argv[3]), {}, lx::platform::StartKind::GoOn) <= 0)
    return 93;
  const QString out = QString::fromLocal8Bit(qgetenv("LX_HOLDER_OUT"));
  const bool listening = instance.Listen([&](const QString& asked) {
    if (asked != caption) return false;
    QFile f(out + QStringLiteral(".closed"));
    if (f.open(QIODevice::WriteOnly)) f.write(asked.toUtf8());
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return true;
  });
  if (!listening) return 91;
  {
    QFile f(out + QStringLiteral(".part"));
    if (!f.open(QIODevice::WriteOnly)) return 92;
    f.write("ready\n");
    f.close();
    f.rename(out);
  }
  return app.exec();
}
