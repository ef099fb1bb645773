// Hold notices: the notice list kept, printed and pruned, and the print data byte for byte.
#include "platform/TestNeeds.h"
#include "store/reservations/HikiateNotices.h"
#include "store/reservations/tests/ReservationFixture.h"

#include "platform/TwoPcShare.h"

namespace lx::store::reservations {
namespace {

using testing::CounterTest;

const QString kList = QStringLiteral("LXBASEDAT/YOYAKU/引当連絡.txt");

class HikiateNoticesTest : public CounterTest {
 protected:
  QByteArray PrintData() const { return ReadPath(Local("LX4FPTMP/lx4fpkasidasidata.$$$")); }
  QStringList Panel() const {
    QStringList lines;
    for (const HikiateNotice& n : ctx.notices.CLBhikiaterenraku) lines << n.line;
    return lines;
  }
  void Check(int i) { ctx.notices.CLBhikiaterenraku[i].checked = true; }
};

TEST_F(HikiateNoticesTest, AHoldNoticeIsKeptAndPrintedByteForByte) {
  const QString pupil = MakeHikiateNoticeLine(57, "はらぺこあおむし", "1001160025", "2年3組15席・山田　太郎", 20240412);
  EXPECT_EQ(pupil, "000057,はらぺこあおむし,1001160025,2年3組15席,山田　太郎,20240412");
  EXPECT_EQ(pupil.split(',').size(), 6);
  const QString staff = MakeHikiateNoticeLine(157, "星・月", "2001000003", "3:国語・佐藤　花子", 20240415);

  ShowHikiateNotices(ctx);
  EXPECT_FALSE(ctx.notices.shown);
  ASSERT_EQ(AppendHikiateNotice(ctx, pupil), 0);
  ASSERT_EQ(AppendHikiateNotice(ctx, staff), 0);
  // The title's "・" becomes a field separator in the list.
  EXPECT_EQ(Bytes(kList), platform::ToCp932(pupil + "\r\n000157,星,月,2001000003,3:国語,佐藤　花子,20240415\r\n"));
  ShowHikiateNotices(ctx);
  EXPECT_TRUE(ctx.notices.shown);
  EXPECT_EQ(ctx.notices.Lhikiatenum, "2 件");

  // "全て印刷": every unprinted notice, each then marked.
  ASSERT_EQ(WriteHikiatePrintData(ctx, 0), 0);
  EXPECT_EQ(PrintData(), platform::ToCp932("0,0,2024/4/8\r\n" + pupil +
                                           "\r\n000157,星,月,2001000003,3:国語,佐藤　花子,20240415\r\n"));
  EXPECT_EQ(Text(kList), "*" + pupil + "\r\n*000157,星,月,2001000003,3:国語,佐藤　花子,20240415\r\n");
  // Again: nothing unprinted is left, and the old print data is gone.
  EXPECT_EQ(WriteHikiatePrintData(ctx, 0), -1);
  EXPECT_TRUE(PrintData().isEmpty());

  // "選択を印刷" prints a checked notice again, with the preview, and marks it once more.
  Check(0);
  ctx.notices.CBprintpre = true;
  ASSERT_EQ(WriteHikiatePrintData(ctx, 1), 0);
  EXPECT_EQ(PrintData(), platform::ToCp932("0,1,2024/4/8\r\n" + pupil + "\r\n"));
  EXPECT_EQ(Panel().front(), "**" + pupil);
  EXPECT_TRUE(ctx.notices.CLBhikiaterenraku.front().checked);

  // The slip printed at once from the hold dialog keeps the title whole.
  ASSERT_EQ(WriteHikiateSlipData(staff), 0);
  EXPECT_EQ(PrintData(), platform::ToCp932("0,1,2024/4/8\r\n000157,星・月,2001000003,3:国語,佐藤　花子,20240415\r\n"));
}

TEST_F(HikiateNoticesTest, RemovalMatchesTheNumberAndTheUserExactly) {
  WriteText(kList, "000157,本,1001160025,2年3組15席,山田　太郎,20240412\r\n"
                   "*000057,本,1001160025,2年3組15席,山田　太郎,20240412\r\n"
                   "000057,本,1001160026,2年3組16席,山田　次郎,20240412\r\n");
  // "57" is the notice 000057 (printed or not), never 000157; the user ID is a whole field (a departure,
  // listed in docs/ARCHITECTURE.md: ruling "Wrong matches").
  EXPECT_EQ(RemoveHikiateNotice(ctx, "57", "100116002"), 1);
  EXPECT_EQ(Text(kList).count("\r\n"), 3);
  EXPECT_EQ(RemoveHikiateNotice(ctx, "57", "1001160025"), 1);
  EXPECT_EQ(Text(kList), "000157,本,1001160025,2年3組15席,山田　太郎,20240412\r\n"
                         "000057,本,1001160026,2年3組16席,山田　次郎,20240412\r\n");
  EXPECT_EQ(ctx.notices.Lhikiatenum, "2 件");
  // A title stored as two fields moves the user ID one field on.
  WriteText(kList, "000058,星,月,2001000003,3:国語,佐藤　花子,20240415\r\n");
  EXPECT_EQ(RemoveHikiateNotice(ctx, "000058", "2001000003"), 1);
  EXPECT_EQ(Text(kList), "");
  EXPECT_EQ(RemoveHikiateNotice(ctx, "58", "2001000003"), 0);
  QFile::remove(Path(kList));
  EXPECT_EQ(RemoveHikiateNotice(ctx, "58", "2001000003"), 0);
  EXPECT_FALSE(Exists(kList));
}

TEST_F(HikiateNoticesTest, SavesKeepWhatOtherTerminalsChanged) {
  WriteText(kList, "000001,一,1001160001,1年1組1席,甲,20240410\r\n000002,二,1001160002,1年1組2席,乙,20240410\r\n");
  ShowHikiateNotices(ctx);
  // Another terminal adds a notice and prints the second one (a departure, listed in docs/ARCHITECTURE.md:
  // ruling "Lost updates").
  WriteText(kList, "000001,一,1001160001,1年1組1席,甲,20240410\r\n*000002,二,1001160002,1年1組2席,乙,20240410\r\n"
                   "000003,三,1001160003,1年1組3席,丙,20240410\r\n");
  ASSERT_EQ(AppendHikiateNotice(ctx, "000004,四,1001160004,1年1組4席・丁,20240411"), 0);
  EXPECT_EQ(ctx.notices.count, 4);
  EXPECT_TRUE(Text(kList).contains("000003,三"));

  // The operator deletes the second notice in the panel; meanwhile the third is removed elsewhere.
  Check(1);
  DeleteCheckedHikiateNotices(ctx);
  EXPECT_EQ(ctx.notices.count, 3);
  WriteText(kList, "000001,一,1001160001,1年1組1席,甲,20240410\r\n**000002,二,1001160002,1年1組2席,乙,20240410\r\n"
                   "000004,四,1001160004,1年1組4席,丁,20240411\r\n");
  ASSERT_EQ(SaveHikiateNotices(ctx), 0);
  EXPECT_EQ(Text(kList), "000001,一,1001160001,1年1組1席,甲,20240410\r\n000004,四,1001160004,1年1組4席,丁,20240411\r\n");
  EXPECT_TRUE(ctx.notices.deleted.isEmpty());

  // Printing the unprinted ones marks the file's lines, not an old copy of them.
  WriteText(kList, "000001,一,1001160001,1年1組1席,甲,20240410\r\n000004,四,1001160004,1年1組4席,丁,20240411\r\n"
                   "000005,五,1001160005,1年1組5席,戊,20240411\r\n");
  ASSERT_EQ(WriteHikiatePrintData(ctx, 0), 0);
  EXPECT_EQ(Text(kList).count("\r\n*"), 2);
  EXPECT_TRUE(Text(kList).startsWith("*"));
  EXPECT_EQ(ctx.notices.count, 3);

  CheckAllHikiateNotices(ctx);
  EXPECT_TRUE(ctx.notices.CLBhikiaterenraku.back().checked);

  // Another terminal holds the list's lock: nothing changes.
  Write("LXBASEGYO/HAITA/hikiaterenraku_H.txt", "8\r\n");
  const QByteArray before = Bytes(kList);
  EXPECT_EQ(AppendHikiateNotice(ctx, "000006,六,1001160006,1年1組6席・己,20240411"), -999);
  EXPECT_EQ(RemoveHikiateNotice(ctx, "1", "1001160001"), -999);
  EXPECT_EQ(Bytes(kList), before);
}

// A lock is a lease: a notice appended on PC 1 whose share stalls after it wrote its new copy of the list, for
// longer than the take-over age, loses the lock to PC 2, which appends its own notice; PC 1, going on, finds
// its lock lost before its rename, writes nothing and answers as a lock refused, and PC 2's notice is kept.
TEST(HikiateNoticesOnTwoPcs, AnAppendStalledPastTheTakeOverAgeKeepsTheOtherPcsNotice) {
  platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  const QString yoyaku = share.back() + QStringLiteral("/LXBASEDAT/YOYAKU");
  QDir().mkpath(share.back() + QStringLiteral("/LXBASEGYO/HAITA"));
  QDir().mkpath(yoyaku);
  frame::Session s;
  s.lockMode = 1;
  s.lockWait = 30;
  lending::LendingContext lending(s);
  CounterContext ctx(lending);
  const int pc1 = share.StalledAtNewCopyWhilePc2Writes(
      yoyaku,
      [&] {
        s.terminalNumber = 1;
        return AppendHikiateNotice(ctx, QStringLiteral("000001,本,1001160025,1年1組1席,一郎,20240412"));
      },
      [&] {
        s.terminalNumber = 2;
        EXPECT_EQ(AppendHikiateNotice(ctx, QStringLiteral("000002,本,1001160026,1年1組2席,二郎,20240412")), 0);
      });
  EXPECT_EQ(pc1, -999);
  QFile f(yoyaku + QStringLiteral("/引当連絡.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString list = platform::FromCp932(f.readAll());
  EXPECT_EQ(list, QStringLiteral("000002,本,1001160026,1年1組2席,二郎,20240412\r\n"));
}

}  // namespace
}  // namespace lx::store::reservations
