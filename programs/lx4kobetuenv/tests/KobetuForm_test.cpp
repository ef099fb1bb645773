// The code table editor: its rules on fresh roots (every table opens its file, the defaults of the fixed
// tables, the next code, the lines written byte for byte, the bookshop normalisation, the lock of another
// terminal) and its form headless (the fixed rows, saving through the grid, start and end through the frame).
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <QScrollBar>

#include <memory>

#include "C_lx4kobetuenv.h"
#include "U_kobetuenv.h"
#include "frame/OpLog.h"
#include "frame/tests/DayLog.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "platform/TestRoots.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "platform/tests/TestServer.h"
#include "ui/Gestures.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.082 2016/08/04";

namespace lx::kobetuenv {
namespace {

using lx::testing::Crlf;
using namespace lx::ui::testing;
using lx::testing::Put;
using lx::testing::Read;

const char* const kFiles[] = {"MISE.csv", "SYUBETU.csv", "HIMOKU.csv", "BETU.csv", "TANA.csv",
                              "KYOUKA.csv", "KUMI.csv", "SIRYOU.csv", "TIIKI.txt"};
const char* const kLocks[] = {"mise", "syubetu", "himoku", "betu", "tana", "kyouka", "kumi", "siryou", "tiiki"};

QString TablePath(int table) { return QStringLiteral("\\LXBASEGYO\\LXI\\") + QLatin1String(kFiles[table - 1]); }
QString LockPath(int table) {
  return QStringLiteral("\\LXBASEGYO\\HAITA\\") + QLatin1String(kLocks[table - 1]) + QStringLiteral("_H.txt");
}
bool Exists(const QString& suitePath) { return QFileInfo::exists(platform::MapPath(suitePath)); }
QString TodayLog() { return platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\LXLGS\\20261221.log"))); }

class KobetuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(9, 30)));
    qputenv("LX_OPENER", "/bin/true");
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,5"}));
    LockMode(2);
  }
  void TearDown() override {
    form.reset();
    program.reset();
    platform::ClearTestClock();
  }
  static void LockMode(int mode) {
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"),
        Crlf({QStringLiteral("3,%1,1,").arg(mode), QStringLiteral("7,1,")}));
  }
  // The project unit alone, as the form's start leaves it.
  void Program(int table) {
    program = std::make_unique<CKobetuenv>();
    program->session.lockMode = 2;
    program->session.lockWait = 1;
    program->session.terminalNumber = 5;
    program->table = table;
    frame::ReadLogSettings(program->session, 7);
  }
  void Create(int table) {
    program = std::make_unique<CKobetuenv>();
    form = std::make_unique<TMainForm>(*program, table);
    ASSERT_TRUE(form->started());
    ASSERT_TRUE(ShowStarted(form.get()));
  }
  QStringList BoxTexts() const { return script.boxTexts(); }
  QString Cell(int row, int col) const {
    const QTableWidgetItem* item = form->SGdata->item(row - 1, col);
    return item ? item->text() : QString();
  }
  // A cell of the grid (rows from 1) clicked, which opens its editor, and `text` typed into it.
  void TypeCell(int row, int col, const QString& text, bool enter = true) {
    ClickCell(form->SGdata, row - 1, col);
    TypeInEditor(text, enter);
  }
  // `text` typed into the grid's open editor, ended with Enter unless `enter` is false.
  void TypeInEditor(const QString& text, bool enter = true) {
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && form->SGdata->isAncestorOf(editor));
    Type(editor, text);
    if (enter) Enter(editor);
    QApplication::processEvents();
  }

  platform::TestRoots roots;
  ui::TestScript script;
  std::unique_ptr<CKobetuenv> program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(KobetuTest, EveryTableOpensItsOwnFileUnderItsLock) {
  for (int t = 1; t <= 9; ++t) {
    SCOPED_TRACE(t);
    Put(TablePath(t), Crlf({QStringLiteral("1,名前%1,").arg(t), QStringLiteral("4,\"A B,C\",")}));
    Program(t);
    EXPECT_EQ(LoadCodeTable(*program), 0);
    EXPECT_EQ(program->grid[1][1], QStringLiteral("名前%1").arg(t));
    EXPECT_EQ(program->grid[2][0], QStringLiteral("4"));
    EXPECT_EQ(program->grid[2][1], QStringLiteral("A B,C"));  // quoted: blanks and commas kept
    EXPECT_EQ(Read(LockPath(t)).split('\r').first(), QByteArray("5"));
    ReleaseTableLock(*program);
    EXPECT_FALSE(Exists(LockPath(t)));
  }
}

TEST_F(KobetuTest, MissingTablesAndTheDefaultsOfTheFixedTables) {
  Program(2);
  EXPECT_EQ(LoadCodeTable(*program), 0);
  EXPECT_EQ(Read(TablePath(2)), Crlf({"1,購入"}));
  Program(8);
  EXPECT_EQ(LoadCodeTable(*program), 0);
  EXPECT_EQ(Read(TablePath(8)), Crlf({"1,図書", "2,AV資料", "3,雑誌"}));
  EXPECT_EQ(program->grid[3][1], QStringLiteral("雑誌"));
  Program(3);
  EXPECT_EQ(LoadCodeTable(*program), -1);
  EXPECT_FALSE(Exists(TablePath(3)));
  Put(TablePath(4), QByteArray());
  Program(4);
  EXPECT_EQ(LoadCodeTable(*program), -2);
}

TEST_F(KobetuTest, NextCodeFollowsTheHighestCode) {
  Put(TablePath(5), Crlf({"1,一,", "2,二,", "5,五,"}));
  Program(5);
  ASSERT_EQ(LoadCodeTable(*program), 0);
  EXPECT_EQ(PrepareNextEntry(program->grid), 4);
  EXPECT_EQ(program->grid[4][0], QStringLiteral("6"));
  program->grid[4][1] = QStringLiteral("六");
  EXPECT_EQ(PrepareNextEntry(program->grid), 5);
  EXPECT_EQ(program->grid[5][0], QStringLiteral("7"));
}

TEST_F(KobetuTest, SavedLinesStopAtTheFirstEmptyFieldAndTheFirstRowWithoutAName) {
  Program(3);
  program->grid[1] = {QStringLiteral("1"), QStringLiteral("図書費"), QString(), QStringLiteral("x")};
  program->grid[2] = {QStringLiteral("2"), QStringLiteral("A,B C\"D\"")};
  program->grid[3] = {QStringLiteral("3"), QString()};
  program->grid[4] = {QStringLiteral("4"), QStringLiteral("消える")};
  EXPECT_EQ(SaveCodeTable(*program), 0);
  // Typed commas, blanks and quotes are kept as full-width characters, so no value adds or splits a field.
  EXPECT_EQ(Read(TablePath(3)), Crlf({"1,図書費,", "2,A，B　C＂D＂,"}));
  EXPECT_FALSE(Exists(LockPath(3)));
  EXPECT_TRUE(TodayLog().contains(QStringLiteral("個別館保存,007006,支出費目の設定,"))) << TodayLog().toStdString();
}

TEST_F(KobetuTest, ChangesOfAnotherWriterSinceTheReadAreKept) {
  Put(TablePath(9), Crlf({"1,北地区,", "2,南地区,"}));
  Program(9);
  ASSERT_EQ(LoadCodeTable(*program), 0);
  PrepareNextEntry(program->grid);  // code 3 proposed in row 3
  program->grid[1][1] = QStringLiteral("北部地区");
  // A writer without the table lock (the group service's copy) adds a row meanwhile.
  Put(TablePath(9), Crlf({"1,北地区,", "2,南地区,", "3,東地区,"}));
  EXPECT_EQ(SaveCodeTable(*program), 0);
  EXPECT_EQ(Read(TablePath(9)), Crlf({"1,北部地区,", "2,南地区,", "3,東地区,"}));
  // The region table stays open after its save: a second save takes the lock again and reads the file again.
  Put(TablePath(9), Crlf({"1,北部地区,", "2,中央地区,", "3,東地区,"}));
  program->grid[3][1] = QStringLiteral("東部地区");
  EXPECT_EQ(SaveCodeTable(*program), 0);
  EXPECT_EQ(Read(TablePath(9)), Crlf({"1,北部地区,", "2,中央地区,", "3,東部地区,"}));
  EXPECT_FALSE(Exists(LockPath(9)));
}

TEST_F(KobetuTest, BookshopRowsAreNormalisedOnSaving) {
  Program(1);
  program->grid[1] = {QStringLiteral("1"), QStringLiteral("A書店"), QStringLiteral("12%"), QStringLiteral("2"),
                      QString()};
  program->grid[2] = {QStringLiteral("2"), QStringLiteral("B書店"), QStringLiteral("x"),
                      QStringLiteral("1:切り捨て"), QStringLiteral("1:四捨五入")};
  program->grid[3] = {QStringLiteral("3"), QString(), QStringLiteral("5"), QStringLiteral("1")};
  EXPECT_EQ(SaveCodeTable(*program), 0);
  EXPECT_EQ(Read(TablePath(1)),
            Crlf({"1,A書店,12,2:四捨五入,0:切り捨て,", "2,B書店,0,1:切り捨て,1:四捨五入,"}));
  EXPECT_TRUE(program->grid[3][2].isEmpty());
}

TEST_F(KobetuTest, LockOfAnotherTerminalRefusesTheTable) {
  Put(TablePath(6), Crlf({"1,国語,"}));
  Put(LockPath(6), Crlf({"9"}));
  Program(6);
  EXPECT_EQ(LoadCodeTable(*program), -999);
  EXPECT_TRUE(program->grid[1][1].isEmpty());
  program->grid[1] = {QStringLiteral("1"), QStringLiteral("数学")};
  EXPECT_EQ(SaveCodeTable(*program), -999);
  EXPECT_EQ(Read(TablePath(6)), Crlf({"1,国語,"}));
  EXPECT_EQ(Read(LockPath(6)), Crlf({"9"}));
}

// The table's lock taken over by another terminal while the table was open (this program stood still past
// the take-over age): the save writes nothing while that terminal holds it, and once it has let go the save
// takes the lock again and keeps that terminal's rows.
TEST_F(KobetuTest, ALockTakenOverWhileTheTableIsOpenIsTakenAgainForTheSave) {
  Put(TablePath(9), Crlf({"1,北地区,", "2,南地区,"}));
  Program(9);
  ASSERT_EQ(LoadCodeTable(*program), 0);
  program->grid[1][1] = QStringLiteral("北部地区");
  const QByteArray other = "9\r\npc09\r\n4711\r\n2026/12/21 09:30:00\r\n";
  Put(LockPath(9), other);
  EXPECT_EQ(SaveCodeTable(*program), -999);
  EXPECT_EQ(Read(TablePath(9)), Crlf({"1,北地区,", "2,南地区,"}));
  EXPECT_EQ(Read(LockPath(9)), other);
  // Terminal 9 wrote a row and let go.
  Put(TablePath(9), Crlf({"1,北地区,", "2,南地区,", "3,東地区,"}));
  QFile::remove(platform::MapPath(LockPath(9)));
  EXPECT_EQ(SaveCodeTable(*program), 0);
  EXPECT_EQ(Read(TablePath(9)), Crlf({"1,北部地区,", "2,南地区,", "3,東地区,"}));
  EXPECT_FALSE(Exists(LockPath(9)));
}

TEST_F(KobetuTest, ArgumentAndTableNumberOutsideTheRange) {
  const struct {
    QStringList args;
    int table;
  } cases[] = {{{}, 0}, {{"0"}, 0}, {{"4"}, 4}, {{"9"}, 9}, {{"10"}, 0}, {{"-1"}, 0}, {{"x"}, 0}, {{"3a"}, 0}};
  for (const auto& c : cases) EXPECT_EQ(TableNumberFromArguments(c.args), c.table) << c.args.join(' ').toStdString();
  Program(0);
  EXPECT_EQ(SaveCodeTable(*program), -1);
  EXPECT_TRUE(TodayLog().contains(QStringLiteral("個別館保存失敗,007005,/項目番号範囲外,"))) << TodayLog().toStdString();
}

TEST_F(KobetuTest, FormOpensTheTableOfTheArgumentAndEndsAfterTheSave) {
  Put(TablePath(4), Crlf({"1,理科室,", "2,図工室,"}));
  Create(4);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("LXBASEV4・個別館データ設定"));
  EXPECT_EQ(form->Ltitle->text(), QStringLiteral("別置の設定"));
  EXPECT_FALSE(form->CBkoumoku->isVisible());
  EXPECT_EQ(Cell(3, 0), QStringLiteral("3"));
  EXPECT_EQ(form->SGdata->currentRow(), 2);
  EXPECT_EQ(form->Lhaita->text(), QStringLiteral("自動排他"));
  EXPECT_TRUE(Exists(LockPath(4)));
  EXPECT_TRUE(TodayLog().contains(QStringLiteral(",起動,007001,"))) << TodayLog().toStdString();

  TypeCell(2, 1, QStringLiteral("音楽,室"));
  TypeCell(3, 1, QStringLiteral("書庫"));
  EXPECT_TRUE(program->changed);
  EXPECT_TRUE(form->Bsave->isEnabled());
  EXPECT_EQ(Cell(4, 0), QStringLiteral("4"));
  Click(form->Bsave);
  EXPECT_EQ(Read(TablePath(4)), Crlf({"1,理科室,", "2,音楽，室,", "3,書庫,"}));
  EXPECT_TRUE(BoxTexts().isEmpty());
  EXPECT_TRUE(form->ended());
  EXPECT_FALSE(Exists(LockPath(4)));
  EXPECT_TRUE(TodayLog().contains(QStringLiteral(",終了,007999,"))) << TodayLog().toStdString();
}

TEST_F(KobetuTest, FormFixedRowsAndTheChoiceState) {
  Create(0);
  EXPECT_EQ(form->Ltitle->text(), QStringLiteral("項目を選択して下さい。"));
  EXPECT_TRUE(form->CBkoumoku->isVisible());
  Choose(form->CBkoumoku, 1);
  EXPECT_EQ(Read(TablePath(2)), Crlf({"1,購入"}));
  ClickCell(form->SGdata, 0, 0);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("選択項目は、固定値のため変更できません！")});
  EXPECT_EQ(Cell(1, 1), QStringLiteral("購入"));
  // A fixed name changed by typing (reached with the arrow keys, edited with F2) comes back on saving.
  TypeCell(2, 1, QStringLiteral("寄贈"));
  Key(form->SGdata, Qt::Key_Up);
  Key(form->SGdata, Qt::Key_Up);
  ASSERT_EQ(form->SGdata->currentRow(), 0);
  Key(form->SGdata, Qt::Key_F2);
  TypeInEditor(QStringLiteral("寄贈"));
  EXPECT_EQ(Cell(1, 1), QStringLiteral("寄贈"));
  script.Clear();
  Click(form->Bsave);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("変更を保存しました。")});
  EXPECT_EQ(Read(TablePath(2)), Crlf({"1,購入,", "2,寄贈,"}));
  EXPECT_EQ(form->Ltitle->text(), QStringLiteral("個別館設定"));
  // Back at the choice the grid is hidden; the next activation shows it again, empty.
  EXPECT_FALSE(form->SGdata->isVisible());
  form->FormActivate();
  EXPECT_TRUE(form->SGdata->isVisible());
  EXPECT_TRUE(Cell(1, 1).isEmpty());
  EXPECT_FALSE(Exists(LockPath(2)));

  // Switching between tables leaves no lock behind; typing without Enter asks nothing on closing.
  Choose(form->CBkoumoku, 2);
  EXPECT_TRUE(Exists(LockPath(3)));
  Choose(form->CBkoumoku, 4);
  EXPECT_FALSE(Exists(LockPath(3)));
  TypeCell(1, 1, QStringLiteral("一"), false);
  script.Clear();
  form->close();
  EXPECT_TRUE(BoxTexts().isEmpty());
  EXPECT_FALSE(Exists(TablePath(5)));
  EXPECT_FALSE(Exists(LockPath(5)));
}

TEST_F(KobetuTest, FormSavesTheTableItLeavesOrClosesWithAndSaysSo) {
  Create(0);
  Choose(form->CBkoumoku, 4);
  TypeCell(1, 1, QStringLiteral("窓側"));
  script.Clear();
  script.Push(ui::Answer::Yes);
  Choose(form->CBkoumoku, 5);
  EXPECT_EQ(BoxTexts(), (QStringList{QStringLiteral("変更を保存しますか？"), QStringLiteral("変更を保存しました。")}));
  EXPECT_EQ(Read(TablePath(5)), Crlf({"1,窓側,"}));
  TypeCell(1, 1, QStringLiteral("国語"));
  script.Clear();
  script.Push(ui::Answer::Yes);
  form->close();
  EXPECT_EQ(BoxTexts(), (QStringList{QStringLiteral("変更を保存しますか？"), QStringLiteral("変更を保存しました。")}));
  EXPECT_EQ(Read(TablePath(6)), Crlf({"1,国語,"}));
}

TEST_F(KobetuTest, FormBookshopListsAndEnter) {
  QStringList lines;
  for (int i = 1; i <= 20; ++i) lines << QStringLiteral("%1,書店%1,10,0:税と一括計算,0:切り捨て,").arg(i);
  Put(TablePath(1), Crlf(lines));
  Create(1);
  EXPECT_TRUE(form->PexpMise->isVisible());
  EXPECT_EQ(form->SGdata->horizontalHeaderItem(3)->text(), QStringLiteral(" 割引計算処理"));
  EXPECT_EQ(form->SGdata->rowAt(0), 13);  // the top row is line 14: the end of the list is in view
  EXPECT_EQ(Cell(21, 0), QStringLiteral("21"));
  ClickCell(form->SGdata, 1, 3);
  EXPECT_TRUE(form->LBsekisan->isVisible());
  EXPECT_FALSE(form->LBsiki->isVisible());
  ClickCell(form->LBsekisan, 1);
  EXPECT_EQ(Cell(2, 3), QStringLiteral("1:切り捨て"));
  EXPECT_FALSE(form->LBsekisan->isVisible());
  EXPECT_TRUE(form->Bsave->isEnabled());
  // Enter expands a typed digit and moves right, from column 4 to column 1 of the next row.
  TypeCell(3, 4, QStringLiteral("1"));
  EXPECT_EQ(Cell(3, 4), QStringLiteral("1:四捨五入"));
  EXPECT_EQ(form->SGdata->currentRow(), 3);
  EXPECT_EQ(form->SGdata->currentColumn(), 1);
  Enter(form->SGdata);  // on the grid itself, no cell edited: one step right
  EXPECT_EQ(form->SGdata->currentColumn(), 2);
  // Closing with a change asks; No writes nothing.
  script.Clear();
  script.Push(ui::Answer::No);
  form->close();
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("変更を保存しますか？")});
  EXPECT_EQ(Read(TablePath(1)), Crlf(lines));
  EXPECT_FALSE(Exists(LockPath(1)));
}

TEST_F(KobetuTest, RegionTableFromTheGroupServiceAndItsUpload) {
  platform::test::TestServer server([](const platform::test::SeenRequest&) {
    return platform::test::Answer{platform::test::HttpAnswer(
        200, platform::ToCp932(QStringLiteral("1,北地区,\r\n2,南地区\r\n3\r\n4,西地区,\r\n")))};
  });
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"),
      Crlf({QStringLiteral("13,") + server.Url(QStringLiteral("/grp/")), "14,みなみ", "16,1"}));
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4WEBTMP")));
  Put(TablePath(9), Crlf({"1,ローカル地区,"}));
  Create(9);
  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_EQ(server.requests()[0].target, QByteArray("/grp/user/%E3%81%BF%E3%81%AA%E3%81%BF_TIIKI.txt"));
  EXPECT_EQ(form->LwebgroupREF->text(), QStringLiteral("WEBの地域データを優先する"));
  EXPECT_TRUE(form->Lwebtiikiexp->text().startsWith(QStringLiteral("地域データをグループサーバーから取得しました。")));
  EXPECT_EQ(Cell(1, 1), QStringLiteral("北地区"));
  EXPECT_EQ(Cell(2, 1), QStringLiteral("南地区"));
  EXPECT_TRUE(Cell(3, 1).isEmpty());  // a line with a code only leaves its row empty
  EXPECT_FALSE(Exists(LockPath(9)));  // the group's copy is held without the table lock
  EXPECT_FALSE(form->Bsaveserver->isEnabled());
  TypeCell(2, 1, QString());  // the cell's editor left with Enter
  EXPECT_TRUE(form->Bsaveserver->isEnabled());
  Click(form->Bsaveserver);
  EXPECT_EQ(Read(QStringLiteral("C:\\LX4WEBTMP\\TIIKI.txt")), Crlf({"1,北地区,", "2,南地区,"}));
  EXPECT_FALSE(form->Bsaveserver->isEnabled());
  // The local save writes the group's rows; the table stays open.
  Click(form->Bsave);
  EXPECT_EQ(Read(TablePath(9)), Crlf({"1,北地区,", "2,南地区,"}));
  EXPECT_TRUE(form->SGdata->isVisible());
  EXPECT_FALSE(form->ended());
}

TEST_F(KobetuTest, RegionTableFromTheGroupServiceOpensWithItsEndInView) {
  QString copy;
  for (int i = 1; i <= 20; ++i) copy += QStringLiteral("%1,地区%1,\r\n").arg(i);
  platform::test::TestServer server([&](const platform::test::SeenRequest&) {
    return platform::test::Answer{platform::test::HttpAnswer(200, platform::ToCp932(copy))};
  });
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"),
      Crlf({QStringLiteral("13,") + server.Url(QStringLiteral("/grp/")), "14,みなみ", "16,1"}));
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4WEBTMP")));
  Create(9);
  ASSERT_EQ(Cell(20, 1), QStringLiteral("地区20"));
  EXPECT_EQ(form->SGdata->rowAt(0), 13);  // the top row is line 14, as for a local table of 20 lines
}

TEST_F(KobetuTest, RegionTableWithAnUnreachableServiceOrNoneAtAll) {
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), Crlf({"13,http://127.0.0.1:1/", "14,みなみ", "16,1"}));
  Put(TablePath(9), Crlf({"1,ローカル地区,"}));
  Create(9);
  EXPECT_TRUE(form->Lwebtiikiexp->text().startsWith(QStringLiteral("地域データをグループサーバーから取得できませんでした。")));
  EXPECT_EQ(Cell(1, 1), QStringLiteral("ローカル地区"));
  EXPECT_TRUE(Exists(LockPath(9)));
  form->close();
  form.reset();

  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), Crlf({"14,みなみ"}));
  Create(9);
  EXPECT_EQ(form->LwebgroupREF->text(), QStringLiteral("ローカルの地域データを優先する"));
  EXPECT_TRUE(form->Bloadserver->isHidden());
  EXPECT_TRUE(form->Bsaveserver->isHidden());
  EXPECT_FALSE(form->Bloadlocal->isHidden());
  EXPECT_EQ(Cell(1, 1), QStringLiteral("ローカル地区"));
}

// Touch mode: the gesture picture is shown; down and up scroll the grid by 12 rows, right and left move the
// table choice (wrapping at the eighth), the check mark closes the window.
TEST_F(KobetuTest, TouchGestures) {
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,5", "19,1"}));
  Create(0);
  EXPECT_TRUE(form->Image1->isVisible());
  ui::GestureArea* g = ui::GestureArea::Of(form.get());
  ASSERT_NE(g, nullptr);
  QScrollBar* down = form->SGdata->verticalScrollBar();
  down->setValue(0);
  g->Inject(ui::sgiDown);
  EXPECT_EQ(down->value(), std::min(12, down->maximum()));
  g->Inject(ui::sgiUp);
  EXPECT_EQ(down->value(), 0);
  form->CBkoumoku->setCurrentIndex(7);
  g->Inject(ui::sgiRight);
  EXPECT_EQ(form->CBkoumoku->currentIndex(), 0);
  g->Inject(ui::sgiLeft);
  EXPECT_EQ(form->CBkoumoku->currentIndex(), 7);
  g->Inject(ui::sgiCheck);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(KobetuTest, FormCancelAndTheClassTableDelete) {
  Put(TablePath(7), Crlf({"1,さくら,", "2,もも,"}));
  Create(0);
  Choose(form->CBkoumoku, 6);
  EXPECT_FALSE(form->BdelClass->isHidden());
  EXPECT_TRUE(Exists(LockPath(7)));
  Click(form->BdelClass);
  EXPECT_FALSE(Exists(TablePath(7)));
  EXPECT_EQ(Cell(2, 0), QStringLiteral("2"));  // the codes stay in the grid
  EXPECT_TRUE(Cell(2, 1).isEmpty());
  Click(form->Bcan);
  EXPECT_FALSE(Exists(LockPath(7)));
  EXPECT_FALSE(Exists(TablePath(7)));
  EXPECT_EQ(form->Ltitle->text(), QStringLiteral("個別館設定"));
  EXPECT_TRUE(form->Bcan->isHidden());
  EXPECT_TRUE(TodayLog().contains(QStringLiteral("個別館項目選択,007002,クラス名の設定,"))) << TodayLog().toStdString();
  EXPECT_TRUE(TodayLog().contains(QStringLiteral("変更中止,007003,個別館設定,"))) << TodayLog().toStdString();
}

// "クラス情報を削除" deletes the class table only under its lock, as a save writes it: while another terminal
// has taken the lock over (this program stood still past the take-over age) the file and the grid stay.
TEST_F(KobetuTest, TheClassTableDeleteLeavesATableWhoseLockAnotherTerminalTookOver) {
  const QByteArray table = Crlf({"1,さくら,", "2,もも,"});
  Put(TablePath(7), table);
  Create(0);
  Choose(form->CBkoumoku, 6);
  ASSERT_TRUE(Exists(LockPath(7)));
  const QByteArray other = "9\r\npc09\r\n4711\r\n2026/12/21 09:30:00\r\n";
  Put(LockPath(7), other);
  script.Clear();
  Click(form->BdelClass);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("排他制御により処理が抑制されました！")});
  EXPECT_EQ(Read(TablePath(7)), table);
  EXPECT_EQ(Cell(1, 1), QStringLiteral("さくら"));
  EXPECT_EQ(Read(LockPath(7)), other);
  script.Push(ui::Answer::No);
  form->close();
}

TEST_F(KobetuTest, FormRefusesATableLockedByAnotherTerminal) {
  Put(TablePath(7), Crlf({"1,さくら,"}));
  Put(LockPath(7), Crlf({"9"}));
  Create(7);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("排他制御により処理が抑制されました！")});
  EXPECT_TRUE(Cell(1, 1).isEmpty());
  TypeCell(1, 1, QStringLiteral("もも"));
  script.Clear();
  Click(form->Bsave);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("排他制御により処理が抑制されました！")});
  EXPECT_FALSE(form->ended());
  EXPECT_EQ(Read(TablePath(7)), Crlf({"1,さくら,"}));
  EXPECT_EQ(Read(LockPath(7)), Crlf({"9"}));
  // Nor is the table opened without its lock deleted.
  ASSERT_FALSE(form->BdelClass->isHidden());
  script.Clear();
  Click(form->BdelClass);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("排他制御により処理が抑制されました！")});
  EXPECT_EQ(Read(TablePath(7)), Crlf({"1,さくら,"}));
  script.Push(ui::Answer::No);
  form->close();
}

// The real executable: started with a table number, a second start ends silently, closed by its caption.
TEST(Lx4kobetuenvProgram, StartsAndClosesThroughTheFrame) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4kobetuenv");
  ASSERT_TRUE(QFile::exists(exe));
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,3"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,2,1,", "7,1,"}));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_LOG", logs.path() + "/ui.log");
  env.insert("LX_UI_ANSWERS", logs.path() + "/answers.txt");
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(exe, {QStringLiteral("8")});
  ASSERT_TRUE(p.waitForStarted(10000));
  const QString record = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu3.txt"));
  ASSERT_TRUE(lx::testing::WaitForFileText(record, QStringLiteral("7,LXBASEV4・個別館データ設定")));
  // Opening the material-kind table (when the form is first shown, a moment after the launch record) created
  // it with its fixed rows and took its lock.
  ASSERT_TRUE(lx::testing::WaitForFileText(platform::MapPath(TablePath(8)), QStringLiteral("3,雑誌")));
  ASSERT_TRUE(lx::testing::WaitForFileText(platform::MapPath(LockPath(8)), QStringLiteral("3")));
  EXPECT_EQ(Read(TablePath(8)), Crlf({"1,図書", "2,AV資料", "3,雑誌"}));
  EXPECT_EQ(Read(LockPath(8)).split('\r').first(), QByteArray("3"));
  QProcess second;
  second.setProcessEnvironment(env);
  second.start(exe, {QStringLiteral("8")});
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.exitCode(), 255);
  EXPECT_EQ(platform::RequestClose(QStringLiteral("lx4kobetuenv007"), QStringLiteral("LXBASEV4・個別館データ設定"),
                                   10000),
            platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_FALSE(Exists(LockPath(8)));
  QByteArray b;
  platform::ReadWholeFile(record, b);
  EXPECT_EQ(b, QByteArray());
  const QString text = frame::test::OpLogSinceStart();
  EXPECT_TRUE(text.contains(QStringLiteral(",7,起動,007001,"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral(",7,終了,007999,"))) << text.toStdString();
}

// The help menu top down: manual, download, the window submenu, the update notes, version.
TEST_F(KobetuTest, HelpMenuItemsInTheirOrder) {
  Create(5);
  const QMenu* help = form->findChild<QMenu*>(QStringLiteral("Mhelp"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(help),
            (QStringList{"N3 ＷＥＢのマニュアルを見る", "N4 このメニューの最新版をダウンロードする", "N32 起動時のウィンドウ表示",
                         "  orizinarunimozosu1 オリジナルに戻す", "  N9 終了時の状態を保存", "N7 このメニューの更新情報",
                         "N8 バージョン情報"}));
}

}  // namespace
}  // namespace lx::kobetuenv
