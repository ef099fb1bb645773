// The catalogue window headless on a hand-built collection, and the real program unattended.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "C_siryou.h"
#include "U_mokuroku.h"
#include "frame/TanmatuSettings.h"
#include "frame/tests/DayLog.h"
#include "holdinglists/CatalogueOutput.h"
#include "holdinglists/tests/TestCollection.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/SingleInstance.h"
#include "platform/TestRoots.h"
#include "platform/tests/ProgramProcess.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "ui/WindowChecks.h"

namespace lx::siryou {
namespace {

using holdinglists::test::Material;
using holdinglists::test::Toukei;
using namespace lx::ui::testing;

QString Text(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return platform::FromCp932(b);
}

void Prepare(frame::Session& session) {
  holdinglists::test::WriteTable("SIRYOU.csv", {"1,図書", "2,AV資料", "3,雑誌"});
  holdinglists::test::WriteTable("SYUBETU.csv", {"1,購入", "2,寄贈"});
  holdinglists::test::WriteTable("HIMOKU.csv", {"1,図書費", "2,学級費"});
  holdinglists::test::WriteTable("school.txt", {"0,3", "1,東小学校"});
  holdinglists::test::WriteTable("MISE.csv", {"1,みどり書店,0,1:切り捨て,1:切り捨て,"});
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\KIDOU"));
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  const Material ms[] = {
      {1, 0, 0, 1, ",$Y1:図書費,$u2014/1/5,$q1:図書,$y1:購入,$G30", ",$T1本一,$b913", Toukei(2014, 1, 5, 1, 1, 1, 0)},
      {2, 0, 1, 1, ",$Y2:学級費,$u2014/3/1,$q1:図書,$y1:購入,$G20", ",$T1本二,$b007", Toukei(2014, 3, 1, 1, 1, 2, 0)},
      {3, 0, 2, 1, ",$Y1:図書費,$u2015/1/1,$q1:図書,$y1:購入", ",$T1本三,$b400", Toukei(2015, 1, 1, 1, 1, 1, 0)},
  };
  for (const Material& m : ms) holdinglists::test::AddMaterial(session, m);
  holdinglists::test::SetLastNumber(session, 3);
}

class Mokuroku : public ::testing::Test {
 protected:
  void SetUp() override {
    Prepare(session);
    form = std::make_unique<TMokurokuDialog>(program);
    form->show();
    QCoreApplication::processEvents();
  }
  template <class T = QWidget>
  // A control of this window (its central part; the material list window is a child of this one too).
  T* C(const QString& name) const { return Child<T>(form->centralWidget(), name); }
  // An item of this window's menus.
  QAction* Item(const QString& name) const { return Child<QAction>(form->menuBar(), name); }
  void TypeAndEnter(const QString& field, const QString& text) {
    Retype(C(field), text);
    Enter(C(field));
  }
  QStringList Column(int c) const {
    QStringList out;
    for (int r = 0; r < form->SGdata->rowCount(); ++r) out << form->SGdata->item(r, c)->text();
    return out;
  }
  platform::TestRoots roots;
  ui::TestScript script;
  frame::Session session;
  CSiryou program;
  std::unique_ptr<TMokurokuDialog> form;
};

TEST_F(Mokuroku, StartReadsTheCollectionAndTheSettings) {
  EXPECT_EQ(form->windowTitle(), "LXBASEV4・蔵書目録");
  EXPECT_EQ(form->Llastzn->text(), "3");
  EXPECT_EQ(form->CBhimoku->count(), 3);
  EXPECT_EQ(form->CBhimoku->itemText(1), "1,図書費");
  EXPECT_EQ(form->schoolName, "東小学校");
  EXPECT_EQ(form->schoolNumber, "3");
  EXPECT_EQ(form->LBmise, QStringList{"1,みどり書店,0,1:切り捨て,1:切り捨て,"});
  EXPECT_TRUE(form->RBselmodeSE->isChecked());  // the default settings file
  EXPECT_EQ(form->Lselmode->text(), "書誌抽出");
  EXPECT_EQ(Text(holdinglists::kCatalogueSettingsPath), "0,1\r\n1,0,0\r\n2,0,0\r\n3,0\r\n4,0\r\n5,0\r\n6,0\r\n7,1,1\r\n8,0\r\n9,1\r\n");
  // The window submenu's hints, shown in the status bar.
  EXPECT_EQ(ui::testing::Child<QMenu>(form.get(), "N44")->menuAction()->statusTip(),
            "このメニューを利用するウィンドウの位置とサイズを保存するかどうかを指定します。");
  EXPECT_EQ(ui::testing::Child<QAction>(form.get(), "N45")->statusTip(), "ウィンドウサイズを規定値に戻します。");
  EXPECT_EQ(ui::testing::Child<QAction>(form.get(), "N47")->statusTip(),
            "変更したウィンドウサイズと位置を記憶し、次回起動時に復元します。");
}

TEST_F(Mokuroku, RangesExtractSortAndSelect) {
  TypeAndEnter("Estnum", "1000003");
  EXPECT_EQ(form->Estnum->text(), "3");
  EXPECT_TRUE(form->Eednum->hasFocus());
  TypeAndEnter("Eednum", "1");  // no date range: extracts
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(form->Lhitnum->text(), "3");
  EXPECT_EQ(Column(1), (QStringList{"000001", "000002", "000003"}));
  ChooseMenu(Item("N17"));  // 分類番号－昇順
  EXPECT_EQ(form->Lsortmode->text(), "分類番号－昇順");
  EXPECT_EQ(Column(1), (QStringList{"000002", "000003", "000001"}));
  ChooseMenu(Item("N20"));  // 原簿番号－降順: the one without a ledger number is left out
  EXPECT_EQ(Column(1), (QStringList{"000001", "000002"}));
  EXPECT_EQ(form->Lhitnum->text(), "2");
  ClickCell(C<QTableWidget>("SGdata"), 1, 1);
  EXPECT_EQ(form->selectedRow(), 1);
  EXPECT_TRUE(form->Btouroku->isVisible());
  ClickCell(C<QTableWidget>("SGdata"), 1, 1);
  EXPECT_EQ(form->selectedRow(), -1);
  EXPECT_TRUE(form->Btouroku->isHidden());
  // A budget item by code through the statistics records (the mode set in the mode panel, which is closed
  // again by its menu item, so that it does not extract by itself).
  ChooseMenu(Item("N2"));
  Click(C("RBselmodeTK"));
  ChooseMenu(Item("N2"));
  Choose(C<QComboBox>("CBhimoku"), 1);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(Column(1), (QStringList{"000001", "000003"}));
  // A bad date is emptied.
  Click(C("CBdate"));
  EXPECT_TRUE(form->Estdate->hasFocus());
  TypeAndEnter("Estdate", "14/1/5");
  EXPECT_EQ(form->Estdate->text(), "");
}

TEST_F(Mokuroku, FileOutputAndPrintWriteEveryHit) {
  Click(C("CBnum"));
  EXPECT_FALSE(form->CBnum->isChecked());
  Click(C("Bselect"));
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  ChooseMenu(Item("N20"));  // two rows in the grid, three hits
  const QString file = roots.data() + "/目録.csv";
  script.PushPath(file).Push(ui::Answer::OK);
  ChooseMenu(Item("N2"));
  Click(C("RBokani"));
  ChooseMenu(Item("N2"));
  Click(C("Bfile"));
  // Every hit in the simple form, each line as written: the heading, the column headings, one line an item
  // (no running number).
  EXPECT_EQ(Text(file).split("\r\n", Qt::SkipEmptyParts),
            (QStringList{"蔵書目録　通算目録（全費目）",
                         "番号,登録番号,原簿番号,タイトル,著者,出版者,出版年,分類番号,図書記号,サイズ,価格,費目,受入年月日,受入書店",
                         "000001,30,本一,,,,913,,,,1:図書費,2014 1 5,", "000002,20,本二,,,,007,,,,2:学級費,2014 3 1,",
                         "000003,,本三,,,,400,,,,1:図書費,2015 1 1,"}));
  EXPECT_EQ(script.boxes().last().text, file + " に保存しました。");
  // The print data in the detailed form: the form, preview, kind, price basis and today; the school; two lines
  // of column headings and two lines an item.
  ChooseMenu(Item("N2"));
  Click(C("RBosyousai"));
  ChooseMenu(Item("N2"));
  Click(C("Bprint"));
  const QDate today = platform::Today();
  EXPECT_EQ(Text(holdinglists::kMokuPrintDataPath).split("\r\n", Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("2,0,通算目録（全費目）,価格は定価,%1 %2 %3").arg(today.year()).arg(today.month()).arg(today.day()),
                         "東小学校", "番号,登録番号,タイトル,巻次,著者,分類番号,ページ,定価,資料種別,費目,受入書店",
                         ",原簿番号,シリーズ,出版年,出版者,図書記号,サイズ,価格,受入種別,受入年月日,ISBN",
                         "000001,本一,,,913,,,1:図書,1:図書費,", "30,,,,,,,1:購入,2014 1 5,",
                         "000002,本二,,,007,,,1:図書,2:学級費,", "20,,,,,,,1:購入,2014 3 1,",
                         "000003,本三,,,400,,,1:図書,1:図書費,", ",,,,,,,1:購入,2015 1 1,"}));
  // A file that cannot be written is reported, and nothing says it was saved.
  script.PushPath(roots.data() + "/nowhere/x.csv").Push(ui::Answer::OK);
  Click(C("Bfile"));
  EXPECT_TRUE(script.boxes().last().text.endsWith(" に保存できませんでした！"));
}

// The mode panel, as it opens, is large enough for its controls: its choices and the unknown-kind buttons,
// whose captions are set after it was built, show their texts whole.
TEST_F(Mokuroku, TheModePanelShowsItsChoicesWhole) {
  ChooseMenu(Item("N2"));
  ASSERT_TRUE(form->Pmode->isVisible());
  QCoreApplication::processEvents();
  for (QAbstractButton* b : form->Pmode->findChildren<QAbstractButton*>())
    if (b->isVisible()) EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString() << " " << b->text().toStdString();
}

// The mode panel opens over the hit grid alone, below the run button and the captions of the modes.
TEST_F(Mokuroku, TheModePanelOpensOverTheGridAlone) {
  ChooseMenu(Item("N2"));
  ASSERT_TRUE(form->Pmode->isVisible());
  QCoreApplication::processEvents();
  EXPECT_EQ(ui::PanelsOver(*form), QStringList());
}

TEST_F(Mokuroku, ModePanelSavesItsSettings) {
  ChooseMenu(Item("N2"));
  ASSERT_TRUE(form->Pmode->isVisible());
  // The panel is dragged by its background with the left button.
  const QPoint at = form->Pmode->pos();
  ui::testing::DragBy(form->Pmode, {30, 20});
  EXPECT_EQ(form->Pmode->pos(), at + QPoint(30, 20));
  Click(C("CBtsiryou"));
  EXPECT_FALSE(form->CBasiryou->isChecked());
  Click(C("RBselmodeTK"));
  EXPECT_FALSE(form->RBname->isEnabled());
  EXPECT_FALSE(form->CBload->isChecked());  // "再抽出する" is off in the settings file as made
  Click(C("Bmodesave"));
  EXPECT_EQ(script.boxes().last().text, "目録抽出設定を保存しました。");
  EXPECT_EQ(Text(holdinglists::kCatalogueSettingsPath), "0,0\r\n1,1,-1\r\n2,0,0\r\n3,0\r\n4,0\r\n5,0\r\n6,0\r\n7,1,1\r\n8,0\r\n9,1\r\n");
  EXPECT_TRUE(form->Pmode->isHidden());
  EXPECT_EQ(form->Lssyubetumode->text(), "図書/");
  EXPECT_EQ(form->Lselmode->text(), "統計抽出");
}

// A program that does not start is said, and the call is logged (a failure is never passed over in silence:
// the catalogue looked as if nothing had been asked).
TEST_F(Mokuroku, FailedStartOfTheRegistrationIsReported) {
  Click(C("CBnum"));
  Click(C("Bselect"));
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  ClickCell(C<QTableWidget>("SGdata"), 0, 1);
  Click(C("Btouroku"));
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().last().text, "書誌登録（lx4ztouroku）を起動できませんでした！");
  const QString log = frame::test::OpLogSinceStart();
  EXPECT_TRUE(log.contains(",書誌登録コール,103003,000001_m,")) << log.toStdString();
}

TEST(Lx4siryouProgram, StartsAndClosesThroughTheCloseChannel) {
  platform::TestRoots roots;
  frame::Session session;
  Prepare(session);
  frame::WriteTanmatuSet({QStringLiteral("0,0")});  // the main terminal, as installed
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx4siryou";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_LOG", roots.base() + "/ui.log");
  env.insert("LX_UI_ANSWERS", roots.base() + "/answers.txt");
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(exe, {});
  ASSERT_TRUE(p.waitForStarted(10000));
  const QString record = platform::MapPath("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt");
  ASSERT_TRUE(lx::testing::WaitForFileText(record, "103,LXBASEV4・蔵書目録"));
  // The settings file is made after the launch record, while the window is created.
  EXPECT_TRUE(lx::testing::WaitForFileText(platform::MapPath(holdinglists::kCatalogueSettingsPath), "9,1"));
  EXPECT_EQ(platform::RequestClose("lx4siryou103", "LXBASEV4・蔵書目録", 10000), platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_FALSE(Text("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt").contains("103,"));
  const QString log = frame::test::OpLogSinceStart();
  EXPECT_TRUE(log.contains(",起動,103001,")) << log.toStdString();
  EXPECT_TRUE(log.contains(",終了,103004,")) << log.toStdString();
}

// The help menu top down: the extraction hint, manual, the window submenu, download, the macro download, version.
TEST_F(Mokuroku, HelpMenuItemsInTheirOrder) {
  const QMenu* help = form->findChild<QMenu*>(QStringLiteral("Mhelp"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(help),
            (QStringList{"N28 目録が正しく抽出できない場合のヒント", "WEB1 WEBマニュアルを見る", "N44 起動時のウィンドウ表示",
                         "  N45 オリジナルに戻す", "  N47 終了状態を記憶", "N23 このメニューの最新版をダウンロード",
                         "N24 印刷マクロのダウンロード", "N26 バージョン情報"}));
}

}  // namespace
}  // namespace lx::siryou
