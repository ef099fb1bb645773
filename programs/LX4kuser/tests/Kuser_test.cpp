// The simple user registration on fresh roots: the folder lists, saving by hand (whole files, the lines it
// does not hold kept), the list dialog and its two files byte for byte, the registration from a file and the
// update from a roster, a hand save beside another terminal's roster runs, and the program through the frame.
#include <gtest/gtest.h>

#include <map>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

#include "C_kuser.h"
#include "U_file.h"
#include "U_help.h"
#include "U_itiran.h"
#include "ui/ColumnHeadings.h"
#include "U_kousin.h"
#include "U_kuser.h"
#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "store/users/tests/UserFileLines.h"
#include "store/users/SimpleUserList.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/CutText.h"
#include "ui/MappingGrid.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(" | ").toStdString() << ']'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << lx::platform::FromCp932(b).toStdString(); }

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.042 2016/10/17";

namespace lx::kuser {
namespace {

using namespace lx::ui::testing;

namespace su = store::users;
using lx::testing::AllLogText;
using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;

using store::users::test::kTail;
using store::users::test::Pupil;
using store::users::test::UserPath;
// A line longer than any fixed record row: kept as it is by every save.
const QString kLongLine = QStringLiteral("20,") + QStringList(25, QStringLiteral("a")).join(QLatin1Char(','));

void BaseSettings() {
  Put("\\LXBASEGYO\\LXI\\school.txt", Crlf({"0,5", "1,青葉中学校", "2,6", "3,4", "4,40"}));
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", Crlf({"3,1,5,", "5,0,10,1,1,1,1,2,3,5,2,7,4,0,", "7,1,", "9,1,"}));
  Put("\\LXBASEGYO\\LXI\\kyouka.csv", Crlf({"1:国語", "2:数学", "3:英語"}));
  Put("C:\\LX4LENV\\ltanmatu.txt", Crlf({"0,0", "19,0", "49,1"}));
  platform::MakeFolders(platform::MapPath("\\LXBASEGYO\\KIDOU"));
  platform::MakeFolders(platform::MapPath("\\LXBASEGYO\\HAITA"));
}

void BaseUsers() {
  Put(UserPath("S17", "1005170001"), Crlf(Pupil("1005170001", "1", "1", "7", "山田　太郎")));
  Put(UserPath("S17", "1005170002"), Crlf(Pupil("1005170002", "1", "2", "3", "佐藤　花子", {kLongLine, "81,hanako"})));
  Put(UserPath("S16", "1005160001"), Crlf(Pupil("1005160001", "1", "1", "1", "井上　陽")));  // not moved up
  Put(UserPath("S16", "1005160002"), Crlf(Pupil("1005160002", "2", "1", "2", "木下　月")));
  Put(UserPath("S16", "1005163001"), Crlf(Pupil("1005163001", "2", "1", "3", "番号外")));  // above 2999
  Put(UserPath("S16", "1005160003"), Crlf({"0,1", "1,1005160003", "7,種別なし"}));       // no kind line
  Put(UserPath("T00", "2005000001"), Crlf({"0,1", "1,2005000001", "2,0", "3,2", "4,3:英語", "7,鈴木　先生"}));
  Put(UserPath("T00", "2005000002"), Crlf({"0,1", "1,2005000002", "2,0", "3,2", "4,0:教科不明（未設定）", "7,所属なし"}));
}

HandEntry Typed(const QString& id, const QString& grade = {}, const QString& cls = {}, const QString& seat = {},
                const QString& name = {}) {
  HandEntry e;
  e.id = id;
  e.grade = grade;
  e.className = cls;
  e.seat = seat;
  e.name = name;
  return e;
}

class Kuser : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2017, 4, 6), QTime(9, 0)));
    qputenv("LX_OPENER", "/bin/true");
    qputenv("LX_SPREADSHEET", "/bin/true");
    BaseSettings();
    BaseUsers();
  }
  void TearDown() override {
    form.reset();
    qunsetenv("LX_SPREADSHEET");
    platform::ClearTestClock();
  }
  void Open() {
    form = std::make_unique<TMainForm>(program);
    ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  }
  QStringList BoxTexts() const { return script.boxTexts(); }
  // The entry of a listed user, as the window would hold it.
  HandEntry EntryOf(int row) {
    EntryFields e;
    program.editIndex = row;
    EXPECT_EQ(LoadUserToEntry(program, program.listed[row], e), 0);
    HandEntry h;
    h.id = e.id;
    h.grade = QString::number(e.gradeIndex + 1);
    h.className = e.className;
    h.seat = e.seat;
    h.name = e.name;
    h.stateText = e.stateText;
    h.affiliationText = program.state.affiliations.value(e.affiliationIndex);
    return h;
  }
  QString LogText() const { return AllLogText(roots.base()); }

  platform::TestRoots roots;
  ui::TestScript script;
  CKuser program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(Kuser, FoldersAreListedFromOneListingOfEach) {
  QString message;
  LoadKuserSettings(program, message);
  EXPECT_EQ(program.state.school3, QStringLiteral("005"));
  EXPECT_EQ(program.folderList, (QStringList{"T00,職員", "S16,2年", "S17,1年"}));  // by year, S before T
  EXPECT_EQ(program.admissionYears.first(), QStringLiteral("2017,1年生"));
  EXPECT_EQ(program.admissionYears.last(), QStringLiteral("2012,6年生"));

  // S16 as grade 2: the pupil still in grade 1 is marked; numbers above 2999 and files without a kind are not
  // listed.
  EXPECT_EQ(OpenFolderItem(program, "S16,2年"), 1);
  EXPECT_EQ(program.listed, (QStringList{"1,1005160001,1,1,1,井上　陽,*未更新", "1,1005160002,2,1,2,木下　月,　"}));
  SortFolder(program, 2);
  EXPECT_EQ(program.listed.size(), 2);
  // Staff: an affiliation of one value is split at its colon.
  EXPECT_TRUE(SelectAdmissionYear(program, QStringLiteral("職員")));
  EXPECT_EQ(program.listed, (QStringList{"2,2005000001,3,英語,鈴木　先生", "2,2005000002,0,教科不明（未設定）,所属なし"}));
  EntryFields staff;
  ASSERT_EQ(LoadUserToEntry(program, program.listed[0], staff), 0);
  EXPECT_EQ(staff.affiliationIndex, 3);
  // An admission year of no current grade opens nothing; a current one whose folder is missing opens empty.
  EXPECT_FALSE(SelectAdmissionYear(program, QStringLiteral("2009,9年生")));
  EXPECT_EQ(program.folderKind, 0);
  EXPECT_TRUE(SelectAdmissionYear(program, QStringLiteral("2015,3年生")));
  EXPECT_TRUE(program.listed.isEmpty());
  EXPECT_EQ(NewUserId(program), QStringLiteral("1005150001"));
  QStringList none;
  EXPECT_EQ(su::ReadUserFolder("S15", "005", 3, none), -1);
}

TEST_F(Kuser, HandSavesKeepEveryLineTheWindowDoesNotHold) {
  QString message;
  LoadKuserSettings(program, message);
  ASSERT_TRUE(SelectAdmissionYear(program, "2017,1年生"));
  // A correction: only the changed name is written; the long line, the account and the counters stay.
  HandEntry e = EntryOf(1);
  e.name = QStringLiteral("佐藤 はなこ");
  ASSERT_EQ(SaveUserByHand(program, e).result, 0);
  EXPECT_EQ(Read(UserPath("S17", "1005170002")),
            Crlf({"0,1", "1,1005170002", "2,0", "3,1", "4,1", "5,2", "6,3", "7,佐藤　はなこ", "11,0", "12,0",
                  "13,0,0,0,0,0", "14,0,0,0,0,0,0,0,0,0,0,0", kLongLine, "81,hanako"}));
  EXPECT_EQ(program.listed[1], QStringLiteral("1,1005170002,1,2,3,佐藤　はなこ,　"));

  // A new pupil: the lines of the window and the counters, nothing else.
  const QString id = NewUserId(program);
  EXPECT_EQ(id, QStringLiteral("1005170003"));
  HandEntry n = Typed(id, "1", "4", "12", QStringLiteral("高橋　京子"));
  ASSERT_EQ(SaveUserByHand(program, n).result, 0);
  EXPECT_EQ(Read(UserPath("S17", id)),
            Crlf(QStringList{"0,1,通常", "1," + id, "3,1", "4,1", "5,4", "6,12", "7,高橋　京子"} + kTail));
  // A new user under a taken ID is refused: the file stays.
  ClearUserEntry(program);
  HandEntry dup = Typed(QStringLiteral("1005170001"), "3", "3", "3", QStringLiteral("上書き"));
  const HandResult refused = SaveUserByHand(program, dup);
  EXPECT_EQ(refused.result, -4);
  EXPECT_TRUE(refused.message.startsWith(QStringLiteral("既登録のIDです！")));
  EXPECT_EQ(Read(UserPath("S17", "1005170001")), Crlf(Pupil("1005170001", "1", "1", "7", "山田　太郎")));
  // An ID that cannot name a file is refused.
  ClearUserEntry(program);
  EXPECT_EQ(SaveUserByHand(program, Typed(QStringLiteral("..\\x"), "1", "1", "1", "x")).result, -2);

  // With locks on and the user's lock held by another terminal: refused and said, nothing written.
  program.session.lockMode = 3;
  program.session.lockWait = 1;
  program.session.terminalNumber = 1;
  ASSERT_EQ(frame::AcquireHaitaLock(program.session, QStringLiteral("1005170001"), 7, 1), 1);
  HandEntry busy = EntryOf(0);
  busy.seat = QStringLiteral("9");
  const HandResult locked = SaveUserByHand(program, busy);
  EXPECT_EQ(locked.result, -999);
  EXPECT_FALSE(locked.message.isEmpty());
  EXPECT_EQ(Read(UserPath("S17", "1005170001")), Crlf(Pupil("1005170001", "1", "1", "7", "山田　太郎")));
  frame::AcquireHaitaLock(program.session, QStringLiteral("1005170001"), 7, 9);
  EXPECT_EQ(SaveUserByHand(program, busy).result, 0);
  EXPECT_TRUE(Read(UserPath("S17", "1005170001")).contains("\r\n6,9\r\n"));

  // A staff member: code 4 from the affiliation choice, no counter lines.
  ASSERT_TRUE(SelectAdmissionYear(program, QStringLiteral("職員")));
  const QString staffId = NewUserId(program);
  EXPECT_EQ(staffId, QStringLiteral("2005000003"));  // after the highest listed ID
  HandEntry s = Typed(QStringLiteral("2005000003"));
  s.name = QStringLiteral("田中　先生");
  s.affiliationText = QStringLiteral("2:数学");
  ASSERT_EQ(SaveUserByHand(program, s).result, 0);
  EXPECT_EQ(Read(UserPath("T00", "2005000003")), Crlf({"0,1,通常", "1,2005000003", "3,2", "4,2:数学", "7,田中　先生"}));
}

TEST_F(Kuser, TheWindowRegistersInSeriesAndCorrects) {
  Open();
  ASSERT_EQ(form->LBtouroku->count(), 3);
  form->SelectAdmissionYear(QStringLiteral("2017,1年生"));
  EXPECT_EQ(form->LBtourokuuser->count(), 2);
  EXPECT_EQ(form->CBgakunen->currentText(), QStringLiteral("1"));
  EXPECT_TRUE(form->Bnewuser->isEnabled());
  Click(form->Bnewuser);
  EXPECT_EQ(form->Eid->text(), QStringLiteral("1005170003"));
  EXPECT_EQ(form->Badd->text(), QStringLiteral("追　加"));
  // A class that is not all digits is emptied when the field is left.
  Retype(form->Ekumi, "3A");
  Key(form->Ekumi, Qt::Key_Tab);
  EXPECT_EQ(form->Ekumi->text(), QString());
  Retype(form->Ekumi, "2");
  Retype(form->Eseki, "5");
  Retype(form->Ename, QStringLiteral("中村 一郎"));
  if (!form->CBrenzoku->isChecked()) Click(form->CBrenzoku);
  ASSERT_TRUE(form->CBrenzoku->isChecked());
  Click(form->Badd);
  EXPECT_EQ(Read(UserPath("S17", "1005170003")),
            Crlf(QStringList{"0,1,通常", "1,1005170003", "3,1", "4,1", "5,2", "6,5", "7,中村　一郎"} + kTail));
  // In series: the next ID and seat are proposed.
  EXPECT_EQ(form->Eid->text(), QStringLiteral("1005170004"));
  EXPECT_EQ(form->Eseki->text(), QStringLiteral("6"));
  EXPECT_EQ(form->Ename->text(), QString());
  EXPECT_EQ(form->Badd->text(), QStringLiteral("登録"));
  EXPECT_EQ(form->LBtourokuuser->count(), 3);
  // Typing a taken ID warns.
  Retype(form->Eid, "1005170001");
  EXPECT_EQ(BoxTexts(), QStringList{kTakenIdMessage});

  // A correction in series loads the next user, and the entry is cleared after the last.
  ClickCell(form->LBtourokuuser, 1);
  EXPECT_EQ(form->Ename->text(), QStringLiteral("佐藤　花子"));
  EXPECT_EQ(form->Badd->text(), QStringLiteral("更　新"));
  Retype(form->Eseki, "4");
  Click(form->Badd);
  EXPECT_TRUE(platform::FromCp932(Read(UserPath("S17", "1005170002"))).endsWith("\r\n6,4\r\n7,佐藤　花子\r\n11,0\r\n12,0\r\n13,0,0,0,0,0\r\n14,0,0,0,0,0,0,0,0,0,0,0\r\n" + kLongLine + "\r\n81,hanako\r\n"));
  EXPECT_EQ(form->Eid->text(), QStringLiteral("1005170003"));
  Click(form->Badd);
  EXPECT_EQ(form->Eid->text(), QString());
  EXPECT_FALSE(form->Badd->isEnabled());
}

TEST_F(Kuser, TheListDialogWritesItsTwoFiles) {
  Open();
  form->SelectAdmissionYear(QStringLiteral("2016,2年生"));
  CopyListToDialog(program);
  EXPECT_EQ(FillListGrids(program, 1, 1), 2);
  EXPECT_EQ(program.rows[0][6], QStringLiteral("*未更新"));
  EXPECT_EQ(program.rows[1][6], QStringLiteral("通常"));
  const QString title = ListDialogTitle(1, QStringLiteral("2016,2年生"), true);
  EXPECT_EQ(title, QStringLiteral("2年生・2016年度入学生"));
  ASSERT_EQ(SaveUserListFile(program, 1, "C:\\LX4TMP\\list.csv", title), 0);
  EXPECT_EQ(Read("C:\\LX4TMP\\list.csv"),
            Crlf({"利用者一覧：,2年生・2016年度入学生,2017/4/6", " ", "番号,ID,年,組,席,氏名,状態",
                  "1,1005160001,1,1,1,井上　陽,*未更新", "2,1005160002,2,1,2,木下　月,通常"}));
  ASSERT_EQ(WriteUserPrintData(program, 1, kPrintDataPath, title, false, true), 0);
  EXPECT_EQ(Read(kPrintDataPath),
            Crlf({"0,1,1,利用者一覧：2年生・2016年度入学生,2017/4/6", "番号,年組席,氏名,ID,状態",
                  "1,1年1組1席,井上　陽,1005160001,*未更新", "2,2年1組2席,木下　月,1005160002,通常"}));
  // Staff: the heading line says 職員 whatever the title; print lines end in ", ".
  form->SelectAdmissionYear(QStringLiteral("職員"));
  CopyListToDialog(program);
  FillListGrids(program, 2, 0);
  ASSERT_EQ(SaveUserListFile(program, 2, "C:\\LX4TMP\\staff.csv", QStringLiteral("なんでも")), 0);
  EXPECT_EQ(Read("C:\\LX4TMP\\staff.csv"), Crlf({"利用者一覧：,職員,2017/4/6", " ", "番号,ID,所属コード,所属,氏名",
                                                 "1,2005000001,3,英語,鈴木　先生", "2,2005000002,0,教科不明（未設定）,所属なし"}));
  ASSERT_EQ(WriteUserPrintData(program, 2, kPrintDataPath, QStringLiteral("職員"), true, true), 0);
  EXPECT_EQ(Read(kPrintDataPath), Crlf({"1,1,2,利用者一覧：職員,2017/4/6", "番号,所属,氏名,ID", "1,英語,鈴木　先生,2005000001, ",
                                         "2,教科不明（未設定）,所属なし,2005000002, "}));

  // Through the dialog: printing writes the data file; a row below the data is refused with a message; a
  // user's row takes the user into the main window.
  form->SelectAdmissionYear(QStringLiteral("2017,1年生"));
  TItiranDialog& d = *form->ItiranDialog;
  const int design = d.SGsdata->columnWidth(1);
  bool shown = false;
  InDialog(&d, [&] { Click(form->Bitiran); }, [&] {
    shown = true;
    EXPECT_TRUE(d.Psyokuin->isHidden());
    Click(d.Bprint);
    EXPECT_TRUE(Read(kPrintDataPath).startsWith("0,0,1,"));
    script.Clear();
    ClickCell(d.SGsdata, 5, 1);
    EXPECT_EQ(BoxTexts(), QStringList{kBadListRowMessage});
    ClickCell(d.SGsdata, 1, 1);  // takes the user and closes the list
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(form->Eid->text(), QStringLiteral("1005170002"));
  EXPECT_EQ(program.editIndex, 1);
  // The list window made 2.5 times as wide as designed and twice as high (its note line keeps it wider than
  // the design): its grids follow once the resize settles.
  const QSize size = Child<ui::FormScaler>(&d, QStringLiteral("ResizeKit1"))->designSize();
  d.show();
  const int gridDesign = d.SGtdata->width();  // 413 and what the name columns gained
  d.resize(qRound(size.width() * 2.5), size.height() * 2);
  ASSERT_TRUE(Until([&] { return d.SGsdata->verticalHeader()->defaultSectionSize() == 36; }));
  EXPECT_EQ(d.SGsdata->columnWidth(1), qRound(design * 2.5));
  EXPECT_EQ(d.SGtdata->width(), qRound(gridDesign * 2.5));
  EXPECT_EQ(d.SGsdata->verticalHeader()->defaultSectionSize(), 36);
  EXPECT_EQ(ListTopRow(3, 0, 50), 30);
  EXPECT_EQ(ListTopRow(1, 10, 50), 0);  // "∧" goes up (listed departure)
  EXPECT_EQ(FitToWidth("3", 10), QStringLiteral("3000000000"));
  EXPECT_EQ(FitToWidth("12345", 2), QStringLiteral("12"));
}

// Each grid of the list shows its data columns inside its view, and each heading stands over the column it sorts:
// pupils "ＩＤ：" over the IDs, 年, 組 and 席 over theirs, "氏名：" over the names; staff likewise. A click on a
// heading sorts by its column. Every cell reads whole, the pupils' "*未更新" too, also at each size a zoom gives
// the dialog (its fonts grow at once, its grids once the resize has ended).
TEST_F(Kuser, TheListsHeadingsStandOverTheColumnsTheySort) {
  // The longest name the user index keeps (ten full-width characters each side) reads whole in both lists, and
  // the affiliation "教科不明（未設定）" in the staff's.
  const QString widest = QStringLiteral("勘解由小路五百旗頭院　寿限無寿限無五劫擦切");
  Put(UserPath("S16", "1005160004"), Crlf(Pupil("1005160004", "2", "1", "4", widest)));
  Put(UserPath("T00", "2005000003"), Crlf({"0,1", "1,2005000003", "2,0", "3,2", "4,3:英語", "7," + widest}));
  Put(UserPath("T00", "2005000004"), Crlf({"0,1", "1,2005000004", "2,0", "3,2", "4,0:教科不明（未設定）", "7,所属なし"}));
  Open();
  for (const char* folder : {"2016,2年生", "職員"}) {
    form->SelectAdmissionYear(QString::fromUtf8(folder));
    TItiranDialog& d = *form->ItiranDialog;
    InDialog(&d, [&] { Click(form->Bitiran); }, [&] {
      QTableWidget* grid = d.Psyokuin->isVisible() ? d.SGtdata : d.SGsdata;
      const int columns = grid == d.SGtdata ? 6 : 7;
      const QString cut = ui::CutCells(d).join('\n');
      EXPECT_FALSE(cut.contains(grid == d.SGtdata ? "SGtdata:column 4\t" : "SGsdata:column 5\t")) << cut.toStdString();
      EXPECT_FALSE(cut.contains("SGtdata:column 3\t")) << cut.toStdString();
      const int view = grid->viewport()->width();
      for (int c = 0; c < columns; ++c)
        EXPECT_LE(grid->columnViewportPosition(c) + grid->columnWidth(c), view) << folder << " column " << c;
      const std::map<QString, int> over = grid == d.SGtdata
          ? std::map<QString, int>{{"ＩＤ：", 1}, {"所属：", 3}, {"氏名：", 4}}
          : std::map<QString, int>{{"ＩＤ：", 1}, {"年：", 2}, {"組：", 3}, {"席：", 4}, {"氏名：", 5}};
      std::map<QString, int> seen;
      for (const ui::HeadingPlacement& p : ui::HeadingPlacements(&d)) {
        EXPECT_TRUE(p.placed()) << folder << " " << p.text.toStdString();
        seen[p.text] = p.column;
      }
      EXPECT_EQ(seen, over) << folder;
      // The name heading sorts by name.
      Click(Child<QWidget>(&d, QString::fromLatin1(grid == d.SGtdata ? "LnmT" : "LnmS")));
      EXPECT_EQ(grid->item(0, columns - 2)->text(), program.rows[0][static_cast<size_t>(columns - 2)]);
      if (grid == d.SGsdata) ASSERT_FALSE(grid->findItems("*未更新", Qt::MatchExactly).isEmpty());
      auto cutCells = [&d] { return ui::CutCells(d).join('\n').toStdString(); };
      EXPECT_EQ(cutCells(), "") << folder;
      auto* scaler = Child<ui::FormScaler>(&d, QStringLiteral("ResizeKit1"));
      for (int zoom = 1; zoom <= 3; ++zoom) {
        d.resize(d.size() * 1.2);
        QCoreApplication::processEvents();
        EXPECT_EQ(cutCells(), "") << folder << " zoom " << zoom << ", before the grids are rescaled";
        scaler->FinishResize();
        EXPECT_EQ(cutCells(), "") << folder << " zoom " << zoom;
      }
      d.reject();
    });
  }
}

TEST_F(Kuser, TheListArrowsScrollTheGridShown) {
  // "∧" goes up and "∨" down by 23 rows (a listed departure: the arrows move the way they point); "∨∨"
  // shows the last 20; each grid has its own arrows.
  Open();
  form->SelectAdmissionYear(QStringLiteral("2017,1年生"));
  TItiranDialog& d = *form->ItiranDialog;
  QList<int> tops;
  InDialog(&d, [&] { Click(form->Bitiran); }, [&] {
    program.rows.resize(60);
    for (size_t r = 0; r < program.rows.size(); ++r) program.rows[r][0] = QString::number(r + 1);
    d.ShowRows();
    for (const char* arrow : {"Ldown", "Ldown", "Lup", "Lbtm", "Ltop"}) {
      Click(Child<QWidget>(&d, QString::fromLatin1(arrow)));
      tops << d.SGsdata->verticalScrollBar()->value();
    }
    EXPECT_FALSE(Child<QWidget>(&d, QStringLiteral("Ltop2"))->isVisible());
    for (const char* name : {"LidS", "Lgcn", "LnmS", "LidT", "Lsyo", "LnmT", "Lup2", "Ldown2", "Lbtm2"})
      EXPECT_NE(d.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
  });
  EXPECT_EQ(tops, (QList<int>{23, 46, 23, 40, 0}));
}

TEST_F(Kuser, InTouchModeTheListShowsItsGesturePictureAndTakesStrokes) {
  // Not in touch mode: no picture, and a stroke over the grid is only a drag.
  Open();
  form->SelectAdmissionYear(QStringLiteral("2017,1年生"));
  InDialog(form->ItiranDialog, [&] { Click(form->Bitiran); }, [&] {
    TItiranDialog& d = *form->ItiranDialog;
    EXPECT_TRUE(d.Image1->isHidden());
    DragBy(d.SGsdata->viewport(), QPoint(0, 120));
    EXPECT_EQ(d.SGsdata->verticalScrollBar()->value(), 0);
  });
  form.reset();
  Put("C:\\LX4LENV\\ltanmatu.txt", Crlf({"0,0", "19,1", "49,1"}));
  program = CKuser{};
  Open();
  form->SelectAdmissionYear(QStringLiteral("2017,1年生"));
  TItiranDialog& d = *form->ItiranDialog;
  InDialog(&d, [&] { Click(form->Bitiran); }, [&] {
    EXPECT_TRUE(Until([&] { return d.Image1->isVisible(); }));  // shown when the list is activated
    EXPECT_TRUE(d.toolTip().isEmpty());
    EXPECT_TRUE(d.Image1->toolTip().startsWith(QStringLiteral("Windows Touch&Gesture のスペースです。")));
    DragBy(d.SGsdata->viewport(), QPoint(0, 120));  // a swipe down: 22 rows on
    EXPECT_EQ(d.SGsdata->verticalScrollBar()->value(), 22);
    DragBy(d.SGsdata->viewport(), QPoint(0, -120));
    EXPECT_EQ(d.SGsdata->verticalScrollBar()->value(), 0);
    ui::GestureArea::Of(d.SGsdata)->Inject(ui::sgiCheck);  // the check closes the list
    EXPECT_FALSE(d.isVisible());
  });
}

// "説明を表示" in the file dialog shows the help in front of that modal dialog, where a hand can reach it.
TEST_F(Kuser, TheFileDialogsHelpStandsInFrontOfIt) {
  Open();
  TFileDialog& d = *form->FileDialog;
  InDialog(&d, [&] { ChooseMenu(form->findChild<QAction*>(QStringLiteral("N3"))); }, [&] {
    QPushButton* explain = nullptr;
    for (QPushButton* b : d.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("説明を表示")) explain = b;
    ASSERT_NE(explain, nullptr);
    Click(explain);
    QWidget* help = form->HelpDialog;
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->parentWidget(), &d);
    d.reject();
  });
  EXPECT_EQ(form->HelpDialog->parentWidget(), form.get());  // back to its window when the dialog closed
}

TEST_F(Kuser, RegisteringFromAFile) {
  Open();
  TFileDialog& d = *form->FileDialog;
  bool shown = false;
  InDialog(&d, [&] { ChooseMenu(form->findChild<QAction*>(QStringLiteral("N3"))); }, [&] {
    shown = true;
    EXPECT_EQ(d.Enendo->text(), QStringLiteral("2017"));
    Put("C:\\LX4TMP\\meibo.csv", Crlf({"年,組,席,氏名", "1,1,1, 青木　一 ", "1,1,2,石井 二", "1,1,3,上田 三"}));
    script.PushPath(platform::MapPath("C:\\LX4TMP\\meibo.csv"));
    Click(d.Bfile);
    ASSERT_EQ(d.LBkari->count(), 4);
    ClickCell(d.LBkari, 1);  // the first data line: start 1, end the last line, start number 2
    EXPECT_EQ(d.Estartnum->text(), QStringLiteral("1"));
    EXPECT_EQ(d.Eendnum->text(), QStringLiteral("3"));
    EXPECT_EQ(d.Estartid->text(), QStringLiteral("2"));
    Retype(d.Estartid, "5");
    for (const auto& [item, field] : std::initializer_list<std::pair<int, int>>{{2, 4}, {3, 1}, {4, 2}, {5, 3}})
      d.SGtaiou->SetMapping(item, field);
    Click(d.Btouroku);
    EXPECT_EQ(BoxTexts(), (QStringList{"3 件の登録に成功しました。", kRestartMessage}));
    EXPECT_EQ(Read(UserPath("S17", "1005170005")), Crlf(QStringList{"0,1", "1,1005170005", "2,0", "3,1", "4,1", "5,1", "6,1", "7,青木　一"} + kTail));
    EXPECT_TRUE(platform::FromCp932(Read(UserPath("S17", "1005170007"))).contains("7,上田三"));  // the half-width blank removed on loading
    // No log lines: this edition's runs log nothing.
    EXPECT_FALSE(LogText().contains(QStringLiteral("ファイル登録開始")));

    // Again without overwrite: every line refused, the files unchanged.
    script.Clear();
    Click(d.Btouroku);
    EXPECT_EQ(BoxTexts(), (QStringList{"0 件の登録に成功しました。", "3 件の登録失敗・中止があります。", kRestartMessage}));
    EXPECT_EQ(d.CBkekka->itemText(0), QStringLiteral("上書中止：1005170005"));
  });
  EXPECT_TRUE(shown);

  // IDs from the file: only the last five digits count, the year's two and the number's three, so a whole
  // ten-digit ID keeps the last digit of its year and its number's four. Every file goes into the folder of
  // the admission year chosen, whatever year its ID holds.
  su::RosterRegistration run;
  run.kindItem = 0;
  run.admissionYear = "2017";
  run.start = 0;
  run.end = 2;
  run.mapping.field = {0, 1, 2, 0, 0, 0, 0, 0, 0};
  run.idSampleNonEmpty = true;
  su::RosterOutcome o = RegisterFromFile(program, {"17020,五桁", "1005170030,十桁", "1099170031,他校"}, run);
  EXPECT_EQ(o.log, (QStringList{"成功：1005170020", "成功：1005700030", "成功：1005700031"}));
  EXPECT_EQ(Read(UserPath("S17", "1005700030")), Crlf(QStringList{"0,1", "1,1005700030", "2,0", "3,1", "7,十桁"} + kTail));
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath("\\LXBASEGYO\\KASIDASI\\S70")));
  // A line without its ID is logged and the run goes on; another missing field is written empty.
  run.mapping.field = {0, 2, 1, 3, 0, 0, 0, 0, 0};
  o = RegisterFromFile(program, {"四十,17040,1", "四十一", "四十二,17042"}, run);
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.log, (QStringList{"成功：1005170040", "ID不正：四十一", "成功：1005170042"}));
  EXPECT_EQ(o.failures, 1);
  EXPECT_EQ(Read(UserPath("S17", "1005170042")), Crlf(QStringList{"0,1", "1,1005170042", "2,0", "3,1", "4,", "7,四十二"} + kTail));
  run.end = 1;
  // Kinds from each ID ("ファイルで指定") need the ID mapping.
  run.kindItem = 3;
  run.mapping.field = {0, 0, 1, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(RegistrationDoneMessages(RegisterFromFile(program, {"a"}, run)),
            QStringList{"利用者IDデータへの対応が指定されていません！"});
  run.mapping.field = {0, 1, 2, 0, 0, 0, 0, 0, 0};
  o = RegisterFromFile(program, {"2005000009,先生", "1005160009,生徒"}, run);
  EXPECT_EQ(o.successes, 2);
  EXPECT_TRUE(Read(UserPath("T00", "2005000009")).startsWith("0,1\r\n1,2005000009\r\n2,0\r\n3,2\r\n"));
  EXPECT_TRUE(QFile::exists(platform::MapPath(UserPath("S16", "1005160009"))));
  // Staff affiliations by item number; a number out of range takes item 0.
  run.kindItem = 1;
  run.idSampleNonEmpty = false;
  run.startNumber = 20;
  run.mapping.field = {0, 0, 1, 2, 0, 0, 0, 0, 0};
  o = RegisterFromFile(program, {"小林　先生,2", "森　先生,100"}, run);
  EXPECT_EQ(o.successes, 2);
  EXPECT_TRUE(platform::FromCp932(Read(UserPath("T00", "2005000020"))).contains("\r\n4,2:数学\r\n"));
  EXPECT_TRUE(platform::FromCp932(Read(UserPath("T00", "2005000021"))).contains("\r\n4,0:教科不明（未設定）\r\n"));
}

TEST_F(Kuser, UpdatingPupilsFromARoster) {
  Open();
  form->SelectAdmissionYear(QStringLiteral("2017,1年生"));
  TKousinDialog& d = *form->KousinDialog;
  EXPECT_EQ(d.CBinnendo->itemText(0), QStringLiteral("IDで更新"));
  EXPECT_EQ(d.CBinnendo->itemText(1), QStringLiteral("2017,1年生"));
  // By ID: a pupil and a staff member updated (the staff member's line 4 takes the grade); a short line and a
  // missing pupil marked "x ,".
  Put("C:\\LX4TMP\\kousin.csv", Crlf({"1005170001,山田太郎,2,3,4", "2005000001,鈴木先生,2,1,1", "1005170002,佐藤花子,2",
                                      "1005170099,不在,2,1,1"}));
  bool shown = false;
  InDialog(&d, [&] { ChooseMenu(form->findChild<QAction*>(QStringLiteral("N9"))); }, [&] {
    shown = true;
    script.PushPath(platform::MapPath("C:\\LX4TMP\\kousin.csv"));
    Click(d.Bfile);
    ClickCell(d.LBfiledata, 0);
    for (int item = 1; item <= 5; ++item) d.SGtaiou->SetMapping(item, item);
    Click(d.Btouroku);
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(Read(UserPath("S17", "1005170001")), Crlf(Pupil("1005170001", "2", "3", "4", "山田　太郎")));
  EXPECT_EQ(Read(UserPath("S17", "1005170002")), Crlf(Pupil("1005170002", "1", "2", "3", "佐藤　花子", {kLongLine, "81,hanako"})));
  // A staff member is updated as a pupil is: line 4 takes the grade field.
  EXPECT_EQ(Read(UserPath("T00", "2005000001")), Crlf({"0,1", "1,2005000001", "2,0", "3,2", "4,2", "7,鈴木　先生"}));
  EXPECT_EQ(d.LBfiledata->item(0)->text(), QStringLiteral("o ,1005170001,山田太郎,2,3,4"));
  EXPECT_TRUE(d.LBfiledata->item(1)->text().startsWith(QStringLiteral("o ,")));
  EXPECT_TRUE(d.LBfiledata->item(2)->text().startsWith(QStringLiteral("x ,")));
  EXPECT_TRUE(d.LBfiledata->item(3)->text().startsWith(QStringLiteral("x ,")));
  // The start line now has six fields.
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("更新結果を確認して下さい。")});

  // By name within S17: the registered whole name found in the roster's name; a line with only the family
  // name is passed over and the search goes on to a line that holds the whole name with a note after it.
  su::KousinRun run;
  run.method = QStringLiteral("S17");
  run.start = 0;
  run.end = 2;
  run.field = {0, 0, 1, 2, 3, 4};
  const su::KousinOutcome n = UpdateFromFile(program, {"佐藤花子,2,1,9", "山田,2,1,1", "山田太郎（転入）,3,1,5"}, run);
  EXPECT_EQ(n.updated, 2);
  EXPECT_EQ(Read(UserPath("S17", "1005170002")), Crlf(Pupil("1005170002", "2", "1", "9", "佐藤　花子", {kLongLine, "81,hanako"})));
  EXPECT_EQ(Read(UserPath("S17", "1005170001")), Crlf(Pupil("1005170001", "3", "1", "5", "山田　太郎")));
  EXPECT_EQ(n.marked[1], QStringLiteral("山田,2,1,1"));
  bool refresh = false;
  EXPECT_EQ(KousinFinishMessage(n.marked, 0, &refresh), QStringLiteral("更新した生徒情報を表示します。結果を確認して下さい。"));
  EXPECT_TRUE(refresh);
  EXPECT_EQ(KousinFolderOfItem(QStringLiteral("2016,2年生")), QStringLiteral("S16"));
  // The mapping file is shared with the user management.
  InDialog(&d, [&] { ChooseMenu(form->findChild<QAction*>(QStringLiteral("N9"))); }, [&] {
    Click(d.Lsavetaiou);
  });
  EXPECT_EQ(Read(kRosterMappingPath), Crlf({"1", "2", "3", "4", "5"}));
}

// A hand save and another terminal's roster runs on one pupil at the same time: each keeps the other's lines.
TEST_F(Kuser, AHandSaveBesideARosterRunLosesNothing) {
  // Both processes on the real clock: a lock dated by the test clock would look years old to the other one.
  platform::ClearTestClock();
  QString message;
  LoadKuserSettings(program, message);
  program.session.lockMode = 3;
  program.session.lockWait = 30;
  program.session.terminalNumber = 1;
  ASSERT_EQ(OpenFolderItem(program, "S17"), 1);
  const int rounds = 40;
  const QString go = platform::MapPath("C:\\LX4TMP\\go");
  QProcess helper;
  helper.start(QCoreApplication::applicationFilePath(),
               {"--kousin-helper", "1005170002", "2", go, QString::number(rounds)});
  ASSERT_TRUE(helper.waitForStarted(5000));
  Put("C:\\LX4TMP\\go", "go");
  for (int i = 0; i < rounds; ++i) {
    HandEntry e = EntryOf(1);
    e.name = QStringLiteral("佐藤　花子%1").arg(i);
    ASSERT_EQ(SaveUserByHand(program, e).result, 0) << i;
  }
  ASSERT_TRUE(helper.waitForFinished(60000));
  EXPECT_EQ(QString::fromUtf8(helper.readAllStandardOutput()).trimmed(), QString::number(rounds));
  // The last name typed and the last seat of the roster; the grade and class of the roster; every other line.
  EXPECT_EQ(Read(UserPath("S17", "1005170002")),
            Crlf(QStringList{"0,1", "1,1005170002", "2,0", "3,1", "4,2", "5,3", QStringLiteral("6,%1").arg(rounds),
                             QStringLiteral("7,佐藤　花子%1").arg(rounds - 1)} +
                 kTail + QStringList{kLongLine, "81,hanako"}));
  EXPECT_TRUE(QDir(platform::MapPath("\\LXBASEGYO\\HAITA")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The real executable: started (start line 604001), found in the launch record, closed by its caption.
TEST(Lx4kuserProgram, StartsAndClosesThroughTheFrame) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  BaseSettings();
  QProcess p;
  ASSERT_TRUE(lx::testing::StartOffscreen(p, qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/LX4kuser"), roots.base(),
                                          logs.path()));
  const QString record = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt"));
  ASSERT_TRUE(lx::testing::WaitForFileText(record, QStringLiteral("604,LXBASEV4・簡単利用者登録")));
  EXPECT_EQ(lx::testing::CloseProgramWindow(QStringLiteral("lx4user204"), kKuserCaption), platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  QByteArray b;
  platform::ReadWholeFile(record, b);
  EXPECT_EQ(b, QByteArray());
  const QString log = AllLogText(roots.base());
  EXPECT_TRUE(log.contains(QStringLiteral("604001"))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("604003")));
}

TEST_F(Kuser, EnterInTheFileAndRosterDialogsFieldsPressesNoButton) {
  Open();
  // The roster update dialog is the one the user programs share.
  const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter({form->FileDialog, form->KousinDialog});
  EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
}

// The help menu top down: about, manual, the bar-code note, the window submenu, download, the bar-code mode, the
// update notes, version.
TEST_F(Kuser, HelpMenuItemsInTheirOrder) {
  Open();
  const QMenu* help = form->findChild<QMenu*>(QStringLiteral("N4"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(help),
            (QStringList{"N5 このメニューについて", "N6 ホームページのマニュアルを見る", "N10 利用者バーコードについて",
                         "Mwindow 起動時のウィンドウ表示", "  N15 終了時の状態を保存", "  N14 オリジナルに戻す",
                         "N17 このメニューの最新版をダウンロードする", "N19 現在のバーコードモード",
                         "N30 このメニューの更新情報", "N8 バージョン情報"}));
}

}  // namespace
}  // namespace lx::kuser
