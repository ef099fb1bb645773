// The system check on hand-built trees: the report's lines in the walk's order, the option rules, the
// progress and the saved file byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <unistd.h>

#include "SystemCheck.h"
#include "U_chsys.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

// GoogleTest finds PrintTo by the argument's namespace, so it has to stand in QString's own, which
// these macros open if Qt was built with one. Failed comparisons then print the text itself.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
QT_END_NAMESPACE

namespace lx::chsys {
namespace {

// A file with given contents, dated 5 August 2016.
void Put(const QString& suitePath, const QByteArray& bytes = "x") {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  QFile f(native);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  // The bytes must be on disk before the date is set; a buffered write at closing would set the
  // modification time to now again.
  f.flush();
  f.setFileTime(QDateTime(QDate(2016, 8, 5), QTime(10, 0)), QFileDevice::FileModificationTime);
}
void Folder(const QString& suitePath) { QDir().mkpath(platform::MapPath(suitePath)); }

// Takes box numbers as the window counts them, from 1: Only({4, 5}) sets o[3] and o[4].
CheckOptions Only(std::initializer_list<int> boxes) {
  CheckOptions o{};
  for (int b : boxes) o[b - 1] = true;
  return o;
}

// Runs the check directly, without the window, so the option rules do not apply and any
// combination can be tried. The drive text is a fixed string, which keeps the expected drive line
// independent of the test's real folder.
QStringList Check(const CheckOptions& o, int* progress = nullptr) {
  QStringList report;
  int sum = 0;
  RunSystemCheck(QStringLiteral("/srv/lxbase"), o, report, [&sum](int a) { sum += a; });
  if (progress) *progress = sum;
  return report;
}

// GoogleTest builds a new fixture for each test, so each has its own TestRoots.
class Chsys : public ::testing::Test {
 protected:
  platform::TestRoots roots;
};

TEST_F(Chsys, DataAndBusinessFoldersLineByLine) {
  Put("\\LXBASEDAT\\Ebase", QByteArray(128, '\0'));
  Put("\\LXBASEDAT\\ZENTORY\\Zentory0", QByteArray(8000, '\0'));
  Put("\\LXBASEGYO\\LXI\\school.txt", "0,001\r\n");
  Put("\\LXBASEGYO\\LXI\\empty.txt", "");
  // Neither this dot file nor the folder `sub` may show up in the LXI listing below.
  Put("\\LXBASEGYO\\LXI\\.hidden", "h");
  Folder("\\LXBASEGYO\\LXI\\sub");
  Put("\\LXBASEGYO\\KAIKEI\\2016\\k.dat", "12345");
  // Of the three folders under KAIKEI only 2016 is expected in the report; 2050 and the five-digit
  // 02016 are passed over although they exist.
  Folder("\\LXBASEGYO\\KAIKEI\\2050");
  Folder("\\LXBASEGYO\\KAIKEI\\02016");
  Put("\\LXBASEGYO\\a,b.txt", "ab");
  int progress = 0;
  const QStringList report = Check(Only({4, 5}), &progress);
  // The weights at indexes 3 and 4, for CB04 and CB05.
  EXPECT_EQ(progress, 8 + 16);
  const QStringList expected = {
      "◆LXBASEDATフォルダー（データフォルダー）", ",確認",
      ",◇ZENTORYフォルダー（蔵書エントリーデータ）", ",,確認",  // no listing without 書誌データ詳細検査
      ",◇SENTORYフォルダー（書誌エントリーデータ）", ",,不在！",
      ",◇ZBDATAフォルダー（基本書誌データ）", ",,不在！",
      ",◇ZLDATAフォルダー（個別館書誌データ）", ",,不在！",
      ",◇hukuhonフォルダー（複本データ）", ",,不在！",
      ",◇Hatフォルダー（発注データ）", ",,不在！",
      ",◇廃棄フォルダー（廃棄データ）", ",,不在！",
      ",◇ZTOUKEIフォルダー（蔵書統計データ）", ",,不在！",
      ",◇SOUGOフォルダー（旧・相互貸借データ）", ",,不在！",
      ",◇KASUDASIフォルダー（旧・資料への貸出データ）", ",,不在！",
      ",◇KASUDASI/SOUGOフォルダー（旧・資料への相互貸出データ）", ",,不在！",
      ",◇YOYAKUフォルダー（旧・資料への予約データ）", ",,不在！",
      ",◇LXBASEDATフォルダールートデータファイル",
      ",,,,Ebase,2016/8/5,128,FP=\\LXBASEDAT\\Ebase",
      "◆LXBASEGYOフォルダー（業務フォルダー）", ",確認",
      ",◇LXIフォルダー（環境データフォルダー）", ",,確認", ",,,LXIファイル（環境設定データ）",
      ",,,,empty.txt,2016/8/5,,FP=\\LXBASEGYO\\LXI\\empty.txt",  // a zero-length file: empty size
      ",,,,school.txt,2016/8/5,7,FP=\\LXBASEGYO\\LXI\\school.txt",
      ",◇KASIDASIフォルダー（貸出データフォルダー）", ",,不在！", ",,KASIDASI/SOUGOフォルダー",
      ",,\\LXBASEGYO\\KASIDASI\\SOUGO/不在",
      ",◇統計フォルダー（統計データフォルダー）", ",,不在！",
      ",◇KAIKEIフォルダー（予算データフォルダー）", ",,確認", ",,,会計データファイル",
      ",,\\LXBASEGYO\\KAIKEI\\2016", ",,,会計データファイル", ",,,,k.dat,2016/8/5,5,FP=\\LXBASEGYO\\KAIKEI\\2016\\k.dat",
      ",◇SOUGOフォルダー（相互貸借データ）", ",,不在！",
      ",◇YOYAKUフォルダー（予約データ）", ",,不在！",
      ",◇KIDOUフォルダー（起動メニューデータ）", ",,不在！",
      ",◇HAITAフォルダー（排他データ）", ",,不在！",
      ",◇ダイアリー（ダイアリーデータ）", ",,不在！",
      ",◇LXBASEGYOフォルダールートデータファイル",
      ",,,,\"a,b.txt\",2016/8/5,2,\"FP=\\LXBASEGYO\\a,b.txt\"",  // a comma in a name stays in its field
  };
  // The whole list is compared, so an extra line, a missing one or a changed order fails as well
  // as a wrong text.
  EXPECT_EQ(report, expected);
}

TEST_F(Chsys, SystemFolderAndLendingFolder) {
  Put("\\LX4\\readme.txt");
  Put("\\LX4\\Bin\\lx4start.exe");
  // The upper-case extension must still put the file in the CSV group, with its name printed as it
  // is on disk.
  Put("\\LX4\\Bin\\menu.CSV");
  // Fits none of the groups listed for Bin, so it must not appear in the report.
  Put("\\LX4\\Bin\\other.dat");
  Put("\\LX4\\Images\\Shape\\s.png");
  Put("\\LXBASEGYO\\KASIDASI\\KIROKU-A\\2026\\4.txt");
  Folder("\\LXBASEGYO\\KASIDASI\\S03");
  Folder("\\LXBASEGYO\\KASIDASI\\S50");
  Put("\\LXBASEGYO\\KASIDASI\\T00\\1000000001");
  Folder("\\LXBASEGYO\\KASIDASI\\SOUGO");
  QStringList report = Check(Only({1}));
  const QStringList system = {
      "◆セットアップドライブ = /srv/lxbase", "◆LX4フォルダー（システムフォルダー）", ",確認",
      ",◇LX4ルートフォルダー", ",,,全ファイル", ",,,,readme.txt,2016/8/5,1,FP=\\LX4\\readme.txt",
      ",◇Binフォルダー（プログラムフォルダー）", ",,確認",
      ",,,実行ファイル", ",,,,lx4start.exe,2016/8/5,1,FP=\\LX4\\Bin\\lx4start.exe",
      ",,,エクセルファイル", ",,,カルクファイル",
      ",,,CSVファイル", ",,,,menu.CSV,2016/8/5,1,FP=\\LX4\\Bin\\menu.CSV",
      ",,,TXTファイル", ",,,LXIファイル", ",,,フォントファイル", ",,,BPLファイル",
      ",◇Imagesフォルダー（プログラムフォルダー）", ",,確認", ",,,イメージファイル", ",,,イメージファイル",
      ",,,,s.png,2016/8/5,1,FP=\\LX4\\Images\\Shape\\s.png",
      ",◇WEBinfoフォルダー（WEB公開フォルダー）", ",,不在！", ",◇マニュアル フォルダー", ",,不在！"};
  EXPECT_EQ(report, system);

  report = Check(Only({5}));
  const int at = report.indexOf(",◇KASIDASIフォルダー（貸出データフォルダー）");
  // indexOf gives -1 when the heading is missing; the test stops here instead of comparing lines
  // cut from the wrong place.
  ASSERT_GE(at, 0);
  // The heading and the eleven lines after it are the whole lending section for this tree; the
  // other sections of LXBASEGYO are left out.
  const QStringList lending = report.mid(at, 12);
  const QStringList expected = {
      ",◇KASIDASIフォルダー（貸出データフォルダー）", ",,確認", ",,,利用者・貸出データファイル（ルート）",
      ",,貸出記録フォルダー", ",,\\LXBASEGYO\\KASIDASI\\KIROKU-A\\2026/確認", ",,,利用者・貸出データファイル",
      ",,,,4.txt,2016/8/5,1,FP=\\LXBASEGYO\\KASIDASI\\KIROKU-A\\2026\\4.txt",
      ",,利用者フォルダー", ",,\\LXBASEGYO\\KASIDASI\\S03/確認",  // S50 is not a pupil folder
      ",,\\LXBASEGYO\\KASIDASI\\T00/確認",                       // files only with 貸出データ詳細
      ",,KASIDASI/SOUGOフォルダー", ",,\\LXBASEGYO\\KASIDASI\\SOUGO/確認"};
  EXPECT_EQ(lending, expected);
  // With the lending detail the user folders' files are listed too.
  report = Check(Only({5, 11}));
  // In the run without CB11 the T00 folder was reported by its own line alone; now the file in it
  // gets a row too.
  EXPECT_TRUE(report.contains(",,,,1000000001,2016/8/5,1,FP=\\LXBASEGYO\\KASIDASI\\T00\\1000000001"));
}

TEST_F(Chsys, IndexFoldersAndTerminalFolders) {
  Put("\\LXBASEIDX\\3\\17\\a.idx");
  // Neither 007 nor 128 is expected among the index folders, while the plain 3 is. Under LXBASEZSX
  // the two-digit 05 is reported and the bare 5 is not.
  Folder("\\LXBASEIDX\\007\\1");
  Folder("\\LXBASEIDX\\128\\1");
  Put("\\LXBASEZSX\\05\\42\\z.idx");
  Folder("\\LXBASEZSX\\5\\42");
  Folder("\\LXBASEMYPG\\12");
  Put("C:\\LX4LENV\\ltanmatu.txt", "0,0\r\n");
  // CB12 is off, so the folder is confirmed but a.idx is not listed. The next check has CB12 on
  // and does list z.idx.
  EXPECT_EQ(Check(Only({6})), QStringList({"◆LXBASEIDXフォルダー（インデックスフォルダー）", ",確認", ",,◇3/17フォルダー・確認"}));
  EXPECT_EQ(Check(Only({7, 12})), QStringList({"◆LXBASEZSXフォルダー（書誌IDインデックスフォルダー）", ",確認",
                                             ",,◇05/42フォルダー・確認", ",,,,z.idx,2016/8/5,1,FP=\\LXBASEZSX\\05\\42\\z.idx"}));
  // No LXBASERUIGO folder was put, so the heading is followed by the absence line alone.
  EXPECT_EQ(Check(Only({8})), QStringList({"◆LXBASERUIGOフォルダー（類語インデックスフォルダー）", ",不在！"}));
  EXPECT_EQ(Check(Only({9})), QStringList({"◆LXBASEMYPGフォルダー（マイページフォルダー）", ",確認", ",,◇12フォルダー・確認"}));
  // Only the terminal folders: no drive line.
  const QStringList c = Check(Only({3}));
  EXPECT_EQ(c.mid(0, 4), QStringList({"◆LX4LENVフォルダー（端末環境フォルダー）", ",確認", ",◇端末環境データファイル",
                                      ",,,,ltanmatu.txt,2016/8/5,5,FP=C:\\LX4LENV\\ltanmatu.txt"}));
  // Only LX4LENV was put, so each of the other three terminal folders gives its heading and the
  // absence line.
  EXPECT_EQ(c.mid(4), QStringList({"◆LX4FPTMPフォルダー（書式印刷フォルダー）", ",不在！", "◆LX4webtmpフォルダー（WEB一時フォルダー）",
                                   ",不在！", "◆LX4TMPフォルダー（一時フォルダー）", ",不在！"}));
}

TEST_F(Chsys, UnreadableFileGivesNameAndPathOnly) {
  Put("\\LXBASEGYO\\LXI\\locked.txt");
  QFile::setPermissions(platform::MapPath("\\LXBASEGYO\\LXI\\locked.txt"), QFileDevice::Permissions());
  // Root reads every file: run as root, the check looks as nobody, over the test's folders opened to others.
  const bool root = geteuid() == 0;
  if (root) {
    // Climbs from LXBASEGYO to just below the temporary folder, opening each level, since another
    // user needs search permission on every folder along a path. The canonical paths make the end
    // comparison hold when the temporary folder is reached through a link.
    for (QDir d(QFileInfo(platform::MapPath("\\LXBASEGYO")).canonicalFilePath());
         d.path() != QDir::rootPath() && d.path() != QDir(QDir::tempPath()).canonicalPath(); d.cdUp())
      ::chmod(QFile::encodeName(d.path()).constData(), 0755);
    ASSERT_EQ(::seteuid(65534), 0);
  }
  const QStringList lines = Check(Only({5}));
  // Only the effective user was changed, so the process may take root back. This comes before the
  // check of the lines, so the rest of the test and its clean-up run with root's rights again.
  if (root) ASSERT_EQ(::seteuid(0), 0);
  // Date and size are left out altogether, not written as empty fields: the path follows the name
  // directly.
  EXPECT_TRUE(lines.contains(",,,,locked.txt,FP=\\LXBASEGYO\\LXI\\locked.txt")) << qPrintable(lines.join('\n'));
}

TEST_F(Chsys, OptionRulesChain) {
  TMainForm form;
  ASSERT_TRUE(ui::testing::ShowActive(&form));
  // Gives the twelve states as one string, CB01 first, so each step below shows every box at once.
  auto checked = [&form] {
    QString s;
    for (QCheckBox* b : form.CB) s += b->isChecked() ? '1' : '0';
    return s;
  };
  // The defaults from kBoxes: CB01 to CB05 ticked, the rest clear.
  EXPECT_EQ(checked(), "111110000000");
  ui::testing::Click(form.CB[11]);  // インデックス詳細検査 with no index box: the search index comes along
  EXPECT_EQ(checked(), "111111000001");
  // CB10 asks for CB04, which is ticked already, so only one digit changes.
  ui::testing::Click(form.CB[9]);  // 書誌データ詳細検査
  EXPECT_EQ(checked(), "111111000101");
  ui::testing::Click(form.CB[1]);  // unchecking the drive clears 04..12, keeps 01 and 03
  EXPECT_EQ(checked(), "101000000000");
  // CB11 brings CB05 but not CB02, so the drive's box stays clear.
  ui::testing::Click(form.CB[10]);  // 貸出データ詳細 brings the business folder
  EXPECT_EQ(checked(), "101010000010");
  // Clearing CB05 takes CB11 with it, which leaves CB01 and CB03 as before.
  ui::testing::Click(form.CB[4]);
  EXPECT_EQ(checked(), "101000000000");
  // Ticking CB02 brings back only CB04 and CB05, the two boxes its rule sets; the detail boxes
  // stay clear.
  ui::testing::Click(form.CB[1]);
  EXPECT_EQ(checked(), "111110000000");
}

// A check of a folder of many files runs while the window paints and keeps its timers: a timer of the window
// fires under the wait cursor while the bar is shown, and every file is listed.
TEST_F(Chsys, TheWindowKeepsItsTimersWhileTheCheckRuns) {
  Put("\\LXBASEGYO\\LXI\\school.txt", "0,001\r\n");
  for (int k = 0; k < 300; ++k) Put(QStringLiteral("\\LXBASEGYO\\LXI\\f%1.txt").arg(k), "1");
  TMainForm form;
  ASSERT_TRUE(ui::testing::ShowActive(&form));
  for (const char* box : {"CB02", "CB01", "CB03"}) ui::testing::Click(ui::testing::Child<QCheckBox>(&form, box));
  // The three clicks before this cleared every box, so CB05 is the only option and the run spends
  // its time on the LXBASEGYO files.
  ui::testing::Click(form.CB[4]);
  int waitingFirings = 0;
  QTimer timer(&form);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // This is null while no override cursor is set, so it is tested before its shape is read.
    const QCursor* c = QApplication::overrideCursor();
    if (form.PBkensa->isVisible() && c && c->shape() == Qt::WaitCursor) ++waitingFirings;
  });
  // A zero interval makes the timer fire whenever the event loop runs, so the count stays at 0 if
  // the window's thread is blocked during the check.
  timer.start(0);
  ui::testing::Click(form.Bstartch);
  // The click returns while the job may still be running; the list and the bar are read only once
  // it has ended.
  ASSERT_TRUE(ui::testing::JobEnded(&form));
  timer.stop();
  EXPECT_GT(waitingFirings, 0);
  EXPECT_TRUE(form.PBkensa->isHidden());
  QStringList lines;
  for (int i = 0; i < form.LBkensa->count(); ++i) lines << form.LBkensa->item(i)->text();
  // The commas on both sides match the whole name field, and f299 is the last of the 300 files
  // made.
  EXPECT_TRUE(lines.join("\n").contains(",f299.txt,")) << lines.join("\n").toStdString();
}

TEST_F(Chsys, RunAndSaveByteForByte) {
  Put("\\LXBASEGYO\\LXI\\school.txt", "0,001\r\n");
  TMainForm form;
  ASSERT_TRUE(ui::testing::ShowActive(&form));
  // Every box unticked by hand: the drive's box takes 04..12 with it.
  for (const char* box : {"CB02", "CB01", "CB03"}) ui::testing::Click(ui::testing::Child<QCheckBox>(&form, box));
  for (QCheckBox* b : form.CB) ASSERT_FALSE(b->isChecked());
  // Nothing checked: an empty report, the drive shown, saving possible.
  ui::testing::Click(ui::testing::Child<QPushButton>(&form, "Bstartch"));
  ASSERT_TRUE(ui::testing::JobEnded(&form));
  EXPECT_EQ(form.LBkensa->count(), 0);
  EXPECT_EQ(form.Ldrv->text(), platform::DataRoot());
  EXPECT_TRUE(form.Bsave->isEnabled());
  EXPECT_TRUE(form.PBkensa->isHidden());
  const QString empty = roots.base() + "/empty.csv";
  {
    // The script stands in for the user: PushPath supplies the save dialog's answer, and the
    // dialogs and message boxes are recorded for the checks. Its block ends it before the next
    // save makes a new one.
    ui::TestScript script;
    script.PushPath(empty);
    ui::testing::Click(ui::testing::Child<QPushButton>(&form, "Bsave"));
    ASSERT_EQ(script.dialogs().size(), 1);
    EXPECT_EQ(script.dialogs()[0].filter, "テキストファイル|*.txt|CSVファイル|*.csv");
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text, empty + " に保存しました。");
  }
  QByteArray bytes;
  ASSERT_TRUE(platform::ReadWholeFile(empty, bytes));
  EXPECT_EQ(bytes, QByteArray());

  ui::testing::Click(form.CB[4]);
  ui::testing::Click(form.Bstartch);
  ASSERT_TRUE(ui::testing::JobEnded(&form));
  ASSERT_GT(form.LBkensa->count(), 4);
  const QString out = roots.base() + "/report.csv";
  for (int round = 0; round < 2; ++round) {  // the second save replaces the first without a question
    ui::TestScript script;
    script.PushPath(out);
    ui::testing::Click(ui::testing::Child<QPushButton>(&form, "Bsave"));
    // One box is the message that the file was saved; a question about overwriting would make it
    // two.
    EXPECT_EQ(script.boxes().size(), 1);
  }
  QStringList lines;
  for (int i = 0; i < form.LBkensa->count(); ++i) lines << form.LBkensa->item(i)->text();
  ASSERT_TRUE(platform::ReadWholeFile(out, bytes));
  // Pins the code page, CP932, and the CR LF after every line, the last one included.
  EXPECT_EQ(bytes, platform::ToCp932(lines.join("\r\n") + "\r\n"));
  EXPECT_TRUE(bytes.startsWith(platform::ToCp932("◆LXBASEGYOフォルダー（業務フォルダー）\r\n,確認\r\n")));
  EXPECT_TRUE(bytes.contains(platform::ToCp932(",,,,school.txt,2016/8/5,7,FP=\\LXBASEGYO\\LXI\\school.txt\r\n")));
}

TEST_F(Chsys, ProgressMaximumIsTheSumOfTheCheckedWeights) {
  // 20 + 0 + 4 + 8 + 16, the boxes ticked by default.
  EXPECT_EQ(ProgressMaximum(Only({1, 2, 3, 4, 5})), 48);
  CheckOptions all;
  all.fill(true);
  EXPECT_EQ(ProgressMaximum(all), 600);
  int progress = 0;
  // No folder is put in this test, yet the steps must still add up to 600: a section whose folder
  // is absent reports its full weight.
  Check(all, &progress);
  EXPECT_EQ(progress, 600);
}

}  // namespace
}  // namespace lx::chsys
