// Reservation files: queues added to, listed, shortened and counted, on hand-built files.
#include "store/reservations/ReservationFiles.h"
#include "store/reservations/tests/ReservationFixture.h"

#include "store/lending/KasiinfoFormat.h"
#include "store/lending/YoyakuFiles.h"
#include "frame/HaitaLock.h"
#include "frame/HaitaLockSet.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestTerminal.h"

#include <QElapsedTimer>
#include <functional>
#include <QThread>

#include <sys/wait.h>
#include <unistd.h>

namespace lx::store::reservations {
namespace {

using testing::CounterTest;

const QString kPupil = QStringLiteral("1001160025");
const QString kPupilText = QStringLiteral("2年3組15席・山田　太郎");
const QString kStaff = QStringLiteral("2001000003");
const QString kStaffText = QStringLiteral("3:国語・佐藤　花子");

class ReservationFilesTest : public CounterTest {
 protected:
  // The reservation page with a user and the scanned item.
  void Page(const QString& id, const QString& text, const QString& item = QStringLiteral("000123//ハリー//913")) {
    ctx.Eyoyakuuserbar = id;
    ctx.Lyoyakuuserinfo = text;
    ctx.Lyoyakusiryouinfo = item;
  }
  lending::KasiinfoRecord Summary() const {
    QByteArray b = Bytes(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2024"));
    b.resize(lending::kKasiinfoSize, '\0');
    return lending::DecodeKasiinfo(b);
  }
};

TEST_F(ReservationFilesTest, NamesAndTitles) {
  EXPECT_EQ(YoyakuFileName(kYoyakuItemKind, 123), "Y000123.txt");
  EXPECT_EQ(YoyakuFileName(kYoyakuGroupKind, 7), "H000007.txt");
  EXPECT_EQ(YoyakuFileName(5, 999999), "Y999999.txt");  // any kind but 1 is the item file
  EXPECT_EQ(YoyakuFileName(0, 1000000), "");
  EXPECT_EQ(YoyakuFilePath(true, 0, 1), "\\LXBASEGYO\\YOYAKU\\Y000001.txt");

  const struct {
    const char* item;
    const char* title;
  } cases[] = {
      {"000123//ハリー//山田", "ハリー"},
      {"000123//AB CD//x", "AB"},  // a half-width blank ends the field
      {"ひとつだけ", "ひとつだけ"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(YoyakuTitleFromItemText(QString::fromUtf8(c.item)), QString::fromUtf8(c.title)) << c.item;

  EXPECT_EQ(ListedYoyakuName("Y000123.txt//ハリー"), "Y000123.txt");
  EXPECT_EQ(ListedYoyakuName("Y00123.txt"), "");
}

TEST_F(ReservationFilesTest, ReservationsAreQueuedAndCounted) {
  EXPECT_EQ(ListYoyakuEntries(ctx, 123, kYoyakuItemKind), -1);
  EXPECT_EQ(ctx.yoyaku.Lyoyakufnm, "\\LXBASEDAT\\YOYAKU\\Y000123.txt");
  EXPECT_TRUE(ctx.yoyaku.Lyoyakufnm2.isEmpty());

  Page(kPupil, kPupilText);
  ASSERT_EQ(AddYoyakuEntry(ctx, 123, 5, 17, 0), 0);
  EXPECT_EQ(Bytes("LXBASEDAT/YOYAKU/Y000123.txt"),
            platform::ToCp932(QStringLiteral("0,0\r\n1,1\r\n2,0\r\n3,0\r\n4,123\r\n5,ハリー\r\n6,5\r\n7,17\r\n9,") +
                              kPupil + "," + kPupilText + "\r\n"));
  EXPECT_EQ(Summary().yearReservations, 1);
  EXPECT_EQ(Summary().dayReservations[3 * 31 + 8], 1);  // 8 April: day slot 101
  EXPECT_EQ(Summary().cyoyaku, 1);
  EXPECT_EQ(lending.reservationsNowShown, 1);
  EXPECT_TRUE(logged.contains("9|201123|貸INFO更新:予約|0"));

  // A second user scans the item: the queue is listed, then extended.
  ASSERT_EQ(ListYoyakuEntries(ctx, 123, kYoyakuItemKind), 1);
  EXPECT_EQ(ctx.yoyaku.CLByoyakudata, QStringList{kPupil + "," + kPupilText});
  EXPECT_EQ(ctx.yoyaku.CLByoyakudataTag, 1);
  Page(kStaff, kStaffText);
  ASSERT_EQ(AddYoyakuEntry(ctx, 123, 5, 17, 0), 0);
  QStringList lines = Text("LXBASEDAT/YOYAKU/Y000123.txt").split("\r\n");
  EXPECT_EQ(lines[1], "1,2");
  EXPECT_EQ(lines[9], "9," + kStaff + "," + kStaffText);
  EXPECT_EQ(Summary().yearReservations, 2);
  EXPECT_EQ(Summary().cyoyaku, 1);  // still one reservation file

  // A queue rewritten after entries were removed on screen is not counted again.
  ListYoyakuEntries(ctx, 123, kYoyakuItemKind);
  ctx.yoyaku.CLByoyakudata.removeFirst();
  Page(QStringLiteral("3001000001"), QStringLiteral("一般・鈴木　一郎"));
  ASSERT_EQ(AddYoyakuEntry(ctx, 123, 5, 17, 1), 0);
  lines = Text("LXBASEDAT/YOYAKU/Y000123.txt").split("\r\n");
  EXPECT_EQ(lines[1], "1,2");
  EXPECT_EQ(lines[8], "9," + kStaff + "," + kStaffText);
  EXPECT_EQ(lines[9], "9,3001000001,一般・鈴木　一郎");
  EXPECT_EQ(Summary().yearReservations, 2);
}

TEST_F(ReservationFilesTest, AnAdditionKeepsTheHoldAndWhatOtherTerminalsChanged) {
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt",
            "0,7\r\n1,1\r\n2," + kPupil + "," + kPupilText + "\r\n3,20240412\r\n4,123\r\n5,古い題\r\n6,5\r\n7,17\r\n"
            "8,123\r\n9," + kStaff + "," + kStaffText + "\r\n");
  ASSERT_EQ(ListYoyakuEntries(ctx, 123, kYoyakuItemKind), 1);
  // Meanwhile another terminal adds a reservation. The addition reads the file again under its lock and keeps
  // that reservation, on purpose, where an addition carried over only codes 0, 2 and 3 (ruling "Stale reads
  // before the lock").
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt",
            "0,7\r\n1,2\r\n2," + kPupil + "," + kPupilText + "\r\n3,20240412\r\n4,123\r\n5,古い題\r\n6,5\r\n7,17\r\n"
            "8,123\r\n9," + kStaff + "," + kStaffText + "\r\n9,3001000001,一般・鈴木　一郎\r\n");
  Page(QStringLiteral("1001160030"), QStringLiteral("2年3組20席・田中　次郎"));
  ASSERT_EQ(AddYoyakuEntry(ctx, 123, 5, 17, 0), 0);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"),
            "0,7\r\n1,3\r\n2," + kPupil + "," + kPupilText + "\r\n3,20240412\r\n4,123\r\n5,ハリー\r\n6,5\r\n7,17\r\n"
            "9," + kStaff + "," + kStaffText + "\r\n9,3001000001,一般・鈴木　一郎\r\n"
            "9,1001160030,2年3組20席・田中　次郎\r\n");
}

TEST_F(ReservationFilesTest, AGroupReservationGoesToTheGroupFile) {
  ASSERT_EQ(ListYoyakuEntries(ctx, 7, kYoyakuGroupKind), -1);
  Page(kPupil, kPupilText);
  ASSERT_EQ(AddGroupYoyakuEntry(ctx, 123, 7, 0), 0);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/H000007.txt"),
            "0,0\r\n1,1\r\n2,0\r\n3,0\r\n4,7\r\n5,ハリー\r\n6,-1\r\n7,-1\r\n9," + kPupil + "," + kPupilText + "\r\n");
  EXPECT_TRUE(logged.contains("9|201124|貸INFO更新:予約|0"));

  // The context was left on another file meanwhile: the reservation still joins this group's queue.
  ListYoyakuEntries(ctx, 123, kYoyakuItemKind);
  Page(kStaff, kStaffText);
  ASSERT_EQ(AddGroupYoyakuEntry(ctx, 123, 7, 0), 0);
  EXPECT_TRUE(Text("LXBASEDAT/YOYAKU/H000007.txt").contains("1,2\r\n"));
  EXPECT_TRUE(Text("LXBASEDAT/YOYAKU/H000007.txt").endsWith(kPupilText + "\r\n9," + kStaff + "," + kStaffText + "\r\n"));

  // With the lending folders moved, the reservations live under \LXBASEGYO.
  lending.rootMoved = true;
  ListYoyakuEntries(ctx, 7, kYoyakuGroupKind);
  ASSERT_EQ(AddGroupYoyakuEntry(ctx, 123, 7, 0), 0);
  EXPECT_TRUE(Exists("LXBASEGYO/YOYAKU/H000007.txt"));
}

TEST_F(ReservationFilesTest, TakingTheFirstReservation) {
  const QString queue = "9,12345,短いID\r\n9," + kStaff + "," + kStaffText + "\r\n9," + kPupil + "," + kPupilText + "\r\n";
  WriteText("LXBASEDAT/YOYAKU/Y000001.txt", "0,0\r\n1,3\r\n2,0\r\n3,0\r\n4,1\r\n5,本\r\n6,0\r\n7,0\r\n" + queue);

  // A status check names the first reserver with a ten-character ID and writes nothing.
  const QByteArray before = Bytes("LXBASEDAT/YOYAKU/Y000001.txt");
  EXPECT_EQ(UpdateYoyakuEntry(ctx, 1, kYoyakuItemKind, 0), 3);
  EXPECT_EQ(ctx.yoyaku.holderId, kStaff);
  EXPECT_EQ(Bytes("LXBASEDAT/YOYAKU/Y000001.txt"), before);

  // Lent to that reserver: only that line goes.
  EXPECT_EQ(UpdateYoyakuEntry(ctx, 1, kYoyakuItemKind, 1), 2);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000001.txt"),
            "0,0\r\n1,2\r\n2,0\r\n3,0\r\n4,1\r\n5,本\r\n6,0\r\n7,0\r\n9,12345,短いID\r\n9," + kPupil + "," + kPupilText + "\r\n");

  // With a hold every reservation stays, and the holder is the one named.
  WriteText("LXBASEDAT/YOYAKU/Y000002.txt", "0,0\r\n1,3\r\n2," + kPupil + "," + kPupilText + "\r\n3,20240412\r\n" + queue);
  EXPECT_EQ(UpdateYoyakuEntry(ctx, 2, kYoyakuItemKind, 1), 3);
  EXPECT_EQ(ctx.yoyaku.holderId, kPupil);

  // A hold without a queue: a status check leaves the file (it is still the hold's record; a departure, listed
  // in docs/ARCHITECTURE.md: the lend set-up's check writes nothing outside the commit's lock) ...
  WriteText("LXBASEDAT/YOYAKU/Y000003.txt", "0,0\r\n1,0\r\n2," + kPupil + "," + kPupilText + "\r\n3,20240412\r\n");
  EXPECT_EQ(UpdateYoyakuEntry(ctx, 3, kYoyakuItemKind, 0), 0);
  EXPECT_EQ(ctx.yoyaku.holderId, kPupil);
  EXPECT_TRUE(Exists("LXBASEDAT/YOYAKU/Y000003.txt"));
  // ... and taking the item deletes it.
  EXPECT_EQ(UpdateYoyakuEntry(ctx, 3, kYoyakuItemKind, 1), 0);
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/Y000003.txt"));

  // The last reservation taken deletes the file.
  WriteText("LXBASEDAT/YOYAKU/Y000004.txt", "0,0\r\n1,1\r\n2,0\r\n3,0\r\n9," + kPupil + "," + kPupilText + "\r\n");
  EXPECT_EQ(UpdateYoyakuEntry(ctx, 4, kYoyakuItemKind, 1), 0);
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/Y000004.txt"));
  EXPECT_EQ(UpdateYoyakuEntry(ctx, 4, kYoyakuItemKind, 1), -1);
}

TEST_F(ReservationFilesTest, TheHoldDialogIsFilledFromTheFile) {
  HikiateDialogData d;
  EXPECT_EQ(ReadYoyakuFile(ctx, 9, kYoyakuItemKind, d), -1);

  WriteText("LXBASEDAT/YOYAKU/Y000009.txt", "0,0\r\n1,2\r\n2,0\r\n3,0\r\n4,9\r\n5,星の王子さま\r\n\r\n9," + kPupil + "," +
                                               kPupilText + "\r\n9," + kStaff + "," + kStaffText + "\r\n");
  EXPECT_EQ(ReadYoyakuFile(ctx, 9, kYoyakuItemKind, d), 2);
  EXPECT_EQ(d.Lhfnm, "\\LXBASEDAT\\YOYAKU\\Y000009.txt");
  EXPECT_EQ(d.Lhikiatesiryounum, "9");
  EXPECT_EQ(d.Lhikiatesiryouinfo, "星の王子さま");
  EXPECT_EQ(d.LByoyakulist.size(), 2);
  EXPECT_EQ(d.Lhikiateuserid, kPupil);
  EXPECT_EQ(d.Lhikiateuserinfo, kPupilText);

  // The only reserver was made the holder: nobody left to pick.
  WriteText("LXBASEDAT/YOYAKU/Y000010.txt", "0,0\r\n1,0\r\n2," + kPupil + "," + kPupilText + "\r\n3,20240412\r\n4,10\r\n");
  EXPECT_EQ(ReadYoyakuFile(ctx, 10, kYoyakuItemKind, d), -2);
}

TEST_F(ReservationFilesTest, TheReservationCheckPanelListsAndShowsFiles) {
  WriteText("LXBASEDAT/YOYAKU/H000007.txt", "0,0\r\n1,1\r\n2,0\r\n3,0\r\n4,7\r\n5,複本の本\r\n6,-1\r\n7,-1\r\n9," + kPupil +
                                               "," + kPupilText + "\r\n");
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", "0,0\r\n1,1\r\n2," + kStaff + "," + kStaffText + "\r\n3,20240412\r\n4,123\r\n"
                                            "5,ハリー\r\n6,5\r\n7,17\r\n8,123\r\n9," + kPupil + "," + kPupilText + "\r\n");
  WriteText("LXBASEDAT/YOYAKU/引当連絡.txt", "000123,ハリー\r\n");
  WriteText("LXBASEDAT/YOYAKU/Y000124.bak", "0,0\r\n");

  EXPECT_EQ(ListReservedItems(ctx), 2);
  EXPECT_EQ(ctx.LByoyakufile, (QStringList{"Y000123.txt", "H000007.txt"}));
  EXPECT_EQ(lending::ListYoyakuFiles(false).total(), 2);

  EXPECT_EQ(ShowYoyakuFile(ctx, "Y000123.txt", true), 1);
  EXPECT_EQ(ctx.yoyaku.title, "ハリー");
  EXPECT_EQ(ctx.yoyaku.number, 123);
  EXPECT_EQ(ctx.yoyaku.placeFile, 5);
  EXPECT_EQ(ctx.yoyaku.placeRecord, 17);
  EXPECT_EQ(ctx.yoyaku.heldCopyText, "123");
  EXPECT_TRUE(ctx.yoyaku.holdShown);
  EXPECT_EQ(ctx.yoyaku.CLByoyakudata, (QStringList{kStaff + "," + kStaffText + "/引当", kPupil + "," + kPupilText}));
  EXPECT_EQ(ctx.yoyaku.CLByoyakudataTag, 1);

  EXPECT_EQ(ShowYoyakuFile(ctx, "H000007.txt", true), 1);
  EXPECT_FALSE(ctx.yoyaku.holdShown);
  EXPECT_EQ(ctx.yoyaku.placeFile, -1);
  EXPECT_EQ(ShowYoyakuFile(ctx, "H000007.txt", false), 0);
  EXPECT_EQ(ShowYoyakuFile(ctx, "Y000999.txt", true), -1);
  EXPECT_EQ(ShowYoyakuFile(ctx, "../YOYAKU/Y000123.txt", true), -1);
}

// A group's list read by two counters at once, each for a copy that came back: the first hold takes the
// first reserver; the second, proposing the same holder, writes nothing, whether reservers are left or the
// first hold took the last.
TEST_F(ReservationFilesTest, AHolderNoLongerWaitingInTheListGetsNoSecondHold) {
  const QString head = "0,0\r\n1,2\r\n2,0\r\n3,0\r\n4,12\r\n5,ハリー\r\n6,-1\r\n7,-1\r\n";
  for (const bool last : {false, true}) {
    WriteText("LXBASEDAT/YOYAKU/H000012.txt", head + "9," + kPupil + "," + kPupilText +
                                                  (last ? QString() : "\r\n9," + kStaff + "," + kStaffText) + "\r\n");
    HikiateDialogData first, second;
    ASSERT_GT(ReadYoyakuFile(ctx, 12, kYoyakuGroupKind, first), 0);
    ASSERT_GT(ReadYoyakuFile(ctx, 12, kYoyakuGroupKind, second), 0);
    EXPECT_EQ(WriteYoyakuHold(ctx, first, kPupil, kPupilText, 20240412, 5, 17, 124), last ? 0 : 1);
    const QString after = Exists("LXBASEDAT/YOYAKU/H000012.txt") ? Text("LXBASEDAT/YOYAKU/H000012.txt") : QString();
    EXPECT_EQ(WriteYoyakuHold(ctx, second, kPupil, kPupilText, 20240412, 6, 3, 125), kYoyakuHolderGone) << last;
    EXPECT_EQ(Exists("LXBASEDAT/YOYAKU/H000012.txt") ? Text("LXBASEDAT/YOYAKU/H000012.txt") : QString(), after);
  }
}

TEST_F(ReservationFilesTest, AHoldIsMadeAndFulfilled) {
  const QString head = "0,0\r\n1,3\r\n2,0\r\n3,0\r\n4,123\r\n5,ハリー\r\n6,5\r\n7,17\r\n";
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", head + "9," + kPupil + "," + kPupilText + "\r\n9," + kStaff + "," +
                                                kStaffText + "\r\n9," + kPupil + "0,別人\r\n");
  HikiateDialogData d;
  ASSERT_EQ(ReadYoyakuFile(ctx, 123, kYoyakuItemKind, d), 3);
  lending.reservationsNowShown = 1;
  // The holder's reservation leaves the queue; an ID that merely contains the holder's stays.
  EXPECT_EQ(WriteYoyakuHold(ctx, d, kPupil, kPupilText, 20240412, 5, 17, 123), 2);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"),
            "0,0\r\n1,2\r\n2," + kPupil + "," + kPupilText + "\r\n3,20240412\r\n4,123\r\n5,ハリー\r\n6,5\r\n7,17\r\n"
            "8,123\r\n9," + kStaff + "," + kStaffText + "\r\n9," + kPupil + "0,別人\r\n");
  EXPECT_EQ(lending.reservationsNowShown, 1);

  // The holder borrows the item: the hold lines are cleared, the queue stays.
  ASSERT_EQ(LoadYoyakuFile(ctx, kYoyakuItemKind, 123), 0);
  EXPECT_EQ(ClearFulfilledYoyaku(ctx), 2);
  EXPECT_TRUE(Text("LXBASEDAT/YOYAKU/Y000123.txt").startsWith("0,0\r\n1,2\r\n2,0\r\n3,0\r\n"));

  // The last reserver was made the holder: the file goes, and the figure follows the folder.
  WriteText("LXBASEDAT/YOYAKU/Y000124.txt", head + "9," + kPupil + "," + kPupilText + "\r\n");
  ASSERT_EQ(ReadYoyakuFile(ctx, 124, kYoyakuItemKind, d), 1);
  lending.reservationsNowShown = 2;
  EXPECT_EQ(WriteYoyakuHold(ctx, d, kPupil, kPupilText, 20240412, 5, 18, 124), 0);
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/Y000124.txt"));
  EXPECT_EQ(lending.reservationsNowShown, 1);
  EXPECT_EQ(Summary().cyoyaku, 1) << "the summary follows the lists";

  // A hold whose holder still had a queue line of their own: that line goes too; nothing left, file deleted.
  WriteText("LXBASEDAT/YOYAKU/Y000125.txt", "0,0\r\n1,1\r\n2," + kPupil + "," + kPupilText + "\r\n3,20240412\r\n9," +
                                                kPupil + "," + kPupilText + "\r\n");
  ASSERT_EQ(LoadYoyakuFile(ctx, kYoyakuItemKind, 125), 0);
  WriteText("LXBASEDAT/YOYAKU/Y000126.txt", head);
  EXPECT_EQ(ClearFulfilledYoyaku(ctx), 0);
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/Y000125.txt"));
  EXPECT_EQ(lending.reservationsNowShown, 2);
  EXPECT_EQ(Summary().cyoyaku, 2);
  // The holder queued twice and a line marked for removal: all three go, the other reserver stays.
  WriteText("LXBASEDAT/YOYAKU/Y000127.txt", "0,0\r\n1,3\r\n2," + kPupil + "," + kPupilText + "\r\n3,20240412\r\n"
                                            "*9,1001160099,古い・予約\r\n9," + kPupil + "," + kPupilText + "\r\n9," +
                                            kStaff + "," + kStaffText + "\r\n9," + kPupil + "," + kPupilText + "\r\n");
  ASSERT_EQ(LoadYoyakuFile(ctx, kYoyakuItemKind, 127), 0);
  EXPECT_EQ(ClearFulfilledYoyaku(ctx), 1);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000127.txt"), "0,0\r\n1,1\r\n2,0\r\n3,0\r\n9," + kStaff + "," + kStaffText + "\r\n");

  // The file is gone now: lines left from it are not written back.
  EXPECT_EQ(LoadYoyakuFile(ctx, kYoyakuItemKind, 125), -1);
  EXPECT_EQ(ClearFulfilledYoyaku(ctx), 0);
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/Y000125.txt"));
}

// Another terminal holds the lending summary's lock while it makes a new reservation list and counts it.
TEST(ReservationOtherTerminal, DISABLED_MakesAListWhileItHoldsTheSummary) {
  ASSERT_NE(qEnvironmentVariableIntValue("LX_RESERVATION_OTHER_TERMINAL"), 0) << "started by the test below";
  platform::SetTestClock(QDateTime(QDate(2024, 4, 8), QTime(10, 0)));
  frame::Session session;
  session.terminalNumber = 2;
  session.lockMode = 3;
  session.lockWait = 30;
  frame::ScopedHaitaLock lock(session, QStringLiteral("kasiinfo2024"), frame::kLockFull);
  ASSERT_TRUE(lock.held());
  printf("OTHER HELD\n");
  fflush(stdout);
  const QString mark = platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\.lxwait\\kasiinfo2024_H.txt"));
  QElapsedTimer waited;
  waited.start();
  while (!QFileInfo::exists(mark) && waited.elapsed() < 60000) QThread::msleep(20);
  ASSERT_TRUE(QFileInfo::exists(mark));
  ASSERT_EQ(platform::SaveTextLines(QStringLiteral("\\LXBASEDAT\\YOYAKU\\Y000131.txt"),
                                    {"0,0", "1,1", "2,0", "3,0", "4,131", "5,ほん", "6,0", "7,31", "9," + kStaff + "," + kStaffText}),
            0);
  const QString summary = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI\\kasiinfo.2024"));
  QFile f(summary);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  lending::KasiinfoRecord r = lending::DecodeKasiinfo(f.read(lending::kKasiinfoSize));
  ++r.cyoyaku;
  ASSERT_TRUE(f.seek(0));
  ASSERT_EQ(f.write(lending::EncodeKasiinfo(r)), lending::kKasiinfoSize);
}

// A loan ends a reservation list: the school's reservations now are the lists as they are under the
// summary's lock, written by the summary's owner routine; a list another terminal made while this one waited
// for that lock is counted, and the ended one is not.
TEST_F(ReservationFilesTest, AListEndedByALoanIsCountedOutOfTheSummaryUnderItsLock) {
  session.lockMode = 3;
  session.lockWait = 30;
  WriteText("LXBASEDAT/YOYAKU/Y000125.txt", "0,0\r\n1,1\r\n2," + kPupil + "," + kPupilText + "\r\n3,20240412\r\n9," +
                                                kPupil + "," + kPupilText + "\r\n");
  WriteText("LXBASEDAT/YOYAKU/Y000130.txt", "0,0\r\n1,1\r\n2,0\r\n3,0\r\n9," + kStaff + "," + kStaffText + "\r\n");
  lending::KasiinfoRecord before;
  before.cyoyaku = 2;
  Write("LXBASEGYO/KASIDASI/kasiinfo.2024", lending::EncodeKasiinfo(before));
  platform::TestTerminal other;
  ASSERT_TRUE(other.Start(QStringLiteral("ReservationOtherTerminal.DISABLED_MakesAListWhileItHoldsTheSummary"),
                          QStringLiteral("LX_RESERVATION_OTHER_TERMINAL"), "OTHER HELD"));

  ASSERT_EQ(LoadYoyakuFile(ctx, kYoyakuItemKind, 125), 0);
  int summary = 1;
  // The list's lock, held as the lend that ends the list holds it.
  const frame::ScopedHaitaLock listLock(session, YoyakuLockName(kYoyakuItemKind, 125), frame::kLockFull);
  ASSERT_TRUE(listLock.held());
  EXPECT_EQ(ClearFulfilledYoyaku(ctx, &summary), 0);
  ASSERT_TRUE(other.Finish()) << other.said().constData();
  EXPECT_EQ(summary, 0);
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/Y000125.txt"));
  EXPECT_EQ(Summary().cyoyaku, 2);  // Y000130 and the other terminal's Y000131
  EXPECT_EQ(lending.reservationsNowShown, 2);
}

// A lock is a lease: a writer of a list that stood still past it while it held the list's lock (another
// terminal took the lock over meanwhile) writes and removes nothing, answers as a lock refused, and leaves the
// new holder's lock file; within the lease the same write is made.
TEST_F(ReservationFilesTest, AListWriteUnderALockTakenOverMeanwhileLeavesTheList) {
  session.lockMode = 3;
  const QString head = "0,0\r\n1,2\r\n2,0\r\n3,0\r\n4,1\r\n5,本\r\n6,0\r\n7,0\r\n";
  const QString two = head + "9," + kPupil + "," + kPupilText + "\r\n9," + kStaff + "," + kStaffText + "\r\n";
  const QString held = "0,0\r\n1,1\r\n2," + kPupil + "," + kPupilText + "\r\n3,20240412\r\n4,1\r\n5,本\r\n6,0\r\n7,0\r\n" +
                       "9," + kStaff + "," + kStaffText + "\r\n";
  const QByteArray other = "2\r\npc02\r\n4711\r\n2024/04/08 10:00:09\r\n";
  HikiateDialogData d;
  struct Case {
    const char* name;
    QString file;
    std::function<int()> write;
    int refused;  // the answer under a lock taken over
  } cases[] = {
      {"the first reservation taken", two, [&] { return UpdateYoyakuEntry(ctx, 1, kYoyakuItemKind, 1); }, -999},
      {"a hold made", two,
       [&] { return ReadYoyakuFile(ctx, 1, kYoyakuItemKind, d) < 0 ? -1 : WriteYoyakuHold(ctx, d, kPupil, kPupilText, 20240412, 5, 17, 1); },
       -999},
      {"the edited queue saved", two,
       [&] {
         ListYoyakuEntries(ctx, 1, kYoyakuItemKind);
         ctx.yoyaku.CLByoyakudata.removeFirst();
         return SaveYoyakuEdits(ctx);
       },
       -999},
      {"a hold fulfilled", held, [&] { return LoadYoyakuFile(ctx, kYoyakuItemKind, 1) < 0 ? -1 : ClearFulfilledYoyaku(ctx); },
       1},  // the reservations the file still holds
      {"a reservation added", two, [&] { return AddYoyakuEntry(ctx, 1, 0, 1, 0); }, -999},
  };
  const QString lockFile = Path("LXBASEGYO/HAITA/yoyakuY000001_H.txt");
  for (const Case& c : cases) {
    for (const bool takenOver : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (takenOver ? ", taken over" : ", within the lease"));
      WriteText("LXBASEDAT/YOYAKU/Y000001.txt", c.file);
      const QByteArray before = Bytes("LXBASEDAT/YOYAKU/Y000001.txt");
      int rc = 0;
      {
        const frame::ScopedHaitaLock lock(session, YoyakuLockName(kYoyakuItemKind, 1), frame::kLockFull);
        ASSERT_TRUE(lock.held());
        platform::SetTestClock(platform::Now().addSecs(takenOver ? frame::kLeaseMs / 1000 + 1 : 1));
        if (takenOver) WritePath(lockFile, other);
        rc = c.write();
      }
      if (takenOver) {
        EXPECT_EQ(rc, c.refused);
        EXPECT_EQ(Bytes("LXBASEDAT/YOYAKU/Y000001.txt"), before);
        EXPECT_EQ(ReadPath(lockFile), other);
        QFile::remove(lockFile);
      } else {
        EXPECT_GE(rc, 0);
        EXPECT_NE(Bytes("LXBASEDAT/YOYAKU/Y000001.txt"), before);
      }
    }
  }
}

// A list written by a commit whose lock set holds the list's lock: the set confirms all of its locks, so a
// lock of the commit another terminal took over while this one stood still stops the commit (the set knows it
// lost one); the list is written while its own lock is still the terminal's, and nothing is written when the
// list's own lock is the one taken over.
TEST_F(ReservationFilesTest, AListWriteInACommitTellsTheCommitsLockSetOfALockTakenOver) {
  session.lockMode = 3;
  const QString two = "0,0\r\n1,2\r\n2,0\r\n3,0\r\n4,1\r\n5,本\r\n6,0\r\n7,0\r\n9," + kPupil + "," + kPupilText +
                      "\r\n9," + kStaff + "," + kStaffText + "\r\n";
  const QByteArray other = "2\r\npc02\r\n4711\r\n2024/04/08 10:00:09\r\n";
  const QString listLock = YoyakuLockName(kYoyakuItemKind, 1);
  for (const QString& lost : {QStringLiteral("counter0"), listLock}) {
    SCOPED_TRACE(lost.toStdString());
    WriteText("LXBASEDAT/YOYAKU/Y000001.txt", two);
    const QByteArray before = Bytes("LXBASEDAT/YOYAKU/Y000001.txt");
    const QString lockFile = Path("LXBASEGYO/HAITA/" + lost + "_H.txt");
    int rc = 0;
    bool lostAny = false;
    {
      frame::HaitaLockSet set(session, {QStringLiteral("counter*"), QStringLiteral("yoyaku*")});
      ASSERT_TRUE(set.Take(QStringLiteral("counter0"), frame::kLockFull));
      ASSERT_TRUE(set.Take(listLock, frame::kLockFull));
      platform::SetTestClock(platform::Now().addSecs(frame::kLeaseMs / 1000 + 1));
      WritePath(lockFile, other);
      rc = UpdateYoyakuEntry(ctx, 1, kYoyakuItemKind, 1);
      lostAny = set.lostAny();
    }
    EXPECT_TRUE(lostAny);
    if (lost == listLock) {
      EXPECT_EQ(rc, -999);
      EXPECT_EQ(Bytes("LXBASEDAT/YOYAKU/Y000001.txt"), before);
    } else {
      EXPECT_EQ(rc, 1);
      EXPECT_NE(Bytes("LXBASEDAT/YOYAKU/Y000001.txt"), before);
    }
    EXPECT_EQ(ReadPath(lockFile), other);
    QFile::remove(lockFile);
  }
}

TEST_F(ReservationFilesTest, TheReservationPageSavesItsEditedQueue) {
  const QString head = "0,0\r\n1,3\r\n2,0\r\n3,0\r\n4,123\r\n5,ハリー\r\n6,5\r\n7,17\r\n";
  const QString a = kPupil + "," + kPupilText, b = kStaff + "," + kStaffText, c = "3001000001,一般・鈴木　一郎";
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", head + "9," + a + "\r\n9," + b + "\r\n9," + c + "\r\n");
  ASSERT_EQ(ListYoyakuEntries(ctx, 123, kYoyakuItemKind), 3);
  ctx.yoyaku.CLByoyakudata.removeAt(1);  // the operator removes the staff member
  // Meanwhile another terminal adds a reservation; the save keeps it, on purpose, where the page wrote its
  // own list over the file (ruling "Stale reads before the lock").
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt",
            head + "9," + a + "\r\n9," + b + "\r\n9," + c + "\r\n9,1001160030,2年3組20席・田中　次郎\r\n");
  EXPECT_EQ(SaveYoyakuEdits(ctx), 3);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"), head + "9," + a + "\r\n9," + c +
                                                      "\r\n9,1001160030,2年3組20席・田中　次郎\r\n");
  EXPECT_TRUE(logged.contains("0|201040|予約削除|9," + b));

  // Everyone removed: nothing is written until the caller has asked; then it deletes.
  ListYoyakuEntries(ctx, 123, kYoyakuItemKind);
  const QString listed = Text("LXBASEDAT/YOYAKU/Y000123.txt");
  ctx.yoyaku.CLByoyakudata.clear();
  EXPECT_EQ(SaveYoyakuEdits(ctx), 0);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"), listed);
  // A reservation added elsewhere before the deletion keeps the file.
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", listed + "9,1001160031,2年3組21席・木村　三郎\r\n");
  EXPECT_EQ(DeleteYoyakuFile(ctx), -3);
  EXPECT_TRUE(Exists("LXBASEDAT/YOYAKU/Y000123.txt"));
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", listed);
  EXPECT_EQ(DeleteYoyakuFile(ctx), 0);
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/Y000123.txt"));
  EXPECT_TRUE(logged.contains("0|201039|予約ファイル削除|\\LXBASEDAT\\YOYAKU\\Y000123.txt"));
  EXPECT_EQ(SaveYoyakuEdits(ctx), -1);

  // A held item's last waiting reservation goes: nothing is written until the caller has asked. The hold the
  // file was listed with does not keep it from the deletion; another hold made since does.
  const QString heldHead = "0,0\r\n1,1\r\n2," + a + "\r\n3,20240614\r\n4,124\r\n5,ハリー\r\n6,5\r\n7,18\r\n";
  WriteText("LXBASEDAT/YOYAKU/Y000124.txt", heldHead + "9," + b + "\r\n");
  ASSERT_EQ(ListYoyakuEntries(ctx, 124, kYoyakuItemKind), 1);
  EXPECT_EQ(YoyakuHoldLine(ctx.yoyaku.LByoyaku), "2," + a);
  ctx.yoyaku.CLByoyakudata.clear();
  EXPECT_EQ(SaveYoyakuEdits(ctx), 0);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000124.txt"), heldHead + "9," + b + "\r\n");
  WriteText("LXBASEDAT/YOYAKU/Y000124.txt", QString(heldHead).replace("2," + a, "2," + b) + "9," + b + "\r\n");
  EXPECT_EQ(DeleteYoyakuFile(ctx), -3);
  WriteText("LXBASEDAT/YOYAKU/Y000124.txt", heldHead + "9," + b + "\r\n");
  EXPECT_EQ(DeleteYoyakuFile(ctx), 0);
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/Y000124.txt"));
  // Each list has a lock of its own, on purpose, not "counter<material number>", which is also the lock of a
  // lending file (ruling "Lost updates").
  EXPECT_EQ(YoyakuLockName("\\LXBASEDAT\\YOYAKU\\H000007.txt"), "yoyakuH000007");
  EXPECT_EQ(YoyakuLockName(kYoyakuItemKind, 124), "yoyakuY000124");
  EXPECT_EQ(YoyakuLockName("\\LXBASEDAT\\YOYAKU\\x.txt"), "");
}

// Two terminals (two processes) each take their own reservations off one list and save at the same time,
// holding the file's lock as every writer does: each save re-reads the file, so no removed reservation comes
// back and none is lost.
TEST_F(ReservationFilesTest, TwoProcessesEditingOneListLoseNothing) {
  const QString head = "0,0\r\n1,0\r\n2,0\r\n3,0\r\n4,123\r\n5,ハリー\r\n6,5\r\n7,17\r\n";
  constexpr int kRounds = 12;
  QString text = head;
  for (int t = 0; t < 2; ++t)
    for (int i = 0; i < kRounds; ++i) text += QStringLiteral("9,10011600%1,%2・利用者\r\n").arg(t * 50 + i, 2, 10, QLatin1Char('0')).arg(t);
  text += "9,1001169999,残る・利用者\r\n";
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", text);
  session.lockMode = 3;
  pid_t children[2];
  for (int t = 0; t < 2; ++t) {
    children[t] = fork();
    ASSERT_GE(children[t], 0);
    if (children[t] == 0) {
      platform::ClearTestClock();
      session.terminalNumber = 10 + t;
      session.lockWait = 20;
      int failures = 0;
      for (int i = 0; i < kRounds; ++i) {
        if (ListYoyakuEntries(ctx, 123, kYoyakuItemKind) < 0) ++failures;
        const QString mine = QStringLiteral("10011600%1,").arg(t * 50 + i, 2, 10, QLatin1Char('0'));
        for (qsizetype k = ctx.yoyaku.CLByoyakudata.size() - 1; k >= 0; --k)
          if (ctx.yoyaku.CLByoyakudata[k].startsWith(mine)) ctx.yoyaku.CLByoyakudata.removeAt(k);
        frame::ScopedHaitaLock lock(session, YoyakuLockName(ctx.yoyaku.Lyoyakufnm), frame::kLockFull);
        if (!lock.held() || SaveYoyakuEdits(ctx) < 1) ++failures;
        QThread::msleep(3);
      }
      _exit(failures);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"), "0,0\r\n1,1\r\n2,0\r\n3,0\r\n4,123\r\n5,ハリー\r\n6,5\r\n7,17\r\n9,1001169999,残る・利用者\r\n");
  EXPECT_FALSE(Exists("LXBASEGYO/HAITA/yoyakuY000123_H.txt"));
}

}  // namespace
}  // namespace lx::store::reservations
