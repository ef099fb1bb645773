// The simple counter's reads over a collection of 100,000 materials (100 lending files of 1,001 records):
// the count check of its start-up and the loan list of one user ("確認", a click on a return line), through
// the circulation core's simple edition. Builds the files in a temporary data root, then times both.
//   build/bin/kcounter_bench [materials]
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <functional>
#include <random>

#include "circulation/CirculationDesk.h"
#include "circulation/ItemLookup.h"
#include "frame/Session.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"
#include "store/lending/LendingContext.h"
#include "store/lending/LoanCountCheck.h"
#include "store/reservations/CounterContext.h"

namespace {

// Builds lending, entry and holding files in memory, writes them under a temporary root, and times
// two reads of them through the lending and circulation code. Put stores a number low byte first
// at a fixed offset, which is how the binary records are filled. While the records are made, main
// counts the items out and the one pupil's loans, and these counts are what the timed reads are
// checked against. The exit code is 0 when both agree, 2 when one differs and 1 when a file could
// not be written.
void Put(QByteArray& b, int off, qint64 v, int width) {
  for (int i = 0; i < width; ++i) b[off + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// False when the file does not open or takes fewer bytes than given. The folder must exist, since
// QFile makes none.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile out(path);
  return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// Best and mean of `runs` timings of `work`, in milliseconds.
void Time(const char* what, int runs, const std::function<void()>& work) {
  // -1 means no run timed yet, so the first run sets best.
  qint64 best = -1, total = 0;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer t;
    t.start();
    work();
    const qint64 us = t.nsecsElapsed() / 1000;
    total += us;
    if (best < 0 || us < best) best = us;
  }
  std::printf("  %s: best %.2f ms, mean %.2f ms over %d runs\n", what, best / 1000.0, total / 1000.0 / runs, runs);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int materials = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
  lx::platform::TestRoots roots;
  const QString dat = roots.data() + QStringLiteral("/LXBASEDAT");
  for (const char* sub : {"/KASIDASI", "/SENTORY", "/ZLDATA", "/YOYAKU"}) QDir().mkpath(dat + QString::fromLatin1(sub));
  QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/KASIDASI"));

  // One in eight items is out, to 1,999 pupils; the pupil 1012240005 has one loan in every tenth file.
  constexpr qint64 kUser = 1012240005;
  // A fixed seed and plain remainders give the same loans on each run with the same number of
  // materials.
  std::mt19937 rng(7);
  int lent = 0, userLoans = 0;
  // Rounds up, so 100,001 materials need 101 files.
  const int files = (materials + 999) / 1000;
  for (int n = 0; n < files; ++n) {
    // Zero-filled at full size, so places that get no material or loan stay zero, as does the last
    // of the 1001 lending records.
    QByteArray kasi(1001 * 32, '\0'), sentory(4000, '\0'), holding(1000 * 1024, '\0');
    for (int i = 0; i < 1000 && n * 1000 + i < materials; ++i) {
      Put(sentory, i * 4, n * 1000 + i + 1, 4);
      char* rec = kasi.data() + i * 32;
      // True at record 500 of files 0, 10, 20 and so on: 10 loans for 100 files.
      const bool users = n % 10 == 0 && i == 500;
      if (users || rng() % 8 == 0) {
        rec[0] = 1;
        rec[3] = 1;
        const qint64 other = 1012240000 + static_cast<int>(1 + rng() % 1999);
        // A random pupil who happens to be kUser is moved to the next number, otherwise userLoans
        // would come out too low.
        Put(kasi, i * 32 + 8, users ? kUser : other == kUser ? kUser + 1 : other, 8);
        // Dates are stored as decimal numbers, year, month, day, in four bytes.
        Put(kasi, i * 32 + 16, 20170301, 4);
        Put(kasi, i * 32 + 20, 20170315, 4);
        ++lent;
        if (users) ++userLoans;
      }
      // File 3, record 7 gives 0003/0007,$v3008,$T書名3008,$$ because one arg fills both %3 markers.
      const QByteArray h = lx::platform::ToUtf16Le(
          QStringLiteral("%1/%2,$v%3,$T書名%3,$$\r\n").arg(n, 4, 10, QLatin1Char('0')).arg(i, 4, 10, QLatin1Char('0'))
              .arg(n * 1000 + i + 1));
      // Overwrites as many bytes as it inserts, so the buffer keeps its size and later records
      // stay at multiples of 1024.
      holding.replace(i * 1024, h.size(), h);
    }
    if (!WriteFile(dat + QStringLiteral("/KASIDASI/KASI_%1").arg(n), kasi) ||
        !WriteFile(dat + QStringLiteral("/SENTORY/Sentory%1").arg(n), sentory) ||
        !WriteFile(dat + QStringLiteral("/ZLDATA/LSYOSI%1").arg(n), holding)) {
      std::fprintf(stderr, "cannot write the collection files\n");
      return 1;
    }
  }

  // Fixes the day between the two dates written in each loan, so the result does not hang on the
  // day of the run.
  lx::platform::SetTestClock(QDateTime(QDate(2017, 3, 5), QTime(9, 0)));
  lx::frame::Session session;
  session.terminalNumber = 1;
  session.lockMode = 1;
  lx::store::lending::LendingContext lending(session);
  lx::store::reservations::CounterContext counter(lending);
  lx::circulation::CirculationDesk desk(counter);
  desk.simpleEdition = true;

  std::printf("simple counter: %d materials, %d lending files, %d items out, %d of them to one pupil\n", materials,
              files, lent, userLoans);
  // Declared outside the lambda so that the last run's result is left for the comparison below.
  lx::store::lending::LoanCountResult check;
  Time("start-up count check", 10, [&] { check = lx::store::lending::VerifyLoanCounts(lending); });
  std::printf("    %d lending files read, each once (%d skipped); items out %d: %s\n", check.filesRead,
              check.filesSkipped, check.itemsOut, check.itemsOut == lent ? "as built" : "WRONG");
  lx::circulation::UserLoanList list;
  Time("a user's loan list", 10, [&] { list = lx::circulation::ListUserLoans(desk, QString::number(kUser)); });
  std::printf("    %d loans listed: %s; first line %s\n", list.count, list.count == userLoans ? "as built" : "WRONG",
              list.LBkozinkasi.value(0).toUtf8().constData());
  return check.itemsOut == lent && list.count == userLoans ? 0 : 2;
}
