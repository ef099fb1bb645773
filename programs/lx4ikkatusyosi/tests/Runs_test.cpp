// The batch runs on a small collection: the tagged correction file, the fixed-value run over the target list
// (automatic and through the dialog), the failures that leave records untouched, and the backup.
#include <gtest/gtest.h>

#include <QDir>

#include "CorrectionRuns.h"
#include "FixedValues.h"
#include "IkkatuFixture.h"
#include "RecordBackup.h"
#include "correction/CorrectionRecords.h"
#include "frame/SchoolSettings.h"

namespace lx::ikkatu {
namespace {

using testing::AddItem;
using testing::Basic;
using testing::Holding;
using testing::StoredBasic;
using testing::StoredHolding;

// Runs the batch correction code on four materials that SetUp writes to temporary roots, 123 to
// 125 in place file 0 and 1001 in place file 1. The tests drive one runner over either tagged text
// lines or a target list, then check both the result log and the stored records, so a failure has
// to be reported and also leave its record alone. Session, editor, runner and log are shared
// fixture members, rebuilt for each test. Tests of header parsing, fixed values, run refusal and
// backup call their functions directly, without the runner.
class RunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tables have to be on disk before the two loads below can fill the editor's lists.
    testing::PutCodeTables();
    frame::LoadMiseTable(mise);
    frame::LoadCodeTables(2, himoku);
    editor.form.CBmise.items = mise.list;
    editor.form.CBhimoku.items = himoku;
    editor.form.CBwsiki.items = store::RegistrationForm::WsikiItems();
    editor.form.CBzsiki.items = store::RegistrationForm::ZsikiItems();
    AddItem(s, 123, 0, 122, Basic(123, QStringLiteral("春の本")), Holding(123));
    AddItem(s, 124, 0, 123, Basic(124, QStringLiteral("夏の本"), QString()), Holding(124));
    AddItem(s, 125, 0, 124, Basic(125, QStringLiteral("秋の本"), QStringLiteral("210")), Holding(125));
    AddItem(s, 1001, 1, 0, Basic(1001, QStringLiteral("冬の本")), Holding(1001));
  }
  // Stays the first member: members are built in declaration order, and LockedSession already
  // creates the lock folder through the mapped paths.
  platform::TestRoots roots;
  frame::Session s = testing::LockedSession();
  frame::MiseTable mise;
  QStringList himoku;
  correction::CorrectionEditor editor;
  // Works on the same session and editor the tests hold, so a value set on editor later, such as
  // fixedValues, takes effect in the run. Both have to be declared before it.
  CorrectionRunner runner{s, editor};
  QStringList log;
};

TEST_F(RunsTest, HeaderParsing) {
  CorrectionHeader h;
  QString message;
  EXPECT_EQ(ParseCorrectionHeader(QStringLiteral("v;登録番号,C;定価,Y;費目,u;受入年月日"), h), 4);
  // columns is indexed by item and holds that item's position in the line: C is item 29 and stands
  // second, giving 1.
  EXPECT_EQ(h.columns[0], 0);
  EXPECT_EQ(h.columns[29], 1);
  EXPECT_EQ(h.columns[37], 2);
  EXPECT_EQ(h.columns[38], 3);
  // An unknown tag ends the parsing: ZZ in third place leaves a count of 2, and the u after it is
  // not taken, so its entry is back to -1 although h was used before.
  EXPECT_EQ(ParseCorrectionHeader(QStringLiteral("v;登録番号,C;定価,ZZ,u;受入年月日"), h), 2);
  EXPECT_EQ(h.columns[38], -1);
  // The tag alone decides the item. The label may differ, and T1 and b2 are recognised without a
  // semicolon.
  EXPECT_EQ(ParseCorrectionHeader(QStringLiteral("v;番号,U;状態,T1タイトル,b2分類"), h), 4);
  EXPECT_EQ(h.columns[1], 2);
  EXPECT_EQ(h.columns[45], 3);
  EXPECT_EQ(ParseCorrectionHeader(QStringLiteral("C;定価,Y;費目"), h, &message), kHeaderNoNumber);
  EXPECT_EQ(message, "登録番号が指定されていません！");
  EXPECT_EQ(ParseCorrectionHeader(QStringLiteral("v;登録番号"), h, &message), kHeaderTooFew);
  EXPECT_EQ(message, "項目データが不足です！");
  // The unknown xx ends the header after the number, which leaves no item to correct.
  EXPECT_EQ(ParseCorrectionHeader(QStringLiteral("v;登録番号,xx"), h, &message), kHeaderTooFew);
  EXPECT_EQ(SampleItemTexts().size(), 58);
  QList<bool> ticked(58, false);
  // Ticks use the same item indexes as columns, 29 for C and 38 for u. The number column is
  // written without being ticked.
  ticked[29] = ticked[38] = true;
  EXPECT_EQ(SampleHeaderLines(ticked).at(1), "v;登録番号,C;定価,u;受入年月日");
}

TEST_F(RunsTest, TaggedFileExampleAndItsResultLog) {
  const QString basic124 = StoredBasic(0, 123);
  // The blank in "2 3" separates fields as well, so the line for 125 counts five fields against
  // the four of the header and is refused.
  const QStringList lines{QStringLiteral("v;登録番号,C;定価,Y;費目,u;受入年月日"), QStringLiteral("123,1000,1:公費,2015/8/8"),
                          QStringLiteral("124,,1:公費,2015/8/8"), QStringLiteral("125,1,2 3,x"),
                          QStringLiteral("0,1,2,3"), QStringLiteral("999,1,2,3"), QStringLiteral("125,1,2,3")};
  // Ticks run parallel to lines with the header at 0, so index 6 is the last line for 125.
  QList<bool> ticks(lines.size(), true);
  ticks[6] = false;
  CorrectionHeader h;
  ASSERT_EQ(ParseCorrectionHeader(lines[0], h), 4);
  runner.RunBatchCorrection(h, lines, ticks, log);
  // A failed line does not end the run; each ticked data line gets one log entry, in file order.
  EXPECT_EQ(log, (QStringList{"123,完了", "124,完了", "125,失敗,項目数不一致（5/4）", "0,失敗,Zentory不正",
                              "999,失敗,書誌なし"}));
  // The three named items are replaced, while $c1080 and $d1166 stay: a new list price does not
  // recompute them. ISBN, list price, year and title are appended from the basic side.
  EXPECT_EQ(StoredHolding(0, 122),
            ",$v123,$q1:図書,$b913.6,$M2:丸善,$w10,$E8,$c1080,$d1166,$Y1:公費,$u2015/8/8,$y1:購入,$i9784000000000,"
            "$C1000,$p2001,$T春の本,$$");
  EXPECT_EQ(StoredBasic(0, 122), ",$v123,$T1春の本,$A1作者,$P出版社,$p2001,$i9784000000000,$j9784000000000,$b913.6,$C1000,$$");
  // The list price of 124 is emptied; its basic record is rebuilt in every file run.
  EXPECT_FALSE(StoredHolding(0, 123).contains(QStringLiteral("$C")));
  EXPECT_NE(StoredBasic(0, 123), basic124);
  // The skipped and unticked lines leave 125 as it was.
  EXPECT_EQ(StoredHolding(0, 124), Holding(125));
}

TEST_F(RunsTest, ValuesHoldingFieldMarksAreCleaned) {
  // The quotes keep a comma inside its field, so each value tries to smuggle in the ",$" that
  // starts a new field in a record.
  const QStringList lines{QStringLiteral("v;登録番号,Y;費目,G;原簿"), QStringLiteral("123,\"1:公費,$Zx\",\"A,$B\"")};
  CorrectionHeader h;
  ParseCorrectionHeader(lines[0], h);
  runner.RunBatchCorrection(h, lines, {true, true}, log);
  EXPECT_EQ(log, (QStringList{"123,完了"}));
  const QString stored = StoredHolding(0, 122);
  // The two items are cleaned differently: in Y the comma becomes a full-width one, in G it is
  // dropped. Either way no ",$" is left inside the value.
  EXPECT_TRUE(stored.contains(QStringLiteral(",$Y1:公費，$Zx,$u")));
  EXPECT_TRUE(stored.contains(QStringLiteral(",$GA$B,$i")));
  EXPECT_FALSE(stored.contains(QStringLiteral(",$Z")));
  EXPECT_FALSE(stored.contains(QStringLiteral(",$B")));
}

TEST_F(RunsTest, UnreadableBasicRecordIsSkippedUntouched) {
  // Place file 1's basic file cut short: material 1001's basic record cannot be read.
  const QString path = platform::MapPath(store::BsyosiPath(1));
  // Material 1001 is record 0 of this file, so the cut at 100 bytes falls within its own record.
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.resize(100);
  f.close();
  const QByteArray before = testing::Read(store::BsyosiPath(1));
  const QByteArray holdingBefore = testing::Read(store::LsyosiPath(1));
  const QStringList lines{QStringLiteral("v;登録番号,C;定価"), QStringLiteral("1001,500")};
  CorrectionHeader h;
  ParseCorrectionHeader(lines[0], h);
  runner.RunBatchCorrection(h, lines, {true, true}, log);
  ASSERT_EQ(log.size(), 1);
  // Only the start is compared, as further error detail follows the last comma.
  EXPECT_TRUE(log[0].startsWith(QStringLiteral("1001,失敗,基本書誌リードエラー,")));
  EXPECT_EQ(testing::Read(store::BsyosiPath(1)), before);
  EXPECT_EQ(testing::Read(store::LsyosiPath(1)), holdingBefore);
}

TEST_F(RunsTest, FixedValueRunAutomatic) {
  CorrectionTargets t;
  for (int n : {123, 124, 125, 999}) t.AddNumber(n);
  t.AddNumber(1001);
  // Index 4 is 1001, the sole material in place file 1, so that file must come out byte for byte
  // the same.
  t.SetTicked(4, false);
  const QByteArray file1 = testing::Read(store::LsyosiPath(1));
  FixedValues v;
  v.chUkey = true;
  v.Eukey = QStringLiteral("2015/8/8");
  v.chBun = true;
  v.Ebunrui = QStringLiteral("913.6");
  // Captures v by reference, so v has to live until the run is over.
  editor.fixedValues = [&v](store::RegistrationForm& f) { ApplyFixedValues(v, f); };
  runner.RunListCorrection(t, true, false, {}, log);
  EXPECT_EQ(log, (QStringList{"000123,完了", "000124,完了", "000125,完了", "000999,失敗,書誌なし"}));
  // Success puts + before the six-digit number and clears the tick; failure puts - and keeps the
  // tick.
  EXPECT_EQ(t.entries().at(0).text, "+000123");
  EXPECT_FALSE(t.entries().at(0).ticked);
  EXPECT_EQ(t.entries().at(3).text, "-000999");
  EXPECT_TRUE(t.entries().at(3).ticked);
  EXPECT_EQ(StoredHolding(0, 122),
            ",$v123,$q1:図書,$b913.6,$M2:丸善,$w10,$E8,$c1080,$d1166,$Y3:図書費,$u2015/8/8,$y1:購入,$i9784000000000,"
            "$C1200,$p2001,$T春の本,$$");
  // 125 keeps 210 as its basic classification and gets 913.6 as its holding one; the basic records stay.
  EXPECT_TRUE(StoredHolding(0, 124).contains(QStringLiteral(",$b913.6,")));
  EXPECT_EQ(StoredBasic(0, 124), Basic(125, QStringLiteral("秋の本"), QStringLiteral("210")));
  EXPECT_EQ(testing::Read(store::LsyosiPath(1)), file1);
}

TEST_F(RunsTest, BookshopWithOrWithoutItsRoundings) {
  FixedValues v = DefaultFixedValues(mise, {}, {}, himoku, {}, {}, {}, 8);
  v.chMise = true;
  v.CBmise.text = QStringLiteral("3");
  // Expands the typed code 3 to the full entry and takes the rate 15 from that row of MISE.csv, so
  // it has to run before the values are applied.
  SelectBookshopByCodeIkkatu(v, mise);
  EXPECT_EQ(v.CBmise.text, "3:三省堂");
  EXPECT_EQ(v.Ewari, "15");
  store::RegistrationForm f;
  f.CBwsiki.items = store::RegistrationForm::WsikiItems();
  f.CBzsiki.items = store::RegistrationForm::ZsikiItems();
  ApplyFixedValues(v, f);
  EXPECT_EQ(f.CBmise.text, "3:三省堂");
  EXPECT_EQ(f.Ewari, "15");
  EXPECT_EQ(f.CBwsiki.itemIndex, 1);
  // Without this flag the shop's rate is not carried over, and the form keeps its own 7.
  v.tekiyouMset = false;
  store::RegistrationForm g;
  g.Ewari = QStringLiteral("7");
  ApplyFixedValues(v, g);
  EXPECT_EQ(g.Ewari, "7");
  // A tax rate with the recomputation gives new prices; the recomputation alone changes nothing.
  FixedValues z;
  z.miseAcalc = true;
  store::RegistrationForm p;
  p.Eteika = QStringLiteral("1000");
  ApplyFixedValues(z, p);
  EXPECT_TRUE(p.Ezprice.isEmpty());
  z.chZei = true;
  z.Eszei = QStringLiteral("10");
  ApplyFixedValues(z, p);
  EXPECT_EQ(p.Eszei, "10");
  // 1000 plus 10 percent tax, with no discount rate on the form.
  EXPECT_EQ(p.Ezprice, "1100");
}

TEST_F(RunsTest, DialogRunStoppedAtTheThirdMaterial) {
  CorrectionTargets t;
  for (int n : {123, 124, 125, 1001}) t.AddNumber(n);
  const QByteArray file0 = testing::Read(store::LsyosiPath(0));
  int shown = 0;
  // The callback stands in for the dialog. Its result decides how the run goes on: 1 is done, 0 is
  // a failure that moves to the next material, 9 is a failure that ends the run. Failures log that
  // number.
  runner.RunListCorrection(t, false, false,
                           [&] {
                             ++shown;
                             if (shown == 1) {
                               editor.form.Eteika = QStringLiteral("777");
                               // The runner has loaded the material into the editor before the
                               // callback, so editor.entry already gives the place to save to.
                               return correction::SaveCorrectedRecord(s, editor, editor.entry.placeFile,
                                                                      editor.entry.placeRecord, 0) == 0
                                          ? 1
                                          : 0;
                             }
                             return shown == 2 ? 0 : 9;
                           },
                           log);
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(log, (QStringList{"000123,完了", "000124,失敗,0", "000125,失敗,9"}));
  EXPECT_EQ(t.entries().at(2).text, "-000125");
  EXPECT_TRUE(t.entries().at(2).ticked);
  // Never reached, so it carries no mark and keeps its tick.
  EXPECT_EQ(t.entries().at(3).text, "001001");
  EXPECT_TRUE(t.entries().at(3).ticked);
  EXPECT_TRUE(StoredHolding(0, 122).contains(QStringLiteral(",$C777,")));
  EXPECT_EQ(StoredHolding(0, 123), Holding(124));
  EXPECT_EQ(StoredHolding(0, 124), Holding(125));
}

TEST_F(RunsTest, RefusedOffTheMainTerminalWhenLocking) {
  EXPECT_TRUE(RunRefusal(s).isEmpty());
  // Terminal 2 is refused while lock mode is 3, and accepted again once lock mode is 0.
  s.terminalNumber = 2;
  EXPECT_FALSE(RunRefusal(s).isEmpty());
  s.lockMode = 0;
  EXPECT_TRUE(RunRefusal(s).isEmpty());
}

TEST_F(RunsTest, BackupIntoAMountedFolder) {
  const QString drive = roots.data() + QStringLiteral("/../driveE");
  QDir().mkpath(drive);
  qputenv("LX_DRIVE_E", drive.toLocal8Bit());
  CorrectionTargets t;
  for (int n : {123, 124, 1001, 999}) t.AddNumber(n);
  t.Mark(2, u'+');
  // 123 and 124 share place file 0, which is listed once; the + on 1001 does not keep file 1 out,
  // and the unregistered 999 adds nothing.
  EXPECT_EQ(CollectBackupEntries(t), (QList<int>{0, 1}));
  t.Mark(0, u'-');
  t.Mark(1, u'-');
  // With both of its materials marked -, place file 0 drops out.
  EXPECT_EQ(CollectBackupEntries(t), (QList<int>{1}));
  BackupResult r;
  EXPECT_EQ(BackupFolderName(QDate(2016, 1, 11)), "SYOSIBK20160111");
  // Without zero padding both dates would give 2016111 and share one folder.
  EXPECT_NE(BackupFolderName(QDate(2016, 1, 11)), BackupFolderName(QDate(2016, 11, 1)));
  // Place file 2 was never created, yet the run returns 0: files that cannot be copied are
  // reported in r, and the others are still copied.
  ASSERT_EQ(RunRecordBackup(s, u'e', {0, 1, 2}, QDate(2016, 8, 4), r), 0);
  const QString folder = drive + QStringLiteral("/SYOSIBK20160804/");
  QByteArray copy;
  platform::ReadWholeFile(folder + QStringLiteral("BSYOSI0"), copy);
  EXPECT_EQ(copy, testing::Read(store::BsyosiPath(0)));
  platform::ReadWholeFile(folder + QStringLiteral("LSYOSI1"), copy);
  EXPECT_EQ(copy, testing::Read(store::LsyosiPath(1)));
  // Counts place files, so the missing basic and holding files of number 2 make one failed entry
  // but two failed files.
  EXPECT_EQ(r.failedEntries, 1);
  EXPECT_EQ(r.failedFiles, (QStringList{store::BsyosiPath(2), store::LsyosiPath(2)}));
  // The variable belongs to the process and would otherwise remain set for later tests.
  qunsetenv("LX_DRIVE_E");
}

}  // namespace
}  // namespace lx::ikkatu
