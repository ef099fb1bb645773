// A registration program on the same PC for the tests: queues holdings on the pending web holdings list.
//   websyozou_helper <count>     lines "078,2034xxxx,<n>,30" for n = 1..count
#include <QCoreApplication>

#include <cstdio>

#include "weblookup/WebSyozou.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) return 2;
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
