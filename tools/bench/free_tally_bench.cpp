// Free tally: N materials in holding files (1000 per file), then the one-item tally by class and the two-item
// tally by class and acceptance year over every holding record, without the progress pauses. Each holding
// file is read once, whole. Prints a digest of the tallies, so the run on a share can be shown to give the
// same as the one on local disk, and the bytes read with their time over a 100 Mbit/s link.
//
//   build/bin/free_tally_bench [N]                (default 100000)
//   build/bin/free_tally_bench --layout DATA [N]  makes the data folder DATA
//   build/bin/free_tally_bench --root DATA [N]    tallies DATA (a copy on the share stand-in,
//                                                 tools/bench/jobs_share.sh), with the round trips
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "FreeTally.h"
#include "frame/Session.h"
#include "platform/Paths.h"
#include "store/collection/SyosiRecords.h"
#include "tools/bench/BytesRead.h"
#include "tools/bench/JobArgs.h"
#include "tools/bench/SyntheticCollection.h"
#include "tools/bench/TripCount.h"

using namespace lx;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bench::JobArgs args(argc, argv);
  const int n = args.Number(0, 100000);
  QTemporaryDir root;
  const QString data = args.PointRootsAt(root.path());
  frame::Session session;
  QElapsedTimer t;
  t.start();
  if (!args.onRoot) {
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
    bench::SyntheticCollection gen(1);
    for (int f = 0; f * 1000 < n; ++f) {
      QStringList holding;
      for (int r = 0; r < 1000 && f * 1000 + r < n; ++r) {
        const bench::SyntheticRecord s = gen.Next();
        holding << QStringLiteral(",$v%1,$T%2,$U0,$b%3,$Y%4:図書費,$u%5/%6/1,$q1:図書,$y1:購入,$p%7,$z%8,$C%9,$$")
                       .arg(s.number)
                       .arg(s.title, s.ndc)
                       .arg(1 + s.number % 5)
                       .arg(s.year)
                       .arg(s.month)
                       .arg(s.year)
                       .arg(s.sizeCm)
                       .arg(s.price);
      }
      store::WriteSyosiFile(session, store::RecordKind::Holding, f, holding);
    }
    std::printf("holding files of %d materials written in %.1f s\n", n, t.elapsed() / 1000.0);
  }
  if (args.layout) return 0;
  const bench::TripCount trips(data);
  const ztoukei::TallyPauses none{0, 0};
  const ztoukei::FreeTallyOptions o;
  QCryptographicHash h(QCryptographicHash::Sha1);
  {
    const qint64 trips0 = trips.Now(), bytes0 = bench::BytesReadNow();
    ztoukei::Koumoku1Result r;
    t.restart();
    ztoukei::TallyKoumoku1(ztoukei::kKoumokuClass, o, r, {}, none);
    const double s = t.elapsed() / 1000.0;
    std::printf("free tally by class: %d hits in %.2f s\n", r.hits, s);
    if (trips.counting()) std::printf("  round trips %lld\n", static_cast<long long>(trips.Now() - trips0));
    bench::PrintBytesRead(bytes0);
    h.addData(QByteArray(reinterpret_cast<const char*>(r.count.data()), sizeof r.count));
    h.addData(QByteArray(reinterpret_cast<const char*>(r.price.data()), sizeof r.price));
  }
  {
    const qint64 trips0 = trips.Now(), bytes0 = bench::BytesReadNow();
    ztoukei::Koumoku2Result r;
    t.restart();
    ztoukei::TallyKoumoku2(ztoukei::kKoumokuClass, ztoukei::kKoumokuAcceptYear, o, r, {}, none);
    const double s = t.elapsed() / 1000.0;
    std::printf("free tally by class and year: %d hits in %.2f s\n", r.hits, s);
    if (trips.counting()) std::printf("  round trips %lld\n", static_cast<long long>(trips.Now() - trips0));
    bench::PrintBytesRead(bytes0);
    h.addData(QByteArray(reinterpret_cast<const char*>(r.count.data()), qsizetype(r.count.size() * 8)));
    h.addData(QByteArray(reinterpret_cast<const char*>(r.price.data()), qsizetype(r.price.size() * 8)));
  }
  std::printf("  digest %s\n", h.result().toHex().left(16).constData());
  return 0;
}
