// The simple overdue program's loan scan over 100,000 lending records (100 files of 1,000 records, with their
// place and holding files) lent to 2,000 pupils, as it runs at every start. Builds the files in a temporary
// data root, then times the scan.
//   build/bin/overdue_bench [records [folders]]
//   build/bin/overdue_bench --layout DATA [records [folders]]   writes the files into the data folder DATA
//   build/bin/overdue_bench --root DATA [records [folders]]     times the scan over DATA (a copy on the share
//                                                               stand-in, tools/bench/jobs_share.sh), with its
//                                                               round trips
// The pupils' files lie in one folder (S16), or spread over `folders` admission years (S16, S15, ...) as in a
// school with several grades.
#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <random>

#include "overdue/LoanReaders.h"
#include "overdue/LoanStatusScan.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"
#include "tools/bench/JobArgs.h"
#include "tools/bench/TripCount.h"

namespace {

void Put(QByteArray& b, int off, qint64 v, int width) {
  for (int i = 0; i < width; ++i) b[off + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

}  // namespace

// The ID of pupil u of `users`, whose admission years are spread over `folders` years from 2016 down.
qint64 PupilId(int u, int folders) { return 1001000000LL + (16 - u % folders) * 10000LL + u; }

// Writes the lending, place and holding files and the users into the data folder `data`; the number lent.
int WriteLayout(const QString& data, int records, int users, int folders) {
  const QString dat = data + QStringLiteral("/LXBASEDAT");
  const QString gyo = data + QStringLiteral("/LXBASEGYO");
  for (const QString& d : {dat + "/KASIDASI/SOUGO", dat + "/SENTORY", dat + "/ZLDATA", gyo + "/LXI"}) QDir().mkpath(d);
  for (int f = 0; f < folders; ++f) QDir().mkpath(gyo + QStringLiteral("/KASIDASI/S%1").arg(16 - f));
  for (int u = 0; u < users; ++u) {
    const QString id = QString::number(PupilId(u, folders));
    QByteArray b;
    for (const QString& l : {QStringLiteral("0,1"), "1," + id, QStringLiteral("2,0"), QStringLiteral("3,1"),
                             QStringLiteral("4,%1").arg(u % 6 + 1), QStringLiteral("5,%1").arg(u % 4 + 1),
                             QStringLiteral("6,%1").arg(u % 40 + 1), QStringLiteral("7,利用者　%1").arg(u)})
      b += lx::platform::ToCp932(l) + "\r\n";
    Write(gyo + QStringLiteral("/KASIDASI/S%1/").arg(16 - u % folders) + id, b);
  }
  std::mt19937 rng(42);
  int lent = 0;
  const int files = (records + 999) / 1000;
  for (int n = 0; n < files; ++n) {
    QByteArray kasi(1000 * 32, '\0'), sentory(4000, '\0'), lsyosi(1000 * 1024, '\0');
    for (int i = 0; i < 1000 && n * 1000 + i < records; ++i) {
      Put(sentory, i * 4, n * 1000 + i + 1, 4);
      const QByteArray t = lx::platform::ToUtf16Le(
          QStringLiteral("%1,$T1本の題名 %2,$q1,$b913,$C1000,$c900,$d990,$").arg(n * 1000 + i, 7, 10, QLatin1Char('0')).arg(i));
      lsyosi.replace(i * 1024, t.size(), t);
      if (rng() % 100 < 12) {
        char* rec = kasi.data() + i * 32;
        rec[0] = 1;
        rec[3] = 1;
        Put(kasi, i * 32 + 8, PupilId(static_cast<int>(rng() % users), folders), 8);
        Put(kasi, i * 32 + 16, 20170301, 4);
        Put(kasi, i * 32 + 20, 20170301 + static_cast<int>(rng() % 30), 4);
        ++lent;
      }
    }
    Write(dat + QStringLiteral("/KASIDASI/KASI_%1").arg(n), kasi);
    Write(dat + QStringLiteral("/SENTORY/Sentory%1").arg(n), sentory);
    Write(dat + QStringLiteral("/ZLDATA/LSYOSI%1").arg(n), lsyosi);
  }
  return lent;
}

// A digest of every row's cells, so that two builds or two folders can be shown to give the same list.
QByteArray RowsDigest(const lx::overdue::ScanResult& r) {
  QCryptographicHash h(QCryptographicHash::Sha1);
  for (const auto& row : r.table)
    for (const QString& cell : row.field) {
      h.addData(cell.toUtf8());
      h.addData(QByteArray(1, '\t'));
    }
  return h.result().toHex().left(16);
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const lx::bench::JobArgs args(argc, argv);
  const bool layout = args.layout, onRoot = args.onRoot;
  const int records = args.Number(0, 100000);
  const int folders = std::clamp(args.Number(1, 1), 1, 10);
  const int users = 2000;
  lx::platform::TestRoots roots;
  if (layout) {
    const int lent = WriteLayout(args.data, records, users, folders);
    std::printf("laid out: %d lending records, %d lent, %d users in %d folders\n", records, lent, users, folders);
    return 0;
  }
  const QString data = onRoot ? args.data : roots.data();
  if (onRoot) qputenv("LX_DATA_ROOT", data.toLocal8Bit());
  const int lent = onRoot ? -1 : WriteLayout(data, records, users, folders);
  const int files = (records + 999) / 1000;
  const lx::bench::TripCount trips(data);
  const qint64 trips0 = trips.Now();
  lx::overdue::ScanInput in;
  in.today = 20170315;
  in.simpleEdition = true;
  in.maxRows = std::numeric_limits<int>::max();
  in.classes = lx::overdue::LoadClassTable();
  QElapsedTimer t;
  t.start();
  const lx::overdue::ScanResult r = lx::overdue::CollectLoanStatus(in);
  const qint64 ms = t.elapsed();
  const qint64 scanTrips = trips.Now() - trips0;
  // LX_BENCH_AGAIN=1: the same scan once more, past the second the share's client keeps what it looked at,
  // as the overdue program scans again after a batch return: the client knows the names then, and looks
  // that check a known name go side by side in one folder where first looks of a name follow one another.
  if (qEnvironmentVariableIsSet("LX_BENCH_AGAIN")) {
    QThread::msleep(1200);
    const qint64 again0 = trips.Now();
    t.restart();
    const lx::overdue::ScanResult again = lx::overdue::CollectLoanStatus(in);
    std::printf("the same scan again, names known to the client: %lld ms", static_cast<long long>(t.elapsed()));
    if (trips.counting()) std::printf(", %lld round trips", static_cast<long long>(trips.Now() - again0));
    std::printf("; digest %s\n", RowsDigest(again).constData());
  }
  int overdue = 0;
  for (const auto& row : r.table)
    if (row[lx::overdue::col::kState].contains(QStringLiteral("遅延"))) ++overdue;
  std::printf("overdue scan: %d records in %d files, %d users: %lld rows (%d overdue) in %lld ms", records, files,
              users, static_cast<long long>(r.table.size()), overdue, static_cast<long long>(ms));
  if (trips.counting()) std::printf(", %lld round trips", static_cast<long long>(scanTrips));
  std::printf("; digest %s\n", RowsDigest(r).constData());
  return lent < 0 || r.table.size() == lent ? 0 : 1;
}
