// The initialisation menu on fresh roots: the image backup into a chosen folder with its backup list, the
// new-arrivals list, the recount, the hand-overs that keep the launch record right, and a refused login.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QListWidget>
#include <QMenu>

#include <gtest/gtest.h>

#include <QPushButton>

#include <memory>

#include "C_init.h"
#include "LendingInit.h"
#include "U_init.h"
#include "U_kasi.h"
#include "U_syosi.h"
#include "menus/tests/LoginFiles.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "ui/ClickLabel.h"
#include "ui/Script.h"
#include "ui/WindowChecks.h"
#include "windows/backup/tests/LogFields.h"
#include "ui/tests/Events.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.034 2016/08/04";

namespace lx::init {
namespace {

using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;
using ui::testing::Click;

class InitFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("LX_OPENER", "/bin/true");
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"1,0,", "3,1,5,", "7,1,"}));
    Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,0"}));
    Put(QStringLiteral("\\LXBASEDAT\\Ebase"), QByteArray(128, 'e'));
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), "0,123\r\n");
    program.start = [this](const QString& file, platform::StartKind kind) {
      started << file + (kind == platform::StartKind::Wait ? "/wait" : "/inplace");
      return startResult;
    };
  }
  void TearDown() override { form.reset(); }
  void Create() {
    form = std::make_unique<TMainForm>(program);
    form->show();
    QApplication::processEvents();
    if (form->isVisible()) ui::testing::Activate(form.get());
  }
  QStringList Boxes() const { return script.boxTexts(); }
  // The warning panel's link "イメージバックアップを実行".
  QWidget* Backup() const {
    QWidget* link = form->findChild<QWidget*>(QStringLiteral("Limgbkup"));
    EXPECT_TRUE(link && link->isVisible());
    return link;
  }

  platform::TestRoots roots;
  ui::TestScript script;
  CInit program;
  std::unique_ptr<TMainForm> form;
  QStringList started;
  int startResult = 0;
};

TEST_F(InitFormTest, ImageBackupIntoTheChosenFolderWithItsList) {
  Create();
  ASSERT_TRUE(form->started());
  EXPECT_TRUE(form->Lnolock->isVisibleTo(form.get()));
  const QString folder = roots.local() + "/usb/BK";
  QDir().mkpath(folder);
  script.Push(ui::Answer::OK).Push(ui::Answer::OK).Push(ui::Answer::Cancel);
  Click(Backup());  // cancelled: nothing written
  EXPECT_FALSE(QFileInfo::exists(folder + "/BKinfo.txt"));
  script.Push(ui::Answer::OK).Push(ui::Answer::OK).PushPath(folder + "/BKinfo.txt").Push(ui::Answer::OK);
  Click(Backup());
  EXPECT_EQ(Boxes().last(), kBackupDoneText);
  QByteArray list, ebase;
  platform::ReadWholeFile(folder + "/BKinfo.txt", list);
  EXPECT_EQ(list, "\r\n" + platform::ToCp932(QStringLiteral("9,貸出統計のバックアップ")) + "\r\n");
  platform::ReadWholeFile(folder + "/LXBASEDAT/Ebase", ebase);
  EXPECT_EQ(ebase, QByteArray(128, 'e'));
  EXPECT_TRUE(QFileInfo::exists(folder + "/LXBASEGYO/LXI/school.txt"));
  // Inside the data folders: refused, nothing written, on purpose (fault: the backup would copy itself into
  // itself).
  const QString inside = platform::MapPath(QStringLiteral("\\LXBASEGYO\\BK"));
  QDir().mkpath(inside);
  script.Push(ui::Answer::OK).Push(ui::Answer::OK).PushPath(inside + "/BKinfo.txt").Push(ui::Answer::OK);
  Click(Backup());
  EXPECT_TRUE(Boxes().last().contains(QStringLiteral("データフォルダーの中には")));
  EXPECT_FALSE(QFileInfo::exists(inside + "/BKinfo.txt"));
  // A copy that fails is logged with the folder (a blank in its path) and the message in one field: the log
  // viewer still finds the computer and the user in their columns.
  const QString blocked = roots.local() + "/usb 2/BK";
  QDir().mkpath(blocked);
  QFile inTheWay(blocked + "/LXBASEDAT");  // a file where the copy's folder goes
  ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
  inTheWay.close();
  script.Push(ui::Answer::OK).Push(ui::Answer::OK).PushPath(blocked + "/BKinfo.txt").Push(ui::Answer::OK);
  Click(Backup());
  EXPECT_NE(Boxes().last(), kBackupDoneText);
  EXPECT_EQ(backupwindow::testing::SevenFieldFault(roots.base(), QStringLiteral("403009"), program.session.log), QString());
}

// The help menu top down: manual, download, the window submenu, the update history, the version; the history
// item shows its panel, and "オリジナルに戻す" removes the window states of the menu and both dialogs.
TEST_F(InitFormTest, HelpMenuItemsInTheirOrder) {
  Create();
  QStringList items;
  for (QAction* a : form->Mhelp->actions()) {
    if (a->isSeparator()) continue;
    items << a->text();
    if (a->menu())
      for (QAction* sub : a->menu()->actions()) items << "  " + sub->text();
  }
  EXPECT_EQ(items, (QStringList{"Wenマニュアルを表示", "このメニューの最新版をダウンロードする", "起動時のウィンドウ表示",
                                "  オリジナルに戻す", "  終了時の状態を保存", "このメニューの更新情報", "バージョン情報"}));
  ASSERT_TRUE(form->Prireki->isHidden());
  const int height = form->height();
  ui::testing::ChooseMenu(form->findChild<QAction*>(QStringLiteral("N102")));
  EXPECT_TRUE(form->Prireki->isVisible());
  // The panel opens as a window of its own in front of the form, centred over it, so that it lies over none of
  // the form's notes and links; the window keeps its height and the panel's link stands clear of its memo.
  QCoreApplication::processEvents();
  EXPECT_EQ(form->height(), height);
  EXPECT_TRUE(form->Prireki->isWindow());
  EXPECT_LE((form->Prireki->geometry().center() - form->geometry().center()).manhattanLength(), 4);
  const QWidget* memo = form->Prireki->findChild<QWidget*>(QStringLiteral("Mrireki"));
  const QWidget* link = form->Prireki->findChild<QWidget*>(QStringLiteral("LclosePrireki"));
  ASSERT_TRUE(memo && link);
  EXPECT_FALSE(memo->geometry().intersects(link->geometry()));
  // "オリジナルに戻す" forgets the three windows together.
  const QStringList states{"C:\\LX4LENV\\LXZ\\lxz_init_1.txt", "C:\\LX4LENV\\LXZ\\lxz_init_2.txt",
                           "C:\\LX4LENV\\LXZ\\lxz_init_3.txt"};
  for (const QString& f : states) Put(f, Crlf({"700", "480", "30", "40"}));
  ui::testing::ChooseMenu(form->findChild<QAction*>(QStringLiteral("N33")));
  for (const QString& f : states) EXPECT_FALSE(QFileInfo::exists(platform::MapPath(f))) << f.toStdString();
}

// After "オリジナルに戻す" the two dialogs, never opened yet, still open centred over the window they belong to
// (their first place), not at the screen's corner.
TEST_F(InitFormTest, TheResetLeavesTheDialogsOpeningOverTheWindow) {
  Create();
  Click(form->findChild<QWidget*>(QStringLiteral("Bclosekeikoku")));
  ui::testing::ChooseMenu(form->findChild<QAction*>(QStringLiteral("N33")));
  const QPoint middle = form->frameGeometry().center();
  const std::pair<QDialog*, ui::ClickLabel*> dialogs[] = {{form->SyosiDialog, form->Lsyosi},
                                                          {form->KasiDialog, form->Lkasitoukei}};
  for (const auto& [dialog, link] : dialogs) {
    QPoint shown;
    ui::testing::InDialog(dialog, [&] { Click(link); }, [&] { shown = dialog->frameGeometry().center(); });
    EXPECT_LE((shown - middle).manhattanLength(), 4) << dialog->windowTitle().toStdString();
  }
}

// At start the warning lies over the map: a hand reaches the map's entries only once it is closed.
TEST_F(InitFormTest, TheWarningCoversTheMapUntilItIsClosed) {
  Create();
  const QPoint entry = form->Lsyosi->mapTo(form.get(), form->Lsyosi->rect().center());
  QWidget* under = form->childAt(entry);
  EXPECT_TRUE(under == form->Pkeikoku || form->Pkeikoku->isAncestorOf(under));
  // It lies there by design: the screen checks leave that overlay out, and find no other.
  EXPECT_EQ(ui::PanelsOver(*form), QStringList());
  Click(form->findChild<QWidget*>(QStringLiteral("Bclosekeikoku")));
  EXPECT_TRUE(form->Pkeikoku->isHidden());
  EXPECT_EQ(form->childAt(entry), form->Lsyosi);
}

TEST_F(InitFormTest, NewArrivalsRecountAndHandOvers) {
  Put(kSintyakuPath, "1\r\n");
  Create();
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  Click(form->Label7);
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(kSintyakuPath)));
  EXPECT_EQ(Boxes().last(), kSintyakuDoneText);
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  Click(form->Label21);
  EXPECT_EQ(started, QStringList{"lx4ztksyuukei/wait"});
  EXPECT_EQ(Boxes().last(), kRecountDoneText);
  const QString record = QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt");
  EXPECT_TRUE(Read(record).startsWith("403,"));
  // A start that fails keeps this program and its launch-record line.
  startResult = -1;
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  Click(form->findChild<QWidget*>(QStringLiteral("Lhandover4")));  // 利用者管理
  EXPECT_EQ(started.last(), "LX4user/inplace");
  EXPECT_TRUE(Read(record).startsWith("403,"));
  EXPECT_EQ(script.boxes()[script.boxes().size() - 2].text, HandOverQuestion(HandOvers()[3]));
  startResult = 0;
  script.Push(ui::Answer::Yes);
  Click(form->handOverLabels.last());
  EXPECT_EQ(started.last(), "lx4mkindex/inplace");
  EXPECT_TRUE(Read(record).isEmpty());
}

// The lending dialog: the copy of both lending folders with its list, the grade panel from the school
// settings, and its own window state while the program remembers window states.
TEST_F(InitFormTest, LendingDialogBacksUpShowsGradesAndKeepsItsPlace) {
  platform::SetTestClock(QDateTime(QDate(2025, 2, 10), QTime(9, 0)));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), "0,123\r\n2,3\r\n");
  Put(QStringLiteral("\\LXBASEGYO\\KASIDASI\\kasiinfo.2024"), QByteArray(2416, 'k'));
  Put(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei"), QByteArray(16, 't'));
  Put(QStringLiteral("C:\\LX4LENV\\LXZ\\lxz_init_3.txt"), Crlf({"700", "480", "30", "40"}));
  Create();
  TKasiDialog* d = form->KasiDialog;
  const QString folder = roots.local() + "/usb/KASI";
  QDir().mkpath(folder);
  QSize opened;
  ui::testing::InDialog(d, [&] { Click(form->Lkasitoukei); }, [&] {
    opened = d->size();
    EXPECT_EQ(d->LBexpSG->count(), 3);
    EXPECT_TRUE(d->PexpSG->isVisible());
    Click(d->LexpSG);
    EXPECT_FALSE(d->PexpSG->isVisible());
    script.Push(ui::Answer::OK).Push(ui::Answer::Cancel);
    Click(d->LbkKasoToukei);
    EXPECT_FALSE(QFileInfo::exists(folder + "/BKinfo.txt"));
    script.Push(ui::Answer::OK).PushPath(folder + "/BKinfo.txt").Push(ui::Answer::OK);
    Click(d->LbkKasoToukei);
    d->resize(720, 500);
    Click(d->findChild<QPushButton*>(QStringLiteral("Bclose")));
  });
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(opened, QSize(700, 480));  // the file makes the program remember
  ASSERT_EQ(d->LBexpSG->count(), 3);
  EXPECT_EQ(d->LBexpSG->item(0)->text(), QStringLiteral("S24 = 1年生"));
  EXPECT_EQ(d->LBexpSG->item(2)->text(), QStringLiteral("S22 = 3年生"));
  EXPECT_EQ(Boxes().last(), kBackupDoneText);
  QByteArray list, kasiinfo, ktoukei;
  platform::ReadWholeFile(folder + "/BKinfo.txt", list);
  EXPECT_EQ(list, "\r\n" + platform::ToCp932(QStringLiteral("9,貸出統計のバックアップ")) + "\r\n");
  platform::ReadWholeFile(folder + "/KASIDASI/kasiinfo.2024", kasiinfo);
  platform::ReadWholeFile(folder + "/KASITOUKEI/2024/Ktoukei", ktoukei);
  EXPECT_EQ(kasiinfo, QByteArray(2416, 'k'));
  EXPECT_EQ(ktoukei, QByteArray(16, 't'));
  EXPECT_FALSE(QFileInfo::exists(folder + "/LXBASEGYO")) << "only the two lending folders";
  EXPECT_EQ(Read(QStringLiteral("C:\\LX4LENV\\LXZ\\lxz_init_3.txt")).left(8), QByteArray("720\r\n500"));
  platform::ClearTestClock();
}

// The grade panel, shown at every activation, lies over none of the 初期化 buttons: once a list item is
// chosen, a hand's click at each button's centre reaches the button, and the dialog fits the screen.
TEST_F(InitFormTest, TheGradePanelLeavesTheInitialiseButtonsFree) {
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), "0,123\r\n2,3\r\n");
  Create();
  TKasiDialog* d = form->KasiDialog;
  ui::testing::InDialog(d, [&] { Click(form->Lkasitoukei); }, [&] {
    ASSERT_TRUE(d->PexpSG->isVisible());
    EXPECT_TRUE(d->rect().contains(d->PexpSG->geometry()));
    EXPECT_LE(d->frameGeometry().width(), 1280);
    EXPECT_LE(d->frameGeometry().height(), 800);
    for (QPushButton* b : d->initButtons) {
      b->setEnabled(true);
      const QPoint centre = b->mapTo(d, b->rect().center());
      EXPECT_EQ(d->childAt(centre), b) << b->objectName().toStdString();
    }
    Click(d->findChild<QPushButton*>(QStringLiteral("Bclose")));
  });
}

TEST(GradeFolderLines, SchoolYearAndGrades) {
  const struct {
    int grades;
    QDate today;
    QStringList lines;
  } cases[] = {
      {3, QDate(2024, 5, 1), {QStringLiteral("S24 = 1年生"), QStringLiteral("S23 = 2年生"), QStringLiteral("S22 = 3年生")}},
      {3, QDate(2025, 2, 1), {QStringLiteral("S24 = 1年生"), QStringLiteral("S23 = 2年生"), QStringLiteral("S22 = 3年生")}},
      {2, QDate(2001, 4, 1), {QStringLiteral("S01 = 1年生"), QStringLiteral("S00 = 2年生")}},
      {0, QDate(2024, 5, 1), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(GradeFolderLines(c.grades, c.today), c.lines) << c.today.toString().toStdString();
  EXPECT_EQ(GradeFolderLines(20, QDate(2024, 5, 1)).size(), kMaxGrades);
}

// The login of the menu line is checked, on purpose, where it was named and never asked (a check skipped).
TEST_F(InitFormTest, ARefusedLoginEndsItBeforeAnything) {
  lx::testing::PutLoginInForce(kInitCode, 3, QStringLiteral("admin"), QStringLiteral("pw"));
  program.askLogin = [](QString&, QString&) { return false; };
  Create();
  EXPECT_FALSE(form->started());
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt")).isEmpty());
}

// With the login in force, a deleted terminal or system settings file does not remove the login: the
// initialisation asks for it.
TEST_F(InitFormTest, ADeletedSettingsFileKeepsTheLogin) {
  for (const char* file : {"C:\\LX4LENV\\ltanmatu.txt", "\\LXBASEGYO\\LXI\\lsysenv.txt"}) {
    lx::testing::PutLoginInForce(kInitCode, 3, QStringLiteral("admin"), QStringLiteral("pw"));
    QFile::remove(platform::MapPath(QString::fromLatin1(file)));
    int asked = 0;
    program.askLogin = [&asked](QString&, QString&) { return ++asked, false; };
    Create();
    EXPECT_EQ(asked, 1) << file;
    EXPECT_FALSE(form->started()) << file;
    form.reset();
  }
}

}  // namespace
}  // namespace lx::init
