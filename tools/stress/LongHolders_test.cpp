// Two PCs on one share (the data folder mounted twice through the share stand-in, 2 ms a round trip): the
// long holders of PC 2 keep their locks for as long as their work takes, over a minute, well past the age at
// which another PC takes a lock over as a dead writer's, while PC 1 (this process) tries to take each of them
// all the time.
// The holders are the real work: the image backup copying the lending folders under the lending locks, the
// bibliographic initialisation clearing registered items under the lending file's lock and the collection
// files' locks, and the per-library settings window holding its code table's lock while it is open.
#include "platform/TestNeeds.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "SyosiInit.h"
#include "backup/ImageBackup.h"
#include "frame/HaitaLock.h"
#include "frame/Session.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestTerminal.h"
#include "platform/TwoPcShare.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/SyosiRecords.h"
#include "tools/demo/DemoSchool.h"
#include "tools/stress/LongHolding.h"

namespace {

using lx::frame::Session;

constexpr int kDelayMicros = 2500;  // a slow school LAN
constexpr int kBackupTerminal = 2, kInitTerminal = 3;
constexpr int kInitPlaceFile = 5;     // a place file of items never lent: no lending file, not in the backup
constexpr int kInitItems = 990;       // materials 5001 to 5990, in entry file 5
// Reservation lists in the lending folders the backup copies first: enough that the copy, whose calls go out
// side by side, still holds the lending locks well past the take-over age on a fast machine.
constexpr int kReservationLists = 30000;
constexpr int kWindowOpenMs = 62000;
constexpr qint64 kPastTakeOverMs = 60000;

QString Env(const char* name) { return qEnvironmentVariable(name); }

// PC 2's side: the work named by LX_LONG_HOLDER, run by the test below in a process of its own.
TEST(LongHolderOnPc2, DISABLED_Work) {
  const QString role = Env("LX_LONG_HOLDER");
  ASSERT_FALSE(role.isEmpty()) << "started by the test below";
  Session s;
  s.lockMode = 3;
  s.lockWait = 30;
  if (role == QLatin1String("backup")) {
    s.programCode = 405;
    s.terminalNumber = kBackupTerminal;
    const lx::backup::ImageBackupResult r = lx::backup::RunImageBackup(s, QStringLiteral("C:\\LXBK"));
    EXPECT_EQ(r.code, lx::backup::kImageBackupDone) << qPrintable(lx::backup::ImageBackupFailureText(r));
    return;
  }
  s.programCode = 403;
  s.terminalNumber = kInitTerminal;
  lx::init::SyosiList list;
  ASSERT_EQ(list.Extract(kInitPlaceFile * 1000 + 1, kInitPlaceFile * 1000 + kInitItems), kInitItems);
  list.SelectAll();
  const QList<lx::init::SyosiRowResult> results = list.Initialise(s);
  ASSERT_EQ(results.size(), kInitItems);
  int failed = 0;
  for (const lx::init::SyosiRowResult& r : results) failed += r.failed() ? 1 : 0;
  EXPECT_EQ(failed, 0);
}

// Registered items in place file kInitPlaceFile, written straight into the share's backing folder.
void PutInitItems() {
  namespace st = lx::store;
  Session s;
  QByteArray entries, places(st::kSentoryFileSize, '\0');
  QStringList basic, holding;
  for (int r = 0; r < 1000; ++r) {
    const int number = kInitPlaceFile * 1000 + r + 1;
    st::ZentorySlot slot;
    if (r < kInitItems) {
      basic << QStringLiteral(",$v%1,$T1初期化する本%1,$$").arg(number);
      holding << QStringLiteral(",$v%1,$Y1,$M書店,$u2020/4/1,$$").arg(number);
      slot.placeFile = static_cast<qint16>(kInitPlaceFile);
      slot.placeRecord = static_cast<qint16>(r);
      slot.state = 1;
      st::PutLe32(places.data() + r * 4, number);
    }
    entries += st::EncodeZentorySlot(slot);
  }
  lx::platform::MakeFolders(lx::platform::MapPath(st::ZentoryFolder()));
  lx::platform::MakeFolders(lx::platform::MapPath(st::SentoryFolder()));
  ASSERT_TRUE(lx::platform::WriteFileAtomic(lx::platform::MapPath(st::ZentoryPath(kInitPlaceFile)), entries));
  ASSERT_TRUE(lx::platform::WriteFileAtomic(lx::platform::MapPath(st::SentoryPath(kInitPlaceFile)), places));
  ASSERT_EQ(st::WriteSyosiFile(s, st::RecordKind::Basic, kInitPlaceFile, basic), 0);
  ASSERT_EQ(st::WriteSyosiFile(s, st::RecordKind::Holding, kInitPlaceFile, holding), 0);
}

// Reservation lists of materials that are not there, as many as a large school's: the backup's copy of the
// lending folders takes its time.
void PutReservationLists(const QString& back) {
  const QString folder = back + QStringLiteral("/LXBASEGYO/YOYAKU");
  QDir().mkpath(folder);
  for (int i = 0; i < kReservationLists; ++i) {
    QFile f(folder + QStringLiteral("/Y%1.txt").arg(900000 + i));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1,P0001,2026/12/01\r\n");
  }
}

// PC 2 runs the image backup, the initialisation and the per-library settings window at once; each holds its
// locks for more than a minute. PC 1 tries every lock they hold without a pause (a take of one second, again and
// again): it never takes one over, and gets each one within two seconds of its holder letting go of it.
TEST(LongHolders, KeepTheirLocksPastTheTakeOverAgeAndLetThemGoToTheOtherPcAtOnce) {
  const QString bin = Env("LX_TEST_BIN_DIR");
  LX_REQUIRE_OR_SKIP(QFile::exists(bin + QStringLiteral("/lx4kobetuenv")), "lx4kobetuenv not built beside the tests");
  lx::platform::TwoPcShare share(kDelayMicros);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  const QString back = share.back();
  ASSERT_EQ(lx::stress::MakeLockedDemoSchool(share), QString());
  PutInitItems();
  PutReservationLists(back);
  if (HasFatalFailure()) return;

  share.BecomePc(2);
  const QProcessEnvironment pc2 = QProcessEnvironment::systemEnvironment();
  share.BecomePc(1);
  const auto holder = [&](const QString& role) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = pc2;
    env.insert(QStringLiteral("LX_LONG_HOLDER"), role);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    lx::platform::StartPatiently(*p, QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                                 {QStringLiteral("--gtest_filter=LongHolderOnPc2.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
    return p;
  };
  const QString script = share.local(2) + QStringLiteral("/input.txt");
  {
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("@lx4kobetuenv\nwait %1\nclick BBclose\n").arg(kWindowOpenMs).toUtf8());
  }
  // The window, then the two works: all three run at once.
  auto window = std::make_unique<QProcess>();
  {
    QProcessEnvironment env = pc2;
    env.insert(QStringLiteral("LX_UI_INPUT"), script);
    env.insert(QStringLiteral("LX_UI_LOG"), share.local(2) + QStringLiteral("/ui.log"));
    window->setProcessEnvironment(env);
    window->setProcessChannelMode(QProcess::ForwardedChannels);
    lx::platform::StartPatiently(*window, bin + QStringLiteral("/lx4kobetuenv"), {QStringLiteral("5")});
  }
  const QString i = QString::number(kInitPlaceFile);
  std::vector<std::unique_ptr<lx::stress::HeldLock>> locks = lx::stress::HeldLocks(
      {{QStringLiteral("counter0"), kBackupTerminal}, {QStringLiteral("sougokasi"), kBackupTerminal},
       {QStringLiteral("counter") + i, kInitTerminal}, {QStringLiteral("zentory") + i, kInitTerminal},
       {QStringLiteral("sentory") + i, kInitTerminal}, {QStringLiteral("bsyosi") + i, kInitTerminal},
       {QStringLiteral("lsyosi") + i, kInitTerminal}, {QStringLiteral("tana"), 0}});
  // PC 1 begins trying each lock once its holder holds it.
  const std::unique_ptr<QProcess> backup = holder(QStringLiteral("backup"));
  const std::unique_ptr<QProcess> init = holder(QStringLiteral("init"));
  lx::stress::TryEachUntilGot(back, locks, 300000);

  EXPECT_TRUE(lx::platform::FinishPatiently(*backup, 300000));
  EXPECT_TRUE(lx::platform::FinishPatiently(*init, 300000));
  EXPECT_TRUE(lx::platform::FinishPatiently(*window, 300000));
  EXPECT_EQ(backup->exitCode(), 0) << "the backup on PC 2 failed";
  EXPECT_EQ(init->exitCode(), 0) << "the initialisation on PC 2 failed";
  EXPECT_EQ(window->exitCode(), 0);
  const QByteArray ui = lx::stress::Bytes(share.local(2) + QStringLiteral("/ui.log"));
  EXPECT_FALSE(ui.contains("[input]")) << ui.constData();
  for (const auto& l : locks) {
    SCOPED_TRACE(l->name.toStdString());
    EXPECT_GE(l->letGo - l->from, kPastTakeOverMs) << "held too short a time to show anything";
    EXPECT_LE(l->got - l->letGo, 2000);
    EXPECT_EQ(l->how, lx::frame::LockTake::Fresh) << "taken over from its holder";
    std::fprintf(stderr, "%s tried from %lld ms, let go at %lld ms, got at %lld ms\n", qPrintable(l->name),
                 static_cast<long long>(l->from), static_cast<long long>(l->letGo), static_cast<long long>(l->got));
  }
}

}  // namespace
