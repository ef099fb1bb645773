// Test helper: another terminal's writes into the collection files, run as a separate process.
//   store_collection_helper register <first> <count> <go file> [<pause after>]
//       waits until <go file> exists, then registers materials <first> .. <first> + <count> - 1 at places
//       (0, 7), (0, 8), ...: basic record, holding record, then the statistics record, as a registration does.
//       With <pause after>, it stops after that many items until <go file>.more exists (at most a minute), so
//       that a test can be sure its own work met the registration half done, however busy the machine.
//   store_collection_helper ebase <first> <last> <go file>
//       waits until <go file> exists, then raises the control record's last number to <first> .. <last> one
//       registration at a time (place file 3, place record 7 + number - 500).
//   store_collection_helper retouch <first> <count> <go file>
//       waits until <go file> exists, then changes records <first> .. <first> + <count> - 1 of place file 0
//       as a registration that corrects an item does, each read and rewritten under its lock: pass k marks
//       the title of the basic record and the class of the holding record with "改<k>" (",$T改007…",
//       ",$b改007…"). Passes go on until <go file>.stop exists (at most 999); prints the failed writes and
//       the last pass.
//   store_collection_helper hold <material> <a> <b> <ready file> [<c>]
//       a writer that will die: takes the record-edit lock ZN<material> and the index lock "index<a><b>"
//       (terminal 2), with <c> appends one whole line and half of the next to index file <a>\<b>\<c>, as a
//       writer killed in the middle of an append leaves it (and the new copy of a whole rewrite beside it),
//       writes <ready file> and waits to be killed, refreshing its index lock every second.
// Prints the number of writes that failed. The roots come from LX_DATA_ROOT and LX_LOCAL_ROOT; terminal 9.
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include <QDir>
#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/WriterFiles.h"
#include "store/collection/IndexWordFile.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/RecordUpdates.h"
#include "store/collection/StatisticsRecords.h"
#include "store/collection/SyosiRecords.h"

namespace {

[[noreturn]] void HoldUntilKilled(char** argv, int argc) {
  lx::frame::Session s;
  s.terminalNumber = 2;
  s.lockMode = 3;
  s.lockWait = 20;
  const int material = std::atoi(argv[2]);
  const lx::index::IndexFileKey key{std::atoi(argv[3]), std::atoi(argv[4]), argc > 6 ? std::atoi(argv[6]) : 0};
  int rc = lx::frame::LockZnRecord(s, material, 2, 1) == 1 ? 0 : 1;
  if (lx::frame::AcquireHaitaLock(s, lx::index::IndexLockName(key), 2, 1) != 1) rc = 2;
  if (argc > 6) {
    QFile f(lx::platform::MapPath(lx::index::IndexWordFilePath(key)));
    QDir().mkpath(QFileInfo(f).absolutePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write("5,ab,1\r\n6,a") != 11) rc = 3;
    f.close();
    // And the new copy of a whole rewrite it never renamed over the file.
    QFile copy(lx::platform::PrivateFilePath(f.fileName(), QStringLiteral("new")));
    if (!copy.open(QIODevice::WriteOnly) || copy.write("4,ab,1\r\n") != 8) rc = 4;
  }
  // Made whole under another name, so the test never reads it half written.
  const QString readyPath = QString::fromLocal8Bit(argv[5]);
  QFile ready(readyPath + QStringLiteral(".new"));
  if (ready.open(QIODevice::WriteOnly)) ready.write(QByteArray::number(rc));
  ready.close();
  ready.rename(readyPath);
  // A live holder keeps its index lock fresh.
  for (;;) {
    lx::platform::Sleep(1000);
    lx::frame::RefreshHaitaLock(s, lx::index::IndexLockName(key), 2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 6 && QString::fromLatin1(argv[1]) == QLatin1String("hold")) HoldUntilKilled(argv, argc);
  if (argc < 5) return 2;
  const QString command = QString::fromLatin1(argv[1]);
  const int first = std::atoi(argv[2]);
  const int second = std::atoi(argv[3]);
  for (int i = 0; i < 5000 && !QFile::exists(QString::fromLocal8Bit(argv[4])); ++i) lx::platform::Sleep(2);
  lx::frame::Session s;
  s.terminalNumber = 9;
  s.lockWait = 20;
  int failed = 0;
  if (command == QLatin1String("register")) {
    s.lockMode = 3;
    const int pauseAfter = argc > 5 ? std::atoi(argv[5]) : -1;
    const QString more = QString::fromLocal8Bit(argv[4]) + QStringLiteral(".more");
    for (int i = 0; i < second; ++i) {
      if (i == pauseAfter)
        for (int w = 0; w < 3000 && !QFile::exists(more); ++w) lx::platform::Sleep(20);
      const int n = first + i;
      const int r = 7 + i;
      const QString v = QStringLiteral(",$v") + QString::number(n);
      if (lx::store::WriteBsyosiRecord(s, 0, r, v + QStringLiteral(",$T新しい本,$$")) != 0) ++failed;
      if (lx::store::WriteLsyosiRecord(s, 0, r, v + QStringLiteral(",$b410,$Y1,$u2012/5/1,$$")) != 0) ++failed;
      lx::store::ZtoukeiRecord z;
      z.materialNumber = n;
      z.ndcClass = 4;
      if (lx::store::WriteZtoukeiEntry(s, 0, r, z) != 0) ++failed;
    }
  } else if (command == QLatin1String("ebase")) {
    s.lockMode = 2;
    lx::store::EbaseRecord out;
    for (int n = first; n <= second; ++n)
      if (lx::store::WriteEbase(s, n, 3, 7 + n - 500, false, out) != 0) ++failed;
  } else if (command == QLatin1String("retouch")) {
    s.lockMode = 3;
    // Pass k's mark, put in place of the previous pass's (or after the tag on the first pass).
    const auto mark = [](const QString& tag, int k) {
      return [tag, k](QString& units) {
        const QString before = k == 1 ? tag : tag + QStringLiteral("改%1").arg(k - 1, 3, 10, QLatin1Char('0'));
        if (!units.contains(before)) return 1;
        units.replace(before, tag + QStringLiteral("改%1").arg(k, 3, 10, QLatin1Char('0')));
        return 0;
      };
    };
    const QString stop = QString::fromLocal8Bit(argv[4]) + QStringLiteral(".stop");
    int pass = 0;
    while (pass < 999 && !(pass > 0 && QFile::exists(stop))) {
      ++pass;
      for (int r = first; r < first + second; ++r) {
        if (lx::store::UpdateSyosiRecordUnits(s, lx::store::RecordKind::Basic, 0, r, mark(QStringLiteral(",$T"), pass)) != 0)
          ++failed;
        if (lx::store::UpdateSyosiRecordUnits(s, lx::store::RecordKind::Holding, 0, r, mark(QStringLiteral(",$b"), pass)) != 0)
          ++failed;
      }
    }
    std::printf("%d %d\n", failed, pass);
    return 0;
  } else {
    return 2;
  }
  std::printf("%d\n", failed);
  return 0;
}
