// The web holdings upload on a collection of 100,000 materials (100 entry files, place files of 1000
// records): the re-extraction of the whole pending list from the entry slots and holding records, the range
// add from the basic records, and the write-back of 1,000 sent lines into their entry slots.
//   build/bin/webholdings_bench [materials]
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

#include "frame/Session.h"
#include "platform/TestRoots.h"
#include "store/collection/CollectionLayout.h"
#include "weblookup/WebSyozouCollection.h"

namespace {

// Writes entry, holding and basic record files for a synthetic collection, then times two
// re-extractions, a range add and the marking of slots as registered. The web level and registered
// flag set in each slot decide how the collection is mixed for the extractions. The unsent lines
// of the second re-extraction are the input of the write-back, which therefore has to come last.
void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(path.section('/', 0, -2));
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(bytes);
}

double Ms(QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  using namespace lx;
  const int materials = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
  platform::TestRoots roots;
  const QString dat = roots.data() + "/LXBASEDAT";
  QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
  // Rounds up, so 1,001 materials take two files and the second holds one record.
  const int files = (materials + 999) / 1000;
  for (int f = 0; f < files; ++f) {
    QByteArray zentory = store::NewZentoryFile(), lsyosi = store::NewLsyosiFile(f), bsyosi = store::NewBsyosiFile(f);
    for (int i = 0; i < 1000 && f * 1000 + i < materials; ++i) {
      const int n = f * 1000 + i + 1;
      store::ZentorySlot s;
      s.placeFile = static_cast<qint16>(f);
      s.placeRecord = static_cast<qint16>(i);
      s.state = store::kStateRegistered;
      s.webLevel = n % 3 == 0 ? 20 : 0;
      // Levels and flags follow different cycles, so they occur in four combinations: item 12 has
      // both, item 3 only the level, item 4 only the flag and item 1 neither.
      s.webRegistered = n % 4 == 0 ? 1 : 0;
      zentory.replace(i * 8, 8, store::EncodeZentorySlot(s));
      // Most titles have a national bibliography number, one in five only a bibliographic ID.
      const QString id = n % 5 == 0 ? QStringLiteral(",$Q%1").arg(n + 100000000000LL, 12, 10, QLatin1Char('0'))
                                    : QStringLiteral(",$L%1").arg(20000000 + n);
      // The same identifier goes into the holding and the basic record, so both ways of extracting
      // meet the same value: item 1 carries ",$L20000001" and item 5 ",$Q100000000005".
      lsyosi.replace(i * 1024, 1024, store::AssembleLsyosiRecord(f, i, QStringLiteral(",$v%1%2,$b913,$$").arg(n).arg(id)));
      bsyosi.replace(i * 4096, 4096, store::AssembleBsyosiRecord(f, i, QStringLiteral(",$v%1,$T1題名%1%2,$$").arg(n).arg(id)));
    }
    Write(QStringLiteral("%1/ZENTORY/Zentory%2").arg(dat).arg(f), zentory);
    Write(QStringLiteral("%1/ZLDATA/LSYOSI%2").arg(dat).arg(f), lsyosi);
    Write(QStringLiteral("%1/ZBDATA/BSYOSI%2").arg(dat).arg(f), bsyosi);
  }

  QElapsedTimer t;
  t.start();
  const QStringList all = weblookup::ReExtractHoldings(false, 0, 0, QStringLiteral("30"));
  const double allMs = Ms(t);
  t.restart();
  // Differs from the call before only in the first argument. It reads files that call has already
  // been through, so the system's file cache may favour it.
  const QStringList unsent = weblookup::ReExtractHoldings(true, 0, 0, QStringLiteral("30"));
  const double unsentMs = Ms(t);
  t.restart();
  // The range takes in every material written, from number 1 to the last.
  const QStringList range = weblookup::HoldingsByRange(1, materials, QStringLiteral("30"));
  const double rangeMs = Ms(t);
  frame::Session session;
  session.lockMode = 3;
  session.lockWait = 5;
  session.terminalNumber = 1;
  t.restart();
  int written = 0;
  // Takes at most 1,000 lines, fewer if the unsent list is shorter. The comparison is made before
  // the addition, so written grows by 1 only when the call returns 0.
  for (int i = 0; i < 1000 && i < unsent.size(); ++i) written += weblookup::MarkSlotWebRegistered(session, unsent[i]) == 0;
  const double markMs = Ms(t);
  std::printf("materials %d\n", materials);
  std::printf("re-extraction, all items:    %7.1f ms  %lld lines\n", allMs, static_cast<long long>(all.size()));
  std::printf("re-extraction, unsent only:  %7.1f ms  %lld lines\n", unsentMs, static_cast<long long>(unsent.size()));
  std::printf("range add 1..%d:         %7.1f ms  %lld lines\n", materials, rangeMs, static_cast<long long>(range.size()));
  // The count leaves out lines whose call did not return 0, but the time includes them.
  std::printf("write-back of %d lines (lock mode 3): %7.1f ms\n", written, markMs);
  return 0;
}
