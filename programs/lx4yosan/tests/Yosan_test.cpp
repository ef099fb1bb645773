// The budget program: a budget entered, tallied over a hand-built collection and saved (the files byte for
// byte), the balance grid and purchase plan, the expenditure list printed, written and recorded, and the
// program started through the frame.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "U_kaikei.h"
#include "U_yosan.h"
#include "budget/tests/TestCollection.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "store/collection/ControlRecord.h"
#include "ui/Gestures.h"
#include "ui/ClickLabel.h"
#include "ui/FormScaler.h"
#include "ui/GridScroll.h"
#include "ui/Script.h"
#include "ui/CutText.h"
#include "ui/WindowChecks.h"
#include "ui/tests/Events.h"
#include "ui/tests/HeadingsPlaced.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.074 2016/08/04";

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace lx::yosan {
namespace {

using ui::testing::Choose;
using ui::testing::ChooseMenu;
using ui::testing::Click;
using ui::testing::ClickCell;
using ui::testing::Enter;
using ui::testing::InDialog;
using ui::testing::Retype;
using ui::testing::Until;

void Put(const QString& suitePath, const QString& text) {
  const QString path = platform::MapPath(suitePath);
  QDir().mkpath(QFileInfo(path).absolutePath());
  platform::WriteFileAtomic(path, platform::ToCp932(text));
}

QString Read(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return platform::FromCp932(b);
}

void BaseSettings() {
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "3,2,5,\r\n7,1,\r\n9,1,\r\n");
  Put("C:\\LX4LENV\\ltanmatu.txt", "0,0\r\n19,0\r\n49,0\r\n");
  Put("\\LXBASEGYO\\LXI\\HIMOKU.csv", "1,図書費,\r\n2,学級費,\r\n");  // as the code-table editor writes it
  Put("\\LXBASEGYO\\LXI\\MISE.csv", "1,中央書店,10,1,0\r\n2,駅前書店,0,0,0\r\n");
  for (const char* f : {"\\LXBASEGYO\\KIDOU", "\\LXBASEGYO\\HAITA", "\\LXBASEGYO\\LXLGS"})
    platform::MakeFolders(platform::MapPath(QString::fromLatin1(f)));
}

class Yosan : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2016, 5, 10), QTime(9, 0)));
    qputenv("LX_SPREADSHEET", "/bin/true");
    qputenv("LX_OPENER", "/bin/true");
    BaseSettings();
    frame::Session s;
    using budget::test::AddMaterial;
    AddMaterial(s, 1, 0, 0, ",$Y1:図書費,$u2016/4/20,$M1:中央書店,$q1:図書,$d1080,$C1000",
                ",$T1花の名前,$A1山田,$b913.6");
    AddMaterial(s, 2, 0, 1, ",$Y1:図書費,$u2016/5/1,$M2:駅前書店,$q1:図書,$d540,$C500", ",$T1星の本,$b440");
    AddMaterial(s, 3, 0, 2, ",$Y2:学級費,$u2015/6/1,$M1:中央書店,$q1:図書,$d300", ",$T1前年度,$b210");
    AddMaterial(s, 4, 0, 3, ",$Y9:備品,$u2016/6/1,$M1:中央書店,$q1:図書,$d200,$C200", ",$T1費目不明,$bE");
    store::EbaseRecord out;
    store::WriteEbase(s, 4, 0, 3, false, out);
  }
  void TearDown() override {
    form.reset();
    qunsetenv("LX_SPREADSHEET");
    qunsetenv("LX_OPENER");
    platform::ClearTestClock();
  }
  void Open() {
    form = std::make_unique<TMainForm>(program);
    ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  }
  // The budget entry panel slid fully open, as a person waits for it.
  bool EntryPanelOpen() const {
    return Until([this] { return form->PyosanBody->isVisible() && form->PyosanBody->maximumHeight() == QWIDGETSIZE_MAX; });
  }
  // The expenditure-list dialog opened by its menu item; `steps` run in it, and it is closed with "閉じる".
  void InKaikei(const std::function<void(TKaikeiDialog&)>& steps) {
    TKaikeiDialog& d = *form->KaikeiDialog;
    bool ran = false;
    InDialog(&d, [this] { ChooseMenu(form->N3); }, [&] {
      ran = true;
      steps(d);
      if (d.isVisible()) Click(d.BBclose);
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(d.isVisible());
  }
  QStringList BoxTexts() const { return script.boxTexts(); }

  platform::TestRoots roots;
  ui::TestScript script;
  CYosan program;
  std::unique_ptr<TMainForm> form;
};

// Every shown cell of a grid's row lies inside its view, wide enough for its text, with no sideways scroll.
void ExpectWholeRow(const QTableWidget* g, int row = 0) {
  EXPECT_FALSE(g->horizontalScrollBar()->isVisible()) << g->objectName().toStdString();
  for (int c = 0; c < g->columnCount(); ++c) {
    if (g->isColumnHidden(c)) continue;
    const QTableWidgetItem* item = g->item(row, c);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(g->viewport()->rect().contains(g->visualItemRect(item))) << g->objectName().toStdString() << c;
    EXPECT_LE(g->fontMetrics().horizontalAdvance(item->text()), g->columnWidth(c)) << item->text().toStdString();
  }
}

TEST_F(Yosan, ABudgetEnteredTalliedAndSaved) {
  Open();
  EXPECT_EQ(form->windowTitle(), "LXBASEV4・予算管理");
  EXPECT_EQ(BoxTexts(), QStringList{kNoBudgetAtStartText});
  EXPECT_FALSE(form->Lhazimete->isHidden());
  EXPECT_TRUE(QFileInfo(platform::MapPath("\\LXBASEGYO\\KAIKEI\\0")).isDir());
  EXPECT_TRUE(QFileInfo::exists(platform::MapPath("\\LXBASEGYO\\KAIKEI\\2016\\購入予定.txt")));
  EXPECT_EQ(form->CBnendo->count(), 11);
  EXPECT_EQ(form->CBnendo->itemText(1), "2007");
  EXPECT_EQ(form->Llastzn->text(), "4");
  script.Clear();
  Click(form->Label26);  // no year chosen yet
  EXPECT_EQ(BoxTexts(), QStringList{kChooseYearText});
  // The year 2016 has no budget: the table is reset and the entry panel opens.
  script.Clear();
  Choose(form->CBnendo, 10);
  EXPECT_EQ(BoxTexts(), QStringList{kNoBudgetText});
  EXPECT_TRUE(form->panelOpen());
  ASSERT_TRUE(EntryPanelOpen());
  EXPECT_EQ(program.tables.himoku[0][1], "0");
  ClickCell(form->SGhimoku, 0);
  EXPECT_EQ(form->Ehimoku->text(), "1,図書費");
  EXPECT_TRUE(form->Eyosan->hasFocus());
  // Leaving the budget field as it stands already makes "反映" available.
  EXPECT_FALSE(form->Bhhenkou->isEnabled());
  Enter(form->Eyosan);
  EXPECT_TRUE(form->Esiyou->hasFocus());
  EXPECT_TRUE(form->Bhhenkou->isEnabled());
  // The amounts typed, Enter from field to field and on "反映".
  Retype(form->Eyosan, "100000");
  Enter(form->Eyosan);
  EXPECT_EQ(form->Lzan->text(), "100000");
  Retype(form->Esiyou, "0");
  Enter(form->Esiyou);
  ASSERT_TRUE(form->Bhhenkou->hasFocus());
  Enter(form->Bhhenkou);
  EXPECT_EQ(program.tables.himoku[0][1], "   100,000");
  EXPECT_EQ(program.tables.hkei[1], "   100,000");
  EXPECT_FALSE(form->Bhhenkou->isEnabled());
  Click(form->Bhtouroku);
  EXPECT_FALSE(form->panelOpen());
  EXPECT_EQ(Read("\\LXBASEGYO\\KAIKEI\\2016\\yosan2016.csv"),
            "1,図書費,100000,0,100000,0\r\n2,学級費,0,0,0,0\r\n　費目不明,0,0,0,0\r\n");
  // The tally of 2016 fills the executed amounts; saving writes all three files.
  Click(form->Bselect);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_TRUE(form->Pkekka->isVisibleTo(form.get()));
  EXPECT_EQ(form->Ltotal->text(), "3");
  EXPECT_EQ(form->Lhhumei->text(), "1");
  EXPECT_TRUE(form->BikkatuH->isEnabled());
  EXPECT_FALSE(form->BikkatuU->isEnabled());
  EXPECT_EQ(form->SGhimoku->item(0, 3)->text(), "    98,380");
  // At the design size the class and bookshop tables show their counts and amounts whole, and the item
  // table's headings stand over their columns.
  EXPECT_EQ(form->size(), QSize(1000, 680));
  ExpectWholeRow(form->SGbunrui, 11);  // 分類合計
  ExpectWholeRow(form->SGmise, 2);
  EXPECT_EQ(ui::testing::HeadingsPlaced(form.get()),
            (QStringList{"予算費目：@0", "予算金額：@1", "執行金額：@2", "予算残：@3", "冊数：@4"}));
  script.Clear();
  Click(form->Bsave);
  EXPECT_EQ(BoxTexts(), QStringList{kSavedTalliesText});
  EXPECT_EQ(Read("\\LXBASEGYO\\KAIKEI\\2016\\yosan2016.csv"),
            "1,図書費,100000,1620,98380,2\r\n2,学級費,0,0,0,0\r\n　費目不明,0,200,0,1\r\n");
  EXPECT_EQ(Read("\\LXBASEGYO\\KAIKEI\\2016\\bunrui2016.csv"),
            "分類不明,0,0\r\n0:総記,0,0\r\n1:哲学,0,0\r\n2:歴史,0,0\r\n3:社会科学,0,0\r\n4:自然科学,1,540\r\n"
            "5:技術,0,0\r\n6:産業,0,0\r\n7:芸術,1,200\r\n8:言語,0,0\r\n9:文学,1,1080\r\n分類合計,3,1820\r\n");
  EXPECT_EQ(Read("\\LXBASEGYO\\KAIKEI\\2016\\mise2016.csv"), "書店不明,0,0\r\n1,中央書店,2,1280\r\n2,駅前書店,1,540\r\n");
  // The unidentified expense items go to the batch correction only after Yes; the hand-off file stays.
  script.Clear();
  script.Push(ui::Answer::No);
  Click(form->BikkatuH);
  EXPECT_EQ(Read("C:\\LX4TMP\\humeisyosi.txt"), "4,//9:備品\r\n");
  // The report file.
  script.Clear();
  script.PushPath(roots.base() + "/report.csv");
  Click(form->Bfile);
  EXPECT_EQ(BoxTexts(), QStringList{roots.base() + "/report.csv に出力しました。"});
  const QString report = QString::fromUtf8(platform::FromCp932([&] {
                                             QByteArray b;
                                             platform::ReadWholeFile(roots.base() + "/report.csv", b);
                                             return b;
                                           }()).toUtf8());
  EXPECT_TRUE(report.startsWith("2016年度の受入\r\n費目別受入：\r\n予算費目,予算金額,執行金額,予算残,受入冊数\r\n"
                                "1,図書費,   100,000,     1,620,    98,380,     2,\r\n"))
      << report.toStdString();
}


// The tally of every year (通算累計) over more than a thousand books: the count columns of the item table, its
// total rows and the class and bookshop tables show four-digit counts whole, and the window keeps its size.
TEST_F(Yosan, FourDigitCountsShowWhole) {
  frame::Session s;
  for (int n = 5; n <= 1104; ++n)
    budget::test::AddMaterial(s, n, n / 1000, n % 1000, ",$Y1:図書費,$u2016/4/20,$M1:中央書店,$q1:図書,$d100,$C100",
                              ",$T1本,$b913");
  Open();
  Choose(form->CBnendo, 0);
  Click(form->Bselect);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  ASSERT_EQ(form->SGmise->item(1, 1)->text().trimmed(), "1103");  // materials 1, 3, 4 and the 1100
  EXPECT_EQ(form->size(), QSize(1000, 680));
  EXPECT_EQ(ui::CutCells(*form), QStringList());
  for (const QTableWidget* g : {form->SGhimoku, form->SGbunrui, form->SGmise})
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible()) << g->objectName().toStdString();
}

// The budget panel is dragged aside by the mouse and stays where it was put, also when its body slides
// open and the window is resized.
TEST_F(Yosan, TheBudgetPanelIsDraggedAndStays) {
  Open();
  const QPoint at = form->Pyosan->pos();
  const auto mouse = [](QEvent::Type type, QPoint global, Qt::MouseButtons held) {
    return QMouseEvent(type, QPointF(3, 3), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                       held, Qt::NoModifier);
  };
  QMouseEvent press = mouse(QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton);
  QCoreApplication::sendEvent(form->Pyosan, &press);
  QMouseEvent move = mouse(QEvent::MouseMove, {330, 260}, Qt::LeftButton);
  QCoreApplication::sendEvent(form->Pyosan, &move);
  QMouseEvent release = mouse(QEvent::MouseButtonRelease, {340, 250}, Qt::NoButton);
  QCoreApplication::sendEvent(form->Pyosan, &release);
  EXPECT_EQ(form->Pyosan->pos(), at + QPoint(40, -50));
  Choose(form->CBnendo, 10);  // a year without a budget: the body slides open
  ASSERT_TRUE(EntryPanelOpen());
  form->resize(form->width() + 40, form->height());
  QCoreApplication::processEvents();
  EXPECT_EQ(form->Pyosan->pos(), at + QPoint(40, -50));
  EXPECT_GE(form->Pyosan->height(), form->PyosanBody->height());  // the panel follows its body
}

TEST_F(Yosan, ASavedBudgetReadsBackAfterReopening) {
  Open();
  Choose(form->CBnendo, 10);  // 2016, no budget yet: the entry panel opens
  ASSERT_TRUE(EntryPanelOpen());
  ClickCell(form->SGhimoku, 0);
  Retype(form->Eyosan, "150000");
  Enter(form->Eyosan);
  Enter(form->Esiyou);
  Enter(form->Bhhenkou);
  Click(form->Bhtouroku);
  EXPECT_EQ(Read("\\LXBASEGYO\\KAIKEI\\2016\\yosan2016.csv"),
            "1,図書費,150000,0,150000,0\r\n2,学級費,0,0,0,0\r\n　費目不明,0,0,0,0\r\n");
  Click(form->BBclose);
  form.reset();

  CYosan again;
  TMainForm reopened(again);
  ASSERT_TRUE(ui::testing::ShowStarted(&reopened));
  const QTableWidget* items = reopened.SGhimoku;
  EXPECT_EQ(items->item(0, 0)->text(), "1,図書費");
  EXPECT_EQ(items->item(0, 1)->text(), "   150,000");
  EXPECT_EQ(items->item(0, 2)->text(), "         0");
  EXPECT_EQ(items->item(0, 3)->text(), "   150,000");
  EXPECT_EQ(reopened.SGhkei->item(0, 1)->text(), "   150,000");
  EXPECT_EQ(reopened.SGhkei->item(0, 3)->text(), "   150,000");
  // The unidentified and totals rows show their whole text.
  EXPECT_EQ(reopened.SGhhumei->item(0, 0)->text(), "　費目不明");
  EXPECT_EQ(reopened.SGhkei->item(0, 0)->text(), "　予算合計");
  ExpectWholeRow(reopened.SGhhumei);
  ExpectWholeRow(reopened.SGhkei);
  ExpectWholeRow(reopened.SGhimoku);  // the item table beside its vertical scroll bar, "冊数" included
}

TEST_F(Yosan, ExpenditureListPrintedWrittenAndRecorded) {
  Open();
  Choose(form->CBnendo, 10);
  ClickCell(form->SGmise, 1);  // 中央書店
  ClickCell(form->SGhimoku, 0);
  InKaikei([&](TKaikeiDialog& d) {
    EXPECT_EQ(d.Estdate->text(), "2016/04/01");
    EXPECT_EQ(d.Eeddate->text(), "2017/03/31");
    EXPECT_EQ(ui::CutLineEdits(d), QStringList());  // the dates whole at the dialog's design size
    EXPECT_EQ(d.Eednum->text(), "4");
    EXPECT_EQ(d.CBmise->currentText(), "1,中央書店");
    Click(d.Bselect);
    ASSERT_TRUE(ui::testing::JobEnded(&d));
    EXPECT_EQ(d.Lhitnum->text(), "1");  // material 1 (2 is another bookshop, 3 last year, 4 another item)
    EXPECT_EQ(d.Lselnum->text(), "1");
    EXPECT_EQ(d.Lselkakaku->text(), "1000");
    // Nothing selected: nothing is written, nothing recorded.
    Click(d.Lselnon);
    script.Clear();
    Click(d.Bprint);
    EXPECT_EQ(BoxTexts(), QStringList{kNothingSelectedText});
    EXPECT_FALSE(QFileInfo::exists(platform::MapPath(kPrintDataPath)));
    Click(d.Lselall);
    // A workbook that does not open: the print data stays, nothing is recorded.
    script.Clear();
    Click(d.Bprint);
    EXPECT_TRUE(QFileInfo::exists(platform::MapPath(kPrintDataPath)));
    EXPECT_FALSE(QFileInfo::exists(platform::MapPath("\\LXBASEGYO\\KAIKEI\\kaikei0.txt")) &&
                 Read("\\LXBASEGYO\\KAIKEI\\kaikei0.txt").startsWith("1\r\n"));
    Put("\\LX4\\Bin\\lx4fpkaikei.xls", "workbook");
    script.Clear();
    Click(d.Bprint);
    EXPECT_EQ(Read(kPrintDataPath), "0,支出図書一覧,2016/5/10\r\n予算費目：,1,図書費,合計冊数,1,冊\r\n"
                                    "購入書店：,1,中央書店,合計金額,1000,円\r\n  \r\n番号,登録番号,書名,価格,受入年月日\r\n"
                                    "1,1,花の名前,1000,2016/4/20\r\n");
    EXPECT_TRUE(Read("\\LXBASEGYO\\KAIKEI\\kaikei0.txt").startsWith("1\r\n0\r\n"));
    // The next extraction leaves the recorded item out.
    Click(d.Bselect);
    ASSERT_TRUE(ui::testing::JobEnded(&d));
    EXPECT_EQ(d.Lhitnum->text(), "0");
    Click(d.CBagain);
    ASSERT_TRUE(d.CBagain->isChecked());
    Click(d.Bselect);
    ASSERT_TRUE(ui::testing::JobEnded(&d));
    EXPECT_EQ(d.Lhitnum->text(), "1");
    script.Clear();
    script.PushPath(roots.base() + "/list.csv");
    Click(d.Bfile);
    EXPECT_EQ(BoxTexts(), QStringList{roots.base() + "/list.csv に出力しました。"});
    EXPECT_TRUE(Read("\\LXBASEGYO\\KAIKEI\\kaikei0.txt").startsWith("2\r\n0\r\n"));
  });
  EXPECT_FALSE(form->N3->isEnabled());
}

// The expenditure list's author, publisher and bookshop are free text: a long one shows cut and is no fault of
// the screen; its dates show whole.
TEST_F(Yosan, FreeTextColumnsOfTheExpenditureList) {
  frame::Session s;
  budget::test::AddMaterial(s, 5, 0, 4, ",$Y1:図書費,$u2016/4/22,$M1:中央書店,$q1:図書,$d1080,$C1000",
                            ",$T1川,$A1二ノ宮，シヅカ＝ヨシオカ,$P新日本法規出版株式会社,$b452");
  Open();
  Choose(form->CBnendo, 10);
  ClickCell(form->SGmise, 1);
  ClickCell(form->SGhimoku, 0);
  InKaikei([&](TKaikeiDialog& d) {
    Retype(d.Eednum, "5");
    Click(d.Bselect);
    ASSERT_TRUE(ui::testing::JobEnded(&d));
    ASSERT_EQ(d.Lhitnum->text(), "2");
    EXPECT_EQ(ui::CutCells(d), QStringList());
  });
}

// The allocation grid's row headings stand whole in their column, also while a window grown as a zoom grows it
// has its larger fonts and its columns are not rescaled yet.
TEST_F(Yosan, TheAllocationHeadingsStayWholeAsTheWindowGrows) {
  Open();
  const QSize start = form->size();
  for (const double zoom : {1.0, 1.2}) {
    form->resize(qRound(start.width() * zoom), qRound(start.height() * zoom));
    QCoreApplication::processEvents();
    for (int r = 0; r <= 10; ++r) {
      form->SGhaibun->scrollToItem(form->SGhaibun->item(r, 0));
      EXPECT_EQ(ui::CutCells(*form).filter(QStringLiteral("SGhaibun:column 0")), QStringList()) << zoom << " row " << r;
    }
  }
}

TEST_F(Yosan, BalanceGridAndPlan) {
  Open();
  Choose(form->CBnendo, 0);
  Click(form->Bselect);  // the whole collection: the holdings row
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  Click(form->Lpkekkaclose);  // the result read, its window closed
  EXPECT_EQ(program.tables.haibun[1][10], "     1");
  EXPECT_EQ(program.tables.haibun[2][10], "  25.0");
  Click(form->Bsave);  // the cumulative total goes to folder 0
  EXPECT_TRUE(Read("\\LXBASEGYO\\KAIKEI\\0\\bunrui0.csv").endsWith("分類合計,4,2120\r\n"));
  EXPECT_TRUE(QFileInfo::exists(platform::MapPath("\\LXBASEGYO\\KAIKEI\\0\\yosan0.csv")));
  EXPECT_TRUE(QFileInfo::exists(platform::MapPath("\\LXBASEGYO\\KAIKEI\\0\\mise0.csv")));
  Retype(form->Ebuyyotei, "49");
  script.Clear();
  Enter(form->Ebuyyotei);
  EXPECT_EQ(BoxTexts(), QStringList{kPlanTooSmallText});
  EXPECT_EQ(Read("\\LXBASEGYO\\KAIKEI\\2016\\購入予定.txt"), "49\r\n");
  // The targets panel slides open with the cursor on the first target.
  Click(form->PhaibunB);
  ASSERT_TRUE(Until([&] { return form->Phaibun->size() == QSize(660, 110) && form->SGmokuhyou->hasFocus(); }));
  EXPECT_EQ(form->SGmokuhyou->currentColumn(), 0);
  // Its ten targets lie whole in the grid's view, no scroll bar over them.
  for (int c = 0; c < 10; ++c)
    EXPECT_TRUE(form->SGmokuhyou->viewport()->rect().contains(form->SGmokuhyou->visualItemRect(form->SGmokuhyou->item(0, c))))
        << c;
  Click(form->Lsyougaku);
  QWidget* editor = ui::testing::CellEditor(form->SGmokuhyou);
  Enter(editor ? editor : form->SGmokuhyou);
  EXPECT_EQ(form->SGmokuhyou->item(0, 9)->text(), "26");
  EXPECT_EQ(form->SGmokuhyou->currentColumn(), 1);
  // A target typed into its cell counts at the Enter that ends it.
  ClickCell(form->SGmokuhyou, 0, 0);
  ASSERT_TRUE(ui::testing::TypeOnCell(form->SGmokuhyou, "10"));
  EXPECT_EQ(form->SGmokuhyou->item(0, 0)->text(), "10");
  EXPECT_EQ(form->SGmokuhyou->item(0, 9)->text(), "22");
  EXPECT_EQ(form->SGmokuhyou->currentColumn(), 1);
  Retype(form->Ebuyyotei, "100");
  Click(form->Bmokuhyousave);
  EXPECT_EQ(Read("\\LXBASEGYO\\LXI\\HAIBUN.csv"), "10\r\n2\r\n18\r\n9\r\n15\r\n6\r\n5\r\n9\r\n4\r\n22\r\n");
  EXPECT_EQ(program.tables.haibun[3][1], "    10");
  EXPECT_FALSE(program.tables.haibun[7][1].isEmpty());
}

// The extraction conditions and the tally's result open in front of the window as windows of their own, and the
// expenditure list's mode panel in front of its dialog: they cover none of the tables, fields or lists.
TEST_F(Yosan, TheResultAndConditionPanelsLieOverNothing) {
  Open();
  ChooseMenu(form->N9);
  Click(form->Bselect);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  ASSERT_TRUE(form->Pselset->isVisible() && form->Pkekka->isVisible());
  EXPECT_EQ(ui::PanelsOver(*form), QStringList());
  InKaikei([&](TKaikeiDialog& d) {
    ChooseMenu(ui::testing::Child<QAction>(&d, "N2"));
    ASSERT_TRUE(d.Pmode->isVisible());
    EXPECT_EQ(ui::PanelsOver(d), QStringList());
  });
}

// The targets panel, slid open by "設定→", lies over nothing: the plan row's buttons stay free and the
// allocation grid keeps its holdings, share and target rows in view above the grid's scrolling. Its cells
// open empty (the loaded targets are row 3 of the allocation grid) and show a preset's values.
TEST_F(Yosan, TheTargetsPanelLiesOverNothing) {
  Open();
  Click(form->PhaibunB);
  ASSERT_TRUE(Until([&] { return form->Phaibun->size() == QSize(660, 110) && form->SGmokuhyou->hasFocus(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(ui::PanelsOver(*form), QStringList());
  for (QWidget* w : std::initializer_list<QWidget*>{form->Bfile, form->Bprint, form->BBclose, form->Ebuyyotei, form->PhaibunB})
    EXPECT_FALSE(w->geometry().intersects(form->Phaibun->geometry())) << w->objectName().toStdString();
  for (int r = 0; r <= 3; ++r)
    EXPECT_TRUE(form->SGhaibun->viewport()->rect().contains(form->SGhaibun->visualItemRect(form->SGhaibun->item(r, 0)))) << r;
  EXPECT_TRUE(form->SGmokuhyou->item(0, 0)->text().isEmpty());
  Click(form->Lsyougaku);
  EXPECT_EQ(form->SGmokuhyou->item(0, 0)->text(), "6");
  EXPECT_TRUE(form->SGmokuhyou->viewport()->rect().contains(form->SGmokuhyou->visualItemRect(form->SGmokuhyou->item(0, 0))));
  Click(form->Lhpclose);
  ASSERT_TRUE(Until([&] { return form->Phaibun->isHidden(); }));
}

// The year list at start: enabled, with the focus, and its "年度を指定" in the text colour of a list a person
// chooses from, not the grey of a disabled one.
TEST_F(Yosan, TheYearListAtStartReadsAsAListToChooseFrom) {
  Open();
  EXPECT_TRUE(form->CBnendo->isEnabled());
  EXPECT_TRUE(form->CBnendo->hasFocus());
  EXPECT_EQ(form->CBnendo->currentIndex(), -1);
  EXPECT_EQ(form->CBnendo->palette().color(QPalette::PlaceholderText), form->CBnendo->palette().color(QPalette::Text));
}

TEST_F(Yosan, GesturesScrollingAndRescaling) {
  Put("C:\\LX4LENV\\ltanmatu.txt", "0,0\r\n19,1\r\n49,0\r\n");  // a touch terminal
  Open();
  ui::GestureArea* strip = ui::GestureArea::Of(form->Pgesture2);
  ui::GestureArea* window = ui::GestureArea::Of(form.get());
  ASSERT_TRUE(strip && strip != window && strip->active() && window->active());
  EXPECT_TRUE(form->Pgesture2->isVisible());
  strip->Inject(ui::sgiDown);
  EXPECT_EQ(ui::TopRow(form->SGhimoku), 9);
  strip->Inject(ui::sgiUp);
  EXPECT_EQ(ui::TopRow(form->SGhimoku), 0);
  Click(form->Bmbtm);  // ▼ with two bookshops (rows 0 to 2): the top stays
  EXPECT_EQ(ui::TopRow(form->SGmise), 0);
  const QSize start = form->size();
  window->Inject(ui::sgiSemiCircleLeft);  // never below the start size
  EXPECT_EQ(form->size(), start);
  // The window made 1.5 times as wide and twice as high: the grids' columns and rows follow once it settles.
  const QSize design = form->findChild<ui::FormScaler*>()->designSize();
  const int width = form->SGhimoku->columnWidth(0);
  form->resize(qRound(design.width() * 1.5), design.height() * 2);
  EXPECT_TRUE(Until([&] { return form->SGhimoku->verticalHeader()->defaultSectionSize() == 36; }));
  EXPECT_EQ(form->SGhimoku->columnWidth(0), qRound(width * 1.5));
  // Enter in a date of the range: a text that reads as a date stays and the cursor moves on, another is emptied.
  InKaikei([&](TKaikeiDialog& d) {
    Retype(d.Estdate, "2016/13");
    Enter(d.Estdate);
    EXPECT_EQ(d.Estdate->text(), "2016/13");  // day 31 completes it: a date form
    EXPECT_TRUE(d.Eeddate->hasFocus());
    Retype(d.Estdate, "abc");
    Enter(d.Estdate);
    EXPECT_EQ(d.Estdate->text(), "");
  });
  // A program to take this one's place that is not there: nothing ends, the launch record keeps the line
  // (departure: no "終了" is logged for a program that goes on running).
  ChooseMenu(form->N14);
  EXPECT_TRUE(Read("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt").contains("301,"));
  EXPECT_FALSE(lx::testing::AllLogText(roots.base()).contains("301999"));
  window->Inject(ui::sgiCheck);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(lx::testing::AllLogText(roots.base()).contains("301999"));
}

TEST(Lx4yosanProgram, StartsUnattendedWithItsYearFolders) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4yosan");
  ASSERT_TRUE(QFile::exists(exe));
  BaseSettings();
  QProcess p;
  ASSERT_TRUE(lx::testing::StartOffscreen(p, exe, roots.base(), logs.path()));
  const QString record = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt"));
  ASSERT_TRUE(lx::testing::WaitForFileText(record, QStringLiteral("301,LXBASEV4・予算管理")));
  EXPECT_EQ(lx::testing::CloseProgramWindow(QStringLiteral("lx4yosan301"), kYosanCaption), platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  const QString log = lx::testing::AllLogText(roots.base());
  EXPECT_TRUE(log.contains("301001"));
  EXPECT_TRUE(log.contains("301999"));
  const int year = budget::FiscalYearOf(QDate::currentDate());
  EXPECT_TRUE(QFileInfo(platform::MapPath("\\LXBASEGYO\\KAIKEI\\0")).isDir());
  EXPECT_TRUE(QFileInfo::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KAIKEI\\%1\\購入予定.txt").arg(year))));
}

// The help menu top down: about, manual, download, the window submenu, the update notes, version.
TEST_F(Yosan, HelpMenuItemsInTheirOrder) {
  Open();
  const QMenu* help = form->findChild<QMenu*>(QStringLiteral("N6"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(help),
            (QStringList{"N5 このメニューについて", "Web1 WEBマニュアルを見る", "N29 このメニューの最新版をダウンロードする",
                         "N32 起動時のウィンドウ表示", "  N33 オリジナルに戻す", "  N34 終了時の状態を保存",
                         "N15 このメニューの更新情報", "N7 バージョン情報"}));
  // The expenditure-list dialog's help menu holds the manual alone.
  const QMenu* dialogHelp = form->KaikeiDialog->findChild<QMenu*>(QStringLiteral("N6"));
  ASSERT_NE(dialogHelp, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(dialogHelp), QStringList{"WEB1 WEBマニュアルを見る"});
}

}  // namespace
}  // namespace lx::yosan
