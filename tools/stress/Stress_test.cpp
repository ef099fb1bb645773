// Terminals (processes of this test program) lend and return the same items to the same pupils on one data
// root, through the real lend and return routines, with lock mode 3: counters, the simple counter and the
// other writers of the lending files (the kiosk, the overdue program's batch return, counters starting up,
// the inter-library loan), and the start menu's school-year preparation of the pupils' files. Afterwards every
// lending record agrees with its last history line, every pupil's summary with a recount of the records and
// the history, the school's totals with the loans made, and every pupil's file with its last writes; no lock
// file is left.
#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QRegularExpression>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <map>
#include <memory>
#include <random>
#include <vector>

#include "backup/ImageBackup.h"
#include "circulation/LendCommit.h"
#include "circulation/LendSet.h"
#include "circulation/ReservationCommit.h"
#include "circulation/ReturnCommit.h"
#include "circulation/ReturnSet.h"
#include "circulation/tests/DeskFixture.h"
#include "frame/HaitaLock.h"
#include "frame/LockFolder.h"
#include "kiosk/KioskLoan.h"
#include "platform/TestTerminal.h"
#include "overdue/BatchReturn.h"
#include "overdue/LoanStatusScan.h"
#include "store/lending/SougoLending.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LoanCountCheck.h"
#include "store/lending/Userkasi.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/Kasiinfo.h"
#include "store/reservations/CounterUserFile.h"
#include "store/reservations/ReservationFiles.h"
#include "store/users/UserFile.h"
#include "store/users/UserPaths.h"
#include "tools/stress/DiscardRole.h"
#include "tools/stress/ImageBackupRole.h"
#include "tools/stress/LendingConsistency.h"
#include "tools/stress/SchoolYearRole.h"
#include "tools/stress/StopRole.h"
#include "tools/stress/TwoPcMode.h"
#include "tools/stress/UserCorrectionRole.h"

namespace lx::circulation {
namespace {

constexpr int kItems = 24;  // materials 1..24 at place file 0, records 1..24
constexpr int kPupils = 8;  // 1012240001 .. 1012240008

QString PupilId(int n) { return QStringLiteral("101224%1").arg(n, 4, 10, QLatin1Char('0')); }

// One terminal's run: random lends of one or two items and returns, each committed at once.
struct TerminalRun {
  int loans = 0;         // loans counted in the school's totals (the inter-library loan's included)
  int reservations = 0;
  int sougoLends = 0;    // loans of borrowed items
  int kioskLoans = 0;    // loans made at the kiosk
  int returns = 0;       // the counters' returns
};

// What a terminal of a mix is (LX_STRESS_ROLES, one letter per terminal from terminal 1; a counter for a
// terminal beyond the text): 'c' a counter, 'o' the overdue program returning ticked loans from a list read a
// moment before, 'v' a counter starting up again and again (its count check), 'i' the inter-library loan
// lending and taking back borrowed items, 'k' the kiosk (a pupil's card, then one book lent or taken back),
// 'u' the data maintenance program correcting a pupil's lending summary (UserCorrectionRole.h), 'd' the
// discarding program discarding the counters' items and registering them again (DiscardRole.h), 'b' the
// image backup, each backup checked (ImageBackupRole.h), 'y' the start menu's school-year preparation marking
// the pupils not updated again and again (SchoolYearRole.h; a counter then updates a marked pupil at its
// update panel before the loan), 's' a counter stopped past the locks' take-over age at a random moment of
// its commit (StopRole.h; LX_STRESS_STOPS times, default 1, for LX_STRESS_STOP_SECONDS, default 14), 'z' a
// counter whose PC's share stalls while it holds a lock (on two PCs; LX_STRESS_STALLS times, default 4, for
// LX_STRESS_STALL_SECONDS, default 15).
QChar RoleOf(int terminal) {
  const QString roles = qEnvironmentVariable("LX_STRESS_ROLES");
  return terminal >= 1 && terminal <= roles.size() ? roles[terminal - 1] : QLatin1Char('c');
}

constexpr int kBorrowed = 4;  // borrowed items S1..S4
QString BorrowedItem(int n) { return QStringLiteral("S%1").arg(n); }

// The overdue program: the loan list is read, one to three loans ticked, a pause while the librarian looks at
// the list, then the batch return of the ticked rows.
void OverdueOperation(frame::Session& session, std::mt19937& rng, TerminalRun&) {
  overdue::ScanInput in;
  in.today = store::lending::DateNumber(platform::Today());
  const overdue::ScanResult scan = overdue::CollectLoanStatus(in);
  overdue::LoanGrid grid = overdue::GridOfTable(scan.table);
  const int rows = static_cast<int>(scan.table.size());
  if (rows == 0) return;
  const int ticks = 1 + static_cast<int>(rng() % 3);
  for (int k = 0; k < ticks; ++k) grid[1 + static_cast<int>(rng() % rows)][overdue::col::kTick] = overdue::kTick;
  QThread::msleep(rng() % 40);
  overdue::ReturnSelectedItems(session, false, grid, {});
}

// The inter-library loan: a borrowed item on loan is taken back, one that is not is lent to a pupil.
void SougoOperation(store::lending::LendingContext& lending, std::mt19937& rng, TerminalRun& run) {
  namespace lend = store::lending;
  const QString item = BorrowedItem(1 + static_cast<int>(rng() % kBorrowed));
  if (lend::ReadSougoLoan(false, item) == 1) {
    lend::ReturnSougoItem(lending, item);
    return;
  }
  const int n = 1 + static_cast<int>(rng() % kPupils);
  lend::SougoLendRequest r;
  r.materialNumber = item;
  r.userId = PupilId(n);
  r.userText = QStringLiteral("児童%1").arg(n);
  r.dueDate = QStringLiteral("20991231");
  r.classNumber = QStringLiteral("913");
  r.grade = 1 + n % 6;
  r.classNumberOfUser = 1 + n % 3;
  r.form = lend::SougoLoanForm::kNine;
  if (lend::LendSougoItem(lending, r) == 0) {
    ++run.loans;
    ++run.sougoLends;
  }
}

// The kiosk: a pupil scans the card and one book; a book the pupil has is taken back, any other lent.
void KioskOperation(kiosk::KioskLending& k, std::mt19937& rng, TerminalRun& run) {
  const int n = 1 + static_cast<int>(rng() % kPupils);
  const int m = 1 + static_cast<int>(rng() % kItems);
  kiosk::KioskUser user;
  if (kiosk::CheckStudentId(PupilId(n), 12, user) < 0 || kiosk::ReadKioskUserFile(1, PupilId(n), k.classes, user) < 0) return;
  kiosk::KioskItem item;
  if (kiosk::LookUpKioskItem(m, QStringLiteral("%1").arg(m, 6, 10, QLatin1Char('0')), item) != 1) return;
  store::lending::KasiRecord record;
  if (kiosk::ReadKioskKasiRecord(k.lending, item.placeFile, item.placeRecord, &record) == 1 &&
      record.userId == user.id) {
    kiosk::ReturnKioskItem(k, item.placeFile, item.placeRecord, user.id, m);
    return;
  }
  if (kiosk::CommitKioskLoan(k, user, &item) == 0) {
    ++run.loans;
    ++run.kioskLoans;
  }
}

TerminalRun RunTerminal(int terminal, int operations) {
  // The real clock: a terminal waiting for a lock really waits.
  frame::Session session;
  session.terminalNumber = terminal;
  session.lockMode = qEnvironmentVariableIsSet("LX_STRESS_LOCK_MODE") ? qEnvironmentVariableIntValue("LX_STRESS_LOCK_MODE") : 3;
  session.lockWait = 30;
  store::lending::LendingContext lending(session);
  lending.log.detail = [](int, const QString&, const QString&, const QString&) {};
  lending.log.op = [](int, const QString&, const QString&, const QString&) {};
  lending.conditions.periodPupils = 14;
  store::reservations::CounterContext counter(lending);
  CirculationDesk desk(counter);
  desk.barcode.ownLibraryNumber = 12;
  // The simple counter's desk, beside a full counter.
  desk.simpleEdition = qEnvironmentVariableIntValue("LX_STRESS_SIMPLE_TERMINAL") == terminal;
  std::mt19937 rng(static_cast<unsigned>(terminal) * 7919u);
  const auto take = [&](int m) {
    desk.placeFile = 0;
    desk.placeRecord = m;
    desk.Ekasisiryoubar = QStringLiteral("0012%1").arg(m, 6, 10, QLatin1Char('0'));
    desk.Ehensiryoubar = desk.Ekasisiryoubar;
    counter.scannedNumber = QStringLiteral("%1").arg(m, 6, 10, QLatin1Char('0'));
    counter.materialNumber = m;
    counter.Mlsyosi = QStringLiteral(",$v%1,$T本%2,$$").arg(counter.scannedNumber).arg(m);
  };
  TerminalRun run;
  const QChar role = RoleOf(terminal);
  kiosk::KioskLending kioskDesk(session);
  kioskDesk.lending.log = lending.log;
  kioskDesk.lending.conditions = lending.conditions;
  ImageBackupRole backups(session, terminal, kItems, [] {
    QStringList ids;
    for (int n = 1; n <= kPupils; ++n) ids << PupilId(n);
    return ids;
  }());
  for (int op = 0; op < operations; ++op) {
    if (role == QLatin1Char('b')) {
      backups.Take();
      continue;
    }
    if (role == QLatin1Char('k')) {
      KioskOperation(kioskDesk, rng, run);
      continue;
    }
    if (role == QLatin1Char('o')) {
      OverdueOperation(session, rng, run);
      continue;
    }
    if (role == QLatin1Char('v')) {
      store::lending::VerifyLoanCounts(lending);
      QThread::msleep(rng() % 20);
      continue;
    }
    if (role == QLatin1Char('i')) {
      SougoOperation(lending, rng, run);
      continue;
    }
    if (role == QLatin1Char('u')) {
      stress::UserCorrectionOperation(session, rng, PupilId(1 + static_cast<int>(rng() % kPupils)));
      continue;
    }
    if (role == QLatin1Char('d')) {
      stress::DiscardOperation(session, rng, kItems);
      continue;
    }
    if (role == QLatin1Char('y')) {
      stress::PreparationOperation(session, rng, 6, PupilId(1).mid(1, 3));
      continue;
    }
    const unsigned kind = rng() % 6;
    if (kind == 5 && qEnvironmentVariableIntValue("LX_STRESS_NO_RESERVATIONS") == 0) {
      // A reservation of an item on loan, for a pupil, as the reservation page commits it.
      const int n = 1 + static_cast<int>(rng() % kPupils);
      const int m = 1 + static_cast<int>(rng() % kItems);
      take(m);
      if (store::lending::ReadKasiRecord(lending, 0, m) != 1) continue;
      counter.Eyoyakuuserbar = PupilId(n);
      counter.Lyoyakuuserinfo = QStringLiteral("1年1組%1席・児童%1").arg(n);
      counter.Lyoyakusiryouinfo = counter.Mlsyosi;
      counter.copyGroup = counter.copyNumber = 0;
      store::reservations::ListYoyakuEntries(counter, m, store::reservations::kYoyakuItemKind);
      if (CommitReservation(desk, m, 0) == kReservationWritten) ++run.reservations;
    } else if (kind < 3) {
      const QString id = PupilId(1 + static_cast<int>(rng() % kPupils));
      desk.Ekasiuserbar = id;
      desk.userKind = 1;
      int user = store::reservations::ReadCounterUserFile(counter, 1, id);
      // A pupil marked not updated is updated at the counter's panel first.
      if (user == store::reservations::kCounterUserNeedsUpdate &&
          stress::UpdatePupilAtCounter(session, rng, counter.user, id, QStringLiteral("%1-%2").arg(terminal).arg(op)))
        user = store::reservations::ReadCounterUserFile(counter, 1, id);
      if (user != 0) continue;
      desk.userId = id.toLongLong();
      desk.userGrade = counter.user.gradeNumber;
      desk.userClassNumber = counter.user.classNumber;
      desk.userLoanCount = store::lending::ReadUserkasi(lending, 1, id, 0);
      const int n = 1 + static_cast<int>(rng() % 2);
      for (int k = 0; k < n; ++k) {
        const int m = 1 + static_cast<int>(rng() % kItems);
        take(m);
        const LendSetResult set = SetLendItem(desk, m);
        if (set.implicitReturn < 0) fprintf(stderr, "IMPLICIT %d\n", set.implicitReturn);
        if (set.askRefusal) AnswerLendRefusal(desk, false);
      }
      const LendCommitResult c = CommitLendBatch(desk);
      if (c.written > 0 && run.loans == 0) {
        // The first loan is on disk: a test that kills this terminal in the middle of its work waits for it.
        printf("STRESS lending\n");
        fflush(stdout);
      }
      run.loans += c.written;
      if (c.kasiinfoResult != 0) fprintf(stderr, "KASIINFO %d\n", c.kasiinfoResult);
      desk.CLBkasisiryou.clear();
    } else {
      const int m = 1 + static_cast<int>(rng() % kItems);
      take(m);
      SetReturnItem(desk, m);
      const ReturnCommitResult rr = CommitReturnBatch(desk, {});
      run.returns += rr.returned;
      if (rr.kasiinfoResult != 0) fprintf(stderr, "RETURN KASIINFO %d\n", rr.kasiinfoResult);
      desk.CLBhensiryou.clear();
    }
  }
  return run;
}

// The child side: runs only when started by the test below.
TEST(CirculationStressTerminal, DISABLED_RunsOneTerminal) {
  const int terminal = qEnvironmentVariableIntValue("LX_STRESS_TERMINAL");
  ASSERT_NE(terminal, 0) << "started by the stress tests";
  // The clock of the test that started it, so that every terminal lends on the day the test checks.
  if (qEnvironmentVariableIsSet("LX_STRESS_CLOCK_SHIFT_MS"))
    platform::SetRunningTestClock(
        QDateTime::currentDateTime().addMSecs(qEnvironmentVariable("LX_STRESS_CLOCK_SHIFT_MS").toLongLong()));
  const TerminalRun run = RunTerminal(terminal, qEnvironmentVariableIntValue("LX_STRESS_OPERATIONS"));
  printf("STRESS loans=%d reservations=%d kiosk=%d sougo=%d returns=%d\n", run.loans, run.reservations,
         run.kioskLoans, run.sougoLends, run.returns);
}

// A program's start on PC 1 (LX_STRESS_START_LOOK, started by TwoPcTakeover): its clean-up of the lock folder
// meets the locks a killed PC left, and this PC notes when it first saw them.
TEST(ProgramStartOnPc1, DISABLED_LooksAtTheLockFolder) {
  ASSERT_NE(qEnvironmentVariableIntValue("LX_STRESS_START_LOOK"), 0) << "started by the take-over test";
  frame::Session session;
  session.lockMode = 3;
  session.terminalNumber = 3;
  EXPECT_GE(frame::ClearDeadWritersLocks(session, {}), 0);
}

class CirculationStress : public testing::DeskTest {
 protected:
  // `simpleTerminal`: the terminal that runs the simple counter's desk (0 none; reservations are then off).
  // `roles`: LX_STRESS_ROLES of the run (empty: counters only).
  void Run(int terminals, int operations, int simpleTerminal = 0, const QString& roles = {});
  // The collection, the pupils and empty totals of the school year of `today` (the real clock).
  void Prepare(int year) {
    PutKasiinfo(year, 0, 0, 0, 0);
    for (int m = 1; m <= kItems; ++m) {
      PutZentory(m, 0, m, 1);
      PutSentory(0, m, m);
      PutBasic(0, m, stress::StressBasicText(m));
      PutHolding(0, m, stress::StressHoldingText(m));
    }
    for (int n = 1; n <= kPupils; ++n)
      PutPupil(PupilId(n), QString::number(1 + n % 6), QString::number(1 + n % 3), QString::number(n),
               QStringLiteral("児童%1").arg(n));
  }
  // With `share`, the terminal is a PC of its own on one of its mounts (TwoPcMode.h).
  QProcess* StartTerminal(int terminal, int operations, bool reservations = true, int simpleTerminal = 0,
                          const QString& roles = {}, const platform::TwoPcShare* share = nullptr) const {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (share) stress::PutTerminalOnItsPc(env, *share, terminal, roots.base());
    if (!roles.isEmpty()) env.insert(QStringLiteral("LX_STRESS_ROLES"), roles);
    if (simpleTerminal > 0) env.insert(QStringLiteral("LX_STRESS_SIMPLE_TERMINAL"), QString::number(simpleTerminal));
    env.insert(QStringLiteral("LX_STRESS_TERMINAL"), QString::number(terminal));
    env.insert(QStringLiteral("LX_STRESS_OPERATIONS"), QString::number(operations));
    if (!reservations) env.insert(QStringLiteral("LX_STRESS_NO_RESERVATIONS"), QStringLiteral("1"));
    if (platform::TestClockSet())
      env.insert(QStringLiteral("LX_STRESS_CLOCK_SHIFT_MS"),
                 QString::number(QDateTime::currentDateTime().msecsTo(platform::Now())));
    p->setProcessEnvironment(env);
    // A loaded machine may refuse a start for a moment: it is tried again (a child that never starts fails
    // the test where its end is waited for).
    platform::StartPatiently(*p, QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                             {QStringLiteral("--gtest_filter=CirculationStressTerminal.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
    return p;
  }
};

// Two terminals, a thousand operations each; LX_STRESS_TERMINALS and LX_STRESS_OPERATIONS run it larger
// (tools/stress/run.sh).
TEST_F(CirculationStress, TwoTerminalsOnTheSameItemsAndPupilsKeepEveryRecordAndCountRight) {
  const int terminals = qEnvironmentVariableIntValue("LX_STRESS_TERMINALS");
  const int operations = qEnvironmentVariableIntValue("LX_STRESS_OPERATIONS");
  Run(terminals > 0 ? terminals : 2, operations > 0 ? operations : 1000,
      qEnvironmentVariableIntValue("LX_STRESS_SIMPLE_TERMINAL"), qEnvironmentVariable("LX_STRESS_ROLES"));
}

TEST_F(CirculationStress, FourTerminalsKeepEveryRecordAndCountRight) {
  Run(4, 200);
}

// The simple counter and the full counter lending and returning the same items to the same pupils at once.
TEST_F(CirculationStress, SimpleAndFullCounterTogetherLoseNoCount) {
  Run(2, 300, 2);
}

// Mixes of the counters with the other writers of the lending files (tools/stress/run.sh runs them larger).
TEST_F(CirculationStress, CountersWithOverdueBatchReturnsFromListsReadBeforeAPause) {
  Run(4, 150, 0, QStringLiteral("ccoo"));
}

TEST_F(CirculationStress, CountersWithCountersStartingUp) {
  Run(4, 150, 0, QStringLiteral("ccvv"));
}

TEST_F(CirculationStress, CountersWithTheInterLibraryLoansLendsAndReturns) {
  Run(4, 150, 0, QStringLiteral("ciov"));
}

TEST_F(CirculationStress, CountersWithDiscardsOfTheSameItems) {
  Run(4, 150, 0, QStringLiteral("cccd"));
}

TEST_F(CirculationStress, CountersWithImageBackupsThatEachHoldAStateThatExisted) {
  Run(4, 150, 0, QStringLiteral("cccb"));
}

TEST_F(CirculationStress, CountersWithTheKioskAndTheSimpleCounter) {
  Run(4, 150, 3, QStringLiteral("ccck"));
}

// The start menu's school-year preparation again and again beside counters that update the pupils it marks:
// at lock mode 3, and at lock mode 0 (one counter, no locks taken).
TEST_F(CirculationStress, CountersWithTheSchoolYearPreparation) {
  Run(4, 150, 0, QStringLiteral("cccy"));
}

TEST_F(CirculationStress, ACounterWithTheSchoolYearPreparationWithoutLocks) {
  qputenv("LX_STRESS_LOCK_MODE", "0");
  Run(2, 300, 0, QStringLiteral("cy"));
  qunsetenv("LX_STRESS_LOCK_MODE");
}

TEST_F(CirculationStress, CountersWithUserCorrectionsOfTheMaintenanceProgram) {
  Run(4, 150, 0, QStringLiteral("ccuu"));
}

void CirculationStress::Run(const int kTerminals, const int kOperations, const int simpleTerminal, const QString& roles) {
  // The run's clock goes from noon of today, the same in every terminal: a run over midnight stays on one day
  // (the locks' times agree; the files' own times stay real).
  platform::SetRunningTestClock(QDateTime(QDate::currentDate(), QTime(12, 0)));
  const struct RealClockAfter {
    ~RealClockAfter() { platform::ClearTestClock(); }
  } realClockAfter;
  const QDate today = platform::Today();
  const int year = store::lending::SchoolYearOf(today);
  const int daySlot = store::lending::DaySlotOf(today);
  const QString dateText = today.toString(QStringLiteral("yyyyMMdd"));
  Prepare(year);
  // The pupils' files as prepared, to which the school-year mix compares them afterwards.
  QMap<QString, QStringList> pupilFiles;
  for (int n = 1; n <= kPupils; ++n)
    ASSERT_EQ(store::users::LoadUserFile(store::users::UserFilePathIn(QStringLiteral("S24"), PupilId(n)), pupilFiles[PupilId(n)]), 0);
  QString noShare;
  const std::unique_ptr<platform::TwoPcShare> share = stress::TwoPcsWhenAsked(roots.data(), &noShare);
  ASSERT_TRUE(noShare.isEmpty()) << qPrintable(noShare);
  QList<QProcess*> terminals;
  for (int t = 1; t <= kTerminals; ++t)
    terminals << StartTerminal(t, kOperations, simpleTerminal == 0, simpleTerminal, roles, share.get());
  int loans = 0, sougoLends = 0, kioskLoans = 0, returns = 0;
  std::vector<stress::PupilUpdate> pupilUpdates;
  std::vector<stress::PreparationRun> preparations;
  QList<std::pair<int, qint64>> stopped;
  for (int t = 1; t <= kTerminals; ++t)
    if (t <= roles.size() && roles[t - 1] == QLatin1Char('s')) stopped.append({t, terminals[t - 1]->processId()});
  const int stops = qEnvironmentVariableIsSet("LX_STRESS_STOPS") ? qEnvironmentVariableIntValue("LX_STRESS_STOPS") : 1;
  const int stopSeconds = qEnvironmentVariableIsSet("LX_STRESS_STOP_SECONDS")
                              ? qEnvironmentVariableIntValue("LX_STRESS_STOP_SECONDS")
                              : frame::kShortLockSeconds + 4;
  auto stopper = std::make_unique<stress::TerminalStopper>(Path(QStringLiteral("LXBASEGYO/HAITA")), stopped, stops,
                                                           stopSeconds);
  // The shares of the PCs of the 'z' counters stall while one of them holds a lock.
  std::unique_ptr<stress::ShareStaller> stallers[2];
  if (share) {
    const int stalls = qEnvironmentVariableIsSet("LX_STRESS_STALLS") ? qEnvironmentVariableIntValue("LX_STRESS_STALLS") : 4;
    const int stallSeconds =
        qEnvironmentVariableIsSet("LX_STRESS_STALL_SECONDS") ? qEnvironmentVariableIntValue("LX_STRESS_STALL_SECONDS") : 15;
    for (int pc = 1; pc <= 2; ++pc) {
      QList<int> on;
      for (int t = pc; t <= qMin(kTerminals, static_cast<int>(roles.size())); t += 2)
        if (roles[t - 1] == QLatin1Char('z')) on.append(t);
      if (!on.isEmpty())
        stallers[pc - 1] = std::make_unique<stress::ShareStaller>(*share, pc, Path(QStringLiteral("LXBASEGYO/HAITA")), on,
                                                                  stalls, stallSeconds);
    }
  }
  for (QProcess* p : terminals) {
    ASSERT_TRUE(platform::FinishPatiently(*p, 1200000)) << qPrintable(p->errorString());
    EXPECT_EQ(p->exitCode(), 0);
    const QString out = QString::fromLocal8Bit(p->readAllStandardOutput());
    const QByteArray err = p->readAllStandardError();
    if (!err.isEmpty()) fprintf(stderr, "%s", err.constData());
    const qsizetype at = out.indexOf(QStringLiteral("STRESS loans="));
    ASSERT_GE(at, 0) << qPrintable(out);
    loans += out.mid(at + 13).section(QLatin1Char(' '), 0, 0).toInt();
    sougoLends += out.section(QStringLiteral("sougo="), 1, 1).section(QLatin1Char(' '), 0, 0).toInt();
    kioskLoans += out.section(QStringLiteral("kiosk="), 1, 1).section(QLatin1Char(' '), 0, 0).toInt();
    returns += out.section(QStringLiteral("returns="), 1, 1).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    stress::ReadSchoolYearLines(out, pupilUpdates, preparations);
    delete p;
  }
  const int stopsMade = stopper->made();
  const QString stopMoments = stopper->Figures();
  stopper.reset();
  if (!stopped.isEmpty()) {
    EXPECT_GT(stopsMade, 0) << "no counter was stopped while it held a lock";
  }
  int stallsMade = 0;
  for (auto& staller : stallers) {
    if (!staller) continue;
    stallsMade += staller->made();
    staller.reset();
  }
  if (share && roles.contains(QLatin1Char('z'))) {
    EXPECT_GT(stallsMade, 0) << "no share stalled while its counter held a lock";
  }
  // The run's figures, whatever its checks find below.
  const struct Figures {
    const QString roles;
    const int loans, returns, stops;
    const QString moments;
    const int stalls;
    ~Figures() {
      const ::testing::TestResult* r = ::testing::UnitTest::GetInstance()->current_test_info()->result();
      printf("STRESS-MIX %s: loans %d, returns %d, stops %d%s, stalls %d, anomalies %d\n",
             qPrintable(roles.isEmpty() ? QStringLiteral("counters") : roles), loans, returns, stops,
             stops > 0 ? qPrintable(QStringLiteral(" (") + moments + QLatin1Char(')')) : "", stalls,
             r->total_part_count());
      fflush(stdout);
    }
  } figures{roles, loans, returns, stopsMade, stopMoments, stallsMade};
  ASSERT_GT(loans, kOperations / 4);
  if (roles.contains(QLatin1Char('k'))) EXPECT_GT(kioskLoans, 0) << "the kiosk lent nothing";
  const int counterLoans = loans - sougoLends;

  if (roles.contains(QLatin1Char('d'))) {
    EXPECT_GT(stress::CountedDiscards(year), 0) << "nothing was discarded";
  }
  if (roles.contains(QLatin1Char('y'))) {
    // Pupils admitted in 2024 move up to grade year - 2024 + 1.
    int marks = 0;
    for (const stress::PreparationRun& r : preparations) marks += r.marked;
    printf("school year: %zu preparations, %d marks, %zu pupils updated at the counters\n", preparations.size(), marks,
           pupilUpdates.size());
    EXPECT_GT(marks, 0) << "the preparation marked nobody";
    EXPECT_EQ(stress::SchoolYearAnomalies(pupilFiles, today.year() - 2024 + 1, pupilUpdates, preparations), QStringList());
  }

  // No lock is left behind.
  EXPECT_TRUE(QDir(Path(QStringLiteral("LXBASEGYO/HAITA"))).entryList(QDir::Files | QDir::Hidden).isEmpty());

  // The last lend or return line of every item's history says what its lending record says.
  std::map<int, QString> last;
  std::map<int, int> lendsOf;
  std::map<QString, int> lendsTo;
  int lendLines = 0;
  int sougoLendLines = 0;
  for (const QString& line : History('A', year, today.month()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const QStringList f = line.split(QLatin1Char(','));
    // Borrowed items: "3" a lend, "4" a return, "14" the overdue program's return of one.
    if (f[0] == QLatin1String("3") || f[0] == QLatin1String("4") || f[0] == QLatin1String("14")) {
      if (f[0] == QLatin1String("3")) ++sougoLendLines;
      continue;
    }
    ASSERT_EQ(f.size(), 4) << qPrintable(line);
    if (f[0] == QLatin1String("2")) continue;  // a reservation's line
    last[f[1].toInt()] = line;
    if (f[0] == QLatin1String("1")) {
      ++lendLines;
      ++lendsOf[f[1].toInt()];
      ++lendsTo[f[3]];
    }
  }
  std::map<qint64, int> out;
  int lent = 0;
  for (int m = 1; m <= kItems; ++m) {
    const store::lending::KasiRecord k = store::lending::DecodeKasiRecord(KasiAt(0, m));
    const QString& l = last[m];
    if (k.lent == 1) {
      ++lent;
      ++out[k.userId];
      EXPECT_EQ(l, QStringLiteral("1,%1,%2,%3").arg(m, 6, 10, QLatin1Char('0')).arg(dateText).arg(PupilId(static_cast<int>(k.userId % 10000))))
          << "item " << m;
    } else {
      // The last line a return: the counter's ("0") or the overdue program's batch return ("10").
      EXPECT_TRUE(l.isEmpty() || l.startsWith(QLatin1String("0,")) || l.startsWith(QLatin1String("10,")))
          << "item " << m << " " << qPrintable(l);
      EXPECT_EQ(k.userId, 0) << "item " << m;
    }
  }
  // Every item with a reservation mark has its reservation list and every list its mark; each list's count
  // line counts its entries; the school's reservations now are the lists.
  int lists = 0;
  for (int m = 1; m <= kItems; ++m) {
    const store::lending::KasiRecord k = store::lending::DecodeKasiRecord(KasiAt(0, m));
    const QString rel = QStringLiteral("LXBASEDAT/YOYAKU/Y%1.txt").arg(m, 6, 10, QLatin1Char('0'));
    EXPECT_EQ(k.mark > 0, Exists(rel)) << "item " << m << " mark " << k.mark;
    if (!Exists(rel)) continue;
    ++lists;
    const QStringList lines = Text(rel).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^1,"))).value(0),
              QStringLiteral("1,%1").arg(lines.filter(QRegularExpression(QStringLiteral("^9,"))).size()))
        << "item " << m;
  }
  EXPECT_EQ(KasiinfoI16(year, 6), lists);

  // Borrowed items on loan count as items out, the pupil's and the school's.
  for (const store::lending::SougoLoan& loan : store::lending::ListSougoLoans(false)) {
    ++lent;
    ++out[loan.userId.toLongLong()];
  }
  // Each pupil's items out equal a recount of the records; the school's too; the day's loans are the loans.
  for (int n = 1; n <= kPupils; ++n) EXPECT_EQ(UserkasiWord(PupilId(n), 1), out[PupilId(n).toLongLong()]) << n;
  // Each pupil's loans in all are the lends of the history (the corrections adjust them, the inter-library
  // loan's lends are not in it).
  if (!roles.contains(QLatin1Char('u')) && !roles.contains(QLatin1Char('i'))) {
    for (int n = 1; n <= kPupils; ++n) EXPECT_EQ(UserkasiWord(PupilId(n), 0), lendsTo[PupilId(n)]) << n;
  }
  EXPECT_EQ(KasiinfoI16(year, 4), lent);
  EXPECT_EQ(KasiinfoI16(year, 14 + daySlot * 2), loans);
  EXPECT_EQ(lendLines, counterLoans);
  EXPECT_EQ(sougoLendLines, sougoLends);
  // Each item's loans of the month in its per-item statistics: one byte that goes from 255 back to 1.
  const QByteArray ttk = Bytes(QStringLiteral("LXBASEGYO/KASITOUKEI/%1/ttk0").arg(year));
  for (int m = 1; m <= kItems; ++m) {
    const int n = lendsOf[m];
    const int expected = n == 0 ? 0 : (n - 1) % 255 + 1;
    EXPECT_EQ(static_cast<unsigned char>(ttk.at(m * 12 + today.month() - 1)), expected) << "item " << m;
  }
}

// A terminal killed (SIGKILL) in the middle of its commits, again and again: every file stays whole, no
// lock is left that keeps another terminal out, and the next start's count check puts the school's items
// out and every pupil's summary right. 12 kills here; LX_STRESS_KILLS runs more.
TEST_F(CirculationStress, TerminalsKilledInTheMiddleOfCommitsLeaveWhatTheNextStartRepairs) {
  platform::ClearTestClock();
  const QDate today = platform::Today();
  const int year = store::lending::SchoolYearOf(today);
  Prepare(year);
  const int kills = qEnvironmentVariableIntValue("LX_STRESS_KILLS") > 0 ? qEnvironmentVariableIntValue("LX_STRESS_KILLS") : 12;
  std::mt19937 rng(2026);
  for (int k = 0; k < kills; ++k) {
    std::unique_ptr<QProcess> p(StartTerminal(1 + k % 5, 1000000, false));
    ASSERT_EQ(p->state(), QProcess::Running) << qPrintable(p->errorString());
    // Killed a moment after its first loan, however long a busy machine takes to start the terminal.
    QByteArray said;
    QElapsedTimer started;
    started.start();
    while (!said.contains("STRESS lending") && started.elapsed() < 60000 && p->state() == QProcess::Running)
      if (p->waitForReadyRead(1000)) said += p->readAllStandardOutput();
    ASSERT_TRUE(said.contains("STRESS lending")) << "kill " << k << ": " << said.constData();
    QThread::msleep(40 + rng() % 160);
    p->kill();
    ASSERT_TRUE(platform::FinishPatiently(*p));

    // The next start of a counter on another terminal.
    frame::Session session;
    session.terminalNumber = 9;
    session.lockMode = 3;
    session.lockWait = 3;
    store::lending::LendingContext lending(session);
    lending.log.detail = [](int, const QString&, const QString&, const QString&) {};
    lending.log.op = [](int, const QString&, const QString&, const QString&) {};
    // Every lock left behind is taken at once: its holder no longer runs.
    for (const QString& name : QDir(Path(QStringLiteral("LXBASEGYO/HAITA"))).entryList(QDir::Files)) {
      ASSERT_TRUE(name.endsWith(QLatin1String("_H.txt"))) << qPrintable(name);
      const frame::ScopedHaitaLock lock(session, name.chopped(6), frame::kLockFull);
      EXPECT_TRUE(lock.held()) << qPrintable(name);
    }
    store::lending::VerifyLoanCounts(lending);

    // Whole files, nothing stray listed.
    ASSERT_EQ(Bytes(QStringLiteral("LXBASEDAT/KASIDASI/KASI_0")).size(), 1001 * 32) << "kill " << k;
    EXPECT_EQ(Bytes(QStringLiteral("LXBASEGYO/KASIDASI/S24/userkasi.lxi")).size(), 2001 * 512);
    EXPECT_EQ(QDir(Path(QStringLiteral("LXBASEDAT/KASIDASI"))).entryList(QDir::Files), QStringList{"KASI_0"});
    std::map<qint64, int> out;
    int lent = 0;
    for (int m = 1; m <= kItems; ++m) {
      const store::lending::KasiRecord r = store::lending::DecodeKasiRecord(KasiAt(0, m));
      if (r.lent == 1) {
        ++lent;
        ++out[r.userId];
      }
    }
    EXPECT_EQ(KasiinfoI16(year, 4), lent) << "kill " << k;
    for (int n = 1; n <= kPupils; ++n)
      EXPECT_EQ(UserkasiWord(PupilId(n), 1), out[PupilId(n).toLongLong()]) << "kill " << k << " pupil " << n;
  }
}

// Two PCs on one share (the data folder mounted twice): a terminal on PC 2 is killed (-9) while it holds
// lending locks, and PC 1 (this process), waiting for them, takes them over as a dead writer's within 15 s.
class TwoPcTakeover : public CirculationStress {
 protected:
  // The run's collection and pupils on the share; this process's clock runs from noon today.
  bool Ready() {
    if (!share_.ready()) return false;
    platform::SetRunningTestClock(QDateTime(QDate::currentDate(), QTime(12, 0)));
    year_ = store::lending::SchoolYearOf(platform::Today());
    Prepare(year_);
    session.lockWait = 15;
    return true;
  }
  // Whether item `m`'s lending record says it is lent (no lending file yet: none is).
  bool Lent(int m) const {
    const QByteArray record = KasiAt(0, m);
    return record.size() == 32 && store::lending::DecodeKasiRecord(record).lent == 1;
  }
  QStringList LocksLeft() const {
    return QDir(Path(QStringLiteral("LXBASEGYO/HAITA"))).entryList({QStringLiteral("*_H.txt")}, QDir::Files);
  }
  // Runs terminal 2 (on PC 2) in role `role` until it holds lock `lock`, kills it there and then, and gives
  // the locks it left (none when it let go first: tried again, ten times at most).
  QStringList KillOnPc2WhileHolding(QChar role, const QString& lock) {
    const QString watched = Path(QStringLiteral("LXBASEGYO/HAITA/") + lock + QStringLiteral("_H.txt"));
    for (int attempt = 0; attempt < 10; ++attempt) {
      const std::unique_ptr<QProcess> p(StartTerminal(2, 1000000, false, 0, QStringLiteral("c") + role, &share_));
      QElapsedTimer t;
      t.start();
      while (p->state() == QProcess::Running && t.elapsed() < 60000 && !QFile::exists(watched)) QThread::usleep(200);
      p->kill();
      platform::FinishPatiently(*p);
      const QStringList left = LocksLeft();
      if (!left.isEmpty()) return left;
    }
    return {};
  }
  // Runs terminal 2 (on PC 2) in role `role` until it holds a lock, kills it a random few milliseconds
  // later (at a random moment of its commit: in a wait, between its takes, between its writes), and gives the
  // locks it left (none when it let go first: tried again, ten times at most).
  QStringList KillOnPc2InItsCommit(QChar role, std::mt19937& rng) {
    const QString folder = Path(QStringLiteral("LXBASEGYO/HAITA"));
    const auto holding = [&folder] {
      for (const QString& name : QDir(folder).entryList({QStringLiteral("*_H.txt")}, QDir::Files)) {
        QFile f(folder + QLatin1Char('/') + name);
        if (f.open(QIODevice::ReadOnly) && f.read(3) == "2\r\n") return true;
      }
      return false;
    };
    for (int attempt = 0; attempt < 10; ++attempt) {
      const std::unique_ptr<QProcess> p(StartTerminal(2, 1000000, false, 0, QStringLiteral("c") + role, &share_));
      QElapsedTimer t;
      t.start();
      while (p->state() == QProcess::Running && t.elapsed() < 60000 && !holding()) QThread::usleep(200);
      QThread::usleep(std::uniform_int_distribution<int>(0, 40000)(rng));
      p->kill();
      platform::FinishPatiently(*p);
      const QStringList left = LocksLeft();
      if (!left.isEmpty()) return left;
    }
    return {};
  }
  // Kills PC 2's lend holding its six locks and lends on PC 1, timed; then PC 2's lends killed at random
  // moments, each followed by PC 1's lend, timed (see the tests).
  void LendAfterKill(bool earlierLook);
  // PC 1 lends an item not on loan: the milliseconds the lend took.
  qint64 LendOnPc1();
  platform::TwoPcShare share_{qEnvironmentVariableIsSet("LX_STRESS_CALL_US") ? qEnvironmentVariableIntValue("LX_STRESS_CALL_US") : 200,
                              roots.data()};
  int year_ = 0;
};

// A lend killed on PC 2 in the middle of its commit, holding all six of its locks: PC 1's lend waits for the
// locks it left, takes them over together (one wait of the take-over age for all six) and lends within 15 s;
// PC 1's count check then puts the school's and the pupils' items out right. With `earlierLook`, another
// program of PC 1 started right after the kill and met the locks at its start (its clean-up of the lock
// folder), and this lend comes 6 s after the kill in a process that never met them: it waits only what is
// left of the take-over age, as that program saw it.
void TwoPcTakeover::LendAfterKill(bool earlierLook) {
  // Killed once its last lock is held: it leaves all of them (a lend takes its six together on a share).
  const QStringList left = KillOnPc2WhileHolding(QLatin1Char('c'), store::lending::KasiinfoLockName(year_));
  ASSERT_FALSE(left.isEmpty()) << "the lend on PC 2 never held its lock when killed";
  QElapsedTimer sinceKill;
  sinceKill.start();
  if (earlierLook) {
    QProcess start;  // PC 1's own mount, local root and computer name: this process's
    start.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    QProcessEnvironment env = start.processEnvironment();
    env.insert(QStringLiteral("LX_STRESS_START_LOOK"), QStringLiteral("1"));
    start.setProcessEnvironment(env);
    platform::StartPatiently(start, QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                             {QStringLiteral("--gtest_filter=ProgramStartOnPc1.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(platform::FinishPatiently(start));
    ASSERT_EQ(start.exitCode(), 0) << start.readAllStandardOutput().constData();
    while (sinceKill.elapsed() < 6000) QThread::msleep(20);
  }

  const qint64 ms = LendOnPc1();
  printf("STRESS-KILL the other PC lent %lld ms after the kill (%lld ms in its lend%s), %lld locks left: %s\n",
         static_cast<long long>(sinceKill.elapsed()), static_cast<long long>(ms),
         earlierLook ? ", a program of that PC met the locks before" : "", static_cast<long long>(left.size()),
         qPrintable(left.join(QLatin1Char(' '))));
  EXPECT_LT(sinceKill.elapsed(), 15000) << qPrintable(left.join(QLatin1Char(' ')));
  if (earlierLook) EXPECT_LT(ms, 9000) << "the lend waited the take-over age anew";
  else EXPECT_GE(ms, 9000) << "the lend did not wait for the locks left on PC 2";
  // More kills at random moments of PC 2's commits (LX_STRESS_TWO_PC_KILLS in all), each followed by a lend.
  const int kills = qMax(1, qEnvironmentVariableIntValue("LX_STRESS_TWO_PC_KILLS"));
  std::mt19937 rng(static_cast<unsigned>(::getpid()));
  for (int k = 1; k < kills && !earlierLook; ++k) {
    const QStringList leftNow = KillOnPc2InItsCommit(QLatin1Char('c'), rng);
    QElapsedTimer since;
    since.start();
    (void)LendOnPc1();
    printf("STRESS-KILL kill %d at a random moment: the other PC lent %lld ms after the kill, %lld locks left: %s\n",
           k + 1, static_cast<long long>(since.elapsed()), static_cast<long long>(leftNow.size()),
           qPrintable(leftNow.join(QLatin1Char(' '))));
    EXPECT_LT(since.elapsed(), 15000) << "kill " << k + 1 << ": " << qPrintable(leftNow.join(QLatin1Char(' ')));
  }

  store::lending::VerifyLoanCounts(lending);
  std::map<qint64, int> out;
  int lent = 0;
  for (int i = 1; i <= kItems; ++i) {
    if (!Lent(i)) continue;
    ++lent;
    ++out[store::lending::DecodeKasiRecord(KasiAt(0, i)).userId];
  }
  EXPECT_EQ(KasiinfoI16(year_, 4), lent);
  for (int n = 1; n <= kPupils; ++n) EXPECT_EQ(UserkasiWord(PupilId(n), 1), out[PupilId(n).toLongLong()]) << n;
  // The loans in all, of the year and of the day count the lend lines, whatever write a kill cut.
  const QDate today = platform::Today();
  int lendLines = 0;
  for (const QString& l : platform::FromUtf16Le(Bytes(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-B/%1/%2.txt")
                                                          .arg(year_).arg(today.month())))
                              .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    if (l.startsWith(QLatin1Char('1'))) ++lendLines;
  EXPECT_EQ(KasiinfoI32(year_, 0), lendLines) << "the school's loans in all";
  EXPECT_EQ(KasiinfoI16(year_, 8), lendLines) << "the year's loans";
  EXPECT_EQ(KasiinfoI16(year_, 14 + store::lending::DaySlotOf(today) * 2), lendLines) << "the day's loans";
  EXPECT_TRUE(LocksLeft().isEmpty()) << qPrintable(LocksLeft().join(QLatin1Char(' ')));
}

qint64 TwoPcTakeover::LendOnPc1() {
  int m = 1;
  while (m < kItems && Lent(m)) ++m;
  const QString id = PupilId(1 + m % kPupils);
  desk.CLBkasisiryou.clear();
  desk.Ekasiuserbar = id;
  desk.userKind = 1;
  EXPECT_EQ(store::reservations::ReadCounterUserFile(counter, 1, id), 0);
  desk.userId = id.toLongLong();
  desk.userGrade = counter.user.gradeNumber;
  desk.userClassNumber = counter.user.classNumber;
  desk.userLoanCount = store::lending::ReadUserkasi(lending, 1, id, 0);
  desk.placeFile = 0;
  desk.placeRecord = m;
  desk.Ekasisiryoubar = QStringLiteral("0012%1").arg(m, 6, 10, QLatin1Char('0'));
  counter.scannedNumber = QStringLiteral("%1").arg(m, 6, 10, QLatin1Char('0'));
  counter.materialNumber = m;
  counter.Mlsyosi = QStringLiteral(",$v%1,$T本%2,$$").arg(counter.scannedNumber).arg(m);
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(SetLendItem(desk, m).askRefusal);
  const LendCommitResult c = CommitLendBatch(desk);
  EXPECT_EQ(c.written, 1);
  EXPECT_TRUE(Lent(m));
  return t.elapsed();
}

TEST_F(TwoPcTakeover, ALendKilledOnOnePcLeavesLocksTheOtherPcsLendTakesOver) {
  LX_REQUIRE_OR_SKIP(Ready(), share_.why());
  LendAfterKill(false);
}

TEST_F(TwoPcTakeover, ALendKilledOnOnePcIsTakenOverByANewProcessThatAnEarlierProgramSawMeetTheLocks) {
  LX_REQUIRE_OR_SKIP(Ready(), share_.why());
  LendAfterKill(true);
}

// An image backup killed on PC 2 while it holds the lending locks: PC 1's backup takes them over and is done
// within 15 s, and what it copied agrees with itself.
TEST_F(TwoPcTakeover, ABackupKilledOnOnePcLeavesLocksTheOtherPcsBackupTakesOver) {
  LX_REQUIRE_OR_SKIP(Ready(), share_.why());
  const QStringList left = KillOnPc2WhileHolding(QLatin1Char('b'), QStringLiteral("sougokasi"));
  ASSERT_TRUE(left.contains(QStringLiteral("sougokasi_H.txt"))) << qPrintable(left.join(QLatin1Char(' ')));

  const QString medium = share_.local(1) + QStringLiteral("/medium");
  QDir().mkpath(medium);
  QElapsedTimer t;
  t.start();
  const backup::ImageBackupResult r = backup::RunImageBackup(session, medium);
  EXPECT_LT(t.elapsed(), 15000);
  EXPECT_GE(t.elapsed(), 9000) << "the backup did not wait for the locks left on PC 2";
  ASSERT_EQ(r.code, backup::kImageBackupDone) << qPrintable(backup::ImageBackupFailureText(r));
  QStringList pupils;
  for (int n = 1; n <= kPupils; ++n) pupils << PupilId(n);
  EXPECT_EQ(LendingAnomalies(medium, kItems, pupils, platform::Today()), QStringList());
  EXPECT_TRUE(LocksLeft().isEmpty()) << qPrintable(LocksLeft().join(QLatin1Char(' ')));
}

}  // namespace
}  // namespace lx::circulation
