// The my-page tab of the settings dialog: looking a pupil up, the password reset, the deletion of the
// reading records and of a page with its account, and the deletion of a whole year's pages and accounts.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "C_info.h"
#include "U_smypage.h"
#include "kiosk/KioskMypageAdmin.h"
#include "platform/CodePage.h"
#include "store/users/MypageFile.h"
#include "tests/InfoFixture.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::info {
namespace {

using namespace lx::ui::testing;

// These tests drive the TSmypage page on its own, without the settings dialog around it, against
// real pupil and page files. SetUp writes the files; a test then ticks one of the mode boxes,
// looks a pupil up or chooses a year, and clicks that mode's run button. A look-up has to succeed
// first, because finding an account is what enables the single-pupil buttons. Results are read
// from three places: the last message box, the state of the controls, and the files loaded again
// from disk.
class InfoSmypageTest : public test::InfoTest {
 protected:
  void SetUp() override {
    InfoTest::SetUp();
    ui_ = std::make_unique<ui::TestScript>();
    // Five pupils of S15: two with pages, one with an account but no page, two without accounts.
    Pupil(QStringLiteral("1012150001"), QStringLiteral("あおき"), QStringLiteral("aaa"));
    Pupil(QStringLiteral("1012150002"), QStringLiteral("いとう"), QStringLiteral("bbb"));
    Pupil(QStringLiteral("1012150003"), QStringLiteral("うえだ"), QStringLiteral("ccc"));
    Pupil(QStringLiteral("1012150004"), QStringLiteral("えもと"), QString());
    Pupil(QStringLiteral("1012150005"), QStringLiteral("おおた"), QString());
    // This password differs from the account name, which lets the reset be seen. The page has
    // three head lines and three records, six lines in all, while the page of bbb has the head
    // lines only.
    Page(QStringLiteral("aaa"), QStringLiteral("1012150001"), QStringLiteral("ひみつ"),
         {QStringLiteral("9,2024/5/1,000001,ほし,"), QStringLiteral("9,2024/5/2,000002,うみ,"),
          QStringLiteral("9,2024/5/3,000003,やま,たのしい")});
    Page(QStringLiteral("bbb"), QStringLiteral("1012150002"), QStringLiteral("bbb"), {});
    // This file lies among the pupils' files but must stay out of the year's list. The next one,
    // whose ID starts with 2, is listed although a look-up refuses it.
    Put(Data(QStringLiteral("LXBASEGYO/KASIDASI/S15/userkasi.lxi")), QByteArray("0,0\r\n"));
    Put(Data(QStringLiteral("LXBASEGYO/KASIDASI/S15/2012150009")), QByteArray("0,1\r\n"));
    // An empty year folder, which is offered as a year but has nobody to list. T00 must not be
    // offered at all.
    QDir().mkpath(Data(QStringLiteral("LXBASEGYO/KASIDASI/S2012")));
    QDir().mkpath(Data(QStringLiteral("LXBASEGYO/KASIDASI/T00")));
  }
  void TearDown() override {
    // Released in the reverse order of SetUp. The page under test is a local of the test body, so
    // it is already gone by now.
    ui_.reset();
    InfoTest::TearDown();
  }
  // An empty account leaves the 81 line out, and that is how a pupil without an account looks on
  // disk.
  void Pupil(const QString& id, const QString& name, const QString& account) {
    QString text = QStringLiteral("0,1\r\n1,%1\r\n2,15\r\n4,3\r\n7,%2\r\n").arg(id, name);
    if (!account.isEmpty()) text += QStringLiteral("81,%1\r\n").arg(account);
    Put(Data(QStringLiteral("LXBASEGYO/KASIDASI/S15/") + id), platform::ToCp932(text));
  }
  // The account must not be empty, since its first character picks the folder: "c" is 99 and 99 %
  // 512 = 99. The ASSERT leaves only this helper, but a fatal failure during SetUp also keeps the
  // test body from running.
  void Page(const QString& account, const QString& id, const QString& password, const QStringList& records) {
    QDir().mkpath(Data(QStringLiteral("LXBASEMYPG/%1").arg(account[0].unicode() % 512)));
    ASSERT_EQ(store::users::SaveMypage(
                  store::users::MypageFilePath(account, id),
                  QStringList{QStringLiteral("0,1"),
                              QStringLiteral("1,%1,%2,").arg(id, account) +
                                  store::users::HashMypagePassword(password, account),
                              QStringLiteral("2,ニック")} +
                      records),
              0);
  }
  // The result of the load is not looked at: a page that is gone shows as an empty list, which the
  // deletion tests rely on.
  QStringList PageLines(const QString& account, const QString& id) {
    QStringList lines;
    store::users::LoadMypageFile(store::users::MypageFilePath(account, id), lines);
    return lines;
  }
  QString UserText(const QString& id) {
    return platform::Decode(Get(Data(QStringLiteral("LXBASEGYO/KASIDASI/S15/") + id)), platform::Encoding::Cp932);
  }
  // A pupil's ID typed into the ID field and ended with Enter.
  void LookUp(TSmypage& t, const QString& id) {
    auto* field = Child<QLineEdit>(&t, "Emyid");
    Retype(field, id);
    Enter(field);
  }
  // The page shown, as its tab of the settings dialog shows it.
  static void Show(TSmypage& t) {
    t.show();
    QApplication::processEvents();
  }
  // This is the latest box, not necessarily one from the latest step. Where a step might show
  // none, compare the number of boxes as well.
  QString LastBox() const { return ui_->boxes().isEmpty() ? QString() : ui_->boxes().last().text; }
  CInfo program_;
  std::unique_ptr<ui::TestScript> ui_;
};

TEST_F(InfoSmypageTest, LookUpsSayWhatIsWrongAndAPupilWithAnAccountEnablesTheRun) {
  TSmypage t(program_);
  Show(t);
  EXPECT_FALSE(t.Emyid->isEnabled());
  Click(Child(&t, "CBmyinit"));
  EXPECT_TRUE(t.Emyid->isEnabled());
  EXPECT_FALSE(t.CBmydel->isEnabled());
  // The first ID has nine digits. The second has ten and even a file, but is not a pupil's. The
  // third has no file, and neither has the fourth, which is ten characters long and gets the same
  // message despite its letter. The last has a file without an 81 line.
  const struct {
    const char* id;
    QString message;
  } cases[] = {{"101215000", kiosk::kAdminIdForm},
               {"2012150009", kiosk::kAdminPupilsOnly},
               {"1012159999", kiosk::kAdminNoUser},
               {"10121500x1", kiosk::kAdminNoUser},
               {"1012150004", kiosk::kAdminNoAccount}};
  for (const auto& c : cases) {
    LookUp(t, QString::fromLatin1(c.id));
    EXPECT_EQ(LastBox(), c.message) << c.id;
    EXPECT_FALSE(t.BmypageINI->isEnabled()) << c.id;
  }
  EXPECT_TRUE(t.Emyid->text().isEmpty()) << "no account: the ID is emptied";
  LookUp(t, QStringLiteral("1012150001"));
  EXPECT_EQ(t.Eacount->text(), QStringLiteral("aaa"));
  EXPECT_EQ(t.Lusername->text(), QStringLiteral("あおき"));
  EXPECT_TRUE(t.BmypageINI->isEnabled());
  // Finding the pupil enables only the button of the ticked mode.
  EXPECT_FALSE(t.BmypageDEL->isEnabled());

  // The reset: the password becomes the account name again, the other lines stay.
  ASSERT_EQ(store::users::ReadAccountState(QStringLiteral("1012150001"), QStringLiteral("aaa")), 1);
  Click(Child(&t, "BmypageINI"));
  EXPECT_EQ(LastBox(), QStringLiteral("初期化しました。"));
  // The state was 1 with the pupil's own password and is 0 once the password equals the account
  // name.
  EXPECT_EQ(store::users::ReadAccountState(QStringLiteral("1012150001"), QStringLiteral("aaa")), 0);
  EXPECT_EQ(PageLines(QStringLiteral("aaa"), QStringLiteral("1012150001")).size(), 6);
  // The run clears the look-up, so a second click cannot repeat it and the next pupil has to be
  // looked up afresh.
  EXPECT_FALSE(t.BmypageINI->isEnabled());
  EXPECT_TRUE(t.Eacount->text().isEmpty());

  // A page missing behind an account.
  LookUp(t, QStringLiteral("1012150003"));
  Click(Child(&t, "BmypageINI"));
  EXPECT_EQ(LastBox(), store::users::kMypageMissingMessage);
  EXPECT_FALSE(QFile::exists(Data(QStringLiteral("LXBASEMYPG/99/ccc1012150003")))) << "no page is made";
}

TEST_F(InfoSmypageTest, OnePupilsRecordsOrPageAndAccountAreDeleted) {
  TSmypage t(program_);
  Show(t);
  Click(Child(&t, "CBmydel"));
  EXPECT_TRUE(t.Pmydel->isEnabled());
  // Deleting just the records is the preset choice; removing the account has to be chosen.
  EXPECT_TRUE(t.RBmyinitDT->isChecked());
  LookUp(t, QStringLiteral("1012150001"));
  ASSERT_TRUE(t.BmypageDEL->isEnabled());
  Click(Child(&t, "BmypageDEL"));
  EXPECT_EQ(LastBox(), QStringLiteral("読書記録を削除しました。"));
  // Six lines less three records leaves the head lines, so the page itself survives.
  EXPECT_EQ(PageLines(QStringLiteral("aaa"), QStringLiteral("1012150001")).size(), 3) << "the three records are gone";
  EXPECT_EQ(PageLines(QStringLiteral("aaa"), QStringLiteral("1012150001")).value(2), QStringLiteral("2,ニック"));

  Click(Child(&t, "RBmyinitAC"));
  ASSERT_TRUE(t.RBmyinitAC->isChecked());
  LookUp(t, QStringLiteral("1012150001"));
  Click(Child(&t, "BmypageDEL"));
  EXPECT_EQ(LastBox(), QStringLiteral("マイページ（アカウント）を削除しました。"));
  EXPECT_TRUE(PageLines(QStringLiteral("aaa"), QStringLiteral("1012150001")).isEmpty());
  // Only the account line leaves the pupil's file; the name stays, as the pupil is still
  // registered.
  EXPECT_FALSE(UserText(QStringLiteral("1012150001")).contains(QStringLiteral("81,")));
  EXPECT_TRUE(UserText(QStringLiteral("1012150001")).contains(QStringLiteral("7,あおき")));

  // A page that cannot be deleted keeps its account line.
  const QString stuck = Data(QStringLiteral("LXBASEMYPG/99/ccc1012150003"));
  // A folder with a subfolder stands where the page file should be, so it can be removed neither
  // as a file nor as an empty folder.
  QDir().mkpath(stuck + QStringLiteral("/x"));
  LookUp(t, QStringLiteral("1012150003"));
  Click(Child(&t, "BmypageDEL"));
  EXPECT_EQ(LastBox(), QStringLiteral("削除できませんでした！"));
  EXPECT_TRUE(UserText(QStringLiteral("1012150003")).contains(QStringLiteral("81,ccc")));
}

TEST_F(InfoSmypageTest, AYearsPagesAndAccountsAreDeletedTogether) {
  TSmypage t(program_);
  Show(t);
  // Fills the year box; the test calls it itself before choosing a year.
  t.ListMypageYears();
  ASSERT_EQ(t.CBmynendo->count(), 2);
  EXPECT_EQ(t.CBmynendo->itemText(0), QStringLiteral("S15"));
  EXPECT_EQ(t.CBmynendo->itemText(1), QStringLiteral("S2012"));
  Click(Child(&t, "CBmyall"));
  EXPECT_TRUE(t.CBmynendo->isEnabled());
  EXPECT_FALSE(t.Emyid->isEnabled());

  Choose(Child<QComboBox>(&t, "CBmynendo"), 1);
  EXPECT_EQ(LastBox(), QStringLiteral("この年度には利用者は登録されていません。"));
  EXPECT_EQ(t.CLBuser->count(), 0);

  Choose(Child<QComboBox>(&t, "CBmynendo"), 0);
  ASSERT_EQ(t.CLBuser->count(), 6) << "five pupils and a file of another kind; userkasi.lxi is not listed";
  EXPECT_EQ(t.Lusernum->text(), QStringLiteral("6 件削除予定です。"));
  EXPECT_FALSE(t.Pdelall->isHidden());
  EXPECT_TRUE(t.CLBuser->findItems(QStringLiteral("userkasi.lxi"), Qt::MatchExactly).isEmpty());
  // Counted before the run to prove that it shows exactly one box, although three accounts are
  // removed.
  const int boxes = static_cast<int>(ui_->boxes().size());
  Click(Child(&t, "BmypageALL"));
  // The three are the accounts aaa, bbb and ccc, the last counted although its page was missing.
  // The two are the pupils without an account. The sixth file, 2012150009, is in neither number.
  EXPECT_EQ(t.Lallkekka->text(), QStringLiteral("3 件削除しました。2 件マイページ未作成でした。"));
  ASSERT_EQ(ui_->boxes().size(), boxes + 1);
  EXPECT_EQ(LastBox(), store::users::kMypageMissingMessage) << "the pupil whose page was missing";
  // Entries that were dealt with leave the list: 6 - 3 = 3.
  ASSERT_EQ(t.CLBuser->count(), 3);
  QStringList left;
  for (int i = 0; i < t.CLBuser->count(); ++i) left << t.CLBuser->item(i)->text();
  // Sorted so that the check does not depend on the order of the list.
  left.sort();
  EXPECT_EQ(left, (QStringList{QStringLiteral("1012150004"), QStringLiteral("1012150005"), QStringLiteral("2012150009")}));
  for (const char* id : {"1012150001", "1012150002", "1012150003"})
    EXPECT_FALSE(UserText(QString::fromLatin1(id)).contains(QStringLiteral("81,"))) << id;
  EXPECT_TRUE(PageLines(QStringLiteral("bbb"), QStringLiteral("1012150002")).isEmpty());
  // After the run only closing is possible, and that hides the panel again.
  EXPECT_TRUE(t.Lallclose->isEnabled());
  EXPECT_FALSE(t.BmypageALL->isEnabled());
  Click(Child(&t, "Lallclose"));
  EXPECT_TRUE(t.Pdelall->isHidden());
}

}  // namespace
}  // namespace lx::info
