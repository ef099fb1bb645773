// A registration program for the tests, on this PC or another terminal:
//   websyozou_helper <count>            queues holdings "078,2034xxxx,<n>,30" for n = 1..count on the pending list
//   websyozou_helper register <count>   stores materials 1..count at place (5, n) in their entry slots under the
//                                       slot file's lock (lock mode 3, terminal 7), the web bytes left alone
#include <QCoreApplication>

#include <cstdio>

#include "store/collection/EntrySlots.h"
#include "weblookup/WebSyozou.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) return 2;
  if (args[1] == QLatin1String("register") && args.size() > 2) {
    lx::frame::Session session;
    session.terminalNumber = 7;
    session.lockMode = 3;
    session.lockWait = 30;
    for (int n = 1; n <= args[2].toInt(); ++n) {
      lx::store::ZentoryWrite w;
      w.placeFile = 5;
      w.placeRecord = qint16(n);
      if (lx::store::WriteZentorySlot(session, n, w) != 0) {
        std::fprintf(stderr, "register %d failed\n", n);
        return 1;
      }
    }
    return 0;
  }
  for (int n = 1; n <= args[1].toInt(); ++n) {
    int level = 0;
    const lx::weblookup::WebSyozouItem item{QStringLiteral("203400%1").arg(n % 100, 2, 10, QLatin1Char('0')), QString(),
                                            QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')), QStringLiteral("30")};
    if (lx::weblookup::QueueWebSyozou(item, level) != 0) {
      std::fprintf(stderr, "queue %d failed\n", n);
      return 1;
    }
  }
  return 0;
}
