// The installer on temporary roots, headless with scripted boxes: a new installation, an existing and an
// incomplete one, a drive without \LX4, the settings files and the setup-information file, and the real
// program on an existing installation handing over to a stand-in start menu.
#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "C_setup.h"
#include "U_setup.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

// Placed in Qt's namespace so that GoogleTest finds it by argument lookup. Failed comparisons then
// print the text of a QString instead of its bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
QT_END_NAMESPACE

namespace lx::setup {
namespace {

// Takes a suite path with backslashes and maps it under the temporary root. The bytes are written
// as given, so Japanese text for a suite file is converted to code page 932 by the caller.
void Put(const QString& suitePath, const QByteArray& bytes) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  platform::WriteFileAtomic(native, bytes);
}
// Does not report whether the read worked, so an empty result cannot tell a missing file from an
// empty one. Tests that need a file to be absent ask QFileInfo instead.
QByteArray Read(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return b;
}
bool IsDir(const QString& suitePath) { return QFileInfo(platform::MapPath(suitePath)).isDir(); }

// Gives each test a temporary drive with \LX4\Bin and the shipped files, a fixed clock, scripted
// answers to the boxes and a record of menu starts.
class Setup : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixes what the log depends on: the file name SETUP_20270401.log, the date 20270401 in the
    // start line and the time 08:30:05 in the lines.
    platform::SetTestClock(QDateTime(QDate(2027, 4, 1), QTime(8, 30, 5)));
    QDir().mkpath(platform::MapPath("\\LX4\\Bin"));
    // Seven of the files the setup copies. ruigo_zisyo.txt is left out, so its copy fails and
    // NewInstallation can check that the setup carries on.
    for (const char* f : {"kana_zisyo.txt", "hukugougo_zisyo.txt", "del_zisyo.txt", "tankanji_zisyo.txt", "aozora.txt",
                          "izitai_zisyo.txt", "kasi_dir_idou.txt"})
      Put(QStringLiteral("\\LX4\\") + QLatin1String(f), QByteArray("shipped ") + f);
  }
  void TearDown() override {
    platform::SetTestClock(QDateTime());
    // A form that ended has posted the program's exit, which would end every later event loop (the pauses,
    // the boxes) at once: it runs out here, in a program loop of its own, so that the next test starts as
    // the program does.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
  }
  // A form as RunProgram makes it, with the hand-over to the start menu recorded.
  std::unique_ptr<TMainForm> Form() {
    auto form = std::make_unique<TMainForm>();
    // Without pauses a click runs its whole step before it returns, so the expectations can follow
    // directly.
    form->folderPauseMs = form->filePauseMs = 0;
    // Replaced before FormCreate, which starts the menu itself on an existing installation. It
    // returns 0 as a successful start, but unlike the real one it does return, so the form goes on
    // to End. It captures the fixture, which must outlive the form.
    form->startMenu = [this] {
      ++started;
      // Finish changes the current folder just before starting the menu, so it has to be noted at
      // this moment.
      startFolder = QDir::currentPath();
      return 0;
    };
    form->FormCreate();
    return form;
  }
  // The window shown as the installer shows it: active, its activation checks run (or the window closed by
  // them).
  static void Show(TMainForm& form) {
    form.show();
    // A window that the activation checks have closed will never become active, so no longer being
    // visible ends the wait as well.
    ui::testing::Until([&form] {
      return !form.isVisible() || (form.isActiveWindow() && !form.Lsystem->text().isEmpty());
    });
    QApplication::processEvents();
  }
  // Builds the expected line with the log's own formatter. The tests therefore check which events
  // are logged, with what detail and in what order, not the layout of a line.
  QString LogLine(const QString& event, const QString& detail) const {
    const SetupLog log = SetupLog::Start();
    return platform::FromCp932(log.Line("08:30:05", event, detail));
  }
  QString Log() const { return platform::FromCp932(Read("\\LXBASEGYO\\LXLGS\\SETUP_20270401.log")); }

  platform::TestRoots roots;
  ui::TestScript script;
  int started = 0;
  QString startFolder;
};

// Walks one installation from an empty drive to the closed window, then compares the complete log.
TEST_F(Setup, NewInstallation) {
  // Finish moves the whole process to \LX4\Bin, so the folder is remembered here and restored
  // after the close.
  const QString home = QDir::currentPath();
  auto form = Form();
  Show(*form);
  EXPECT_TRUE(form->Bstart->isEnabled());
  EXPECT_EQ(form->Lsystem->text(), "システムフォルダーが確認されました。");
  const QString link = roots.desktop() + "/LXBASEV4.desktop";
  ASSERT_TRUE(QFileInfo::exists(link));
  // A second activation (another window in front, then this one again) makes no second shortcut.
  QWidget other;
  other.show();
  ui::testing::Activate(&other);
  ui::testing::Activate(form.get());
  QApplication::processEvents();
  ui::testing::Click(form->Bstart);
  for (const QString& f : FolderTable()) EXPECT_TRUE(IsDir(f)) << f.toStdString();
  EXPECT_EQ(FolderTable().size(), 30);
  EXPECT_EQ(Read("\\LXBASEGYO\\LXI\\kana_zisyo.txt"), "shipped kana_zisyo.txt");
  EXPECT_EQ(Read("\\LXBASEGYO\\kasi_dir_idou.txt"), "shipped kasi_dir_idou.txt");
  EXPECT_FALSE(form->Pschool->isHidden());
  EXPECT_TRUE(form->Lexist->isHidden());
  EXPECT_EQ(QStringList({form->Eschoolnum->text(), form->Eschoolname->text(), form->Egakunen->text(), form->Eclass->text(),
                         form->Eninzu->text()}),
            QStringList({"1", "*****", "3", "10", "50"}));
  ui::testing::Retype(form->Eschoolnum, "7");
  ui::testing::Retype(form->Eschoolname, "みどり市立 みどり小学校");
  ui::testing::Click(form->Bschoolok);
  EXPECT_EQ(form->Eschoolnum->text(), "007");
  EXPECT_TRUE(form->settingsWritten());
  EXPECT_EQ(form->Bclose->text(), "セットアップ終了");
  EXPECT_EQ(Read("\\LXBASEGYO\\LXI\\school.txt"),
            platform::ToCp932("0,007\r\n1,\"みどり市立 みどり小学校\"\r\n2,3\r\n3,10\r\n4,50\r\n11,0\r\n"));
  EXPECT_EQ(Read("\\LXBASEGYO\\LXI\\lsysenv.txt"),
            "1,0,0,0,\r\n2,0,0,0,\r\n3,0,3000,0,0,\r\n4,0,10,1,1,2,3,5,6,0,0,\r\n5,0,10,1,1,1,1,2,3,5,2,7,4,0,\r\n6,3,0,0,\r\n"
            "7,1,\r\n8,0,0,0,\r\n9,0,\r\n");
  // Just the number of lines and both ends of the terminal file are compared, so a change to a
  // line in the middle passes unnoticed here.
  const QByteArray tanmatu = Read("C:\\LX4LENV\\ltanmatu.txt");
  EXPECT_EQ(tanmatu.count("\r\n"), 36);
  EXPECT_TRUE(tanmatu.startsWith("0,0,0,\r\n1,101,0,\r\n"));
  EXPECT_TRUE(tanmatu.endsWith("47,1,0,\r\n48,0,0,\r\n"));
  // Every program reads the name whole.
  SchoolValues back;
  ASSERT_EQ(LoadExistingSchoolSettings(back), 0);
  EXPECT_EQ(back.name, "みどり市立 みどり小学校");

  form->close();
  // A single box in the whole run: no step before the close may have raised a message, not even a
  // failed log write.
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_TRUE(script.boxes()[0].text.startsWith("セットアップを完了しました。LXBASEV4を起動します。"));
  EXPECT_EQ(started, 1);
  // Both sides are made canonical because the current folder can be reported with symbolic links
  // resolved while the temporary root is still named through one.
  EXPECT_EQ(QDir(startFolder).canonicalPath(), QDir(platform::MapPath("\\LX4\\Bin")).canonicalPath());
  QDir::setCurrent(home);

  // One shortcut line, although the window was activated twice: the second activation finds the
  // link and logs nothing.
  QStringList expected = {LogLine("LXBASEセットアップ起動", "20270401"), LogLine("ショートカット作成", "成功")};
  for (const QString& f : FolderTable()) expected << LogLine("フォルダー作成", f);
  expected << LogLine("フォルダー作成", "完了");
  // The one file that was not shipped is expected to be logged as failed, in its place among the
  // successes.
  for (const Transfer& t : TransferTable())
    expected << LogLine(t.logName + (t.logName == "ruigo_zisyo.txt" ? " 転送失敗" : " 転送成功"), t.destination);
  expected << LogLine("学校設定ファイル作成", "\\LXBASEGYO\\LXI\\school.txt") << LogLine("学校設定ファイル作成", "成功")
           << LogLine("システム設定ファイル作成", "\\LXBASEGYO\\LXI\\lsysenv.txt") << LogLine("システム設定ファイル作成", "成功")
           << LogLine("端末設定ファイル作成", "C:\\LX4LENV\\ltanmatu.txt") << LogLine("端末設定ファイル作成", "成功")
           << LogLine("フォルダー作成", "完了") << LogLine("LXBASEV4セットアップ", "完了");
  // The log is compared as a whole, so an extra, missing or reordered line fails the test.
  EXPECT_EQ(Log(), expected.join(QString()));
}

// Cancels from inside the pause of the first folder. The click closes the window and Finish runs
// within the nested loop; when the pause returns, BstartClick sees finished_ and leaves.
TEST_F(Setup, CancelDuringTheFolderStepStopsTheStep) {
  auto form = Form();
  // Must be above zero: a pause of 0 returns without running events, and the posted click would
  // not be handled until all the folders had been made.
  form->folderPauseMs = 1;
  // Shown before the click is posted, since showing runs events and would use up the click before
  // the setup has started.
  Show(*form);
  // "セットアップ中止" clicked while the first folder is being shown.
  QTimer::singleShot(0, form.get(), [&] { ui::testing::Click(form->Bcansel); });
  ui::testing::Click(form->Bstart);
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().last().text, "セットアップを中止します。");
  // The first folder was shown and logged when the click came; no folder after it is made.
  EXPECT_FALSE(IsDir(FolderTable()[1]));
  EXPECT_FALSE(IsDir(FolderTable().last()));
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath("\\LXBASEGYO\\LXI\\kana_zisyo.txt")));
  EXPECT_TRUE(form->Pschool->isHidden());
  const QString log = Log();
  EXPECT_TRUE(log.contains(LogLine("LXBASEセットアップ中止！", "キャンセル 1")));
  EXPECT_FALSE(log.contains(LogLine("フォルダー作成", "完了")));
  EXPECT_FALSE(log.contains(LogLine("フォルダー作成", FolderTable()[1])));
  // The cancel line must be the last one, so the interrupted step has logged nothing after Finish.
  EXPECT_TRUE(log.endsWith(LogLine("LXBASEセットアップ中止！", "キャンセル 1")));
}

// Both signs of an installation are present, so FormCreate finishes the run by itself and the
// window is never shown.
TEST_F(Setup, ExistingInstallationOnlyStartsTheMenu) {
  QDir().mkpath(platform::MapPath("\\LXBASEDAT\\ZBDATA"));
  Put("\\LXBASEGYO\\LXI\\school.txt", "0,001\r\n");
  auto form = Form();
  EXPECT_TRUE(form->ended());
  EXPECT_EQ(started, 1);
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, "既にLXBASEV4は存在します。\nメニューの上書きインストールのみを実行しました。");
  // The start line stands alone, because this path goes to End without Finish and its closing
  // line.
  EXPECT_EQ(Log(), LogLine("LXBASEセットアップ起動", "20270401"));
  // Neither the folder step nor the activation, which makes the shortcut, may have run.
  EXPECT_FALSE(IsDir("\\LXBASEGYO\\KASIDASI"));
  EXPECT_FALSE(QFileInfo::exists(roots.desktop() + "/LXBASEV4.desktop"));
}

// One sign without the other. The first half answers "No" and expects the menu; the second answers
// "Yes" and checks that the setup leaves the school's own files and settings in place.
TEST_F(Setup, IncompleteInstallationAsksAndKeepsTheSchoolsFiles) {
  // Only the school file: "No" starts the menu.
  Put("\\LXBASEGYO\\LXI\\school.txt",
      platform::ToCp932("0,021\r\n1,ひかり 中学校\r\n2,3\r\n3,5\r\n4,40\r\n11,1\r\n12,hikari\r\n"));
  {
    // Answers are used in the order of the boxes: OK for the notice, then No for the question.
    script.Push(ui::Answer::OK).Push(ui::Answer::No);
    auto form = Form();
    EXPECT_EQ(started, 1);
    ASSERT_EQ(script.boxes().size(), 3);
    EXPECT_EQ(script.boxes()[0].text, "既にLXBASEV4は存在しますが、システムファイルが不完全です。");
    EXPECT_EQ(script.boxes()[1].caption, "セットアップ実行の確認");
    EXPECT_EQ(script.boxes()[2].text, "セットアップの実行を中止し、LXBASEを起動します。");
  }
  // "Yes": the setup runs, and keeps what the school has.
  script.Clear();
  started = 0;
  // Each of these files already exists when the setup reaches it, with content that differs from
  // what the setup would write, so an overwrite would show.
  Put("\\LXBASEGYO\\LXI\\kana_zisyo.txt", "edited by the school");
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "3,2,5,\r\n");
  Put("C:\\LX4LENV\\ltanmatu.txt", "0,3,\r\n");
  Put("\\LXBASEDAT\\KASIDASI\\KASI_0", QByteArray(32000, '\0'));  // loans under the old lending root
  script.Push(ui::Answer::OK).Push(ui::Answer::Yes);
  auto form = Form();
  EXPECT_FALSE(form->ended());
  Show(*form);
  ui::testing::Click(form->Bstart);
  EXPECT_EQ(Read("\\LXBASEGYO\\LXI\\kana_zisyo.txt"), "edited by the school");
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath("\\LXBASEGYO\\kasi_dir_idou.txt")));
  EXPECT_FALSE(form->Lexist->isHidden());
  EXPECT_EQ(form->Eschoolnum->text(), "021");
  EXPECT_EQ(form->Eschoolname->text(), "ひかり 中学校");  // read whole
  ui::testing::Retype(form->Eninzu, "35");
  ui::testing::Click(form->Bschoolok);
  EXPECT_TRUE(form->settingsWritten());
  EXPECT_EQ(Read("\\LXBASEGYO\\LXI\\lsysenv.txt"), "3,2,5,\r\n");
  EXPECT_EQ(Read("C:\\LX4LENV\\ltanmatu.txt"), "0,3,\r\n");
  const QString school = platform::FromCp932(Read("\\LXBASEGYO\\LXI\\school.txt"));
  EXPECT_TRUE(school.contains("4,35\r\n"));
  EXPECT_TRUE(school.contains("11,1\r\n12,hikari\r\n"));  // the web settings stay
  const QString log = Log();
  // Matched from comma to comma without the time, so the event and the reason in the detail are
  // both checked.
  EXPECT_TRUE(log.contains(",kana_zisyo.txt 転送成功,\\LXBASEGYO\\LXI\\kana_zisyo.txt（既存のファイルを保持）,"));
  EXPECT_TRUE(log.contains(",kasi_dir_idou.txt 転送失敗,\\LXBASEGYO\\kasi_dir_idou.txt（\\LXBASEDAT\\KASIDASIに貸出データがあるため転送しません）,"));
  EXPECT_TRUE(log.contains(",システム設定ファイル作成,既存のファイルを保持,"));
}

// With \LX4 gone, the check in FormActivate fails and the window closes itself as soon as it is
// shown.
TEST_F(Setup, DriveWithoutTheSystemFolder) {
  QDir(platform::MapPath("\\LX4")).removeRecursively();
  auto form = Form();
  Show(*form);
  EXPECT_EQ(form->closeCode(), kCloseNoLx4);
  EXPECT_EQ(started, 0);
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_TRUE(script.boxes()[0].text.startsWith("セットアップを中止します。\nセットアップドライブにシステムフォルダーが見つかりません！"));
  // Three lines: the start, the missing folder and the cancel. The missing folder is logged before
  // Finish writes the closing line.
  EXPECT_EQ(Log(), LogLine("LXBASEセットアップ起動", "20270401") + LogLine("LX4フォルダー", "不在！") +
                       LogLine("LXBASEセットアップ中止！", "キャンセル 2"));
  EXPECT_FALSE(QFileInfo::exists(roots.desktop() + "/LXBASEV4.desktop"));
  EXPECT_FALSE(IsDir("\\LXBASEDAT"));
}

// Checks the closing decision alone, without a window. With code 0 the two flags decide: no
// folders is a cancel, folders without settings an interruption that still starts the menu, and
// both together a completed setup.
TEST_F(Setup, FinishTable) {
  struct Case {
    int code;
    bool folders, settings;
    const char* event;
    const char* detail;
    bool start;
  } cases[] = {{999, false, false, "LXBASE上書きインストール完了！", "上書きインストール", true},
               {-9, true, false, "LXBASEセットアップ中止！", "キャンセル 1", false},
               {-1, false, false, "LXBASEセットアップ中止！", "キャンセル 2", false},
               {-2, false, false, "LXBASEセットアップ中止！", "キャンセル 3", false},
               {0, false, false, "LXBASEセットアップ中止！", "キャンセル 3", false},
               {0, true, true, "LXBASEV4セットアップ", "完了", true},
               {0, true, false, "LXBASEV4セットアップ", "中断", true}};
  for (const Case& c : cases) {
    const FinishPlan p = setup::Finish(c.code, c.folders, c.settings);
    EXPECT_EQ(p.event, QString::fromUtf8(c.event)) << c.code;
    EXPECT_EQ(p.detail, QString::fromUtf8(c.detail)) << c.code;
    EXPECT_EQ(p.startMenu, c.start) << c.code;
    // Of these cases, just those that end with code 0 after the folders were made are logged
    // before their message is shown.
    EXPECT_EQ(p.logFirst, c.code == 0 && c.folders) << c.code;
  }
}

// Covers the limits of the number, 1 to 999, and then the panel's refusals. 0 and 1000 lie just
// outside the range, and shorter numbers are padded to three digits.
TEST_F(Setup, SchoolPanelChecks) {
  for (const char* bad : {"1000", "0", "abc", ""}) EXPECT_TRUE(CheckSchoolNumber(bad).isEmpty()) << bad;
  EXPECT_EQ(CheckSchoolNumber("7"), "007");
  EXPECT_EQ(CheckSchoolNumber("999"), "999");
  auto form = Form();
  Show(*form);
  ui::testing::Click(form->Bstart);
  ui::testing::Retype(form->Eschoolnum, "1000");
  ui::testing::Click(form->Bschoolok);
  EXPECT_EQ(script.boxes().back().text, "学校番号の範囲が不正です！");
  ui::testing::Retype(form->Eschoolnum, "1");
  // The number and the name's default pass, so the empty years field is the first one refused. The
  // checks come before any write, so no school file may exist afterwards.
  ui::testing::Retype(form->Egakunen, "");
  ui::testing::Click(form->Bschoolok);
  EXPECT_EQ(script.boxes().back().text, "学年数が未入力です！");
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath("\\LXBASEGYO\\LXI\\school.txt")));
  EXPECT_FALSE(form->settingsWritten());
  // Closed after the folders, before "登録": interrupted, the menu starts.
  form->close();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(Log().endsWith(LogLine("LXBASEV4セットアップ", "中断")));
}

// Follows the setup-information file from the dialog that writes it, through the parser, to the
// school panel that reads it.
TEST_F(Setup, SetupInformationFile) {
  // No main window has run yet, so the folder that FormCreate would make is made by hand.
  QDir().mkpath(platform::MapPath("\\LXBASEGYO"));
  TSetDialog dialog;
  dialog.show();
  ui::testing::Activate(&dialog);
  ui::testing::Retype(dialog.Eschoolnum, "5");
  ui::testing::Retype(dialog.CBserver, "https://lx.example.jp/");
  ui::testing::Click(dialog.Bsetok);
  EXPECT_EQ(script.boxes().back().text, "\\LXBASEGYO\\setupinfo.txt に設定ファイルを保存しました。");
  // 5 is saved as 005. Filled lines end with a comma, while the empty account and group leave just
  // "12," and "14,".
  EXPECT_EQ(Read("\\LXBASEGYO\\setupinfo.txt"),
            "0,005,\r\n1,*****,\r\n2,3,\r\n3,10,\r\n4,50,\r\n11,0,\r\n12,\r\n13,https://lx.example.jp/,\r\n14,\r\n");
  // Separators and dots would lead out of the folder, so the name is refused. A plain name is
  // added after an underscore, hikari giving setupinfo_hikari.txt.
  ui::testing::Retype(dialog.Efilename, "../../etc/x");
  ui::testing::Click(dialog.Bsetok);
  EXPECT_EQ(script.boxes().back().text, "保存するファイル名に使えない文字が含まれています！");
  ui::testing::Retype(dialog.Efilename, "hikari");
  ui::testing::Click(dialog.Bsetok);
  EXPECT_TRUE(QFileInfo::exists(platform::MapPath("\\LXBASEGYO\\setupinfo_hikari.txt")));

  SchoolValues v;
  ApplySetupInfo({"0,021,", "1,ひかり 中学校,", "15,0,", "16,1,", "99,x,"}, v);
  EXPECT_EQ(v.number, "021");
  EXPECT_EQ(v.name, "ひかり 中学校");
  EXPECT_TRUE(v.makerWeb);
  EXPECT_FALSE(v.buildCheck);
  // Read through the school panel.
  auto form = Form();
  Show(*form);
  // The button that reads the file sits on the school panel, which stays hidden until the start
  // step is done.
  ui::testing::Click(form->Bstart);
  Put("\\LXBASEGYO\\given.txt", "0,021,\r\n15,1,\r\n");
  // In the order BusgroupClick asks: first OK to the question, then the path for the file dialog.
  script.Push(ui::Answer::OK).PushPath(platform::MapPath("\\LXBASEGYO\\given.txt"));
  ui::testing::Click(form->Busgroup);
  EXPECT_EQ(form->Eschoolnum->text(), "021");
  EXPECT_FALSE(form->CBqvnweb->isChecked());
}

// The real installer on an existing installation: its message answered, the start line in the log, and the
// start menu (a stand-in that notes its start) started in its place.
TEST_F(Setup, RealInstallerHandsOverToTheStartMenu) {
  QDir().mkpath(platform::MapPath("\\LXBASEDAT\\ZBDATA"));
  Put("\\LXBASEGYO\\LXI\\school.txt", "0,001\r\n");
  const QString standIn = platform::MapPath("\\LX4\\Bin\\lx4start");
  // A shell script takes the menu's place and leaves a file in the data root, which proves that it
  // ran. It needs the execute permission set below to be started.
  Put("\\LX4\\Bin\\lx4start", "#!/bin/sh\necho started > \"$LX_DATA_ROOT/started.txt\"\n");
  QFile::setPermissions(standIn, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QTemporaryDir ui;
  QFile answers(ui.path() + "/answers.txt");
  ASSERT_TRUE(answers.open(QIODevice::WriteOnly));
  // One answer for the one message that an existing installation shows.
  answers.write("OK\n");
  answers.close();
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_LOG", ui.path() + "/ui.log");
  env.insert("LX_UI_ANSWERS", ui.path() + "/answers.txt");
  p.setProcessEnvironment(env);
  p.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx4setup", {});
  ASSERT_TRUE(p.waitForStarted(10000));
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(Read("\\started.txt"), "started\n");
  QByteArray uiLog;
  platform::ReadWholeFile(ui.path() + "/ui.log", uiLog);
  EXPECT_TRUE(QString::fromUtf8(uiLog).contains("メニューの上書きインストールのみを実行しました。\tOK"));
  const QDir logs(platform::MapPath("\\LXBASEGYO\\LXLGS"));
  // The child runs on the real clock, as the test clock is set in this process alone. The log is
  // therefore found by pattern, not by date.
  const QStringList files = logs.entryList({"SETUP_*.log"}, QDir::Files);
  ASSERT_EQ(files.size(), 1);
  QByteArray log;
  platform::ReadWholeFile(logs.filePath(files[0]), log);
  // One line end means that just the start line was written, as in the test with the recorded
  // start.
  EXPECT_EQ(log.count("\r\n"), 1);
  EXPECT_TRUE(platform::FromCp932(log).contains(",LXBASEセットアップ起動,"));
}

// The real installer on a new installation checks its folders as soon as its window is shown: headless, and
// under a bare X server where no window manager ever gives the window the activation.
TEST_F(Setup, RealInstallerChecksItsFoldersWithoutAWindowManager) {
  const QString bin = qEnvironmentVariable("LX_TEST_BIN_DIR");
  // The same script runs twice: on Qt's offscreen platform, then on a virtual X server with no
  // window manager.
  for (const bool bareX : {false, true}) {
    const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
    LX_REQUIRE_OR_SKIP(!bareX || !xvfb.isEmpty(), "xvfb-run is not installed");
    QTemporaryDir ui;
    for (const auto& [name, lines] : {std::pair{"input.txt", QByteArray("@lx4setup\nuntil Lsystem システムフォルダーが確認されました。\n"
                                                                       "show Lsystem\nshow Bstart\nclose\n")},
                                      std::pair{"answers.txt", QByteArray("OK\nOK\nOK\n")}}) {
      QFile f(ui.path() + "/" + name);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(lines);
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", bareX ? "xcb" : "offscreen");
    // Removed so that the installer cannot open on the display of whoever runs the tests; xvfb-run
    // sets its own for the second round.
    env.remove("DISPLAY");
    env.insert("LX_UI_INPUT", ui.path() + "/input.txt");
    env.insert("LX_UI_LOG", ui.path() + "/ui.log");
    env.insert("LX_UI_ANSWERS", ui.path() + "/answers.txt");
    p.setProcessEnvironment(env);
    // -a lets xvfb-run pick a free server number, so a server that is already running does not get
    // in the way.
    if (bareX) p.start(xvfb, {"-a", "-s", "-screen 0 1280x800x24", bin + "/lx4setup"});
    else p.start(bin + "/lx4setup", {});
    ASSERT_TRUE(p.waitForStarted(10000));
    // An installer that hangs is killed, but its log is still read, so the failed expectation can
    // print how far it came.
    if (!p.waitForFinished(90000)) p.kill(), p.waitForFinished(5000);
    QByteArray uiLog;
    platform::ReadWholeFile(ui.path() + "/ui.log", uiLog);
    const QString log = QString::fromUtf8(uiLog);
    EXPECT_TRUE(log.contains("[show] Lsystem\tシステムフォルダーが確認されました。")) << bareX << log.toStdString()
                                                                                     << p.readAllStandardError().toStdString();
    EXPECT_FALSE(log.contains("[input]")) << bareX << log.toStdString();
  }
}

// Push buttons in a QDialog are auto-default in Qt, so Enter in a field can click one. Here Enter
// is meant to move the focus, and a stray press could save a file or end the installer.
TEST_F(Setup, EnterInTheSetupInformationDialogsFieldsPressesNoButton) {
  TSetDialog dialog;
  const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter(&dialog);
  EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
}

}  // namespace
}  // namespace lx::setup
