// The counter's menus headless on fresh roots: the launches of the other programs (stand-ins record their
// arguments), the barcode-format panel and its entry in the system settings, the image backup, the detailed
// loan-log switch, the window states of the three windows and the gestures of the main window.
#include <algorithm>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

#include "C_counter.h"
#include "C_menus.h"
#include "windows/counter/DueDatePanel.h"
#include "windows/counter/TMenuPanels.h"
#include "U_counter.h"
#include "windows/counter/TKenvDialog.h"
#include "WindowStates.h"
#include "CounterWindowFixture.h"
#include "platform/Paths.h"
#include "ui/Gestures.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "ui/WindowPlace.h"

namespace lx::counter {

using namespace lx::counterwindow;
using namespace lx::ui::testing;
namespace {

const QString kUser = QStringLiteral("1012240005");
const QString kSysenv = QStringLiteral("3,3,2,\r\n4,0,10,\r\n5,0,10,\r\n7,1,\r\n9,1,\r\n");

class CounterMenusTest : public testing::CounterWindowTest {
 protected:
  void SetUp() override {
    CounterWindowTest::SetUp();
    PutKasiinfo(2024, 100, 1, 1, 20);
    PutPupil(kUser, "2", "3", "15", "山田　花子");
    Item(123, 0, 5, QStringLiteral("はらぺこあおむし"), QStringLiteral("913"));
  }
  QString Local(const QString& rel) const { return ReadPath(roots.local() + QLatin1Char('/') + rel); }
  bool LocalExists(const QString& rel) const { return QFile::exists(roots.local() + QLatin1Char('/') + rel); }
  // A stand-in program in \LX4\Bin that writes its arguments to <data root>/<name>.args.
  void StandIn(const QString& name) const {
    const QString path = platform::MapPath(QStringLiteral("\\LX4\\Bin")) + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("#!/bin/sh\necho \"$@\" > \"$LX_DATA_ROOT/" + name + ".args\"\n").toUtf8());
    f.close();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  // Waits for a stand-in started without waiting.
  QString Args(const QString& name) const {
    // Real waits (the test clock would only advance; the stand-in runs in its own process), until the shell,
    // which creates the file before it writes the line, has written the line.
    for (int i = 0; i < 1000 && !Text(name + ".args").endsWith(QLatin1Char('\n')); ++i) QThread::msleep(10);
    return Text(name + ".args");
  }
};

TEST_F(CounterMenusTest, LaunchesStartTheirProgramsWithTheirArguments) {
  for (const char* name : {"lx4tien", "lx4user", "lx32bar", "lx4sougo"}) StandIn(QString::fromLatin1(name));
  Start();
  ChooseMenu(form->N17);
  EXPECT_EQ(Args("lx4tien"), "c\n");
  ChooseMenu(form->N18);
  EXPECT_EQ(Args("lx4user"), "c\n");
  ChooseMenu(form->N20);
  EXPECT_EQ(Args("lx32bar"), "c\n");
  // The inter-library loan items wait: with an empty user field "k", then the field's code, then "h".
  ChooseMenu(form->N29);
  EXPECT_EQ(Text("lx4sougo.args"), "k\n");
  Type(form->Ekasiuserbar, kUser);
  ChooseMenu(form->N29);
  EXPECT_EQ(Text("lx4sougo.args"), kUser + "\n");
  ChooseMenu(form->N30);
  EXPECT_EQ(Text("lx4sougo.args"), "h\n");
  EXPECT_TRUE(script.boxes().isEmpty()) << Texts().join('|').toStdString();
  const QString log = Text("LXBASEGYO/LXLGS/" + platform::Today().toString("yyyyMMdd") + ".log");
  EXPECT_TRUE(log.contains("終了,201050,－")) << log.toStdString();
  EXPECT_TRUE(log.contains("終了,201051,－"));
  // N23 replaces the counter: only its launch is checked here (one empty argument, in place, logged).
  const MenuLaunch n23 = MenuLaunchOf(QStringLiteral("N23"), kUser);
  EXPECT_EQ(n23.program, "lx4sougo.exe");
  EXPECT_EQ(n23.kind, platform::StartKind::InPlace);
  EXPECT_EQ(n23.logEvent, "201049");
  EXPECT_EQ(n23.argument, "\"\"");
}

TEST_F(CounterMenusTest, MacroDownloadOpensTheWorkbookOfTheSpreadsheetKind) {
  StandIn(QStringLiteral("opener"));
  qputenv("LX_OPENER", (platform::MapPath(QStringLiteral("\\LX4\\Bin")) + QStringLiteral("/opener")).toUtf8());
  qputenv("LX_MAKER_WEB_BASE", "http://127.0.0.1:9/");
  Start();
  ChooseMenu(form->N24);
  EXPECT_EQ(Args("opener"), "http://127.0.0.1:9/share/lx4fpkasidasi.xls\n");
  QFile::remove(Path("opener.args"));
  program->spreadsheetKind = 1;
  ChooseMenu(form->N24);
  EXPECT_EQ(Args("opener"), "http://127.0.0.1:9/Down/lx4fpkasidasi.ods\n");
  qunsetenv("LX_MAKER_WEB_BASE");
  qputenv("LX_OPENER", "/bin/true");
}

TEST_F(CounterMenusTest, LaunchOfAProgramNotInstalledSaysSo) {
  Start();
  ChooseMenu(form->N20);
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, "プログラム（lx32bar）がインストールされていません！");
  ChooseMenu(form->N30);
  EXPECT_EQ(script.boxes().last().text, "プログラム（lx4sougo）がインストールされていません！");
  EXPECT_TRUE(form->isEnabled());
}

TEST_F(CounterMenusTest, TailRuleBoxesExcludeEachOtherAndAreWrittenAsTypeEight) {
  WriteText("LXBASEGYO/LXI/lsysenv.txt", kSysenv + "8,6,\r\n10,1,\r\n");
  Start();
  TMenuPanels* m = form->MenuPanels;
  // The rule read at start checks its box; the register button waits for a click.
  EXPECT_EQ(program->desk.barcode.tailRule, 6);
  EXPECT_TRUE(m->CBbkawsnum->isChecked());
  EXPECT_FALSE(m->Bbkforceok->isEnabled());
  ChooseMenu(form->N8);
  EXPECT_TRUE(m->Pbarcodeformat->isVisible() || !m->Pbarcodeformat->isHidden());
  EXPECT_EQ(m->Lubarmode->text(), "標準10桁モード");
  Click(m->CBbkawsnum2);
  EXPECT_FALSE(m->CBbkawsnum->isChecked());
  EXPECT_TRUE(m->CBbkawsnum2->isChecked());
  EXPECT_EQ(program->desk.barcode.tailRule, 5);
  EXPECT_TRUE(m->Bbkforceok->isEnabled());
  Click(m->Bbkforceok);
  EXPECT_FALSE(m->Bbkforceok->isEnabled());
  EXPECT_EQ(script.boxes().last().text, kSystemSettingsUpdatedText);
  // The line another program wrote with a trailing comma is replaced in place; the other lines stay.
  EXPECT_EQ(Text("LXBASEGYO/LXI/lsysenv.txt"), kSysenv + "8,5\r\n10,1,\r\n");
  Click(m->CBbkawsnum2);
  EXPECT_FALSE(m->CBbkawsnum2->isChecked());
  EXPECT_EQ(program->desk.barcode.tailRule, 0);
  Click(m->Bbkforceok);
  EXPECT_EQ(Text("LXBASEGYO/LXI/lsysenv.txt"), kSysenv + "8,0\r\n10,1,\r\n");
  // Closing the panel on the lending page with a user scanned focuses the item field.
  form->show();
  form->activateWindow();
  QApplication::processEvents();
  Type(form->Ekasiuserbar, kUser);
  Click(m->Bbfclose);
  EXPECT_TRUE(m->Pbarcodeformat->isHidden());
  EXPECT_TRUE(form->Ekasisiryoubar->hasFocus());
}

// The panel shows every format field of the settings, in custom modes too, with the custom sub-panels.
TEST_F(CounterMenusTest, TheBarcodeFormatPanelShowsTheFieldsOfEveryMode) {
  WriteText("LXBASEGYO/LXI/lsysenv.txt",
            "3,3,2,\r\n4,4,8,1,1,2,2,4,5,C07,K\r\n5,3,9,1,1,2,1,3,2,5,2,7,3,U12,I,1,2,3\r\n7,1,\r\n9,1,\r\n");
  Start();
  TMenuPanels* m = form->MenuPanels;
  EXPECT_EQ(m->Lubarmode->text(), "カスタム設定");
  EXPECT_EQ(m->Lsbarmode->text(), "カスタム設定");
  const auto shown = [m](const char* name) {
    const QLabel* l = m->Pbarcodeformat->findChild<QLabel*>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("(none)");
  };
  const std::pair<const char*, const char*> fields[] = {
      {"Luzenketa", "9"}, {"Lusyust", "1"},  {"Lusyulen", "1"},  {"Lusikist", "2"},  {"Lusikilen", "1"},
      {"Lukanst", "3"},   {"Lukanlen", "2"}, {"Lunenst", "5"},   {"Lunenlen", "2"},  {"Lunumst", "7"},
      {"Lunumlen", "3"},  {"Lucustum", "U12"}, {"Lusseito", "1"}, {"Lussyoku", "2"}, {"Lusippan", "3"},
      {"Lszenketa", "8"}, {"Lssyust", "1"},  {"Lssyulen", "1"},  {"Lskanst", "2"},   {"Lskanlen", "2"},
      {"Lsnumst", "4"},   {"Lsnumlen", "5"}, {"Lscustum", "C07"}, {"Lbksikibetu", "K"}};
  for (const auto& [name, text] : fields) EXPECT_EQ(shown(name), QString::fromUtf8(text)) << name;
  ChooseMenu(form->N8);
  EXPECT_TRUE(m->Puscustum->isVisibleTo(m->Pbarcodeformat));
  EXPECT_TRUE(m->Pbkcustum->isVisibleTo(m->Pbarcodeformat));
}

TEST_F(CounterMenusTest, TailRuleIsAppendedWhenMissingAndRefusedWithoutSettings) {
  Start();
  TMenuPanels* m = form->MenuPanels;
  ChooseMenu(form->N8);
  Click(m->CBbkawsnum);
  Click(m->Bbkforceok);
  EXPECT_EQ(Text("LXBASEGYO/LXI/lsysenv.txt"), kSysenv + "8,6\r\n");
  QFile::remove(Path("LXBASEGYO/LXI/lsysenv.txt"));
  Click(m->CBbkawsnum);
  Click(m->Bbkforceok);
  EXPECT_EQ(script.boxes().last().text, kSystemSettingsNotFoundText);
  EXPECT_EQ(program->desk.barcode.tailRule, 0);  // the running rule stays as clicked
}

// The copies are examined and a failed one said (a departure, listed in docs/ARCHITECTURE.md: ruling "Failure
// reported as success").
TEST_F(CounterMenusTest, BackupCopiesBothTreesIntoTodaysFoldersAndReportsAFailure) {
  WriteText("LXBASEGYO/LXI/sub/a.txt", "あ");
  Start();
  const QString target = roots.data() + "/../backup target";
  QDir().mkpath(target);
  script.Push(ui::Answer::OK).Push(ui::Answer::OK).PushPath(target + "/LX4BackUp.csv");
  ChooseMenu(form->detanobakkuappu1);
  ASSERT_EQ(script.boxes().size(), 3) << Texts().join('|').toStdString();
  EXPECT_EQ(script.boxes()[0].text, kBackupNoticeText);
  EXPECT_EQ(script.boxes()[2].text, kBackupDoneText);
  EXPECT_EQ(script.dialogs()[0].fileName, "LX4BackUp");
  const QString day = platform::Today().toString("yyyyMMdd");
  EXPECT_TRUE(QFile::exists(target + "/LXBASEGBK_" + day + "/LXI/sub/a.txt"));
  EXPECT_TRUE(QFile::exists(target + "/LXBASEDBK_" + day + "/ZENTORY/Zentory0"));
  // A target that cannot be written: the failure is said and logged, not "完了しました".
  const QString blocked = roots.data() + "/../blocked";
  QDir().mkpath(blocked);
  WriteText("../blocked/LXBASEGBK_" + day, "a file where the folder should be");
  EXPECT_EQ(BackupDataImage(*program, blocked), kBackupFailedText);
  const QString log = Text("LXBASEGYO/LXLGS/" + day + ".log");
  EXPECT_TRUE(log.contains("V4データイメージバックアップ実行,201052,完了")) << log.toStdString();
  EXPECT_TRUE(log.contains("V4データイメージバックアップ実行,201052,失敗")) << log.toStdString();
}

TEST_F(CounterMenusTest, DetailedLogSwitchTogglesItsFile) {
  Start();
  EXPECT_FALSE(form->N34->isChecked());
  ChooseMenu(form->N34);
  EXPECT_TRUE(form->N34->isChecked());
  EXPECT_TRUE(program->log.detailedSwitch);
  EXPECT_EQ(Local("LX4tmp/kasikirokulog.txt"), "1\r\n");
  ChooseMenu(form->N34);
  EXPECT_FALSE(form->N34->isChecked());
  EXPECT_EQ(Local("LX4tmp/kasikirokulog.txt"), "0\r\n");
  // The update history shows and hides.
  ChooseMenu(form->N33);
  EXPECT_FALSE(form->MenuPanels->Pkousinrireki->isHidden());
  EXPECT_TRUE(form->MenuPanels->Mrireki->toPlainText().startsWith("Bld."));
  Click(form->MenuPanels->LclosePrireki);
  EXPECT_TRUE(form->MenuPanels->Pkousinrireki->isHidden());
}

TEST_F(CounterMenusTest, WindowStatesOfTheDialogsAreAppliedSavedAndDeleted) {
  // A size within the screen; the dialog's own smallest (its layout's minimum) holds it up where that is
  // larger.
  WriteLocal("LX4LENV/LXZ/lxz_counter_2.txt", "760\r\n300\r\n20\r\n30\r\n");
  Start();
  EXPECT_TRUE(program->rememberWindowState);  // any of the three files switches remembering on
  EXPECT_EQ(form->N27->text(), "終了時の状態を保存");
  TKenvDialog* kenv = form->KenvDialog;
  QAction* n13 = form->findChild<QAction*>(QStringLiteral("N13"));
  QSize shownSize, closedSize;
  InDialog(kenv, [&] { ChooseMenu(n13); }, [&] {
    shownSize = kenv->size();
    kenv->resize(kenv->width() + 20, kenv->height());
    closedSize = kenv->size();
  });
  const QSize smallest = kenv->minimumSize().expandedTo(kenv->minimumSizeHint());
  EXPECT_EQ(shownSize, QSize(std::max(760, smallest.width()), std::max(300, smallest.height())));
  EXPECT_EQ(closedSize.width(), shownSize.width() + 20);
  // The closed size is saved, within the screen.
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  EXPECT_TRUE(Local("LX4LENV/LXZ/lxz_counter_2.txt")
                  .startsWith(QStringLiteral("%1\r\n%2\r\n")
                                  .arg(std::min(closedSize.width(), screen.width()))
                                  .arg(std::min(closedSize.height(), screen.height()))))
      << Local("LX4LENV/LXZ/lxz_counter_2.txt").toStdString();
  ChooseMenu(form->N27);
  EXPECT_TRUE(LocalExists("LX4LENV/LXZ/lxz_counter_1.txt"));
  EXPECT_TRUE(form->N27->isChecked());
  WriteLocal("LX4LENV/LXZ/lxz_counter_3.txt", "700\r\n500\r\n20\r\n30\r\n");
  ChooseMenu(form->N26);
  for (const char* f : {"lxz_counter_1.txt", "lxz_counter_2.txt", "lxz_counter_3.txt"})
    EXPECT_FALSE(LocalExists(QStringLiteral("LX4LENV/LXZ/") + f)) << f;
  EXPECT_FALSE(program->rememberWindowState);
  EXPECT_FALSE(form->N27->isChecked());
  // With remembering off the dialog neither applies nor saves.
  InDialog(kenv, [&] { ChooseMenu(n13); }, [] {});
  EXPECT_FALSE(LocalExists("LX4LENV/LXZ/lxz_counter_2.txt"));
}

// Without a saved state, "オリジナルに戻す" gives the window back its design size where it opened, not at the
// screen's corner, where it never stood.
TEST_F(CounterMenusTest, OriginalBoundsAreTheDesignSizeWhereTheWindowOpened) {
  program = std::make_unique<CCounter>();
  form = std::make_unique<TMainForm>(*program);
  form->move(150, 100);  // where the window manager puts it
  ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  form->resize(program->designWidth + 100, program->designHeight + 50);
  form->move(220, 130);
  ChooseMenu(form->N26);
  EXPECT_EQ(form->size(), QSize(program->designWidth, program->designHeight));
  EXPECT_EQ(form->pos(), QPoint(150, 100));
}

TEST_F(CounterMenusTest, ZoomGesturesStopAtTheCreationSizeAndSwipesTurnThePages) {
  Start();
  TKenvDialog* kenv = form->KenvDialog;
  const QSize design = kenv->size();
  kenv->GMtouch2->Inject(ui::sgiSemiCircleLeft);
  kenv->GMtouch2->Inject(ui::sgiSemiCircleLeft);
  EXPECT_EQ(kenv->size(), design);
  kenv->GMtouch2->Inject(ui::sgiSemiCircleRight);
  // Times 1.2, no larger than the screen's work area holds with the frame, never smaller than it was.
  const QSize room = ui::WorkArea().size().shrunkBy(ui::FrameMargins(kenv));
  EXPECT_EQ(kenv->width(), std::max(design.width(), std::min(static_cast<int>(design.width() * 1.2), room.width())));
  EXPECT_LE(kenv->height(), std::max(design.height(), room.height()));
  form->GMtouch1->Inject(ui::sgiSemiCircleLeft);
  EXPECT_EQ(form->size(), QSize(program->designWidth, program->designHeight));
  EXPECT_EQ(NextPage(0, true), 1);
  EXPECT_EQ(NextPage(2, true), 0);
  EXPECT_EQ(NextPage(0, false), 2);
  EXPECT_EQ(NextPage(1, false), 0);
}

TEST_F(CounterMenusTest, TouchModeShowsTheGesturePicturesAndTheCalendarSwipes) {
  WriteLocal("LX4LENV/ltanmatu.txt", "0,1\r\n19,1\r\n23,0,0,0,0\r\n24,0,0,0,0,0,0\r\n25,0\r\n34,1\r\n49,0\r\n");
  Start();
  EXPECT_FALSE(form->IMGtoutch1->isHidden());
  EXPECT_FALSE(form->Image2->isHidden());
  TKenvDialog* kenv = form->KenvDialog;
  EXPECT_FALSE(kenv->PgesCal->isHidden());
  kenv->PrepareCalendar();
  const int month = kenv->calendarMonth();
  ui::GestureArea::Of(kenv->PgesCal)->Inject(ui::sgiRight);
  EXPECT_EQ(kenv->calendarMonth(), month % 12 + 1);
  ui::GestureArea::Of(kenv->PgesCal)->Inject(ui::sgiLeft);
  EXPECT_EQ(kenv->calendarMonth(), month);
  // The main window's due-date calendar turns its month the same way.
  TDueDatePanel* due = form->DueDatePanel;
  EXPECT_FALSE(due->Image3->isHidden());
  const int shown = due->month();
  ui::GestureArea::Of(due->Image3)->Inject(ui::sgiRight);
  EXPECT_EQ(due->month(), shown % 12 + 1);
}

TEST_F(CounterMenusTest, PageGestureCommitsThePendingLendFirst) {
  Start();
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(123));
  ASSERT_EQ(program->desk.CLBkasisiryou.size(), 1) << Texts().join('|').toStdString();
  // While the user's loans panel is shown every gesture is ignored.
  program->Pkozinkasi = true;
  form->ShowDeskAgain();
  form->show();
  form->GMtouch1->Inject(ui::sgiCheck);
  EXPECT_EQ(program->desk.CLBkasisiryou.size(), 1);
  EXPECT_TRUE(form->isVisible());
  program->Pkozinkasi = false;
  form->ShowDeskAgain();
  form->GMtouch1->Inject(ui::sgiRight);
  EXPECT_TRUE(program->desk.CLBkasisiryou.isEmpty());
  EXPECT_EQ(KasiAt(0, 5).at(0), 1);  // lent
  EXPECT_EQ(form->PCcounter->currentIndex(), 1);
  form->GMtouch1->Inject(ui::sgiLeft);
  EXPECT_EQ(form->PCcounter->currentIndex(), 0);
}

}  // namespace
}  // namespace lx::counter
