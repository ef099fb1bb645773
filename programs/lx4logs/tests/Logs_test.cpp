// The log viewer and the log settings editor on fresh roots: logenv.txt written by the presets byte for
// byte, the panel's boxes on the writer's columns, a save that keeps another terminal's change, the
// suspension, and the viewer's list, sorting, narrowing, deletion and export.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QElapsedTimer>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "C_logeturan.h"
#include "C_menulog.h"
#include "U_logeturan.h"
#include "U_menulog.h"
#include "frame/LogSettings.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "ui/ClickLabel.h"
#include "ui/CutText.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/Hints.h"
#include "ui/GridScroll.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "ui/tests/TestApp.h"
#include "ui/WindowChecks.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.040 2017/01/15";

namespace lx::logs {
namespace {

using lx::testing::Crlf;
using namespace lx::ui::testing;
using lx::testing::Put;
using lx::testing::Read;

const QString kLogenv = QStringLiteral("\\LXBASEGYO\\LXI\\logenv.txt");

class LogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("LX_OPENER", "/bin/true");
    platform::SetTestClock(QDateTime(QDate(2026, 12, 19), QTime(9, 0)));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,1,5,", "7,1,"}));
    Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,0"}));
    Put(QStringLiteral("\\LX4\\Bin\\lx4menulist.csv"),
        Crlf({"2026/12/21,000,list,,,,,", "+,101,書誌登録,lx4ztouroku.exe,,説明,0,1,", "*,102,書誌検索,lx4skensaku.exe,,説明,0,-1,",
              "+,201,カウンター,lx4counter.exe,,説明,0,1,"}));
  }
  void TearDown() override {
    form.reset();
    platform::ClearTestClock();
  }
  void Create() {
    form = std::make_unique<TMainForm>(program);
    form->show();
    QApplication::processEvents();
  }
  QStringList Boxes() const { return script.boxTexts(); }
  QString Cell(int r, int c) const { return form->SGlogs->item(r, c)->text(); }

  platform::TestRoots roots;
  ui::TestScript script;
  CLogs program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(LogsTest, PresetsWriteTheWholeFileAndEndASuspension) {
  Put(kLogenv, Crlf({"0,9", "101,書誌登録,10000000,0"}));
  const struct {
    LogPreset preset;
    int lines;
    const char* first;
    const char* last;
  } cases[] = {{LogPreset::Maximum, 48, "1,スタートメニュー,11111111,2", "606,簡単貸出状況,11111111,2"},
               {LogPreset::Recommended, 34, "1,スタートメニュー,10111000,1", "606,簡単貸出状況,10111000,1"},
               {LogPreset::Minimum, 25, "2,学校設定,10111000,1", "606,簡単貸出状況,10111000,1"}};
  for (const auto& c : cases) {
    ASSERT_EQ(WriteLogPreset(program.session, c.preset), 0);
    const QByteArray bytes = Read(kLogenv);
    EXPECT_EQ(bytes.count("\r\n"), c.lines);
    EXPECT_TRUE(bytes.startsWith(Crlf({"0,1", QString::fromUtf8(c.first)}))) << c.first;
    EXPECT_TRUE(bytes.endsWith(Crlf({QString::fromUtf8(c.last)})));
  }
  EXPECT_FALSE(Read(kLogenv).contains(platform::ToCp932(QStringLiteral("502,"))));  // not in the minimum preset
}

TEST_F(LogsTest, DialogRebuildsMapsTheBoxesAndSavesBesideAnotherTerminal) {
  Create();
  TMenuDialog* d = form->menuDialog();
  QAction* settings = Child<QAction>(form.get(), "N102");
  const auto open = [&] { ClickMenuBarItem(settings); };
  bool ran = false;
  InDialog(d, open, [] {});
  InDialog(d, open, [&] {  // no file: rebuilt from the menu list at each opening, each "+" program once
    ran = true;
    EXPECT_EQ(d->list().items, (QStringList{"101,書誌登録,10000000,0", "201,カウンター,10000000,0"}));
    // Until a line is clicked the panel stays empty and disabled, the list's focus notwithstanding; every hint
    // shows where it is seen, in the dialog's status bar.
    d->CLBmenu->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(d->Plogmode->isEnabled());
    EXPECT_EQ(d->Lmenuname->text(), QString());
    EXPECT_EQ(ui::UnseenHints(d), QStringList());
    QStatusBar* bar = Child<QStatusBar>(d, "StatusBar1");
    ui::testing::MouseEnter(Child<QWidget>(d, "Bsave"));
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("変更内容を保存します。"));
    ClickCell(d->CLBmenu, 0);
    EXPECT_TRUE(Child<QCheckBox>(d, "CB2")->isChecked());   // "時刻" is position 1
    EXPECT_FALSE(Child<QCheckBox>(d, "CB3")->isChecked());
    // Left with "中止", the line clicked again is taken up again.
    Click(d->BhaneiCan);
    EXPECT_FALSE(d->Plogmode->isEnabled());
    ClickCell(d->CLBmenu, 0);
    ASSERT_TRUE(d->Plogmode->isEnabled());
    EXPECT_EQ(d->Lmenuname->text(), QStringLiteral("101: 書誌登録"));
    Click(d->RBlogerr);
    Click(Child<QCheckBox>(d, "CB8"));  // "起動ユーザー名": the user column, position 7
    Click(Child<QCheckBox>(d, "CB3"));  // "メニュー名": the program code, position 2
    Click(d->Bhanei);
    EXPECT_EQ(d->list().items[0], "101,書誌登録,11000010,1");
    script.Push(ui::Answer::OK);
    Click(d->Bsave);
    EXPECT_EQ(Boxes().last(), kLogEnvUpdatedText);
    EXPECT_EQ(Read(kLogenv), Crlf({"0,0", "101,書誌登録,11000010,1", "201,カウンター,10000000,0"}));

    // Another terminal changes the counter's line and adds one; this dialog then changes only 101.
    ASSERT_EQ(frame::RewriteLogSettings(program.session, [](QStringList& lines) {
      lines.replace(2, QStringLiteral("201,カウンター,11111111,2"));
      lines.append(QStringLiteral("504,データエクスポート,10111000,1"));
      return 0;
    }), 0);
    ClickCell(d->CLBmenu, 0);
    Click(d->RBlogall);
    Click(d->Bhanei);
    script.Push(ui::Answer::OK);
    Click(d->Bsave);
    EXPECT_EQ(Read(kLogenv), Crlf({"0,0", "101,書誌登録,11000010,2", "201,カウンター,11111111,2",
                                   "504,データエクスポート,10111000,1"}));
    // "全て有効にする" twice gives 1 then 2; bad items are dropped on save.
    Click(d->Lchkall);
    EXPECT_TRUE(d->list().items[1].endsWith(",1"));
    Click(d->Lchkall);
    EXPECT_TRUE(d->list().items[1].endsWith(",2"));
  });
  EXPECT_TRUE(ran);
  EXPECT_FALSE(d->isVisible());
}

TEST_F(LogsTest, SuspensionInsertsTheSwitchLineAndNeedsAFile) {
  Create();
  TMenuDialog* d = form->menuDialog();
  QAction* settings = Child<QAction>(form.get(), "N102");
  bool ran = false;
  InDialog(d, [&] { ClickMenuBarItem(settings); }, [&] {
    script.Push(ui::Answer::OK);
    Click(d->CBnologitiji);
    EXPECT_EQ(Boxes().last(), kLogEnvMissingText);
    EXPECT_FALSE(QFileInfo::exists(platform::MapPath(kLogenv)));
    EXPECT_FALSE(d->CBnologitiji->isChecked());
  });
  Put(kLogenv, Crlf({"101,書誌登録,10111000,1"}));
  InDialog(d, [&] { ClickMenuBarItem(settings); }, [&] {
    ran = true;
    script.Push(ui::Answer::OK);
    Click(d->CBnologitiji);
    EXPECT_EQ(Read(kLogenv), Crlf({"0,9", "101,書誌登録,10111000,1"}));
    EXPECT_FALSE(d->CLBmenu->isEnabled());
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(SetLogSuspension(program.session, false), 0);
  EXPECT_EQ(Read(kLogenv), Crlf({"0,0", "101,書誌登録,10111000,1"}));
}

// The help menu top down: manual, download, version, then the window submenu.
TEST_F(LogsTest, HelpMenuItemsInTheirOrder) {
  Create();
  EXPECT_EQ(MenuItems(form->Mhelp),
            (QStringList{"Web1 Wenマニュアルを表示", "N29 このメニューの最新版をダウンロードする", "N7 バージョン情報",
                         "N32 起動時のウィンドウ表示", "  N33 オリジナルに戻す", "  N34 終了時の状態を保存"}));
}

// After "オリジナルに戻す" the settings dialog, whether opened before or not, opens as it first did: centred over
// the main window, not at the corner it had when it was made.
TEST_F(LogsTest, TheResetLeavesTheDialogOpeningAsItFirstDid) {
  Create();
  TMenuDialog* d = form->menuDialog();
  const auto open = [&] { ClickMenuBarItem(Child<QAction>(form.get(), "N102")); };
  const auto reset = [&] { ChooseMenu(Child<QAction>(form.get(), "N33")); };
  reset();  // never opened yet
  QRect first;
  InDialog(d, open, [&] { first = d->frameGeometry(); });
  // Centred over the main window, as far as the (small) test screen lets it.
  const QRect area = d->screen()->availableGeometry();
  QRect centred(QPoint(), first.size());
  centred.moveCenter(form->frameGeometry().center());
  centred.moveLeft(std::clamp(centred.left(), area.left(), area.right() + 1 - centred.width()));
  centred.moveTop(std::clamp(centred.top(), area.top(), area.bottom() + 1 - centred.height()));
  EXPECT_LE((first.topLeft() - centred.topLeft()).manhattanLength(), 4) << first.x() << "," << first.y();
  reset();  // opened once
  InDialog(d, open, [&] { EXPECT_EQ(d->frameGeometry(), first); });
}

// The time, menu number, place and code columns show a time, the longest menu, the longest messages and a code
// whole, at the design size and after a rescale.
TEST_F(LogsTest, MenuNumbersAndPlacesShowWhole) {
  Put(QStringLiteral("\\LX4\\Bin\\lx4menulist.csv"),
      Crlf({"2026/12/21,000,list,,,,,", "+,402,データメンテナンス,lx4datamente.exe,,説明,0,1,"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXLGS\\20261221.log"),
      Crlf({"09:00:00,402,データ初期化実行,402010,－,pc1,taro", "09:01:00,402,バックアップ実行,402011,－,pc1,taro",
            "09:02:00,201,終了したプログラムの排他ファイル解除,201951,－,pc1,taro",
            "09:03:00,5,システム設定ファイルを初期化しました。,005002,－,pc1,taro"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXLGS\\SETUP_20261201.log"),
      Crlf({"10:00:00,LXBASE上書きインストール完了！,上書きインストール,pc1,admin"}));
  Create();
  ASSERT_TRUE(form->started());
  ASSERT_EQ(Cell(1, 1), QStringLiteral("402:データメンテナンス"));
  const auto check = [this](const char* kind) {
    for (const double scale : {1.0, 1.3}) {
      form->ResizeKit1ExitResize(scale, scale);
      for (const int c : {0, 1, 2, 3})
        EXPECT_LE(static_cast<const QAbstractItemView*>(form->SGlogs)->sizeHintForColumn(c), form->SGlogs->columnWidth(c))
            << kind << " column " << c << " at " << scale;
    }
  };
  check("daily");
  // And in a desktop's larger font: the times and codes too.
  QFont larger = form->SGlogs->font();
  larger.setPointSizeF(larger.pointSizeF() * 1.25);
  form->SGlogs->setFont(larger);
  check("daily, larger font");
  // The installer's longest event in a setup log's 内容 column.
  Click(form->Llogtype);
  ClickCell(form->LBlog, 0);
  ASSERT_EQ(Cell(1, 1), QStringLiteral("LXBASE上書きインストール完了！"));
  check("setup");
}

TEST_F(LogsTest, ViewerListsSortsNarrowsDeletesAndExports) {
  Put(QStringLiteral("\\LXBASEGYO\\LXLGS\\20261220.log"), Crlf({"08:00:00,101,起動,101001,－,pc1,taro"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXLGS\\20261221.log"),
      Crlf({"09:00:00,407,起動,407001,－,pc1,taro", "09:01:00,201,貸出,201005,本,pc2,hanako",
            "09:02:00,999,x,999001,y,pc2,hanako", "09:03:00,201,返却,201003,本,pc2", ",,,,,,", "09:04:00,201,返却,201003,本,pc1,ta ro"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXLGS\\SETUP_20261201.log"), Crlf({"10:00:00,開始,ok,pc1,admin"}));
  Create();
  ASSERT_TRUE(form->started());
  ASSERT_EQ(form->LBlog->count(), 3);  // with the day of this run's own start line, older than the others
  EXPECT_EQ(form->LBlog->item(0)->text(), "20261221.log");
  EXPECT_EQ(form->Llogfile->text(), "20261221.log");
  EXPECT_EQ(form->loadedLines().size(), 4);  // six fields and empty lines dropped
  EXPECT_EQ(Cell(1, 1), QStringLiteral("407:ログ閲覧"));
  EXPECT_EQ(Cell(3, 1), QStringLiteral("999:"));
  EXPECT_EQ(Cell(4, 6), "ta");  // a blank splits the user name
  Choose(form->CBsort, 3);  // by event code, the time after it
  EXPECT_EQ(Cell(1, 3), "201003");
  EXPECT_EQ(Cell(2, 3), "201005");
  EXPECT_EQ(Cell(4, 3), "999001");
  ClickCell(form->SGlogs, 1, 5);  // pc1
  EXPECT_EQ(Cell(1, 0), "09:04:00");
  EXPECT_EQ(Cell(2, 0), "09:00:00");
  EXPECT_EQ(Cell(3, 0), QString());
  ClickCell(form->SGlogs, 1, 0);  // time: nothing
  EXPECT_EQ(Cell(2, 0), "09:00:00");

  const QString out = roots.local() + "/out.txt";
  ClickCell(form->LBlog, 0);
  script.PushPath(out);
  script.Push(ui::Answer::OK);
  Click(form->Bexport);
  QByteArray exported;
  platform::ReadWholeFile(out, exported);
  EXPECT_TRUE(exported.startsWith("20261221.log\r\n09:00:00,407,"));
  EXPECT_EQ(exported.count("\r\n"), 5);

  Click(form->Llogtype);
  ASSERT_EQ(form->LBlog->count(), 1);
  ClickCell(form->LBlog, 0);
  EXPECT_EQ(Cell(1, 1), QStringLiteral("開始"));
  EXPECT_EQ(Cell(1, 4), "ok");
  EXPECT_EQ(Cell(1, 6), "admin");
  // Another window activated and the viewer again: the kind shown stays, and the switch still turns it.
  {
    QWidget other;
    other.show();
    ui::testing::Activate(&other);
  }
  ASSERT_TRUE(ui::testing::Activate(form.get()));
  EXPECT_EQ(form->Llogtype->text(), "通常ログを表示");
  EXPECT_EQ(form->LBlog->count(), 1);
  Click(form->Llogtype);
  EXPECT_EQ(form->Llogtype->text(), "セットアップログを表示");
  EXPECT_EQ(form->LBlog->count(), 3);
  ClickCell(form->LBlog, 1);
  script.Push(ui::Answer::Yes);
  Click(form->Bdel);
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXLGS\\20261220.log"))));
  EXPECT_EQ(form->LBlog->count(), 2);
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEGYO\\LXLGS\\20261219.log")).contains("407003"));
}

// Touch mode: the touch areas shown, the gestures on the grid, the file list and the settings dialog; the
// grid rescaled after a resize; the dialog's own window state while the viewer remembers window states.
// A window grown as a zoom grows it takes larger fonts at once: the times and codes stay whole from then on, not
// only once the columns are rescaled after the resize has settled.
TEST_F(LogsTest, TimesAndCodesStayWholeAsTheWindowGrows) {
  Put(QStringLiteral("\\LXBASEGYO\\LXLGS\\20261221.log"), Crlf({"03:43:38,407,起動,407001,－,pc1,taro"}));
  Create();
  ASSERT_TRUE(form->started());
  const QFont before = form->SGlogs->font();
  const QSize start = form->size();
  for (const double zoom : {1.2, 1.44}) {
    form->resize(qRound(start.width() * zoom), qRound(start.height() * zoom));
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::CutCells(*form), QStringList()) << zoom;
  }
  EXPECT_GT(form->SGlogs->font().pointSizeF(), before.pointSizeF());
  QElapsedTimer settled;
  settled.start();
  RunUntil([&] { return settled.elapsed() > ui::FormScaler::kEndOfResizeMs + 100; });
  EXPECT_EQ(ui::CutCells(*form), QStringList());
}

TEST_F(LogsTest, TouchGesturesRescalingAndTheDialogsWindowState) {
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,0", "19,1"}));
  QStringList lines;
  for (int i = 0; i < 300; ++i) lines << QStringLiteral("09:%1:00,101,起動,101001,－,pc1,taro").arg(i % 60, 2, 10, QLatin1Char('0'));
  Put(QStringLiteral("\\LXBASEGYO\\LXLGS\\20261221.log"), Crlf(lines));
  for (int d = 1; d <= 60; ++d) Put(QStringLiteral("\\LXBASEGYO\\LXLGS\\2025%1.log").arg(d, 4, 10, QLatin1Char('0')), "");
  Put(QStringLiteral("C:\\LX4LENV\\LXZ\\lxz_log_2.txt"), Crlf({"700", "580", "20", "30"}));
  Create();
  ASSERT_TRUE(form->started());
  EXPECT_TRUE(form->Image1->isVisibleTo(form.get()));
  EXPECT_TRUE(form->gestures->active());
  form->gestures->Inject(ui::sgiDown);
  EXPECT_EQ(ui::TopRow(form->SGlogs), 17);
  form->gestures->Inject(ui::sgiUp);
  form->gestures->Inject(ui::sgiUp);
  EXPECT_EQ(ui::TopRow(form->SGlogs), 0);
  form->image1Gestures->Inject(ui::sgiDown);
  EXPECT_EQ(form->LBlog->verticalScrollBar()->value(), 20);
  const QSize before = form->size();
  form->gestures->Inject(ui::sgiSemiCircleLeft);  // not below the size at the last activation
  EXPECT_EQ(form->size(), before);

  form->ResizeKit1ExitResize(1.5, 2.0);
  EXPECT_EQ(form->SGlogs->columnWidth(0), 96);
  EXPECT_EQ(form->SGlogs->columnWidth(4), 221);  // 147 x 1.5 = 220.5, halves up
  EXPECT_EQ(form->SGlogs->verticalHeader()->defaultSectionSize(), 36);

  TMenuDialog* d = form->menuDialog();
  const auto open = [&] { ClickMenuBarItem(Child<QAction>(form.get(), "N102")); };
  int ran = 0;
  InDialog(d, open, [&] {
    ++ran;
    EXPECT_EQ(d->size(), QSize(700, 580));  // the dialog's file turns the option on
    EXPECT_TRUE(d->Image1->isVisible());
    d->resize(720, 590);
  });  // closed with Escape
  EXPECT_EQ(Read(QStringLiteral("C:\\LX4LENV\\LXZ\\lxz_log_2.txt")).left(8), QByteArray("720\r\n590"));
  InDialog(d, open, [&] {
    ++ran;
    EXPECT_EQ(d->size(), QSize(720, 590));
    // The explanation stands in the list's place while it is shown.
    Click(d->Lsetumei);
    EXPECT_TRUE(d->Psetumei->isVisible());
    EXPECT_EQ(ui::PanelsOver(*d).join('\n').toStdString(), "");
    Click(d->LclosePsetu);
    EXPECT_FALSE(d->Psetumei->isVisible());
    EXPECT_TRUE(d->findChild<QWidget*>(QStringLiteral("CLBmenu"))->isVisible());
  });
  EXPECT_EQ(ran, 2);
}

}  // namespace
}  // namespace lx::logs
