// The collection's outputs over N materials (1000 per file): the export program's collection export of the
// whole range without the 4999-line cap and with it, its lending export (every third item lent) and order export
// (3,000 orders); the budget program's acquisition tally of a year and of the whole collection, and its
// expenditure-list extraction over the whole range without the 3000-row cap. Each entry, record, place and
// lending file is read once.
//
// Prints a digest of what each pass gives and, for each, the bytes read with their time over a 100 Mbit/s
// link.
//
//   build/bin/outputs_bench [N]                (default 100000)
//   build/bin/outputs_bench --layout DATA [N]  makes the data folder DATA
//   build/bin/outputs_bench --root DATA [N]    runs over DATA (a copy on the share stand-in,
//                                              tools/bench/jobs_share.sh), with the round trips
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "budget/AcquisitionTally.h"
#include "budget/ExpenditureList.h"
#include "exporting/Exports.h"
#include "frame/Session.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/KasiRecordFormat.h"
#include "tools/bench/BytesRead.h"
#include "tools/bench/JobArgs.h"
#include "tools/bench/SyntheticCollection.h"

using namespace lx;

// Lays out a collection with lending and order files, unless it runs over an existing data folder,
// then times the exports, tallies and expenditure lists over it one after another. The passes
// share one session, one timer and one SHA-1 digest, and the export runs also share their options
// and line list. Their order matters, because later steps use what earlier ones left in those
// objects and the digest takes the results in sequence.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bench::JobArgs args(argc, argv);
  const int n = args.Number(0, 100000);
  QTemporaryDir root;
  // The roots must be pointed before the first MapPath below. The folder returned is the one the
  // pass counter is given later.
  const QString data = args.PointRootsAt(root.path());
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  frame::Session session;
  bench::SyntheticCollection gen(1);
  QElapsedTimer t;
  t.start();
  // An existing data folder is not written to here, so N has to match its contents: the ranges
  // further down are computed from N alone.
  if (!args.onRoot) {
    platform::MakeFolders(platform::MapPath(store::ZentoryFolder()));
    platform::MakeFolders(platform::MapPath(store::SentoryFolder()));
    platform::MakeFolders(platform::MapPath("\\LXBASEDAT\\KASIDASI"));
    for (int f = 0; f * 1000 < n; ++f) {
      QStringList basic, holding;
      // Room for 1001 lending records of 32 bytes, all zero at first. Positions of materials that
      // are not lent stay zero.
      QByteArray entries, places, kasi(1001 * 32, '\0');
      for (int r = 0; r < 1000; ++r) {
        store::ZentorySlot slot;
        // Stays 0 for positions past N. Its four bytes are appended for them too, in the machine's
        // own byte order, so a place file is 4000 bytes long.
        qint32 owner = 0;
        if (f * 1000 + r < n) {
          const bench::SyntheticRecord s = gen.Next();
          const int number = f * 1000 + r + 1;
          // The six-string call fills %2 to %7 in one pass, then year, price and ISBN take %8, %9
          // and %10. Qt reads %10 as marker ten, not as %1 followed by a 0.
          basic << QStringLiteral(",$v%1,$T1%2,$t1%3,$A1%4,$a1%5,$b%6,$P%7,$p%8,$C%9,$i%10,$$")
                       .arg(number).arg(s.title, s.titleKana, s.authorSei + QChar(0x3000) + s.authorMei, s.authorKana,
                                        s.ndc, s.publisher).arg(s.year).arg(s.price).arg(s.isbn);
          holding << QStringLiteral(",$v%1,$Y1:図書費,$u%2/%3/1,$q1:図書,$y1:購入,$M1:書店,$c%4,$d%4,$$")
                         .arg(number).arg(s.year).arg(s.month).arg(s.price);
          slot.placeFile = qint16(f);
          slot.placeRecord = qint16(r);
          slot.state = 1;
          owner = number;
          if (number % 3 == 0) {
            store::lending::KasiRecord k;
            k.lent = 1;
            k.userKind = 1;
            k.timesLent = 4;
            k.userId = 1000000000 + number;
            k.lendDate = 20250601;
            k.dueDate = 20250615;
            k.lastLendDate = 20250601;
            // Overwrites the record in place: material 3 has r = 2 and goes to byte 64. The
            // encoded record must be exactly 32 bytes, or the records behind it would shift.
            kasi.replace(r * 32, 32, store::lending::EncodeKasiRecord(k));
          }
        }
        entries += store::EncodeZentorySlot(slot);
        places.append(reinterpret_cast<const char*>(&owner), 4);
      }
      store::WriteSyosiFile(session, store::RecordKind::Basic, f, basic);
      store::WriteSyosiFile(session, store::RecordKind::Holding, f, holding);
      platform::WriteFileAtomic(platform::MapPath(store::ZentoryPath(f)), entries);
      platform::WriteFileAtomic(platform::MapPath(store::SentoryPath(f)), places);
      platform::WriteFileAtomic(platform::MapPath(QStringLiteral("\\LXBASEDAT\\KASIDASI\\KASI_%1").arg(f)), kasi);
    }
    QByteArray orders, dates;
    for (int i = 1; i <= 3000; ++i) {
      // %1 stands for both the order number and the title's number, %2 for the last digit of the
      // ISBN: order 42 gets 9784000002 and 本の題名42.
      orders += platform::ToCp932(QStringLiteral("%1,1:発注済み,1:書店,978400000%2,本の題名%1,,著者,出版社,2024,1000,1:図書費,"
                                                 "1:図書,913,,2024/4/1,,,\r\n").arg(i).arg(i % 10));
      dates += platform::ToCp932(QStringLiteral("%1,2024/4/1,\r\n").arg(i));
    }
    platform::MakeFolders(platform::MapPath("\\LXBASEDAT\\Hat"));
    platform::WriteFileAtomic(platform::MapPath("\\LXBASEDAT\\Hat\\hatdata.txt"), orders);
    platform::WriteFileAtomic(platform::MapPath("\\LXBASEDAT\\Hat\\hatdate.txt"), dates);
    std::printf("collection of %d materials written in %.1f s\n", n, t.elapsed() / 1000.0);
  }
  // A layout run ends here, with the files written and nothing measured.
  if (args.layout) return 0;
  bench::PassCounts passCounts(data);
  auto counts = [&] { passCounts.Print(); };
  QCryptographicHash digest(QCryptographicHash::Sha1);

  exporting::ExportOptions o;
  o.startText = QStringLiteral("1");
  o.endText = QString::number(n);
  o.header = true;
  o.tags = true;
  QStringList lines;
  QString message;
  // Changes only the kind and the cap, so the range, header and tags set above hold for each run;
  // a cap of 0 means none. The time is taken before the printing, counting and hashing, which stay
  // out of it.
  auto run = [&](const char* what, exporting::ExportKind kind, int cap) {
    o.kind = kind;
    o.rowCap = cap;
    t.restart();
    const int rc = exporting::RunExport(session, o, lines, message);
    const double s = t.elapsed() / 1000.0;
    std::printf("%-34s %8lld lines  %.3f s  (result %d)\n", what, static_cast<long long>(lines.size()), s, rc);
    counts();
    digest.addData(lines.join(u'\n').toUtf8());
  };
  run("collection, all 58 items, no cap", exporting::ExportKind::Collection, 0);
  run("collection, all 58 items, cap 4999", exporting::ExportKind::Collection, 4999);
  run("lending records", exporting::ExportKind::Lending, 0);
  run("orders (3,000)", exporting::ExportKind::Orders, 0);
  t.restart();
  // Writes the lines left by the last run, the order export. The file goes to the temporary folder
  // even when the data lies elsewhere.
  exporting::WriteExportFile(root.path() + "/out.csv", lines);
  std::printf("%-34s %8lld lines  %.3f s\n", "export file written", static_cast<long long>(lines.size()),
              t.elapsed() / 1000.0);
  counts();

  const QStringList items{"1,図書費"}, shops{"1,書店"};
  for (const int year : {2010, 0}) {
    budget::TallyResult r;
    t.restart();
    budget::TallyAcquisitions(year, items, shops, {}, r);
    std::printf("tally of %-25s %8lld books  %.3f s\n", year ? "one year" : "the whole collection",
                static_cast<long long>(r.counted), t.elapsed() / 1000.0);
    counts();
    // Only the number of books enters the digest, not the tally's other contents.
    digest.addData(QByteArray::number(static_cast<long long>(r.counted)));
  }
  budget::ExtractRequest q;
  q.start = 1;
  q.end = n;
  q.shopCode = 1;
  q.itemCode = 1;
  q.itemName = QStringLiteral("図書費");
  q.shopName = QStringLiteral("書店");
  // Index of the last record file: 99 for N = 100000.
  q.highestBsyosiFile = (n - 1) / 1000;
  budget::ExpenditureList list;
  t.restart();
  const int rows = budget::ExtractExpenditureList(q, list);
  std::printf("%-34s %8d rows   %.3f s (stops at the 3000-row cap)\n", "expenditure list, whole range", rows,
              t.elapsed() / 1000.0);
  counts();
  digest.addData(QByteArray::number(rows));
  q.year = 2010;
  t.restart();
  const int ofYear = budget::ExtractExpenditureList(q, list);
  std::printf("%-34s %8d rows   %.3f s\n", "expenditure list, one year, all", ofYear, t.elapsed() / 1000.0);
  counts();
  digest.addData(QByteArray::number(ofYear));
  // The request is reused, so the year filter has to be taken off again. Both ends of the range
  // count: for N = 100000 it runs from 97001 to 100000, which is 3000 numbers.
  q.year = 0;
  q.start = n - 2999;
  t.restart();
  const int last = budget::ExtractExpenditureList(q, list);
  std::printf("%-34s %8d rows   %.3f s\n", "expenditure list, last 3000", last, t.elapsed() / 1000.0);
  counts();
  digest.addData(QByteArray::number(last));
  // Prints the first 16 hex digits. The value can be compared only between runs with the same N
  // and the same sequence of passes.
  std::printf("  digest %s\n", digest.result().toHex().left(16).constData());
  return 0;
}
