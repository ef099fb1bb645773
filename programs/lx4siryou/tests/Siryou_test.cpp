// The material list window headless on a hand-built collection: ranges in both modes, pages, marks, the
// correction hand-off, the output list with its file and print data, both settings panels and files.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "C_siryou.h"
#include "U_help.h"
#include "U_mokuroku.h"
#include "U_siryou.h"
#include "frame/tests/DayLog.h"
#include "ui/ClickLabel.h"
#include "windows/frame/ProgramWindow.h"
#include "holdinglists/tests/TestCollection.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/TestRoots.h"
#include "ui/Gestures.h"
#include "ui/GridScroll.h"
#include "ui/CutText.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "ui/WindowChecks.h"

namespace lx::siryou {
namespace {

using holdinglists::test::Material;
using namespace lx::ui::testing;

QString Text(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return platform::FromCp932(b);
}

QString LogText() { return frame::test::OpLogSinceStart(); }

void Prepare(frame::Session& session) {
  holdinglists::test::WriteTable("HIMOKU.csv", {"1,図書費", "2,学級費"});
  holdinglists::test::WriteTable("school.txt", {"0,3", "1,東小学校"});
  holdinglists::test::WriteTable("BETU.csv", {"1,参考", "2,郷土"});
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\KIDOU"));
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  const Material ms[] = {
      {1, 0, 0, 1, ",$Y1:図書費,$u2014/1/5,$q1:図書,$B1:参考", ",$T1本,$b913,$p2010.4", {}},
      {2, 0, 1, 2, ",$Y2:学級費,$u2014/3/1,$q2:AV", ",$T1絵本,$b007", {}},
      {3, 0, 2, 1, ",$Y1:図書費", ",$T1種別なし", {}},  // no kind: left out unless unknowns are listed
      {1500, 1, 0, 1, ",$Y1:図書費,$q1:図書", ",$T1千五百", {}},
      {2001, 1, 1, 3, ",$Y1:図書費,$q1:図書", ",$T1二千一", {}},
  };
  for (const Material& m : ms) holdinglists::test::AddMaterial(session, m);
  holdinglists::test::SetLastNumber(session, 2001);
}

class Siryou : public ::testing::Test {
 protected:
  void SetUp() override {
    Prepare(session);
    mokuroku = std::make_unique<TMokurokuDialog>(program);
    form = mokuroku->MainForm;
    ASSERT_TRUE(ShowActive(form));  // where the focus goes is checked
  }
  template <class T = QWidget>
  T* C(const QString& name) const { return Child<T>(form, name); }
  QAction* Item(const QString& name) const { return Child<QAction>(form, name); }
  // A data row of the grid (from 1) clicked.
  void ClickRow(int row) { ClickCell(form->SGdata, row - 1, 1); }
  QStringList Column(int c, int rows) const {
    QStringList out;
    for (int r = 1; r <= rows; ++r) out << form->Cell(r, c);
    return out;
  }
  QStringList Output() const {
    QStringList out;
    for (int i = 0; i < form->LBsiryou->count(); ++i) out << form->LBsiryou->item(i)->text();
    return out;
  }
  // A range typed into the two number fields, each ended with Enter.
  void ExtractNumbers(const QString& start, const QString& end) {
    auto* first = C<QLineEdit>("Estartnum");
    Retype(first, start);
    Enter(first);
    auto* last = C<QLineEdit>("Eendnum");
    Retype(last, end);
    Enter(last);
    Ended();
  }
  // The extraction's reading goes off the window's thread: what it shows is there once its job has ended.
  void Ended() { ASSERT_TRUE(ui::testing::JobEnded(form)); }
  platform::TestRoots roots;
  ui::TestScript script;
  frame::Session session;
  CSiryou program;
  std::unique_ptr<TMokurokuDialog> mokuroku;
  TMainForm* form = nullptr;
};

TEST_F(Siryou, CreationCopiesTheCatalogueWindowAndSetsUpTheGrid) {
  EXPECT_EQ(form->windowTitle(), "LXBASEV4・蔵書資料");
  EXPECT_EQ(form->Llastzn->text(), "2001");
  EXPECT_EQ(form->CBhimoku->count(), 3);
  EXPECT_EQ(form->CBhimoku->itemText(2), "2,学級費");
  EXPECT_EQ(form->SGdata->columnCount(), 60);
  EXPECT_EQ(form->SGdata->rowCount(), 1019);
  EXPECT_EQ(form->SGdata->horizontalHeaderItem(29)->text(), "全国書誌番");
  EXPECT_EQ(form->SGdata->columnWidth(2), 194);
  // Every heading whole ("全国書誌番", "分類番号２", "割引計算式", "追加データ" need more than 64).
  for (const QString& cut : ui::CutControls(*form)) EXPECT_FALSE(cut.contains(QStringLiteral("SGdata"))) << cut.toStdString();
  EXPECT_EQ(form->CBstzentory->count(), 3);
  EXPECT_EQ(form->CBedzentory->itemText(2), "Zentory2");
  // Without an output items file: the two design items and their heading.
  EXPECT_EQ(form->LBoutkm->count(), 2);
  EXPECT_EQ(form->LBsiryou->item(0)->text(), "登録番号,タイトル,");
}

// The extraction-mode, output-mode and add panels open one at a time over the grid alone: the output list and
// the buttons that move rows into it stay in sight and in reach.
TEST_F(Siryou, TheMenusPanelsOpenOneAtATimeOverTheGrid) {
  const std::pair<const char*, QWidget*> menus[] = {
      {"N9", form->Ptmode}, {"syuturyokumodo1", form->Pomode}, {"N8", form->Pzkensaku}, {"N9", form->Ptmode}};
  for (const auto& [item, panel] : menus) {
    ChooseMenu(Item(item));
    QCoreApplication::processEvents();
    SCOPED_TRACE(panel->objectName().toStdString());
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(ui::PanelsOver(*form), QStringList());
  }
}

// The output items list of the output-mode panel shows whole the longest item a click on the item list adds.
TEST_F(Siryou, TheOutputItemsShowTheLongestItemWhole) {
  ChooseMenu(Item("syuturyokumodo1"));
  QCoreApplication::processEvents();
  const QList<QListWidgetItem*> found = form->LBkoumoku->findItems(QStringLiteral("32,分類番号（個別館）"), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  ui::testing::ClickCell(form->LBkoumoku, form->LBkoumoku->row(found[0]));
  QCoreApplication::processEvents();
  QListWidgetItem* added = form->LBoutkm->item(form->LBoutkm->count() - 1);
  ASSERT_EQ(added->text(), "32,分類番号（個別館）");
  EXPECT_LE(form->LBoutkm->visualItemRect(added).left() + form->LBoutkm->fontMetrics().horizontalAdvance(added->text()),
            form->LBoutkm->viewport()->width());
  EXPECT_EQ(ui::PanelsOver(*form), QStringList());
}

TEST_F(Siryou, NumberRangeExtractsAndLogs) {
  ExtractNumbers("1000003", "1");  // reduced to 3 and 1; the end below the start is taken as 1 to 3
  EXPECT_EQ(form->Estartnum->text(), "3");
  EXPECT_EQ(form->Eendnum->text(), "1");
  EXPECT_EQ(form->Lselnum->text(), "2");  // material 3 has no kind
  EXPECT_EQ(Column(1, 3), (QStringList{"000001", "000002", ""}));
  EXPECT_EQ(form->Cell(2, 11), "除籍");
  EXPECT_EQ(form->Cell(1, 9), "2014/01/05");
  EXPECT_EQ(form->Lhani->text(), "1-2 (2)");
  EXPECT_TRUE(LogText().contains(",資料抽出,103019,0/0,")) << LogText().toStdString();
  // Enter in the start field empties the end field and the grid, and goes on to the end field.
  Retype(C<QLineEdit>("Estartnum"), "1");
  Enter(C<QLineEdit>("Estartnum"));
  EXPECT_EQ(form->Eendnum->text(), "");
  EXPECT_EQ(form->Cell(1, 1), "");
  EXPECT_TRUE(form->Eendnum->hasFocus());
  // Unknowns listed, withdrawn left out (in the extraction-mode panel); the sort choice re-orders.
  ChooseMenu(Item("N9"));
  ASSERT_TRUE(form->Ptmode->isVisible());
  Click(C("CBhumei"));
  Click(C("RBzyosekino"));
  EXPECT_TRUE(form->CBhumei->isChecked());
  EXPECT_TRUE(form->RBzyosekino->isChecked());
  ChooseMenu(Item("N9"));
  EXPECT_FALSE(form->Ptmode->isVisible());
  ExtractNumbers("1", "1500");
  EXPECT_EQ(Column(1, 3), (QStringList{"000001", "000003", "001500"}));
  Choose(C<QComboBox>("CBsort"), 1);
  EXPECT_EQ(Column(1, 3), (QStringList{"001500", "000003", "000001"}));
  // A further condition: separate shelving 1 only.
  ChooseMenu(Item("N9"));
  Choose(C<QComboBox>("CBkmother"), 3);
  ASSERT_EQ(form->CBkmnaiyou->count(), 2);
  EXPECT_TRUE(form->CBkmnaiyou->isVisible());
  Choose(C<QComboBox>("CBkmnaiyou"), 1);
  EXPECT_EQ(form->LBkmlist->item(0)->text(), "3,2,郷土");
  EXPECT_TRUE(form->Bkmdel->isEnabled());
  Click(C("Bselect"));
  Ended();
  // Material 1 is shelved apart as 参考; the others have no shelving value and pass.
  EXPECT_EQ(Column(1, 3), (QStringList{"001500", "000003", ""}));
  // A run that finds nothing leaves no rows of the one before.
  ChooseMenu(Item("N9"));
  Choose(C<QComboBox>("CBhimoku"), 2);
  Click(C("Bselect"));
  Ended();
  EXPECT_EQ(form->Lselnum->text(), "0");
  EXPECT_EQ(form->Cell(1, 1), "");
}

TEST_F(Siryou, EntryBlocksShowPageByPage) {
  ChooseMenu(Item("N9"));
  Click(C("RBzentory"));
  EXPECT_TRUE(form->PselZnum->isHidden());
  EXPECT_TRUE(form->PselSent->isVisible());
  ChooseMenu(Item("N9"));
  Choose(C<QComboBox>("CBedzentory"), 2);  // no start block yet: nothing extracted
  EXPECT_TRUE(form->LBkari.isEmpty());
  Choose(C<QComboBox>("CBstzentory"), 0);
  EXPECT_EQ(form->EstartnumTag, 1);
  Choose(C<QComboBox>("CBedzentory"), 2);
  Ended();
  EXPECT_EQ(form->LBkari.size(), 4);
  EXPECT_EQ(form->Lhani->text(), "1-2 (2)");
  ASSERT_TRUE(form->Bnext->isVisible());
  Click(C("Bnext"));
  EXPECT_EQ(Column(1, 2), (QStringList{"001500", ""}));
  Click(C("Bnext"));
  EXPECT_EQ(form->Cell(1, 11), "不明");
  Click(C("Bnext"));  // not beyond the last block
  EXPECT_EQ(form->Cell(1, 1), "002001");
  Click(C("Bbefour"));
  EXPECT_EQ(form->Lhani->text(), "1500-1500 (1)");
  EXPECT_TRUE(LogText().contains(",資料抽出,103018,0/0,"));
}

TEST_F(Siryou, ClosingTheModePanelShowsZeroInAnEmptyBlockChoice) {
  auto* start = C<QComboBox>("CBstzentory");
  auto* end = C<QComboBox>("CBedzentory");
  ChooseMenu(Item("N9"));
  Click(C("RBzentory"));
  ASSERT_TRUE(form->CBload->isChecked());
  Click(C("Label33"));  // "このパネルを閉じる" with "再抽出する": each empty choice shows "0"
  Ended();
  EXPECT_FALSE(form->Ptmode->isVisible());
  EXPECT_EQ(start->currentIndex(), -1);
  EXPECT_EQ(start->placeholderText(), "0");
  EXPECT_EQ(end->placeholderText(), "0");
  Choose(start, 0);  // a start block empties the end choice
  EXPECT_EQ(start->currentText(), start->itemText(0));
  EXPECT_EQ(end->placeholderText(), "選んで下さい。");
  ChooseMenu(Item("N9"));
  Click(C("Label33"));
  Ended();
  EXPECT_EQ(end->placeholderText(), "0");
  Click(C("Bsetagain"));  // both choices emptied again: the prompt is back
  EXPECT_EQ(start->placeholderText(), "選んで下さい。");
  EXPECT_EQ(end->placeholderText(), "選んで下さい。");
  // Without "再抽出する" closing the panel leaves the choices as they are.
  ChooseMenu(Item("N9"));
  Click(C("CBload"));
  Click(C("Label33"));
  EXPECT_EQ(start->placeholderText(), "選んで下さい。");
}

TEST_F(Siryou, NumberPagesOfAThousand) {
  for (int n = 1; n <= 1200; ++n)
    form->LBkari << QStringLiteral("%1,題%2").arg(n, 6, 10, QLatin1Char('0')).arg(n) + QString(48, u',');
  form->EstartnumTag = form->LhaniTag = 1;
  form->EendnumTag = 1200;
  form->SortExtractList(0);
  EXPECT_EQ(form->PageExtractList(1), 1000);
  EXPECT_FALSE(form->Bnext->isHidden());
  EXPECT_EQ(form->Lhani->text(), "1-1000 (1000)");
  Click(C("Bnext"));
  EXPECT_EQ(form->Lhani->text(), "1001-1200 (200)");
  EXPECT_EQ(form->Cell(1, 2), "題1001");
  Click(C("Bbefour"));
  EXPECT_EQ(form->Lhani->text(), "1-1000 (1000)");
  // Each page move also raises the stored range start by one (kept as it is), which a re-extraction uses.
  EXPECT_EQ(form->EstartnumTag, 3);
}

TEST_F(Siryou, MarksAndTheCorrectionHandOff) {
  ExtractNumbers("1", "2");
  ClickRow(1);
  ClickRow(2);
  EXPECT_EQ(form->Cell(1, 59), "*");
  EXPECT_EQ(form->Cell(2, 59), "*");
  ClickRow(1);
  EXPECT_EQ(form->Cell(1, 59), "");
  ClickRow(5);  // an empty row: nothing
  EXPECT_EQ(form->Cell(5, 59), "");
  Click(C("CBsyuusei"));
  EXPECT_TRUE(form->Btouroku->isVisible());
  EXPECT_FALSE(form->Btouroku->isEnabled());
  EXPECT_EQ(form->Cell(2, 59), "");
  ClickRow(1);
  ClickRow(2);  // the correction takes one row: the row clicked last
  EXPECT_EQ(form->Cell(1, 59), "");
  EXPECT_EQ(form->Cell(2, 59), "*");
  EXPECT_TRUE(form->Btouroku->isEnabled());
  Click(C("Btouroku"));
  Ended();
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().last().text, "書誌登録（lx4ztouroku）を起動できませんでした！");
  EXPECT_TRUE(LogText().contains(",書誌登録コール,103011,000002_s,"));
  EXPECT_TRUE(form->Btouroku->isHidden());
  EXPECT_EQ(form->Lselnum->text(), "2");  // extracted again
  // Paging and gestures move the grid.
  ui::SetTopRow(form->SGdata, 9);
  Click(C("Bup"));
  EXPECT_EQ(ui::TopRow(form->SGdata), 0);
  form->FormGesture(ui::sgiDown);
  EXPECT_EQ(ui::TopRow(form->SGdata), 19);
}

TEST_F(Siryou, OutputListFileAndPrintData) {
  // Nothing to print: the log line first, then the message; no workbook.
  Click(C("Bprint"));
  EXPECT_EQ(script.boxes().last().text, "仮ﾌｧｲﾙを作成できませんでした！ ercode=-1");
  EXPECT_TRUE(LogText().contains(",資料一覧印刷,103010,"));
  ExtractNumbers("1", "2");
  ClickRow(2);
  Click(C("BselSEL"));
  EXPECT_EQ(Output(), (QStringList{"登録番号,タイトル,", "000002,絵本,"}));
  EXPECT_EQ(form->Cell(2, 59), "");
  Click(C("BselALL"));
  EXPECT_EQ(Output(), (QStringList{"登録番号,タイトル,", "000001,本,", "000002,絵本,", "000002,絵本,"}));
  EXPECT_EQ(form->Loutnum->text(), "3");
  const QString file = roots.data() + "/資料.csv";
  script.PushPath(file).Push(ui::Answer::OK);
  Click(C("Bfile"));
  EXPECT_EQ(Text(file), "番号,登録番号,タイトル,\r\n1,000001,本,\r\n2,000002,絵本,\r\n3,000002,絵本,\r\n");
  EXPECT_EQ(script.boxes().last().text, file + " に保存しました。");
  EXPECT_TRUE(LogText().contains(",資料出力,103015,0/" + file + ","));
  Click(C("CBpreview"));
  ASSERT_TRUE(form->CBpreview->isChecked());
  Click(C("Bprint"));
  const QStringList print = Text(holdinglists::kMaterialPrintDataPath).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(print.size(), 6);
  EXPECT_EQ(print[0], "0,1," + holdinglists::MakeTodayText());
  EXPECT_EQ(print[1], "東小学校");
  EXPECT_EQ(print[2], "番号,登録番号,タイトル,");
  // A file that cannot be written is reported.
  script.PushPath(roots.data() + "/nowhere/x.csv").Push(ui::Answer::OK);
  Click(C("Bfile"));
  EXPECT_EQ(script.boxes().last().text, "ファイルを出力できませんでした！ ercode=-3");
  // Cancelling the dialog writes and shows nothing.
  const int shown = int(script.boxes().size());
  script.Push(ui::Answer::Cancel);
  Click(C("Bfile"));
  EXPECT_EQ(script.boxes().size(), shown);
  Click(C("LselallO"));
  Click(C("LdelselO"));
  EXPECT_EQ(Output(), (QStringList{"登録番号,タイトル,"}));
  EXPECT_EQ(form->Loutnum->text(), "0");
}

// "選択を削除" takes the work line equal to the row, not the first line that contains its text (a row "57"
// took the line "000157").
TEST_F(Siryou, DeletingASelectedRowTakesThatWholeRow) {
  form->SetOutputItems({"02,タイトル"});
  ExtractNumbers("1", "2");
  Choose(C<QComboBox>("CBsort"), 1);  // 絵本 first: its row "絵本," contains "本,"
  Click(C("BselALL"));
  ASSERT_EQ(form->LBkariO, (QStringList{"絵本,", "本,"}));
  const int row = int(Output().indexOf("本,"));
  ASSERT_GT(row, 0);
  ClickCell(C<QListWidget>("LBsiryou"), row);
  Click(C("LdelselO"));
  EXPECT_EQ(form->LBkariO, (QStringList{"絵本,"}));
  EXPECT_EQ(Output(), (QStringList{"タイトル,", "絵本,"}));
}

TEST_F(Siryou, ExtractionSettingsAreSavedAndRestored) {
  ChooseMenu(Item("N9"));
  EXPECT_TRUE(form->Ptmode->isVisible());
  Click(C("Bselmodesave"));  // all budget items: the choice has one field
  Ended();
  EXPECT_EQ(script.boxes().last().text, "資料抽出設定を保存しました。");
  EXPECT_EQ(Text(holdinglists::kExtractSettingsPath), "0,0,\r\n1,111\r\n2,0,0,\r\n3,0\r\n4,1\r\n8,1\r\n9,0\r\n");
  EXPECT_TRUE(LogText().contains(",費目設定値の不正,103007,項目数不足,"));
  EXPECT_TRUE(LogText().contains(",抽出モード設定変更,103008,資料一覧,"));
  EXPECT_FALSE(form->Ptmode->isVisible());  // "再抽出する" is on: the save extracted again and closed the panel
  ChooseMenu(Item("N9"));
  ASSERT_TRUE(form->Ptmode->isVisible());
  Click(C("CBvsiryou"));
  EXPECT_FALSE(form->CBasiryou->isChecked());
  Choose(C<QComboBox>("CBhimoku"), 2);
  for (const char* name : {"RBname", "RBzprice", "RBzyosekino", "CBload", "CBhumei", "RBzentory"}) Click(C(name));
  EXPECT_FALSE(form->CBload->isChecked());
  Click(C("Bselmodesave"));
  EXPECT_EQ(Text(holdinglists::kExtractSettingsPath), "0,1\r\n1,10\r\n2,1,2,学級費\r\n3,2\r\n4,0\r\n8,0\r\n9,1\r\n");
  // The next start shows them.
  mokuroku = std::make_unique<TMokurokuDialog>(program);
  form = mokuroku->MainForm;
  EXPECT_TRUE(form->RBzentory->isChecked());
  EXPECT_EQ(form->BselectTag, 1);
  EXPECT_FALSE(form->CBasiryou->isChecked());
  EXPECT_TRUE(form->CBvsiryou->isChecked());
  EXPECT_FALSE(form->CBtsiryou->isChecked());
  EXPECT_EQ(form->CBhimoku->currentText(), "2,学級費");
  EXPECT_TRUE(form->RBname->isChecked());
  EXPECT_TRUE(form->RBzprice->isChecked());
  EXPECT_TRUE(form->RBzyosekino->isChecked());
  EXPECT_FALSE(form->CBload->isChecked());
  EXPECT_TRUE(form->CBhumei->isChecked());
  // A file that cannot be written is reported in Japanese and the old one stays.
  QFile::remove(platform::MapPath(holdinglists::kExtractSettingsPath));
  QDir().mkpath(platform::MapPath(holdinglists::kExtractSettingsPath));
  form->show();
  ChooseMenu(Item("N9"));
  Click(C("Bselmodesave"));
  EXPECT_EQ(script.boxes().last().text, "資料抽出設定を保存できませんでした！");
}

TEST_F(Siryou, OutputItemsAreChosenSortedAndSaved) {
  ChooseMenu(Item("syuturyokumodo1"));
  EXPECT_TRUE(form->Pomode->isVisible());
  auto* items = C<QListWidget>("LBkoumoku");
  auto click = [items](const QString& item) {
    ClickCell(items, items->row(items->findItems(item, Qt::MatchExactly).first()));
  };
  click("03,シリーズ");
  click("03,シリーズ");
  click("-----基本書誌-----");
  ASSERT_EQ(form->LBoutkm->count(), 4);
  EXPECT_FALSE(form->BsortO->isEnabled());
  ClickCell(C<QListWidget>("LBoutkm"), 2);
  EXPECT_TRUE(form->BsortO->isEnabled());
  Click(C("RBsortOd"));
  Click(C("BsortO"));
  EXPECT_EQ(form->LBoutkm->item(2)->text(), "D03,シリーズ");
  EXPECT_EQ(form->LsortO2->text(), "03,シリーズ/降順");
  Click(C("RBsortOa"));
  EXPECT_EQ(form->LBoutkm->item(2)->text(), "A03,シリーズ");
  ClickCell(C<QListWidget>("LBoutkm"), 3);
  Click(C("BBkmup"));
  EXPECT_EQ(form->LBoutkm->item(2)->text(), "03,シリーズ");
  Click(C("Boutmodesave"));
  EXPECT_EQ(script.boxes().last().text, "資料出力設定を保存しました。");
  EXPECT_EQ(Text(holdinglists::kOutputItemsPath), "01,登録番号\r\n02,タイトル\r\n03,シリーズ\r\nA03,シリーズ\r\n");
  EXPECT_TRUE(LogText().contains(",出力モード変更,103009,資料一覧,"));
  // "変更を反映" answered No keeps the old columns; Yes sets up the new ones.
  EXPECT_FALSE(form->Pomode->isVisible());
  script.Push(ui::Answer::No);
  ChooseMenu(Item("syuturyokumodo1"));
  Click(C("BoutmodeOK"));
  EXPECT_EQ(form->outputColumns.items, (QList<int>{1, 2}));
  script.Push(ui::Answer::Yes);
  ChooseMenu(Item("syuturyokumodo1"));
  Click(C("BoutmodeOK"));
  EXPECT_EQ(form->LBsiryou->item(0)->text(), "登録番号,タイトル,シリーズ,シリーズ,");
  EXPECT_EQ(form->outputColumns.sortColumn, 3);
  ChooseMenu(Item("syuturyokumodo1"));
  Click(C("Boutdelall"));
  EXPECT_EQ(form->OutputItems(), holdinglists::kDefaultOutputItems);
}

TEST_F(Siryou, HelpWindowAndMenus) {
  THelpDialog* help = mokuroku->HelpDialog;
  ChooseMenu(Item("N3"));
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->windowTitle(), "蔵書目録・資料のヘルプ");
  EXPECT_EQ(help->PageControl1->currentWidget(), help->TShelp1);
  Click(Child(help, "Bclose"));
  EXPECT_FALSE(help->isVisible());
  ChooseMenu(Item("N9"));
  // Asked for from this window (the catalogue window hidden behind it), the help stands over this window.
  form->move(300, 150);
  QCoreApplication::processEvents();
  Click(C("Lexpentory"));
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->PageControl1->currentWidget(), help->TShelp2);
  EXPECT_LE((help->frameGeometry().center() - form->frameGeometry().center()).manhattanLength(), 2);
  help->close();
  Click(C("Label33"));  // "このパネルを閉じる"
  Ended();
  EXPECT_FALSE(form->Ptmode->isVisible());
  // The catalogue window's hint menu and its mode panel's link show the same window.
  form->hide();
  mokuroku->show();
  QCoreApplication::processEvents();
  ChooseMenu(Child<QAction>(mokuroku->menuBar(), "N28"));
  EXPECT_EQ(help->PageControl1->currentWidget(), help->TShelp1);
  ChooseMenu(Child<QAction>(mokuroku->menuBar(), "N2"));
  ASSERT_TRUE(mokuroku->Pmode->isVisible());
  Click(mokuroku->Lexpentory);  // the catalogue window's own link (the list window's has the same name)
  EXPECT_EQ(help->PageControl1->currentWidget(), help->TShelp2);
  help->close();
  // "蔵書資料" shows the window modally; closing it returns to the catalogue window.
  bool ran = false;
  WhenShown(form, [&] {
    QCoreApplication::processEvents();  // the window laid out before a hand reaches for its menu
    ran = true;
    ChooseMenu(Item("N9"));
    EXPECT_TRUE(form->Ptmode->isVisible());
    Click(C("BBclose"));
  });
  ChooseMenu(Child<QAction>(mokuroku->menuBar(), "N21"));
  EXPECT_TRUE(ran);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(form->Ptmode->isHidden());
  // While the program remembers window states, closing saves this window's state too.
  const QString state = platform::MapPath("C:\\LX4LENV\\LXZ\\lxz_siryou_2.txt");
  EXPECT_FALSE(QFile::exists(state));
  ChooseMenu(mokuroku->frame()->rememberItem());
  ASSERT_TRUE(mokuroku->frame()->remembering());
  WhenShown(form, [this] {
    QCoreApplication::processEvents();
    ChooseMenu(Item("N2"));
  });
  ChooseMenu(Child<QAction>(mokuroku->menuBar(), "N21"));
  EXPECT_TRUE(QFile::exists(state));
  // "このメニューを終了する" ends the whole program: this window, then the catalogue window.
  WhenShown(form, [this] {
    QCoreApplication::processEvents();
    ChooseMenu(Item("N11"));
  });
  ChooseMenu(Child<QAction>(mokuroku->menuBar(), "N21"));
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(mokuroku->isVisible());
}

}  // namespace
}  // namespace lx::siryou
