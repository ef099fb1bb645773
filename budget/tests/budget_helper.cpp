// Test helper: another terminal recording listed items, run as a separate process.
//   budget_helper record <count> <go file> <terminal>
//       waits until <go file> exists, then <count> times records materials 1 to 5 and 1001 as listed (lock
//       mode 3). Prints the number of recordings that failed.
// The roots come from LX_DATA_ROOT and LX_LOCAL_ROOT.
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "budget/ExpenditureList.h"
#include "platform/Clock.h"

int main(int argc, char** argv) {
  if (argc < 5 || QString::fromLatin1(argv[1]) != QLatin1String("record")) return 2;
  const int count = std::atoi(argv[2]);
  for (int i = 0; i < 4000 && !QFile::exists(QString::fromLocal8Bit(argv[3])); ++i) lx::platform::Sleep(2);
  lx::frame::Session session;
  session.lockMode = 3;
  session.lockWait = 30;
  session.terminalNumber = std::atoi(argv[4]);
  lx::budget::ExpenditureList list;
  for (int n : {1, 2, 3, 4, 5, 1001}) {
    lx::budget::ListRow row;
    row.cells = QStringList(lx::budget::kListColumns);
    row.cells[1] = QString::number(n);
    list.rows.append(row);
  }
  int failed = 0;
  for (int i = 0; i < count; ++i)
    if (lx::budget::RecordListedItems(session, list, 2000) != 0) ++failed;
  std::printf("%d\n", failed);
  return 0;
}
