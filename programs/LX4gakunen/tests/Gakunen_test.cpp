// The school-year progression on fresh roots: a folder in the grid, saves of each kind (whole files, the
// lines the window does not hold kept), new users with the next free ID, the roster export and the list
// files byte for byte, the bulk update, the tidy list, and the program through the frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

#include "C_gakunen.h"
#include "U_gakunen.h"
#include "U_kousin.h"
#include "U_seiri.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "store/users/tests/UserFileLines.h"
#include "ui/InputScript.h"
#include "ui/MappingGrid.h"
#include "ui/Script.h"
#include "ui/WindowChecks.h"
#include "ui/CutText.h"
#include "ui/tests/Events.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(" | ").toStdString() << ']'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << lx::platform::FromCp932(b).toStdString(); }

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.018 2015/08/30";

namespace lx::gakunen {
namespace {

using namespace lx::ui::testing;

namespace su = store::users;
using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;

using store::users::test::kTail;
using store::users::test::Pupil;
using store::users::test::UserPath;

void BaseSettings() {
  Put("\\LXBASEGYO\\LXI\\school.txt", Crlf({"0,5", "1,青葉中学校", "2,3", "3,4", "4,40"}));
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", Crlf({"3,1,5,", "5,0,10,1,1,1,1,2,3,5,2,7,4,0,", "7,1,", "9,1,"}));
  Put("\\LXBASEGYO\\LXI\\kyouka.csv", Crlf({"国語", "数学"}));
  Put("C:\\LX4LENV\\ltanmatu.txt", Crlf({"0,0", "19,0", "49,1"}));
  platform::MakeFolders(platform::MapPath("\\LXBASEGYO\\KIDOU"));
  platform::MakeFolders(platform::MapPath("\\LXBASEGYO\\HAITA"));
}

class Gakunen : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2017, 4, 6), QTime(9, 0)));
    qputenv("LX_OPENER", "/bin/true");
    BaseSettings();
    Put(UserPath("S16", "1005160001"), Crlf(Pupil("1005160001", "1", "1", "1", "井上　陽", {"81,you"})));
    Put(UserPath("S16", "1005160002"), Crlf(Pupil("1005160002", "1", "1", "2", "木下　月")));
    Put(UserPath("S15", "1005150001"), Crlf(Pupil("1005150001", "2", "3", "4", "上田　三")));
    Put(UserPath("T00", "2005000001"), Crlf(QStringList{"0,1", "1,2005000001", "2,0", "3,2", "4,1:国語", "7,鈴木　先生"} + kTail));
    Put(UserPath("E00", "3005000001"),
        Crlf({"0,1", "1,3005000001", "2,0", "3,3", "7,高橋　京子", "8,本町1", "9,0123", "81,kyoko"}));
    form = std::make_unique<TMainForm>(program);
    ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  }
  void TearDown() override {
    form.reset();
    platform::ClearTestClock();
  }
  void Open(const QString& folder) { ui::testing::Choose(form->CBuserfnm, form->CBuserfnm->findText(folder)); }
  QStringList BoxTexts() const { return script.boxTexts(); }

  platform::TestRoots roots;
  ui::TestScript script;
  CGakunen program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(Gakunen, AFolderIsShownAndSavedByKind) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("ＬＸＢＡＳＥＶ４　学年更新"));
  EXPECT_EQ(program.affiliations, (QStringList{"0:教科不明（未設定）", "1:国語", "2:数学"}));
  EXPECT_EQ(program.folders, (QStringList{"T00", "E00", "S15", "S16"}));
  Open("S16");
  EXPECT_EQ(program.kind, 1);
  EXPECT_EQ(form->SGuser->item(0, 1)->text(), QStringLiteral("1005160001"));
  EXPECT_EQ(form->Eid->text(), QStringLiteral("1005160003"));  // the next free number, panel ready
  EXPECT_TRUE(form->Bexport->isVisibleTo(form.get()));
  // A pupil moved up: grade, class and seat change in place; the account and the counters stay.
  ClickCell(form->SGuser, 0, 1);
  EXPECT_EQ(form->Ename->text(), QStringLiteral("井上　陽"));
  Retype(form->Enen, "2");
  Retype(form->Ekumi, "3");
  Retype(form->Eseki, "5");
  Click(form->Badd);
  EXPECT_EQ(Read(UserPath("S16", "1005160001")), Crlf(Pupil("1005160001", "2", "3", "5", "井上　陽", {"81,you"})));
  EXPECT_EQ(form->Eid->text(), QStringLiteral("0"));
  EXPECT_EQ(form->SGuser->item(0, 3)->text(), QStringLiteral("2"));

  // A new pupil: a whole new file, listed; the next free ID skips the numbers whose files exist.
  Put(UserPath("S16", "1005160004"), Crlf(Pupil("1005160004", "2", "1", "9", "他端末")));
  const GakunenSaved s = SaveGakunenUser(program, GakunenEntry{"1005160003", "2", "1", "3", QStringLiteral("森　一"), {}, {}});
  ASSERT_EQ(s.result, 0);
  EXPECT_TRUE(s.added);
  EXPECT_EQ(s.nextId, QStringLiteral("1005160005"));
  EXPECT_EQ(Read(UserPath("S16", "1005160003")), Crlf(Pupil("1005160003", "2", "1", "3", "森　一")));
  EXPECT_EQ(program.grid.cell(2, 1), QStringLiteral("1005160003"));
  // An ID of another folder is refused.
  EXPECT_EQ(SaveGakunenUser(program, GakunenEntry{"1005170001", "1", "1", "1", "x", {}, {}}).result, -2);
  // No free number up to 2001.
  const GakunenSaved last = SaveGakunenUser(program, GakunenEntry{"1005162001", "2", "1", "1", "z", {}, {}});
  EXPECT_TRUE(last.nextId.isEmpty());
  EXPECT_EQ(last.message, kNoFreeIdMessage);

  // The scroll labels: the end of the list is near the top for a short list.
  Click(form->findChild<QPushButton*>(QStringLiteral("Lbtm")));
  Click(form->findChild<QPushButton*>(QStringLiteral("Ldown")));
  EXPECT_EQ(su::NavigatedTopRow(2, 0, program.grid), 16);
  // Removing from the list keeps the file; the folder read again lists the user again.
  ClickCell(form->SGuser, 1, 1);
  ASSERT_TRUE(form->SBdelU->isEnabled());
  script.Push(ui::Answer::Yes);
  Click(form->SBdelU);
  EXPECT_EQ(program.grid.cell(1, 1), QStringLiteral("1005160003"));
  EXPECT_TRUE(QFile::exists(platform::MapPath(UserPath("S16", "1005160002"))));
  Open("S16");
  EXPECT_EQ(program.grid.cell(1, 1), QStringLiteral("1005160002"));

  // Staff: line 4 from the affiliation choice; general users: 7, 8, 9 with the account kept.
  Open("T00");
  EXPECT_EQ(program.kind, 2);
  ASSERT_EQ(SaveGakunenUser(program, GakunenEntry{"2005000001", "2:数学", {}, {}, QStringLiteral("鈴木　先生"), {}, {}}).result, 0);
  EXPECT_EQ(Read(UserPath("T00", "2005000001")), Crlf(QStringList{"0,1", "1,2005000001", "2,0", "3,2", "4,2:数学", "7,鈴木　先生"} + kTail));
  Open("E00");
  ASSERT_EQ(SaveGakunenUser(program, GakunenEntry{"3005000001", {}, {}, {}, QStringLiteral("高橋　京子"), "駅前2", "0456"}).result, 0);
  EXPECT_EQ(Read(UserPath("E00", "3005000001")),
            Crlf({"0,1", "1,3005000001", "2,0", "3,3", "7,高橋　京子", "8,駅前2", "9,0456", "81,kyoko"}));
}

// What a librarian does in the window: a row clicked, a class typed, "更新･登録" clicked.
// The widest names a school keeps (ten full-width characters each side) and a general user's long address
// and contact read whole in the grid; the headings stay over their columns.
TEST_F(Gakunen, TheWidestNamesAndAddressesReadWhole) {
  Put(UserPath("E00", "3005000002"),
      Crlf({"0,1", "1,3005000002", "2,0", "3,3", "7,アレクサンドラエリザ　ヴィクトリアアンナマ", "8,みどり市中央町一丁目二番地三号みどりマンション四〇五号室",
            "9,090-1234-5678（保護者の勤務先）"}));
  Open("E00");
  QApplication::processEvents();
  EXPECT_EQ(ui::CutCells(*form), QStringList());
  EXPECT_EQ(ui::HeadingFaults(*form), QStringList());
}

TEST_F(Gakunen, TheWindowChangesOnlyTheLinesAFileHas) {
  const auto click = [](QWidget* w, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
  };
  const auto clickRow = [&](int row) {
    const QRect r = form->SGuser->visualRect(form->SGuser->model()->index(row, 1));
    click(form->SGuser->viewport(), r.center());
  };
  const auto type = [](QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    for (const QChar c : text) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(e, &key);
    }
  };
  form->show();
  // The settings' lock mode 1: the operator is asked to work on the main terminal alone.
  EXPECT_TRUE(form->Lhaitaexp->isVisible());
  // A pupil file without a class line keeps none, and a grade line it holds twice is replaced twice; the grid
  // shows what was typed.
  Put(UserPath("S16", "1005160002"), Crlf({"0,1", "1,1005160002", "2,0", "3,1", "4,1", "6,2", "7,木下　月", "4,1"}));
  Open("S16");
  clickRow(1);
  ASSERT_EQ(form->Eid->text(), QStringLiteral("1005160002"));
  type(form->Enen, "2");
  type(form->Ekumi, "4");
  click(form->Badd, form->Badd->rect().center());
  EXPECT_EQ(Read(UserPath("S16", "1005160002")), Crlf({"0,1", "1,1005160002", "2,0", "3,1", "4,2", "6,2", "7,木下　月", "4,2"}));
  EXPECT_EQ(form->SGuser->item(1, 4)->text(), QStringLiteral("4"));
  // A staff member updated: the affiliation choice is cleared with the name.
  Open("T00");
  clickRow(0);
  ASSERT_EQ(form->CBkyouka->currentIndex(), 1);
  form->CBkyouka->setCurrentIndex(2);
  click(form->Badd2, form->Badd2->rect().center());
  EXPECT_TRUE(platform::FromCp932(Read(UserPath("T00", "2005000001"))).contains("\r\n4,2:数学\r\n"));
  EXPECT_EQ(form->CBkyouka->currentIndex(), -1);
  EXPECT_TRUE(form->Ename2->text().isEmpty());
  EXPECT_EQ(form->Eid2->text(), QStringLiteral("0"));
}

// Under a card layout other than the ten-digit one the ID the window proposes is saved in the folder shown,
// and an ID of another folder is refused under every layout.
TEST_F(Gakunen, ANewPupilIsSavedUnderTheIdOfEveryForm) {
  form.reset();
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", Crlf({"3,1,5,", "5,1,7,1,1,0,0,0,0,2,2,4,4,0,", "7,1,", "9,1,"}));
  Put(UserPath("S22", "1005220001"), Crlf(Pupil("1005220001", "1", "1", "1", "井上　陽")));
  form = std::make_unique<TMainForm>(program);
  ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  Open("S22");
  ASSERT_EQ(form->Eid->text(), QStringLiteral("1220002"));
  Retype(form->Enen, "1");
  Retype(form->Ekumi, "2");
  Retype(form->Eseki, "3");
  Retype(form->Ename, QStringLiteral("森　一"));
  Click(form->Badd);
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join('|').toStdString();
  EXPECT_EQ(Read(UserPath("S22", "1220002")), Crlf(Pupil("1220002", "1", "2", "3", "森　一")));
  EXPECT_EQ(program.grid.cell(1, 1), QStringLiteral("1220002"));
  EXPECT_EQ(form->Eid->text(), QStringLiteral("1220003"));  // the next ID, of the same form
  // Three-digit numbers: the next ID is made in the layout's own form too.
  program.state.idFormat.mode = su::kBarcodeV3;
  const GakunenSaved v3 = SaveGakunenUser(program, GakunenEntry{"922005", "1", "2", "4", QStringLiteral("林　二"), {}, {}});
  EXPECT_EQ(v3.result, 0);
  EXPECT_EQ(v3.nextId, QStringLiteral("922006"));
  program.state.idFormat.mode = su::kBarcode7;
  // The file is changed in place when saved again.
  EXPECT_EQ(SaveGakunenUser(program, GakunenEntry{"1220002", "2", "2", "3", QStringLiteral("森　一"), {}, {}}).result, 0);
  EXPECT_EQ(Read(UserPath("S22", "1220002")), Crlf(Pupil("1220002", "2", "2", "3", "森　一")));

  const struct {
    int mode, kind;
    const char* id;
    bool ofFolder;
  } cases[] = {
      {su::kBarcode10, 1, "1005220009", true}, {su::kBarcode10, 1, "1005210009", false},
      {su::kBarcode7, 1, "1220009", true},     {su::kBarcode7, 1, "1210009", false},
      {su::kBarcode7, 1, "2220009", false},    {su::kBarcode7, 1, "1005220009", true},
      {su::kBarcodeV3, 1, "922009", true},     {su::kBarcodeV3, 1, "921009", false},
      {su::kBarcodeV3, 2, "988009", true},     {su::kBarcode7, 1, "../x", false},
  };
  for (const auto& c : cases) {
    program.state.idFormat.mode = c.mode;
    program.kind = c.kind;
    EXPECT_EQ(IsGakunenIdOfFolder(program, QString::fromLatin1(c.id)), c.ofFolder) << c.mode << " " << c.id;
  }
}

TEST_F(Gakunen, NewIdsFollowTheIdForm) {
  program.state.school3 = "005";
  program.yearText = "16";
  program.state.custom.parts = {"K", "P", "", ""};
  su::UserIdFormat custom;
  custom.mode = su::kBarcodeCustom;
  custom.digits = 9;
  custom.kindStart = 1, custom.kindLength = 1;
  custom.identStart = 2, custom.identLength = 1;
  custom.yearStart = 3, custom.yearLength = 2;
  custom.numberStart = 6, custom.numberLength = 4;
  const struct {
    int mode, kind;
    const char* expected;
  } cases[] = {
      {su::kBarcode10, 1, "1005160007"}, {su::kBarcode10, 2, "2005160007"}, {su::kBarcode7, 1, "1160007"},
      {su::kBarcode7, 3, "3160007"},     {su::kBarcodeV3, 1, "916007"},     {su::kBarcodeV3, 2, "988007"},
      {su::kBarcodeV3, 3, "989007"},     {su::kBarcodeCustom, 1, "KP16*0007"}, {su::kBarcodeCustom, 2, "****"},
  };
  for (const auto& c : cases) {
    program.state.idFormat = custom;
    program.state.idFormat.mode = c.mode;
    program.kind = c.kind;
    EXPECT_EQ(MakeGakunenUserId(program, 7), QString::fromUtf8(c.expected)) << c.mode << "/" << c.kind;
  }
}

TEST_F(Gakunen, TheExportAndTheListFiles) {
  Open("S16");
  ASSERT_EQ(ExportRoster(program, "C:\\LX4TMP\\meibo.csv"), 0);
  EXPECT_EQ(Read("C:\\LX4TMP\\meibo.csv"),
            Crlf({"ID,氏名,年,組,席", "1005160001,井上　陽,1,1,1", "1005160002,木下　月,1,1,2"}));
  ASSERT_EQ(WriteUserListFile(program, true, kPrintDataPath), 0);
  EXPECT_EQ(Read(kPrintDataPath), Crlf({"0,2017/4/6", " 16年度入学生の生徒の一覧 16", "番号,ID,氏名,年,組,席,アカウント",
                                        "1,1005160001,井上　陽,1,1,1,you", "2,1005160002,木下　月,1,1,2,"}));
  Open("T00");
  EXPECT_EQ(UserListLines(program, false),
            (QStringList{"職員の一覧T00", "番号,ID,氏名,所属", "1,2005000001,鈴木　先生,1:国語"}));
  // The export through the window: cancelled, nothing written.
  Open("S16");
  script.PushPath("Cancel");
  Click(form->Bexport);
  EXPECT_EQ(BoxTexts(), QStringList{"エクスポートを中止しました!"});
  // The tidy list: the folder's pupil files from one listing.
  EXPECT_EQ(ListStudentFilesForTidy(program, "S16").size(), 2);
}

TEST_F(Gakunen, TheBulkUpdateByIdAndByName) {
  Open("S16");
  su::KousinRun run;
  run.method = QStringLiteral("IDで更新");
  run.start = 0;
  run.end = 2;
  run.field = {0, 1, 2, 3, 4, 5};
  // A line whose ID names nobody of this form ends the run there: the lines before it are done.
  const QStringList bad{"1005160001,井上陽,2,1,1", "1005150001,上田三,3,1,1", "9999,見出し,0,0,0"};
  BulkOutcome b = RunBulkUpdate(program, bad, run);
  EXPECT_EQ(b.result, 0);
  EXPECT_EQ(b.notices, QStringList{"不正なIDです\n処理を中断します。\n処理番号=2"});
  EXPECT_EQ(Read(UserPath("S16", "1005160001")), Crlf(Pupil("1005160001", "2", "1", "1", "井上　陽", {"81,you"})));
  EXPECT_EQ(b.run.marked, (QStringList{"o ,1005160001,井上陽,2,1,1", "o ,1005150001,上田三,3,1,1", "9999,見出し,0,0,0"}));
  // Pupils of two years and a staff member by ID (line 4 takes the grade field); a short line is marked.
  run.end = 3;
  const QStringList lines{"1005160001,井上陽,2,1,1", "1005150001,上田三,3,2,2", "2005000001,鈴木,2,1,1", "1005160002,木下月,2"};
  b = RunBulkUpdate(program, lines, run);
  ASSERT_EQ(b.result, 0) << b.message.toStdString();
  EXPECT_TRUE(b.notices.isEmpty());
  EXPECT_EQ(Read(UserPath("S16", "1005160001")), Crlf(Pupil("1005160001", "2", "1", "1", "井上　陽", {"81,you"})));
  EXPECT_EQ(Read(UserPath("S15", "1005150001")), Crlf(Pupil("1005150001", "3", "2", "2", "上田　三")));
  EXPECT_EQ(Read(UserPath("T00", "2005000001")), Crlf(QStringList{"0,1", "1,2005000001", "2,0", "3,2", "4,2", "7,鈴木　先生"} + kTail));
  EXPECT_EQ(b.run.marked, (QStringList{"o ,1005160001,井上陽,2,1,1", "o ,1005150001,上田三,3,2,2",
                                       "o ,2005000001,鈴木,2,1,1", "x ,1005160002,木下月,2"}));
  // The main grid shows the processed five-field lines.
  EXPECT_TRUE(b.gridFilled);
  EXPECT_EQ(b.message, QStringLiteral("更新結果を確認して下さい。"));
  EXPECT_EQ(program.grid.cell(0, 0), QStringLiteral("0"));
  EXPECT_EQ(program.grid.cell(2, 1), QStringLiteral("2005000001"));
  EXPECT_EQ(program.grid.cell(3, 1), QString());
  // By name in S16: the registered whole name, or both its parts, found in the roster's name. Each file
  // whose search ends without it gets its notice: the family name alone, the given name alone, neither.
  run.method = QStringLiteral("S16");
  run.field = {0, 0, 1, 2, 3, 4};
  // A line already used is not taken again.
  Put(UserPath("S16", "1005160003"), Crlf(Pupil("1005160003", "1", "2", "1", "森　空")));
  Put(UserPath("S16", "1005160004"), Crlf(Pupil("1005160004", "1", "2", "2", "林　海")));
  Put(UserPath("S16", "1005160005"), Crlf({"0,1", "1,1005160005", "2,0", "3,1"}));
  run.start = 0;
  run.end = 2;
  b = RunBulkUpdate(program, {"木下月（転入）,2,4,4", "井上,3,3,3", "川上空,3,1,1"}, run);
  ASSERT_EQ(b.result, 0);
  EXPECT_EQ(b.run.updated, 1);
  EXPECT_EQ(Read(UserPath("S16", "1005160002")), Crlf(Pupil("1005160002", "2", "4", "4", "木下　月")));
  EXPECT_EQ(Read(UserPath("S16", "1005160001")), Crlf(Pupil("1005160001", "2", "1", "1", "井上　陽", {"81,you"})));
  EXPECT_EQ(Read(UserPath("S16", "1005160003")), Crlf(Pupil("1005160003", "1", "2", "1", "森　空")));
  // One notice per file not updated, with the file's index in the folder's listing (whose order is the file
  // system's): the kinds, in the order of the files.
  QStringList kinds;
  for (const QString& n : b.notices) kinds << n.section(QStringLiteral(" n="), 0, 0);
  kinds.sort();
  QStringList expected{"名が一致しませんでした！", "姓が一致しませんでした！", "氏名が一致しませんでした！", "氏名を取得できませんでした！"};
  expected.sort();
  EXPECT_EQ(kinds, expected);
  for (const QString& n : b.notices) EXPECT_TRUE(n.contains(QRegularExpression(QStringLiteral(" n=[0-4]$")))) << n.toStdString();
  EXPECT_EQ(b.message, QStringLiteral("更新した生徒情報を表示して、結果を確認して下さい。"));
  run.field = {0, 0, 0, 2, 3, 4};
  EXPECT_EQ(RunBulkUpdate(program, {"a"}, run).message, QStringLiteral("利用者氏名データへの対応が指定されていません！"));
  // Only the matching item is required: with the class alone mapped, grade and seat lines stay as they are.
  run.method = QStringLiteral("IDで更新");
  run.field = {0, 1, 0, 0, 2, 0};
  run.start = run.end = 0;
  b = RunBulkUpdate(program, {"1005150001,5"}, run);
  ASSERT_EQ(b.result, 0) << b.message.toStdString();
  EXPECT_EQ(Read(UserPath("S15", "1005150001")), Crlf(Pupil("1005150001", "3", "5", "2", "上田　三")));

  // Through the dialog: the roster loaded, a click on "更　　新", the boxes, the marks in the list.
  Put("C:\\LX4TMP\\kousin.csv", Crlf({"ID,氏名,年,組,席", "1005160002,木下月,3,1,8", "3005000001,一般,1,1,1"}));
  TKousinDialog& d = *form->KousinDialog;
  bool shown = false;
  InDialog(&d, [&] { ChooseMenu(form->findChild<QAction*>(QStringLiteral("N9"))); }, [&] {
    shown = true;
    script.PushPath(platform::MapPath("C:\\LX4TMP\\kousin.csv"));
    Click(d.Bfile);
    ClickCell(d.LBfiledata, 1);
    for (int item = 1; item <= 5; ++item) d.SGtaiou->SetMapping(item, item);
    script.Clear();
    EXPECT_EQ(ui::RunInputStep(QStringLiteral("click Btouroku")), 0);
    EXPECT_EQ(BoxTexts(), (QStringList{"不正なIDです\n処理を中断します。\n処理番号=2", "更新結果を確認して下さい。"}));
    EXPECT_EQ(d.LBfiledata->item(1)->text(), QStringLiteral("o ,1005160002,木下月,3,1,8"));
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(Read(UserPath("S16", "1005160002")), Crlf(Pupil("1005160002", "3", "1", "8", "木下　月")));
}

// The real executable: started (start line 206001), in this terminal's launch record, closed by its caption.
TEST(Lx4gakunenProgram, StartsAndClosesThroughTheFrame) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  BaseSettings();
  QProcess p;
  ASSERT_TRUE(lx::testing::StartOffscreen(p, qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/LX4gakunen"), roots.base(),
                                          logs.path()));
  const QString record = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt"));
  ASSERT_TRUE(lx::testing::WaitForFileText(record, QStringLiteral("206,")));
  EXPECT_EQ(lx::testing::CloseProgramWindow(QStringLiteral("lx4user204"), kGakunenCaption), platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  QByteArray b;
  platform::ReadWholeFile(record, b);
  EXPECT_EQ(b, QByteArray());
  // The shared launch record of older versions is not written.
  EXPECT_FALSE(QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu.txt"))));
  QByteArray all;
  QDirIterator it(roots.base(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (!path.contains("LOG", Qt::CaseInsensitive) && !path.contains("LGS", Qt::CaseInsensitive)) continue;
    QByteArray bytes;
    platform::ReadWholeFile(path, bytes);
    all += bytes;
  }
  EXPECT_TRUE(platform::FromCp932(all).contains(QStringLiteral("206001")));
}

// The help menu top down: about, manual, download, version.
TEST_F(Gakunen, HelpMenuItemsInTheirOrder) {
  const QMenu* help = form->findChild<QMenu*>(QStringLiteral("N4"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(help),
            (QStringList{"N5 このメニューについて", "N6 ホームページのマニュアルを見る",
                         "N17 このメニューの最新版をダウンロード", "N8 バージョン情報"}));
}

}  // namespace
}  // namespace lx::gakunen
