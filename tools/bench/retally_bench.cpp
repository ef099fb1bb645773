// Statistics re-tally: N materials in basic and holding files (1000 per file pair), then the full rebuild
// of every statistics file and the control record, and the year tables read back from them. Each record
// file is read once in bulk and each statistics file written once. Runs on a temporary data root, lock
// mode 3 (one lock per file pair). Prints a digest of the lists and the statistics files written, so the run
// on a share can be shown to give the same as the one on local disk.
//
//   build/bin/retally_bench [N]                (default 100000)
//   build/bin/retally_bench --layout DATA [N]  makes the data folder DATA
//   build/bin/retally_bench --root DATA [N]    re-tallies DATA (a copy on the share stand-in,
//                                              tools/bench/jobs_share.sh), with the round trips
#include <QCoreApplication>
#include <QCryptographicHash>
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
#include "platform/Files.h"
#include "store/collection/CollectionPaths.h"
#include "tools/bench/SyntheticCollection.h"
#include "tools/bench/BytesRead.h"
#include "tools/bench/JobArgs.h"
#include "tools/bench/TripCount.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const lx::bench::JobArgs args(argc, argv);
  const bool layout = args.layout, onRoot = args.onRoot;
  const int n = args.Number(0, 100000);
  QTemporaryDir root;
  const QString data = layout || onRoot ? args.data : root.path();
  qputenv("LX_DATA_ROOT", data.toLocal8Bit());
  qputenv("LX_LOCAL_ROOT", (root.path() + "/local").toLocal8Bit());
  lx::frame::Session session;
  lx::bench::SyntheticCollection gen(1);
  QElapsedTimer t;
  t.start();
  if (!onRoot) {
    QDir().mkpath(lx::platform::MapPath("\\LXBASEGYO\\HAITA"));
    lx::store::EbaseRecord e;
    lx::store::ReadEbase(e);
  }
  for (int f = 0; !onRoot && f * 1000 < n; ++f) {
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
  if (!onRoot) std::printf("collection of %d materials written in %.1f s\n", n, t.elapsed() / 1000.0);
  if (layout) return 0;
  const lx::bench::TripCount trips(data);
  const qint64 trips0 = trips.Now(), bytes0 = lx::bench::BytesReadNow();
  session.lockMode = 3;
  lx::ztksyuukei::RebuildTables tables;
  tables.himoku = {QStringLiteral("1,図書費,")};
  t.restart();
  const lx::ztksyuukei::RebuildResult r = lx::ztksyuukei::RebuildZtoukeiFiles(session, tables);
  const double s = t.elapsed() / 1000.0;
  const qint64 trips1 = trips.Now(), bytes1 = lx::bench::BytesReadNow();
  QCryptographicHash h(QCryptographicHash::Sha1);
  for (const QStringList& list : {r.bunruiUnknown, r.himokuUnknown, r.ukeireUnknown, r.numberErrors, r.problems})
    h.addData((list.join(u'|') + u'\n').toUtf8());
  for (int f = 0; f * 1000 < n; ++f) {
    QByteArray bytes;
    lx::platform::ReadWholeFile(lx::platform::MapPath(lx::store::ZtoukeiPath(f)), bytes);
    h.addData(bytes);
  }
  std::printf("re-tally: %d items stored, highest %d, %d class unknown, in %.2f s (%.0f items/s), control record %d\n",
              r.total, r.highest, int(r.bunruiUnknown.size()), s, r.total / std::max(s, 0.001), r.ebaseResult);
  if (trips.counting()) std::printf("  round trips %lld\n", static_cast<long long>(trips1 - trips0));
  std::printf("  bytes read %.1f MB, %.1f s over 100 Mbit/s\n", (bytes1 - bytes0) / 1e6, (bytes1 - bytes0) / 12.5e6);
  std::printf("  digest %s\n", h.result().toHex().left(16).constData());
  return 0;
}
