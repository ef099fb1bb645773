// The my-page dialog: a memo stored in its form, a new nickname made full-width, a new password checked
// against the old one and stored only as a hash, and the login refusing a wrong password with its code.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "C_info.h"
#include "U_info.h"
#include "U_mypage.h"
#include "U_mypagelogin.h"
#include "U_sintyaku.h"
#include "kiosk/KioskMypage.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "store/users/MypageFile.h"
#include "store/users/PasswordHash.h"
#include "store/users/UserFile.h"
#include "store/users/UserPaths.h"
#include "tests/InfoFixture.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::info {
namespace {

using namespace lx::ui::testing;

// A text typed into a field and ended with Enter.
void TypeAndEnter(QWidget* field, const QString& text) {
  Retype(field, text);
  Enter(field);
}

// Each test starts from one saved page of one pupil whose password equals his account name. Most
// open it with OpenMypage, hand it to a dialog of their own and read the file back after the save;
// the login tests go through the main form instead.
class InfoMypageTest : public test::InfoTest {
 protected:
  void SetUp() override {
    InfoTest::SetUp();
    ui_ = std::make_unique<ui::TestScript>();
    // The folder has to exist before the page is saved. The file name in it is the account name
    // followed by the ID, abc1012150034.
    QDir().mkpath(Data(QStringLiteral("LXBASEMYPG/97")));
    path_ = store::users::MypageFilePath(QStringLiteral("abc"), QStringLiteral("1012150034"));
    store::users::SaveMypage(path_, {QStringLiteral("0,0"),
                                     QStringLiteral("1,1012150034,abc,") +
                                         store::users::HashMypagePassword(QStringLiteral("abc"), QStringLiteral("abc")),
                                     QStringLiteral("2,abc"), QStringLiteral("9,2024/6/10,000001,星の本,")});
  }
  void TearDown() override {
    ui_.reset();
    InfoTest::TearDown();
  }
  // Reads the file anew at each call, so a test sees what was really saved and not what the dialog
  // holds.
  QStringList Lines() const {
    QStringList lines;
    store::users::LoadMypageFile(path_, lines);
    return lines;
  }
  CInfo program_;
  std::unique_ptr<ui::TestScript> ui_;
  // A store path, not a disk path: the file functions of Qt need it passed through
  // platform::MapPath first.
  QString path_;
};

// A page without its nickname line: the change says it failed, the captions of the panels are there, and
// the nickname is still written at the next save.
TEST_F(InfoMypageTest, ANicknameWithoutItsLineSaysSoAndTheCaptionsAreThere) {
  store::users::SaveMypage(path_, {QStringLiteral("0,1"),
                                   QStringLiteral("1,1012150034,abc,") +
                                       store::users::HashMypagePassword(QStringLiteral("abc"), QStringLiteral("abc"))});
  kiosk::KioskMypage page;
  // A positive result means the page was opened; the refusals in the login tests are negative
  // codes.
  ASSERT_GT(kiosk::OpenMypage(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("abc"), page), 0);
  EXPECT_FALSE(page.nicknameLine);
  TMypageDialog d(program_);
  d.SetPage(page, QString());
  QStringList captions;
  for (const QLabel* l : d.findChildren<QLabel*>()) captions << l->text();
  for (const char* c : {"パスワードの変更：", "メモの記録：", "現在のパスワード：", "新しいパスワードの再入力："})
    EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
  EXPECT_EQ(d.Mmemo->toolTip(), QStringLiteral("感想などを記入します。"));
  d.show();
  Click(Child(&d, "Lnickhenkou"));
  ASSERT_TRUE(d.Pnickname->isVisible());
  Retype(Child(&d, "Enickname"), QStringLiteral("ほし"));
  Click(Child(&d, "Bnickok"));
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("ニックネームの変更に失敗しました！（タグデータ不在）"));
  // The heading takes the new name although the box has just reported a failure, so the two checks
  // belong together.
  EXPECT_EQ(d.Lusername->text(), QStringLiteral("ほしさんのマイページ"));
}

// The dialog at its own size with every control inside it, and the notes of the nickname and memo panels.
TEST_F(InfoMypageTest, EveryControlLiesInsideTheDialogAndThePanelsCarryTheirNotes) {
  kiosk::KioskMypage page;
  ASSERT_EQ(kiosk::OpenMypage(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("abc"), page), 1);
  TMypageDialog d(program_);
  d.SetPage(page, QString());
  EXPECT_EQ(d.size(), QSize(776, 518));
  for (const QWidget* w : d.findChildren<QWidget*>()) {
    // Windows have no place inside the dialog to check, and the next line needs a parent widget.
    if (w->isWindow() || !w->parentWidget()) continue;
    // A widget's geometry is relative to its parent, so the corner is mapped through the parent.
    // Otherwise a control inside a panel would be measured from the panel's corner and could pass
    // while lying outside the dialog.
    const QRect at(w->parentWidget()->mapTo(&d, w->geometry().topLeft()), w->size());
    EXPECT_TRUE(d.rect().contains(at)) << w->objectName().toStdString() << " " << at.x() << "," << at.y() << " "
                                       << at.width() << "x" << at.height();
  }
  const std::pair<const char*, QString> notes[] = {
      {"Lnickname", QStringLiteral("あなたのニックネームを登録して下さい。")},
      {"Lnicknote", QStringLiteral("ニックネームはマイページだけで標示される名前です。")},
      {"Lzdel", QStringLiteral("既登録のメモを消去するには、＜消去＞をクリックしてから、＜追加・更新＞をクリックして下さい。")},
      {"Lpassnote", QStringLiteral("アカウントのうち、あなたが変更できるのはパスワードだけです。")},
  };
  for (const auto& [name, text] : notes) EXPECT_EQ(Child<QLabel>(&d, name)->text(), text) << name;
  // A panel that opens over the column shows above the others.
  ASSERT_TRUE(ShowActive(&d));
  Click(Child(&d, "Lnickhenkou"));
  auto* nick = Child<QLineEdit>(&d, "Enickname");
  // childAt gives the topmost visible widget at a point. A panel lying over the nickname field
  // would be returned in its place, which isVisible() alone would not show.
  EXPECT_EQ(d.childAt(nick->mapTo(&d, nick->rect().center())), nick);
}

TEST_F(InfoMypageTest, MemoNicknameAndPasswordReachTheFileAsTheyShould) {
  kiosk::KioskMypage page;
  ASSERT_EQ(kiosk::OpenMypage(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("abc"), page), 1);
  TMypageDialog d(program_);
  // The second argument is the note for a password that is still the initial one. Given here, it
  // makes Pfirst visible; other tests pass an empty text.
  d.SetPage(page, kiosk::kMypageInitialPassword);
  ASSERT_TRUE(ShowActive(&d));
  EXPECT_TRUE(d.Pfirst->isVisible());
  ClickCell(Child<QListWidget>(&d, "LBkiroku"), 0);
  ASSERT_TRUE(d.Pmemo->isVisible());
  auto* memo = Child<QPlainTextEdit>(&d, "Mmemo");
  // The memo holds a comma, a blank and, after Enter, a line break. The file is split at commas
  // and line ends, so they are stored in another form: ", " becomes ";/" and the break "__".
  Retype(memo, QStringLiteral("よかった, とても"));
  Enter(memo);
  Type(memo, QStringLiteral("またよむ"));
  ASSERT_EQ(memo->toPlainText(), QStringLiteral("よかった, とても\nまたよむ"));
  Click(Child(&d, "Bmemook"));
  Click(Child(&d, "Lnickhenkou"));
  Retype(Child(&d, "Enickname"), QStringLiteral("た ろう,"));
  Click(Child(&d, "Bnickok"));
  EXPECT_EQ(d.Lusername->text(), QStringLiteral("た　ろう，さんのマイページ"));

  // The password fields, each ended with Enter as the pupil types them.
  Click(Child(&d, "Lphenkou"));
  ASSERT_TRUE(d.Ppass->isVisible());
  EXPECT_TRUE(d.Eoldpass->hasFocus());
  // A wrong old password empties the field again, so the right one can be typed without deleting
  // anything first.
  TypeAndEnter(d.Eoldpass, QStringLiteral("xyz"));
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("現在のパスワードが不正です！"));
  EXPECT_TRUE(d.Eoldpass->text().isEmpty());
  TypeAndEnter(Child(&d, "Eoldpass"), QStringLiteral("abc"));
  EXPECT_TRUE(d.Enewpass1->hasFocus());
  TypeAndEnter(Child(&d, "Enewpass1"), QStringLiteral("hoshi7"));
  EXPECT_TRUE(d.Enewpass2->hasFocus());
  TypeAndEnter(Child(&d, "Enewpass2"), QStringLiteral("hoshi8"));
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("パスワードが一致しません！"));
  // The button stays disabled until the two new passwords agree; hoshi7 against hoshi8 must not be
  // accepted. Once they match, it is enabled and gets the focus.
  EXPECT_FALSE(d.Bpassok->isEnabled());
  TypeAndEnter(Child(&d, "Enewpass2"), QStringLiteral("hoshi7"));
  ASSERT_TRUE(d.Bpassok->isEnabled());
  EXPECT_TRUE(d.Bpassok->hasFocus());
  // Accepting the password and saving the page are two steps; the file is read only after the
  // second.
  Click(Child(&d, "Bpassok"));
  Click(Child(&d, "Bsaveexit"));

  const QStringList lines = Lines();
  ASSERT_EQ(lines.size(), 4) << lines.join('|').toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("0,1"));
  const QStringList account = lines[1].split(QLatin1Char(','));
  // Four fields: the line number, ID, account name and hash. The hash is therefore account[3] and
  // may not contain a comma itself.
  ASSERT_EQ(account.size(), 4);
  EXPECT_TRUE(store::users::VerifyPassword(QStringLiteral("hoshi7"), account[3]));
  EXPECT_FALSE(lines.join('|').contains(QStringLiteral("hoshi7"))) << "never in the clear";
  EXPECT_EQ(lines[2], QStringLiteral("2,た　ろう，"));
  EXPECT_EQ(lines[3], QStringLiteral("9,2024/6/10,000001,星の本,よかった;/とても__またよむ"));
  // The new password opens the page. The result is 2 where the page with state "0,0" gave 1; a
  // page saved without a password change gives 2 as well, so the number does not tell whether the
  // password was changed.
  ASSERT_EQ(kiosk::OpenMypage(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("hoshi7"), page), 2);
  // In an opened page the records carry a running number from 1 where the file has the line number
  // 9. The memo keeps its stored form.
  EXPECT_EQ(page.records.value(0), QStringLiteral("1,2024/6/10,000001,星の本,よかった;/とても__またよむ"));
}

TEST_F(InfoMypageTest, AWrongPasswordAtTheLoginShowsItsCode) {
  PutLines(Local(QStringLiteral("LX4LENV/INFO.txt")), {QStringLiteral("5,1")});
  TMainForm f(program_, {});
  // The password differs from the right one in case alone, so the comparison has to tell upper
  // from lower case.
  EXPECT_EQ(f.OpenMypageDialog(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("ABC"), 0), -4);
  ASSERT_GE(ui_->boxes().size(), 2);
  // Two boxes for one refusal: first the reason, then the general message with the code. That is
  // why the text before the last one is checked.
  EXPECT_EQ(ui_->boxes()[ui_->boxes().size() - 2].text, kiosk::kMypageWrongAccount);
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("マイページにアクセスできません！ err=-4"));
  EXPECT_EQ(f.OpenMypageDialog(QStringLiteral("1012150034"), QString(), QStringLiteral("abc"), 0), -2);
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("マイページにアクセスできません！ err=-2"));
}

// A pupil deleted in user management (his user file's state "0,0"; the file and the page stay) logs on at
// the kiosk with the right account: the page is not opened, as a pupil's page is before the deletion.
TEST_F(InfoMypageTest, ADeletedPupilsPageDoesNotOpenAtTheLogin) {
  PutLines(Local(QStringLiteral("LX4LENV/INFO.txt")), {QStringLiteral("5,1")});
  const QString user = store::users::UserFilePathOfId(QStringLiteral("1012150034"));
  QDir().mkpath(platform::MapPath(store::users::UserFolderPath(QStringLiteral("S15"))));
  ASSERT_EQ(store::users::SaveUserFile(user, {QStringLiteral("0,1"), QStringLiteral("1,1012150034"),
                                              QStringLiteral("7,星野　光"), QStringLiteral("81,abc")}),
            0);
  TMainForm f(program_, {});
  ASSERT_TRUE(ShowActive(&f));
  // Logs on through the panel and tells whether the page was shown. The callback has to be set
  // before the click, and it closes the page so that the click can return; a refused login leaves
  // shown false.
  const auto logOn = [&] {
    Click(Child(&f, "BBmypage"));
    Retype(f.Eid, QStringLiteral("1012150034"));
    Retype(f.Euser, QStringLiteral("abc"));
    Retype(f.Epass, QStringLiteral("abc"));
    bool shown = false;
    WhenShown(f.mypage, [&] {
      shown = true;
      f.mypage->close();
    });
    Click(f.Bmypageok);
    return shown;
  };
  // The same login works before the deletion, so the refusal afterwards can be put down to the
  // deleted user alone.
  EXPECT_TRUE(logOn());
  ASSERT_EQ(store::users::DeleteUserFile(user), 0);
  ui_->Clear();
  EXPECT_FALSE(logOn());
  ASSERT_EQ(ui_->boxes().size(), 2);
  EXPECT_EQ(ui_->boxes()[0].text, kiosk::kMypageUserDeleted);
  EXPECT_EQ(ui_->boxes()[1].text, QStringLiteral("マイページにアクセスできません！ err=-5"));
  EXPECT_EQ(Lines().size(), 4) << "the page stays as it was";
}

TEST_F(InfoMypageTest, RecordsAreAddedByNumberOrByTitle) {
  // Fixes what the button for today's date fills in.
  platform::SetTestClock(QDateTime(QDate(2024, 6, 12), QTime(10, 0)));
  kiosk::KioskMypage page;
  ASSERT_EQ(kiosk::OpenMypage(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("abc"), page), 1);
  TMypageDialog d(program_);
  d.SetPage(page, QString());
  d.show();
  // By number: the value modulo 1,000,000, shown in six digits.
  TypeAndEnter(Child(&d, "Eznum"), QStringLiteral("1000001"));
  // 1000001 modulo 1,000,000 is 1, padded to 000001, the number under which the guide book is
  // found.
  EXPECT_EQ(d.Eznum->text(), QStringLiteral("000001"));
  EXPECT_EQ(d.Ltitle2->text(), QStringLiteral("ガイドブック"));
  EXPECT_EQ(d.Ltyosya->text(), QStringLiteral("山田太郎"));
  EXPECT_TRUE(d.Psyosi->isVisible());
  Click(Child(&d, "Bagain"));
  EXPECT_TRUE(d.Psyosi->isHidden());
  TypeAndEnter(Child(&d, "Eznum"), QStringLiteral("1234"));
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("指定した資料の書誌が見つかりません。"));

  // By title: the hits, a hit taken into the fields.
  TypeAndEnter(Child(&d, "Etitle"), QStringLiteral("ぞうのはなし"));
  EXPECT_EQ(d.Lhitnum->text(), QStringLiteral("0 件"));
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("見つかりませんでした！"));
  TypeAndEnter(Child(&d, "Etitle"), QStringLiteral("ガイド"));
  ASSERT_EQ(d.LBitiran->count(), 3);
  EXPECT_EQ(d.Lhitnum->text(), QStringLiteral("3 件"));
  // Remembered so that the next check can show that picking a hit opens no message box.
  const int boxes = static_cast<int>(ui_->boxes().size());
  ClickCell(Child<QListWidget>(&d, "LBitiran"), 2);
  EXPECT_EQ(ui_->boxes().size(), boxes);
  EXPECT_EQ(d.Lznum2->text(), QStringLiteral("000003"));
  Click(Child(&d, "BsyosiOK"));
  EXPECT_EQ(d.Eznum->text(), QStringLiteral("000003"));
  // Taking a hit fills number and title and closes the panel, but adds no record yet; that needs
  // Baddkiroku.
  EXPECT_EQ(d.Etitle->text(), QStringLiteral("図書館ガイド"));
  EXPECT_TRUE(d.Psyosi->isHidden());
  Click(Child(&d, "Btoday"));
  EXPECT_EQ(d.Edate->text(), QStringLiteral("2024/06/12"));
  Click(Child(&d, "Baddkiroku"));
  // Adding empties the entry fields. The second of the two clicks in a row further down therefore
  // adds a record of three empty fields.
  EXPECT_TRUE(d.Eznum->text().isEmpty());
  // Typed by hand: a blank and a comma stay inside their fields; three empty fields are a record too.
  Retype(Child(&d, "Eznum"), QStringLiteral("12,3"));
  Retype(Child(&d, "Etitle"), QStringLiteral("そら の本"));
  Click(Child(&d, "Baddkiroku"));
  Click(Child(&d, "Baddkiroku"));
  // The record from the fixture and three additions.
  ASSERT_EQ(d.LBkiroku->count(), 4);
  EXPECT_EQ(d.LBkiroku->item(1)->text(), QStringLiteral("2,2024/06/12,000003,図書館ガイド"));
  // The row number comes first, then an empty date. The typed "12,3" has a full-width comma now,
  // so splitting the line still gives the right fields.
  EXPECT_EQ(d.LBkiroku->item(2)->text(), QStringLiteral("3,,12，3,そら　の本"));
  EXPECT_TRUE(d.changed());
  Click(Child(&d, "Bsaveexit"));
  // The first three lines are state, account and nickname; from index 3 on come the records. In
  // the file each starts with 9 in place of its row number, and the empty one is "9,,,".
  EXPECT_EQ(Lines().mid(3), (QStringList{QStringLiteral("9,2024/6/10,000001,星の本,"), QStringLiteral("9,2024/06/12,000003,図書館ガイド"),
                                          QStringLiteral("9,,12，3,そら　の本"), QStringLiteral("9,,,")}));
  ASSERT_EQ(kiosk::OpenMypage(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("abc"), page), 2);
  EXPECT_EQ(page.records.size(), 4);
  platform::ClearTestClock();
}

// A save that cannot write the page (deleted meanwhile at the staff desk) says so and keeps the dialog open
// with the pupil's changes, where it closed as after a save.
TEST_F(InfoMypageTest, ASaveThatFailsSaysSoAndKeepsThePageOpen) {
  kiosk::KioskMypage page;
  ASSERT_EQ(kiosk::OpenMypage(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("abc"), page), 1);
  TMypageDialog d(program_);
  d.SetPage(page, kiosk::kMypageInitialPassword);
  ASSERT_TRUE(ShowActive(&d));
  Retype(Child(&d, "Eznum"), QStringLiteral("5"));
  Retype(Child(&d, "Etitle"), QStringLiteral("海の本"));
  Click(Child(&d, "Baddkiroku"));
  // Removed after the dialog has read the page and taken a change, so the failure can arise only
  // at the save.
  ASSERT_TRUE(QFile::remove(platform::MapPath(path_)));
  ui_->Clear();
  Click(Child(&d, "Bsaveexit"));
  ASSERT_FALSE(ui_->boxes().isEmpty());
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("マイページを保存できませんでした！"));
  EXPECT_TRUE(d.isVisible());
  // The change still counts as unsaved, so leaving the dialog later can ask about it again.
  EXPECT_TRUE(d.changed());
  // The failed save must not bring the deleted page back as a new file.
  EXPECT_FALSE(QFile::exists(platform::MapPath(path_)));
}

TEST_F(InfoMypageTest, ThePageIsCopiedAsSavedAndDeletedOnlyAfterTheQuestion) {
  kiosk::KioskMypage page;
  ASSERT_EQ(kiosk::OpenMypage(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("abc"), page), 1);
  TMypageDialog d(program_);
  d.SetPage(page, QString());
  d.show();
  const qsizetype before = ui_->boxes().size();
  // The scripted answers are used up in order, one for each dialog or question, so they have to be
  // pushed before the click that needs them.
  ui_->Push(ui::Answer::Cancel);
  Click(Child(&d, "Bfile"));
  EXPECT_EQ(ui_->boxes().size(), before) << "a cancelled dialog saves and says nothing";
  // An existing target with other content shows that the copy replaces the file and does not
  // append to it.
  Put(Local(QStringLiteral("out.csv")), QByteArray("old"));
  ui_->PushPath(Local(QStringLiteral("out.csv")));
  Click(Child(&d, "Bfile"));
  // Byte for byte the saved page file, not the dialog's present state.
  EXPECT_EQ(Get(Local(QStringLiteral("out.csv"))), Get(Data(QStringLiteral("LXBASEMYPG/97/abc1012150034"))));
  EXPECT_TRUE(ui_->boxes().last().text.endsWith(QStringLiteral(" に保存しました。")));
  EXPECT_EQ(ui_->dialogs().last().filter, QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt"));

  // Deleting asks twice. OK to the first question and No to the second must leave both the file
  // and the list as they were.
  ui_->Push(ui::Answer::OK).Push(ui::Answer::No);
  Click(Child(&d, "Bdelall"));
  EXPECT_TRUE(QFile::exists(Data(QStringLiteral("LXBASEMYPG/97/abc1012150034"))));
  EXPECT_EQ(d.LBkiroku->count(), 1);
  d.Eznum->clear();
  Click(Child(&d, "Baddkiroku"));  // a change: the deletion asks nothing about it
  ui_->Push(ui::Answer::OK).Push(ui::Answer::Yes);
  const int boxes = static_cast<int>(ui_->boxes().size());
  Click(Child(&d, "Bdelall"));
  // Exactly the two questions of the deletion. A third box would be the question about unsaved
  // changes, which makes no sense for a page that is being deleted.
  EXPECT_EQ(ui_->boxes().size(), boxes + 2);
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("本当に削除してよろしいか？"));
  EXPECT_FALSE(QFile::exists(Data(QStringLiteral("LXBASEMYPG/97/abc1012150034"))));
  EXPECT_EQ(d.LBkiroku->count(), 0);
  ui_->PushPath(Local(QStringLiteral("out2.csv")));
  Click(Child(&d, "Bfile"));
  // With the page file gone there is nothing to copy: the box says so and no empty target file is
  // left.
  EXPECT_FALSE(QFile::exists(Local(QStringLiteral("out2.csv"))));
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("保存できませんでした！"));
}

// A deletion that cannot remove the page file (here a folder stands in its place) says so and keeps the
// dialog open with the page as it was, where it closed as after a deletion.
TEST_F(InfoMypageTest, ADeletionThatFailsSaysSoAndKeepsThePageOpen) {
  kiosk::KioskMypage page;
  ASSERT_EQ(kiosk::OpenMypage(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("abc"), page), 1);
  TMypageDialog d(program_);
  d.SetPage(page, QString());
  ASSERT_TRUE(ShowActive(&d));
  const QString file = platform::MapPath(path_);
  ASSERT_TRUE(QFile::remove(file));
  // A folder that is not empty can be removed neither as a file nor as an empty folder, so the
  // deletion is sure to fail.
  ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/kept")));
  ui_->Clear();
  ui_->Push(ui::Answer::OK).Push(ui::Answer::Yes);
  Click(Child(&d, "Bdelall"));
  // The two questions and then the failure message.
  ASSERT_EQ(ui_->boxes().size(), 3);
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("マイページを削除できませんでした！"));
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.Lid->text(), QStringLiteral("1012150034"));
  EXPECT_EQ(d.LBkiroku->count(), 1);
  // Leaving afterwards asks nothing: nothing was changed.
  Click(Child(&d, "BBclose"));
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(ui_->boxes().size(), 3);
}

TEST_F(InfoMypageTest, EscapeAsksAboutUnsavedChangesAsLogoutDoes) {
  kiosk::KioskMypage page;
  ASSERT_EQ(kiosk::OpenMypage(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("abc"), page), 1);
  TMypageDialog d(program_);
  d.SetPage(page, QString());
  d.show();
  Retype(Child(&d, "Etitle"), QStringLiteral("そら"));
  Click(Child(&d, "Baddkiroku"));
  // Yes to the question about saving, so the record typed before must be in the file although the
  // dialog was left with Escape.
  ui_->Push(ui::Answer::Yes);
  Key(d.Etitle, Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("マイページを更新しますか？"));
  EXPECT_EQ(Lines().last(), QStringLiteral("9,,,そら"));
}

// The search page's login: Enter moves on only from a field that holds a text, "開く" with an empty field puts
// the focus there and opens nothing, and Enter in the password opens the page once all three are given.
TEST_F(InfoMypageTest, TheSearchPageLoginAsksForEachFieldInTurn) {
  PutLines(Local(QStringLiteral("LX4LENV/INFO.txt")), {QStringLiteral("5,1")});
  TMainForm f(program_, {});
  ASSERT_TRUE(ShowActive(&f));
  Click(Child(&f, "BBmypage"));
  ASSERT_TRUE(f.Pmypage->isVisible());
  ui_->Clear();
  Key(f.Eid, Qt::Key_Return);
  EXPECT_TRUE(f.Eid->hasFocus());
  Retype(f.Eid, QStringLiteral("1012150034"));
  Key(f.Eid, Qt::Key_Return);
  EXPECT_TRUE(f.Euser->hasFocus());
  // The button checks the fields too, not just Enter: it moves to the empty account name without a
  // message box and leaves the panel open.
  Click(f.Bmypageok);  // no account name yet
  EXPECT_TRUE(f.Pmypage->isVisible());
  EXPECT_TRUE(f.Euser->hasFocus());
  EXPECT_TRUE(ui_->boxes().isEmpty());
  Retype(f.Euser, QStringLiteral("abc"));
  Key(f.Euser, Qt::Key_Return);
  EXPECT_TRUE(f.Epass->hasFocus());
  Key(f.Epass, Qt::Key_Return);  // an empty password: nothing
  EXPECT_TRUE(f.Epass->hasFocus());
  // Emptying the ID after passing it shows that Enter in the password checks all three fields
  // again and goes back to the first empty one.
  f.Eid->clear();
  Retype(f.Epass, QStringLiteral("abc"));
  Key(f.Epass, Qt::Key_Return);  // the ID was emptied meanwhile
  EXPECT_TRUE(f.Eid->hasFocus());
  EXPECT_TRUE(f.Pmypage->isVisible());
  Retype(f.Eid, QStringLiteral("1012150034"));
  bool shown = false;
  // Set up before the key press, since the page opens inside it and the callback has to close it
  // again.
  WhenShown(f.mypage, [&] {
    shown = true;
    f.mypage->close();
  });
  Key(f.Epass, Qt::Key_Return);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(f.Pmypage->isHidden());
  EXPECT_TRUE(ui_->boxes().isEmpty());
}

TEST_F(InfoMypageTest, TheNewArrivalsPageOpensTheMyPageFromItsLogin) {
  PutLines(Local(QStringLiteral("LX4LENV/INFO.txt")), {QStringLiteral("5,1")});
  TMainForm f(program_, {});
  TNewDialog& n = *f.nbook;
  n.show();
  EXPECT_TRUE(n.BBmypage->isVisible());
  Click(Child(&n, "BBmypage"));
  ASSERT_TRUE(n.Pmypage->isVisible());
  Retype(Child(n.Pmypage, "Eid"), QStringLiteral("1012150034"));
  Retype(Child(n.Pmypage, "Euser"), QStringLiteral("abc"));
  Retype(Child(n.Pmypage, "Epass"), QStringLiteral("abc"));
  bool shown = false;
  // These checks run while the page is open. They cannot move below the click, as the idle timer
  // runs again by then.
  WhenShown(f.mypage, [&] {
    shown = f.mypage->isVisible();
    EXPECT_EQ(f.mypage->Lusername->text(), QStringLiteral("abcさんのマイページ"));
    EXPECT_FALSE(f.mypage->Pfirst->isHidden()) << "the password is still the account name";
    EXPECT_EQ(f.mypage->Lfirst->text(), kiosk::kMypageInitialPassword);
    // The new arrivals page must not time out behind the open my page, so its idle timer rests
    // until the my page closes.
    EXPECT_FALSE(n.Timerbase->isActive());
    f.mypage->close();
  });
  Click(Child(n.Pmypage, "Bmypageok"));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(n.Pmypage->isHidden());
  // The my page was opened from the new arrivals page, which is opener 1; the lending page's test
  // expects 2.
  EXPECT_EQ(program_.openerPage, 1);
  EXPECT_TRUE(n.Timerbase->isActive()) << "the page's idle timer runs again";
  // With the session read-only the same button gives a refusal box. It is set last because the
  // login above needs a session that may open the page.
  program_.session.readOnly = true;
  Click(Child(&n, "BBmypage"));
  EXPECT_EQ(ui_->boxes().last().text, kReadonlyRefusal);
}

}  // namespace
}  // namespace lx::info
