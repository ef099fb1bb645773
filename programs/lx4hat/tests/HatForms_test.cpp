// The order book window headless: entry, save and reload, receipts, the removal and delete modes, sheets,
// the order book, the hand-off, the duplicate dialog, the settings menus and the statistics dialog.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "HatFixture.h"
#include "OrderSheets.h"
#include "U_denpyou.h"
#include "U_hat.h"
#include "U_toukei.h"
#include "U_zyuuhuku.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/Clock.h"
#include "ui/CutText.h"
#include "ui/Gestures.h"
#include "ui/GridScroll.h"
#include "ui/Script.h"
#include "ui/WindowChecks.h"
#include "ui/tests/Events.h"
#include "ui/tests/HeadingsPlaced.h"

namespace lx::hat {
namespace {

using namespace lx::hat::test;
using ui::testing::Child;
using ui::testing::ChooseMenu;
using ui::testing::Click;
using ui::testing::ClickCell;
using ui::testing::Enter;
using ui::testing::HeadingsPlaced;
using ui::testing::Retype;
using ui::testing::WhenShown;

const QString kData = store::kOrderDataPath;
const QString kDate = store::kOrderDatePath;

class HatForm : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2016, 9, 1), QTime(9, 0)));
    qputenv("LX_OPENER", "/bin/true");
    qputenv("LX_SPREADSHEET", "/bin/true");
    WriteText("\\LXBASEGYO\\LXI\\lsysenv.txt", "3,3,1\r\n7,1\r\n9,1\r\n");
    WriteText("C:\\LX4LENV\\ltanmatu.txt", "0,1\r\n19,0\r\n49,0\r\n");
    WriteText("\\LXBASEGYO\\LXI\\MISE.csv", "1,駅前書店,0,1,1,\r\n2,本町書店,0,1,1,\r\n");
    WriteText("\\LXBASEGYO\\LXI\\HIMOKU.csv", "1,図書費,\r\n");
    WriteText("\\LXBASEGYO\\LXI\\SIRYOU.csv", "1,一般書,\r\n");
    WriteText("\\LXBASEGYO\\LXI\\school.txt", "0,1234\r\n1,緑小学校\r\n");
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\KIDOU"));
  }
  void TearDown() override {
    form.reset();
    qunsetenv("LX_SPREADSHEET");
    platform::ClearTestClock();
  }
  void Open(bool webStart = false) {
    form.reset();
    program = std::make_unique<CHat>();
    program->webStart = webStart;
    form = std::make_unique<TMainForm>(*program);
    form->show();
    QCoreApplication::processEvents();
    if (form->isVisible()) ui::testing::Activate(form.get());
  }
  // A click on an order's row of the list.
  void Pick(int row) { ClickCell(form->SGdata, row, 0); }
  // The bookshop, the ISBN and the title typed over what the fields held.
  void Type(const QString& bookshop, const QString& title, const QString& isbn = {}) {
    Retype(form->CBmise, bookshop);
    Retype(form->Eisbn, isbn);
    Retype(form->Etitle, title);
  }
  QStringList Shown() const { return script.boxTexts(); }
  QString Line(const QString& number, const QString& status, const QString& title, const QString& date = {}) {
    QStringList c(store::kOrderColumns);
    c[0] = number;
    c[1] = status;
    c[2] = "001:駅前書店";
    c[4] = title;
    c[14] = date;
    return store::OrderDataLine(c);
  }

  platform::TestRoots roots;
  ui::TestScript script;
  std::unique_ptr<CHat> program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(HatForm, AnOrderAddedSavedAndReloaded) {
  Open();
  EXPECT_EQ(form->windowTitle(), "LXBASEV4・発注帳簿管理");
  EXPECT_EQ(form->Lschool->text(), "1234：緑小学校");
  EXPECT_EQ(form->Linputmode->text(), "NDL利用しない；入力項目標準");
  EXPECT_EQ(form->Ehnum->text(), "1");
  EXPECT_EQ(form->CBhimoku->currentText(), "001:図書費");
  EXPECT_FALSE(form->Bsave->isEnabled());
  Retype(form->Etitle, "本");
  ASSERT_TRUE(form->Badd->isEnabled());
  Click(form->Badd);  // no bookshop: nothing added
  EXPECT_TRUE(program->book.rows.isEmpty());
  Type("001:駅前書店", "吾輩は猫, である", "4-00");
  Retype(form->Ewriter, "夏目 漱石");
  Click(form->Badd);
  ASSERT_EQ(program->book.rows.size(), 1);
  EXPECT_EQ(program->book.rows[0].cells.mid(0, 7),
            (QStringList{"0001", "0:未発注", "001:駅前書店", "4-00", "吾輩は猫__である", "", "夏目_漱石"}));
  EXPECT_EQ(form->Ehnum->text(), "2");
  EXPECT_TRUE(form->Etitle->text().isEmpty());
  EXPECT_TRUE(form->Bsave->isEnabled());
  EXPECT_FALSE(form->Badd->isEnabled());
  Type("001:駅前書店", "本二");
  Retype(form->Ehnum, "12345");
  Click(form->Badd);
  EXPECT_EQ(program->book.rows[1].cells[0], "12345");
  Click(form->Bsave);
  EXPECT_EQ(Shown().last(), kSavedText);
  EXPECT_EQ(ReadText(kData), "0001,0:未発注,001:駅前書店,4-00,吾輩は猫__である,,夏目_漱石,,,,001:図書費,001:一般書,,,,,,\r\n"
                             "12345,0:未発注,001:駅前書店,,本二,,,,,,001:図書費,001:一般書,,,,,,\r\n");
  EXPECT_EQ(ReadText(kDate), "0001,,\r\n12345,,\r\n");
  EXPECT_FALSE(program->changed);
  EXPECT_EQ(form->Ehnum->text(), "12346");
  Open();
  ASSERT_EQ(program->book.rows.size(), 2);
  EXPECT_EQ(program->book.rows[0].cells[4], "吾輩は猫__である");
  EXPECT_EQ(form->SGmodel->data(form->SGmodel->index(1, 0), Qt::DisplayRole).toString(), "12345");
}

TEST_F(HatForm, AReceiptIsMergedAndDamagedLinesStay) {
  WriteText(kData, Line("0001", "1:発注済み", "本一", "2016/08/01") + "\r\n" + "壊れた行\r\n" + Line("0002", "", "本二") +
                       "\r\n");
  WriteText(kDate, "0001,2016/08/01,\r\n0001,2016/08/01,2016/08/20,2:受入済み,1:駅前書店,1:図書費,1:一般書\r\n");
  Open();
  ASSERT_EQ(program->book.rows.size(), 3);
  EXPECT_EQ(program->book.rows[0].cells[1], "2:受入済み");
  EXPECT_EQ(program->book.rows[0].cells[15], "2016/08/20");
  EXPECT_EQ(program->book.rows[2].cells[1], "0:未発注");
  EXPECT_EQ(form->Ehnum->text(), "3");
  // A change elsewhere and a save: the damaged line is written back as it stood, the receipt folded in.
  Pick(2);
  Retype(form->Etitle, "本二改");
  Click(form->Bkousin);
  Click(form->Bsave);
  const QString data = ReadText(kData);
  EXPECT_TRUE(data.contains("\r\n壊れた行\r\n")) << data.toStdString();
  EXPECT_TRUE(data.startsWith("0001,2:受入済み,1:駅前書店,")) << data.toStdString();
  EXPECT_TRUE(data.contains("0002,0:未発注,001:駅前書店,,本二改,"));
}

// Departure: a refused or failed save reloads nothing, so the unsaved orders are not thrown away.
TEST_F(HatForm, ARefusedSaveKeepsTheEdits) {
  Open();
  Type("001:駅前書店", "本");
  Click(form->Badd);
  WriteText("\\LXBASEGYO\\HAITA\\hatdata_H.txt", "7\r\n");  // another terminal holds the order files
  Click(form->Bsave);
  EXPECT_EQ(Shown().last(), kLockRefusedText);
  EXPECT_EQ(program->book.rows.size(), 1);
  EXPECT_TRUE(program->changed);
  EXPECT_TRUE(form->Bsave->isEnabled());
  EXPECT_FALSE(Exists(kData));
  // The hand-off does not go on without the save.
  Pick(0);
  Click(form->Bukeire);
  EXPECT_EQ(Shown().last(), kHandoffNotSavedText);
  EXPECT_FALSE(Exists(kOrderHandoffFilePath));
  // Closing with the answer Yes and a refused save keeps the window.
  script.Push(ui::Answer::Yes);
  EXPECT_FALSE(form->FormCloseQuery());
  QFile::remove(platform::MapPath("\\LXBASEGYO\\HAITA\\hatdata_H.txt"));
  script.Push(ui::Answer::No);
  EXPECT_TRUE(form->FormCloseQuery());
  EXPECT_FALSE(Exists(kData));  // No leaves the files as they were
}

// A deleted order keeps its fields: once the panel is emptied, "更新" is off, so the empty panel cannot be
// written over it.
TEST_F(HatForm, ADeletedOrderIsNotOverwrittenByTheEmptiedPanel) {
  WriteText(kData, Line("0003", "1:発注済み", "一") + "\r\n");
  Open();
  Pick(0);
  EXPECT_EQ(form->Etitle->text(), "一");
  EXPECT_TRUE(form->Bkousin->isEnabled());
  Click(form->Bdel);
  EXPECT_EQ(program->book.rows[0].cells.mid(0, 5), (QStringList{"0003", "9:削除", "001:駅前書店", "", "一"}));
  EXPECT_TRUE(form->Etitle->text().isEmpty());
  EXPECT_FALSE(form->Bkousin->isEnabled());
  EXPECT_FALSE(form->Bdel->isEnabled());
  EXPECT_TRUE(form->Bsave->isEnabled());
}

TEST_F(HatForm, DeleteModeRenumberingAndRemovalOnSave) {
  WriteText(kData, Line("0003", "1:発注済み", "一") + "\r\n" + Line("0007", "2:受入済み", "二") + "\r\n" +
                       Line("0010", "0:未発注", "三") + "\r\n");
  Open();
  Click(form->CBdelmode);
  Pick(0);
  Pick(0);  // twice: the status becomes empty
  EXPECT_EQ(program->book.rows[0].cells[1], "");
  Pick(2);
  EXPECT_EQ(program->book.rows[2].cells[1], "9:削除");
  Click(form->CBdelmode);
  ChooseMenu(form->N52);
  EXPECT_EQ(Column(program->book, 0), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(Column(program->book, 16), (QStringList{"0003", "0007", "0010"}));
  Click(form->CBdeldel);
  Click(form->Bsave);
  EXPECT_EQ(Column(program->book, 0), (QStringList{"1", "2"}));
  EXPECT_EQ(Column(program->book, 1), (QStringList{"0:未発注", "2:受入済み"}));
  ChooseMenu(form->N53);  // only deleted orders go: the accepted one stays
  EXPECT_EQ(program->book.rows.size(), 2);
  ChooseMenu(form->N54);
  EXPECT_EQ(program->book.rows.size(), 1);
  EXPECT_EQ(form->Ehnum->text(), "2");
  ChooseMenu(form->Sort[7]);
  EXPECT_EQ(form->Lsortmode->text(), "");
  EXPECT_TRUE(form->Sort[7]->isChecked());
  EXPECT_FALSE(form->Sort[0]->isChecked());
}

TEST_F(HatForm, OrderSheetsWrittenAndOrdersMarked) {
  WriteText(kData, Line("0005", "0:未発注", "五") + "\r\n" + Line("0002", "0:未発注", "二") + "\r\n");
  Open();
  WhenShown(form->DenpyouDialog, [this] {
    EXPECT_EQ(form->DenpyouDialog->Lhcount->text(), "2");
    ASSERT_EQ(form->DenpyouDialog->CLBmise->count(), 1);
    EXPECT_EQ(form->DenpyouDialog->CLBmise->item(0)->text(), "001:駅前書店:2 件");
    EXPECT_EQ(HeadingsPlaced(form->DenpyouDialog),
              (QStringList{"発注番号：@0", "発注書店：@1", "書名：@2", "シリーズ：@3", "著者：@4", "出版者：@5", "出版年：@6",
                           "定価：@7", "ISBN/JAN@8"}));
    Click(form->DenpyouDialog->Bfile);
  });
  ChooseMenu(form->N19);
  const QString csv = "C:\\LX4TMP\\駅前書店_20160901.csv";
  EXPECT_EQ(ReadText(csv), "発注データ一覧\r\n1234：緑小学校\r\n発注日：20160901\r\n001:駅前書店,0005,五,,,,,,\r\n"
                           "001:駅前書店,0002,二,,,,,,\r\n");
  EXPECT_EQ(Column(program->book, 1), (QStringList{"1:発注済み", "1:発注済み"}));
  EXPECT_EQ(program->book.rows[1].cells[14], "2016/09/01");
  EXPECT_TRUE(form->Bsave->isEnabled());
  ChooseMenu(form->N19);
  EXPECT_EQ(Shown().last(), "未発注のデータはありません！");
}

TEST_F(HatForm, PrintedSheetsAreMarkedOnlyWhenTheWorkbookOpens) {
  WriteText(kData, Line("0001", "0:未発注", "一") + "\r\n");
  Open();
  // No workbook in the program folder: the print data is written, nothing is marked, the user is told.
  WhenShown(form->DenpyouDialog, [this] { Click(form->DenpyouDialog->Bprint); });
  ChooseMenu(form->N19);
  EXPECT_EQ(ReadText(kHatPrintDataPath), "1,0,1234：緑小学校,20160901\r\n001:駅前書店,0001,一,,,,,,\r\n");
  EXPECT_EQ(program->book.rows[0].cells[1], "0:未発注");
  EXPECT_TRUE(Shown().last().contains("この書店の発注データは未発注のままです。")) << Shown().join("|").toStdString();
  // With the workbook there, the order is marked.
  WriteText("\\LX4\\Bin\\lx4fphat.xls", "book");
  WhenShown(form->DenpyouDialog, [this] { Click(form->DenpyouDialog->Bprint); });
  ChooseMenu(form->N19);
  EXPECT_EQ(program->book.rows[0].cells[1], "1:発注済み");
}

TEST_F(HatForm, IndividualPicksAndLinesTakenOut) {
  WriteText(kData, Line("0001", "0:未発注", "一") + "\r\n" + Line("0002", "1:発注済み", "二") + "\r\n");
  Open();
  ChooseMenu(form->N20);
  EXPECT_TRUE(form->sheetPick());
  EXPECT_TRUE(form->DenpyouDialog->isVisible());
  Pick(0);
  Pick(0);  // the same order twice: one line
  Pick(1);
  EXPECT_EQ(form->DenpyouDialog->grid.size(), 2);
  ClickCell(form->DenpyouDialog->SGdata, 0, 0);
  Click(form->DenpyouDialog->Bdelsel);
  EXPECT_EQ(form->DenpyouDialog->grid.size(), 1);
  EXPECT_EQ(form->DenpyouDialog->Lhcount->text(), "1");
  Click(form->DenpyouDialog->BBclose);
  EXPECT_FALSE(form->sheetPick());
  EXPECT_FALSE(form->Breturn->isVisible());
}

TEST_F(HatForm, OrderBookPrintedAndFiled) {
  WriteText(kData, Line("0001", "0:未発注", "一") + "\r\n" + Line("0002", "2:受入済み", "二") + "\r\n");
  Open();
  EXPECT_EQ(form->OutputDestination(), 0);
  ChooseMenu(form->N32);
  ASSERT_TRUE(form->N32->isChecked());
  EXPECT_EQ(form->OutputDestination(), 1);
  ChooseMenu(form->N14[1]);
  EXPECT_EQ(ReadText(kHatPrintDataPath),
            "1,1,1234：緑小学校,発注帳簿（未発注一覧）,2016/09/01\r\n0001,0:未発注,001:駅前書店,,一,,,,,,,,,,,,\r\n");
  QFile::remove(platform::MapPath(kHatPrintDataPath));
  ChooseMenu(form->N14[2]);  // no ordered order: nothing printed, nothing shown
  EXPECT_FALSE(Exists(kHatPrintDataPath));
  ChooseMenu(form->N17);
  EXPECT_EQ(form->OutputDestination(), 2);
  const QString out = roots.base() + "/book.csv";
  script.PushPath(out);
  EXPECT_EQ(form->WriteOrderBook(4, 2), 0);
  EXPECT_EQ(Shown().last(), out + " に出力しました。");
  EXPECT_EQ(ReadText(out), "発注帳簿（受入済一覧）\r\n1234：緑小学校\r\n発注日：2016/09/01\r\n"
                           "0002,2:受入済み,001:駅前書店,,二,,,,,,,,,,,,\r\n");
  script.Push(ui::Answer::Cancel);
  EXPECT_EQ(form->WriteOrderBook(0, 2), -1);
  EXPECT_EQ(Shown().last(), "ファイル出力できませんでした！");
}

TEST_F(HatForm, ReceivingHandsTheOrdersToRegistration) {
  WriteText(kData, Line("0012", "1:発注済み", "十二", "2016/08/01") + "\r\n" + Line("0003", "1:発注済み", "三") + "\r\n");
  Open();
  Pick(0);
  EXPECT_TRUE(form->Bukeire->isVisible());
  EXPECT_TRUE(form->N35->isEnabled());
  ChooseMenu(form->N36);
  EXPECT_EQ(form->LBukeire->count(), 0);
  Pick(0);
  Pick(1);
  Pick(0);
  ASSERT_EQ(form->LBukeire->count(), 2);
  EXPECT_TRUE(form->LBukeire->item(0)->text().startsWith("0003,"));
  EXPECT_EQ(form->Lukeirecount->text(), "2 件");
  Click(form->Bukeireall);
  // Registration is not installed in the test roots: the start fails, the program stays and says so.
  EXPECT_EQ(ReadText(kOrderHandoffFilePath), "0003,,001:駅前書店,三,,,,,,,,,,,\r\n"
                                             "0012,,001:駅前書店,十二,,,,,,,,,,2016/08/01,\r\n");
  EXPECT_EQ(Shown().last(), "｛書誌登録｝を起動できませんでした！");
  EXPECT_TRUE(ReadText("\\LXBASEGYO\\KIDOU\\kidoumenu1.txt").contains("302,LXBASEV4・発注帳簿管理"));
  EXPECT_FALSE(form->Bukeire->isVisible());
  Click(form->Bsbclose);
  EXPECT_FALSE(form->receiveSelection());
}

// The update notes open in front of the window as a window of their own, with the receive panel shown too:
// they cover neither the entry fields nor the list.
TEST_F(HatForm, TheUpdateNotesLieOverNothing) {
  Open();
  ChooseMenu(form->N36);
  ChooseMenu(Child<QAction>(form.get(), "N55"));
  ASSERT_TRUE(form->Pkousinrireki->isVisible() && form->Pukeire->isVisible());
  EXPECT_TRUE(form->Pkousinrireki->isWindow());
  EXPECT_EQ(ui::PanelsOver(*form), QStringList());
}

// The receive panel, shown, stands beside the list it collects from: it lies over no control, and every row of
// the list in view is still picked with a click.
TEST_F(HatForm, TheReceivePanelLeavesTheListInReach) {
  QString lines;
  for (int i = 1; i <= 12; ++i) lines += Line(QString("%1").arg(i, 4, 10, QChar('0')), "1:発注済み", QString("本%1").arg(i)) + "\r\n";
  WriteText(kData, lines);
  Open();
  ChooseMenu(form->N36);
  ASSERT_TRUE(form->Pukeire->isVisible());
  QCoreApplication::processEvents();
  EXPECT_EQ(ui::PanelsOver(*form), QStringList());
  EXPECT_FALSE(form->Pukeire->geometry().intersects(form->SGdata->geometry()));
  for (int r : {0, 5, 11}) Pick(r);
  EXPECT_EQ(form->LBukeire->count(), 3);
  EXPECT_EQ(form->Lukeirecount->text(), "3 件");
  Click(form->Bsbclose);
  EXPECT_TRUE(form->Pukeire->isHidden());
}

TEST_F(HatForm, DuplicatesShownAndTheEntryAbandonedOrContinued) {
  WriteText(kData, Line("0001", "9:削除", "吾輩は猫である_:_上") + "\r\n");
  Open();
  Type("001:駅前書店", "吾輩は猫である");
  WhenShown(form->ZyuuhukuDialog, [this] {
    EXPECT_EQ(form->ZyuuhukuDialog->SGhatyuu->item(0, 0)->text(), "0001");
    EXPECT_EQ(form->ZyuuhukuDialog->SGhatyuu->item(0, 6)->text(), "9:削除");
    // The design widths stay where they hold their headings; a value cut by its cell reads whole as its tip.
    EXPECT_EQ(form->ZyuuhukuDialog->SGhatyuu->columnWidth(2), 190);
    EXPECT_EQ(form->ZyuuhukuDialog->SGhatyuu->item(0, 2)->toolTip(), "吾輩は猫である_:_上");
    // Each heading over its own column: the author's over the authors, the publisher's over the publishers.
    EXPECT_EQ(HeadingsPlaced(form->ZyuuhukuDialog),
              (QStringList{"発注番号：@0", "注文書店：@1", "タイトル：@2", "著者：@3", "出版者：@4", "出版年：@5",
                           "状態：@6", "ISBN・JANコード:@7", "登録番号：@0", "受入書店：@1", "タイトル：@2",
                           "全国書誌番号：@3", "分類番号：@4", "資料種別：@5", "受入費目：@6", "受入年月日：@7"}));
    Click(form->ZyuuhukuDialog->Btyuusi);
  });
  Enter(form->Etitle);
  EXPECT_TRUE(form->Etitle->text().isEmpty());  // abandoned: the panel is cleared
  Type("001:駅前書店", "吾輩は猫である");
  WhenShown(form->ZyuuhukuDialog, [this] { Click(form->ZyuuhukuDialog->Bkeizoku); });
  Enter(form->Etitle);
  EXPECT_EQ(form->Etitle->text(), "吾輩は猫である");
  // The check gesture closes the dialog, on the form as on the touch pictures.
  for (const bool onPicture : {false, true}) {
    form->ZyuuhukuDialog->show();
    QCoreApplication::processEvents();
    if (onPicture) form->ZyuuhukuDialog->Image2Gesture(ui::sgiCheck);
    else form->ZyuuhukuDialog->FormGesture(ui::sgiChevronDown);
    EXPECT_FALSE(form->ZyuuhukuDialog->isVisible());
  }
  // The author field is the window's focus, whenever the platform hands the activation back after the dialog.
  EXPECT_EQ(form->focusWidget(), form->Ewriter);
}

TEST_F(HatForm, EnterOrderRepeatWarningAndSettingsMenus) {
  Open();
  Enter(form->Eisbn);  // an empty ISBN: on to the title, the step counts as started
  EXPECT_TRUE(form->Etitle->hasFocus());
  ui::testing::Type(form->Eisbn, "4-00");
  Enter(form->Eisbn);
  EXPECT_EQ(Shown().last(), kRepeatLookupText);
  EXPECT_FALSE(form->lookupBusy());
  ChooseMenu(form->N45);
  EXPECT_TRUE(form->KN[3]->isChecked());
  EXPECT_EQ(form->Linputmode->text(), "NDL利用する；入力項目 ISBN優先");
  ChooseMenu(form->KN[1]);
  EXPECT_TRUE(form->N44->isChecked());
  EXPECT_EQ(form->Linputmode->text(), "NDL利用しない；入力項目簡易");
  ChooseMenu(form->N48);
  EXPECT_EQ(Shown().last(), "設定を保存しました。");
  EXPECT_EQ(ReadFile(kOrderSettingsPath), "1,0\r\n2,1\r\n");
  Retype(form->Etitle, "本");  // a title makes "追加" available
  Enter(form->Epubc);
  EXPECT_TRUE(form->Badd->hasFocus());
}

TEST_F(HatForm, TheHelpMenuInItsOrderWithTheWindowHints) {
  Open();
  QMenu* help = form->findChild<QMenu*>(QStringLiteral("Mhelp"));
  ASSERT_NE(help, nullptr);
  QStringList captions;
  for (QAction* a : help->actions()) captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(captions, (QStringList{"WEBマニュアルを見る", "起動時のウィンドウ表示", "-", "このメニューの最新版をダウンロード",
                                   "印刷マクロの最新版をダウンロード", "-", "このメニューの更新情報", "バージョン情報"}));
  QAction* window = help->actions().value(1);
  ASSERT_TRUE(window && window->menu());
  EXPECT_EQ(window->statusTip(), "このメニューを利用するウィンドウの位置とサイズを保存するかどうかを指定します。");
  const QList<QAction*> items = window->menu()->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), "オリジナルに戻す");
  EXPECT_EQ(items[0]->statusTip(), "ウィンドウサイズを規定値に戻します。");
  EXPECT_EQ(items[1]->text(), "終了時の状態を保存");
  EXPECT_EQ(items[1]->statusTip(), "変更したウィンドウサイズと位置を記憶し、次回起動時に復元します。");
  // The date pickers' captions carry the pickers' hints.
  for (QLabel* l : form->Pupdate->findChildren<QLabel*>()) {
    if (l->text() == "発注年月日：") EXPECT_EQ(l->statusTip(), form->DTPhat->statusTip());
    if (l->text() == "受入年月日：") EXPECT_EQ(l->statusTip(), form->DTPuke->statusTip());
  }
  EXPECT_EQ(form->DTPhat->statusTip(), "発注年月日を変更する場合は、このボタンをクリックしてカレンダーから選んで下さい。");
}

TEST_F(HatForm, StatisticsFollowTheTableInMemory) {
  Open();
  Type("001:駅前書店", "本");
  Retype(form->Eteika, "1500");
  Retype(form->Ebunrui, "913");
  Click(form->Badd);
  QAction* statistics = form->findChild<QAction*>("N106");
  ASSERT_TRUE(statistics);
  WhenShown(form->ToukeiDialog, [this] {
    EXPECT_EQ(form->ToukeiDialog->Ltnum->text(), "1");
    EXPECT_EQ(form->ToukeiDialog->Ltkakaku->text(), "1500");
    EXPECT_EQ(form->ToukeiDialog->SGbunrui->item(9, 2)->text(), "    1500");
    EXPECT_EQ(form->ToukeiDialog->SGmise->item(0, 0)->text(), "001:駅前書店");
    // Every captioned column lies whole inside its grid's view; the others have no heading.
    for (auto [grid, captioned] : {std::pair{form->ToukeiDialog->SGmise, 6}, std::pair{form->ToukeiDialog->SGhimoku, 3},
                                   std::pair{form->ToukeiDialog->SGbunrui, 3}}) {
      const int last = captioned - 1;
      EXPECT_LE(grid->columnViewportPosition(last) + grid->columnWidth(last), grid->viewport()->width())
          << grid->objectName().toStdString();
      for (int c = captioned; c < grid->columnCount(); ++c) {
        EXPECT_EQ(grid->model()->headerData(c, Qt::Horizontal).toString(), QString()) << c;
        EXPECT_TRUE(grid->isColumnHidden(c)) << c;  // empty, and the view does not scroll sideways
      }
    }
    EXPECT_LE(form->ToukeiDialog->frameGeometry().width(), 1280);
    // Centred on the screen, not over the order book standing in its corner.
    const QPoint off = form->ToukeiDialog->frameGeometry().center() -
                       QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
    Click(Child<QPushButton>(form->ToukeiDialog, "BBclose"));
  });
  form->resize(400, 300);
  form->move(0, 0);
  ChooseMenu(statistics);
  Type("002:本町書店", "本");
  Click(form->Badd);
  WhenShown(form->ToukeiDialog, [this] {
    EXPECT_EQ(form->ToukeiDialog->Ltnum->text(), "2");
    Click(Child<QPushButton>(form->ToukeiDialog, "BBclose"));
  });
  ChooseMenu(statistics);
}

TEST_F(HatForm, WebStartEndsWithItsSave) {
  EXPECT_TRUE(IsWebStart({"w"}));
  EXPECT_FALSE(IsWebStart({"z"}));
  EXPECT_FALSE(IsWebStart({"w", "x"}));
  Open(true);  // no hand-off from the web book search: the window closes at once
  EXPECT_FALSE(form->isVisible());
  const QString day = "\\LXBASEGYO\\LXLGS\\20160901.log";
  EXPECT_TRUE(ReadText(day).contains("302999,WEB検索から起動")) << ReadText(day).toStdString();
  EXPECT_FALSE(ReadText("\\LXBASEGYO\\KIDOU\\kidoumenu1.txt").contains("302,"));
  WriteText(kWebKensakuHandoffPath, "x\r\n");
  // Started from the web book search, the window keeps its place: a remembered state is not applied.
  WriteText("C:\\LX4LENV\\LXZ\\lxz_hat_1.txt", "1040\r\n720\r\n30\r\n40\r\n");
  Open(true);
  EXPECT_TRUE(form->isVisible());
  EXPECT_NE(form->pos(), QPoint(30, 40));
  EXPECT_FALSE(form->BBclose->isEnabled());
  Type("001:駅前書店", "ウェブの本");
  Click(form->Badd);
  Click(form->Bsave);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(ReadText(kData).contains("ウェブの本"));
}

// The cut cells a check of the window finds in one grid column.
QStringList CutIn(const QWidget& window, const QString& column) {
  return ui::CutCells(window).filter(column + QStringLiteral(" is cut"));
}

// The order list, the duplicate dialog and the order sheet dialog show a hyphenated and a plain ISBN-13
// whole, at the design size and after a rescale, and the sheet grid its ISBN column without a sideways scroll.
TEST_F(HatForm, EveryIsbnColumnShowsAWholeIsbn) {
  for (const QString isbn : {QStringLiteral("978-4-85325-901-3"), QStringLiteral("9784000000019")}) {
    SCOPED_TRACE(isbn.toStdString());
    QStringList c(store::kOrderColumns);
    c[0] = "0001";
    c[1] = "0:未発注";
    c[2] = "001:駅前書店";
    c[3] = isbn;
    c[4] = "天機";
    WriteText(kData, store::OrderDataLine(c) + "\r\n");
    Open();
    for (const double scale : {1.0, 1.25}) {
      form->ResizeKit1ExitResize(scale, scale);
      EXPECT_EQ(CutIn(*form, "SGdata:column 3"), QStringList()) << scale;
    }
    Type("001:駅前書店", "天機", isbn);
    WhenShown(form->ZyuuhukuDialog, [this] {
      TZyuuhukuDialog* d = form->ZyuuhukuDialog;
      for (const double scale : {1.0, 1.25}) {
        d->ResizeKit1ExitResize(scale, scale);
        EXPECT_EQ(CutIn(*d, "SGhatyuu:column 7"), QStringList()) << scale;
      }
      d->ResizeKit1ExitResize(1.0, 1.0);
      EXPECT_LE(d->frameGeometry().width(), 1280);
      Click(d->Btyuusi);
    });
    Enter(form->Etitle);
    WhenShown(form->DenpyouDialog, [this] {
      TDenpyouDialog* d = form->DenpyouDialog;
      for (const double scale : {1.0, 1.25}) {
        d->ResizeKit1ExitResize(scale, scale);
        QCoreApplication::processEvents();
        EXPECT_EQ(CutIn(*d, "SGdata:column 8"), QStringList()) << scale;
        const QTableWidget* grid = d->SGdata;
        EXPECT_LE(grid->horizontalHeader()->sectionPosition(8) + grid->columnWidth(8), grid->viewport()->width()) << scale;
      }
      d->ResizeKit1ExitResize(1.0, 1.0);
      EXPECT_LE(d->frameGeometry().width(), 1280);
      d->close();
    });
    ChooseMenu(form->N19);
  }
}

TEST_F(HatForm, WindowStatesGesturesAndRescaling) {
  WriteText("C:\\LX4LENV\\LXZ\\lxz_hat_3.txt", "300\r\n600\r\n10\r\n10\r\n");
  WriteText("C:\\LX4LENV\\LXZ\\lxz_hat_2.txt", "900\r\n500\r\n10\r\n");
  Open();
  EXPECT_TRUE(program->rememberWindows);
  const frame::Bounds loaded = form->ToukeiDialog->place.state().loaded;
  EXPECT_EQ(loaded.width, form->ToukeiDialog->place.state().start.width);  // 300 is below 500: the design width
  EXPECT_EQ(loaded.height, 600);
  EXPECT_EQ(loaded.left, 10);
  EXPECT_EQ(loaded.top, 10);
  EXPECT_FALSE(form->DenpyouDialog->place.loaded());  // three lines: ignored
  form->ToukeiDialog->ResizeKit1ExitResize(1.5, 1.5);
  EXPECT_EQ(form->ToukeiDialog->SGmise->columnWidth(0), 192);
  form->ResizeKit1ExitResize(1.5, 1.0);
  EXPECT_EQ(form->SGdata->columnWidth(0), 93);  // nearest(62 * 1.5)
  form->FormGesture(ui::sgiDown);
  EXPECT_EQ(ui::TopRow(form->SGdata), 11);
  form->FormGesture(ui::sgiUp);
  EXPECT_EQ(ui::TopRow(form->SGdata), 0);
  QAction* reset = nullptr;
  for (QAction* a : form->findChildren<QAction*>())
    if (a->text() == "オリジナルに戻す") reset = a;
  ASSERT_TRUE(reset);
  ChooseMenu(reset);
  EXPECT_FALSE(Exists("C:\\LX4LENV\\LXZ\\lxz_hat_3.txt"));
  EXPECT_FALSE(program->rememberWindows);
  form->FormGesture(ui::sgiCheck);  // the close gesture
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace lx::hat
