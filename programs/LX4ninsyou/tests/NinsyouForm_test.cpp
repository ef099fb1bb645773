// The login users and menu rights program: its form headless on fresh roots, the files it writes read back
// by the start menu's login, and the real executable started and closed like a user would.
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include "C_ninsyou.h"
#include "U_ninsyou.h"
#include "frame/tests/DayLog.h"
#include "menus/Login.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "platform/TestRoots.h"
#include "store/users/PasswordHash.h"
#include "ui/LoginDialog.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.048 2016/08/04";

namespace lx::ninsyou {
namespace {

const QString kScrt = QStringLiteral("\\LXBASEGYO\\LXI\\scrt.lxi");
const QString kRights = QStringLiteral("\\LXBASEGYO\\LXI\\ninsyou.lxi");
const QString kSystem = QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt");

using lx::testing::Put;
using lx::testing::Crlf;
using lx::testing::Read;
using ui::testing::CellEditor;
using ui::testing::Child;
using ui::testing::Click;
using ui::testing::ClickCell;
using ui::testing::DoubleClick;
using ui::testing::EditCell;
using ui::testing::Key;
using ui::testing::TypeOnCell;
using ui::testing::VisibleCentre;

// The user lines as the start menu's login reads them.
int Login(const QString& user, const QString& password, int menu) {
  menus::ScrtUsers users;
  menus::NinsyouTable table;
  if (menus::LoadScrtUsers(users) != 0 || menus::LoadNinsyouTable(table) != 1) return -99;
  return menus::CheckMenuLogin(users, table.ownLevel, table.LevelOf(menu), user, password);
}

class NinsyouFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(9, 30)));
    qputenv("LX_OPENER", "/bin/true");
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    Put(kSystem, Crlf({"1,0,", "3,0,5,", "7,1,"}));
    Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,0", "20,1"}));
    Put(QStringLiteral("\\LX4\\ninsyou.lxi"),
        Crlf({"1,スタートメニュー,0", "3,認証設定,0", "6,端末設定", "101,書誌登録,0", "201,カウンター,0"}));
  }
  void TearDown() override {
    form.reset();
    platform::ClearTestClock();
  }
  void Create() {
    form = std::make_unique<TMainForm>(program);
    ASSERT_TRUE(form->started());
    ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  }
  QLabel* Legend(const char* name) const { return Child<QLabel>(form.get(), QString::fromLatin1(name)); }
  // The editor a double click on a user cell opens.
  QLineEdit* OpenEditor(int row, int col) const {
    QTableWidget* g = form->SGuser;
    DoubleClick(g->viewport(), VisibleCentre(g, g->model()->index(row, col)));
    return qobject_cast<QLineEdit*>(CellEditor(g));
  }
  QString Cell(QTableWidget* g, int r, int c) const { return g->item(r, c)->text(); }
  QStringList BoxTexts() const { return script.boxTexts(); }
  // Every text the user grid shows.
  QString GridText() const {
    QString all;
    for (int r = 0; r < form->SGuser->rowCount(); ++r)
      for (int c = 0; c < form->SGuser->columnCount(); ++c) all += form->SGuser->item(r, c)->text() + '|';
    return all;
  }

  platform::TestRoots roots;
  ui::TestScript script;
  CNinsyou program;
  std::unique_ptr<TMainForm> form;
};

// Both grids show every heading whole ("番号：" and "設定値：" were cut at their design widths of 37 and 51),
// and every column within the view.
TEST_F(NinsyouFormTest, EveryHeadingOfBothGridsIsShownWhole) {
  Create();
  for (const QTableWidget* g : {form->SGuser, form->SGninsyou}) {
    const QHeaderView* header = g->horizontalHeader();
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < g->columnCount(); ++c) {
      const QString heading = g->horizontalHeaderItem(c)->text();
      EXPECT_LE(header->fontMetrics().horizontalAdvance(heading), header->sectionSize(c) - margins) << heading.toStdString();
    }
    EXPECT_LE(header->length(), g->viewport()->width()) << g->objectName().toStdString() << ": a column under the view's edge";
  }
}

TEST_F(NinsyouFormTest, AUserAndARightSavedHereLetTheStartMenuLogIn) {
  Create();
  // The rights file was copied from the template; its two-field line leaves row 2 empty.
  EXPECT_EQ(Cell(form->SGninsyou, 1, kMenuNumber), QStringLiteral("3"));
  EXPECT_EQ(Cell(form->SGninsyou, 0, kMenuLevelName), QStringLiteral("なし"));
  EXPECT_EQ(Cell(form->SGninsyou, 2, kMenuNumber), QString());
  EXPECT_FALSE(form->BBsaveU->isEnabled());

  // The first cell opened by a double click; after each Enter the cursor is on the next cell, which takes the
  // typing at once.
  ASSERT_TRUE(EditCell(form->SGuser, 0, kUserName, QStringLiteral("司書")));
  EXPECT_EQ(form->SGuser->currentColumn(), static_cast<int>(kUserPassword));
  ASSERT_TRUE(TypeOnCell(form->SGuser, QStringLiteral("hon-no-mori")));
  ASSERT_TRUE(TypeOnCell(form->SGuser, QStringLiteral("2")));
  ASSERT_TRUE(TypeOnCell(form->SGuser, QStringLiteral("図書 委員")));
  ASSERT_TRUE(TypeOnCell(form->SGuser, QStringLiteral("iin")));
  ASSERT_TRUE(TypeOnCell(form->SGuser, QStringLiteral("1")));
  EXPECT_EQ(form->SGuser->currentRow(), 2);
  EXPECT_EQ(form->SGuser->currentColumn(), static_cast<int>(kUserName));
  EXPECT_EQ(Cell(form->SGuser, 0, kUserPassword), QStringLiteral("***********"));
  EXPECT_EQ(Cell(form->SGuser, 0, kUserLevelName), QStringLiteral("職員"));
  EXPECT_FALSE(GridText().contains(QStringLiteral("hon-no-mori")));
  EXPECT_TRUE(form->BBsaveU->isEnabled());

  // Level 2 for the registration menu by the legend, then a click in its level column.
  Click(Legend("Lnin2"));
  ClickCell(form->SGninsyou, 3, kMenuLevel);
  EXPECT_EQ(Cell(form->SGninsyou, 3, kMenuLevelName), QStringLiteral("職員"));
  EXPECT_TRUE(form->BBsaveN->isEnabled());

  Click(form->BBsaveU);
  Click(form->BBsaveN);
  EXPECT_TRUE(BoxTexts().isEmpty());
  EXPECT_FALSE(form->BBsaveU->isEnabled());
  EXPECT_FALSE(form->BBsaveN->isEnabled());
  EXPECT_EQ(Read(kRights), Crlf({"1,スタートメニュー,0", "3,認証設定,0", "101,書誌登録,2", "201,カウンター,0"}));
  const QString scrt = platform::FromCp932(Read(kScrt));
  EXPECT_FALSE(scrt.contains(QStringLiteral("hon-no-mori")));
  EXPECT_FALSE(scrt.contains(QStringLiteral(",iin")));
  const QStringList lines = scrt.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("2,司書,pbkdf2$"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1,\"図書 委員\",pbkdf2$"))) << lines[1].toStdString();
  // The grid was reloaded: the stored password shows only a mask.
  EXPECT_EQ(Cell(form->SGuser, 0, kUserPassword), QStringLiteral("********"));
  EXPECT_FALSE(GridText().contains(QStringLiteral("pbkdf2")));

  // The start menu's login against the written files.
  EXPECT_EQ(Login(QStringLiteral("司書"), QStringLiteral("hon-no-mori"), 101), 1);
  EXPECT_EQ(Login(QStringLiteral("司書"), QStringLiteral("hon-no-mor"), 101), -3);
  EXPECT_EQ(Login(QStringLiteral("図書 委員"), QStringLiteral("iin"), 201), 1);
  EXPECT_EQ(Login(QStringLiteral("図書 委員"), QStringLiteral("iin"), 101), -3);  // level 1 below 2
}

TEST_F(NinsyouFormTest, AnEmptyPasswordKeepsTheStoredHashAndOldClearPasswordsAreHashed) {
  const QString hash = store::users::HashPassword(QStringLiteral("kanri"), 1000);
  Put(kScrt, Crlf({"3,管理者," + hash, "1,生徒A,seito", "0,two-fields"}));
  Put(kRights, Crlf({"1,スタートメニュー,0", "101,書誌登録,1"}));
  Create();
  EXPECT_EQ(Cell(form->SGuser, 0, kUserPassword), QStringLiteral("********"));
  EXPECT_EQ(Cell(form->SGuser, 1, kUserName), QStringLiteral("生徒A"));
  EXPECT_EQ(Cell(form->SGuser, 2, kUserName), QString());  // the two-field line is skipped
  // The grid's editor of a password cell is masked and starts empty; the name editor starts with the name.
  QLineEdit* edit = OpenEditor(0, kUserPassword);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
  EXPECT_EQ(edit->text(), QString());
  Key(edit, Qt::Key_Escape);
  edit = OpenEditor(0, kUserName);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QStringLiteral("管理者"));
  Key(edit, Qt::Key_Escape);
  // The administrator's level cycles 3 -> 0 and back; an empty password entry changes nothing. Each click on
  // the named row marks or unmarks it (the two double clicks' first clicks left it unmarked); the cycle
  // button works on the marked row.
  EXPECT_EQ(Cell(form->SGuser, 0, kUserMark), QString());
  ClickCell(form->SGuser, 0, kUserName);
  ASSERT_TRUE(form->BhenkouU->isEnabled());
  Click(form->BhenkouU);
  EXPECT_EQ(Cell(form->SGuser, 0, kUserLevelName), QStringLiteral("無効"));
  Click(form->BhenkouU);
  EXPECT_EQ(Cell(form->SGuser, 0, kUserLevelName), QStringLiteral("生徒"));
  ASSERT_TRUE(EditCell(form->SGuser, 0, kUserPassword, QString()));  // its first click unmarked the row
  ClickCell(form->SGuser, 0, kUserName);
  ASSERT_TRUE(form->BhenkouU->isEnabled());
  Click(form->BhenkouU);
  Click(form->BhenkouU);
  Click(form->BBsaveU);
  const QStringList lines = platform::FromCp932(Read(kScrt)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], "3,管理者," + hash);
  EXPECT_FALSE(lines[1].contains(QStringLiteral("seito")));
  EXPECT_EQ(Login(QStringLiteral("管理者"), QStringLiteral("kanri"), 101), 1);
  EXPECT_EQ(Login(QStringLiteral("生徒A"), QStringLiteral("seito"), 101), 1);
}

TEST_F(NinsyouFormTest, LevelsMarksAndDeletion) {
  Put(kScrt, Crlf({"3,先生,x", "1,一郎,y", "2,花子,z"}));
  Put(kRights, Crlf({"1,スタートメニュー,3", "101,書誌登録,1", "201,カウンター,2"}));
  Create();
  // Enter in the level column takes 0..2 only; 3 empties the cell and the cursor stays.
  ASSERT_TRUE(EditCell(form->SGuser, 1, kUserLevel, QStringLiteral("3")));
  EXPECT_EQ(Cell(form->SGuser, 1, kUserLevel), QString());
  EXPECT_EQ(form->SGuser->currentRow(), 1);
  EXPECT_EQ(form->SGuser->currentColumn(), static_cast<int>(kUserLevel));
  // The double click's first click marked the row, so its cycle button is on.
  ASSERT_TRUE(form->BhenkouU->isEnabled());
  Click(form->BhenkouU);  // an empty level stays
  EXPECT_EQ(Cell(form->SGuser, 1, kUserLevel), QString());
  // Marking: one row at a time; a row without a name does not react.
  ClickCell(form->SGuser, 2, kUserName);
  EXPECT_EQ(Cell(form->SGuser, 2, kUserMark), QStringLiteral("*"));
  EXPECT_EQ(Cell(form->SGuser, 1, kUserMark), QString());
  EXPECT_TRUE(form->BdelU->isEnabled());
  ClickCell(form->SGuser, 10, kUserName);
  EXPECT_EQ(Cell(form->SGuser, 2, kUserMark), QStringLiteral("*"));
  Click(form->BdelU);
  for (int c = 0; c < 5; ++c) EXPECT_EQ(Cell(form->SGuser, 2, c), QStringLiteral("="));
  EXPECT_FALSE(form->BdelU->isEnabled());
  // Row 50 and later are not saved: nothing is taken there, and the user is told.
  EXPECT_FALSE(EditCell(form->SGuser, 50, kUserName, QStringLiteral("五十")));
  EXPECT_EQ(Cell(form->SGuser, 50, kUserName), QString());
  EXPECT_EQ(BoxTexts(), QStringList{kUserCapacityText});
  script.Clear();
  ASSERT_TRUE(EditCell(form->SGuser, 1, kUserLevel, QStringLiteral("2")));
  Click(form->BBsaveU);
  EXPECT_EQ(Read(kScrt).count("\r\n"), 2);
  EXPECT_TRUE(platform::FromCp932(Read(kScrt)).startsWith(QStringLiteral("3,先生,pbkdf2$")));
  EXPECT_TRUE(platform::FromCp932(Read(kScrt)).contains(QStringLiteral("\r\n2,一郎,pbkdf2$")));
  EXPECT_EQ(Cell(form->SGuser, 2, kUserName), QString());

  // All menus after row 0's level: 3 -> 0 "なし", then 1 "生徒".
  Click(form->Bhenkouall);
  EXPECT_EQ(Cell(form->SGninsyou, 2, kMenuLevelName), QStringLiteral("なし"));
  Click(form->Bhenkouall);
  EXPECT_EQ(Cell(form->SGninsyou, 1, kMenuLevelName), QStringLiteral("生徒"));
  // Legend mode on and off: a second click on the same legend ends it, and a click only marks.
  Click(Legend("Lnin3"));
  Click(Legend("Lnin3"));
  ClickCell(form->SGninsyou, 2, kMenuLevel);
  EXPECT_EQ(Cell(form->SGninsyou, 2, kMenuMark), QStringLiteral("*"));
  EXPECT_TRUE(form->Bhenkou->isEnabled());
  // Closing asks about the rights (the users were saved) and saves them on Yes.
  script.Push(ui::Answer::Yes);
  Click(form->BBclose);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("認証設定の変更を保存しますか？")});
  EXPECT_EQ(Read(kRights), Crlf({"1,スタートメニュー,1", "101,書誌登録,1", "201,カウンター,1"}));
}

TEST_F(NinsyouFormTest, SavesWaitForTheLocksAndKeepOtherTerminalsChanges) {
  Put(kSystem, Crlf({"1,1,", "3,1,2,", "7,1,"}));
  Put(kScrt, Crlf({"3,先生,x"}));
  Put(kRights, Crlf({"1,スタートメニュー,0", "101,書誌登録,0"}));
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\ninsyouuser_H.txt"), "5\r\n");
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\ninsyou_H.txt"), "5\r\n");
  Create();
  EXPECT_EQ(form->Lhaita->text(), QStringLiteral("排他無効"));
  ASSERT_TRUE(EditCell(form->SGuser, 1, kUserName, QStringLiteral("新人")));
  ASSERT_TRUE(TypeOnCell(form->SGuser, QStringLiteral("pw")));
  ASSERT_TRUE(TypeOnCell(form->SGuser, QStringLiteral("1")));
  ClickCell(form->SGninsyou, 1, kMenuNumber);
  Click(form->Bhenkou);
  Click(form->BBsaveU);
  Click(form->BBsaveN);
  EXPECT_EQ(BoxTexts(), (QStringList{QStringLiteral("排他抑制の為に更新できません！"),
                                     QStringLiteral("排他抑制の為に更新できません！")}));
  EXPECT_EQ(Read(kScrt), Crlf({"3,先生,x"}));
  EXPECT_EQ(Read(kRights), Crlf({"1,スタートメニュー,0", "101,書誌登録,0"}));
  EXPECT_TRUE(program.usersChanged);  // nothing written: closing still asks
  EXPECT_TRUE(program.rightsChanged);

  // Meanwhile another terminal added a user and changed a menu; then the locks are free.
  Put(kScrt, Crlf({"3,先生,x", "2,別端末," + store::users::HashPassword(QStringLiteral("b"), 1000)}));
  Put(kRights, Crlf({"1,スタートメニュー,2", "101,書誌登録,0"}));
  QFile::remove(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\ninsyouuser_H.txt")));
  QFile::remove(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\ninsyou_H.txt")));
  script.Clear();
  Click(form->BBsaveU);
  Click(form->BBsaveN);
  EXPECT_TRUE(BoxTexts().isEmpty());
  EXPECT_EQ(Read(kRights), Crlf({"1,スタートメニュー,2", "101,書誌登録,1"}));
  const QStringList lines = platform::FromCp932(Read(kScrt)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("3,先生,pbkdf2$")));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2,別端末,pbkdf2$")));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("1,新人,pbkdf2$")));
  EXPECT_EQ(Cell(form->SGuser, 1, kUserName), QStringLiteral("別端末"));
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\ninsyou_H.txt"))));
}

TEST_F(NinsyouFormTest, MissingRightsFileAndTemplate) {
  QFile::remove(platform::MapPath(QStringLiteral("\\LX4\\ninsyou.lxi")));
  Create();
  QApplication::processEvents();
  EXPECT_EQ(BoxTexts(), (QStringList{kTemplateMissingText, kRightsUnavailableText}));
  EXPECT_EQ(Cell(form->SGninsyou, 0, kMenuNumber), QString());
}

// A rights file that gives its menu twice: the higher level is asked, and the file is named so that it is set
// again.
TEST_F(NinsyouFormTest, ItsMenuGivenTwiceAsksTheHigherLevelAndNamesTheFile) {
  Put(kSystem, Crlf({"1,1,", "3,0,5,", "7,1,"}));
  Put(kRights, Crlf({"1,スタートメニュー,0", "3,認証設定,2", "3,認証設定,0"}));
  Put(kScrt, Crlf({"3,先生," + store::users::HashPassword(QStringLiteral("sensei"), 1000)}));
  int asked = 0;
  program.askLogin = [&](QString&, QString&) { return ++asked, false; };
  form = std::make_unique<TMainForm>(program);
  EXPECT_FALSE(form->started());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(BoxTexts().value(0), menus::kNinsyouGivenTwiceText);
  EXPECT_TRUE(BoxTexts().value(0).contains(QStringLiteral("\\LXBASEGYO\\LXI\\ninsyou.lxi")));
  form.reset();
  QApplication::processEvents();
}

TEST_F(NinsyouFormTest, ItsOwnMenuLevelIsAskedAtStart) {
  Put(kSystem, Crlf({"1,1,", "3,0,5,", "7,1,"}));
  Put(kRights, Crlf({"1,スタートメニュー,0", "3,認証設定,2"}));
  Put(kScrt, Crlf({"3,先生," + store::users::HashPassword(QStringLiteral("sensei"), 1000),
                   "1,生徒," + store::users::HashPassword(QStringLiteral("seito"), 1000)}));
  QList<QPair<QString, QString>> answers;
  int asked = 0;
  program.askLogin = [&](QString& user, QString& password) {
    ++asked;
    if (answers.isEmpty()) return false;
    user = answers.front().first;
    password = answers.takeFirst().second;
    return true;
  };
  // A pupil is below the level, a wrong password fails, then the teacher gets in.
  answers = {{QStringLiteral("生徒"), QStringLiteral("seito")}, {QStringLiteral("先生"), QStringLiteral("x")},
             {QStringLiteral("先生"), QStringLiteral("sensei")}};
  Create();
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(BoxTexts(), (QStringList{ui::kLoginRefusedText, ui::kLoginRefusedText}));
  Click(form->BBclose);
  form.reset();

  // Given up: the program ends without its start steps (no launch-record line).
  script.Clear();
  answers.clear();
  asked = 0;
  program = CNinsyou{};
  program.askLogin = [&](QString&, QString&) { return ++asked, false; };
  form = std::make_unique<TMainForm>(program);
  EXPECT_FALSE(form->started());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt")), QByteArray());
  form.reset();
  QApplication::processEvents();

  // Login switched off on this terminal: nothing is asked.
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,0", "20,0"}));
  asked = 0;
  program = CNinsyou{};
  program.askLogin = [&](QString&, QString&) { return ++asked, false; };
  Create();
  EXPECT_EQ(asked, 0);
  form.reset();
  QApplication::processEvents();

  // The terminal file deleted, or two code-20 lines that disagree: the login stays and is asked (a deleted
  // file turned it off, and the file made again said "20,0").
  for (const QByteArray& file : {QByteArray(), Crlf({"0,0", "20,0", "20,1"})}) {
    QFile::remove(platform::MapPath(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")));
    if (!file.isEmpty()) Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), file);
    asked = 0;
    program = CNinsyou{};
    program.askLogin = [&](QString&, QString&) { return ++asked, false; };
    form = std::make_unique<TMainForm>(program);
    EXPECT_FALSE(form->started());
    EXPECT_EQ(asked, 1);
    form.reset();
    QApplication::processEvents();
  }
}

// Departure: with the login in force and a login file lost, the program is the way back: on the main
// terminal only, to set the login again, the user file then written whole (a login is checked where it is
// named: a deleted file must not remove the login, nor lock the school out for good).
TEST_F(NinsyouFormTest, LostLoginFilesAreSetAgainOnTheMainTerminalOnly) {
  Put(kSystem, Crlf({"1,1,", "3,0,5,", "7,1,"}));
  Put(kScrt, QByteArray());  // emptied on the share
  int asked = 0;
  program.askLogin = [&](QString&, QString&) { return ++asked, false; };
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,1", "20,1"}));
  form = std::make_unique<TMainForm>(program);
  EXPECT_FALSE(form->started());
  EXPECT_EQ(BoxTexts(), QStringList{kLoginResetMainOnlyText});
  form.reset();
  QApplication::processEvents();

  script.Clear();
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,0", "20,1"}));
  program = CNinsyou{};
  program.askLogin = [&](QString&, QString&) { return ++asked, false; };
  Create();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(BoxTexts().value(0), kLoginResetText);
  EXPECT_TRUE(program.resettingLogin);
  EXPECT_FALSE(form->Bwebman->isEnabled());
  // What the file held before is not kept: the login is the grid's alone.
  program.users[0].name = QStringLiteral("先生");
  program.users[0].level = QStringLiteral("3");
  program.users[0].newPassword = QStringLiteral("sensei");
  program.users[0].edited = true;
  QStringList current{QStringLiteral("3,誰か,") + store::users::HashPassword(QStringLiteral("x"), 1000)};
  ASSERT_EQ(MergeLoginUsers(program, current), 0);
  ASSERT_EQ(current.size(), 1);
  EXPECT_TRUE(current[0].startsWith(QStringLiteral("3,先生,pbkdf2$"))) << current[0].toStdString();
}

// The real executable, started on a PC with settings, closed by its caption.
TEST(LX4ninsyouProgram, StartsAndClosesThroughTheFrame) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/LX4ninsyou");
  ASSERT_TRUE(QFile::exists(exe));
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
  Put(kSystem, Crlf({"1,0,", "3,0,5,", "7,1,"}));
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,4"}));
  Put(kRights, Crlf({"1,スタートメニュー,0"}));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_LOG", logs.path() + "/ui.log");
  env.insert("LX_UI_ANSWERS", logs.path() + "/answers.txt");
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(roots.base());
  p.start(exe, {QStringLiteral("0")});
  ASSERT_TRUE(p.waitForStarted(10000));
  const QString record = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu4.txt"));
  ASSERT_TRUE(lx::testing::WaitForFileText(record, QStringLiteral("3,LXBASEV4・認証設定")));
  EXPECT_EQ(platform::RequestClose(QStringLiteral("lx4ninsyou003"), QStringLiteral("LXBASEV4・認証設定"), 10000),
            platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  QByteArray b;
  platform::ReadWholeFile(record, b);
  EXPECT_EQ(b, QByteArray());
  const QString log = frame::test::OpLogSinceStart();
  EXPECT_TRUE(log.contains(QStringLiteral(",3,起動,003001,"))) << log.toStdString();
}

}  // namespace
}  // namespace lx::ninsyou
