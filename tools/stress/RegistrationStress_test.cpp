// Terminals (processes of this test program) register materials into one data folder at lock mode 3, some
// as the registration window registers a new number ('w': its record-edit lock, the slot read, a record place
// taken and held, the registration, the place kept or given back), some through lx4opacauto's import run
// ('a': batches of lines registered by RunBulkRegistration), some through the import program's run ('i': lines
// of tagged records through ImportSyosiData, whose lines of one take go together; 'I' the same, its process
// killed at random moments and started again, as a PC stopped mid-run and its import started again, which
// gives back the places its run had reserved). The numbers come from one pool, so that the
// terminals meet on numbers, on entry files and on place files. Afterwards no record place is claimed by two
// numbers, no place is left reserved for a number registered elsewhere or not at all, every registered
// material's records are whole and its own, every registration a terminal counted is there, and no lock is
// left.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <map>
#include <random>

#include "C_opacauto.h"
#include "frame/HaitaLock.h"
#include "importing/ImportRun.h"
#include "importing/ImportText.h"
#include "platform/TestRoots.h"
#include "platform/TestTerminal.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/EntryState.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/registration/PlaceInHand.h"
#include "store/registration/RegistrationTransaction.h"
#include "tools/stress/TwoPcMode.h"

namespace lx::stress {
namespace {

constexpr int kImportBatch = 10;  // lines of one import run
constexpr int kInportBatch = 70;  // lines of one run of the import program: a take of 64 lines and part of the next

// The title every terminal gives material n: its number closed by a mark, so that one title never holds another's.
QString TitleOf(int n) { return QStringLiteral("図書%1号").arg(n); }

// A new number registered as the registration window does. 1 registered; 0 not (the number is registered
// already, open on another terminal, or taken meanwhile).
int WindowOperation(frame::Session& session, index::RecordIndexCutter& cutter, int n) {
  if (frame::LockZnRecord(session, n, session.terminalNumber, 1) != 1) return 0;
  store::EntryState st;
  store::ReadEbase(st);
  st.materialNumber = n;
  int registered = 0;
  if (store::ReadZentorySlot(st, n) >= 0 && st.place < 0) {
    store::PlaceInHand hand;
    if (store::TakePlaceFor(session, hand, n, st.lastPlaceFile) >= 0) {
      st.SetPlace(hand.placeFile, hand.placeRecord);
      store::RegistrationContext context;
      context.session = &session;
      context.cutter = &cutter;
      store::RegistrationForm form;
      store::EntryValues values;
      form.Eznum = QString::number(n);
      form.EbookN = TitleOf(n);
      form.EwriterN = QStringLiteral("青葉太郎");
      form.Ebunrui = QStringLiteral("010");
      form.CBhimoku.text = QStringLiteral("1:図書費");
      form.Eukey = QStringLiteral("2016/09/21");
      if (store::Registered(store::RegisterEntry(form, st, values, context, 0))) {
        store::KeepPlace(hand);
        registered = 1;
      } else {
        store::GiveBackPlace(session, hand);
      }
    }
  }
  frame::LockZnRecord(session, n, session.terminalNumber, 9);
  return registered;
}

// One import run over lines of drawn numbers ("<n>,<ISBN>,<title>", mapped as the operator maps them), the
// web lookups off. The lines registered.
int ImportOperation(opacauto::COpacauto& program, const QList<int>& numbers) {
  std::array<int, 50> rows{};
  rows[0] = 1;   // 登録番号
  rows[1] = 21;  // ISBN
  rows[2] = 2;   // タイトル
  opacauto::OpacautoRun run;
  run.mappingMode = true;
  run.mapping = opacauto::BuildColumnMapping(rows);
  run.rules.opac = 3;
  QStringList lines;
  for (int n : numbers) lines << QStringLiteral("%1,4-%1,%2").arg(n).arg(TitleOf(n));
  program.workLog.clear();
  opacauto::RunBulkRegistration(program, lines, 0, static_cast<int>(lines.size()), run, {});
  return run.registered;
}

// The numbers a terminal's run draws, one by one; `start` tells a run started again after a kill.
std::mt19937 NumbersOf(int terminal, int start) {
  return std::mt19937(static_cast<unsigned>(terminal) * 104729u + static_cast<unsigned>(start));
}
int DrawNumber(std::mt19937& rng, int pool) { return 1 + static_cast<int>(rng() % static_cast<unsigned>(pool)); }

// One run of the import program over tagged lines of drawn numbers (a number may come twice), without the
// index. The lines registered.
int InportOperation(frame::Session& session, const QList<int>& numbers) {
  QList<QStringList> records;
  for (int n : numbers)
    records.append(importing::SplitImportRecord(QStringLiteral("v;%1,T1%2,A1青葉太郎,b010").arg(n).arg(TitleOf(n))));
  importing::ImportBuildSettings settings;
  settings.tagged = true;
  const importing::ImportRunOptions options;
  const index::IndexDictionaries dictionaries;
  importing::ImportRunResult result;
  importing::ImportSyosiData(session, records, 1, static_cast<int>(records.size()), settings, options, dictionaries, result);
  return result.imported;
}

// The child side: runs only when started by the test below.
TEST(RegistrationStressTerminal, DISABLED_RunsOneTerminal) {
  const int terminal = qEnvironmentVariableIntValue("LX_REGSTRESS_TERMINAL");
  ASSERT_NE(terminal, 0) << "started by the test below";
  const int operations = qEnvironmentVariableIntValue("LX_REGSTRESS_OPERATIONS");
  const int pool = qEnvironmentVariableIntValue("LX_REGSTRESS_POOL");
  const QString role = qEnvironmentVariable("LX_REGSTRESS_ROLE");
  const bool window = role == QLatin1String("w");
  const bool inport = role == QLatin1String("i") || role == QLatin1String("I");
  // A run started again after a kill draws other numbers.
  std::mt19937 rng = NumbersOf(terminal, qEnvironmentVariableIntValue("LX_REGSTRESS_START"));
  const auto draw = [&] { return DrawNumber(rng, pool); };
  // The real clock: a terminal waiting for a lock really waits.
  opacauto::COpacauto program;
  frame::Session& session = program.session;
  session.terminalNumber = terminal;
  session.lockMode = 3;
  session.lockWait = 30;
  program.digits.serial = 6;
  store::ReadEbase(program.ebase);
  index::RecordIndexCutter cutter;
  // As the import program's start: the places of an import run that ended without giving them back.
  if (inport) store::GiveBackPlacesOfEndedImports(session);
  int registered = 0;
  for (int op = 0; op < operations;) {
    if (inport) {
      QList<int> numbers;
      for (int k = 0; k < kInportBatch && op < operations; ++k, ++op) numbers << draw();
      registered += InportOperation(session, numbers);
      continue;
    }
    if (window) {
      registered += WindowOperation(session, cutter, draw());
      ++op;
      continue;
    }
    QList<int> numbers;
    for (int k = 0; k < kImportBatch && op < operations; ++k, ++op) numbers << draw();
    registered += ImportOperation(program, numbers);
  }
  printf("REGSTRESS registered=%d\n", registered);
}

class RegistrationStress : public ::testing::Test {
 protected:
  // `roles`: one letter per terminal, 'w' a registration window, 'a' an import run of lx4opacauto, 'i' one of
  // the import program, 'I' one of the import program killed `kills` times at a random moment and started
  // again. Each terminal draws `operations` numbers from 1 .. `pool`.
  void Run(const QString& roles, int operations, int pool, int kills = 0);
  // Starts a terminal; `start` tells a run started again after a kill (it draws other numbers).
  static void Start(QProcess& p, QProcessEnvironment env, int start) {
    env.insert(QStringLiteral("LX_REGSTRESS_START"), QString::number(start));
    p.setProcessEnvironment(env);
    platform::StartPatiently(p, QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                             {QStringLiteral("--gtest_filter=RegistrationStressTerminal.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
  }
  platform::TestRoots roots;
};

TEST_F(RegistrationStress, WindowsAndImportsOnOneFolderClaimNoPlaceOrNumberTwice) {
  // LX_REGSTRESS_TERMINALS and LX_REGSTRESS_OPERATIONS run it larger (tools/stress/run.sh): half the terminals
  // windows, half import runs; the pool two thirds of the numbers drawn, so that terminals meet.
  const int terminals = qEnvironmentVariableIntValue("LX_REGSTRESS_TERMINALS") > 0
                            ? qEnvironmentVariableIntValue("LX_REGSTRESS_TERMINALS") : 4;
  const int operations = qEnvironmentVariableIntValue("LX_REGSTRESS_OPERATIONS") > 0
                             ? qEnvironmentVariableIntValue("LX_REGSTRESS_OPERATIONS") : 60;
  QString roles;
  for (int t = 0; t < terminals; ++t) roles += t % 2 == 0 ? QLatin1Char('w') : QLatin1Char('a');
  Run(roles, operations, std::max(1, terminals * operations * 2 / 3));
}

TEST_F(RegistrationStress, ImportsKilledAtRandomMomentsLeaveEveryEntryWithItsRecordsAndNoPlaceReserved) {
  // LX_REGSTRESS_TERMINALS and LX_REGSTRESS_OPERATIONS run it larger (tools/stress/run.sh): a registration
  // window, an import run of the import program, and import runs of it killed at random moments.
  const int terminals = std::max(3, qEnvironmentVariableIntValue("LX_REGSTRESS_TERMINALS"));
  const int operations = qEnvironmentVariableIntValue("LX_REGSTRESS_OPERATIONS") > 0
                             ? qEnvironmentVariableIntValue("LX_REGSTRESS_OPERATIONS") : 210;
  const int kills = qEnvironmentVariableIsSet("LX_REGSTRESS_KILLS") ? qEnvironmentVariableIntValue("LX_REGSTRESS_KILLS") : 3;
  QString roles = qEnvironmentVariable("LX_REGSTRESS_ROLES", QStringLiteral("wi"));
  while (roles.size() < terminals) roles += QLatin1Char('I');
  Run(roles, operations, std::max(1, terminals * operations * 2 / 3), kills);
}

void RegistrationStress::Run(const QString& roles, int operations, int pool, int kills) {
  QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
  QString noShare;
  const std::unique_ptr<platform::TwoPcShare> share = stress::TwoPcsWhenAsked(roots.data(), &noShare);
  ASSERT_TRUE(noShare.isEmpty()) << qPrintable(noShare);
  QElapsedTimer took;
  took.start();
  QList<QProcess*> terminals;
  QList<QProcessEnvironment> envs;
  std::mt19937 moments(20270101u);
  int killed = 0;
  QSet<qint64> killedProcesses;
  QSet<int> drawnByKilled;  // every number a run killed may have registered
  for (int t = 1; t <= roles.size(); ++t) {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LX_REGSTRESS_TERMINAL"), QString::number(t));
    env.insert(QStringLiteral("LX_REGSTRESS_ROLE"), roles.mid(t - 1, 1));
    env.insert(QStringLiteral("LX_REGSTRESS_OPERATIONS"), QString::number(operations));
    env.insert(QStringLiteral("LX_REGSTRESS_POOL"), QString::number(pool));
    // Each terminal a PC of its own: its own local drive (the notes of the places in hand, the work log).
    const QString local = roots.base() + QStringLiteral("/local%1").arg(t);
    QDir().mkpath(local);
    env.insert(QStringLiteral("LX_LOCAL_ROOT"), local);
    if (share) stress::PutTerminalOnItsPc(env, *share, t, roots.base());
    envs << env;
    Start(*p, env, 0);
    terminals << p;
  }
  // Each 'I' killed at a moment of its run drawn anew each time, while the others go on, then started again.
  for (int t = 1; t <= roles.size(); ++t)
    for (int k = 1; roles[t - 1] == QLatin1Char('I') && k <= kills; ++k) {
      QThread::msleep(100 + moments() % 1400);
      QProcess& p = *terminals[t - 1];
      if (p.state() != QProcess::Running) break;
      killedProcesses.insert(p.processId());
      std::mt19937 drawn = NumbersOf(t, k - 1);
      for (int op = 0; op < operations; ++op) drawnByKilled.insert(DrawNumber(drawn, pool));
      p.kill();
      p.waitForFinished(10000);
      ++killed;
      Start(p, envs[t - 1], k);
    }
  int counted = 0;
  for (QProcess* p : terminals) {
    ASSERT_TRUE(platform::FinishPatiently(*p, 1200000)) << qPrintable(p->errorString());
    EXPECT_EQ(p->exitCode(), 0);
    const QString out = QString::fromLocal8Bit(p->readAllStandardOutput());
    const qsizetype at = out.indexOf(QStringLiteral("REGSTRESS registered="));
    ASSERT_GE(at, 0) << qPrintable(out);
    counted += out.mid(at + 21).section(QLatin1Char('\n'), 0, 0).toInt();
    delete p;
  }
  const qint64 ms = took.elapsed();

  // Every number's place, and no place claimed by two numbers.
  int anomalies = 0;
  const auto anomaly = [&anomalies](const std::string& what) {
    ++anomalies;
    ADD_FAILURE() << what;
  };
  std::map<std::pair<int, int>, int> numberAt;
  std::map<int, std::pair<int, int>> placeOf;
  for (int k = 0; k <= (pool - 1) / store::kSlotsPerFile; ++k) {
    QList<store::ZentorySlot> entries;
    if (store::ReadZentoryFile(k, entries) != 0) continue;
    for (int i = 0; i < entries.size(); ++i) {
      const int n = k * store::kSlotsPerFile + i + 1;
      if (entries[i].place() < 0) continue;
      const std::pair<int, int> place{entries[i].placeFile, entries[i].placeRecord};
      if (numberAt.count(place)) anomaly("place " + std::to_string(place.first) + "/" + std::to_string(place.second) +
                                         " claimed by " + std::to_string(numberAt[place]) + " and " + std::to_string(n));
      numberAt[place] = n;
      placeOf[n] = place;
    }
  }
  // Every place slot holds the number registered there, and no place is left reserved.
  for (int f = 0;; ++f) {
    QList<qint32> held;
    if (store::ReadSentoryFile(f, held) != 0) break;
    for (int r = 0; r < held.size(); ++r) {
      const auto it = numberAt.find({f, r});
      const int expected = it == numberAt.end() ? 0 : it->second;
      if (held[r] != expected)
        anomaly("place slot " + std::to_string(f) + "/" + std::to_string(r) + " holds " + std::to_string(held[r]) +
                ", the entry slots " + std::to_string(expected));
    }
  }
  // Every registered material's records whole and its own.
  for (const auto& [n, place] : placeOf) {
    const QString stamp = QStringLiteral("%1/%2").arg(place.first, 4, 10, QLatin1Char('0')).arg(place.second, 4, 10, QLatin1Char('0'));
    QString units;
    const bool basic = store::ReadBsyosiRecord(place.first, place.second, units) == 0 && units.startsWith(stamp) &&
                       store::RecordBody(units).contains(TitleOf(n)) && store::RecordBody(units).endsWith(QStringLiteral(",$$"));
    if (!basic) anomaly("basic record of " + std::to_string(n) + ": " + units.left(80).toStdString());
    const bool holding = store::ReadLsyosiRecord(place.first, place.second, units) == 0 && units.startsWith(stamp) &&
                         store::RecordBody(units).contains(QStringLiteral(",$v%1,").arg(n)) &&
                         store::RecordBody(units).endsWith(QStringLiteral(",$$"));
    if (!holding) anomaly("holding record of " + std::to_string(n) + ": " + units.left(80).toStdString());
  }
  // A run killed told nothing of what it registered, and raised no control record at its end (it is
  // written once, when a run ends): the control record is checked against the numbers no killed run drew.
  if (killed == 0) EXPECT_EQ(static_cast<int>(placeOf.size()), counted) << "registrations counted by the terminals";
  else EXPECT_GE(static_cast<int>(placeOf.size()), counted) << "registrations counted by the terminals";
  int highest = 0;
  for (const auto& entry : placeOf)
    if (!drawnByKilled.contains(entry.first)) highest = std::max(highest, entry.first);
  store::EbaseRecord ebase;
  ASSERT_EQ(store::ReadEbase(ebase), 0);
  if (ebase.lastMaterialNumber < highest) anomaly("control record below the highest number");
  // No lock is left behind, but those a run killed held (its lock file names its process on line 3), which
  // the next writer of its PC takes at once; a lock of a terminal that ended on its own is never excused.
  const QString haita = roots.data() + QStringLiteral("/LXBASEGYO/HAITA");
  QStringList locks;
  for (const QString& file : QDir(haita).entryList(QDir::Files)) {
    QFile lock(haita + QLatin1Char('/') + file);
    const QList<QByteArray> lines = lock.open(QIODevice::ReadOnly) ? lock.readAll().split('\n') : QList<QByteArray>{};
    if (lines.size() < 3 || !killedProcesses.contains(lines[2].trimmed().toLongLong())) locks << file;
  }
  if (!locks.isEmpty()) anomaly("locks left: " + locks.join(QLatin1Char(' ')).toStdString());
  EXPECT_GT(counted, 0);
  printf("REGSTRESS %lld terminals (%s) x %d operations, numbers 1..%d: %d registered, %d runs killed, %d anomalies, %lld ms\n",
         static_cast<long long>(roles.size()), qPrintable(roles), operations, pool, counted, killed, anomalies,
         static_cast<long long>(ms));
}

}  // namespace
}  // namespace lx::stress
