// Lending statistics rebuild: a school year's history of H lines (default 100,000) over M materials (default
// 100,000, 1000 per place file) and 1,200 users, read month by month, extracted (each entry file, each place
// file's holding records and each user file read once), recounted into the day statistics, the items' monthly
// counters and the users' summaries of the work folder, ranked, and committed over the stored files under
// their locks (lock mode 3). Also the all-time title ranking over the lending records. Prints a digest of the
// rows extracted and ranked, so the run on a share can be shown to give the same as the one on local disk.
//
//   build/bin/lending_statistics_bench [H] [M]                runs on temporary roots
//   build/bin/lending_statistics_bench --layout DATA [H] [M]  makes the data folder DATA
//   build/bin/lending_statistics_bench --root DATA [H] [M]    rebuilds over DATA (a copy on the share stand-in,
//                                                             tools/bench/jobs_share.sh), with the round trips
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <cstdio>

#include "frame/Session.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/HistoryExtraction.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/PlaceRankings.h"
#include "store/lending/StatisticsRebuild.h"
#include "store/lending/UserRankings.h"
#include "tools/bench/SyntheticCollection.h"
#include "tools/bench/JobArgs.h"
#include "tools/bench/TripCount.h"

using namespace lx::store::lending;

namespace {

void Put(const QString& suitePath, const QByteArray& bytes) {
  const QString native = lx::platform::MapPath(suitePath);
  lx::platform::MakeFolders(QFileInfo(native).path());
  lx::platform::WriteFileAtomic(native, bytes);
}

double Lap(QElapsedTimer& t) {
  const double s = t.elapsed() / 1000.0;
  t.restart();
  return s;
}

// The collection, the users, the year's history, the stored statistics and lending records.
void LayOut(lx::frame::Session& session, int lines, int materials) {
  lx::bench::SyntheticCollection gen(1);
  QElapsedTimer t;
  t.start();

  // The collection: entry slots, place slots, holding and basic records.
  for (int f = 0; f * 1000 < materials; ++f) {
    QByteArray zentory(8000, '\0'), sentory(4000, '\0');
    QStringList basic, holding;
    for (int r = 0; r < 1000; ++r) {
      const int n = f * 1000 + r + 1;
      const bool used = n <= materials;
      qToLittleEndian<qint16>(used ? qint16(f) : qint16(-1), zentory.data() + r * 8);
      qToLittleEndian<qint16>(used ? qint16(r) : qint16(-1), zentory.data() + r * 8 + 2);
      zentory[r * 8 + 4] = used ? 1 : 0;
      if (!used) continue;
      qToLittleEndian<qint32>(n, sentory.data() + r * 4);
      const lx::bench::SyntheticRecord s = gen.Next();
      basic << QStringLiteral(",$v%1,$T1%2,$b%3,$$").arg(n).arg(s.title, s.ndc);
      holding << QStringLiteral(",$v%1,$b%2,$$").arg(n).arg(s.ndc);
    }
    Put(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory%1").arg(f), zentory);
    Put(QStringLiteral("\\LXBASEDAT\\SENTORY\\Sentory%1").arg(f), sentory);
    lx::store::WriteSyosiFile(session, lx::store::RecordKind::Basic, f, basic);
    lx::store::WriteSyosiFile(session, lx::store::RecordKind::Holding, f, holding);
  }
  // Users: 6 grades of 200 pupils (school year 2016), staff; their summaries.
  Put("\\LXBASEGYO\\LXI\\school.txt", lx::platform::ToCp932(QStringLiteral("0,123\r\n2,6\r\n3,5\r\n")));
  QStringList ids;
  for (int g = 0; g < 6; ++g) {
    const int yy = 16 - g;
    Put(QStringLiteral("\\LXBASEGYO\\KASIDASI\\S%1\\userkasi.lxi").arg(yy, 2, 10, QLatin1Char('0')), QByteArray(2001 * 512, '\0'));
    for (int u = 1; u <= 200; ++u) {
      const QString id = QStringLiteral("1123%1%2").arg(yy, 2, 10, QLatin1Char('0')).arg(u, 4, 10, QLatin1Char('0'));
      Put(QStringLiteral("\\LXBASEGYO\\KASIDASI\\S%1\\%2").arg(yy, 2, 10, QLatin1Char('0')).arg(id),
          lx::platform::ToCp932(QStringLiteral("0,%1\r\n4,%2\r\n5,%3\r\n6,%4\r\n7,利用者%4\r\n").arg(id).arg(g + 1).arg(1 + u % 5).arg(u)));
      ids << id;
    }
  }
  for (int u = 1; u <= 30; ++u) ids << QStringLiteral("2123000%1").arg(u, 3, 10, QLatin1Char('0'));
  Put("\\LXBASEGYO\\KASIDASI\\T00\\userkasi.lxi", QByteArray(2001 * 512, '\0'));
  // The year's history, months April to March.
  QRandomGenerator rnd(7);
  std::array<QString, 13> months;
  for (int i = 0; i < lines; ++i) {
    const int m = 1 + static_cast<int>(rnd.bounded(12));
    const int d = 1 + static_cast<int>(rnd.bounded(28));
    const int year = m >= 4 ? 2016 : 2017;
    const int kind = rnd.bounded(10) < 6 ? 1 : 0;
    months[m] += QStringLiteral("%1,%2,%3%4%5,%6\r\n").arg(kind).arg(1 + rnd.bounded(materials)).arg(year)
                     .arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0')).arg(ids[static_cast<int>(rnd.bounded(ids.size()))]);
  }
  for (int m = 1; m <= 12; ++m)
    Put(QStringLiteral("\\LXBASEGYO\\KASIDASI\\KIROKU-B\\2016\\%1.txt").arg(m), lx::platform::ToUtf16Le(months[m]));
  // Stored statistics of the year and lending records.
  Put("\\LXBASEGYO\\KASITOUKEI\\2016\\Ktoukei", QByteArray(kKtoukeiRecords * kKtkSize, '\0'));
  for (int f = 0; f * 1000 < materials; ++f) {
    Put(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2016\\ttk%1").arg(f), QByteArray(12000, '\1'));
    QByteArray kasi(1001 * 32, '\0');
    for (int r = 0; r < 1000; ++r) qToLittleEndian<qint16>(qint16(60 * std::pow(rnd.generateDouble(), 6)), kasi.data() + r * 32 + 4);
    Put(QStringLiteral("\\LXBASEDAT\\KASIDASI\\KASI_%1").arg(f), kasi);
  }
  std::printf("fixture: %d materials, %d history lines, %lld users in %.1f s\n", materials, lines,
              static_cast<long long>(ids.size()), Lap(t));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const lx::bench::JobArgs args(argc, argv);
  const bool layout = args.layout, onRoot = args.onRoot;
  const int lines = args.Number(0, 100000);
  const int materials = args.Number(1, 100000);
  QTemporaryDir root;
  const QString data = layout || onRoot ? args.data : root.path() + "/data";
  qputenv("LX_DATA_ROOT", data.toLocal8Bit());
  qputenv("LX_LOCAL_ROOT", (root.path() + "/local").toLocal8Bit());
  QDir().mkpath(root.path() + "/local");
  lx::frame::Session session;
  session.terminalNumber = 1;
  if (!onRoot) {
    QDir().mkpath(data + "/LXBASEGYO/HAITA");
    LayOut(session, lines, materials);
    if (layout) return 0;
  }
  const lx::bench::TripCount trips(data);
  const qint64 trips0 = trips.Now();
  QElapsedTimer t;
  t.start();

  session.lockMode = 3;
  const RebuildSnapshot snap = TakeRebuildSnapshot(2016);
  const double tSnap = Lap(t);
  QStringList raw;
  for (int m : {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}) {
    QStringList kept;
    ReadHistoryMonthFile(KirokuFolder(u'B', 2016) + QStringLiteral("\\%1.txt").arg(m), {true, false}, kept);
    raw << kept;
  }
  const double tRead = Lap(t);
  const std::vector<ExtractedRow> rows = ExtractRows(raw, KindSelection(false, true, false, true, false));
  const double tExtract = Lap(t);
  const SchoolShape shape{6, 5};
  int counted = 0;
  BuildRecountedDayStatistics(rows, 2016, shape, &counted);
  const double tDay = Lap(t);
  const PlaceCountTable titles = RecountTitleMonthCounters(rows);
  const std::vector<TitleRow> titleRows = TitleRowsOf(RankPlaces(titles), TitleRowMode::KnownOnly);
  const double tTitles = Lap(t);
  RecountUserCounts(rows, 0, shape);
  std::vector<UserRankEntry> users;
  RankUserStatistics(0, 2016, shape, true, users);
  const std::vector<UserRow> userRows = UserRowsOf(users, QStringLiteral("123"), UserPositions::Competition);
  const double tUsers = Lap(t);
  const int c1 = CommitRecountedKtoukei(session, 2016, snap);
  int failures = 0;
  const int c2 = CommitRecountedTitles(session, 2016, snap, &failures);
  std::vector<UserTotal> totals;
  for (const UserRow& u : userRows) {
    UserTotal ut;
    if (UserTotalOfId(u.userId, u.count, ut)) totals.push_back(ut);
  }
  const int c3 = CommitRecountedUsers(session, totals, snap);
  const double tCommit = Lap(t);
  const std::vector<TitleRow> allTime = TitleRowsOf(RankPlaces(KasiLendCounts(false)), TitleRowMode::KnownOnly);
  const double tAllTime = Lap(t);
  const double total = tSnap + tRead + tExtract + tDay + tTitles + tUsers + tCommit;
  const qint64 trips1 = trips.Now();
  // The rows extracted, the rankings and the commits' codes.
  QCryptographicHash h(QCryptographicHash::Sha1);
  for (const ExtractedRow& r : rows)
    h.addData(QStringLiteral("%1,%2,%3,%4,%5,%6,%7\n").arg(r.kind, r.number, r.date, r.userId).arg(r.mainClass).arg(r.grade, r.klass).toUtf8());
  for (const TitleRow& r : titleRows)
    h.addData(QStringLiteral("%1,%2,%3,%4,%5\n").arg(r.rank).arg(r.materialNumber).arg(r.title).arg(r.count).arg(r.placeFile * 1000 + r.placeRecord).toUtf8());
  for (const UserRow& r : userRows)
    h.addData(QStringLiteral("%1,%2,%3,%4,%5\n").arg(r.position, r.userId, r.affiliation, r.name).arg(r.count).toUtf8());
  h.addData(QStringLiteral("%1 %2 %3 %4 %5").arg(counted).arg(c1).arg(c2).arg(c3).arg(failures).toUtf8());
  std::printf("rebuild of school year 2016: %lld lines kept, %zu rows extracted, %d counted as lends\n",
              static_cast<long long>(raw.size()), rows.size(), counted);
  std::printf("  snapshot %.2f s, history read %.2f s, extraction %.2f s, day statistics %.2f s,\n"
              "  monthly counters and ranking (%zu rows) %.2f s, users and ranking (%zu rows) %.2f s, commits %.2f s (%d %d %d)\n"
              "  total %.2f s (%.0f lines/s); all-time title ranking over the lending records (%zu rows) %.2f s\n",
              tSnap, tRead, tExtract, tDay, titleRows.size(), tTitles, userRows.size(), tUsers, tCommit, c1, c2, c3,
              total, lines / std::max(total, 0.001), allTime.size(), tAllTime);
  if (trips.counting()) std::printf("  rebuild round trips %lld\n", static_cast<long long>(trips1 - trips0));
  std::printf("  digest %s\n", h.result().toHex().left(16).constData());
  return 0;
}
