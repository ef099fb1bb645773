// The statistics rebuild: history reading and extraction, the three recounts into the work folder, the
// commits and the backup.
#include <QDir>

#include "StatisticsFixture.h"
#include "frame/HaitaLock.h"
#include "store/lending/LendingBackup.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/StatisticsRebuild.h"

namespace lx::store::lending {
namespace {

using testing::StatisticsTest;

class Rebuild : public StatisticsTest {
 protected:
  void SetUp() override {
    StatisticsTest::SetUp();
    session.lockMode = 3;
    PlaceNumber(101, 0, 1);
    PutRecordText(false, 0, 1, QStringLiteral(",$v101,$b913.6,$$"));
    PlaceNumber(102, 0, 2);  // no class in the holding record: the basic record's
    PutRecordText(false, 0, 2, QStringLiteral(",$v102,$b,$$"));
    PutRecordText(true, 0, 2, QStringLiteral(",$v102,$bK487,$$"));
    PlaceNumber(1203, 3, 7);
    PutRecordText(false, 3, 7, QStringLiteral(",$v1203,$bE,$$"));
    PutUserFile("1123210007", {"0,1123210007", "4,3", "5,2", "7,山田"});
  }
  std::vector<ExtractedRow> Load(const QStringList& lines, const HistoryFilters& filters = {}) {
    PutHistory(2023, 5, lines);
    QStringList kept;
    EXPECT_EQ(ReadHistoryMonthFile(KirokuFolder(u'B', 2023) + QStringLiteral("\\5.txt"), filters, kept), 0);
    return ExtractRows(kept, KindSelection(false, true, false, true, false));
  }
};

TEST_F(Rebuild, HistoryLinesAreFilteredAndPlaced) {
  PutHistory(2023, 5, {"1,101,20230515,1123210007", "1,102,20230516,2123000001", "0,101,20230517,1123210007",
                       "1,1203,20230518,1123229999", "1", "1,101,20230519,1,2", "1,101,20230520",
                       "Ltourokuban,1,2,3", "2,101,20230521,3123000002,", "1,999,20230522,112321000"});
  QStringList kept;
  const QString path = KirokuFolder(u'B', 2023) + QStringLiteral("\\5.txt");
  ASSERT_EQ(ReadHistoryMonthFile(path, {true, false}, kept), 0);
  // The one-field line, the five-field line and the "Ltourokuban" line are dropped; a last comma before the
  // line break adds no field.
  EXPECT_EQ(kept.size(), 7);
  ASSERT_EQ(ReadHistoryMonthFile(path, {true, true}, kept), 0);
  EXPECT_EQ(kept.size(), 6);  // and the line without a user
  const std::vector<ExtractedRow> all = ExtractRows(kept, "11111");
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[0].mainClass, 9);
  EXPECT_EQ((QStringList{all[0].grade, all[0].klass, all[0].year, all[0].month, all[0].day}),
            (QStringList{"3", "2", "2023", "05", "15"}));
  EXPECT_EQ(all[1].mainClass, 4);  // K487 from the basic record
  EXPECT_EQ((QStringList{all[1].grade, all[1].klass}), (QStringList{"20", "999"}));
  EXPECT_EQ(all[3].mainClass, 7);
  EXPECT_EQ((QStringList{all[3].grade, all[3].klass}), (QStringList{"1", "1"}));  // no user file
  EXPECT_EQ(all[5].mainClass, 10);
  EXPECT_TRUE(all[5].userId.isEmpty());  // nine characters
  EXPECT_TRUE(all[5].grade.isEmpty());
  EXPECT_EQ(ExtractRows(kept, "01000").size(), 4u);  // lends only
  EXPECT_EQ(ReadHistoryMonthFile(KirokuFolder(u'B', 2023) + QStringLiteral("\\6.txt"), {}, kept), -1);
  EXPECT_TRUE(kept.isEmpty());
  // A month file in an 8-bit encoding is read whole as text.
  Write(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-B/2023/7.txt"), "1,101,20230701,1123210007\r\n");
  ASSERT_EQ(ReadHistoryMonthFile(KirokuFolder(u'B', 2023) + QStringLiteral("\\7.txt"), {}, kept), 0);
  EXPECT_EQ(kept, QStringList{"1,101,20230701,1123210007"});
}

TEST_F(Rebuild, RecountedWorkFilesByteForByte) {
  const std::vector<ExtractedRow> rows =
      Load({"1,101,20230515,1123210007", "1,101,20230515,1123210007", "1,102,20230516,2123000001",
            "3,1203,20230517,3123000002", "1,101,20231315,1123210007", "1,101,20230500,1123210007",
            "0,101,20230518,1123210007", "1,102,20240220,1123210007"});
  EXPECT_EQ(rows.size(), 7u);  // the return is not extracted
  int counted = 0;
  ASSERT_EQ(BuildRecountedDayStatistics(rows, 2023, {6, 4}, &counted), 0);
  EXPECT_EQ(counted, 5);  // month 13 and day 0 are not counted
  QByteArray expect = EmptyKtoukei();
  PutPupil(expect, 139, 9, 3, 2, 2);  // 15 May
  PutStaff(expect, 140, 4, 1);
  PutGeneral(expect, 141, 7, 1);
  PutPupil(expect, 51, 4, 3, 2, 1);   // 20 February
  QFile work(roots.local() + QStringLiteral("/LX4KTMP/2023/Ktoukei"));
  ASSERT_TRUE(work.open(QIODevice::ReadOnly));
  EXPECT_EQ(work.readAll(), expect);

  int written = 1;
  const PlaceCountTable totals = RecountTitleMonthCounters(rows, &written);
  EXPECT_EQ(written, 0);
  QFile ttk0(roots.local() + QStringLiteral("/LX4KTMP/KASITOUKEI/ruikei/ttk0"));
  ASSERT_TRUE(ttk0.open(QIODevice::ReadOnly));
  QByteArray t0(kTtkRecords * kTtkSize, '\0');
  t0[1 * 12 + 4] = 3;  // item 101: three rows of May, day 0 included (month 13 passes over)
  t0[2 * 12 + 4] = 1;
  t0[2 * 12 + 1] = 1;
  EXPECT_EQ(ttk0.readAll(), t0);
  EXPECT_EQ(totals[0][1], 3);
  EXPECT_EQ(totals[3][7], 1);

  ASSERT_EQ(RecountUserCounts(rows, 0, {6, 4}), 0);
  QFile s21(roots.local() + QStringLiteral("/LX4KTMP/KozinTK/s21"));
  ASSERT_TRUE(s21.open(QIODevice::ReadOnly));
  QByteArray u(kUserkasiRecords * kUserkasiRecordSize, '\0');
  Put16(u, 7 * 512, 5);
  Put16(u, 7 * 512 + 2 * 41, 3);  // grade 3, May (month 13 has no month word)
  Put16(u, 7 * 512 + 2 * 38, 1);  // February 2024: school year 2023, grade 3
  EXPECT_EQ(s21.readAll(), u);
  EXPECT_TRUE(QFile::exists(roots.local() + QStringLiteral("/LX4KTMP/KozinTK/t00")));
  ASSERT_EQ(RecountUserCounts(rows, 1, {6, 4}), 0);
  EXPECT_FALSE(QFile::exists(roots.local() + QStringLiteral("/LX4KTMP/KozinTK/s21")));
  std::vector<UserRankEntry> ranked;
  EXPECT_EQ(RankUserStatistics(1, 2023, {6, 4}, true, ranked), 0);
  ASSERT_EQ(ranked.size(), 1u);
  EXPECT_EQ(ranked[0].label, "E00");
}

TEST_F(Rebuild, CommitsReplaceTheYearUnlessALoanCameMeanwhile) {
  QByteArray stored = EmptyKtoukei();
  PutStaff(stored, 139, 1, 5);
  Write(QStringLiteral("LXBASEGYO/KASITOUKEI/2023/Ktoukei"), stored);
  Write(QStringLiteral("LXBASEGYO/KASITOUKEI/2023/ttk0"), QByteArray(12000, '\1'));
  Write(QStringLiteral("LXBASEGYO/KASITOUKEI/2023/ttk5"), QByteArray(12000, '\1'));
  PutUserWord("S21", 7, 0, 99);
  RebuildSnapshot snap = TakeRebuildSnapshot(2023);
  const std::vector<ExtractedRow> rows = Load({"1,101,20230515,1123210007"});
  ASSERT_EQ(BuildRecountedDayStatistics(rows, 2023, {6, 4}), 0);
  // Year 0, or a snapshot of another year, commits nothing.
  EXPECT_EQ(CommitRecountedKtoukei(session, 0, snap), kCommitRefusedYear);
  EXPECT_EQ(CommitRecountedKtoukei(session, 2022, snap), kCommitRefusedYear);
  // A loan counted at a counter after the history was read refuses the commit.
  stored[138 * kKtkSize] = 6;
  Write(QStringLiteral("LXBASEGYO/KASITOUKEI/2023/Ktoukei"), stored);
  EXPECT_EQ(CommitRecountedKtoukei(session, 2023, snap), kCommitChanged);
  EXPECT_EQ(Bytes("LXBASEGYO/KASITOUKEI/2023/Ktoukei"), stored);
  snap = TakeRebuildSnapshot(2023);
  EXPECT_EQ(CommitRecountedKtoukei(session, 2023, snap), 0);
  QFile work(roots.local() + QStringLiteral("/LX4KTMP/2023/Ktoukei"));
  ASSERT_TRUE(work.open(QIODevice::ReadOnly));
  EXPECT_EQ(Bytes("LXBASEGYO/KASITOUKEI/2023/Ktoukei"), work.readAll());

  // Titles: the work files of a ranking (totals) are refused; the recounted counters replace the year's
  // files and a stored file with no recount is removed.
  RankCurrentTitleTotals(2023, 2023);
  EXPECT_EQ(CommitRecountedTitles(session, 2023, snap), kCommitRefusedYear);
  RecountTitleMonthCounters(rows);
  EXPECT_EQ(CommitRecountedTitles(session, 0, snap), kCommitRefusedYear);
  int failures = -1;
  EXPECT_EQ(CommitRecountedTitles(session, 2023, snap, &failures), 0);
  EXPECT_EQ(failures, 0);
  QByteArray t0(12000, '\0');
  t0[12 + 4] = 1;
  EXPECT_EQ(Bytes("LXBASEGYO/KASITOUKEI/2023/ttk0"), t0);
  EXPECT_FALSE(Exists("LXBASEGYO/KASITOUKEI/2023/ttk5"));
  EXPECT_EQ(CommitRecountedTitles(session, 2023, snap), kCommitChanged);  // the files are not as read now

  // Users: word 0 of each listed user, nothing else; refused once the folder changed.
  UserTotal t;
  ASSERT_TRUE(UserTotalOfId(" 1123210007", 1, t));
  EXPECT_EQ(t.label, "S21");
  PutUserWord("S21", 7, 41, 3);
  EXPECT_EQ(CommitRecountedUsers(session, {t}, snap), kCommitChanged);
  snap = TakeRebuildSnapshot(2023);
  QByteArray expectUsers = Bytes("LXBASEGYO/KASIDASI/S21/userkasi.lxi");
  Put16(expectUsers, 7 * 512, 1);
  EXPECT_EQ(CommitRecountedUsers(session, {t}, snap), 0);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/S21/userkasi.lxi"), expectUsers);
  EXPECT_FALSE(UserTotalOfId("112321000", 1, t));
}

// The users' commit waits for its second folder's lock and stands still past the take-over age meanwhile,
// while terminal 7 takes the first folder's lock over; then it gets its lock at once. No summary is
// written: the locks are confirmed before the writes, before the refresher has run again.
TEST_F(Rebuild, AUsersCommitThatStoodStillWritesNoSummaryUnderALockTakenOver) {
  PutUserWord("S21", 7, 0, 99);
  PutUserWord("S22", 8, 0, 99);
  const RebuildSnapshot snap = TakeRebuildSnapshot(2023);
  UserTotal a, b;
  ASSERT_TRUE(UserTotalOfId("1123210007", 1, a));
  ASSERT_TRUE(UserTotalOfId("1123220008", 1, b));
  const QByteArray s21 = Bytes("LXBASEGYO/KASIDASI/S21/userkasi.lxi"), s22 = Bytes("LXBASEGYO/KASIDASI/S22/userkasi.lxi");
  const QString second = roots.data() + QStringLiteral("/LXBASEGYO/HAITA/userkasiS22_H.txt");
  const QByteArray other = "7\r\npc07\r\n4711\r\n2023/06/01 10:00:00\r\n";
  Write(QStringLiteral("LXBASEGYO/HAITA/userkasiS22_H.txt"), "7\r\n");
  session.lockWait = 3;
  session.lockWaitIndicator = [&](bool on) {
    if (!on || !QFile::exists(second)) return;
    platform::Sleep((frame::kShortLockSeconds + 2) * 1000);  // stood still: no refresh ran
    Write(QStringLiteral("LXBASEGYO/HAITA/userkasiS21_H.txt"), other);
    QFile::remove(second);
  };
  platform::SetTestClock(QDateTime::currentDateTime());
  const int rc = CommitRecountedUsers(session, {a, b}, snap);
  platform::ClearTestClock();
  EXPECT_EQ(rc, kCommitLockRefused);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/S21/userkasi.lxi"), s21);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/S22/userkasi.lxi"), s22);
  EXPECT_EQ(Bytes("LXBASEGYO/HAITA/userkasiS21_H.txt"), other);
}

TEST_F(Rebuild, BackupsNeverShareAFolder) {
  EXPECT_EQ(MakeBackupFolderName("201714", QTime(10, 5, 30)), "_201714_45");
  EXPECT_EQ(MakeBackupFolderName("201714", QTime(23, 59, 59)), "_201714_141");
  EXPECT_EQ(DateDigits(QDate(2017, 1, 4)), "201714");
  PutHistory(2016, 4, {"1,101,20160405,1123210007"});
  Write(QStringLiteral("LXBASEGYO/KASITOUKEI/2016/Ktoukei"), EmptyKtoukei());
  const BackupResult a = BackupLendingData("2017305");
  ASSERT_EQ(a.code, 0);
  EXPECT_EQ(a.folder, "\\LXBASEGYO\\BKdata\\kasidasi_bk\\BK_2017305_10");
  EXPECT_TRUE(Exists("LXBASEGYO/BKdata/kasidasi_bk/BK_2017305_10/KASIDASI/KIROKU-B/2016/4.txt"));
  EXPECT_TRUE(Exists("LXBASEGYO/BKdata/kasidasi_bk/BK_2017305_10/KASITOUKEI/2016/Ktoukei"));
  const BackupResult b = BackupLendingData("2017305");
  EXPECT_EQ(b.code, 0);
  EXPECT_EQ(b.folder, "\\LXBASEGYO\\BKdata\\kasidasi_bk\\BK_2017305_10-2");
}

}  // namespace
}  // namespace lx::store::lending
