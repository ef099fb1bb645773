// The image backup's form on fresh roots: a mounted backup folder as drive e, newer files only on the second
// run, the data drive and a missing or full medium refused, the saved drive, the login and the main terminal.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

#include "C_bkup.h"
#include "U_bkup.h"
#include "backup/BackupDrive.h"
#include "windows/backup/DrivePanel.h"
#include "windows/backup/tests/LogFields.h"
#include "menus/tests/LoginFiles.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "menus/Login.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.028 2016/08/06";

namespace lx::bkup {
namespace {

using lx::testing::Crlf;
using namespace lx::ui::testing;
using lx::testing::Put;
using lx::testing::Read;

class BkupFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("LX_OPENER", "/bin/true");
    medium = roots.local() + "/usb";
    QDir().mkpath(medium);
    qputenv("LX_DRIVE_E", medium.toLocal8Bit());
    qputenv("LX_DRIVE_D", roots.data().toLocal8Bit());  // the data drive under a letter of its own
    qputenv("LX_DRIVE_Q", (roots.local() + "/not-there").toLocal8Bit());
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"1,0,", "3,0,5,", "7,1,"}));
    Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,0"}));
    Put(QStringLiteral("\\LXBASEDAT\\Ebase"), QByteArray(128, 'e'));
    Put(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), QByteArray(4096, 'b'));
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), "0,123\r\n");
  }
  void TearDown() override {
    form.reset();
    for (const char* v : {"LX_DRIVE_E", "LX_DRIVE_D", "LX_DRIVE_Q"}) qunsetenv(v);
  }
  void Create() {
    form = std::make_unique<TMainForm>(program);
    form->show();
    QApplication::processEvents();
  }
  // A drive chosen in the drive panel, which its menu item opens first.
  void Pick(QChar letter) {
    const int index = form->Pdrive->DCBmove->findData(QString(letter));
    ASSERT_GE(index, 0) << QString(letter).toStdString();
    if (!form->Pdrive->isVisible()) ChooseMenu(form->N16);
    ASSERT_TRUE(form->Pdrive->isVisible());
    Choose(form->Pdrive->DCBmove, index);
  }
  QStringList Boxes() const { return script.boxTexts(); }
  // The log lines of `event` as the log viewer splits them: seven fields, the computer and the user last.
  void ExpectSevenFields(const QString& event) {
    EXPECT_EQ(backupwindow::testing::SevenFieldFault(roots.base(), event, program.session.log), QString());
  }
  QByteArray OnMedium(const QString& rel) const {
    QFile f(medium + "/" + rel);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  platform::TestRoots roots;
  ui::TestScript script;
  CBkup program;
  std::unique_ptr<TMainForm> form;
  QString medium;
};

// The help menu top down: manual, download, the window submenu, the update history, version.
TEST_F(BkupFormTest, HelpMenuItemsInTheirOrder) {
  Create();
  EXPECT_EQ(MenuItems(form->Mhelp),
            (QStringList{"Web1 Wenマニュアルを表示", "N29 このメニューの最新版をダウンロードする", "N32 起動時のウィンドウ表示",
                         "  N33 オリジナルに戻す", "  N34 終了時の状態を保存", "N101 このメニューの更新履歴", "Mversion バージョン情報"}));
  // The update history opens below the other panels, its link clear of its memo.
  ChooseMenu(form->findChild<QAction*>(QStringLiteral("N101")));
  QCoreApplication::processEvents();
  const QWidget* memo = form->findChild<QWidget*>(QStringLiteral("Mrireki"));
  const QWidget* link = form->findChild<QWidget*>(QStringLiteral("LclosePrireki"));
  ASSERT_TRUE(memo && link && memo->isVisible());
  EXPECT_FALSE(memo->geometry().intersects(link->geometry()));
  EXPECT_GE(memo->height(), 3 * memo->fontMetrics().lineSpacing());
}

TEST_F(BkupFormTest, BacksUpOntoTheMountedDriveNewerOnlyAndRemembersIt) {
  Create();
  ASSERT_TRUE(form->started());
  EXPECT_FALSE(form->BKALL->isEnabled());
  Pick('e');
  EXPECT_TRUE(form->BKALL->isEnabled());
  EXPECT_FALSE(form->Pdrive->BsaveIdou->isEnabled());  // the first change after activation
  EXPECT_EQ(form->N16->text(), QStringLiteral("バックアップ先ドライブ e  "));
  script.Push(ui::Answer::OK).Push(ui::Answer::No);
  ChooseMenu(form->BKALL);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(OnMedium("LXBASEDAT/Ebase"), "<missing>");  // No copies nothing
  script.Push(ui::Answer::OK).Push(ui::Answer::Yes).Push(ui::Answer::OK);
  ChooseMenu(form->BKALL);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(Boxes().last(), kBackupDoneText);
  EXPECT_EQ(OnMedium("LXBASEDAT/ZBDATA/BSYOSI0"), QByteArray(4096, 'b'));
  EXPECT_EQ(OnMedium("LXBASEGYO/LXI/school.txt"), "0,123\r\n");
  EXPECT_FALSE(QFileInfo::exists(medium + "/LX4LENV"));  // the whole backup never takes the PC's folder
  ExpectSevenFields(QStringLiteral("405002"));  // "\LXBASEDAT+\LXBASEGYO -> e:\" in one field
  // A copy changed on the medium since is newer: the next run leaves it.
  QFile changed(medium + "/LXBASEGYO/LXI/school.txt");
  ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
  changed.write("0,999\r\n");
  changed.close();
  script.Push(ui::Answer::OK).Push(ui::Answer::Yes).Push(ui::Answer::OK);
  ChooseMenu(form->MOVEGYO);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(OnMedium("LXBASEGYO/LXI/school.txt"), "0,999\r\n");
  script.Push(ui::Answer::OK).Push(ui::Answer::Yes).Push(ui::Answer::OK);
  ChooseMenu(form->MOVELENV);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(OnMedium("LX4LENV/ltanmatu.txt"), Crlf({"0,0"}));
  // The second change enables saving; the saved drive is the character code of the lower-case letter.
  Pick('c');
  Pick('e');
  ASSERT_TRUE(form->Pdrive->BsaveIdou->isEnabled());
  Click(form->Pdrive->BsaveIdou);
  EXPECT_EQ(Read(backup::kBackupDrivePath), "101\r\n");
  EXPECT_EQ(Boxes().last(), backup::kBackupDriveSavedText);
}

TEST_F(BkupFormTest, DataDriveMissingAndFullMediaAreRefusedWithTheirMessages) {
  Put(backup::kBackupDrivePath, "100\r\n");  // d: the data drive
  Create();
  EXPECT_TRUE(form->BKALL->isEnabled());
  script.Push(ui::Answer::OK).Push(ui::Answer::Yes).Push(ui::Answer::OK);
  ChooseMenu(form->MOVELENV);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_TRUE(Boxes().last().contains(QStringLiteral("データフォルダーの中にはバックアップできません")));
  ExpectSevenFields(QStringLiteral("405009"));  // the target and the message in one field
  EXPECT_FALSE(QFileInfo::exists(roots.data() + "/LX4LENV"));
  // A drive that is not there.
  Pick('e');
  Put(backup::kBackupDrivePath, "113\r\n");
  script.Push(ui::Answer::OK);
  form->LoadBackupDriveIntoList();  // q is not in the list: nothing changes
  EXPECT_EQ(program.drive, QChar('e'));
  QDir(medium).removeRecursively();
  Pick('c');
  script.Push(ui::Answer::OK);
  Pick('e');
  EXPECT_EQ(Boxes().last(), kDriveUnreadableText);
  EXPECT_FALSE(form->BKALL->isEnabled());
  // A medium too small for what is to be copied.
  QDir().mkpath(medium);
  Pick('c');
  Pick('e');
  QFile big(platform::MapPath(QStringLiteral("\\LXBASEDAT\\huge")));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  ASSERT_TRUE(big.resize(qint64(1) << 43));  // sparse
  big.close();
  script.Push(ui::Answer::OK).Push(ui::Answer::Yes).Push(ui::Answer::OK);
  ChooseMenu(form->MOVEDAT);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_TRUE(Boxes().last().contains(QStringLiteral("空き容量が足りません"))) << Boxes().last().toStdString();
  EXPECT_EQ(OnMedium("LXBASEDAT/Ebase"), "<missing>");
}

TEST_F(BkupFormTest, ARefusedLoginOrAnotherTerminalEndsItBeforeAnything) {
  lx::testing::PutLoginInForce(kBkupCode, 3, QStringLiteral("admin"), QStringLiteral("pw"));
  int asked = 0;
  program.askLogin = [&](QString& u, QString& p) {
    ++asked;
    u = QStringLiteral("admin");
    p = QStringLiteral("wrong");
    return true;
  };
  Create();
  EXPECT_FALSE(form->started());
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt")).isEmpty());
  form.reset();
  program.askLogin = [&](QString& u, QString& p) {
    u = QStringLiteral("admin");
    p = QStringLiteral("pw");
    return true;
  };
  Create();
  EXPECT_TRUE(form->started());
  form.reset();
  lx::testing::PutLoginInForce(kBkupCode, 0, QStringLiteral("admin"), QStringLiteral("pw"), 2);
  Create();
  EXPECT_FALSE(form->started());
  EXPECT_EQ(Boxes().last(), menus::kMainTerminalOnlyText);
}

// With the login in force, a deleted terminal or system settings file does not remove the login: the backup
// asks for it.
TEST_F(BkupFormTest, ADeletedSettingsFileKeepsTheLogin) {
  for (const char* file : {"C:\\LX4LENV\\ltanmatu.txt", "\\LXBASEGYO\\LXI\\lsysenv.txt"}) {
    lx::testing::PutLoginInForce(kBkupCode, 3, QStringLiteral("admin"), QStringLiteral("pw"));
    QFile::remove(platform::MapPath(QString::fromLatin1(file)));
    int asked = 0;
    program.askLogin = [&asked](QString&, QString&) { return ++asked, false; };
    Create();
    EXPECT_EQ(asked, 1) << file;
    EXPECT_FALSE(form->started()) << file;
    form.reset();
  }
}

TEST_F(BkupFormTest, HandOverToTheRestoreKeepsTheLaunchRecordRight) {
  Create();
  const QString record = QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt");
  EXPECT_TRUE(Read(record).startsWith("405,"));
  program.startRestore = [] { return -1; };  // not found: this program stays, and so does its line
  ChooseMenu(form->N8);
  EXPECT_TRUE(Read(record).startsWith("405,"));
  EXPECT_TRUE(form->isVisible());
  program.startRestore = [] { return 0; };
  ChooseMenu(form->N8);
  EXPECT_TRUE(Read(record).isEmpty());
}

}  // namespace
}  // namespace lx::bkup
