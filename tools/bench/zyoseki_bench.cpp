// The withdrawn and missing list of the discarding program over N materials (1000 per entry and record
// file; every 10th withdrawn, every 25th missing): every entry file is read once whole and each record file
// that holds a listed item once, the records asked for in one pass. Then the discard history of the same
// number of archive records, read once whole and parsed.
//
//   build/bin/zyoseki_bench [N]     (default 100000)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "HaikiFiles.h"
#include "HaikiReports.h"
#include "frame/Session.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/SyosiRecords.h"
#include "tools/bench/SyntheticCollection.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
  QTemporaryDir root;
  qputenv("LX_DATA_ROOT", root.path().toLocal8Bit());
  qputenv("LX_LOCAL_ROOT", (root.path() + "/local").toLocal8Bit());
  QDir().mkpath(lx::platform::MapPath("\\LXBASEGYO\\HAITA"));
  lx::frame::Session session;
  lx::bench::SyntheticCollection gen(1);
  QElapsedTimer t;
  t.start();
  QByteArray archive;
  for (int f = 0; f * 1000 < n; ++f) {
    QStringList basic, holding;
    QByteArray entries;
    for (int r = 0; r < 1000; ++r) {
      const int number = f * 1000 + r + 1;
      lx::store::ZentorySlot slot;
      if (number <= n) {
        const lx::bench::SyntheticRecord s = gen.Next();
        basic << QStringLiteral(",$v%1,$T1%2,$A1%3,$P%4,$b%5,$p%6,$$").arg(number).arg(s.title, s.authorSei + s.authorMei, s.publisher, s.ndc).arg(s.year);
        holding << QStringLiteral(",$v%1,$Y1,$b%2,$u%3/%4/1,$$").arg(number).arg(s.ndc).arg(s.year).arg(s.month);
        slot.placeFile = static_cast<qint16>(f);
        slot.placeRecord = static_cast<qint16>(r);
        slot.state = number % 10 == 0 ? 2 : number % 25 == 0 ? 3 : 1;
        archive += lx::zhaiki::EncodeHaikiHozonRecord(
            QStringLiteral("$n1_旧版_0_自館で破棄_2017/3/31,$v%1,$U0,$Y1,$b%2,$u%3.%4.1,$$").arg(number).arg(s.ndc).arg(s.year).arg(s.month));
      }
      entries += lx::store::EncodeZentorySlot(slot);
    }
    lx::platform::MakeFolders(lx::platform::MapPath(lx::store::ZentoryFolder()));
    lx::platform::WriteFileAtomic(lx::platform::MapPath(lx::store::ZentoryPath(f)), entries);
    lx::store::WriteSyosiFile(session, lx::store::RecordKind::Basic, f, basic);
    lx::store::WriteSyosiFile(session, lx::store::RecordKind::Holding, f, holding);
  }
  lx::platform::MakeFolders(lx::platform::MapPath(lx::zhaiki::kHaikiFolder));
  lx::platform::WriteFileAtomic(lx::platform::MapPath(lx::zhaiki::HaikiHozonPath()), archive);
  std::printf("collection of %d materials written in %.1f s\n", n, t.elapsed() / 1000.0);
  for (int kind = 0; kind < 3; ++kind) {
    t.restart();
    const QList<lx::zhaiki::ZyosekiRow> rows = lx::zhaiki::ScanZyosekiHumei(kind);
    const double s = t.elapsed() / 1000.0;
    std::printf("withdrawn and missing list, kind %d: %d items in %.3f s (%.0f materials/s)\n", kind, int(rows.size()), s,
                n / std::max(s, 0.001));
  }
  t.restart();
  lx::zhaiki::RirekiListing listing;
  lx::zhaiki::RirekiFilter f;
  f.kind = 4;
  lx::zhaiki::ListHaikiRireki(f, listing);
  std::printf("discard history of %d archive records (repeats left out) in %.3f s\n", listing.read, t.elapsed() / 1000.0);
  return 0;
}
