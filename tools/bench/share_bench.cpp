// The counter's and the registration's operations as a school's network share meets them: a card scan, a
// book scan and the lend at one counter, a book scan and the return, the scans alone (a card and a book for a
// lend, a book for a return), a lend commit and a return commit alone, and a registration, on a collection of
// 100,000 materials (or the count given), lock mode 3 (every lock taken), each operation many times over; the
// median time of each. When the data folder is a mount of the share stand-in (tools/slowfs, which
// shows `.slowfs-count`), each row also gives the round trips of one operation, read from that count before
// it and once the share has answered what it left running behind it (its closes, its locks let go), and each
// operation starts once the share is idle. tools/bench/share.sh lays the folder out, mounts it with a delay of
// D microseconds per call and runs this on the mount.
//   build/bin/share_bench [operations, default 20] [materials, default 100000] [data folder]
//   build/bin/share_bench --layout FOLDER [materials]     (lays the folder out and ends)
// Without a folder it runs in a temporary one on local disk (the CI run, with few materials). With
// LX_BENCH_PAUSE_MS set, each operation starts that long after the share went idle: at a counter people take
// seconds between two operations, and a share's client that keeps names and attributes for a second has
// forgotten them by then (1500 shows it).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "circulation/CounterDeskSteps.h"
#include "circulation/ItemLookup.h"
#include "circulation/LendCommit.h"
#include "circulation/LendSet.h"
#include "circulation/ReturnCommit.h"
#include "circulation/ReturnSet.h"
#include "circulation/ScanCode.h"
#include "platform/TestRoots.h"
#include "store/collection/EntryState.h"
#include "store/registration/RegistrationTransaction.h"
#include "tools/bench/BenchCounter.h"
#include "tools/bench/BenchLayouts.h"
#include "tools/bench/CallMarks.h"
#include "tools/bench/SyntheticForm.h"
#include "tools/bench/TripCount.h"

namespace {

namespace circ = lx::circulation;

using lx::bench::TripCount;

struct Row {
  const char* label;
  QList<double> ms;
  QList<qint64> trips;
};

// Waits until the share has answered every call in flight (the count stays for 5 ms, at most 2 s): what an
// operation left to run behind it (closes, locks let go) is done before the next starts, as at a counter,
// where people take seconds between two operations.
void Settle(const TripCount& trips) {
  QElapsedTimer waited;
  waited.start();
  for (qint64 last = trips.Now(); last >= 0 && waited.elapsed() < 2000;) {
    QThread::msleep(5);
    const qint64 now = trips.Now();
    if (now == last) return;
    last = now;
  }
}

template <typename Run>
void Measure(const TripCount& trips, Row& row, Run run) {
  Settle(trips);
  static const int pause = qEnvironmentVariableIntValue("LX_BENCH_PAUSE_MS");
  if (pause > 0) QThread::msleep(static_cast<unsigned long>(pause));
  const qint64 before = trips.Now();
  lx::bench::CallMark(QString::fromLatin1(row.label) + QLatin1Char('+'));  // for a trace of one operation
  QElapsedTimer timer;
  timer.start();
  run();
  row.ms.append(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  lx::bench::CallMark(QString::fromLatin1(row.label) + QLatin1Char('-'));
  // The trips count what the operation left to run behind it too (its closes, its locks let go).
  Settle(trips);
  if (before >= 0) row.trips.append(trips.Now() - before);
}

template <typename T>
T MedianOf(QList<T> v) {
  std::sort(v.begin(), v.end());
  return v.isEmpty() ? T{} : v[v.size() / 2];
}

// The counter at one terminal, as its page routines go.
struct Counter {
  circ::CounterState state{201};
  Counter() {
    state.session.terminalNumber = 1;
    state.session.lockMode = 3;
    state.session.lockWait = 5;
    state.lending.log.detail = [](int, const QString&, const QString&, const QString&) {};
    state.lending.log.op = [](int, const QString&, const QString&, const QString&) {};
    state.lending.conditions.periodPupils = 14;
    state.lending.gradeCount = 6;
    state.desk.barcode.ownLibraryNumber = 12;
  }
  // As the counter's page routines go: a card scanned into the lending page's user field (the user taken in
  // hand), a book into its item field or the return page's field (its entry slot and records read, the item
  // joining the batch).
  bool ScanCard(const QString& id) {
    circ::DeskAction a;
    return circ::EnterLendUser(state, id, a) == circ::kDeskScanDone && state.desk.userId != 0;
  }
  static QString BookCode(int m) { return QStringLiteral("0012%1").arg(m, 6, 10, QLatin1Char('0')); }
  bool Lend(int m) {
    circ::DeskAction a;
    return circ::EnterLendItem(state, BookCode(m), a) == circ::kDeskScanItem &&
           circ::FindScannedItem(state, a, circ::kPageLend) == circ::kItemInHand &&
           circ::SetLendItem(state.desk, state.desk.scan.currentMaterialNumber).added;
  }
  bool Return(int m) {
    circ::DeskAction a;
    return circ::EnterReturnItem(state, BookCode(m), a, {}) == circ::kDeskScanItem &&
           circ::FindScannedItem(state, a, circ::kPageReturn) == circ::kItemInHand &&
           circ::SetReturnItem(state.desk, state.desk.scan.currentMaterialNumber).added;
  }
};

int LayOut(const QString& data, int materials) {
  lx::bench::SyntheticCollection gen(7);
  lx::index::RecordIndexCutter cutter;
  if (!lx::bench::LayOutCounterAndCollection(data, materials, gen, cutter)) return 1;
  QFile mark(data + QStringLiteral("/share_bench.txt"));
  if (mark.open(QIODevice::WriteOnly)) mark.write(QByteArray::number(materials));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  lx::platform::TestRoots roots;
  if (argc > 2 && QByteArray(argv[1]) == "--layout") {
    const QString data = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    qputenv("LX_DATA_ROOT", data.toLocal8Bit());
    return LayOut(data, argc > 3 ? std::max(1000, atoi(argv[3])) : 100000);
  }
  const int operations = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
  int materials = argc > 2 ? std::max(1000, atoi(argv[2])) : 100000;
  QString data = roots.data();
  if (argc > 3) {
    data = QDir(QString::fromLocal8Bit(argv[3])).absolutePath();
    qputenv("LX_DATA_ROOT", data.toLocal8Bit());
    QFile mark(data + QStringLiteral("/share_bench.txt"));
    if (mark.open(QIODevice::ReadOnly)) materials = mark.readAll().toInt();
    else if (LayOut(data, materials) != 0) return 1;
  } else if (LayOut(data, materials) != 0) {
    return 1;
  }

  const TripCount trips(data);
  Counter c;
  lx::frame::Session regSession;
  regSession.terminalNumber = 2;
  regSession.lockMode = 3;
  regSession.lockWait = 5;
  lx::index::RecordIndexCutter cutter;
  lx::bench::SyntheticCollection gen(11);
  lx::store::RegistrationContext reg;
  reg.session = &regSession;
  reg.cutter = &cutter;
  reg.sintyakuOn = true;
  lx::store::EntryState window;
  lx::store::ReadEbase(window);
  // New numbers after the collection, the counter's entry slots (1..10000) and what earlier runs on the same
  // folder registered.
  int nextNumber = std::max({materials, 10000, static_cast<int>(window.ebase.lastMaterialNumber)}) + 1;

  Row scanLend{"scan+lend", {}, {}}, scanReturn{"scan+return", {}, {}}, lend{"lend-commit", {}, {}},
      ret{"return-commit", {}, {}}, registration{"registration", {}, {}}, lendScans{"lend-scans", {}, {}},
      returnScan{"return-scan", {}, {}};
  Row* const rows[] = {&scanLend, &scanReturn, &lendScans, &lend, &returnScan, &ret, &registration};
  int failures = 0;
  const auto failed = [&failures](const char* what) {
    ++failures;
    std::fprintf(stderr, "failed: %s\n", what);
  };
  for (int k = -2; k < operations; ++k) {  // the first two rounds warm the caches and are not counted
    const int m = 1 + (2 * (k + 2)) % (std::min(9000, materials) - 1);
    const QString pupil = lx::bench::PupilId(1 + (k + 2) % 200);
    Measure(trips, scanLend, [&] {
      if (!c.ScanCard(pupil)) failed("card scan");
      else if (!c.Lend(m)) failed("book scan for a lend");
      else if (circ::CommitLendBatch(c.state.desk).written != 1) failed("lend");
    });
    Measure(trips, scanReturn, [&] {
      if (!c.Return(m)) failed("book scan for a return");
      else if (circ::CommitReturnBatch(c.state.desk, {}).returned != 1) failed("return");
    });
    Measure(trips, lendScans, [&] {
      if (!c.ScanCard(pupil) || !c.Lend(m + 1)) failed("scans before the lend commit");
    });
    Measure(trips, lend, [&] {
      if (circ::CommitLendBatch(c.state.desk).written != 1) failed("lend commit");
    });
    Measure(trips, returnScan, [&] {
      if (!c.Return(m + 1)) failed("scan before the return commit");
    });
    Measure(trips, ret, [&] {
      if (circ::CommitReturnBatch(c.state.desk, {}).returned != 1) failed("return commit");
    });
    lx::store::RegistrationForm form;
    const int number = nextNumber++;
    lx::bench::FillForm(form, gen.Next(), number);
    Measure(trips, registration, [&] {
      // As the registration window goes: the number's entry slot, a place from the last one taken, the
      // registration (the window reads the control record once, at its start).
      lx::store::EntryState state = window;
      state.materialNumber = number;
      lx::store::ReadZentorySlot(regSession, state, number);
      if (lx::store::AllocateSentorySlot(regSession, state, state.lastPlaceFile) < 0) failed("record place");
      lx::store::EntryValues values;
      if (lx::store::RegisterEntry(form, state, values, reg, 0) != 0) failed("registration");
      window.lastPlaceFile = state.lastPlaceFile;
      window.lastPlaceRecord = state.lastPlaceRecord;
    });
    if (k < 0)
      for (Row* r : rows) {
        r->ms.clear();
        r->trips.clear();
      }
  }
  const bool share = trips.Now() >= 0;
  std::printf("share_bench: %d operations of each kind, %d materials, lock mode 3, %s; %d failures\n", operations,
              materials, share ? "on the share stand-in" : "local disk", failures);
  std::printf("%-14s %10s %8s\n", "operation", "ms", share ? "trips" : "");
  for (const Row* r : rows) {
    if (share) std::printf("%-14s %10.2f %8lld\n", r->label, MedianOf(r->ms), static_cast<long long>(MedianOf(r->trips)));
    else std::printf("%-14s %10.2f\n", r->label, MedianOf(r->ms));
  }
  return failures == 0 ? 0 : 1;
}
