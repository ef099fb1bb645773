// The scanning window and the result dialog, headless with scripted boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QListWidget>
#include <QTableWidget>
#include <QTabWidget>

#include "C_ztenken.h"
#include "CheckReports.h"
#include "U_kekka.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "store/collection/SyosiRecords.h"
#include "inventory/CheckWriteBack.h"
#include "inventory/tests/TenkenFixture.h"
#include "windows/inventory/TenkenDialog.h"
#include "ui/CutText.h"
#include "ui/FormScaler.h"
#include "ui/PdfText.h"
#include "ui/MessageBox.h"
#include "ui/Script.h"
#include "ui/WindowChecks.h"
#include "windows/inventory/HelpDialog.h"
#include "ui/FormEvents.h"
#include "ui/InputScript.h"
#include "ui/tests/Events.h"

namespace lx::ztenken {
namespace {

using tenken::testing::TenkenFixture;
using ui::testing::Click;
using ui::testing::Scan;

class ZtenkenForms : public TenkenFixture {
 protected:
  void SetUp() override {
    // Expense items as registration writes them, in the code table as its editor writes it.
    PutFile(Data("LXBASEGYO/LXI/HIMOKU.csv"), platform::ToCp932(QStringLiteral("1,図書費,\r\n2,消耗品費,\r\n")));
    Build({{1, 0, 0, store::kStateRegistered, ",$Tねこ,$b913,$", 0, 0, QString()},
           {2, 0, 1, store::kStateRegistered, ",$Tいぬ,$b400,$", 1, 0, QString()},
           {3, 0, 2, store::kStateRegistered, ",$Tとり,$b400,$Y2:消耗品費,$", 0, 0, QString()}});
    ASSERT_NO_FATAL_FAILURE(MakeMedium('E'));
  }
  // A medium of the numbers 1 to `last` of the collection, made anew on drive E: or on a second drive G:
  // (LX_DRIVE_G, unset by the test).
  void MakeMedium(char drive, const QString& last = QStringLiteral("3")) {
    const QString folder = roots.base() + "/drive" + QLatin1Char(drive);
    if (drive == 'G') qputenv("LX_DRIVE_G", folder.toLocal8Bit());
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    CZtenken p;
    p.Prepare();
    bool copied = false;
    ASSERT_EQ(p.CreateMedium(drive, 0, 0, "1", last, false, {}, copied), 0);
  }
  // The window shown, the drive E: picked from its list and "点検データ再読込" clicked.
  static void ShowAndLoadFromE(tenken::TTenkenDialog& dialog) {
    dialog.show();
    QApplication::processEvents();
    dialog.CBdrive->addItem("E:");
    ui::testing::Choose(dialog.CBdrive, dialog.CBdrive->findText("E:"));
    Click(dialog.Bloadbase);
  }
};

TEST_F(ZtenkenForms, ScanningWindowLocksOnCautionsAndUndoes) {
  PutFile(Drive() + "/tenkenenv.txt", "0,1\r\n");
  ui::TestScript script;
  tenken::CheckMedium medium;
  tenken::TTenkenDialog dialog(medium, false);
  dialog.show();
  QApplication::processEvents();
  // The drive picked from its list, then the load button clicked.
  dialog.CBdrive->addItem("E:");
  ui::testing::Choose(dialog.CBdrive, dialog.CBdrive->findText("E:"));
  ASSERT_TRUE(dialog.Bloadbase->isEnabled());
  Click(dialog.Bloadbase);
  ASSERT_TRUE(dialog.Ebookbar->isEnabled());
  EXPECT_TRUE(dialog.CBkasi->isChecked());
  EXPECT_EQ(dialog.Lyoteisuu->text(), "3");
  // The Enter that ends the scan of a lent item leaves the key lock on and the messages shown: it does not
  // go on to press "キーロック解除".
  Scan(dialog.Ebookbar, "2");
  EXPECT_EQ(dialog.Lmsg2->text(), "貸出中／");
  EXPECT_FALSE(dialog.Llock->isHidden());
  EXPECT_FALSE(dialog.Ebookbar->isEnabled());
  EXPECT_EQ(dialog.Ebookbar->text(), "2");  // the scanned text stays until the lock is released
  Scan(dialog.Ebookbar, "1");  // a scan while locked is not taken
  EXPECT_EQ(dialog.Lsumi->text(), "1");
  EXPECT_EQ(dialog.Lmsg2->text(), "貸出中／");
  Click(dialog.Brelrock);
  EXPECT_TRUE(dialog.Llock->isHidden());
  EXPECT_TRUE(dialog.Ebookbar->isEnabled());
  EXPECT_TRUE(dialog.Lmsg2->text().isEmpty());
  Scan(dialog.Ebookbar, "1");
  EXPECT_EQ(dialog.Lmsg->text(), "1  点検OK");
  EXPECT_TRUE(dialog.Llock->isHidden());
  EXPECT_EQ(dialog.Lsumi->text(), "2");
  EXPECT_EQ(dialog.Lkasi->text(), "1");
  EXPECT_EQ(dialog.CBtenkensumi->currentText(), "1");
  Click(dialog.Bcanbef);
  EXPECT_EQ(dialog.Lmsg->text(), "1  直前取消スミ");
  EXPECT_EQ(dialog.Lsumi->text(), "1");
  EXPECT_EQ(dialog.Lzan->text(), "2");
  EXPECT_EQ(dialog.CBtenkensumi->currentText(), "2::貸出中／");
  // A key-lock box ticked and saved is written, and changes the locks of the next load only.
  ui::testing::Key(dialog.CBkyouka, Qt::Key_Space, " ");
  EXPECT_TRUE(dialog.CBkyouka->isChecked());
  Click(dialog.LkeyLKsave);
  EXPECT_EQ(script.boxes().last().text, "設定を保存しました。");
  EXPECT_EQ(MediumFile("tenkenenv.txt"), "0,1\r\n1,0\r\n2,1\r\n3,0\r\n4,0\r\n5,0\r\n6,0\r\n7,0\r\n");
  EXPECT_FALSE(medium.keyLock[2]);
}

// Loaded, the window shows each of its labels whole at its size (the time of the last check beside the run's
// count too).
TEST_F(ZtenkenForms, TheScanningWindowShowsItsLabelsWhole) {
  ui::TestScript script;
  tenken::CheckMedium medium;
  tenken::TTenkenDialog dialog(medium, false);
  ShowAndLoadFromE(dialog);
  Scan(dialog.Ebookbar, "1");
  const QSize opened = dialog.size();
  dialog.Llasttenken->setText("2026/12/29-21:52-1");
  QApplication::processEvents();
  ASSERT_FALSE(dialog.Lkonkai->text().isEmpty());
  EXPECT_EQ(dialog.size(), opened);
  for (QLabel* l : dialog.findChildren<QLabel*>()) {
    if (!l->isVisible() || l->wordWrap() || l->text().isEmpty()) continue;
    EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
  }
}

// "詳細" folds the base information to its heading line and opens it again, in both windows at their size:
// each time every text of the window is whole.
TEST_F(ZtenkenForms, TheBaseInformationFoldsToItsHeadingLineWhole) {
  ui::TestScript script;
  for (const bool portable : {false, true}) {
    SCOPED_TRACE(portable ? "portable" : "inventory program");
    tenken::CheckMedium medium;
    tenken::TTenkenDialog dialog(medium, portable);
    ShowAndLoadFromE(dialog);
    const QSize opened = dialog.size();
    for (const bool folded : {true, false}) {
      Click(dialog.Lsyousai);
      QApplication::processEvents();
      EXPECT_EQ(dialog.size(), opened);
      EXPECT_EQ(dialog.Lmakedate->isVisible(), !folded);
      EXPECT_TRUE(dialog.Lschoolname->isVisible());
      EXPECT_EQ((ui::CutLabels(dialog) + ui::CutControls(dialog)).join('\n').toStdString(), "") << folded;
    }
  }
}

TEST_F(ZtenkenForms, ScanningWindowReportsAMissingBlockList) {
  QFile::remove(Drive() + "/tenkenentory.txt");
  ui::TestScript script;
  tenken::CheckMedium medium;
  tenken::TTenkenDialog dialog(medium, false);
  ShowAndLoadFromE(dialog);
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().last().text, "点検ファイルが見つかりません！");
  QFile::remove(Drive() + "/tenkenbase.txt");
  medium.runList.clear();
  ui::testing::Choose(dialog.CBdrive, dialog.CBdrive->findText("E:"));
  Click(dialog.Bloadbase);
  EXPECT_EQ(script.boxes().last().text, tenken::kNoMediumText);
}

TEST_F(ZtenkenForms, ResultDialogKeepsItsWorkAfterItsOwnMessages) {
  tenken::CheckMedium m;
  tenken::CautionFlags f;
  m.setDrive(tenken::DriveRole::Scanning, 'E');
  m.WriteCheckRecord(1, 2, f);
  ui::TestScript script;
  CZtenken program;
  TKekkaDialog dialog(program);
  dialog.show();
  QApplication::processEvents();
  dialog.SetDriveText("E:");
  ui::testing::Choose(dialog.CBdrive, dialog.CBdrive->findText("E:"));  // the drive picked from its list
  Click(dialog.Bstart);
  Click(dialog.BBsum);
  ASSERT_EQ(dialog.results.working, (QStringList{"1,0,0", "3,0,2"}));
  ASSERT_NE(dialog.SGdata->item(1, 1), nullptr);
  EXPECT_EQ(dialog.SGdata->item(1, 1)->text(), "3");
  EXPECT_EQ(dialog.SGdata->item(1, 2)->text(), "とり");
  EXPECT_EQ(dialog.SGdata->item(1, 5)->text(), "2:消耗品費");
  // The printed list of the missing items names their expense items as the grid does.
  Click(dialog.BBoutput);
  Click(dialog.RBlist);
  const QString pdf = roots.base() + "/missing.pdf";
  qputenv("LX_PRINT_PDF", pdf.toLocal8Bit());
  Click(dialog.Bprint);
  qunsetenv("LX_PRINT_PDF");
  const QString data = platform::FromCp932(GetFile(platform::MapPath(kTenkenPrintDataPath)));
  EXPECT_TRUE(data.contains("2,3,とり,,,2:消耗品費,400,")) << data.toStdString();
  const QString page = ui::Squeezed(ui::PdfPageTexts(pdf).join("\n"));
  EXPECT_TRUE(page.contains("とり2:消耗品費400")) << page.toStdString();
  ui::ShowMessage(&dialog, "x", ui::AfterBox::Reactivate);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(dialog.results.working.size(), 2);
  EXPECT_EQ(dialog.results.processing, 1);
  ASSERT_NE(dialog.SGdata->item(0, 1), nullptr);
  EXPECT_EQ(dialog.SGdata->item(0, 1)->text(), "1");
  EXPECT_TRUE(dialog.BBsyougou->isEnabled());
}

}  // namespace
}  // namespace lx::ztenken

#include "U_syousai.h"

namespace lx::ztenken {
namespace {

// The dialog shown, the check medium's drive E: picked from its drive list, as a person picks it (which turns
// the start button on), then "開始" clicked.
void StartOnDriveE(QWidget* dialog) {
  dialog->show();
  QApplication::processEvents();
  auto* drive = ui::testing::Child<QComboBox>(dialog, "CBdrive");
  drive->addItem("E:");
  ui::testing::Choose(drive, drive->findText("E:"));
  auto* start = ui::testing::Child<QPushButton>(dialog, "Bstart");
  ASSERT_TRUE(start->isEnabled());
  ui::testing::Click(start);
}

TEST_F(ZtenkenForms, DetailViewerListsFiltersAndWritesTheBlock) {
  ui::TestScript script;
  CZtenken program;
  TSyousaiDialog dialog(program);
  dialog.show();
  QApplication::processEvents();
  // The medium's drive picked from its list (which turns the start button on), then the start clicked.
  StartOnDriveE(&dialog);
  ASSERT_EQ(dialog.CBtenkenlist->currentText(), "0,LX4TENKEN.0");
  EXPECT_EQ(dialog.Lhend->text(), "1000");
  ASSERT_NE(dialog.SGdata->item(1, 1), nullptr);
  EXPECT_EQ(dialog.SGdata->item(1, 2)->text(), "未点検");
  EXPECT_EQ(dialog.SGdata->item(1, 7)->text(), "9,文学");
  EXPECT_EQ(dialog.SGdata->item(2, 21)->text(), "1,貸出中");
  EXPECT_EQ(dialog.SGdata->item(4, 5)->text(), "未登録");
  // The block's name, the headings and every cell read whole (the status "0,通常" too).
  EXPECT_EQ(ui::CutCells(dialog), QStringList());
  EXPECT_EQ(ui::CutControls(dialog), QStringList());
  dialog.SGdata->scrollTo(dialog.SGdata->model()->index(1, 22));
  QApplication::processEvents();
  EXPECT_EQ(ui::CutCells(dialog), QStringList());
  ui::testing::ClickCell(ui::testing::Child<QTableWidget>(&dialog, "SGdata"), 1, 1);
  EXPECT_EQ(ui::testing::Child<QLabel>(&dialog, "Ltitle")->text(), "ねこ");
  for (const char* name : {"Llasttenken", "Lschoolname", "Lbunrui", "Lisbn", "Lzenkoku", "Lsyosiid"})
    EXPECT_NE(dialog.findChild<QLabel*>(QLatin1String(name)), nullptr) << name;
  // Extraction: the class "4,自然" matches numbers 2 and 3.
  ui::testing::Click(ui::testing::Child(&dialog, "Bselsyousai"));
  ASSERT_TRUE(dialog.Psel->isVisible());
  // It floats over the figures and the grid by design, and over nothing else.
  QApplication::processEvents();
  EXPECT_EQ(ui::PanelsOver(dialog), QStringList());
  // The twelve lists and their edit boxes, each by the name of what it filters.
  for (const char* name : {"touroku", "kari", "siryou", "usyubetu", "himoku", "bunrui", "betu", "syozoku", "tenken",
                           "yoyaku", "kasi", "syozou"}) {
    ui::testing::Child<QListWidget>(&dialog, QStringLiteral("LB") + QLatin1String(name));
    ui::testing::Child<QLineEdit>(&dialog, QStringLiteral("E") + QLatin1String(name));
  }
  auto* classes = ui::testing::Child<QListWidget>(&dialog, "LBbunrui");
  const auto nature = classes->findItems("4,自然", Qt::MatchExactly);
  ASSERT_EQ(nature.size(), 1);
  ui::testing::ClickCell(classes, classes->row(nature.first()));
  EXPECT_EQ(ui::testing::Child<QLineEdit>(&dialog, "Ebunrui")->text(), "4,自然");
  ASSERT_TRUE(dialog.Bselexe->isEnabled());
  ui::testing::Click(ui::testing::Child(&dialog, "Bselexe"));
  EXPECT_EQ(dialog.Lselnum->text(), "2");
  EXPECT_EQ(dialog.SGdata2->item(1, 1)->text(), "2");
  // The list holds the registered numbers, the unregistered ones after them left out.
  ASSERT_EQ(dialog.OutputCheckDetail(roots.base() + "/detail.csv", 9), 0);
  const QStringList lines = platform::FromCp932(GetFile(roots.base() + "/detail.csv")).split("\r\n", Qt::SkipEmptyParts);
  EXPECT_EQ(lines[0], "蔵書点検データ詳細,");
  EXPECT_EQ(lines[4], "点検データファイル名,0,LX4TENKEN.0");
  EXPECT_TRUE(lines[6].startsWith("番号,登録番号,点検結果,zfn,zdn,登録状況"));
  EXPECT_EQ(lines.size(), 10);
  EXPECT_TRUE(lines[7].startsWith("1,1,未点検,0,0,1:登録,仮登録,9:文学,")) << lines[7].toStdString();
  // A list typed into the list box and entered.
  QLineEdit* list = ui::testing::Child<QComboBox>(&dialog, "CBtenkenlist")->lineEdit();
  ui::testing::Retype(list, "3");
  ui::testing::Enter(list);
  EXPECT_EQ(script.boxes().last().text, "点検データリストが不正です！");
}

}  // namespace
}  // namespace lx::ztenken

#include "U_ztenken.h"

namespace lx::ztenken {
namespace {

// The window opened from the menu with the medium of the chosen drive loaded: the scanner's keys go where the
// focus is, and they reach the scan field; opened again, it begins the new run without the last run's result.
TEST_F(ZtenkenForms, TheScanningWindowOpenedWithItsMediumTakesTheFirstScan) {
  ui::TestScript script;
  CZtenken program;
  TMainForm form(program);
  ASSERT_TRUE(ui::testing::ShowStarted(&form));
  ui::testing::Choose(form.CBdrive, form.CBdrive->findText("E:"));
  tenken::TTenkenDialog* dialog = form.TenkenDialog;
  QStringList shown;
  const auto scanner = [&](const QString& code) {
    ui::FormEvents* events = ui::FormEvents::Of(dialog);
    ASSERT_TRUE(ui::testing::Until([&] { return events && events->activations() > 0; }));
    QApplication::processEvents();
    shown << dialog->Lmsg->text();
    if (code.isEmpty()) return;
    Scan(QApplication::focusWidget(), code);
    shown << dialog->Lmsg->text() << dialog->Lsumi->text();
  };
  ui::testing::InDialog(dialog, [&] { ui::testing::ChooseMenu(form.N6); }, [&] { scanner("1"); });
  ui::testing::InDialog(dialog, [&] { ui::testing::ChooseMenu(form.N6); }, [&] { scanner(QString()); });
  EXPECT_EQ(shown, (QStringList{"", "1  点検OK", "1", ""}));
}

TEST_F(ZtenkenForms, DialogsKeepTheirRememberedStates) {
  PutFile(roots.local() + "/LX4LENV/LXZ/lxz_ztenken_2.txt", "780\r\n560\r\n10\r\n20\r\n");
  ui::TestScript script;
  CZtenken program;
  TMainForm form(program);
  form.KekkaDialog->show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(form.KekkaDialog->height(), 560);
  form.KekkaDialog->resize(form.KekkaDialog->width(), 580);
  form.KekkaDialog->hide();
  EXPECT_TRUE(GetFile(roots.local() + "/LX4LENV/LXZ/lxz_ztenken_2.txt").contains("\r\n580\r\n"));
  EXPECT_FALSE(QFile::exists(roots.local() + "/LX4LENV/LXZ/lxz_ztenken_4.txt"));  // a dialog never opened

  // The help menu's items read as this program's menu has them; the window-state items act for all windows.
  QHash<QString, QAction*> items;
  for (QAction* top : form.menuBar()->actions())
    if (top->menu())
      for (QAction* a : top->menu()->actions()) {
        items.insert(a->text(), a);
        if (a->menu())
          for (QAction* b : a->menu()->actions()) items.insert(b->text(), b);
      }
  for (const char* c : {"WEBマニュアルを見る", "このメニューの最新版をダウンロードする", "バージョン情報", "オリジナルに戻す",
                        "終了時の状態を保存"})
    EXPECT_TRUE(items.contains(QString::fromUtf8(c))) << c;
  ui::testing::ChooseMenu(items["オリジナルに戻す"]);
  EXPECT_FALSE(QFile::exists(roots.local() + "/LX4LENV/LXZ/lxz_ztenken_2.txt"));
  form.KekkaDialog->show();
  QApplication::processEvents();
  form.KekkaDialog->hide();
  EXPECT_FALSE(QFile::exists(roots.local() + "/LX4LENV/LXZ/lxz_ztenken_2.txt")) << "no longer remembered";
  ui::testing::ChooseMenu(items["終了時の状態を保存"]);
  form.SyousaiDialog->show();
  QApplication::processEvents();
  // The drive chosen in the viewer shows in the main window's drive box too.
  auto* drive = ui::testing::Child<QComboBox>(form.SyousaiDialog, "CBdrive");
  drive->addItem("E:");
  ui::testing::Choose(drive, drive->findText("E:"));
  EXPECT_EQ(ui::testing::Child<QComboBox>(&form, "CBdrive")->currentText(), "E:");
  form.SyousaiDialog->hide();
  EXPECT_TRUE(QFile::exists(roots.local() + "/LX4LENV/LXZ/lxz_ztenken_4.txt")) << "remembered again, for every window";
}

// "このメニューについて" shows the help without blocking the window: its two pages and their texts, whole; asked
// again it is the same dialog; its button closes it.
TEST_F(ZtenkenForms, TheHelpDialogShowsItsTwoPagesBesideTheWindow) {
  ui::TestScript script;
  CZtenken program;
  TMainForm form(program);
  form.show();
  QApplication::processEvents();
  ASSERT_EQ(ui::RunInputStep(QStringLiteral("menu このメニューについて")), 0);
  QApplication::processEvents();
  ASSERT_TRUE(form.HelpDialog->isVisible());
  EXPECT_FALSE(form.HelpDialog->isModal());
  EXPECT_EQ(form.HelpDialog->windowTitle(), QStringLiteral("蔵書点検　ヘルプ"));
  const auto* pages = form.HelpDialog->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->count(), 2);
  EXPECT_EQ(pages->tabText(0), QStringLiteral("蔵書点検のすすめ方"));
  EXPECT_EQ(pages->tabText(1), QStringLiteral("点検データの活用"));
  const auto textsOf = [](const QWidget* page) {
    QStringList t;
    for (const QLabel* l : page->findChildren<QLabel*>()) t << l->text();
    return t.join(QLatin1Char('\n'));
  };
  EXPECT_TRUE(textsOf(pages->widget(0)).contains(QStringLiteral("１． 蔵書点検の準備")));
  EXPECT_TRUE(textsOf(pages->widget(0)).contains(QStringLiteral("⑤不明資料のリストを出力し、発見に努めます。")));
  EXPECT_TRUE(textsOf(pages->widget(1)).contains(QStringLiteral("◆ 点検データのマージ")));
  // Each page shows every paragraph whole at the dialog's opening size (the three columns of the second
  // hold more than the page is high).
  for (const QString& page : {QStringLiteral("点検データの活用"), QStringLiteral("蔵書点検のすすめ方")}) {
    ASSERT_EQ(ui::RunInputStep(QStringLiteral("tab PageControl1 ") + page), 0);
    QApplication::processEvents();
    EXPECT_EQ(ui::CutLabels(*form.HelpDialog), QStringList()) << page.toStdString();
  }
  EXPECT_TRUE(form.isEnabled());
  ASSERT_EQ(ui::RunInputStep(QStringLiteral("menu このメニューについて")), 0);
  EXPECT_EQ(form.findChildren<tenken::THelpDialog*>().size(), 1);
  ASSERT_EQ(ui::RunInputStep(QStringLiteral("click BBclose")), 0);
  EXPECT_FALSE(form.HelpDialog->isVisible());
}

// The window drawn out to `factor` times its design size by its frame, as a hand resizes it, and let go.
void ResizeBy(QWidget& window, double factor) {
  const QSize design = window.findChild<ui::FormScaler*>()->designSize();
  window.resize(qRound(design.width() * factor), qRound(design.height() * factor));
  window.findChild<ui::FormScaler*>()->FinishResize();
}

QMouseEvent Mouse(QEvent::Type type, QPoint global, Qt::MouseButtons held) {
  return QMouseEvent(type, QPointF(5, 5), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                     held, Qt::NoModifier);
}
// Drags the panel by (dx, dy) with the left button.
void Drag(QWidget* panel, QPoint by) {
  QMouseEvent press = Mouse(QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton);
  QCoreApplication::sendEvent(panel, &press);
  QMouseEvent move = Mouse(QEvent::MouseMove, QPoint(300, 300) + by / 2, Qt::LeftButton);
  QCoreApplication::sendEvent(panel, &move);
  QMouseEvent release = Mouse(QEvent::MouseButtonRelease, QPoint(300, 300) + by, Qt::NoButton);
  QCoreApplication::sendEvent(panel, &release);
}

// The figures one label per cell; the previous check's panel shown beside them, hidden and shown by its links
// and dragged aside; the progress bar of a comparison; the grid rescaled to the nearest pixel.
TEST_F(ZtenkenForms, ResultDialogFiguresPanelsProgressAndRescale) {
  ui::TestScript script;
  CZtenken program;
  TKekkaDialog dialog(program);
  StartOnDriveE(&dialog);
  ui::testing::Click(ui::testing::Child(&dialog, "BBsum"));
  // Each figure by its label's name.
  const auto figure = [&dialog](const char* name) { return ui::testing::Child<QLabel>(&dialog, name)->text(); };
  EXPECT_EQ(figure("Lzousyo"), "3");
  EXPECT_EQ(figure("Lkasidasi"), "1");
  EXPECT_EQ(figure("Ltenken"), "0");
  EXPECT_EQ(figure("Lhumei"), "3");
  EXPECT_EQ(figure("Lmitourokusou"), "997");  // 未登録 総数: the rest of the block of 1000
  EXPECT_TRUE(ui::testing::Child<QLabel>(&dialog, "Lmitourokuhumei")->isHidden());

  ui::testing::Click(ui::testing::Child(&dialog, "BBsyougou"));
  ASSERT_TRUE(dialog.Psyougou->isVisible());
  dialog.CBdrive2->addItem("E:");  // the drive the medium is in, as the drive list would offer it
  ui::testing::Choose(ui::testing::Child<QComboBox>(&dialog, "CBdrive2"), dialog.CBdrive2->findText("E:"));
  ASSERT_TRUE(dialog.Bsyougoukaisi->isEnabled());
  ui::testing::Click(ui::testing::Child(&dialog, "Bsyougoukaisi"));
  ASSERT_TRUE(dialog.Psyuukei2->isVisible());
  EXPECT_EQ(figure("Lzousyo2"), "3");
  const QPoint at = dialog.Psyuukei2->pos();
  Drag(dialog.Psyuukei2, {-30, 40});
  EXPECT_EQ(dialog.Psyuukei2->pos(), at + QPoint(-30, 40));
  Click(dialog.Psyuukei2->findChild<QPushButton*>());  // "照合パネルを非表示に"
  EXPECT_FALSE(dialog.Psyuukei2->isVisible());
  EXPECT_TRUE(dialog.LopenPsyougou->isVisible());
  ui::testing::Click(ui::testing::Child(&dialog, "Label44"));  // "照合パネルを表示": the side panel closes, both figure panels show
  EXPECT_FALSE(dialog.Psyougou->isVisible());
  EXPECT_TRUE(dialog.Psyuukei2->isVisible());
  EXPECT_FALSE(dialog.LopenPsyougou->isVisible());
  EXPECT_EQ(dialog.Psyuukei2->pos(), at + QPoint(-30, 40)) << "it comes back where it was put";

  ui::testing::Click(ui::testing::Child(&dialog, "BBsyougou"));  // the side panel again, for its comparisons
  ASSERT_TRUE(dialog.Brenzoku->isVisible());
  ui::testing::Click(ui::testing::Child(&dialog, "Brenzoku"));  // every current entry is in the previous list too
  EXPECT_EQ(dialog.results.working.size(), 3);
  EXPECT_EQ(dialog.PBdata->maximum(), 3);
  EXPECT_EQ(dialog.PBdata->value(), 3);
  EXPECT_FALSE(dialog.PBdata->isVisible());

  ResizeBy(dialog, 1.25);
  EXPECT_EQ(dialog.SGdata->columnWidth(2), 226);
  EXPECT_EQ(dialog.SGdata->columnWidth(1), 85);
  EXPECT_EQ(dialog.SGdata->verticalHeader()->defaultSectionSize(), 23);
  dialog.resize(dialog.scaler()->designSize());
  dialog.scaler()->FinishResize();
  EXPECT_EQ(dialog.SGdata->columnWidth(2), 181);
}

// The extraction panel made small, shown again, dragged and closed; both grids rescaled.
TEST_F(ZtenkenForms, DetailViewerExtractionPanelAndRescale) {
  ui::TestScript script;
  CZtenken program;
  TSyousaiDialog dialog(program);
  dialog.show();
  QApplication::processEvents();
  Click(dialog.Bselsyousai);
  ASSERT_TRUE(dialog.Psel->isVisible());
  ui::testing::Click(ui::testing::Child(&dialog, "Lpclose"));
  QApplication::processEvents();
  EXPECT_EQ(dialog.Psel->height(), 52);
  EXPECT_TRUE(dialog.Lpresize->isVisible());
  EXPECT_FALSE(dialog.Lpclose->isVisible());
  ui::testing::Click(ui::testing::Child(&dialog, "Lpresize"));
  EXPECT_EQ(dialog.Psel->height(), 420);
  EXPECT_FALSE(dialog.Lpresize->isVisible());
  const QPoint at = dialog.Psel->pos();
  Drag(dialog.Psel, {25, 15});
  EXPECT_EQ(dialog.Psel->pos(), at + QPoint(25, 15));
  Click(dialog.BcloseP);
  EXPECT_FALSE(dialog.Psel->isVisible());

  ResizeBy(dialog, 1.5);
  for (QTableWidget* g : {dialog.SGdata, dialog.SGdata2}) {
    EXPECT_EQ(g->columnWidth(0), 48);
    EXPECT_EQ(g->columnWidth(3), 41);  // 27 x 1.5 = 40.5, half up
    EXPECT_EQ(g->verticalHeader()->defaultSectionSize(), 27);
  }
}

TEST_F(ZtenkenForms, EnterInTheDetailViewersFieldsPressesNoButton) {
  ui::TestScript script;
  CZtenken program;
  TSyousaiDialog dialog(program);
  const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter(&dialog);
  EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
}

// A block whose numbers have a gap (number 2 never registered): the file written by "ファイル出力" lists
// both registered numbers, the one after the gap too.
TEST_F(ZtenkenForms, DetailFileListsTheNumbersAfterAGap) {
  Build({{1, 0, 0, store::kStateRegistered, ",$Tねこ,$b913,$", 0, 0, QString()},
         {3, 0, 2, store::kStateRegistered, ",$Tとり,$b400,$", 0, 0, QString()}});
  ASSERT_NO_FATAL_FAILURE(MakeMedium('E'));  // the medium is made anew from this collection
  ui::TestScript script;
  CZtenken program;
  TSyousaiDialog dialog(program);
  StartOnDriveE(&dialog);
  ASSERT_EQ(dialog.SGdata->item(2, 5)->text(), "未登録");
  const QString path = roots.base() + "/gap.csv";
  script.PushPath(QDir::toNativeSeparators(path));
  Click(dialog.Bfile);
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().last().text, QDir::toNativeSeparators(path) + " に保存しました。");
  const QStringList lines = platform::FromCp932(GetFile(path)).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 9) << lines.join("|").toStdString();
  EXPECT_TRUE(lines[7].startsWith("1,1,未点検,")) << lines[7].toStdString();
  EXPECT_TRUE(lines[8].startsWith("3,3,未点検,")) << lines[8].toStdString();
}

// The detail viewer tells a base file or a block list past the medium's bounds from a missing one.
TEST_F(ZtenkenForms, DetailViewerSaysTheBaseFileIsTooLarge) {
  for (const QString name : {"tenkenbase.txt", "tenkenentory.txt"}) {
    const QByteArray before = GetFile(Drive() + "/" + name);
    PutFile(Drive() + "/" + name, QByteArray(tenken::kMaxMediumTextBytes + 1, ','));
    ui::TestScript script;
    CZtenken program;
    TSyousaiDialog dialog(program);
    StartOnDriveE(&dialog);
    ASSERT_FALSE(script.boxes().isEmpty()) << name.toStdString();
    EXPECT_EQ(script.boxes().last().text, tenken::MediumFileTooLargeText(name));
    EXPECT_TRUE(script.boxes().last().text.startsWith(name + " ファイルが大きすぎるため読み込めません！"));
    PutFile(Drive() + "/" + name, before);
  }
}

}  // namespace
}  // namespace lx::ztenken

#include <sys/resource.h>

#include <csignal>

namespace lx::ztenken {
namespace {

// A merge whose block file cannot be written back says so, where the block was counted as nothing merged and
// the merge reported as done.
TEST_F(ZtenkenForms, AMergeThatCannotWriteItsBlockSaysSo) {
  ASSERT_NO_FATAL_FAILURE(MakeMedium('G'));
  tenken::CheckMedium m;
  tenken::CautionFlags f;
  m.setDrive(tenken::DriveRole::Scanning, 'G');
  m.WriteCheckRecord(1, 2, f);  // 2 scanned on the second medium
  ui::TestScript script;
  CZtenken program;
  TKekkaDialog dialog(program);
  StartOnDriveE(&dialog);
  Click(dialog.BBmerge);
  dialog.CBdrive3->addItem("G:");
  ui::testing::Choose(dialog.CBdrive3, dialog.CBdrive3->findText("G:"));
  Click(dialog.BmergeOK);
  ASSERT_TRUE(dialog.Bmerge->isEnabled());
  // No file may grow past a few bytes while the merge runs: the rewritten block is not written.
  struct rlimit was {};
  ::getrlimit(RLIMIT_FSIZE, &was);
  struct rlimit small = was;
  small.rlim_cur = 4096;
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &small);
  Click(dialog.Bmerge);
  ::setrlimit(RLIMIT_FSIZE, &was);
  std::signal(SIGXFSZ, oldSignal);
  qunsetenv("LX_DRIVE_G");
  QStringList texts;
  for (const auto& b : script.boxes()) texts << b.text;
  ASSERT_GE(texts.size(), 2);
  EXPECT_EQ(texts[0], QStringLiteral("0 件 マージしました。"));
  EXPECT_EQ(texts[1], QStringLiteral("次の点検ファイルに書き込めなかったため、そのデータはマージされていません！\nLX4TENKEN.0"));
}

// A side panel's button while another side panel is open closes it and opens none; "印刷・出力" closing a
// panel so turns itself off until the next tally.
TEST_F(ZtenkenForms, APanelButtonClosesTheOpenSidePanel) {
  ui::TestScript script;
  CZtenken program;
  TKekkaDialog dialog(program);
  StartOnDriveE(&dialog);
  Click(dialog.BBsum);
  Click(dialog.BBoutput);
  ASSERT_TRUE(dialog.Pprint->isVisible());
  Click(dialog.BBmerge);
  EXPECT_FALSE(dialog.Pprint->isVisible());
  EXPECT_FALSE(dialog.Pmerge->isVisible());
  Click(dialog.BBmerge);
  ASSERT_TRUE(dialog.Pmerge->isVisible());
  Click(dialog.BBoutput);
  EXPECT_FALSE(dialog.Pmerge->isVisible());
  EXPECT_FALSE(dialog.Pprint->isVisible());
  EXPECT_FALSE(dialog.BBoutput->isEnabled());
}

// After a tally and a comparison with a previous check, the output panel opened once the figure panels are
// shown prints the comparison summary and the comparison's list: the print data file holds, line by line,
// both checks' dates and figures and the counts of the comparison, then the list of the items missing both
// times, in the file's form (Shift-JIS, CR LF, no byte-order mark).
TEST_F(ZtenkenForms, AComparisonPrintsItsSummaryAndItsListAfterTheFigurePanelsShow) {
  platform::SetTestClock(QDateTime(QDate(2027, 1, 15), QTime(10, 0)));
  ASSERT_NO_FATAL_FAILURE(MakeMedium('G'));
  // Each medium's creation date, and the last scanning session as the scanning window writes it.
  const auto dates = [this](const QString& drive, const QString& made, const QString& lastRun) {
    const QString path = roots.base() + "/drive" + drive + "/tenkenbase.txt";
    QStringList lines = platform::FromCp932(GetFile(path)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_TRUE(lines.value(0).startsWith("0,")) << lines.join('|').toStdString();
    lines[0] = "0," + made;
    lines << "10," + lastRun;
    PutFile(path, platform::ToCp932(lines.join("\r\n") + "\r\n"));
  };
  dates("E", "2027/01/12", "2027/01/14-09:30,2");
  dates("G", "2026/05/20", "2026/06/01-14:00,1");
  // This check scanned item 1 and the unregistered number 5 (counted on the open shelves, as a blank record
  // lies there); the previous one item 2.
  tenken::CautionFlags f;
  tenken::CheckMedium scans;
  scans.setDrive(tenken::DriveRole::Scanning, 'E');
  scans.WriteCheckRecord(1, 1, f);
  scans.WriteCheckRecord(1, 5, f);
  scans.setDrive(tenken::DriveRole::Scanning, 'G');
  scans.WriteCheckRecord(1, 2, f);

  ui::TestScript script;
  CZtenken program;
  program.LoadSettings();  // as the main window does at the program's start
  TKekkaDialog dialog(program);
  StartOnDriveE(&dialog);
  Click(dialog.BBsum);
  Click(dialog.BBsyougou);
  ASSERT_TRUE(dialog.Psyougou->isVisible());
  dialog.CBdrive2->addItem("G:");
  ui::testing::Choose(dialog.CBdrive2, dialog.CBdrive2->findText("G:"));
  Click(dialog.Bsyougoukaisi);
  ASSERT_TRUE(dialog.Brenzoku->isVisible());
  Click(dialog.Brenzoku);
  Click(dialog.Label44);  // "照合パネルを表示"
  ASSERT_TRUE(dialog.Psyuukei->isVisible());
  ASSERT_TRUE(dialog.Psyuukei2->isVisible());
  ASSERT_TRUE(dialog.BBoutput->isEnabled());
  Click(dialog.BBoutput);
  ASSERT_TRUE(dialog.Pprint->isVisible());
  EXPECT_EQ(dialog.Lpage->text(), "結果照合･連続不明");

  const QString pdf = roots.base() + "/comparison.pdf";
  qputenv("LX_PRINT_PDF", pdf.toLocal8Bit());
  // The print data file's lines, read back: the form checked, then decoded.
  const auto printed = [&] {
    const QByteArray bytes = GetFile(platform::MapPath(kTenkenPrintDataPath));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.contains('"'));
    QStringList lines = platform::FromCp932(bytes).split("\r\n");
    lines.removeLast();
    for (const QString& l : lines) EXPECT_FALSE(l.contains('\n') || l.contains('\r')) << l.toStdString();
    return lines.join('\n').toStdString();
  };
  ASSERT_TRUE(dialog.RBtoukei->isChecked());
  Click(dialog.Bprint);
  EXPECT_EQ(printed(),
            QStringList({"2,3,0", "蔵書点検結果の照合,2027/01/15", "  ", ",今回の点検結果,,,前回の点検結果",
                         "作業ファイル作成日：,2027/01/12,,,,2026/05/20",
                         "最終点検日時：,2027/01/14-09:30-2,,,,2026/06/01-14:00", "点検対象数：,3,,,,3",
                         "貸出中数：,1,,,,1", "点検総数：,2,,,,1", "総不明数：,1,,,,2", "  ",
                         ",今回の点検結果細目,,,前回の点検結果細目", "　,総数,点検数,不明数,総数,点検数,不明数",
                         "開架：,3,2,1,3,1,2", "閉架：,0,0,0,0,0,0", "教科：,0,0,0,0,0,0", "除籍：,0,0,0,0,0,0",
                         "未登録：,997,1,,997,0", "  ", "結果比較,連続不明数,今回不明数,今回発見数", "　,1,0,0"})
                .join('\n')
                .toStdString());
  const QString summaryPage = ui::Squeezed(ui::PdfPageTexts(pdf).join("\n"));
  EXPECT_TRUE(summaryPage.contains("蔵書点検結果の照合")) << summaryPage.toStdString();

  Click(dialog.RBlist);
  ui::testing::Key(dialog.CBpre, Qt::Key_Space, " ");
  ASSERT_TRUE(dialog.CBpre->isChecked());
  Click(dialog.Bprint);
  qunsetenv("LX_PRINT_PDF");
  EXPECT_EQ(printed(), QStringList({"3,3,1", "蔵書点検結果の照合資料一覧（連続不明）,2027/01/15", "  ",
                                    "作業ファイル作成日：,2027/01/12,最終点検日時：,2027/01/14-09:30-2", "  ",
                                    "番号,登録番号,書名,出版年,受入年月日,費目,分類,状態",
                                    "1,3,とり,,,2:消耗品費,400,,,"})
                           .join('\n')
                           .toStdString());
  for (const auto& box : script.boxes()) EXPECT_FALSE(box.text.startsWith(kPrintDataFailedText)) << box.text.toStdString();
  qunsetenv("LX_DRIVE_G");
  platform::ClearTestClock();
}

// A list printed holds the page the grid shows, numbered as the grid numbers it: the second page of 1002
// missing items prints items 1001 and 1002 as rows 1 and 2.
TEST_F(ZtenkenForms, APrintedListHoldsThePageTheGridShows) {
  QList<Item> items;
  for (int n = 1; n <= 1002; ++n) items.append({n, (n - 1) / 1000, (n - 1) % 1000, store::kStateRegistered, QString(",$T本%1,$").arg(n)});
  Build(items);
  ASSERT_NO_FATAL_FAILURE(MakeMedium('E', "1002"));
  ui::TestScript script;
  CZtenken program;
  program.LoadSettings();
  TKekkaDialog dialog(program);
  StartOnDriveE(&dialog);
  Click(dialog.BBsum);
  ASSERT_EQ(dialog.results.working.size(), 1002);
  Click(dialog.Bdown);
  ASSERT_NE(dialog.SGdata->item(1, 1), nullptr);
  ASSERT_EQ(dialog.SGdata->item(1, 1)->text(), "1002");
  Click(dialog.BBoutput);
  Click(dialog.RBlist);
  qputenv("LX_PRINT_PDF", (roots.base() + "/page.pdf").toLocal8Bit());
  Click(dialog.Bprint);
  qunsetenv("LX_PRINT_PDF");
  const QStringList lines =
      platform::FromCp932(GetFile(platform::MapPath(kTenkenPrintDataPath))).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 6);
  EXPECT_EQ(lines[0], "3,1,0");
  EXPECT_EQ(lines[5], "番号,登録番号,書名,出版年,受入年月日,費目,分類,状態");
  EXPECT_EQ(lines.size(), 8);
  EXPECT_EQ(lines.mid(6, 2), (QStringList{"1,1001,本1001,,,,,,,", "2,1002,本1002,,,,,,,"})) << lines.value(6).toStdString();
}

// "不明記録" writes 不明 into the records of the comparison's list while the dialog goes on painting, then tells
// that it has written them.
TEST_F(ZtenkenForms, TheWriteBackOfMissingItemsWritesTheRecordsAndTellsItsEnd) {
  Build({{1, 0, 0, store::kStateRegistered, ",$Tねこ,$b913,$", 0, 0, ",$v1,$T1ねこ,$$"},
         {2, 0, 1, store::kStateRegistered, ",$Tいぬ,$b400,$", 1, 0, ",$v2,$T1いぬ,$$"},
         {3, 0, 2, store::kStateRegistered, ",$Tとり,$b400,$Y2:消耗品費,$", 0, 0, ",$v3,$T1とり,$$"}});
  ui::TestScript script;
  CZtenken program;
  TKekkaDialog dialog(program);
  StartOnDriveE(&dialog);
  Click(dialog.BBsum);
  Click(dialog.BBsyougou);
  if (dialog.CBdrive2->findText("E:") < 0) dialog.CBdrive2->addItem("E:");
  ui::testing::Choose(dialog.CBdrive2, dialog.CBdrive2->findText("E:"));
  Click(dialog.Bsyougoukaisi);
  if (!dialog.Brenzoku->isVisible()) Click(dialog.BBsyougou);
  Click(dialog.Brenzoku);
  ASSERT_TRUE(dialog.Bhumeikiroku->isVisible());
  script.Clear();
  script.Push(ui::Answer::Yes);
  Click(dialog.Bhumeikiroku);
  ASSERT_TRUE(ui::testing::JobEnded(&dialog));
  QStringList texts;
  for (const auto& b : script.boxes()) texts << b.text;
  ASSERT_EQ(texts.size(), 2);
  EXPECT_EQ(texts[1], tenken::kRecordedText);
  QStringList basic;
  ASSERT_EQ(store::ReadBsyosiFile(0, basic), 0);
  EXPECT_EQ(basic.filter(QStringLiteral(",$U2")).size(), 3) << basic.join('\n').left(400).toStdString();
}

// The buttons that write 不明 or 発見 into the records act on a comparison's list: at each opening they wait for
// a comparison of that opening, also when the opening before ended with one.
TEST_F(ZtenkenForms, TheWriteBackButtonsWaitForAComparisonAtEachOpening) {
  ui::TestScript script;
  CZtenken program;
  TKekkaDialog dialog(program);
  const auto writeBackShown = [&dialog] {
    return dialog.Bhumeikiroku->isVisible() || dialog.Bhakkenkiroku->isVisible() || dialog.PzyosekiNO->isVisible();
  };
  QWidget mainWindow;  // the window the dialog is opened from
  mainWindow.show();
  for (int opening = 0; opening < 2; ++opening) {
    ASSERT_TRUE(ui::testing::Activate(&mainWindow));
    StartOnDriveE(&dialog);
    Click(dialog.BBsum);
    Click(dialog.BBsyougou);
    ASSERT_TRUE(dialog.Psyougou->isVisible()) << "opening " << opening;
    EXPECT_FALSE(writeBackShown()) << "opening " << opening;
    if (dialog.CBdrive2->findText("E:") < 0) dialog.CBdrive2->addItem("E:");
    ui::testing::Choose(dialog.CBdrive2, dialog.CBdrive2->findText("E:"));
    Click(dialog.Bsyougoukaisi);  // the previous check's figures beside the current ones
    EXPECT_FALSE(writeBackShown()) << "opening " << opening;
    if (!dialog.Brenzoku->isVisible()) Click(dialog.BBsyougou);
    Click(dialog.Brenzoku);
    EXPECT_TRUE(writeBackShown()) << "opening " << opening;
    dialog.hide();
    QApplication::processEvents();
  }
}

// The explanation of the steps (from the link under the form) and the update notes (from the help menu) open
// in front of the window, over none of its fields and buttons; the explanation's link closes it again.
TEST_F(ZtenkenForms, TheExplanationAndTheUpdateNotesLieOverNoControl) {
  ui::TestScript script;
  CZtenken program;
  TMainForm form(program);
  ASSERT_TRUE(ui::testing::ShowStarted(&form));
  Click(form.Label1);
  ASSERT_TRUE(form.Psetumei->isVisible());
  EXPECT_EQ(ui::PanelsOver(form).join('\n').toStdString(), "");
  ui::testing::ChooseMenu(form.findChild<QAction*>(QStringLiteral("N14")));
  ASSERT_TRUE(form.Pkousinrireki->isVisible());
  EXPECT_EQ(ui::PanelsOver(form).join('\n').toStdString(), "");
  Click(form.Label1);
  EXPECT_FALSE(form.Psetumei->isVisible());
}

// The help menu top down: about, manual, download, the window submenu, the update notes, version.
TEST_F(ZtenkenForms, HelpMenuItemsInTheirOrder) {
  ui::TestScript script;
  CZtenken program;
  TMainForm form(program);
  const QMenu* help = form.findChild<QMenu*>(QStringLiteral("Mhelp"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(help),
            (QStringList{"N3 このメニューについて", "WEB1 WEBマニュアルを見る", "N9 このメニューの最新版をダウンロードする",
                         "N32 起動時のウィンドウ表示", "  N12 オリジナルに戻す", "  N13 終了時の状態を保存",
                         "N14 このメニューの更新情報", "N5 バージョン情報"}));
}

}  // namespace
}  // namespace lx::ztenken
