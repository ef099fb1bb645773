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
#include "tools/bench/BenchCounter.h"
#include "tools/bench/BenchLayouts.h"

namespace {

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
  lx::bench::LayOutCounter(data);

  lx::bench::BenchCounter bench;
  lx::circulation::CirculationDesk& desk = bench.desk;
  lx::store::reservations::CounterContext& counter = bench.counter;

  std::vector<double> lend1, lend3, ret1;
  int item = 0;
  for (int c = 0; c < commits; ++c) {
    bench.TakeUser(lx::bench::PupilId(1 + c % 200));
    const int n = c % 2 == 0 ? 1 : 3;
    std::vector<std::pair<int, int>> places;
    for (int k = 0; k < n; ++k, ++item) {
      const int m = 1 + item % 9000;
      bench.ScanItem(m, &desk.Ekasisiryoubar);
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
