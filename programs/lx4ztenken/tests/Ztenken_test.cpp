// The inventory program on a hand-built collection: creating the medium from the main window, scanning,
// tally, comparison and merge, the write-back into the collection and the reports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "C_ztenken.h"
#include "CheckReports.h"
#include "inventory/CheckResults.h"
#include "inventory/CheckWriteBack.h"
#include "U_kekka.h"
#include "U_ztenken.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "store/collection/RecordUpdates.h"
#include "store/collection/SyosiRecords.h"
#include "inventory/CheckCreation.h"
#include "inventory/ScanSession.h"
#include "inventory/tests/TenkenFixture.h"
#include "windows/inventory/TenkenDialog.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

// Checks the inventory program inside the test process, against a small collection whose items
// have known numbers, places and loan states. The fixture pins the clock and writes the settings
// files; a test then builds a collection and makes a medium from it, in that order, because the
// medium is derived from the collection. Some tests click through the main window and wait for its
// background jobs, others call the scanning, tally, merge and write-back routines directly.
// Results are read back from the files on the drive and in the collection, often at fixed byte
// offsets, so a change of record layout shows up here.
extern const char kLxBuildText[];
// A const at namespace scope has internal linkage in C++ unless it was declared extern before; the
// declaration above is what lets other object files link to this text.
const char kLxBuildText[] = "Bld.060 2016.08.11";

namespace lx::ztenken {

using ui::testing::Click;
using tenken::BackupSyosiFiles;
using tenken::CheckStateMode;
using tenken::RecordCheckResults;
using tenken::RecordOutcome;
using tenken::SetCheckState;
using tenken::kBackupFailedText;
using tenken::kRecordedText;
using tenken::kRecordFailuresText;
using tenken::kRecordFoundQuestion;
using tenken::kRecordMissingQuestion;
using tenken::kRecordQuestionCaption;
namespace {

using tenken::testing::TenkenFixture;

// The creation's jobs have ended: the look for block files on the drive and, when it goes on, the writing
// (started as the look ends).
bool CreationEnded(QWidget* form) { return ui::testing::JobEnded(form) || ui::testing::JobEnded(form); }

class ZtenkenTest : public TenkenFixture {
 protected:
  ZtenkenTest() {
    // The pinned moment reappears in the expected texts: 2026/04/10 in the medium's base file,
    // 20260410-0905 as the name of a run, and 9:5, without leading zeros, in the check log.
    platform::SetTestClock(QDateTime(QDate(2026, 4, 10), QTime(9, 5)));
    // School number 0012 is the one the scanned codes must carry: 0012000001 is accepted as item
    // 1, 0099000001 is refused as another school's.
    PutFile(Data("LXBASEGYO/LXI/school.txt"), platform::ToCp932(QStringLiteral("0,0012\r\n1,東小学校\r\n")));
    // The row that starts with 4 is the registration format; ReadRegistrationFormat returns what
    // follows the 4, here eight values.
    PutFile(Data("LXBASEGYO/LXI/lsysenv.txt"), "3,0,5\r\n4,0,10,1,1,2,3,5,6\r\n7,1\r\n");
    PutFile(roots.local() + "/LX4LENV/ltanmatu.txt", "0,3\r\n49,0\r\n");
  }
  // The clock is set through a free function and so outlives the fixture object; without this call
  // the pinned time would carry over into later tests.
  ~ZtenkenTest() override { platform::ClearTestClock(); }
  // Five items in block 0 and two in block 2: 5 lent and reserved, 6 discarded, 2001 reserved, 2500 withdrawn.
  void BuildCollection() {
    // The fields are number, place file, record in that file, state, holding text, lent, reserved
    // and basic text. Numbers and places deliberately differ: number 1 lies at file 0, record 2,
    // and is written "1,0,2" in result lists. Seven items are built but six count as held, since 6
    // is discarded; the withdrawn 2500 still counts, and is lent.
    Build({
        {1, 0, 2, store::kStateRegistered, ",$T1ねこの本,$b913,$u2015/4/1,$Y1:図書費,$", 0, 0, ",$T1ねこの本,$v1,$"},
        {2, 0, 3, store::kStateRegistered, ",$Tいぬ,$v2,$q1,$b400,$", 0, 0, ",$Tいぬ,$"},
        {5, 0, 0, store::kStateRegistered, ",$Tかめ,$b913,$Z0b,$", 1, 1, ",$Tかめ,$U0,$"},
        {6, 0, 1, store::kStateDestroyed, ",$Tこわれた本,$", 0, 0, QString()},
        {7, 0, 4, store::kStateRegistered, ",$Tとり,$", 0, 0, ",$Tとり,$"},
        {2001, 1, 0, store::kStateRegistered, ",$Tうま,$bK913,$", 0, 1, ",$Tうま,$"},
        {2500, 1, 1, store::kStateWithdrawn, ",$Tしか,$U1,$", 1, 0, ",$Tしか,$U1,$"},
    });
  }
  // A medium on E: made by the creation routines.
  void MakeMedium(QChar drive = QLatin1Char('E')) {
    // Makes the medium without the window, so the format and the school must be filled in by hand
    // before Prepare and CreateMedium run. The collection has to exist already.
    CZtenken p;
    p.registrationFormat = ReadRegistrationFormat();
    p.session.school.schoolNumberText = "0012";
    p.session.school.schoolName = "東小学校";
    p.Prepare();
    bool copied = false;
    // A failed ASSERT leaves just this helper, not the calling test, which would go on without a
    // complete medium.
    ASSERT_EQ(p.CreateMedium(drive, 1, 2500, "1", "2500", false, {}, copied), 0);
  }
};

// Follows the window from the count to the written medium, then creates twice more over existing
// block files, once refused and once allowed.
TEST_F(ZtenkenTest, MainWindowPreparesAndCreatesTheMedium) {
  BuildCollection();
  // The portable checker in the program folder, as the installation has it.
  const QString bin = qEnvironmentVariable("LX_TEST_BIN_DIR");
  PutFile(Data("LX4/Bin/lx4tenken"), GetFile(bin + "/lx4tenken"));
  // GetFile and PutFile pass on the bytes alone, so the permission bits of the executable are
  // copied separately.
  QFile::setPermissions(Data("LX4/Bin/lx4tenken"), QFile::permissions(bin + "/lx4tenken"));
  ui::TestScript script;
  EXPECT_FALSE(PortableCheckerFiles().isEmpty());
  CZtenken program;
  TMainForm form(program);
  form.show();
  QCoreApplication::processEvents();  // its activation first
  Click(form.Bcheck);
  // The count runs as a job after the click returns; the labels below may be read once it has
  // ended.
  ASSERT_TRUE(ui::testing::JobEnded(&form));
  EXPECT_EQ(form.Ltourokunum->text(), "6");
  EXPECT_EQ(form.Lzmax->text(), "2500");
  // Items 5 and 2500 are lent; being withdrawn does not take 2500 out of this figure.
  EXPECT_EQ(form.Lkasidasinum->text(), "2");
  EXPECT_EQ(form.Eendnum->text(), "2500");
  EXPECT_TRUE(form.BBok->isEnabled());
  // Two blocks at 32 each make 64, and the portable checker adds its own size while its box is
  // ticked.
  EXPECT_EQ(form.LdiskTag, 64 + PortableCheckerKb());
  Click(form.CBcopyfile);
  ASSERT_FALSE(form.CBcopyfile->isChecked());
  EXPECT_EQ(form.Ldisk->text(), "64");
  Click(form.CBcopyfile);
  // The host may not list an E: drive, so the entry is added when it is missing; the key loop
  // below needs it to exist in order to end.
  if (form.CBdrive->findText("E:") < 0) form.CBdrive->addItem("E:");
  // The drive picked with the arrow key.
  while (form.CBdrive->currentIndex() < form.CBdrive->findText("E:")) ui::testing::Key(form.CBdrive, Qt::Key_Down);
  Click(form.BBok);
  ASSERT_TRUE(CreationEnded(&form));
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().last().text, kCreatedText);
  // Row 3 is the range, row 4 the highest number and the held count, row 5 the number to check and
  // the number lent. Row 2 is the registration format from the settings.
  EXPECT_EQ(MediumFile("tenkenbase.txt"),
            platform::ToCp932(QStringLiteral("0,2026/04/10\r\n1,0012,東小学校\r\n2,0,10,1,1,2,3,5,6\r\n3,1,2500\r\n4,2500,6\r\n5,6,2\r\n")));
  // A block holds a thousand numbers, and number n belongs to block (n − 1) / 1000: 1 to 7 give
  // block 0, 2001 and 2500 give block 2. Block 1 has no items and gets no entry.
  EXPECT_EQ(MediumFile("tenkenentory.txt"), "0\r\n2\r\n");
  EXPECT_EQ(MediumFile("LX4TENKEN.0").size(), 32000);
  EXPECT_EQ(MediumFile("LX4TENKEN.exe"), GetFile(bin + "/lx4tenken"));
  EXPECT_FALSE(form.BBok->isEnabled());

  // A second creation asks before it replaces the block files; No changes nothing, Yes writes them anew.
  const auto createAgain = [&](ui::Answer answer) {
    // A finished creation leaves the OK button disabled, so the count has to run again before the
    // button can be clicked.
    Click(form.Bcheck);
    EXPECT_TRUE(ui::testing::JobEnded(&form));
    script.Clear();
    // The answer is queued before the click because the question comes up while the creation is
    // running, with nobody there to answer it.
    script.Push(answer);
    Click(form.BBok);
    EXPECT_TRUE(CreationEnded(&form));
    QStringList texts;
    for (const auto& b : script.boxes()) texts << b.text;
    EXPECT_EQ(script.boxes().value(0).caption, kOverwriteCaption);
    return texts;
  };
  // Three bytes stand in for an earlier block file: still "old" after No, 32000 bytes long after
  // Yes.
  PutFile(Drive() + "/LX4TENKEN.2", "old");
  EXPECT_EQ(createAgain(ui::Answer::No), (QStringList{kOverwriteQuestion, kCreationStoppedText}));
  EXPECT_EQ(MediumFile("LX4TENKEN.2"), "old");
  EXPECT_FALSE(form.PBdata->isVisible());
  EXPECT_FALSE(form.Lkiroku->isVisible());
  EXPECT_EQ(createAgain(ui::Answer::Yes), (QStringList{kOverwriteQuestion, kCreatedText}));
  EXPECT_EQ(MediumFile("LX4TENKEN.2").size(), 32000);
}

// A medium of many blocks is written while the window paints and keeps its timers: a timer of the window
// fires while the bar shows the writing under way, under the wait cursor, and the medium is whole at the end.
TEST_F(ZtenkenTest, TheWindowKeepsItsTimersWhileTheMediumIsWritten) {
  QList<Item> items;
  // Numbers 1, 1001, 2001 and so on up to 299001 put one item in each of 300 blocks, which makes
  // the writing long enough for the timer to fire in the middle of it.
  for (int k = 0; k < 300; ++k) items.append({k * 1000 + 1, 0, k, store::kStateRegistered, ",$Tほん,$b913,$"});
  Build(items);
  ui::TestScript script;
  CZtenken program;
  TMainForm form(program);
  form.show();
  QCoreApplication::processEvents();
  Click(form.Bcheck);
  ASSERT_TRUE(ui::testing::JobEnded(&form));
  if (form.CBcopyfile->isChecked()) Click(form.CBcopyfile);
  if (form.CBdrive->findText("E:") < 0) form.CBdrive->addItem("E:");
  ui::testing::Choose(form.CBdrive, form.CBdrive->findText("E:"));
  struct Tick {
    int bar;
    bool waitCursor;
  };
  QList<Tick> during;  // each firing while the medium was being written
  // Declared after the form and the list, the timer is destroyed before them, so its callback
  // cannot run with dangling references.
  QTimer timer(&form);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // Firings before the writing has moved the bar, and those after its label is hidden again, are
    // left out.
    if (!form.Lkiroku->isVisible() || form.PBdata->value() == 0) return;
    const QCursor* c = QApplication::overrideCursor();
    // overrideCursor returns null when no override is set, so the pointer is tested before its
    // shape is read.
    during.append({form.PBdata->value(), c && c->shape() == Qt::WaitCursor});
  });
  // A Qt timer with interval 0 fires whenever the event loop has handled its pending events; if
  // the writing blocked the loop, no firing would be recorded.
  timer.start(0);
  Click(form.BBok);
  ASSERT_TRUE(CreationEnded(&form));
  timer.stop();
  ASSERT_FALSE(during.isEmpty());
  // A first firing at the full bar would mean that the window came to life only after the work was
  // done.
  EXPECT_LT(during.front().bar, form.PBdata->maximum());
  EXPECT_TRUE(during.front().waitCursor);
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().last().text, kCreatedText);
  // Two steps for each of the 300 blocks and two more make 602.
  EXPECT_EQ(form.PBdata->maximum(), 2 * 300 + 2);
  EXPECT_EQ(MediumFile("LX4TENKEN.299").size(), 32000);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The preparation and the re-count scan the collection while the window paints and keeps its timers: a timer
// of the window fires under the wait cursor before the figures are shown, and the figures are those of the
// whole collection, then of the range.
TEST_F(ZtenkenTest, TheWindowKeepsItsTimersWhileTheCollectionIsScanned) {
  QList<Item> items;
  // Each item has a place file of its own, and every third one is lent: k = 0, 3, … 297, which is
  // 100 items.
  for (int k = 0; k < 300; ++k) items.append({k * 1000 + 1, k, 0, store::kStateRegistered, ",$Tほん,$b913,$", static_cast<char>(k % 3 == 0)});
  Build(items);
  CZtenken program;
  TMainForm form(program);
  form.show();
  QCoreApplication::processEvents();
  int waitingFirings = 0;  // firings under the wait cursor before the figures were shown
  QTimer timer(&form);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    const QCursor* c = QApplication::overrideCursor();
    // The empty label marks the time before the figures are shown.
    if (form.Ltenkennum->text().isEmpty() && c && c->shape() == Qt::WaitCursor) ++waitingFirings;
  });
  timer.start(0);
  Click(form.Bcheck);
  ASSERT_TRUE(ui::testing::JobEnded(&form));
  EXPECT_GT(waitingFirings, 0);
  EXPECT_EQ(form.Ltourokunum->text(), "300");
  EXPECT_EQ(form.Ltenkennum->text(), "300");
  EXPECT_EQ(form.Lkasidasinum->text(), "100");
  EXPECT_EQ(form.Lzmax->text(), "299001");
  EXPECT_EQ(form.LdiskTag, 300 * 32 + (form.CBcopyfile->isChecked() ? PortableCheckerKb() : 0));

  waitingFirings = 0;
  // The label still holds the first count and must be emptied, or the callback would count no
  // firing during the second scan.
  form.Ltenkennum->clear();
  Click(form.CBhani);
  ui::testing::Retype(form.Eendnum, "100000");
  Click(form.Bsum);
  ASSERT_TRUE(ui::testing::JobEnded(&form));
  timer.stop();
  EXPECT_GT(waitingFirings, 0);
  EXPECT_EQ(form.Ltenkennum->text(), "100");  // 1, 1001, … 99001
  // Lent items within the range are k = 0, 3, … 99, which is 34.
  EXPECT_EQ(form.Lkasidasinum->text(), "34");
  // The size follows the range: the 100 items lie in 100 blocks.
  EXPECT_EQ(form.LdiskTag, 100 * 32 + (form.CBcopyfile->isChecked() ? PortableCheckerKb() : 0));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ZtenkenTest, SettingsValues) {
  EXPECT_EQ(NumberBoxValue("0000123456"), 123456);
  // Text that is not a number counts as 0 and raises no error.
  EXPECT_EQ(NumberBoxValue("ABC"), 0);
  QString n, u;
  // The product, 8,192,000,000 bytes, does not fit in a 32-bit int, hence the qint64. It is about
  // 7.6 GB and is cut, not rounded, to 7.
  ASSERT_TRUE(FreeSpaceText(qint64(2000000) * 8 * 512, n, u));
  EXPECT_EQ(n + u, "7GB");
  // Two megabytes are still given in KB.
  ASSERT_TRUE(FreeSpaceText(2048 * 1024, n, u));
  EXPECT_EQ(n + u, "2048KB");
  EXPECT_EQ(ReadRegistrationFormat(), "0,10,1,1,2,3,5,6");
  // With seven values in place of eight the whole format is rejected and comes back empty, not in
  // part.
  PutFile(Data("LXBASEGYO/LXI/lsysenv.txt"), "4,0,10,1,1,2,3,5\r\n");
  EXPECT_EQ(ReadRegistrationFormat(), "");
}

// Runs one session from loading to closing, with a good, a repeated, a foreign, a malformed, an
// unknown and an empty scan, then compares the files left on the medium.
TEST_F(ZtenkenTest, ScanningRecordsCountsLogsAndSavesAtClose) {
  BuildCollection();
  MakeMedium();
  // Written before LoadMedium, so that the session finds the setting when it loads the medium.
  PutFile(Drive() + "/tenkenenv.txt", "0,1\r\n");  // lent items lock the entry
  tenken::CheckMedium medium;
  tenken::ScanSession s(medium);
  QString message;
  ASSERT_EQ(s.LoadMedium(QLatin1Char('E'), message), 0);
  EXPECT_EQ(medium.base.toCheck, 6);
  EXPECT_EQ(medium.history, QStringList{"1::20260410-0905"});
  // A full code and a bare number lead to the same kind of record: this one is item 1, and the "5"
  // below is item 5.
  tenken::ScanOutcome o = s.HandleScan("0012000001");
  EXPECT_EQ(o.msg, "1  点検OK");
  EXPECT_FALSE(o.lock);
  o = s.HandleScan("5");
  EXPECT_TRUE(o.lock);
  EXPECT_EQ(o.msg2, "貸出中／");
  // The repeated scan is reported but not counted: the checked figure below stays at 2 and the run
  // list has 1 once.
  o = s.HandleScan("1");
  EXPECT_EQ(o.msg, "1既に点検スミの資料です。");
  o = s.HandleScan("1012000001");
  EXPECT_EQ(o.msg2, "バーコード形式が指定外です！（識別コード）");
  EXPECT_TRUE(o.beep);
  o = s.HandleScan("0099000001");
  EXPECT_EQ(o.msg2, "他校の資料です！");
  // A malformed code is logged cleaned: it can add no line of its own to the check log.
  o = s.HandleScan("10120\r\nEnd tenken//9:5,9,");
  EXPECT_TRUE(o.beep);
  // 1500 belongs to block (1500 − 1) / 1000 = 1, for which no file was made.
  o = s.HandleScan("1500");  // no block 1 on the medium
  EXPECT_EQ(o.result, -1);
  o = s.HandleScan("");
  EXPECT_EQ(o.result, -1);
  EXPECT_EQ(medium.base.checked, 2);
  EXPECT_EQ(medium.base.lent, 1);
  EXPECT_EQ(medium.base.anomalies, 2);
  EXPECT_EQ(medium.runList, (QStringList{"1", "5::貸出中／"}));
  QString msg;
  // Undo takes the run list line as it stands, caution text included, and lowers the checked count
  // from 2 to 1.
  ASSERT_EQ(s.Undo("5::貸出中／", msg), 0);
  EXPECT_EQ(msg, "5  直前取消スミ");
  EXPECT_EQ(medium.base.checked, 1);
  EXPECT_EQ(medium.base.lent, 1);  // cautions are not taken back
  // The recount works out the figures afresh, so the caution of the undone item 5 now disappears
  // as well.
  ASSERT_EQ(s.ReTally(), 0);
  EXPECT_EQ(medium.base.lent, 0);
  QString kept;
  ASSERT_EQ(s.Close(kept), 0);
  const QString base = platform::FromCp932(MediumFile("tenkenbase.txt"));
  EXPECT_TRUE(base.endsWith("5,6,2\r\n6,1\r\n7,0,0,0,0,0\r\n10,2026/04/10-09:05,1\r\n")) << base.toStdString();
  EXPECT_EQ(MediumFile("tenkenrireki.txt"), "1::20260410-0905\r\n");
  // The run file is named after the history entry and lists 1 alone, since 5 was undone.
  EXPECT_EQ(MediumFile("20260410-0905.txt"), "1\r\n");
  // The log is not rolled back: the line for 5 stays after its undo. In the malformed code the
  // carriage return, the line feed and the space each become a question mark, and the empty scan
  // is logged as 0.
  EXPECT_EQ(MediumFile("tlog-20260410.txt").toStdString(), std::string(
            "Start tenken//9:5\r\nLocked data(5)//kasi/\r\nBarCode Err 1(1012000001)\r\nOtherSchool Err(0099000001)\r\n"
            "BarCode Err 2(10120??End?tenken//9:5,9,)\r\n"
            "Izyou data(1500)//-1\r\nIzyou data(0)//-1\r\nEnd tenken//9:5,1,\r\n"));
  // A second load in the same run is refused while scans are pending.
  medium.runList = {"7"};
  EXPECT_EQ(s.LoadMedium(QLatin1Char('E'), message), 1);
  EXPECT_EQ(message, tenken::kAlreadyWorkingText);
}

TEST_F(ZtenkenTest, CloseReportsAFailedSaveAndKeepsTheRun) {
  BuildCollection();
  MakeMedium();
  tenken::CheckMedium medium;
  tenken::ScanSession s(medium);
  QString message;
  ASSERT_EQ(s.LoadMedium(QLatin1Char('E'), message), 0);
  s.HandleScan("1");
  QDir(Drive()).removeRecursively();  // the medium was taken out
  QString kept;
  // With the drive folder gone the save fails, but the run list is put into another file, whose
  // path comes back in kept.
  EXPECT_EQ(s.Close(kept), -1);
  ASSERT_FALSE(kept.isEmpty());
  EXPECT_EQ(GetFile(kept), "1\r\n");
}

TEST_F(ZtenkenTest, TallyComparisonAndMerge) {
  BuildCollection();
  MakeMedium('E');
  // The previous check on F: had 1 and 2001 missing; another medium on G: scanned 7.
  qputenv("LX_DRIVE_F", (roots.base() + "/driveF").toLocal8Bit());
  // These variables map drive letters to folders, and must be set before MakeMedium writes to F:
  // and G:.
  qputenv("LX_DRIVE_G", (roots.base() + "/driveG").toLocal8Bit());
  QDir().mkpath(roots.base() + "/driveF");
  QDir().mkpath(roots.base() + "/driveG");
  MakeMedium('F');
  MakeMedium('G');
  tenken::CheckMedium m;
  tenken::CautionFlags f;
  m.setDrive(tenken::DriveRole::Scanning, 'E');
  // WriteCheckRecord writes to whichever drive holds the Scanning role, so the role is moved
  // before each loop.
  for (int n : {1, 5, 7}) m.WriteCheckRecord(1, n, f);
  m.setDrive(tenken::DriveRole::Scanning, 'F');
  for (int n : {2, 5, 7, 2500}) m.WriteCheckRecord(1, n, f);
  m.setDrive(tenken::DriveRole::Scanning, 'G');
  for (int n : {2, 7}) m.WriteCheckRecord(1, n, f);

  CheckResults r;
  ResultFigures cur, prev;
  QStringList entries;
  m.setDrive(tenken::DriveRole::Result, 'E');
  ASSERT_EQ(r.Tally(m, tenken::DriveRole::Result, entries, cur, r.currentMissing), 0);
  EXPECT_EQ(entries, (QStringList{"0,LX4TENKEN.0", "2,LX4TENKEN.2"}));
  // Missing means held but not scanned: 1, 2, 5, 7, 2001 and 2500 without 1, 5 and 7. The
  // discarded 6 is not listed.
  EXPECT_EQ(r.currentMissing, (QStringList{"2,0,3", "2001,1,0", "2500,1,1"}));
  EXPECT_EQ(cur.t.held, 6);
  EXPECT_EQ(cur.t.checked, 3);
  EXPECT_EQ(cur.t.locationTotal[1], 1);
  EXPECT_EQ(cur.t.withdrawn, 1);
  m.setDrive(tenken::DriveRole::Comparison, 'F');
  ASSERT_EQ(r.Tally(m, tenken::DriveRole::Comparison, entries, prev, r.previousMissing), 0);
  EXPECT_EQ(r.previousMissing, (QStringList{"1,0,2", "2001,1,0"}));
  // Compare(0) keeps entries missing in both checks, Compare(1) those missing only now, Compare(2)
  // those missing only before; the result is left in working and its size is returned.
  EXPECT_EQ(r.Compare(0), 1);
  EXPECT_EQ(r.working, QStringList{"2001,1,0"});
  EXPECT_EQ(r.Compare(1), 2);
  EXPECT_EQ(r.working, (QStringList{"2,0,3", "2500,1,1"}));
  EXPECT_EQ(r.Compare(2), 1);
  EXPECT_EQ(r.working, QStringList{"1,0,2"});
  r.previousMissing.clear();
  // With an empty earlier list nothing is common, and all three current entries count as newly
  // missing.
  EXPECT_EQ(r.Compare(0), 0);
  EXPECT_EQ(r.Compare(1), 3);

  // Merge G: into E: only 2 is taken over (7 was scanned on both).
  m.setDrive(tenken::DriveRole::Merge, 'G');
  EXPECT_EQ(CheckResults::MergeCheckBlock(m, 0), 1);
  EXPECT_EQ(CheckResults::MergeCheckBlock(m, 2), 0);
  // Number 2 is the second 32-byte record of block 0, and byte 30 of a record is its check mark.
  EXPECT_EQ(MediumFile("LX4TENKEN.0")[1 * 32 + 30], 1);
  m.setDrive(tenken::DriveRole::Merge, 'H');
  // H: has no medium; the merge answers with a negative code, which cannot be mistaken for 0
  // records taken over.
  EXPECT_EQ(CheckResults::MergeCheckBlock(m, 0), -2);
  // Environment variables belong to the process, so they are removed before other tests run.
  qunsetenv("LX_DRIVE_F");
  qunsetenv("LX_DRIVE_G");
}

// A comparison reports its progress through the outer list every thousand entries and once at its end.
TEST(CompareProgressTest, EveryThousandEntriesAndAtTheEnd) {
  tenken::CheckResults r;
  for (int n = 1; n <= 2500; ++n) r.currentMissing << QString("%1,0,%2").arg(n).arg(n - 1);
  r.previousMissing << "7,0,6";
  QList<std::pair<int, int>> heard;
  // Of 2500 current entries just number 7 is also in the earlier list, leaving 2499. Progress
  // counts entries examined, not matches.
  EXPECT_EQ(r.Compare(1, [&heard](int done, int total) { heard.append({done, total}); }), 2499);
  EXPECT_EQ(heard, (QList<std::pair<int, int>>{{1000, 2500}, {2000, 2500}, {2500, 2500}}));
}

// In the $U field 0 is normal, 1 withdrawn and 2 missing. Negative results leave the text as it
// was: -1 withdrawn and excluded, -2 already missing, -3 already normal, -4 found without a state
// field, -5 no fields at all. A new field goes right after the key in a basic record, and after $v
// in a holding record.
TEST(CheckStateTest, StateFieldRules) {
  using store::RecordKind;
  struct Case {
    QString text;
    RecordKind kind;
    CheckStateMode mode;
    bool exclude;
    int result;
    QString after;
  } cases[] = {
      {"0000/0001,$Tねこ,$", RecordKind::Basic, CheckStateMode::Missing, false, 0, "0000/0001,$U2,$Tねこ,$"},
      {"0000/0001,$v1,$q2,$", RecordKind::Holding, CheckStateMode::Missing, false, 0, "0000/0001,$v1,$U2,$q2,$"},
      {"0000/0001,$Tねこ,$", RecordKind::Basic, CheckStateMode::Found, false, -4, "0000/0001,$Tねこ,$"},
      {",$U1,$T", RecordKind::Basic, CheckStateMode::Missing, true, -1, ",$U1,$T"},
      {",$U1,$T", RecordKind::Basic, CheckStateMode::Missing, false, 0, ",$U2,$T"},
      {",$U1,$T", RecordKind::Basic, CheckStateMode::Found, false, 0, ",$U0,$T"},
      {",$U2,$T", RecordKind::Basic, CheckStateMode::Missing, false, -2, ",$U2,$T"},
      {",$U2,$T", RecordKind::Basic, CheckStateMode::Found, false, 0, ",$U0,$T"},
      {",$U0,$T", RecordKind::Basic, CheckStateMode::Found, false, -3, ",$U0,$T"},
      {"0000/0001", RecordKind::Basic, CheckStateMode::Missing, false, -5, "0000/0001"},
  };
  for (Case& c : cases) {
    // SetCheckState edits its argument in place, so it works on a copy and the untouched case text
    // remains for the failure message.
    QString t = c.text;
    EXPECT_EQ(SetCheckState(t, c.kind, c.mode, c.exclude), c.result) << c.text.toStdString();
    EXPECT_EQ(t, c.after) << c.text.toStdString();
  }
}

TEST_F(ZtenkenTest, WriteBackRecordsMissingAndFoundByteForByte) {
  BuildCollection();
  frame::Session session;
  session.lockMode = 3;
  session.lockWait = 1;
  session.terminalNumber = 1;
  QDir().mkpath(Data("LXBASEGYO/HAITA"));
  // Taken before anything is written, to show that the backup is an exact copy.
  const QByteArray lsyosiBefore = GetFile(Data("LXBASEDAT/ZLDATA/LSYOSI0"));
  // The entry "x" cannot be read as a place, yet the backup succeeds for the others; a list with
  // no usable entry, as below, gives -1.
  ASSERT_EQ(BackupSyosiFiles({"1,0,2", "2,0,3", "x"}, "-20260410-0905"), 0);
  EXPECT_EQ(GetFile(Data("LXBASEDAT/BKup/ZLDATA/LSYOSI0-20260410-0905")), lsyosiBefore);
  EXPECT_TRUE(QFile::exists(Data("LXBASEDAT/BKup/ZBDATA/BSYOSI0-20260410-0905")));
  EXPECT_EQ(BackupSyosiFiles({"bad"}, "-x"), -1);

  // Each entry ends in one tally: 1 and 2 are written, 2500 is left alone because withdrawn items
  // are excluded, and 7 really lies at (0, 4).
  const RecordOutcome o = RecordCheckResults(session, {"1,0,2", "2,0,3", "2500,1,1", "7,0,9"}, CheckStateMode::Missing, true);
  EXPECT_EQ(o.written, 2) << o.failed << " " << o.moved;
  EXPECT_EQ(o.unchanged, 1);  // 2500 is withdrawn and kept
  EXPECT_EQ(o.moved, 1);      // number 7 is not at place (0, 9)
  QString units;
  ASSERT_EQ(store::ReadBsyosiRecord(0, 2, units), 0);
  EXPECT_EQ(units, "0000/0002,$U2,$T1ねこの本,$v1,$\r\n");
  ASSERT_EQ(store::ReadLsyosiRecord(0, 3, units), 0);
  EXPECT_EQ(units, "0000/0003,$Tいぬ,$v2,$U2,$q1,$b400,$\r\n");
  // Records have a fixed 4096 bytes, so record 2 starts at 8192. The line end sits in the last
  // four bytes as UTF-16, and the gap before it is filled with zeros.
  const QByteArray rec = GetFile(Data("LXBASEDAT/ZBDATA/BSYOSI0")).mid(2 * 4096, 4096);
  EXPECT_EQ(rec.right(4), platform::ToUtf16Le("\r\n"));
  EXPECT_EQ(rec.mid(rec.size() - 6, 2), QByteArray(2, '\0'));
  const QByteArray zentory = GetFile(Data("LXBASEDAT/ZENTORY/Zentory0"));
  // Eight bytes per number, with the state in byte 4. Missing is 3 here, although the $U field
  // says 2.
  EXPECT_EQ(zentory[0 * 8 + 4], 3);
  EXPECT_EQ(zentory[1 * 8 + 4], 3);
  // This file is indexed by place, not by number: 20 bytes per record, with byte 17 following the
  // $U value.
  EXPECT_EQ(GetFile(Data("LXBASEDAT/ZTOUKEI/Ztoukei0"))[2 * 20 + 17], 2);
  // Number 2500 is entry (2500 − 1) % 1000 = 499 of block 2, and its withdrawn state is unchanged.
  EXPECT_EQ(GetFile(Data("LXBASEDAT/ZENTORY/Zentory2"))[499 * 8 + 4], 2);

  // Found again: the missing mark goes back to normal; the slot is in the collection again.
  const RecordOutcome f = RecordCheckResults(session, {"1,0,2"}, CheckStateMode::Found, false);
  EXPECT_EQ(f.written, 1);
  ASSERT_EQ(store::ReadBsyosiRecord(0, 2, units), 0);
  EXPECT_EQ(units, "0000/0002,$U0,$T1ねこの本,$v1,$\r\n");
  EXPECT_EQ(GetFile(Data("LXBASEDAT/ZENTORY/Zentory0"))[4], 1);
  EXPECT_EQ(GetFile(Data("LXBASEDAT/ZTOUKEI/Ztoukei0"))[2 * 20 + 17], 0);
}

TEST_F(ZtenkenTest, AnInsertedStateThatDoesNotFitIsRefusedAndCounted) {
  // With its key, field marks and line end the text takes 2046 UTF-16 units, or 4092 of the 4096
  // bytes. Inserting ",$U2" needs eight more, and four are free.
  Build({{3, 0, 0, store::kStateRegistered, QString(), 0, 0, ",$T" + QString(2030, QChar(0x3042)) + ",$"}});
  frame::Session session;
  const QByteArray before = GetFile(Data("LXBASEDAT/ZBDATA/BSYOSI0"));
  const RecordOutcome o = RecordCheckResults(session, {"3,0,0"}, CheckStateMode::Missing, false);
  EXPECT_EQ(o.failed, 1);
  EXPECT_EQ(GetFile(Data("LXBASEDAT/ZBDATA/BSYOSI0")), before);
  // The entry of number 3 keeps state 1, so the list and the record still agree after the refusal.
  EXPECT_EQ(GetFile(Data("LXBASEDAT/ZENTORY/Zentory0"))[2 * 8 + 4], 1);
}

TEST_F(ZtenkenTest, ReportsHoldEveryEntryWithCommasReplaced) {
  BuildCollection();
  PutFile(Data("LXBASEGYO/LXI/HIMOKU.csv"), platform::ToCp932(QStringLiteral("1,図書費,予算\r\n")));
  ReportInput in;
  in.processing = 1;
  in.startDate = "2026/04/10";
  in.current.computed = true;
  in.current.total = 6;
  in.current.makeDate = "2026/04/01";
  in.current.lastCheck = "2026/04/09-10:00";
  in.current.t.checked = 3;
  // The position in the list is the expense number: $Y1 picks element 1, whose fields after the
  // first are joined without their comma.
  QStringList expense{"0:不明", "1,図書費,予算"};
  // No record exists at place (5, 5); the entry still yields a row, with a read failure text as
  // its title, so the report loses no line.
  in.rows = ResultRows({"1,0,2", "2,0,3", "9,5,5"}, expense);
  ASSERT_EQ(in.rows.size(), 3);
  EXPECT_EQ(in.rows[0], (QStringList{"1", "1", " ねこの本", "", "2015/4/1", "1:図書費予算", "913", "", "", ""}));
  EXPECT_EQ(in.rows[2][2], "書誌リード失敗");
  const QStringList summary = ReportLines(in, 2, 0);
  EXPECT_EQ(summary[0], "2,1,0");
  EXPECT_EQ(summary[1], "0,0,蔵書点検結果の集計：,2026/04/10");
  EXPECT_EQ(summary[5], "点検対象数：,6");
  EXPECT_EQ(summary[8], "総不明数：,3");
  EXPECT_EQ(ReportLines(in, 2, 1)[1], "蔵書点検結果の集計：,2026/04/10");
  EXPECT_EQ(ReportLines(in, 0, 9)[0], "蔵書点検結果の集計：,2026/04/10");
  const QStringList list = ReportLines(in, 3, 0);
  EXPECT_EQ(list[0], "3,1,0");
  EXPECT_EQ(list[1], "蔵書点検結果の不明資料一覧,2026/04/10");
  EXPECT_EQ(list[5], "番号,登録番号,書名,出版年,受入年月日,費目,分類,状態");
  // The space at the start of the title in the row is printed as an underscore.
  EXPECT_EQ(list[6], "1,1,_ねこの本,,2015/4/1,1:図書費予算,913,,,");
  // Six heading lines and three rows.
  EXPECT_EQ(list.size(), 9);
  // The same input is reused; the processing value alone turns it into a comparison report, which
  // ends with the three counts.
  in.processing = 4;
  in.counts = {0, 2, 0};
  const QStringList cmp = ReportLines(in, 0, 9);
  EXPECT_EQ(cmp[0], "蔵書点検結果の照合,2026/04/10");
  EXPECT_EQ(cmp.last(), "　,0,2,0");
  ASSERT_EQ(SaveReport(kTenkenPrintDataPath, list), 0);
  EXPECT_TRUE(GetFile(roots.local() + "/LX4FPTMP/lx4fptenkendata.$$$").startsWith("3,1,0\r\n"));
}

}  // namespace
}  // namespace lx::ztenken

namespace lx::ztenken {
namespace {

using ui::testing::Click;

TEST_F(ZtenkenTest, ARecordLockedByAnotherTerminalIsSkippedAndCounted) {
  BuildCollection();
  frame::Session session;
  session.lockMode = 3;
  session.lockWait = 1;
  session.terminalNumber = 1;
  // Another terminal's registration holds the basic file of place file 0.
  PutFile(Data("LXBASEGYO/HAITA/bsyosi0_H.txt"), "7\r\nOTHERPC\r\n1\r\n2026/04/10 09:05:00\r\n");
  const QByteArray basic = GetFile(Data("LXBASEDAT/ZBDATA/BSYOSI0"));
  // Number 1 has a basic and a holding record in separate files, and just the basic file is
  // locked. The holding record is therefore marked missing while the basic one stays as it was,
  // and the item counts as failed.
  const RecordOutcome o = RecordCheckResults(session, {"1,0,2"}, CheckStateMode::Missing, false);
  EXPECT_EQ(o.failed, 1);
  EXPECT_EQ(GetFile(Data("LXBASEDAT/ZBDATA/BSYOSI0")), basic);
  QString units;
  ASSERT_EQ(store::ReadLsyosiRecord(0, 2, units), 0);
  EXPECT_TRUE(units.contains(",$U2")) << units.toStdString();
  EXPECT_EQ(GetFile(Data("LXBASEDAT/ZENTORY/Zentory0"))[4], 3);  // the holding record was written
  EXPECT_TRUE(QFile::exists(Data("LXBASEGYO/HAITA/bsyosi0_H.txt")));  // the other terminal's lock stays
}

}  // namespace
}  // namespace lx::ztenken
