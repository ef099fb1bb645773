// One lend commit and one return commit at the counter, as the desk runs them all day: a pupil with one item
// and with three, on lending files of 1,001 records, with lock mode 3 (every lock taken). Times the commit
// only (the scan and the lend set are not counted).
//   build/bin/lend_commit_bench [commits]
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "circulation/LendCommit.h"
#include "circulation/LendSet.h"
#include "circulation/ReturnCommit.h"
#include "circulation/ReturnSet.h"
#include "frame/Session.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"
#include "store/lending/Userkasi.h"
#include "store/reservations/CounterUserFile.h"

namespace {

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString PupilId(int n) { return QStringLiteral("101224%1").arg(n, 4, 10, QLatin1Char('0')); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int commits = argc > 1 ? QByteArray(argv[1]).toInt() : 300;
  lx::platform::TestRoots roots;
  const QString data = roots.data();
  QDir().mkpath(data + QStringLiteral("/LXBASEGYO/HAITA"));
  for (int n = 1; n <= 200; ++n) {
    const QString text = QStringLiteral("0,1\r\n1,%1\r\n3,1\r\n4,%2\r\n5,1\r\n6,%3\r\n7,児童%3\r\n8,\r\n")
                             .arg(PupilId(n)).arg(1 + n % 6).arg(n);
    WriteBytes(data + QStringLiteral("/LXBASEGYO/KASIDASI/S24/") + PupilId(n), lx::platform::ToCp932(text));
  }
  WriteBytes(data + QStringLiteral("/LXBASEGYO/KASIDASI/S24/userkasi.lxi"), QByteArray(2001 * 512, '\0'));
  for (int f = 0; f < 10; ++f)
    WriteBytes(data + QStringLiteral("/LXBASEDAT/KASIDASI/KASI_%1").arg(f), QByteArray(1001 * 32, '\0'));

  lx::frame::Session session;
  session.terminalNumber = 1;
  session.lockMode = 3;
  session.lockWait = 5;
  lx::store::lending::LendingContext lending(session);
  lending.log.detail = [](int, const QString&, const QString&, const QString&) {};
  lending.log.op = [](int, const QString&, const QString&, const QString&) {};
  lending.conditions.periodPupils = 14;
  lending.gradeCount = 6;
  lx::store::reservations::CounterContext counter(lending);
  lx::circulation::CirculationDesk desk(counter);
  desk.barcode.ownLibraryNumber = 12;

  std::vector<double> lend1, lend3, ret1;
  int item = 0;
  for (int c = 0; c < commits; ++c) {
    const QString id = PupilId(1 + c % 200);
    desk.Ekasiuserbar = id;
    desk.userKind = 1;
    lx::store::reservations::ReadCounterUserFile(counter, 1, id);
    desk.userId = id.toLongLong();
    desk.userGrade = counter.user.gradeNumber;
    desk.userClassNumber = counter.user.classNumber;
    const int n = c % 2 == 0 ? 1 : 3;
    std::vector<std::pair<int, int>> places;
    for (int k = 0; k < n; ++k, ++item) {
      const int m = 1 + item % 9000;
      desk.placeFile = m / 1000;
      desk.placeRecord = m % 1000;
      desk.Ekasisiryoubar = QStringLiteral("0012%1").arg(m, 6, 10, QLatin1Char('0'));
      counter.scannedNumber = QStringLiteral("%1").arg(m, 6, 10, QLatin1Char('0'));
      counter.materialNumber = m;
      counter.Mlsyosi = QStringLiteral(",$v%1,$T本の題名%2,$b913,$$").arg(counter.scannedNumber).arg(m);
      lx::circulation::SetLendItem(desk, m);
      places.emplace_back(m, desk.placeFile * 1000 + desk.placeRecord);
    }
    QElapsedTimer t;
    t.start();
    lx::circulation::CommitLendBatch(desk);
    (n == 1 ? lend1 : lend3).push_back(t.nsecsElapsed() / 1e6);
    // Every other batch comes straight back.
    if (c % 4 != 0) continue;
    for (const auto& [m, place] : places) {
      desk.placeFile = place / 1000;
      desk.placeRecord = place % 1000;
      desk.Ehensiryoubar = QStringLiteral("0012%1").arg(m, 6, 10, QLatin1Char('0'));
      counter.scannedNumber = QStringLiteral("%1").arg(m, 6, 10, QLatin1Char('0'));
      counter.materialNumber = m;
      lx::circulation::SetReturnItem(desk, m);
    }
    QElapsedTimer r;
    r.start();
    lx::circulation::CommitReturnBatch(desk, {});
    ret1.push_back(r.nsecsElapsed() / 1e6 / static_cast<double>(places.size()));
  }
  std::printf("lend commit, one item:    median %.2f ms (%zu commits)\n", Median(lend1), lend1.size());
  std::printf("lend commit, three items: median %.2f ms (%zu commits)\n", Median(lend3), lend3.size());
  std::printf("return commit, per item:  median %.2f ms (%zu commits)\n", Median(ret1), ret1.size());
  return 0;
}
