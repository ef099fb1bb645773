// The image restore's form on fresh roots: a mounted backup folder as drive e restored newer-only or whole,
// locks and launch records left as they are, refused while another terminal runs, a missing backup, the
// login and the hand-over to the backup.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

#include "C_restore.h"
#include "U_restore.h"
#include "backup/BackupDrive.h"
#include "windows/backup/DrivePanel.h"
#include "windows/backup/tests/LogFields.h"
#include "menus/tests/LoginFiles.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "menus/Login.h"
#include "ui/ClickLabel.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

extern const char kLxBuildText[];
// A const at namespace scope has internal linkage by default; the extern declaration above it is
// what lets other units link to this text.
const char kLxBuildText[] = "Bld.028 2016/08/06";

namespace lx::restore {
namespace {

using lx::testing::Crlf;
using namespace lx::ui::testing;
using lx::testing::Put;
using lx::testing::Read;

// Each test gets fresh roots, a scripted set of dialog answers and its own program object. The
// form is built only by Create(), so a test can first prepare files, the medium or the login
// callback.
class RestoreFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("LX_OPENER", "/bin/true");
    // The medium is an ordinary folder that the environment variable presents as drive e. It must
    // be in place before Create(), because the start already takes up the saved drive.
    medium = roots.local() + "/usb";
    QDir().mkpath(medium);
    qputenv("LX_DRIVE_E", medium.toLocal8Bit());
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"1,0,", "3,0,5,", "7,1,"}));
    Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,0"}));
    // 101 is the character code of 'e': this is the saved drive that a started form takes up
    // without any choice in the panel.
    Put(backup::kBackupDrivePath, "101\r\n");
  }
  void TearDown() override {
    // The form refers to the program object, so it goes first, while everything it uses still
    // exists. The variable is then unset so that it does not reach later tests of the same
    // process.
    form.reset();
    qunsetenv("LX_DRIVE_E");
  }
  // Writes below the medium by native path, creating folders as needed. A nonzero `ageSeconds`
  // moves the modification time into the past, which is what the newer-only mode compares; 0
  // leaves the time of writing.
  void OnMedium(const QString& rel, const QByteArray& bytes, int ageSeconds = 0) {
    const QString native = medium + "/" + rel;
    QDir().mkpath(QFileInfo(native).path());
    QFile f(native);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    if (ageSeconds) f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
  }
  // Processing the events lets the start run, so tests may ask started() right afterwards. The new
  // form is built before the pointer drops an old one, so a test that creates twice resets `form`
  // in between.
  void Create() {
    form = std::make_unique<TMainForm>(program);
    form->show();
    QApplication::processEvents();
  }
  QStringList Boxes() const { return script.boxTexts(); }

  platform::TestRoots roots;
  ui::TestScript script;
  CRestore program;
  std::unique_ptr<TMainForm> form;
  QString medium;
};

// The help menu top down: manual, download, the window submenu, the update history, version.
TEST_F(RestoreFormTest, HelpMenuItemsInTheirOrder) {
  Create();
  EXPECT_EQ(MenuItems(form->Mhelp),
            (QStringList{"Web1 Wenマニュアルを表示", "N29 このメニューの最新版をダウンロードする", "N32 起動時のウィンドウ表示",
                         "  N33 オリジナルに戻す", "  N34 終了時の状態を保存", "N101 このメニューの更新情報", "Mversion バージョン情報"}));
}

TEST_F(RestoreFormTest, NewerOnlyThenAllFilesAndTheLocksAndLaunchRecordsStay) {
  OnMedium("LXBASEDAT/Ebase", QByteArray(128, 'b'));
  // An hour older than the live school.txt written below, so newer-only must leave the live file
  // and all-files must replace it.
  OnMedium("LXBASEGYO/LXI/school.txt", "0,backup\r\n", 3600);
  // This lock file and the launch record after it exist only on the medium; if they turn up under
  // the live folders, the exclusion has failed.
  OnMedium("LXBASEGYO/HAITA/counter_H.txt", "3\r\n");
  OnMedium("LXBASEGYO/KIDOU/kidoumenu3.txt", "201,カウンター\r\n");
  OnMedium("LX4LENV/ltanmatu.txt", "0,0\r\n19,1\r\n");
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), "0,now\r\n");
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\zaiko_H.txt"), "0\r\n");
  Create();
  ASSERT_TRUE(form->started());
  EXPECT_EQ(program.drive, QChar('e'));  // the saved drive
  EXPECT_TRUE(form->N10->isEnabled());
  EXPECT_EQ(form->N15->text(), QStringLiteral("データ復帰元ドライブ e  "));
  // A No must end the matter before anything is copied: Ebase exists only on the medium, so an
  // empty read proves it.
  script.Push(ui::Answer::No);
  ChooseMenu(form->N10);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEDAT\\Ebase")).isEmpty());
  // Two boxes appear in a full run: the start question takes the Yes, the closing message takes
  // the OK. The answers must be queued before the menu choice.
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  ChooseMenu(form->N10);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(Boxes().last(), kRestoreDoneText);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEDAT\\Ebase")), QByteArray(128, 'b'));
  // "e:\LXBASEDAT -> \LXBASEDAT 全ファイル" stays one field: the computer and the user keep their columns.
  EXPECT_EQ(backupwindow::testing::SevenFieldFault(roots.base(), QStringLiteral("406002"), program.session.log), QString());
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt")), "0,now\r\n");  // changed after the backup
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\counter_H.txt"))));
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu3.txt"))));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\HAITA\\zaiko_H.txt")), "0\r\n");
  EXPECT_EQ(Read(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")), Crlf({"0,0"}));  // all never takes the PC's folder
  // The same backup again, now without the time comparison: the older school.txt wins this time,
  // while the launch record on the medium still stays out.
  ChooseMenu(form->N20);
  EXPECT_EQ(form->Mmode->title(), kModeAllCaption);
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  ChooseMenu(form->N12);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt")), "0,backup\r\n");
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu3.txt"))));
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  // The PC's own folder comes back only through its own item; the live file changes from one line
  // to the two on the medium.
  ChooseMenu(form->N13);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(Read(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")), "0,0\r\n19,1\r\n");
}

TEST_F(RestoreFormTest, TheDrivePanelOpensFromItsMenuItemAndASavedChoiceClosesIt) {
  Create();
  ASSERT_TRUE(form->started());
  ChooseMenu(form->N15);
  EXPECT_TRUE(form->Pdrive->isVisible());
  Click(form->Pdrive->LcloseDrive);
  EXPECT_FALSE(form->Pdrive->isVisible());
  ChooseMenu(form->N15);
  // Drive e is already the current choice, and choosing it again would change nothing. Going to c
  // and back produces real changes, and the save button is expected to be enabled after them.
  Choose(form->Pdrive->DCBmove, form->Pdrive->DCBmove->findData(QStringLiteral("c")));
  Choose(form->Pdrive->DCBmove, form->Pdrive->DCBmove->findData(QStringLiteral("e")));
  ASSERT_TRUE(form->Pdrive->BsaveIdou->isEnabled());  // from the second change
  Click(form->Pdrive->BsaveIdou);
  EXPECT_EQ(Boxes().last(), backup::kBackupDriveSavedText);
  EXPECT_FALSE(form->Pdrive->isVisible());
}

TEST_F(RestoreFormTest, RefusedWhileAnotherTerminalRunsAndWithoutABackup) {
  // A launch record with content marks terminal 2 as running, and the refusal must name that
  // terminal. Emptying the file further down is enough to make it count as idle.
  Put(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu2.txt"), Crlf({"201,LXBASEV4・カウンター"}));
  Create();
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  ChooseMenu(form->N11);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_TRUE(Boxes().last().startsWith(kOthersRunningText));
  EXPECT_TRUE(Boxes().last().contains(QStringLiteral("端末2")));
  Put(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu2.txt"), QByteArray());  // terminal 2 idle
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  ChooseMenu(form->N11);  // the medium holds no backup
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_TRUE(Boxes().last().contains(QStringLiteral("バックアップがありません"))) << Boxes().last().toStdString();
  // The medium taken away.
  QDir(medium).removeRecursively();
  // Removing the folder does not by itself make the form look again. Moving to c and back to e
  // forces a new check of the drive, which must warn and disable the restore action.
  Choose(form->Pdrive->DCBmove, form->Pdrive->DCBmove->findData(QStringLiteral("c")));
  script.Push(ui::Answer::OK);
  Choose(form->Pdrive->DCBmove, form->Pdrive->DCBmove->findData(QStringLiteral("e")));
  EXPECT_EQ(Boxes().last(), kDriveUnreadableText);
  EXPECT_FALSE(form->N10->isEnabled());
}

TEST_F(RestoreFormTest, ARefusedLoginEndsItAndTheHandOverKeepsTheLaunchRecordRight) {
  lx::testing::PutLoginInForce(kRestoreCode, 3, QStringLiteral("admin"), QStringLiteral("pw"));
  // Returning false stands for a cancelled login: the form exists but must not count as started.
  program.askLogin = [](QString&, QString&) { return false; };
  Create();
  EXPECT_FALSE(form->started());
  form.reset();
  program.askLogin = [](QString& u, QString& p) {
    u = QStringLiteral("admin");
    p = QStringLiteral("pw");
    return true;
  };
  Create();
  ASSERT_TRUE(form->started());
  const QString record = QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt");
  EXPECT_TRUE(Read(record).startsWith("406,"));
  // A failed start of the backup program (-1) leaves this one running, so its launch record has to
  // stay. Only a successful start (0) empties the record.
  program.startBackup = [] { return -1; };
  ChooseMenu(form->N7);
  EXPECT_TRUE(Read(record).startsWith("406,"));
  program.startBackup = [] { return 0; };
  ChooseMenu(form->N7);
  EXPECT_TRUE(Read(record).isEmpty());
}

// A link on the medium is not restored, and the log names it.
TEST_F(RestoreFormTest, ALinkOnTheMediumIsSkippedWithALogLine) {
  // The target lies outside the medium, so following the link would bring a foreign file into the
  // live data folder.
  const QString secret = roots.local() + "/home-of-the-user/notes.txt";
  QDir().mkpath(QFileInfo(secret).path());
  Put(secret, "private");
  OnMedium("LXBASEDAT/Ebase", QByteArray(128, 'b'));
  ASSERT_TRUE(QFile::link(secret, medium + "/LXBASEDAT/notes.txt"));
  Create();
  ASSERT_TRUE(form->started());
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  ChooseMenu(form->N11);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  // The link is passed over without failing the job: the regular file beside it is restored and
  // the usual closing message appears.
  EXPECT_EQ(Boxes().last(), kRestoreDoneText);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEDAT\\Ebase")), QByteArray(128, 'b'));
  // The skipped link's line keeps its seven fields too.
  EXPECT_EQ(backupwindow::testing::SevenFieldFault(roots.base(), QStringLiteral("406008"), program.session.log), QString());
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(QStringLiteral("\\LXBASEDAT")) + "/notes.txt"));
  const QString log = lx::testing::AllLogText(roots.base());
  EXPECT_TRUE(log.contains(QStringLiteral("リンク不複写")) && log.contains(medium + "/LXBASEDAT/notes.txt")) << log.toStdString();
}

// With the login in force, a deleted terminal or system settings file does not remove the login: the
// restore asks for it (both turned it off).
TEST_F(RestoreFormTest, ADeletedSettingsFileKeepsTheLogin) {
  for (const char* file : {"C:\\LX4LENV\\ltanmatu.txt", "\\LXBASEGYO\\LXI\\lsysenv.txt"}) {
    lx::testing::PutLoginInForce(kRestoreCode, 3, QStringLiteral("admin"), QStringLiteral("pw"));
    QFile::remove(platform::MapPath(QString::fromLatin1(file)));
    bool asked = false;
    // The comma expression notes the call and then returns false. `asked` proves that the login
    // was demanded, and the refusal keeps the form from starting.
    program.askLogin = [&asked](QString&, QString&) { return asked = true, false; };
    script.Clear();
    Create();
    EXPECT_TRUE(asked) << file;
    EXPECT_FALSE(form->started()) << file;
    form.reset();
  }
}

// With the login in force, a login file deleted from the share (or emptied) does not remove the login:
// the restore does not start and says why.
TEST_F(RestoreFormTest, AMissingLoginFileKeepsTheRestoreClosed) {
  for (const char* file : {"scrt.lxi", "ninsyou.lxi"}) {
    lx::testing::PutLoginInForce(kRestoreCode, 3, QStringLiteral("admin"), QStringLiteral("pw"));
    QFile::remove(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI\\") + QString::fromLatin1(file)));
    bool asked = false;
    // This callback would accept the login, so a form that stays closed can only owe that to the
    // unreadable file, and `asked` must remain false.
    program.askLogin = [&asked](QString&, QString&) { return asked = true; };
    // The box texts are compared as a whole list below, so those of the previous round must be
    // gone first.
    script.Clear();
    Create();
    EXPECT_FALSE(form->started()) << file;
    EXPECT_FALSE(asked);
    EXPECT_EQ(Boxes(), QStringList{menus::kLoginFilesUnreadableText}) << file;
    form.reset();
  }
  // The login is set up again because the loop's last round deleted one of its files. An emptied
  // file must be refused just like a deleted one.
  lx::testing::PutLoginInForce(kRestoreCode, 3, QStringLiteral("admin"), QStringLiteral("pw"));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\scrt.lxi"), QByteArray());
  script.Clear();
  Create();
  EXPECT_FALSE(form->started());
  EXPECT_EQ(Boxes(), QStringList{menus::kLoginFilesUnreadableText});
}

}  // namespace
}  // namespace lx::restore
