// The material list: both extraction runs over a hand-built collection, the two settings files, the output
// rows and the output file.
#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "frame/HaitaLock.h"
#include "holdinglists/MaterialExtraction.h"
#include "holdinglists/MaterialOutput.h"
#include "holdinglists/MaterialSettings.h"
#include "holdinglists/tests/TestCollection.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/TestRoots.h"
#include "platform/TwoPcShare.h"

namespace lx::holdinglists {
namespace {

using test::Material;

QString Text(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return platform::FromCp932(b);
}

QStringList Numbers(const QStringList& lines) {
  QStringList out;
  for (const QString& l : lines) out << l.section(u',', 0, 0);
  return out;
}

class MaterialLists : public ::testing::Test {
 protected:
  void SetUp() override {
    const Material ms[] = {
        {1, 0, 0, 1, ",$Y1:図書費,$u2014/1/5,$q1:図書", ",$T1本一,$b913", {}},
        {2, 0, 1, 2, ",$Y2:学級費,$q2:AV", ",$T1除籍本", {}},
        {3, 0, 2, 3, ",$Y1:図書費,$q1:図書", ",$T1不明本", {}},
        {4, 5, 0, 1, ",$Y1:図書費", ",$T1種別なし", {}},
        {1500, 0, 3, 1, ",$Y1:図書費,$q3:雑誌", ",$T1千五百", {}},
        {2600, 0, 4, 1, ",$Y1:図書費,$q1:図書", ",$T1二千六百", {}},
        {2700, 0, 5, 1, ",$Y1:図書費,$q1:図書", ",$T1二千七百", {}},
    };
    for (const Material& m : ms) test::AddMaterial(session, m);
  }
  platform::TestRoots roots;
  frame::Session session;
};

TEST_F(MaterialLists, EntryBlocksAndNumberRanges) {
  MaterialRun run;
  QStringList lines;
  EXPECT_EQ(LoadEntryRange(0, 0, 2, 0, 0, run, lines), 6);
  EXPECT_EQ(Numbers(lines), (QStringList{"000001", "000002", "000003", "001500", "002600", "002700"}));
  EXPECT_EQ(lines[1].split(u',')[10], "除籍");
  EXPECT_EQ(lines[2].split(u',')[10], "不明");
  // Number mode 1500..2600 reads blocks 1 and 2 and stops after 2600.
  lines.clear();
  int blocks = 0;
  EXPECT_EQ(LoadEntryRange(1, 1, 2, 1500, 2600, run, lines, [&blocks] { ++blocks; }), 2);
  EXPECT_EQ(Numbers(lines), (QStringList{"001500", "002600"}));
  EXPECT_EQ(blocks, 2);
  // Withdrawn and missing left out; unknowns listed; kinds and budget items.
  run.withdrawnRule = 1;
  run.takeUnknown = true;
  lines.clear();
  LoadEntryRange(0, 0, 0, 0, 0, run, lines);
  EXPECT_EQ(Numbers(lines), (QStringList{"000001", "000004"}));
  run = MaterialRun{};
  run.kinds = 100;
  lines.clear();
  LoadEntryRange(0, 0, 2, 0, 0, run, lines);
  EXPECT_EQ(Numbers(lines), (QStringList{"001500"}));
  run = MaterialRun{};
  run.budgetCode = "2";
  run.budgetName = "学級費";
  lines.clear();
  LoadEntryRange(0, 0, 2, 0, 0, run, lines);
  EXPECT_EQ(Numbers(lines), (QStringList{"000002"}));
  // A missing entry file and a short one: skipped, and the whole slots of the short one are read.
  QFile f(platform::MapPath(store::ZentoryPath(2)));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.resize(8 * 650);
  f.close();
  lines.clear();
  EXPECT_EQ(LoadEntryRange(0, 0, 9, 0, 0, MaterialRun{}, lines), 5);
  EXPECT_EQ(Numbers(lines).last(), "002600");
}

TEST_F(MaterialLists, CriteriaFromTheConditionList) {
  const ExtractCriteria c = CriteriaFromConditions({"0,900,100", "3,2,郷土", "1,2010,2012", "7,4,22cm以下", "x", "8,1"});
  EXPECT_EQ(c.classFrom, 900);
  EXPECT_EQ(c.classTo, 900);  // raised to the lower bound
  EXPECT_EQ(c.separateShelving, 2);
  EXPECT_EQ(c.acceptYearFrom, 2010);
  EXPECT_EQ(c.acceptYearTo, 2012);
  EXPECT_EQ(c.sizeCategory, 4);
  EXPECT_EQ(c.loanCode, -1);  // "8,1" has two fields only
  EXPECT_EQ(c.publicationFrom, -1);
}

TEST_F(MaterialLists, ExtractionSettingsLoadAndApply) {
  ExtractSettings none;
  EXPECT_EQ(LoadExtractSettings(none), -1);
  test::WriteTable("資料抽出.csv", {"0,1", "1,10", "2,2,3,図書費", "3,3", "4,0", "8,0", "9,1"});
  ExtractSettings s;
  EXPECT_EQ(LoadExtractSettings(s), 0);
  EXPECT_FALSE(s.entryMode);  // only the panel's restore reads line 0
  EXPECT_FALSE(s.allKinds);
  EXPECT_TRUE(s.av);
  EXPECT_FALSE(s.tosyo);
  EXPECT_EQ(s.budgetMatch, 2);
  EXPECT_EQ(s.budgetCode, "3");
  EXPECT_EQ(s.budgetName, "図書費");
  EXPECT_EQ(s.priceBasis, 3);
  EXPECT_FALSE(s.takeWithdrawn);
  EXPECT_FALSE(s.reextract);
  EXPECT_TRUE(s.takeUnknown);
  ApplyExtractSettings(s);
  EXPECT_TRUE(s.entryMode);
  struct Case {
    QStringList lines;
    int rc;
    bool all, tosyo, av, zassi;
  };
  const Case cases[] = {
      {{"0,0,", "1,101", "2,0,0,", "3,0", "4,1", "8,1", "9,0"}, 0, false, true, false, true},
      {{"0,0,", "1,111", "2,0,0,", "3,0", "4,1", "8,1", "9,0"}, 0, true, false, false, false},
      {{"0,0,", "1,0", "2,0,0,", "3,0", "4,1", "8,1", "9,0"}, 0, true, false, false, false},
      {{"0,0,", "1,10", "3,0", "4,1", "9,0"}, -2, true, false, false, false},
      {{"0,0,", "1,1", "", "3,0", "4,1", "8,1", "9,0"}, -3, false, true, false, false},
  };
  for (const Case& c : cases) {
    test::WriteTable("資料抽出.csv", c.lines);
    ExtractSettings t;
    EXPECT_EQ(LoadExtractSettings(t), c.rc) << c.lines.join('|').toStdString();
    EXPECT_EQ(t.allKinds, c.all) << c.lines.join('|').toStdString();
    EXPECT_EQ(t.tosyo, c.tosyo);
    EXPECT_EQ(t.av, c.av);
    EXPECT_EQ(t.zassi, c.zassi);
  }
  // A short budget line and a malformed file.
  test::WriteTable("資料抽出.csv", {"0,0,", "1,111", "2,1", "3,1", "4,1", "8,1", "9,0"});
  ExtractSettings u;
  bool budgetShort = false;
  EXPECT_EQ(LoadExtractSettings(u, &budgetShort), 0);
  EXPECT_TRUE(budgetShort);
  EXPECT_EQ(u.budgetName, "--");
  EXPECT_EQ(u.budgetMatch, 1);
  // Kinds 0 on restore: the three kinds cleared, "全資料" left as it was.
  test::WriteTable("資料抽出.csv", {"1,0"});
  ExtractSettings v;
  v.allKinds = false;
  v.tosyo = true;
  ApplyExtractSettings(v);
  EXPECT_FALSE(v.allKinds);
  EXPECT_FALSE(v.tosyo);
}

TEST_F(MaterialLists, SettingsFilesWrittenWhole) {
  ExtractSettings s;
  s.allKinds = false;
  s.tosyo = s.zassi = true;
  s.budgetMatch = 1;
  s.budgetCode = "2";
  s.budgetName = "学級費";
  ASSERT_EQ(SaveExtractSettings(session, s), 0);
  EXPECT_EQ(Text(kExtractSettingsPath), "0,0,\r\n1,101\r\n2,1,2,学級費\r\n3,0\r\n4,1\r\n8,1\r\n9,0\r\n");
  ASSERT_EQ(SaveOutputItems(session, {"01,登録番号", "D28,JAN"}), 0);
  EXPECT_EQ(Text(kOutputItemsPath), "01,登録番号\r\nD28,JAN\r\n");
  QStringList items;
  EXPECT_EQ(LoadOutputItems(items), 0);
  EXPECT_EQ(items, (QStringList{"01,登録番号", "D28,JAN"}));
  QFile::remove(platform::MapPath(kOutputItemsPath));
  items = kDefaultOutputItems;
  EXPECT_EQ(LoadOutputItems(items), -1);
  EXPECT_EQ(items, kDefaultOutputItems);
  // Another terminal holds the file's lock: -999, nothing written.
  QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
  frame::Session other;
  other.terminalNumber = 9;
  other.lockMode = 1;
  ASSERT_EQ(frame::AcquireHaitaLock(other, QString::fromLatin1(kExtractSettingsLock), 9, 1), 1);
  session.terminalNumber = 1;
  session.lockMode = 1;
  session.lockWait = 1;
  s.priceBasis = 3;
  EXPECT_EQ(SaveExtractSettings(session, s), -999);
  EXPECT_FALSE(Text(kExtractSettingsPath).contains("3,3"));
  frame::AcquireHaitaLock(other, QString::fromLatin1(kExtractSettingsLock), 9, 9);
  // A file that cannot be replaced: -1, and the old one stays.
  QDir().mkpath(platform::MapPath(kOutputItemsPath));
  EXPECT_EQ(SaveOutputItems(session, {"01,登録番号"}), -1);
}

TEST_F(MaterialLists, TwoTerminalsSavingAtOnceLeaveOneWholeFile) {
  QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + "/holdinglists_helper";
  QProcess a, b;
  a.start(helper, {"save-extract", "1", "150"});
  b.start(helper, {"save-extract", "2", "150"});
  // Every save syncs its file: on a disk busy with other writers the saves take many seconds together.
  ASSERT_TRUE(a.waitForFinished(240000));
  ASSERT_TRUE(b.waitForFinished(240000));
  EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
  EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
  const QStringList lines = Text(kExtractSettingsPath).split("\r\n");
  ASSERT_EQ(lines.size(), 8);
  const char* keys[] = {"0,", "1,", "2,", "3,", "4,", "8,", "9,"};
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(lines[i].startsWith(keys[i])) << lines[i].toStdString();
}

TEST(MaterialOutput, ColumnsRowsAndFiles) {
  const OutputColumns c = SetUpOutputColumns({"01,登録番号", "D28,JAN", "03,シリーズ"});
  EXPECT_EQ(c.items, (QList<int>{1, 28, 3}));
  EXPECT_EQ(c.sortColumn, 1);
  EXPECT_TRUE(c.descending);
  EXPECT_EQ(c.sortCaption, "28,JAN/降順");
  EXPECT_EQ(c.heading, "登録番号,JAN,シリーズ,");
  QStringList cells(60);
  cells[1] = "000007";
  cells[28] = "4900";
  EXPECT_EQ(OutputWorkLine(cells, c), "000007,4900,　,");
  const QStringList work = {"000002,b,x,", "000001,a,y,", "000003,a,z,", "short,"};
  QStringList rows;
  ASSERT_EQ(BuildOutputRows(3, 1, true, work, rows), 0);
  EXPECT_EQ(rows, (QStringList{"000001,a,y,", "000003,a,z,", "000002,b,x,"}));
  BuildOutputRows(3, 1, false, work, rows);
  EXPECT_EQ(rows, (QStringList{"000002,b,x,", "000003,a,z,", "000001,a,y,"}));  // equal keys reversed too
  BuildOutputRows(3, 9, true, work, rows);  // beyond the items: the first column
  EXPECT_EQ(rows.first(), "000001,a,y,");
  EXPECT_EQ(BuildOutputRows(0, 0, true, work, rows), -1);

  platform::TestRoots roots;
  MaterialOutputHeading print{true, "2024/4/1", "東小学校"};
  const QString file = roots.data() + "/out.csv";
  EXPECT_EQ(OutputMaterialList(0, file, "受入,タイトル,", {}, print), -1);
  EXPECT_FALSE(QFile::exists(file));
  ASSERT_EQ(OutputMaterialList(0, file, "受入,タイトル,", {"2011/04/01,は_な,", "2012/1/1,\"引用\","}, print), 0);
  EXPECT_EQ(Text(file), "番号,受入,タイトル,\r\n1,2011 04 01,は な,\r\n2,2012 1 1,\"\"\"引用\"\"\",\r\n");
  ASSERT_EQ(OutputMaterialList(1, kMaterialPrintDataPath, "タイトル,", {"a,", "b,", "\"c\","}, print), 0);
  EXPECT_EQ(Text(kMaterialPrintDataPath), "0,1,2024/4/1\r\n東小学校\r\n番号,タイトル,\r\n1,a,\r\n2,b,\r\n3,\"c\",\r\n");
  EXPECT_EQ(OutputMaterialList(0, roots.data() + "/none/x.csv", "a,", {"b,"}, print), -3);
  EXPECT_EQ(MaterialItemList().size(), 51);
  EXPECT_EQ(MaterialGridHeadings().size(), 52);
}

// A lock is a lease: a save of the output items on PC 1 whose share stalls after it wrote its new copy, for
// longer than the take-over age, loses the lock to PC 2, which saves its own; PC 1, going on, finds its lock
// lost before its rename, writes nothing and answers as a lock refused, and PC 2's items stay.
TEST(MaterialSettingsOnTwoPcs, ASaveStalledPastTheTakeOverAgeLeavesTheOtherPcsSave) {
  platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  QDir().mkpath(share.back() + QStringLiteral("/LXBASEGYO/HAITA"));
  QDir().mkpath(share.back() + QStringLiteral("/LXBASEGYO/LXI"));
  frame::Session s;
  s.lockMode = 1;
  s.lockWait = 30;
  const int pc1 = share.StalledAtNewCopyWhilePc2Writes(
      share.back() + QStringLiteral("/LXBASEGYO/LXI"),
      [&] {
        s.terminalNumber = 1;
        return SaveOutputItems(s, {QStringLiteral("1,書名")});
      },
      [&] {
        s.terminalNumber = 2;
        EXPECT_EQ(SaveOutputItems(s, {QStringLiteral("2,著者")}), 0);
      });
  EXPECT_EQ(pc1, -999);
  QStringList items;
  ASSERT_EQ(LoadOutputItems(items), 0);
  EXPECT_EQ(items, QStringList{QStringLiteral("2,著者")});
}

}  // namespace
}  // namespace lx::holdinglists
