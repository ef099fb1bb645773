// The check of the lending counts over 100,000 lending records (100 files of 1,001 records), as it runs at
// every start of the counter. Builds the files in a temporary data root, then times the check.
//   build/bin/lending_bench [records]
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <random>

#include "frame/Session.h"
#include "platform/Clock.h"
#include "platform/TestRoots.h"
#include "store/lending/LendingContext.h"
#include "store/lending/LoanCountCheck.h"

namespace {

// Writes the low `width` bytes of v at off, lowest byte first: 20170301 (0x0133C63D) in width 4
// becomes 3D C6 33 01. The caller keeps off + width inside b.
void Put(QByteArray& b, int off, qint64 v, int width) {
  for (int i = 0; i < width; ++i) b[off + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int records = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
  lx::platform::TestRoots roots;
  const QString folder = roots.data() + QStringLiteral("/LXBASEDAT/KASIDASI");
  // QFile creates a missing file but not its folder, so the folders come first.
  QDir().mkpath(folder);
  QDir().mkpath(roots.data() + QStringLiteral("/LXBASEDAT/YOYAKU"));
  QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/KASIDASI"));

  // The fixed seed gives the same records, and so the same expected counts, on each run with the
  // same argument.
  std::mt19937 rng(42);
  int lent = 0, reserved = 0, held = 0;
  // Rounds up: 1500 records need 2 files, the second with 500 filled records and zeros after them.
  const int files = (records + 999) / 1000;
  for (int n = 0; n < files; ++n) {
    QByteArray f(1001 * 32, '\0');
    for (int i = 0; i < 1000 && n * 1000 + i < records; ++i) {
      // One draw picks the state: 0 to 11 lent (about 12%), 12 and 13 reserved, 14 held; from 15
      // up only the times lent are set.
      const unsigned r = rng() % 100;
      char* rec = f.data() + i * 32;
      Put(f, i * 32 + 4, static_cast<int>(rng() % 50), 2);  // times lent
      if (r < 12) {
        rec[0] = 1;
        rec[3] = 1;
        Put(f, i * 32 + 8, 1001160000 + static_cast<int>(rng() % 1999), 8);
        Put(f, i * 32 + 16, 20170301, 4);
        Put(f, i * 32 + 20, 20170315, 4);
        ++lent;
      } else if (r < 14) {
        rec[1] = 1;
        ++reserved;
      } else if (r == 14) {
        rec[1] = 2;
        // Dates run from 1 to 10 March 2017, on both sides of the 5 March set as the clock below.
        Put(f, i * 32 + 20, 20170301 + static_cast<int>(rng() % 10), 4);
        ++held;
      }
    }
    QFile out(folder + QStringLiteral("/KASI_") + QString::number(n));
    if (!out.open(QIODevice::WriteOnly) || out.write(f) != f.size()) {
      std::fprintf(stderr, "cannot write the lending files\n");
      return 1;
    }
  }

  // A fixed day keeps the split of the holds by date independent of the day of the run.
  lx::platform::SetTestClock(QDateTime(QDate(2017, 3, 5), QTime(9, 0)));
  lx::frame::Session session;
  session.terminalNumber = 1;
  session.lockMode = 1;
  lx::store::lending::LendingContext ctx(session);
  constexpr int kRuns = 10;
  // -1 marks that no run has been timed yet, so the first one always sets best.
  qint64 best = -1, total = 0;
  lx::store::lending::LoanCountResult res;
  for (int run = 0; run < kRuns; ++run) {
    QElapsedTimer t;
    t.start();
    res = lx::store::lending::VerifyLoanCounts(ctx);
    const qint64 us = t.nsecsElapsed() / 1000;
    total += us;
    if (best < 0 || us < best) best = us;
  }
  // Compares the last run's result; the expired and ending-today lists are printed but not
  // compared.
  const bool right = res.itemsOut == lent && res.reserved == reserved && res.held == held;
  std::printf("count check: %d records in %d files read (%d skipped)\n", records, res.filesRead, res.filesSkipped);
  std::printf("  items out %d, reserved %d, held %d (expired %lld, ending today %lld): %s\n", res.itemsOut,
              res.reserved, res.held, static_cast<long long>(res.expiredHolds.size()),
              static_cast<long long>(res.holdsEndingToday.size()), right ? "as built" : "WRONG");
  std::printf("  best %.2f ms, mean %.2f ms over %d runs (local disk, files in the page cache)\n", best / 1000.0,
              total / 1000.0 / kRuns, kRuns);
  // 2 tells wrong counts apart from the 1 returned when a file cannot be written.
  return right ? 0 : 2;
}
