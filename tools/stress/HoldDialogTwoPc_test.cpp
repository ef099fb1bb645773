// Two PCs on one share (the data folder mounted twice through the share stand-in, 2 ms a round trip): the
// counter on PC 2 returns a reserved item and its hold dialog waits for the operator for over a minute,
// holding the item's lending-file lock, while PC 1 (this process) tries that lock all the time. PC 1 never
// takes it over, and gets it at once when the hold is made and the return written.
#include "platform/TestNeeds.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdio>

#include "frame/Session.h"
#include "platform/Paths.h"
#include "platform/TestTerminal.h"
#include "platform/TwoPcShare.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/EntrySlots.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/LendingContext.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/Userkasi.h"
#include "tools/demo/DemoSchool.h"
#include "tools/stress/LongHolding.h"

namespace {

using lx::frame::Session;

constexpr int kDelayMicros = 2000;  // a slow school LAN
constexpr int kDialogOpenMs = 62000;
constexpr qint64 kPastTakeOverMs = 60000;

struct Loan {
  int lent = -1;
  int mark = -1;
  qint64 userId = 0;
  int userKind = 0;
  int userItemsOut = -1;
};

// The item's lending record and its borrower's items out, read in this process (LX_DATA_ROOT at the
// backing folder) through the suite's readers.
Loan ReadLoan(int material, qint64 borrower, int borrowerKind) {
  Loan l;
  lx::store::ZentorySlot slot;
  if (lx::store::ReadZentorySlot(material, slot) != 1) return l;
  Session s;
  lx::store::lending::LendingContext ctx(s);
  ctx.rootMoved = lx::store::lending::CheckKasiDirIdou() == 1;
  l.lent = lx::store::lending::ReadKasiRecord(ctx, slot.placeFile, slot.placeRecord);
  l.mark = ctx.currentMark;
  l.userId = ctx.currentUserId;
  l.userKind = ctx.currentUserKind;
  if (borrower == 0) {
    borrower = l.userId;
    borrowerKind = l.userKind;
  }
  l.userItemsOut = lx::store::lending::ReadUserkasi(ctx, borrowerKind, QString::number(borrower), 0);
  return l;
}

// A material of the demonstration school (LX_DATA_ROOT at the backing folder) on loan, with a reservation
// list that names no holder yet and whose first reserver is not its borrower; and that reserver's ID.
std::pair<int, qint64> ReservedLoan() {
  const QString folder =
      lx::platform::MapPath(lx::store::lending::YoyakuFolder(lx::store::lending::CheckKasiDirIdou() == 1)) +
      QLatin1Char('/');
  for (const QString& name : QDir(folder).entryList({QStringLiteral("Y??????.txt")}, QDir::Files, QDir::Name)) {
    const QByteArray list = lx::stress::Bytes(folder + name);
    const qsizetype first = list.indexOf("\r\n9,");
    if (!list.contains("\r\n2,0\r\n") || first < 0) continue;
    const qint64 reserver = list.mid(first + 4, 10).toLongLong();
    const int material = name.mid(1, 6).toInt();
    const Loan l = ReadLoan(material, 0, 0);
    if (l.lent == 1 && l.userId != reserver) return {material, reserver};
  }
  return {0, 0};
}

TEST(HoldDialogOnTwoPcs, KeepsTheLendingLockPastAMinuteAndLetsItGoOnceTheReturnIsWritten) {
  const QString bin = qEnvironmentVariable("LX_TEST_BIN_DIR");
  LX_REQUIRE_OR_SKIP(QFile::exists(bin + QStringLiteral("/lx4counter")), "lx4counter not built beside the tests");
  lx::platform::TwoPcShare share(kDelayMicros);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  const QString back = share.back();
  ASSERT_EQ(lx::stress::MakeLockedDemoSchool(share), QString());
  const auto [material, reserver] = ReservedLoan();
  ASSERT_GT(material, 0) << "the demonstration school has no reservation of an item on loan by another pupil";
  lx::store::ZentorySlot slot;
  ASSERT_EQ(lx::store::ReadZentorySlot(material, slot), 1);
  const Loan before = ReadLoan(material, 0, 0);
  ASSERT_EQ(before.lent, 1);
  ASSERT_GT(before.userItemsOut, 0);

  share.BecomePc(2);
  const QProcessEnvironment pc2 = QProcessEnvironment::systemEnvironment();
  share.BecomePc(1);
  const QString run = share.local(2);
  {
    // The item scanned at the card field goes to the return page; its return opens the hold dialog, which
    // the operator answers after a minute; then the hold's message, and the counter is closed.
    QFile f(run + QStringLiteral("/input.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("@lx4counter\n"
                           "type Ekasiuserbar 0101%1\nkey Ekasiuserbar Enter\nclick Bhensiryou\n"
                           "show Lhikiatesiryounum\nwait %2\nclick BhikiateOK\nwait 3000\nclose\n")
                .arg(material, 6, 10, QLatin1Char('0'))
                .arg(kDialogOpenMs)
                .toUtf8());
    QFile a(run + QStringLiteral("/answers.txt"));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("OK\nOK\nOK\n");
  }
  QProcess counter;
  {
    QProcessEnvironment env = pc2;
    env.insert(QStringLiteral("LX_UI_INPUT"), run + QStringLiteral("/input.txt"));
    env.insert(QStringLiteral("LX_UI_ANSWERS"), run + QStringLiteral("/answers.txt"));
    env.insert(QStringLiteral("LX_UI_LOG"), run + QStringLiteral("/ui.log"));
    counter.setProcessEnvironment(env);
    counter.setProcessChannelMode(QProcess::ForwardedChannels);
    lx::platform::StartPatiently(counter, bin + QStringLiteral("/lx4counter"), {});
  }
  // PC 1 begins once the dialog is open (the counter's start holds the lending locks for its count check).
  const QString uiLog = run + QStringLiteral("/ui.log");
  std::vector<std::unique_ptr<lx::stress::HeldLock>> locks =
      lx::stress::HeldLocks({{QStringLiteral("counter") + QString::number(slot.placeFile), 0}});
  lx::stress::TryEachUntilGot(back, locks, 150000,
                              [&] { return lx::stress::Bytes(uiLog).contains("[show] Lhikiatesiryounum"); });
  EXPECT_TRUE(lx::platform::FinishPatiently(counter));
  EXPECT_EQ(counter.exitCode(), 0);
  const QByteArray ui = lx::stress::Bytes(uiLog);
  EXPECT_FALSE(ui.contains("[input]")) << ui.constData();
  EXPECT_TRUE(ui.contains(QStringLiteral("予約を引き当てました").toUtf8())) << ui.constData();
  const lx::stress::HeldLock& l = *locks.front();
  EXPECT_GE(l.letGo - l.from, kPastTakeOverMs) << "held too short a time to show anything";
  EXPECT_GE(l.got, l.letGo);
  EXPECT_LE(l.got - l.letGo, 2000);
  EXPECT_EQ(l.how, lx::frame::LockTake::Fresh) << "taken over from its holder";
  std::fprintf(stderr, "%s tried from %lld ms, let go at %lld ms, got at %lld ms\n", qPrintable(l.name),
               static_cast<long long>(l.from), static_cast<long long>(l.letGo), static_cast<long long>(l.got));

  // The return is written and the item held for its first reserver; the borrower has one item fewer out.
  qputenv("LX_DATA_ROOT", QFile::encodeName(back));
  const Loan after = ReadLoan(material, before.userId, before.userKind);
  EXPECT_EQ(after.lent, 0);
  EXPECT_EQ(after.mark, 2);
  EXPECT_EQ(after.userId, reserver) << ui.constData();
  EXPECT_EQ(after.userItemsOut, before.userItemsOut - 1);
}

}  // namespace
