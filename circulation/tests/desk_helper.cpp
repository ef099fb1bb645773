// A counter's desk for the kill tests of the desk registration:
//   circulation_desk_helper open <material> <ready file>
//       opens the registration panel for the unregistered <material> as the counter's page does (a record
//       place reserved for it), writes <ready file> with the result and then waits to be killed, the panel open.
// The roots come from LX_DATA_ROOT and LX_LOCAL_ROOT; lock mode 3, terminal number 2.
#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <cstdlib>

#include "circulation/CounterSettings.h"
#include "circulation/DeskRegistration.h"
#include "platform/Clock.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 4 || QString::fromLatin1(argv[1]) != QLatin1String("open")) return 2;
  lx::circulation::CounterState program(201);
  program.session.terminalNumber = 2;
  program.session.lockMode = 3;
  program.session.lockWait = 2;
  program.desk.scan.currentMaterialNumber = std::atoi(argv[2]);
  QStringList messages;
  const int rc = lx::circulation::OpenDeskRegistration(program, messages);
  QFile ready(QString::fromLocal8Bit(argv[3]));
  if (ready.open(QIODevice::WriteOnly)) ready.write(QByteArray::number(rc));
  ready.close();
  for (;;) lx::platform::Sleep(50);
}
