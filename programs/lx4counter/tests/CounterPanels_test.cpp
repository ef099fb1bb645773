// The counter's user panels and reservation-file panel, headless on fresh roots: users registered from the
// lending and the reservation page (the files written byte for byte, an update keeping the lines it does not
// edit), the refusals, the user search, and the reservation lists edited, saved and deleted from the file panel.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

#include "C_counter.h"
#include "C_userpanels.h"
#include "C_yoyakuedit.h"
#include "U_counter.h"
#include "UserPanels.h"
#include "YoyakuPanels.h"
#include "CounterWindowFixture.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/reservations/CounterUserFile.h"
#include "store/users/UserIndex.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::counter {
namespace {

using circulation::testing::Kasi;
using namespace lx::ui::testing;

const QString kUser = QStringLiteral("1012240005");   // 2年3組15席 山田　花子
const QString kOther = QStringLiteral("1012240009");  // 2年1組4席 佐藤　一郎, borrower of 125
const QString kNewStaff = QStringLiteral("2012000007");
const QString kNewGeneral = QStringLiteral("3012000005");
const QString kCounters = QStringLiteral("11,0\r\n12,0\r\n13,0,0,0,0,0\r\n14,0,0,0,0,0,0,0,0,0,0,0\r\n");

class CounterPanelsTest : public testing::CounterWindowTest {
 protected:
  void SetUp() override {
    CounterWindowTest::SetUp();
    PutKasiinfo(2024, 100, 1, 1, 20);
    PutPupil(kUser, "2", "3", "15", "山田　花子");
    PutPupil(kOther, "2", "1", "4", "佐藤　一郎");
    Item(123, 0, 5, "はらぺこあおむし", "913");
    Item(125, 0, 7, "星の王子さま", "953");
    // Lent, and not reserved: the reservation tests give it its list and mark (a mark without its list is what
    // the start-up check warns of).
    PutKasi(0, 7, Kasi{1, 0, 1, 3, 1, kOther.toLongLong(), 20240601, 20240615, 20240601, 0, 0});
  }
  void Start() {
    CounterWindowTest::Start();
    users = form->UserPanels;
    yoyaku = form->YoyakuPanels;
  }
  static QString ListFile(const QString& head, const QStringList& waiting) {
    QString text = "0,0\r\n1," + QString::number(waiting.size()) + "\r\n" + head;
    for (const QString& w : waiting) text += "9," + w + "\r\n";
    return text;
  }

  // A click on the line of `list` that reads `text`.
  static void ClickLine(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << qPrintable(text) << " is not listed";
    ClickCell(list, list->row(found[0]));
  }

  TUserPanels* users = nullptr;
  TYoyakuPanels* yoyaku = nullptr;
};

TEST_F(CounterPanelsTest, NewStaffMemberIsRegisteredAtTheLendingPageAndBorrowsAtOnce) {
  Start();
  Type(form->Ekasiuserbar, kNewStaff);
  ASSERT_FALSE(users->Pmkuser->isHidden());
  EXPECT_EQ(users->Lmkusermode->text(), kNewStaffCaption);
  EXPECT_FALSE(users->Psyokuin->isHidden());
  EXPECT_TRUE(users->Pseito->isHidden());
  EXPECT_TRUE(users->Pgaibu->isHidden());
  EXPECT_EQ(users->CBsyozoku->count(), 3);
  EXPECT_EQ(users->CBsyozoku->currentIndex(), -1);
  EXPECT_TRUE(form->PCcounter->isEnabled());  // a new registration leaves the pages usable
  Choose(users->CBsyozoku, 2);
  EXPECT_EQ(users->CBsyozoku->currentIndex(), 2);
  Retype(users->Ename, QStringLiteral("鈴木 一"));  // a half-width blank becomes the full-width one
  Click(users->Buseradd);
  EXPECT_TRUE(script.boxes().isEmpty()) << Texts().join('|').toStdString();
  EXPECT_EQ(Text("LXBASEGYO/KASIDASI/T00/" + kNewStaff),
            "0,1\r\n1," + kNewStaff + "\r\n2,0\r\n3,2\r\n4,3\r\n7,鈴木　一\r\n" + kCounters);
  EXPECT_TRUE(users->Pmkuser->isHidden());
  EXPECT_EQ(program->newUserMode, 0);
  EXPECT_EQ(form->Lkasiuserinfo->text(), "3:理科・鈴木　一");
  EXPECT_FALSE(Exists("LXBASEGYO/HAITA/" + kNewStaff + "_H.txt"));
  // The registered user is the one in hand: the next item is lent to them (the page reads the new file as a
  // scan does; a departure, listed in docs/ARCHITECTURE.md: a user line alone lent to nobody in hand).
  Type(form->Ekasisiryoubar, Item10(123));
  ASSERT_EQ(form->CLBkasisiryou->count(), 1);
  Click(form->Bkasisyori);
  EXPECT_EQ(Record(0, 5).userId, kNewStaff.toLongLong());
}

TEST_F(CounterPanelsTest, GeneralUserIsRegisteredFromTheReservationPage) {
  Start();
  FKey(3);
  Type(form->Eyoyakuuserbar, kNewGeneral);
  ASSERT_FALSE(users->Pmkuser->isHidden());
  EXPECT_EQ(users->Lmkusermode->text(), kNewGeneralCaption);
  EXPECT_FALSE(users->Pgaibu->isHidden());
  EXPECT_TRUE(users->Psyokuin->isHidden());
  Retype(users->Ename, QStringLiteral("田中 次郎"));
  Retype(users->Eadrs, QStringLiteral("市内1-2,3"));  // a comma would split the line
  Retype(users->Erenrakusaki, QStringLiteral("03-1234"));
  Click(users->Buseradd);
  EXPECT_TRUE(script.boxes().isEmpty()) << Texts().join('|').toStdString();
  EXPECT_EQ(Text("LXBASEGYO/KASIDASI/E00/" + kNewGeneral),
            "0,1\r\n1," + kNewGeneral + "\r\n2,0\r\n3,3\r\n7,田中　次郎\r\n8,市内1-2，3\r\n9,03-1234\r\n" + kCounters);
  EXPECT_EQ(program->desk.page, circulation::kPageReservation);
  EXPECT_EQ(form->Eyoyakuuserbar->text(), kNewGeneral);
  EXPECT_EQ(form->Lyoyakuuserinfo->text(), "一般・田中　次郎");
  EXPECT_TRUE(users->Pmkuser->isHidden());
}

TEST_F(CounterPanelsTest, UpdateRegistrationChangesOnlyTheLinesItEdits) {
  // A pupil not yet carried into this school year, with the name as typed and a my-page account.
  const QString before = "0,2,未更新\r\n1," + kUser + "\r\n2,0\r\n3,1\r\n4,2\r\n5,3\r\n6,15\r\n7,山田　花子\r\n"
                         "10,やまだ　はなこ\r\n11,3\r\n12,5\r\n13,1,0,0,0,0\r\n14,0,0,0,0,0,0,0,0,0,0,2\r\n81,hanako\r\n";
  WriteText("LXBASEGYO/KASIDASI/S24/" + kUser, before);
  Start();
  Type(form->Ekasiuserbar, kUser);
  ASSERT_FALSE(users->Pmkuser->isHidden());
  EXPECT_EQ(users->Lmkusermode->text(), kUpdateCaption);
  EXPECT_FALSE(users->Pseito->isHidden());
  EXPECT_EQ(users->Enen->text(), "2");
  EXPECT_EQ(users->Ekumi->text(), "3");
  EXPECT_EQ(users->Eseki->text(), "15");
  EXPECT_EQ(users->Ename->text(), "山田　花子");
  EXPECT_FALSE(form->PCcounter->isEnabled());
  Retype(users->Enen, "3");
  Retype(users->Ekumi, "1");
  Retype(users->Eseki, "7");
  Click(users->Buseradd);
  EXPECT_TRUE(script.boxes().isEmpty()) << Texts().join('|').toStdString();
  QString after = before;
  after.replace("0,2,未更新\r\n", "0,1\r\n").replace("4,2\r\n5,3\r\n6,15\r\n", "4,3\r\n5,1\r\n6,7\r\n");
  EXPECT_EQ(Text("LXBASEGYO/KASIDASI/S24/" + kUser), after);
  EXPECT_TRUE(form->PCcounter->isEnabled());
  EXPECT_EQ(form->Lkasiuserinfo->text(), "3年1組7席・山田　花子");

  // From the reservation page the fields start empty; what stays empty keeps its line.
  WriteText("LXBASEGYO/KASIDASI/S24/" + kUser, before);
  FKey(3);
  Type(form->Eyoyakuuserbar, kUser);
  ASSERT_FALSE(users->Pmkuser->isHidden());
  EXPECT_TRUE(users->Enen->text().isEmpty());
  EXPECT_TRUE(form->PCcounter->isEnabled());
  Retype(users->Enen, "3");
  Click(users->Buseradd);
  QString onlyGrade = before;
  onlyGrade.replace("0,2,未更新\r\n", "0,1\r\n").replace("4,2\r\n", "4,3\r\n");
  EXPECT_EQ(Text("LXBASEGYO/KASIDASI/S24/" + kUser), onlyGrade);
  EXPECT_EQ(form->Lyoyakuuserinfo->text(), "3年3組15席・山田　花子");
}

TEST_F(CounterPanelsTest, RegistrationNeverReplacesAFileAndReportsARefusedLock) {
  Start();
  Type(form->Ekasiuserbar, kNewStaff);
  ASSERT_FALSE(users->Pmkuser->isHidden());
  // Another terminal registered the card meanwhile.
  const QString theirs = "0,1\r\n1," + kNewStaff + "\r\n2,0\r\n3,2\r\n4,1\r\n7,別の人\r\n" + kCounters;
  WriteText("LXBASEGYO/KASIDASI/T00/" + kNewStaff, theirs);
  Retype(users->Ename, QStringLiteral("鈴木　一"));
  Click(users->Buseradd);
  EXPECT_EQ(Texts(), QStringList({kUserFileExistsText, kRegisterFailedText + "-5"}));
  EXPECT_EQ(Text("LXBASEGYO/KASIDASI/T00/" + kNewStaff), theirs);
  EXPECT_FALSE(users->Pmkuser->isHidden());
  // The lock of the user held by another terminal.
  QFile::remove(Path("LXBASEGYO/KASIDASI/T00/" + kNewStaff));
  WriteText("LXBASEGYO/HAITA/" + kNewStaff + "_H.txt", "7\r\n");
  Click(users->Buseradd);
  EXPECT_EQ(Texts().mid(2), QStringList({store::reservations::kCounterUserLockRefusedText, kRegisterFailedText + "-999"}));
  EXPECT_FALSE(Exists("LXBASEGYO/KASIDASI/T00/" + kNewStaff));
  // "登録中止" closes the panel and empties the user field.
  Click(users->Busercan);
  EXPECT_TRUE(users->Pmkuser->isHidden());
  EXPECT_EQ(program->newUserMode, 0);
  EXPECT_TRUE(form->Ekasiuserbar->text().isEmpty());
  // F8 hides a panel opened again.
  Type(form->Ekasiuserbar, kNewGeneral);
  ASSERT_FALSE(users->Pmkuser->isHidden());
  EXPECT_EQ(users->Lmkusermode->text(), kNewGeneralCaption);
  FKey(8);
  EXPECT_TRUE(users->Pmkuser->isHidden());
}

TEST_F(CounterPanelsTest, FieldOrderAndTheDepartmentList) {
  const struct {
    int field, kind, next;
  } cases[] = {{kEnen, 1, kEkumi},   {kEkumi, 1, kEseki},  {kEseki, 1, kEname},           {kEname, 1, kBuseradd},
               {kEname, 2, kBuseradd}, {kEname, 3, kEadrs}, {kEadrs, 3, kErenrakusaki}, {kErenrakusaki, 3, kBuseradd}};
  for (const auto& c : cases) EXPECT_EQ(NextNewUserField(c.field, c.kind), c.next) << c.field << "/" << c.kind;
  EXPECT_EQ(UserFieldText(QStringLiteral(" a b,c\"d ")), QStringLiteral("a　b，c”d"));
  // Enter in the fields of the shown panel moves the focus along that order.
  {
    Start();
    form->show();
    form->activateWindow();
    QApplication::processEvents();
    Type(form->Ekasiuserbar, kNewGeneral);
    ASSERT_FALSE(users->Pmkuser->isHidden());
    EXPECT_TRUE(users->Ename->hasFocus());
    const auto enter = [](QWidget* w) {
      QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(w, &e);
    };
    enter(users->Ename);
    EXPECT_TRUE(users->Eadrs->hasFocus());
    enter(users->Eadrs);
    EXPECT_TRUE(users->Erenrakusaki->hasFocus());
    enter(users->Erenrakusaki);
    EXPECT_TRUE(users->Buseradd->hasFocus());
    Click(users->Busercan);
    EXPECT_TRUE(form->Ekasiuserbar->hasFocus());
    Type(form->Ekasiuserbar, kUser.left(9) + "8");  // a pupil with no file
    EXPECT_TRUE(users->Enen->hasFocus());
    for (QLineEdit* f : {users->Enen, users->Ekumi, users->Eseki}) enter(f);
    EXPECT_TRUE(users->Ename->hasFocus());
    enter(users->Ename);
    EXPECT_TRUE(users->Buseradd->hasFocus());
    Click(users->Busercan);
    form.reset();
    program.reset();
  }

  // "設定" runs the code-table program with the department table's number and reads the list again.
  WriteText("KYOUKA.new", "1:国語\r\n2:数学\r\n3:理科\r\n4:社会\r\n");
  const QString fake = platform::MapPath(QStringLiteral("\\LX4\\Bin")) + QStringLiteral("/lx4kobetuenv");
  QDir().mkpath(QFileInfo(fake).path());
  QFile f(fake);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\necho \"$@\" > \"$LX_DATA_ROOT/kobetu.txt\"\n"
          "cp \"$LX_DATA_ROOT/KYOUKA.new\" \"$LX_DATA_ROOT/LXBASEGYO/LXI/KYOUKA.csv\"\n");
  f.close();
  QFile::setPermissions(fake, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  Start();
  Type(form->Ekasiuserbar, kNewStaff);
  Click(users->Bsyozoku);
  EXPECT_EQ(Text("kobetu.txt"), "6\n");
  ASSERT_EQ(users->CBsyozoku->count(), 4);
  Choose(users->CBsyozoku, 3);
  Retype(users->Ename, QStringLiteral("鈴木　一"));
  Click(users->Buseradd);
  EXPECT_TRUE(Text("LXBASEGYO/KASIDASI/T00/" + kNewStaff).contains("\r\n4,4\r\n"));
  EXPECT_EQ(form->Lkasiuserinfo->text(), "4:社会・鈴木　一");
}

TEST_F(CounterPanelsTest, UserSearchHandsTheChosenIdToThePageInFront) {
  store::users::UpdateUserIndex(1, QStringLiteral("山田　花子"), kUser);
  store::users::UpdateUserIndex(1, QStringLiteral("佐藤　一郎"), kOther);
  Start();
  ASSERT_TRUE(users->Puskensaku->isHidden());
  ClickMenuBarItem(users->N31);
  ASSERT_FALSE(users->Puskensaku->isHidden());
  EXPECT_TRUE(users->CBken0->isChecked() && users->CBken1->isChecked() && users->CBken2->isChecked());
  Retype(users->Eusname, QStringLiteral("山田"));
  Enter(users->Eusname);
  ASSERT_EQ(users->LBkensakudata->count(), 1);
  EXPECT_EQ(users->LBkensakudata->item(0)->text(), kUser + ",山田　花子,生徒,2年3組15席,");
  // Blanks alone are a name of no part: nobody is found.
  Retype(users->Eusname, QStringLiteral(" "));
  Enter(users->Eusname);
  EXPECT_EQ(users->LBkensakudata->count(), 0);
  Retype(users->Eusname, QStringLiteral("山田"));
  // Without pupils nobody is found; an empty name leaves the list as it is.
  Click(users->CBken0);
  Enter(users->Eusname);
  EXPECT_EQ(users->LBkensakudata->count(), 0);
  Click(users->CBken0);
  Enter(users->Eusname);
  Retype(users->Eusname, {});
  Enter(users->Eusname);
  ASSERT_EQ(users->LBkensakudata->count(), 1);
  // The lending page in front takes the ID.
  ClickCell(users->LBkensakudata, 0);
  EXPECT_TRUE(users->Puskensaku->isHidden());
  EXPECT_EQ(form->Ekasiuserbar->text(), kUser);
  // The return page in front: only hidden.
  FKey(2);
  ClickMenuBarItem(users->N31);
  Retype(users->Eusname, QStringLiteral("佐藤 一郎"));
  Enter(users->Eusname);
  ASSERT_EQ(users->LBkensakudata->count(), 1);
  ClickCell(users->LBkensakudata, 0);
  EXPECT_TRUE(users->Puskensaku->isHidden());
  EXPECT_EQ(form->Ekasiuserbar->text(), kUser);
  EXPECT_TRUE(form->Eyoyakuuserbar->text().isEmpty());
  // The reservation page in front takes it into its user field.
  FKey(3);
  ClickMenuBarItem(users->N31);
  Retype(users->Eusname, QStringLiteral("一郎"));
  Enter(users->Eusname);
  ASSERT_EQ(users->LBkensakudata->count(), 1);
  ClickCell(users->LBkensakudata, 0);
  EXPECT_EQ(form->Eyoyakuuserbar->text(), kOther);
  // The menu item closes an open panel; so do the link and any key in a user field.
  ClickMenuBarItem(users->N31);
  ClickMenuBarItem(users->N31);
  EXPECT_TRUE(users->Puskensaku->isHidden());
  ClickMenuBarItem(users->N31);
  Retype(users->Eusname, QStringLiteral("山田"));
  Enter(users->Eusname);
  Click(users->LclosePus);
  EXPECT_TRUE(users->Puskensaku->isHidden());
  EXPECT_TRUE(users->Eusname->text().isEmpty());
  EXPECT_EQ(users->LBkensakudata->count(), 0);
  ClickMenuBarItem(users->N31);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
  QApplication::sendEvent(form->Eyoyakuuserbar, &key);
  EXPECT_TRUE(users->Puskensaku->isHidden());
}

TEST_F(CounterPanelsTest, F4ListsTheReservationFilesOrSaysThereAreNone) {
  Start();
  FKey(4);
  EXPECT_EQ(Texts(), QStringList({kNoYoyakuFilesText}));
  EXPECT_TRUE(yoyaku->Pyoyakukakunin->isHidden());
  const QString head = "2,0\r\n3,0\r\n4,125\r\n5,星の王子さま\r\n6,0\r\n7,7\r\n";
  WriteText("LXBASEDAT/YOYAKU/Y000125.txt", ListFile(head, {kUser + ",2年3組15席・山田　花子"}));
  WriteText("LXBASEDAT/YOYAKU/H000012.txt", ListFile("2,0\r\n3,0\r\n4,12\r\n5,星の王子さま\r\n6,-1\r\n7,-1\r\n8,125\r\n",
                                                    {kUser + ",2年3組15席・山田　花子"}));
  WriteText("LXBASEDAT/YOYAKU/Y000124.txt", ListFile("2,0\r\n3,0\r\n4,124\r\n5,x\r\n6,-1\r\n7,-1\r\n", {}));
  WriteText("LXBASEDAT/hukuhon/HUKU12.txt", "a,12\r\nb,0\r\nc,k\r\nd,y\r\ne,0\r\n1,125,0,7,1,k,y\r\n2,124,0,6,1,0,0\r\n");
  FKey(4);
  ASSERT_FALSE(yoyaku->Pyoyakukakunin->isHidden());
  EXPECT_FALSE(yoyaku->Padd1->isHidden());
  EXPECT_FALSE(yoyaku->Padd2->isHidden());
  EXPECT_EQ(form->PCcounter->currentIndex(), 2);
  QStringList files = Lines(yoyaku->LByoyakufile);
  EXPECT_EQ(files.size(), 3);
  EXPECT_EQ(files.last(), "H000012.txt");

  // A group file shows the group and the copy held or reserved.
  ClickLine(yoyaku->LByoyakufile, "H000012.txt");
  EXPECT_EQ(form->Lhukuhon->text(), "この資料は複本です。複本番号：12-1");
  EXPECT_EQ(form->Eyoyakusiryoubar->text(), "125");
  EXPECT_FALSE(yoyaku->Lhukuhoninfo->text().isEmpty());
  EXPECT_EQ(form->CLByoyakudata->count(), 1);
  EXPECT_FALSE(yoyaku->Byoyakuallcheck2->isEnabled());
  // A file without its lending-record place; a name that is no file name; a file gone meanwhile.
  ClickLine(yoyaku->LByoyakufile, "Y000124.txt");
  EXPECT_EQ(Texts().last(), kNoBookReferenceText);
  const qsizetype shown = script.boxes().size();
  yoyaku->LByoyakufileClick("Y12.txt");  // such a name is never listed: the guard is called directly
  EXPECT_EQ(script.boxes().size(), shown);
  EXPECT_EQ(form->CLByoyakudata->count(), 0);
  QFile::remove(Path("LXBASEDAT/YOYAKU/Y000124.txt"));
  ClickLine(yoyaku->LByoyakufile, "Y000124.txt");
  EXPECT_EQ(Texts().last(), kYoyakuFileMissingText);
  EXPECT_EQ(Lines(yoyaku->LByoyakufile), files);  // the list stays while files are opened

  // The page's reset drops the panel.
  ForgetYoyakuFilePanel(*program);
  form->ShowDeskAgain();
  EXPECT_TRUE(yoyaku->Pyoyakukakunin->isHidden());
  EXPECT_EQ(yoyaku->LByoyakufile->count(), 0);
  FKey(4);
  // F4 again closes the panel; "閉じる" goes back to the lending page.
  FKey(4);
  EXPECT_TRUE(yoyaku->Pyoyakukakunin->isHidden());
  EXPECT_TRUE(yoyaku->Padd1->isHidden());
  FKey(4);
  Click(yoyaku->Bcloseykaku);
  EXPECT_TRUE(yoyaku->Pyoyakukakunin->isHidden());
  EXPECT_EQ(yoyaku->LByoyakufile->count(), 0);
  EXPECT_EQ(form->PCcounter->currentIndex(), 0);
}

TEST_F(CounterPanelsTest, ThePanelsAreDraggedWithTheMouse) {
  Start();
  for (QWidget* panel : {users->Pmkuser, users->Puskensaku, yoyaku->Pyoyakukakunin}) {
    const QPoint start = panel->pos();
    const auto mouse = [panel](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
      QMouseEvent e(type, QPointF(5, 5), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    buttons, Qt::NoModifier);
      QCoreApplication::sendEvent(panel, &e);
    };
    mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {130, 90}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {140, 95}, Qt::NoButton);
    EXPECT_EQ(panel->pos(), start + QPoint(40, -5));
  }
}

class YoyakuEditTest : public CounterPanelsTest {
 protected:
  // The lent book 125 is reserved: every test here gives it its list.
  void SetUp() override {
    CounterPanelsTest::SetUp();
    PutKasi(0, 7, Kasi{1, 1, 1, 3, 1, kOther.toLongLong(), 20240601, 20240615, 20240601, 0, 0});
  }
  const QString a = kUser + ",2年3組15席・山田　花子";
  const QString b = QStringLiteral("1012240010,2年1組5席・田中　三郎");
  const QString c = QStringLiteral("1012240011,2年1組6席・木村　四郎");
  const QString head = QStringLiteral("2,0\r\n3,0\r\n4,125\r\n5,星の王子さま\r\n6,0\r\n7,7\r\n");
  void Open(const QString& file = QStringLiteral("Y000125.txt")) {
    Start();
    FKey(4);
    ASSERT_FALSE(yoyaku->Pyoyakukakunin->isHidden());
    ClickLine(yoyaku->LByoyakufile, file);
  }
  void Check(int row) { ClickCheck(form->CLByoyakudata, row); }
};

TEST_F(YoyakuEditTest, RemovedEntriesAreSavedThroughTheStore) {
  WriteText("LXBASEDAT/YOYAKU/Y000125.txt", ListFile(head, {a, b, c}));
  Open();
  EXPECT_TRUE(form->Lyoyakusiryouinfo->text().startsWith("000125//星の王子さま")) << form->Lyoyakusiryouinfo->text().toStdString();
  EXPECT_EQ(form->Lyoyakukasiinfo->text(), "2年1組4席･佐藤　一郎," + kOther);
  EXPECT_EQ(form->Eyoyakusiryoubar->text(), "125");
  EXPECT_EQ(Lines(form->CLByoyakudata), QStringList({a, b, c}));
  EXPECT_TRUE(yoyaku->Byoyakuallcheck2->isEnabled());
  EXPECT_FALSE(yoyaku->Bremoveyoyakusiryou2->isEnabled());
  EXPECT_FALSE(yoyaku->Bhozon2->isEnabled());
  EXPECT_EQ(program->desk.privacy.pageMark, 4);
  EXPECT_TRUE(program->desk.privacy.enabled);
  Check(1);
  EXPECT_TRUE(yoyaku->Bremoveyoyakusiryou2->isEnabled());
  Click(yoyaku->Bremoveyoyakusiryou2);
  EXPECT_EQ(Lines(form->CLByoyakudata), QStringList({a, c}));
  EXPECT_FALSE(yoyaku->Bremoveyoyakusiryou2->isEnabled());
  ASSERT_TRUE(yoyaku->Bhozon2->isEnabled());
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000125.txt"), ListFile(head, {a, b, c}));  // not saved yet

  // No keeps the file; the list is emptied all the same.
  script.Push(ui::Answer::No);
  Click(yoyaku->Bhozon2);
  EXPECT_EQ(script.boxes().last().caption, kSaveYoyakuCaption);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000125.txt"), ListFile(head, {a, b, c}));
  EXPECT_EQ(form->CLByoyakudata->count(), 0);
  EXPECT_FALSE(yoyaku->Bhozon2->isEnabled());
  EXPECT_FALSE(program->desk.privacy.enabled);

  // Yes writes the shortened queue, the other lines unchanged.
  ClickLine(yoyaku->LByoyakufile, "Y000125.txt");
  Check(1);
  Click(yoyaku->Bremoveyoyakusiryou2);
  script.Push(ui::Answer::Yes);
  Click(yoyaku->Bhozon2);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000125.txt"), ListFile(head, {a, c}));
  EXPECT_EQ(Record(0, 7).mark, 1);
  EXPECT_FALSE(Exists("LXBASEGYO/HAITA/yoyakuY000125_H.txt"));
}

TEST_F(YoyakuEditTest, TheLastEntryGoneDeletesTheFileAndClearsTheMark) {
  WriteText("LXBASEDAT/YOYAKU/Y000125.txt", ListFile(head, {a, b}));
  Open();
  Click(yoyaku->Byoyakuallcheck2);
  Click(yoyaku->Bremoveyoyakusiryou2);
  EXPECT_EQ(form->CLByoyakudata->count(), 0);
  // The deletion answered No: nothing changes.
  script.Push(ui::Answer::Yes).Push(ui::Answer::No);
  Click(yoyaku->Bhozon2);
  ASSERT_EQ(script.boxes().size(), 2);
  EXPECT_EQ(script.boxes()[1].caption, kDeleteYoyakuCaption);
  EXPECT_EQ(script.boxes()[1].text, kDeleteYoyakuQuestion);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000125.txt"), ListFile(head, {a, b}));
  EXPECT_EQ(Record(0, 7).mark, 1);
  // Yes: the file goes, the record keeps its loan and borrower and loses its mark.
  ClickLine(yoyaku->LByoyakufile, "Y000125.txt");
  Click(yoyaku->Byoyakuallcheck2);
  Click(yoyaku->Bremoveyoyakusiryou2);
  script.Push(ui::Answer::Yes).Push(ui::Answer::Yes);
  Click(yoyaku->Bhozon2);
  EXPECT_EQ(Texts().last(), kYoyakuDeletedText);
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/Y000125.txt"));
  const store::lending::KasiRecord k = Record(0, 7);
  EXPECT_EQ(k.mark, 0);
  EXPECT_EQ(k.lent, 1);
  EXPECT_EQ(k.userId, kOther.toLongLong());
  EXPECT_EQ(KasiinfoI16(2024, 6), 0);  // reservations now
  EXPECT_EQ(form->Lcyoyakunum->text(), "0");
}

TEST_F(YoyakuEditTest, AListLockedByAnotherTerminalIsNotWritten) {
  const QString list = ListFile(head, {a, b});
  WriteText("LXBASEDAT/YOYAKU/Y000125.txt", list);
  Open();
  WriteText("LXBASEGYO/HAITA/yoyakuY000125_H.txt", "7\r\n");
  Check(0);
  Click(yoyaku->Bremoveyoyakusiryou2);
  script.Push(ui::Answer::Yes);
  Click(yoyaku->Bhozon2);
  EXPECT_EQ(Texts().last(), kYoyakuLockRefusedText);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000125.txt"), list);
  // The deletion waits for the item's lending file too.
  QFile::remove(Path("LXBASEGYO/HAITA/yoyakuY000125_H.txt"));
  WriteText("LXBASEGYO/HAITA/counter0_H.txt", "7\r\n");
  ClickLine(yoyaku->LByoyakufile, "Y000125.txt");
  Click(yoyaku->Byoyakuallcheck2);
  Click(yoyaku->Bremoveyoyakusiryou2);
  script.Push(ui::Answer::Yes).Push(ui::Answer::Yes);
  Click(yoyaku->Bhozon2);
  EXPECT_EQ(Texts().last(), kYoyakuLockRefusedText);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000125.txt"), list);
  EXPECT_EQ(Record(0, 7).mark, 1);
  EXPECT_EQ(Text("LXBASEGYO/HAITA/counter0_H.txt"), "7\r\n");
}

TEST_F(YoyakuEditTest, TheHoldersEntryCanNeitherBeCheckedNorRemoved) {
  const QString held = QStringLiteral("2,") + b + "\r\n3,20240614\r\n4,125\r\n5,星の王子さま\r\n6,0\r\n7,7\r\n";
  WriteText("LXBASEDAT/YOYAKU/Y000125.txt", ListFile(held, {a}));
  // Returned and held for the second reserver.
  const Kasi hold{0, 2, 1, 3, 1, QStringLiteral("1012240010").toLongLong(), 20240610, 20240614, 20240601, 0, 0};
  PutKasi(0, 7, hold);
  const QByteArray heldRecord = KasiAt(0, 7);
  Open();
  ASSERT_EQ(Lines(form->CLByoyakudata), QStringList({b + "/引当", a}));
  Check(0);
  EXPECT_EQ(Texts(), QStringList({kHolderNotRemovableText}));
  EXPECT_EQ(form->CLByoyakudata->item(0)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(yoyaku->Bremoveyoyakusiryou2->isEnabled());
  Click(yoyaku->Byoyakuallcheck2);
  EXPECT_EQ(form->CLByoyakudata->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(form->CLByoyakudata->item(1)->checkState(), Qt::Checked);
  Click(yoyaku->Bremoveyoyakusiryou2);
  EXPECT_EQ(Lines(form->CLByoyakudata), QStringList({b + "/引当"}));
  // Nobody waits behind the holder: the deletion is asked with the hold named; No keeps the file whole.
  script.Push(ui::Answer::Yes).Push(ui::Answer::No);
  Click(yoyaku->Bhozon2);
  ASSERT_EQ(script.boxes().size(), 3);
  EXPECT_EQ(script.boxes()[2].caption, kDeleteYoyakuCaption);
  EXPECT_EQ(script.boxes()[2].text, kDeleteHeldYoyakuQuestion);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000125.txt"), ListFile(held, {a}));
  // Yes deletes the file; the hold stays in the lending record for its holder, who was told.
  ClickLine(yoyaku->LByoyakufile, "Y000125.txt");
  Click(yoyaku->Byoyakuallcheck2);
  Click(yoyaku->Bremoveyoyakusiryou2);
  script.Push(ui::Answer::Yes).Push(ui::Answer::Yes);
  Click(yoyaku->Bhozon2);
  EXPECT_EQ(Texts().last(), kYoyakuDeletedText);
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/Y000125.txt"));
  EXPECT_EQ(KasiAt(0, 7), heldRecord);
  EXPECT_EQ(KasiinfoI16(2024, 6), 0);  // reservations now
}

TEST_F(YoyakuEditTest, TheCountdownRunningOutSavesWithoutAsking) {
  WriteText("LXBASEDAT/YOYAKU/Y000125.txt", ListFile(head, {a, b, c}));
  Open();
  Check(0);
  Click(yoyaku->Bremoveyoyakusiryou2);
  PageAction action;
  YoyakuFileViewTimeOut(*program, action);
  form->ShowDeskAgain();
  EXPECT_TRUE(script.boxes().isEmpty());
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000125.txt"), ListFile(head, {b, c}));
  EXPECT_TRUE(yoyaku->Pyoyakukakunin->isHidden());
  EXPECT_EQ(yoyaku->LByoyakufile->count(), 0);
  EXPECT_EQ(form->CLByoyakudata->count(), 0);
  EXPECT_FALSE(yoyaku->Bhozon2->isEnabled());
  EXPECT_FALSE(yoyaku->Byoyakuallcheck2->isEnabled());
  // A list emptied and timed out keeps its file: nobody agreed to the deletion.
  FKey(4);
  ClickLine(yoyaku->LByoyakufile, "Y000125.txt");
  Click(yoyaku->Byoyakuallcheck2);
  Click(yoyaku->Bremoveyoyakusiryou2);
  YoyakuFileViewTimeOut(*program, action);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000125.txt"), ListFile(head, {b, c}));
}

}  // namespace
}  // namespace lx::counter
