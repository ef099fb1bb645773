// The collection statistics window, headless with scripted boxes, and the program run unattended.
#include <gtest/gtest.h>

#include "ui/CutText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <span>

#include "StatisticsReport.h"
#include "U_ztoukei.h"
#include "ZtoukeiFixture.h"
#include "platform/Clock.h"
#include "platform/tests/ProgramProcess.h"
#include "ui/FixedCells.h"
#include "ui/Gestures.h"
#include "ui/Script.h"
#include "ui/WindowChecks.h"
#include "ui/tests/Events.h"

namespace lx::ztoukei {
namespace {

using namespace testing;
using ui::testing::Child;
using ui::testing::Choose;
using ui::testing::ChooseMenu;
using ui::testing::ChoosePage;
using ui::testing::ChoosePageOf;
using ui::testing::Click;
using ui::testing::ClickCell;
using ui::testing::Enter;
using ui::testing::Retype;

QByteArray Ebase(int last, int f, int r, int total) {
  QByteArray b(128, '\0');
  qToLittleEndian<qint32>(last, b.data());
  qToLittleEndian<qint16>(qint16(f), b.data() + 4);
  qToLittleEndian<qint16>(qint16(r), b.data() + 6);
  qToLittleEndian<qint32>(total, b.data() + 8);
  return b;
}

void Collection() {
  Put("\\LXBASEGYO\\LXI\\school.txt", Crlf({"0,123", "1,青葉小学校", "2,6", "3,3"}));
  Put("\\LXBASEGYO\\LXI\\HIMOKU.csv", Crlf({"1,図書費,", "2,消耗品費,", "3,寄贈,"}));
  Put("\\LXBASEGYO\\LXI\\SIRYOU.csv", Crlf({"1,図書,", "2,AV資料,"}));
  Put("C:\\LX4LENV\\ltanmatu.txt", Crlf({"0,3", "19,0", "49,0"}));
  Put("\\LXBASEDAT\\Ebase", Ebase(3, 0, 2, 3));
  Put("\\LXBASEDAT\\ZTOUKEI\\Ztoukei0", ZtoukeiFile({{1, 2016, 5, 9, 1}, {2, 2017, 1, 9, 2}, {3, 1999, 6, 4, 3}}));
  Put("\\LXBASEDAT\\ZLDATA\\LSYOSI0",
      SyosiFile({Stamp(0, 0) + ",$v1,$T本一,$b913,$Y1,$u2016/5/1,$$",
                 Stamp(0, 1) + ",$v2,$T本二,$b913,$Y2,$u2017/1/10,$$",
                 Stamp(0, 2) + ",$v3,$T本三,$b410,$Y3,$u1999/6/1,$$"},
                1024));
}

class ZtoukeiForm : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2017, 3, 15), QTime(9, 0)));
    qputenv("LX_SPREADSHEET", "/bin/true");
    Collection();
    form = std::make_unique<TMainForm>(program);
    form->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    form.reset();
    qunsetenv("LX_SPREADSHEET");
    platform::ClearTestClock();
  }
  QString Cell(QTableWidget* g, int row, int col) const {
    const QTableWidgetItem* i = g->item(row, col);
    return i ? i->text() : QString();
  }
  platform::TestRoots roots;
  ui::TestScript script;
  CZtoukei program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(ZtoukeiForm, StartShowsTheYearTablesAndTheViews) {
  EXPECT_EQ(form->windowTitle(), "LXBASEV4・蔵書統計");
  EXPECT_EQ(program.dates.currentNendo, 2016);
  ASSERT_EQ(form->CBbnendo->count(), 12);
  EXPECT_EQ(form->CBbnendo->itemText(1), "2006");
  EXPECT_EQ(form->CBbnendo->currentText(), "2016");
  EXPECT_EQ(form->Esty->text(), "2016");
  EXPECT_EQ(form->Eedy->text(), "2017");
  EXPECT_EQ(form->Ltotalnum->text(), "3");
  EXPECT_EQ(form->Llastzn->text(), "3");
  EXPECT_EQ(form->CBbsiryou->itemText(1), "1,図書");
  EXPECT_EQ(Cell(form->SGbtoukei, 0, 1), "0:総記");
  EXPECT_EQ(Cell(form->SGbtoukei, 2, 10), "1");   // May
  EXPECT_EQ(Cell(form->SGbtoukei, 10, 10), "1");  // January 2017
  EXPECT_EQ(Cell(form->SGbtoukei, 13, 12), "2");

  // All years, then a click on the row of 1999.
  Choose(form->CBbnendo, 0);
  EXPECT_EQ(form->bnendo, 0);
  EXPECT_EQ(Cell(form->SGbtoukei, 102, 0), "1999年");
  EXPECT_EQ(Cell(form->SGbtoukei, 1, 12), "3");
  ClickCell(form->SGbtoukei, 102, 3);
  EXPECT_EQ(form->bnendo, 1999);
  EXPECT_EQ(form->CBbnendo->currentText(), "1999年");
  EXPECT_EQ(Cell(form->SGbtoukei, 3, 5), "1");

  // A typed year: one not in the list is shown as typed and leaves the list as it is.
  Retype(form->CBbnendo, "2003");
  Enter(form->CBbnendo->lineEdit());
  EXPECT_EQ(form->bnendo, 2003);
  EXPECT_EQ(form->CBbnendo->count(), 12);
  Retype(form->CBbnendo, "2016");
  Enter(form->CBbnendo->lineEdit());
  EXPECT_EQ(form->bnendo, 2016);
  ClickCell(form->SGbtoukei, 10, 10);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  ASSERT_TRUE(form->Pznumlist->isVisibleTo(form.get()));
  ASSERT_EQ(form->LBznumlist->count(), 1);
  EXPECT_EQ(form->LBznumlist->item(0)->text(), "000002:本二 ");

  // The end of a resize scales the class grid's columns from their design widths.
  form->resize(1200, 1200);
  // The window may pass through a size of its own before it reaches the one asked for: wait for the end.
  ui::testing::Until([this] { return form->SGbtoukei->columnWidth(0) == 97; });
  EXPECT_EQ(form->SGbtoukei->columnWidth(0), 97);
  EXPECT_EQ(form->SGbtoukei->columnWidth(12), 84);

  // The cost-item page draws itself when shown.
  ChoosePage(form->PCtoukei, 1);
  EXPECT_EQ(Cell(form->SGhtoukei, 0, 5), "3:寄贈");
  EXPECT_EQ(Cell(form->SGhtoukei, 10, 4), "1");
  EXPECT_EQ(Cell(form->SGhtoukei, 13, 1), "2");
}

TEST_F(ZtoukeiForm, FixedRowsPagingGesturesAndPanels) {
  // One-year view: one fixed row; all years: three, and the paging buttons move by 13 rows from row 3 on.
  EXPECT_EQ(form->SGbfixed->fixedRows(), 1);
  Choose(form->CBbnendo, 0);
  EXPECT_EQ(form->SGbfixed->fixedRows(), 3);
  EXPECT_EQ(form->SGbfixed->fixedCols(), 1);
  form->SGbfixed->setTopRow(10);
  Click(form->Bbup);
  EXPECT_EQ(form->SGbfixed->topRow(), 3);
  Click(form->Bbdown);
  EXPECT_EQ(form->SGbfixed->topRow(), 16);
  // Gestures act on the shown page's grid: down 16 rows, right 10 columns, the semicircle left keeps the
  // designed size.
  ui::GestureArea* gestures = ui::GestureArea::Of(form.get());
  ASSERT_NE(gestures, nullptr);
  auto Gesture = [gestures](int id) { ASSERT_TRUE(gestures->Inject(id)); };
  Gesture(ui::sgiDown);
  EXPECT_EQ(form->SGbfixed->topRow(), 32);
  Gesture(ui::sgiUp);
  Gesture(ui::sgiUp);
  EXPECT_EQ(form->SGbfixed->topRow(), 3);
  Gesture(ui::sgiRight);
  EXPECT_EQ(form->SGbfixed->leftCol(), 11);
  const QSize size = form->size();
  Gesture(ui::sgiSemiCircleLeft);
  EXPECT_EQ(form->size(), size);
  ClickCell(form->SGbtoukei, 102, 3);
  EXPECT_EQ(form->SGbfixed->fixedRows(), 1);
  // The hint pictures show only in touch mode (off here).
  EXPECT_FALSE(form->Image1->isVisibleTo(form.get()));
  EXPECT_FALSE(form->Pgesture1->isVisibleTo(form.get()));

  // Free tally: one item one fixed column, two items two; the acceptance year as first item three fixed rows.
  EXPECT_EQ(form->SGofixed->fixedRows(), 2);
  EXPECT_EQ(form->SGofixed->fixedCols(), 1);
  ChoosePageOf(form->RBkoumoku2);
  Click(form->RBkoumoku2);
  EXPECT_EQ(form->SGofixed->fixedCols(), 2);
  Choose(form->CBkoumoku1, kKoumokuAcceptYear);
  Choose(form->CBkoumoku2, kKoumokuClass);
  EXPECT_EQ(form->SGofixed->fixedRows(), 3);
  EXPECT_FALSE(form->Boup->isHidden());

  // The explanation of entry data, in full, from the entry check panel.
  ChooseMenu(Child<QAction>(form.get(), "N13"));
  Click(form->Lexpentory);
  ASSERT_TRUE(form->Pexpentory->isVisibleTo(form.get()));
  const QList<QLabel*> paragraphs = form->Pexpentory->findChildren<QLabel*>();
  ASSERT_EQ(paragraphs.size(), 8);
  EXPECT_TRUE(paragraphs[7]->text().contains("QVNのサポート"));
  EXPECT_TRUE(paragraphs[3]->styleSheet().contains("red"));
}

// The free tally shows its items' labels whole along the top row and down the first column (a cost item
// of six characters with its code), and its figures, after a tally by two items.
TEST_F(ZtoukeiForm, TheFreeTallyShowsItsItemLabelsWhole) {
  Put("\\LXBASEGYO\\LXI\\HIMOKU.csv", Crlf({"1,図書費,", "2,消耗品費,", "3,学級文庫費,", "4,児童会図書費,"}));
  form.reset();
  form = std::make_unique<TMainForm>(program);
  form->show();
  QCoreApplication::processEvents();
  ChoosePageOf(form->RBkoumoku2);
  Click(form->RBkoumoku2);
  Choose(form->CBkoumoku1, 0);  // 分類番号 down the rows
  Choose(form->CBkoumoku2, 1);  // 受入費目 along the columns
  ASSERT_EQ(Cell(form->SGotoukei, 0, 5), "3:学級文庫費");
  const auto cut = [this] { return ui::CutCells(*form).filter("column").join("\n"); };
  EXPECT_TRUE(cut().isEmpty()) << cut().toStdString();
  Click(form->Bsyuukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_TRUE(cut().isEmpty()) << cut().toStdString();
  // By the cost item down the rows, one item: its labels in the first column.
  Click(form->RBkoumoku1);
  Choose(form->CBkoumoku1, 1);
  ASSERT_EQ(Cell(form->SGotoukei, 5, 0), "3:学級文庫費");
  EXPECT_TRUE(cut().isEmpty()) << cut().toStdString();
}

// A year's table shows 4月 first, right under its heading row, on both pages: at start and after all years,
// whether the year comes from the list or from a click on its row. The free tally's one item shows its first
// item column after two items.
TEST_F(ZtoukeiForm, AYearsTableShowsAprilFirstAndTheFreeTallyItsFirstColumn) {
  auto AprilFirst = [this](QTableWidget* grid, ui::FixedCells* fixed, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(fixed->fixedRows(), 1);
    EXPECT_EQ(fixed->topRow(), 1);
    EXPECT_EQ(grid->rowViewportPosition(1), grid->rowHeight(0));
    EXPECT_EQ(Cell(grid, 1, 0), "4月");
  };
  AprilFirst(form->SGbtoukei, form->SGbfixed, "class page at start");
  ChoosePage(form->PCtoukei, 1);
  AprilFirst(form->SGhtoukei, form->SGhfixed, "cost-item page at start");
  Choose(form->CBhnendo, 0);
  ASSERT_EQ(form->SGhfixed->fixedRows(), 3);
  Choose(form->CBhnendo, 1);
  AprilFirst(form->SGhtoukei, form->SGhfixed, "cost-item page, all years then a year");

  ChoosePage(form->PCtoukei, 0);
  Choose(form->CBbnendo, 0);
  ASSERT_EQ(form->SGbfixed->topRow(), 3);
  Choose(form->CBbnendo, 1);
  AprilFirst(form->SGbtoukei, form->SGbfixed, "class page, all years then a year");
  Choose(form->CBbnendo, 0);
  ClickCell(form->SGbtoukei, 102, 3);
  AprilFirst(form->SGbtoukei, form->SGbfixed, "class page, all years then a year's row");

  ChoosePageOf(form->RBkoumoku2);
  Click(form->RBkoumoku2);
  ASSERT_EQ(form->SGofixed->leftCol(), 2);
  Click(form->RBkoumoku1);
  EXPECT_EQ(form->SGofixed->fixedCols(), 1);
  EXPECT_EQ(form->SGofixed->leftCol(), 1);
  EXPECT_EQ(form->SGotoukei->columnViewportPosition(1), form->SGotoukei->columnWidth(0));
}

TEST_F(ZtoukeiForm, ReportLinesAndPrintData) {
  Click(form->CBzyoseki);
  const QStringList lines = StatisticsReportLines(form->Report(0), 1);
  ASSERT_GE(lines.size(), 15);
  EXPECT_EQ(lines[0], "0,0,2016年の月別分類別蔵書統計,2017/3/15");
  EXPECT_EQ(lines[1], "全資料(除籍･不明も抽出)");
  EXPECT_EQ(lines[2], ",0:総記,1:哲学,2:歴史,3:社会,4:自然,5:工学,6:産業,7:芸術,8:言語,9:文学,不明,　合計,");
  EXPECT_EQ(lines[3], "4月,0,0,0,0,0,0,0,0,0,0,0,0,");
  EXPECT_EQ(lines.last(), "合計,0,0,0,0,0,0,0,0,0,2,0,2,");
  EXPECT_EQ(lines.size(), 16);

  // The cost-item page writes every filled column; line 1 keeps the column count.
  ChoosePage(form->PCtoukei, 1);
  const QStringList h = StatisticsReportLines(form->Report(1), 1);
  ASSERT_GE(h.size(), 3);
  EXPECT_EQ(h[0], "1,0,2016年の月別費目別蔵書統計,2017/3/15,3");
  EXPECT_EQ(h[2], ",合計,不明,1:図書費,2:消耗品費,3:寄贈,");
  EXPECT_EQ(StatisticsReportLines(form->Report(2), 1), QStringList());

  // All years: empty year rows are left out, 通算総計 and 年度不明 kept.
  ChoosePageOf(form->CBbnendo);
  Choose(form->CBbnendo, 0);
  const QStringList all = StatisticsReportLines(form->Report(0), 0);
  EXPECT_EQ(all[0], "通算年度･年度別分類別蔵書統計,2017/3/15");
  EXPECT_EQ(all[3].left(5), "通算総計,");
  EXPECT_EQ(all[4].left(5), "年度不明,");
  EXPECT_EQ(all.size(), 7);  // title, kind, heads, 通算総計, 年度不明, 2016年, 1999年

  script.Push(ui::Answer::OK);
  Click(form->Bprint);
  const QString data = platform::FromCp932(Read(kZtoukeiPrintDataPath));
  EXPECT_TRUE(data.startsWith("0,0,通算年度･年度別分類別蔵書統計,2017/3/15\r\n全資料(除籍･不明も抽出)\r\n")) << data.toStdString();

  // A print data file that cannot be written.
  // (a folder stands where the file would go)
  QFile::remove(platform::MapPath(kZtoukeiPrintDataPath));
  ASSERT_TRUE(QDir().mkpath(platform::MapPath(kZtoukeiPrintDataPath) + "/x"));
  script.Push(ui::Answer::OK);
  Click(form->Bprint);
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().last().text, "仮ﾌｧｲﾙを作成できませんでした！ ercode=-2");
}

TEST_F(ZtoukeiForm, EntryCheckAndRepair) {
  QByteArray z(8000, '\0');
  for (int s = 0; s < 1000; ++s) qToLittleEndian<qint16>(-1, z.data() + s * 8), qToLittleEndian<qint16>(-1, z.data() + s * 8 + 2);
  for (int s = 0; s < 4; ++s) {
    qToLittleEndian<qint16>(0, z.data() + s * 8);
    qToLittleEndian<qint16>(qint16(s), z.data() + s * 8 + 2);
    z[s * 8 + 4] = 1;
  }
  Put("\\LXBASEDAT\\ZENTORY\\Zentory0", z);
  QByteArray free(8000, '\0');
  for (int s = 0; s < 1000; ++s) qToLittleEndian<qint16>(-1, free.data() + s * 8), qToLittleEndian<qint16>(-1, free.data() + s * 8 + 2);
  Put("\\LXBASEDAT\\ZENTORY\\Zentory1", free);
  QByteArray sent(4000, '\0');
  for (int s = 0; s < 4; ++s) qToLittleEndian<qint32>(s + 1, sent.data() + s * 4);
  Put("\\LXBASEDAT\\SENTORY\\Sentory0", sent);

  // A registration elsewhere between the check and the repair: refused, the stored values are shown.
  ChooseMenu(Child<QAction>(form.get(), "N13"));
  // Every caption of the checks is whole and every control lies inside the window at its size, the panel
  // narrow and wide alike.
  const auto cutInPanel = [&] {
    QStringList cut;
    for (const QString& line : ui::CutLabels(*form->Plastznum))
      if (form->Plastznum->findChild<QLabel*>(line.section('\t', 0, 0)) || line.contains("番号：")) cut << line;
    return (cut + ui::ControlsOutside(*form->Plastznum)).join('\n').toStdString();
  };
  EXPECT_EQ(cutInPanel(), "");
  script.Push(ui::Answer::OK);
  Click(form->BlastznumCH);
  EXPECT_EQ(cutInPanel(), "");
  EXPECT_EQ(form->Echeckednum->text(), "4");
  EXPECT_EQ(form->Echeckedlastzdn->text(), "3");
  EXPECT_TRUE(form->BlastznumSv->isEnabled());
  ASSERT_EQ(form->LBhuyouzentory->count(), 1);
  Put("\\LXBASEDAT\\Ebase", Ebase(5, 0, 4, 3));
  script.Push(ui::Answer::OK);
  Click(form->BlastznumSv);
  EXPECT_EQ(Read("\\LXBASEDAT\\Ebase"), Ebase(5, 0, 4, 3));
  EXPECT_EQ(form->Lchlastznum->text(), "5");
  EXPECT_TRUE(script.boxes().last().text.startsWith("蔵書基礎ﾃﾞｰﾀが他の端末で更新されていたため"));

  // Checked again against the values read back: the repair writes the checked values.
  script.Push(ui::Answer::OK);
  Click(form->BlastznumCH);
  EXPECT_TRUE(form->BlastznumSv->isEnabled());
  script.Push(ui::Answer::OK);
  Click(form->BlastznumSv);
  EXPECT_EQ(Read("\\LXBASEDAT\\Ebase"), Ebase(4, 0, 3, 3));
  EXPECT_EQ(script.boxes().last().text, "蔵書基礎ﾃﾞｰﾀを更新しました。");
  EXPECT_EQ(form->Llastzn->text(), "4");

  // The unused entry file: viewed, tested, deleted.
  ClickCell(form->LBhuyouzentory, 0);
  EXPECT_EQ(form->LBzentory->count(), 1000);
  script.Push(ui::Answer::OK);
  Click(form->Bchminus);
  EXPECT_TRUE(form->Bdelhuyouzef->isEnabled());
  script.Push(ui::Answer::Yes);
  Click(form->Bdelhuyouzef);
  EXPECT_FALSE(QFile::exists(platform::MapPath("\\LXBASEDAT\\ZENTORY\\Zentory1")));
  EXPECT_EQ(form->LBhuyouzentory->count(), 0);
}

TEST_F(ZtoukeiForm, FreeTallyPage) {
  EXPECT_EQ(form->CBonendo->currentText(), "2016");  // the school year's dates are in force at first
  ChoosePage(form->PCtoukei, 2);
  // Each condition box after its caption, the date boxes with their units, left to right.
  const auto x = [this](const char* name) { return ui::testing::Child(form.get(), name)->mapTo(form.get(), QPoint()).x(); };
  const std::pair<const char*, const char*> captions[] = {
      {"Lkakaku", "価格の集計"}, {"Lbangou", "～"}, {"Lonendo", "受入年度："}, {"Lst", "開始："}, {"Lsty", "年"},
      {"Lstm", "月"}, {"Lstd", "日"}, {"Led", "終了："}, {"Leedy", "年"}, {"Leedm", "月"}, {"Leedd", "日"}};
  for (const auto& [name, text] : captions)
    EXPECT_EQ(ui::testing::Child<QLabel>(form.get(), name)->text(), QString::fromUtf8(text)) << name;
  const char* const order[] = {"CBkoumoku1", "Lkakaku", "CBkakaku", "Bsyuukei"};
  const char* const dates[] = {"Estznum", "Lbangou", "Eedznum", "Lonendo", "CBonendo", "Lst", "Esty", "Lsty", "Estm",
                               "Lstm", "Estd", "Lstd", "Led", "Eedy", "Leedy", "Eedm", "Leedm", "Eedd", "Leedd"};
  for (const auto& run : {std::span<const char* const>(order), std::span<const char* const>(dates)})
    for (size_t i = 1; i < run.size(); ++i) EXPECT_LT(x(run[i - 1]), x(run[i])) << run[i];
  EXPECT_EQ(form->SGotoukei->toolTip(), "このグリッドでデータをクリックしても、登録番号のリストを表示することはできません。");
  Click(form->Bsyuukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(form->Lhitnum->text(), "2");
  Choose(form->CBonendo, 0);
  EXPECT_EQ(form->Esty->text(), "----");
  Choose(form->CBkoumoku1, kKoumokuClass);
  EXPECT_EQ(Cell(form->SGotoukei, 0, 1), "冊数集計");
  EXPECT_EQ(Cell(form->SGotoukei, 11, 0), "9:文学");
  Click(form->CBbangou);
  EXPECT_TRUE(form->Estznum->text().isEmpty());
  Retype(form->Estznum, "2");
  Retype(form->Eedznum, "1");
  Click(form->Bsyuukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(form->Lhitnum->text(), "2");
  Click(form->CBbangou);
  Click(form->Bsyuukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(form->Lhitnum->text(), "3");
  EXPECT_EQ(Cell(form->SGotoukei, 11, 1), "2");
  EXPECT_EQ(Cell(form->SGotoukei, 1, 1), "3");
  Click(form->RBkoumoku2);
  EXPECT_FALSE(form->CBkakaku->isEnabled());
  script.Push(ui::Answer::OK);
  Choose(form->CBkoumoku2, kKoumokuClass);
  EXPECT_EQ(script.boxes().last().text, "同一項目では集計できません！");
  script.Push(ui::Answer::OK);
  Click(form->Bsyuukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(script.boxes().last().text, "同じ項目での集計はできません！");
  Choose(form->CBkoumoku2, kKoumokuCost);
  Click(form->Bsyuukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(Cell(form->SGotoukei, 0, 4), "2:消耗品費");
  EXPECT_EQ(Cell(form->SGotoukei, 11, 4), "1");
  EXPECT_EQ(Cell(form->SGotoukei, 1, 1), "3");
}

TEST(Lx4ztoukeiProgram, RunsUnattendedAndWritesPrintData) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4ztoukei");
  ASSERT_TRUE(QFile::exists(exe));
  Collection();
  Put("\\LXBASEGYO\\LXI\\logenv.txt", Crlf({"105,1,11111111,2"}));
  QFile input(logs.path() + "/input.txt");
  ASSERT_TRUE(input.open(QIODevice::WriteOnly));
  input.write("click Bprint\nwait 300\nclose\n");
  input.close();
  QFile answers(logs.path() + "/answers.txt");
  ASSERT_TRUE(answers.open(QIODevice::WriteOnly));
  answers.write("OK\n");
  answers.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_LOG", logs.path() + "/ui.log");
  env.insert("LX_UI_ANSWERS", logs.path() + "/answers.txt");
  env.insert("LX_UI_INPUT", logs.path() + "/input.txt");
  env.insert("LX_SPREADSHEET", "/bin/true");
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(roots.base());
  p.start(exe, {});
  ASSERT_TRUE(p.waitForStarted(10000));
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0);
  const QString data = platform::FromCp932(Read(kZtoukeiPrintDataPath));
  EXPECT_TRUE(data.startsWith("0,0,")) << data.toStdString();
  QDir logDir(platform::MapPath("\\LXBASEGYO\\LXLGS"));
  const QStringList files = logDir.entryList({"*.log"});
  ASSERT_FALSE(files.isEmpty());
  const QString log = platform::FromCp932(Read("\\LXBASEGYO\\LXLGS\\" + files.first()));
  EXPECT_TRUE(log.contains(",105,起動,105001,")) << log.toStdString();
}

// The help menu top down: manual, download, the window submenu, the entry repair, the update history, version.
TEST_F(ZtoukeiForm, HelpMenuItemsInTheirOrder) {
  const QMenu* help = form->findChild<QMenu*>(QStringLiteral("Mhelp"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(help),
            (QStringList{"Web1 Ｗｅｂマニュアルを見る", "N29 このメニューの最新版をダウンロード", "N32 起動時のウィンドウ表示",
                         "  N33 オリジナルに戻す", "  N34 終了時の状態を保存", "N103 ･蔵書エントリー重複による統計不正の修復",
                         "N104 このメニューの更新履歴", "N7 バージョン情報"}));
  EXPECT_EQ(Child<QAction>(form.get(), "N34")->toolTip(), "変更したウィンドウサイズと位置を記憶し、次回起動時に復元します。");
}

// The explanation of the entry data, opened from the entry check panel, shows each of its paragraphs whole.
TEST_F(ZtoukeiForm, TheEntryExplanationShowsItsTextWhole) {
  ChooseMenu(Child<QAction>(form.get(), "N13"));
  Click(form->Lexpentory);
  ASSERT_TRUE(form->Pexpentory->isVisible());
  QStringList cut;
  for (const QString& line : ui::CutLabels(*form->Pexpentory))
    if (form->Pexpentory->findChild<QLabel*>(line.section('\t', 0, 0)) || line.contains(QStringLiteral("エントリー"))) cut << line;
  EXPECT_EQ(cut.join('\n').toStdString(), "");
}

// The entry check, its explanation and the update notes, opened one after another, lie over none of the
// window's pages and controls, nor over one another.
TEST_F(ZtoukeiForm, TheFloatingPanelsLieOverNothing) {
  ChooseMenu(Child<QAction>(form.get(), "N13"));
  Click(form->Lexpentory);
  ChooseMenu(Child<QAction>(form.get(), "N104"));
  ASSERT_TRUE(form->Plastznum->isVisible() && form->Pexpentory->isVisible() && form->Pkousinrireki->isVisible());
  EXPECT_EQ(ui::PanelsOver(*form), QStringList());
}

}  // namespace
}  // namespace lx::ztoukei
