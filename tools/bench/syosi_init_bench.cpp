// The bibliographic data initialisation of lx4init over its largest list (1000 rows): the extraction reads
// the entry files of the range and the record files of the listed places once each; the initialisation of
// all 1000 rows clears each item in place, without locks (lock mode 0) and with the five locks of each place
// file's run (lock mode 3). The cost depends on the range, not on the size of the collection, so N (the
// materials written, 1000 per entry and record file) only needs to cover the ranges.
//
//   build/bin/syosi_init_bench [N]     (default 3000)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "SyosiInit.h"
#include "frame/Session.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/SyosiRecords.h"
#include "tools/bench/SyntheticCollection.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int n = std::max(argc > 1 ? std::atoi(argv[1]) : 3000, 2500);
  QTemporaryDir root;
  qputenv("LX_DATA_ROOT", root.path().toLocal8Bit());
  qputenv("LX_LOCAL_ROOT", (root.path() + "/local").toLocal8Bit());
  QDir().mkpath(lx::platform::MapPath("\\LXBASEGYO\\HAITA"));
  lx::frame::Session session;
  lx::bench::SyntheticCollection gen(1);
  QElapsedTimer t;
  t.start();
  lx::platform::MakeFolders(lx::platform::MapPath(lx::store::ZentoryFolder()));
  lx::platform::MakeFolders(lx::platform::MapPath(lx::store::SentoryFolder()));
  for (int f = 0; f * 1000 < n; ++f) {
    QStringList basic, holding;
    QByteArray entries, places(lx::store::kSentoryFileSize, '\0');
    for (int r = 0; r < 1000; ++r) {
      const int number = f * 1000 + r + 1;
      lx::store::ZentorySlot slot;
      if (number <= n) {
        const lx::bench::SyntheticRecord s = gen.Next();
        basic << QStringLiteral(",$v%1,$T1%2,$A1%3,$P%4,$b%5,$$").arg(number).arg(s.title, s.authorSei + s.authorMei, s.publisher, s.ndc);
        holding << QStringLiteral(",$v%1,$Y1,$M書店,$u%2/%3/1,$$").arg(number).arg(s.year).arg(s.month);
        slot.placeFile = static_cast<qint16>(f);
        slot.placeRecord = static_cast<qint16>(r);
        slot.state = 1;
        lx::store::PutLe32(places.data() + r * 4, number);
      }
      entries += lx::store::EncodeZentorySlot(slot);
    }
    lx::platform::WriteFileAtomic(lx::platform::MapPath(lx::store::ZentoryPath(f)), entries);
    lx::platform::WriteFileAtomic(lx::platform::MapPath(lx::store::SentoryPath(f)), places);
    lx::store::WriteSyosiFile(session, lx::store::RecordKind::Basic, f, basic);
    lx::store::WriteSyosiFile(session, lx::store::RecordKind::Holding, f, holding);
  }
  std::printf("collection of %d materials written in %.1f s\n", n, t.elapsed() / 1000.0);
  const int starts[2] = {501, 1501};  // each range spans two entry and two place files
  for (int mode : {0, 3}) {
    session.lockMode = mode;
    lx::init::SyosiList list;
    t.restart();
    const int rows = list.Extract(starts[mode == 3], starts[mode == 3] + 999);
    const double extract = t.elapsed() / 1000.0;
    list.SelectAll();
    t.restart();
    const QList<lx::init::SyosiRowResult> results = list.Initialise(session);
    const double init = t.elapsed() / 1000.0;
    int failed = 0;
    for (const lx::init::SyosiRowResult& r : results) failed += r.failed() ? 1 : 0;
    std::printf("lock mode %d: %d rows listed in %.3f s; %d initialised (%d failed) in %.3f s\n", mode, rows, extract,
                int(results.size()), failed, init);
  }
  return 0;
}
