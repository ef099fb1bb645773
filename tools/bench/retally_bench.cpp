// Statistics re-tally: N materials in basic and holding files (1000 per file pair), then the full rebuild
// of every statistics file and the control record, and the year tables read back from them. Each record
// file is read once in bulk and each statistics file written once. Runs on a temporary data root, lock
// mode 3 (one lock per file pair).
//
//   build/bin/retally_bench [N]     (default 100000)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "ZtoukeiRebuild.h"
#include "frame/Session.h"
#include "platform/Paths.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/RecordText.h"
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
  lx::store::EbaseRecord e;
  lx::store::ReadEbase(e);
  lx::bench::SyntheticCollection gen(1);
  QElapsedTimer t;
  t.start();
  for (int f = 0; f * 1000 < n; ++f) {
    QStringList basic, holding;
    for (int r = 0; r < 1000 && f * 1000 + r < n; ++r) {
      const lx::bench::SyntheticRecord s = gen.Next();
      basic << QStringLiteral(",$v%1,$T1%2,$b%3,$P%4,$$").arg(s.number).arg(s.title, s.ndc, s.publisher);
      holding << QStringLiteral(",$v%1,$b%2,$Y%3:図書費,$u%4/%5/1,$q1:図書,$y1:購入,$p%6,$z%7,$C%8,$$")
                     .arg(s.number)
                     .arg(s.ndc)
                     .arg(1 + s.number % 5)
                     .arg(s.year)
                     .arg(s.month)
                     .arg(s.year)
                     .arg(s.sizeCm)
                     .arg(s.price);
    }
    lx::store::WriteSyosiFile(session, lx::store::RecordKind::Basic, f, basic);
    lx::store::WriteSyosiFile(session, lx::store::RecordKind::Holding, f, holding);
  }
  std::printf("collection of %d materials written in %.1f s\n", n, t.elapsed() / 1000.0);
  session.lockMode = 3;
  lx::ztksyuukei::RebuildTables tables;
  tables.himoku = {QStringLiteral("1,図書費,")};
  t.restart();
  const lx::ztksyuukei::RebuildResult r = lx::ztksyuukei::RebuildZtoukeiFiles(session, tables);
  const double s = t.elapsed() / 1000.0;
  std::printf("re-tally: %d items stored, highest %d, %d class unknown, in %.2f s (%.0f items/s), control record %d\n",
              r.total, r.highest, int(r.bunruiUnknown.size()), s, r.total / std::max(s, 0.001), r.ebaseResult);
  return 0;
}
