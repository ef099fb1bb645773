// The overdue program's window, headless with scripted boxes, and the program started through the frame.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTabBar>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <QFrame>
#include <QRadioButton>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QProcess>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <cmath>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>

#include "overdue/tests/LoanFixture.h"
#include "SeisanEdits.h"
#include "U_seisan.h"
#include "U_tien.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/SingleInstance.h"
#include "ui/CutText.h"
#include "ui/Gestures.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::tien {
namespace {

using namespace lx::overdue::testing;
using namespace lx::ui::testing;

class TienForm : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2025, 6, 10), QTime(9, 0)));
    qputenv("LX_OPENER", "/bin/true");
    qputenv("LX_SPREADSHEET", "/bin/true");
    Collection();
    form = std::make_unique<TMainForm>(program);
    ASSERT_TRUE(ShowStarted(form.get()));
    ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  }
  void TearDown() override {
    form.reset();
    qunsetenv("LX_SPREADSHEET");
    platform::ClearTestClock();
  }
  QString Cell(int row, int column) const {
    const QTableWidgetItem* i = form->SGdata->item(row, column);
    return i ? i->text() : QString();
  }
  QStringList BoxTexts() const { return script.boxTexts(); }

  platform::TestRoots roots;
  ui::TestScript script;
  CTien program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(TienForm, TheListShowsTheLoansAndTheTotals) {
  EXPECT_EQ(form->windowTitle(), "LXBASEV4・貸出状況");
  for (auto [name, text] : {std::pair{"Ltyear", "2025"}, {"Ltmonth", "6"}, {"Ltday", "10"}})  // today
    EXPECT_EQ(Child<QLabel>(form.get(), name)->text(), text) << name;
  EXPECT_EQ(Cell(0, 1), "0001");
  EXPECT_EQ(Cell(0, 2), "000042");
  EXPECT_EQ(Cell(2, 7), "貸出/遅延/予約");
  EXPECT_EQ(Cell(4, 3), "(*他館)よそのとしょかんの本");
  EXPECT_TRUE(Cell(5, 1).isEmpty());
  EXPECT_EQ(form->Lckasinum->text(), "5");    // four records and the borrowed item
  EXPECT_EQ(form->Lcyoyakunum->text(), "0");  // no reservation list (the marked record is the page's count)
  EXPECT_EQ(form->Lhikiatenum->text(), "1");
  EXPECT_EQ(form->SGuserkasi->item(0, 2)->text(), "1001250001");
  EXPECT_EQ(form->SGuserkasi->item(0, 6)->text(), "1");
  // A title or name longer than its column stays on the cell's one line and ends in "…".
  for (const QTableWidget* grid : {form->SGdata, form->SGuserkasi}) {
    EXPECT_FALSE(grid->wordWrap()) << grid->objectName().toStdString();
    EXPECT_EQ(grid->textElideMode(), Qt::ElideRight);
  }
}

// The bounded values of both loan grids read whole: a borrowed item's ten-digit material number, a ten-digit
// user ID, the longest name the user index keeps and the states, in ticked (bold) rows too, at the opening
// size and at each size a zoom gives the window (the fonts grow at once, the columns once the resize has
// ended).
TEST_F(TienForm, BoundedValuesShowWholeInTickedRowsAndAtEachSizeTheProgramSets) {
  form.reset();
  const QString widest = QStringLiteral("勘解由小路五百旗頭院　寿限無寿限無五劫擦切");
  Put("\\LXBASEGYO\\KASIDASI\\S25\\1001250001", Crlf(UserLines("1001250001", "1", "2", "15", widest)));
  Put("\\LXBASEDAT\\KASIDASI\\SOUGO\\6000000012.txt",
      Crlf({"6000000012", "x", "x", "1001250001", "x", "x", "x", "20250501", "20250601"}));
  Put("\\LXBASEDAT\\SOUGO\\6000000012.txt", Crlf({"6000000012", "x", "x", "x", "ひがし小の本", "x"}));
  form = std::make_unique<TMainForm>(program);
  ASSERT_TRUE(ShowStarted(form.get()));
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  auto cut = [this] {
    QStringList lines;
    for (int page = 0; page < 2; ++page) {
      form->PCkasidasi->setCurrentIndex(page);
      QCoreApplication::processEvents();
      for (const QString& line : ui::CutCells(*form))
        if (line.startsWith(QStringLiteral("SGdata")) || line.startsWith(QStringLiteral("SGuserkasi"))) lines << line;
    }
    form->PCkasidasi->setCurrentIndex(0);
    return lines.join('\n').toStdString();
  };
  ASSERT_TRUE(Cell(5, 2) == "6000000012" || Cell(4, 2) == "6000000012");
  EXPECT_EQ(cut(), "");
  for (int row = 0; row < 6; ++row) ClickCell(form->SGdata, row, 0);
  ClickCell(form->SGuserkasi, 0, 0);
  EXPECT_EQ(Cell(0, 0), "ﾚ");
  EXPECT_EQ(cut(), "") << "ticked";
  ExpectNothingCutAtEachZoom(form.get(), cut);
}

// A loan cell of the per-user page cuts a long title; the label over the grid shows the clicked cell whole.
TEST_F(TienForm, TheClickedLoanCellShowsALongTitleWhole) {
  form.reset();
  const QString title = QString(70, QChar(0x9577));
  Put("\\LXBASEDAT\\ZLDATA\\LSYOSI0", LsyosiFile({"", "0000001,$T1" + title + ",$q1,$b913,$"}));
  form = std::make_unique<TMainForm>(program);
  ASSERT_TRUE(ShowStarted(form.get()));
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  form->PCkasidasi->setCurrentIndex(1);
  ClickCell(form->SGuserkasi, 0, 7);
  QCoreApplication::processEvents();
  EXPECT_EQ(form->Lusdata->text(), "000042/" + title + "/913");
  EXPECT_EQ(ui::CutLabels(*form).filter(QStringLiteral("Lusdata")).join('\n').toStdString(), "");
  EXPECT_EQ(form->size(), QSize(1000, 640));
}

TEST_F(TienForm, TheChoicesNarrowTheListAndActivationResetsThem) {
  Choose(form->CBukubun, form->CBukubun->findText("職員"));
  EXPECT_EQ(Cell(0, 2), "000044");
  EXPECT_EQ(Cell(1, 2), "廃棄破棄");
  EXPECT_TRUE(Cell(2, 1).isEmpty());
  Click(form->RBdsnd);
  EXPECT_EQ(Cell(0, 2), "廃棄破棄");
  ASSERT_TRUE(ComeBack(form.get()));
  EXPECT_EQ(form->CBukubun->currentIndex(), 0);
  EXPECT_TRUE(form->RBasnd->isChecked());
  EXPECT_EQ(Cell(0, 2), "000042");
  EXPECT_EQ(form->CBssyubetu->count(), 4);
}

TEST_F(TienForm, TickedLoansAreReturnedFromThePanel) {
  // 一覧出力 and 一括返却 do not stack: each closes the panel shown before.
  ChooseMenu(form->N8);
  ASSERT_FALSE(form->Pout1->isHidden());
  ChooseMenu(form->N9);
  EXPECT_TRUE(form->Pout1->isHidden());
  EXPECT_FALSE(form->Phenkyaku->isHidden());
  ChooseMenu(form->N8);
  EXPECT_TRUE(form->Phenkyaku->isHidden());
  ChooseMenu(form->N9);
  EXPECT_TRUE(form->Pout1->isHidden());
  EXPECT_FALSE(form->Phenkyaku->isHidden());
  EXPECT_FALSE(form->Bhenok->isEnabled());
  ClickCell(form->SGdata, 0, 0);
  ClickCell(form->SGdata, 1, 0);
  EXPECT_EQ(Cell(0, 0), "ﾚ");
  EXPECT_TRUE(form->Bhenok->isEnabled());
  EXPECT_FALSE(form->Btokusoku->isHidden());
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  Click(form->Bhenok);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(BoxTexts(), (QStringList{"選択した貸出を返却処理します、よろしいか?", "2 件処理しました。"}));
  EXPECT_TRUE(form->Phenkyaku->isHidden());
  EXPECT_EQ(Cell(0, 2), "000044");
  EXPECT_EQ(form->Lckasinum->text(), "3");
  // Nothing ticked: nothing is returned (the button is off then; the routine holds to it as well).
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  form->BhenokClick();  // turned off: the routine's own guard
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(BoxTexts().last(), "処理できませんでした。");
}

// A tick shows the buttons for ticked loans; the window keeps its size and the page its grid and filters.
TEST_F(TienForm, TickingALoanKeepsTheWindowAndItsPage) {
  const QSize window = form->size();
  const QRect grid = form->SGdata->geometry();
  const QRect filters = form->CBssort->geometry();
  ClickCell(form->SGdata, 0, 3);
  QApplication::processEvents();
  EXPECT_EQ(Cell(0, 0), "ﾚ");
  EXPECT_FALSE(form->Btokusoku->isHidden());
  EXPECT_EQ(form->size(), window);
  EXPECT_EQ(form->SGdata->geometry(), grid);
  EXPECT_EQ(form->CBssort->geometry(), filters);
  EXPECT_GE(form->PCkasidasi->tabBar()->width(), form->PCkasidasi->tabBar()->sizeHint().width());
  ClickCell(form->SGdata, 0, 3);
  QApplication::processEvents();
  EXPECT_TRUE(form->Btokusoku->isHidden());
  EXPECT_EQ(form->SGdata->geometry(), grid);
}

// The output panel is opaque over the grid and wide enough for each of its texts.
TEST_F(TienForm, TheOutputPanelHidesTheGridAndShowsItsTextsWhole) {
  ChooseMenu(form->N8);
  QApplication::processEvents();
  ASSERT_FALSE(form->Pout1->isHidden());
  const QRect panel = form->Pout1->geometry();
  QWidget* central = form->centralWidget();
  ASSERT_TRUE(panel.intersects(QRect(form->SGdata->mapTo(central, QPoint(0, 0)), form->SGdata->size())));
  // A point of the panel's margin, right of its controls, over the grid.
  const QImage shot = central->grab().toImage();
  const QPoint margin(panel.right() - 4, panel.center().y());
  EXPECT_EQ(shot.pixelColor(margin), form->Pout1->palette().color(QPalette::Window));
  for (QWidget* w : form->Pout1->findChildren<QWidget*>())
    EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
}

TEST_F(TienForm, PrintingWritesThePrintDataAndOpensTheWorkbook) {
  Put("\\LX4\\Bin\\LX4fptien.ods", "x");
  ChooseMenu(form->N8);
  EXPECT_FALSE(form->Pout1->isHidden());
  script.Push(ui::Answer::OK);
  Click(form->Bprint1);
  const QByteArray data = Read(kTienPrintDataPath);
  EXPECT_TRUE(data.startsWith("0,0,\r\n2025/6/10\r\n"));
  EXPECT_TRUE(data.contains(platform::ToCp932("0001,000042,ぐりとぐら,913,1001250001,1年2組15席,山田　太郎,2025/06/01,貸出\r\n")));
  ASSERT_FALSE(BoxTexts().isEmpty());
  EXPECT_EQ(BoxTexts()[0], kOpenMacroText);
  EXPECT_TRUE(form->Pout1->isHidden());
}

TEST_F(TienForm, ThePerUserPageLeavesItemsOutAndPrintsReminders) {
  ChoosePage(form->PCkasidasi, 1);
  ClickCell(form->SGuserkasi, 0, 0);
  EXPECT_EQ(form->SGuserkasi->item(0, 0)->text(), "ﾚ");
  ClickCell(form->SGuserkasi, 1, 0);  // the staff member, one of two loans overdue
  ClickCell(form->SGuserkasi, 0, 7);
  EXPECT_EQ(form->Lusdata->text(), "000042/ぐりとぐら/913");
  EXPECT_TRUE(form->Bdelsiryou->isEnabled());
  Click(form->Bdelsiryou);
  EXPECT_EQ(form->SGuserkasi->item(0, 7)->text(), "000043/はらぺこ_あおむし/　");
  ChooseMenu(form->N8);
  EXPECT_FALSE(form->Pout2->isHidden());
  Click(form->CBtokusoku);
  Put("\\LX4\\Bin\\LX4fptoku.ods", "x");
  script.Push(ui::Answer::OK);
  Click(form->Bprint2);
  EXPECT_EQ(platform::FromCp932(Read(kTokuPrintDataPath)).toStdString(),
            std::string("1,0,\r\n青葉小学校,2025/6/10\r\n\r\n1,1001250001,1年2組15席,山田　太郎,3,1,((*他館)よそのとしょかんの本)\r\n"
                        "2,2001250002,職員,鈴木　先生,2,1,000044,日本の歴史,210\r\n"));
  EXPECT_TRUE(form->Pout2->isHidden());
  Click(form->Bagain);
  EXPECT_EQ(form->SGuserkasi->item(0, 7)->text(), "000042/ぐりとぐら/913");
  EXPECT_TRUE(form->SGuserkasi->item(0, 0)->text().isEmpty());
}

TEST_F(TienForm, TickedItemsAreHandedToRegistration) {
  ClickCell(form->SGdata, 0, 0);
  ClickCell(form->SGdata, 2, 0);
  ClickCell(form->SGdata, 3, 0);
  EXPECT_FALSE(form->Bsyosihenkou->isHidden());
  // No registration program in the program folder: the hand-off file stays and the message says so.
  script.Push(ui::Answer::OK);
  Click(form->Bsyosihenkou);
  EXPECT_EQ(Read(kSyosiHandoffPath), platform::ToCp932("000042\r\n000044\r\n廃棄破棄\r\n"));
  EXPECT_EQ(BoxTexts(), QStringList{kCannotCallRegistrationText});
  EXPECT_TRUE(form->Bsyosihenkou->isHidden());
  // Nothing ticked (the button is hidden then; the routine holds to it as well): the old file goes, nothing is
  // started or shown.
  ChooseMenu(form->N9);  // the return panel's "全て解除"
  ASSERT_FALSE(form->Phenkyaku->isHidden());
  Click(form->Bselhencan);
  ChooseMenu(form->N9);
  form->BsyosihenkouClick();  // hidden: the routine's own guard
  EXPECT_FALSE(QFile::exists(platform::MapPath(kSyosiHandoffPath)));
  EXPECT_EQ(BoxTexts().size(), 1);
}

TEST_F(TienForm, AnItemsLendingRecordIsShownAndCorrected) {
  ChoosePage(form->PCkasidasi, 2);
  Scan(form->EtourokuNUM, "44");
  EXPECT_EQ(form->CBkasiflag->currentText(), "1:貸出中");
  EXPECT_EQ(form->CByoyakuflag->currentText(), "1:予約中");
  EXPECT_EQ(form->CBusersyubetu->currentText(), "2:職員");
  EXPECT_EQ(form->Ekasiuserid->text(), "2001250002");
  EXPECT_EQ(form->Ltien->text(), "遅延");
  EXPECT_EQ(form->Lkasiusername->text(), "鈴木　先生");
  EXPECT_TRUE(form->Lkasiuserinfo->text().startsWith("職員"));
  Click(form->Bmikasidasi);
  EXPECT_TRUE(form->BchkasiOK->isEnabled());
  script.Push(ui::Answer::Yes);
  Click(form->BchkasiOK);
  const QByteArray rec = Read("\\LXBASEDAT\\KASIDASI\\KASI_0").mid(3 * 32, 32);
  EXPECT_EQ(rec, KasiBytes(Kasi{0, 0, 0, 0, 7, 3, 0, 0, 0, 20250520, 0, 0}));
  // With no item shown a write changes nothing.
  Key(form->EtourokuNUM, Qt::Key_A, QString(), Qt::ControlModifier);
  Scan(form->EtourokuNUM, "0");
  EXPECT_EQ(form->currentPlace.file, -1);
}

// A correction is written only over the record it was made from: a return at the counter after the record
// was shown leaves it as the counter wrote it and the librarian is told, as with a record the correction could
// not write.
TEST_F(TienForm, ACorrectionOfARecordChangedSinceItWasShownIsRefused) {
  ChoosePage(form->PCkasidasi, 2);
  Scan(form->EtourokuNUM, "44");
  ASSERT_EQ(form->CBkasiflag->currentText(), "1:貸出中");
  QByteArray file = Read("\\LXBASEDAT\\KASIDASI\\KASI_0");
  file[3 * 32] = 0;  // returned at the counter meanwhile
  Put("\\LXBASEDAT\\KASIDASI\\KASI_0", file);
  Click(form->Bmikasidasi);
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  Click(form->BchkasiOK);
  EXPECT_EQ(Read("\\LXBASEDAT\\KASIDASI\\KASI_0"), file);
  EXPECT_EQ(BoxTexts().last(), QStringLiteral("貸出データは表示した後に変更されています！\n表示し直してから更新して下さい。"));
  // Shown again, it is written; a record that cannot be written is said.
  Key(form->EtourokuNUM, Qt::Key_A, QString(), Qt::ControlModifier);
  Scan(form->EtourokuNUM, "44");
  Click(form->Bmikasidasi);
  script.Push(ui::Answer::Yes);
  Click(form->BchkasiOK);
  EXPECT_EQ(Read("\\LXBASEDAT\\KASIDASI\\KASI_0").at(3 * 32 + 1), 0);
  Key(form->EtourokuNUM, Qt::Key_A, QString(), Qt::ControlModifier);
  Scan(form->EtourokuNUM, "44");
  Click(form->Bmikasidasi);
  const QString kasi = platform::MapPath("\\LXBASEDAT\\KASIDASI\\KASI_0");
  ASSERT_TRUE(QFile::remove(kasi));
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  Click(form->BchkasiOK);
  EXPECT_EQ(BoxTexts().last(), QStringLiteral("貸出データを更新できませんでした！"));
}

TEST_F(TienForm, AReservationFileIsShownWithItsItemAndDeleted) {
  Put("\\LXBASEDAT\\YOYAKU\\Y000044.txt",
      Crlf({"0,0", "1,1", "2,0", "3,0", "4,44", "5,日本の歴史", "9,1001250001,1年2組・山田　太郎,x"}));
  Put("\\LXBASEDAT\\YOYAKU\\Y000050.txt", Crlf({"0,0", "1,1"}));
  ChoosePage(form->PCkasidasi, 2);
  EXPECT_EQ(form->Lyofilenum->text(), "2");
  EXPECT_TRUE(form->Pyonumerr->isHidden());  // two files: one reserved and one held record
  EXPECT_FALSE(form->N8->isEnabled());
  ClickCell(form->LByoyakufile, 0);
  EXPECT_EQ(form->EtourokuNUM->text(), " 000044");
  EXPECT_EQ(form->Lyoyakutitle->text(), "日本の歴史");
  EXPECT_EQ(form->CByoyakuflag->currentText(), "1:予約中");
  EXPECT_EQ(form->CLByoyakudata->count(), 1);
  // Deleting it also takes the reservation mark off the lending record.
  script.Push(ui::Answer::Yes).Push(ui::Answer::Yes);
  Click(form->Bdelyfile);
  EXPECT_FALSE(QFile::exists(platform::MapPath("\\LXBASEDAT\\YOYAKU\\Y000044.txt")));
  EXPECT_EQ(Read("\\LXBASEDAT\\KASIDASI\\KASI_0").at(3 * 32 + 1), 0);
  EXPECT_EQ(Read("\\LXBASEDAT\\KASIDASI\\KASI_0").at(3 * 32), 1);  // still lent
  EXPECT_EQ(form->LByoyakufile->count(), 1);

  // A file that cannot be deleted is reported and stays in the list.
  ClickCell(form->LByoyakufile, 0);
  const QString stuck = platform::MapPath("\\LXBASEDAT\\YOYAKU\\Y000050.txt");
  QFile::remove(stuck);
  QDir().mkpath(stuck + "/x");  // a folder in its place: no file removal takes it away
  script.Clear();
  script.Push(ui::Answer::Yes).Push(ui::Answer::No);
  Click(form->Bdelyfile);
  EXPECT_TRUE(BoxTexts().contains(QStringLiteral("予約ファイルを削除できませんでした！"))) << BoxTexts().join('|').toStdString();
  EXPECT_EQ(form->LByoyakufile->count(), 1);
}

TEST_F(TienForm, TheCheckFindsAReservationFileWithoutALoanAndHoldsForItsFirstReserver) {
  Put("\\LXBASEDAT\\YOYAKU\\Y000044.txt", Crlf({"0,0", "1,1", "4,44"}));
  Put("\\LXBASEDAT\\YOYAKU\\Y000045.txt", Crlf({"0,0", "1,1", "4,45", "9,1001250001,1年2組・山田　太郎,x"}));
  ChoosePage(form->PCkasidasi, 2);
  Click(form->Bckhuitti);
  EXPECT_EQ(form->LByoyakufile->currentItem()->text(), "Y000045.txt");  // 45 is held, not lent
  EXPECT_TRUE(form->Bdelyfile->isEnabled());
  Click(form->Bchkasidata);
  EXPECT_EQ(form->Ekasiuserid->text(), "1001250001");
  EXPECT_EQ(form->CBusersyubetu->currentText(), "1:生徒");
  EXPECT_EQ(form->CByoyakuflag->currentText(), "2:予約引き当て中");
  EXPECT_EQ(form->Lkasiusername->text(), "山田　太郎");
  EXPECT_EQ(form->Ekasikigen->text(), "20250614");
  EXPECT_EQ(form->Ekasidate->text(), "20250610");
}

// The batch-return panel works on the loans page's ticks: it closes when another page comes to the front.
TEST_F(TienForm, TheBatchReturnPanelClosesWithItsPage) {
  ChooseMenu(Child<QAction>(form.get(), "N9"));
  ASSERT_TRUE(form->Phenkyaku->isVisible());
  ChoosePage(form->PCkasidasi, 2);
  EXPECT_FALSE(form->Phenkyaku->isVisible());
  ChoosePage(form->PCkasidasi, 0);
  ChooseMenu(Child<QAction>(form.get(), "N9"));
  EXPECT_TRUE(form->Phenkyaku->isVisible());
}

TEST_F(TienForm, TheDetailPageChecksABlockAndCorrectsARecord) {
  Put("\\LXBASEDAT\\KASIDASI\\KASI_3", KasiFile({Kasi{2}}));
  script.Push(ui::Answer::OK);
  ChoosePage(form->PCkasidasi, 3);
  ASSERT_EQ(BoxTexts().size(), 1);
  // The ten block buttons stand in their panel, which gives their hint.
  QWidget* blocks = Child(form.get(), "Psfile");
  EXPECT_EQ(blocks->toolTip(), "データブロックを変更します。");
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(Child<QRadioButton>(form.get(), QStringLiteral("RB%1").arg(i, 2, 10, QLatin1Char('0')))->parentWidget(),
              blocks);
  Click(form->Lsup);
  EXPECT_EQ(Child<QRadioButton>(form.get(), "RB00")->text(), "900001-910000");
  Click(form->Lsdown);
  EXPECT_EQ(Child<QRadioButton>(form.get(), "RB01")->text(), "10001-20000");
  EXPECT_EQ(Child<QRadioButton>(form.get(), "RB09")->text(), "90001-100000");
  Click(form->Bchsyousai);
  EXPECT_EQ(form->SGsyousai->item(1, 0)->text(), "登録番号");
  EXPECT_EQ(form->SGsyousai->item(1, 4)->text(), "44");
  EXPECT_EQ(form->SGsyousai->item(3, 4)->text(), "●");
  EXPECT_EQ(form->SGsyousai->item(6, 1)->text(), "×");  // KASI_3 in the second group
  // Row 0 and column 0 stay in sight when the grid scrolls.
  Click(Child(form.get(), "Bsrightside"));
  {
    QWidget* viewport = form->SGsyousai->viewport();
    const QPoint corner = viewport->mapTo(form.get(), QPoint(4, 4));
    QWidget* shown = form->childAt(corner);
    ASSERT_NE(shown, nullptr);
    auto* view = qobject_cast<QTableView*>(shown->parentWidget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), QStringLiteral("書誌ｴﾝﾄﾘ-"));
    EXPECT_EQ(view->indexAt(view->viewport()->mapFrom(form.get(), corner)), view->model()->index(0, 0));
    const QPoint label = viewport->mapTo(form.get(), QPoint(4, form->SGsyousai->rowViewportPosition(1) + 4));
    QWidget* left = form->childAt(label);
    ASSERT_NE(left, nullptr);
    auto* leftView = qobject_cast<QTableView*>(left->parentWidget());
    ASSERT_NE(leftView, nullptr);
    EXPECT_EQ(leftView->indexAt(leftView->viewport()->mapFrom(form.get(), label)).data().toString(),
              QStringLiteral("登録番号"));
  }
  Click(Child(form.get(), "Bsleftside"));
  ClickCell(form->SGsyousai, 2, 4);
  EXPECT_EQ(form->Ltourokunum->text(), "44");
  EXPECT_EQ(form->CByoyakuflag2->currentText(), "1:予約中");
  Choose(form->CByoyakuflag2, 0);
  script.Push(ui::Answer::Yes);
  Click(form->Bsavekasikiroku2);
  EXPECT_EQ(Read("\\LXBASEDAT\\KASIDASI\\KASI_0").at(3 * 32 + 1), 0);
  EXPECT_FALSE(form->Bsavekasikiroku2->isEnabled());
  // A place without a registration number.
  script.Push(ui::Answer::OK);
  ClickCell(form->SGsyousai, 5, 1);
  EXPECT_EQ(BoxTexts().last(), "この登録番号に書誌データはありません！");
}

TEST_F(TienForm, TheSettlementDialogChargesTheChosenBorrowers) {
  ClickCell(form->SGuserkasi, 0, 0);
  TSeisanDialog dialog(program, UserChoiceEntries(6), form.get());
  ASSERT_TRUE(ShowStarted(&dialog));
  ASSERT_EQ(dialog.SGuserkasi->rowCount(), 1);
  EXPECT_EQ(dialog.SGuserkasi->item(0, 2)->text(), "1001250001");
  EXPECT_EQ(dialog.SGgoukei->item(0, 1)->text(), "2200");
  // Both totals columns stand in the grid's width, and an item's text clicked into the edit line shows whole.
  QTableWidget* totals = dialog.SGgoukei;
  EXPECT_LE(totals->columnViewportPosition(1) + totals->columnWidth(1), totals->viewport()->width());
  ClickCell(dialog.SGuserkasi, 0, 7);
  ASSERT_FALSE(dialog.Edata->text().isEmpty());
  EXPECT_GE(dialog.Edata->width(), dialog.Edata->fontMetrics().horizontalAdvance(dialog.Edata->text()) + 8);
  Click(dialog.Bhencan);
  Key(dialog.Ehutanritu, Qt::Key_A, QString(), Qt::ControlModifier);
  Type(dialog.Ehutanritu, "50");
  EXPECT_EQ(dialog.SGgoukei->item(0, 1)->text(), "1100");
  Put("\\LX4\\Bin\\LX4fptien.ods", "x");
  script.Push(ui::Answer::OK);
  Click(dialog.Bprint);
  const QString data = platform::FromCp932(Read(kTienPrintDataPath));
  EXPECT_TRUE(data.startsWith("2,0,\r\n青葉小学校,2025/6/10\r\n\r\n番号,利用者ID,所属,氏名,貸出残,遅延数,精算額合計,"));
  EXPECT_TRUE(data.contains(",1100,000042,ぐりとぐら,500,000043,はらぺこ_あおむし,600,"));
}

// The window menu of the help items, by the names its menu gives them; both windows' grids follow a
// resize, to the nearest pixel; the settlement grid's strokes stop at its first and last top rows.
TEST_F(TienForm, WindowStatesAndScalingOfBothWindows) {
  auto* windowMenu = Child<QAction>(form.get(), "N17")->parent();
  ASSERT_NE(qobject_cast<QMenu*>(windowMenu), nullptr);
  EXPECT_EQ(qobject_cast<QMenu*>(windowMenu)->title(), QStringLiteral("起動時のウィンドウ表示"));
  EXPECT_EQ(qobject_cast<QMenu*>(windowMenu)->menuAction()->statusTip(),
            QStringLiteral("このメニューを利用するウィンドウの位置とサイズを保存するかどうかを指定します。"));
  EXPECT_EQ(Child<QAction>(form.get(), "N18")->text(), QStringLiteral("終了時の状態を保存"));
  EXPECT_EQ(Child<QAction>(form.get(), "N17")->text(), QStringLiteral("オリジナルに戻す"));
  ChooseMenu(Child<QAction>(form.get(), "N18"));
  EXPECT_TRUE(QFile::exists(platform::MapPath("C:\\LX4LENV\\LXZ\\lxz_tien_1.txt")));
  EXPECT_TRUE(Child<QAction>(form.get(), "N18")->isChecked());
  ChooseMenu(Child<QAction>(form.get(), "N17"));
  EXPECT_FALSE(QFile::exists(platform::MapPath("C:\\LX4LENV\\LXZ\\lxz_tien_1.txt")));
  EXPECT_FALSE(Child<QAction>(form.get(), "N18")->isChecked());

  const int loanWidth = form->SGdata->columnWidth(3);
  const int userWidth = form->SGuserkasi->columnWidth(2);
  form->ResizeKit1ExitResize(1.25, 1.5);
  EXPECT_EQ(form->SGdata->columnWidth(3), static_cast<int>(std::floor(loanWidth * 1.25 + 0.5)));
  EXPECT_EQ(form->SGuserkasi->columnWidth(2), static_cast<int>(std::floor(userWidth * 1.25 + 0.5)));
  EXPECT_EQ(form->SGdata->verticalHeader()->defaultSectionSize(), 27);
  EXPECT_EQ(form->SGsyousai->verticalHeader()->defaultSectionSize(), 23);  // 15 × 1.5 = 22.5, halves up
  form->ResizeKit1ExitResize(1.0, 1.0);
  EXPECT_EQ(form->SGdata->columnWidth(3), loanWidth);

  program.session.touchMode = 1;  // the gestures work in the touch mode
  TSeisanDialog dialog(program, UserChoiceEntries(6), form.get());
  ASSERT_TRUE(ShowStarted(&dialog));
  const int sumWidth = dialog.SGgoukei->columnWidth(1);
  dialog.ResizeKit1ExitResize(1.5, 1.5);
  EXPECT_EQ(dialog.SGgoukei->columnWidth(1), static_cast<int>(std::floor(sumWidth * 1.5 + 0.5)));
  EXPECT_EQ(dialog.SGuserkasi->verticalHeader()->defaultSectionSize(), 27);
  dialog.ResizeKit1ExitResize(1.0, 1.0);
  dialog.SGuserkasi->setRowCount(2100);
  QApplication::processEvents();
  ui::GestureArea* strokes = ui::GestureArea::Of(dialog.SGuserkasi);
  ASSERT_NE(strokes, nullptr);
  QScrollBar* down = dialog.SGuserkasi->verticalScrollBar();
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(strokes->Inject(ui::sgiDown));
  EXPECT_EQ(down->value(), 1984);  // top row 1985, the heading being row 0
  for (int i = 0; i < 200; ++i) strokes->Inject(ui::sgiUp);
  EXPECT_EQ(down->value(), 0);  // top row 1
}

TEST(Lx4tienProgram, StartsAndClosesThroughTheFrame) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  BaseSettings();
  QProcess p;
  ASSERT_TRUE(lx::testing::StartOffscreen(p, qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4tien"),
                                          roots.base(), logs.path()));
  const QString record = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt"));
  ASSERT_TRUE(lx::testing::WaitForFileText(record, QStringLiteral("202,LXBASEV4・貸出状況")));
  EXPECT_EQ(lx::testing::CloseProgramWindow(QStringLiteral("lx4tien203"), kTienCaption), platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  QByteArray b;
  platform::ReadWholeFile(record, b);
  EXPECT_EQ(b, QByteArray());
}

}  // namespace
}  // namespace lx::tien

namespace lx::tien {
namespace {

TEST_F(TienForm, ACopyGroupsHoldReachesItsCopies) {
  Put("\\LXBASEDAT\\hukuhon\\HUKU12.txt", Crlf({"d,y", "1,0000044", "2,0000045"}));
  Put("\\LXBASEDAT\\YOYAKU\\H000012.txt", Crlf({"0,0", "1,1", "8,3", "9,1001250001,1年2組・山田　太郎,x"}));
  ChoosePage(form->PCkasidasi, 2);
  ClickCell(form->LByoyakufile, 0);
  EXPECT_EQ(form->Lyoyakutouroku->text(), QStringLiteral("複本G番号"));
  // The group's copy-hold line shows with its caption.
  EXPECT_FALSE(form->Lhhikiate->isHidden());
  EXPECT_FALSE(form->Lhhikiatenum->isHidden());
  EXPECT_EQ(form->Lhhikiatenum->text(), "3");
  ASSERT_FALSE(form->CBhukunum->isHidden());
  EXPECT_FALSE(form->Lhukunum->isHidden());
  ASSERT_EQ(form->CBhukunum->count(), 2);
  // Before a copy is chosen no record is at hand: "未貸出にする" and the write change nothing.
  const QByteArray before = Read("\\LXBASEDAT\\KASIDASI\\KASI_0");
  Click(form->Bmikasidasi);
  script.Push(ui::Answer::Yes);
  Click(form->BchkasiOK);
  EXPECT_EQ(Read("\\LXBASEDAT\\KASIDASI\\KASI_0"), before);
  // A copy chosen in the list shows its lending record; the reservation panel and the list stay.
  Choose(form->CBhukunum, 0);
  EXPECT_EQ(form->EtourokuNUM->text(), "0000044");
  EXPECT_EQ(form->CByoyakuflag->currentText(), "1:予約中");
  EXPECT_EQ(form->CBhukunum->count(), 2);
  EXPECT_EQ(form->Eyoyakucount->text(), "1");
  // A reservation file of one item hides the copy list again.
  Put("\\LXBASEDAT\\YOYAKU\\Y000044.txt", Crlf({"0,0", "1,1", "4,44"}));
  form->LByoyakufile->addItem("Y000044.txt");
  ClickCell(form->LByoyakufile, 1);
  EXPECT_TRUE(form->CBhukunum->isHidden());
  EXPECT_TRUE(form->Lhhikiate->isHidden());
  EXPECT_TRUE(form->Lhhikiatenum->isHidden());
}

TEST_F(TienForm, DetailColumnsWorkbookLinksTheNarrowWarningAndGestures) {
  form->show();
  form->SGsyousai->horizontalScrollBar()->setRange(0, 1004);
  form->SetDetailFirstColumn(5);
  Click(form->Bsleft);
  EXPECT_EQ(form->DetailFirstColumn(), 1);
  Click(form->Bsright);
  EXPECT_EQ(form->DetailFirstColumn(), 11);
  Click(form->Bsrightside);
  EXPECT_EQ(form->DetailFirstColumn(), 995);
  Click(form->Bsright);
  EXPECT_EQ(form->DetailFirstColumn(), 995);
  Click(form->Bsleftside);
  EXPECT_EQ(form->DetailFirstColumn(), 1);
  // The terminal chooses the .ods workbooks (code 49 is 1).
  Click(form->Lfpdown1);
  EXPECT_TRUE(form->openedAddress.endsWith(QStringLiteral("LX4fptien.ods")));
  Click(form->Lfpdown2);
  EXPECT_TRUE(form->openedAddress.endsWith(QStringLiteral("LX4fptoku.ods")));
  form->Pyonumerr->setFixedWidth(916);
  Click(form->Lchsize);
  EXPECT_EQ(form->Pyonumerr->width(), 150);
  EXPECT_EQ(form->Lchsize->text(), QStringLiteral("パネルを元に戻す"));
  Click(form->Lchsize);
  EXPECT_EQ(form->Pyonumerr->width(), 916);
  EXPECT_EQ(form->Lchsize->text(), QStringLiteral("パネルを縮小する"));
  // The page control turns its pages by strokes: list → per user → reservations → list.
  ui::GestureArea* pages = ui::GestureArea::Of(form->PCkasidasi);
  ASSERT_NE(pages, nullptr);
  ChoosePage(form->PCkasidasi, 0);
  pages->Inject(ui::sgiRight);
  EXPECT_EQ(form->PCkasidasi->currentIndex(), 1);
  pages->Inject(ui::sgiLeft);
  pages->Inject(ui::sgiLeft);
  EXPECT_EQ(form->PCkasidasi->currentIndex(), 2);
  pages->Inject(ui::sgiRight);
  EXPECT_EQ(form->PCkasidasi->currentIndex(), 0);
  const QSize size = form->size();
  pages->Inject(ui::sgiSemiCircleLeft);
  pages->Inject(ui::sgiSemiCircleLeft);
  EXPECT_EQ(form->size(), size);  // never below the size it was created with
}

}  // namespace
}  // namespace lx::tien

namespace lx::tien {
namespace {

TEST_F(TienForm, TheSettlementLeavesItemsOutHidesBorrowersAndKeepsItsWindowState) {
  Put("C:\\LX4LENV\\LXZ\\lxz_tien_2.txt", Crlf({"820", "500", "10", "20"}));
  ClickCell(form->SGuserkasi, 0, 0);
  TSeisanDialog dialog(program, UserChoiceEntries(6), form.get());
  EXPECT_TRUE(dialog.remembering);
  ASSERT_TRUE(ShowStarted(&dialog));
  ASSERT_EQ(dialog.SGuserkasi->rowCount(), 1);
  EXPECT_EQ(dialog.SGgoukei->item(0, 1)->text(), "2200");
  const int items = dialog.SGgoukei->item(0, 0)->text().toInt();
  // One item left out and put back.
  ClickCell(dialog.SGuserkasi, 0, 7);
  EXPECT_TRUE(dialog.Edata->text().startsWith("000042"));
  EXPECT_TRUE(dialog.Bdelsiryou->isEnabled());
  Click(dialog.Bdelsiryou);
  EXPECT_EQ(dialog.SGgoukei->item(0, 1)->text(), "1200");
  EXPECT_EQ(dialog.SGgoukei->item(0, 0)->text().toInt(), items - 1);
  EXPECT_TRUE(dialog.SGuserkasi->item(0, 7)->text().isEmpty());  // a gap; the next item stays where it was
  EXPECT_FALSE(dialog.SGuserkasi->item(0, 8)->text().isEmpty());
  EXPECT_TRUE(dialog.Bmodosu->isEnabled());
  Click(dialog.Bmodosu);
  EXPECT_EQ(dialog.SGgoukei->item(0, 1)->text(), "2200");
  EXPECT_FALSE(dialog.Bmodosu->isEnabled());
  // The cell edited through the edit line.
  ClickCell(dialog.SGuserkasi, 0, 8);
  Key(dialog.Edata, Qt::Key_A, QString(), Qt::ControlModifier);
  Type(dialog.Edata, "000043/はらぺこ/:100/:0/:0");
  Click(dialog.Bhensyuu);
  EXPECT_EQ(dialog.SGgoukei->item(0, 1)->text(), "1100");
  // A marked borrower hidden, then back with 元に戻す.
  ClickCell(dialog.SGuserkasi, 0, 0);
  EXPECT_TRUE(dialog.SGuserkasi->item(0, 0)->text().startsWith("*"));
  Click(dialog.Bdelselect);
  EXPECT_EQ(dialog.SGuserkasi->rowCount(), 0);
  Click(dialog.Breset);
  EXPECT_EQ(dialog.SGuserkasi->rowCount(), 1);
  EXPECT_EQ(dialog.SGgoukei->item(0, 1)->text(), "2200");
  Click(dialog.Lfpdown);
  EXPECT_TRUE(dialog.openedAddress.endsWith("LX4fptien.xls"));
  // Sized by hand (a shown window is not narrower than its controls); the file keeps at most the screen's width.
  dialog.resize(1000, 450);
  const int width = std::min(1000, QGuiApplication::primaryScreen()->size().width());
  dialog.done(0);
  EXPECT_TRUE(Read("C:\\LX4LENV\\LXZ\\lxz_tien_2.txt").startsWith(QByteArray::number(width) + "\r\n450\r\n"));
}

TEST(SeisanEdits, MarksGapsAndUndoInTheGrid) {
  QList<QStringList> grid = {{"*", "番号"}, {" 1", "1", "id1", "", "", "", "", "a"}, {" 2", "2", "id2", "", "", "", "", "b", "c"}};
  EXPECT_TRUE(ToggleSeisanMark(grid, 1));
  EXPECT_FALSE(ToggleSeisanMark(grid, 5));
  HideMarkedBorrowers(grid);
  ASSERT_EQ(grid.size(), 2);
  EXPECT_EQ(grid[1][0], " 1");  // numbered again; the running number stays
  EXPECT_EQ(grid[1][1], "2");
  QList<SeisanExclusion> history;
  EXPECT_FALSE(LeaveOutSeisanItem(grid, 1, 2, history));  // not an item cell
  EXPECT_TRUE(LeaveOutSeisanItem(grid, 1, 7, history));
  EXPECT_TRUE(LeaveOutSeisanItem(grid, 1, 8, history));
  EXPECT_FALSE(LeaveOutSeisanItem(grid, 1, 8, history));  // already empty
  EXPECT_TRUE(UndoSeisanLeaveOut(grid, history));
  EXPECT_EQ(grid[1][8], "c");
  EXPECT_TRUE(grid[1][7].isEmpty());
  EXPECT_TRUE(UndoSeisanLeaveOut(grid, history));
  EXPECT_FALSE(UndoSeisanLeaveOut(grid, history));
  EXPECT_EQ(grid[1][7], "b");
}

TEST_F(TienForm, EnterInTheSettlementDialogsFieldsPressesNoButton) {
  TSeisanDialog dialog(program, UserChoiceEntries(6), form.get());
  const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter(&dialog);
  EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
}

}  // namespace
}  // namespace lx::tien
