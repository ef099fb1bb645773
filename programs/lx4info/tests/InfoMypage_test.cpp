// The my-page dialog: a memo stored in its form, a new nickname made full-width, a new password checked
// against the old one and stored only as a hash, and the login refusing a wrong password with its code.
#include <gtest/gtest.h>

#include <QDir>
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
#include "store/users/MypageFile.h"
#include "store/users/PasswordHash.h"
#include "tests/InfoFixture.h"
#include "ui/Script.h"

namespace lx::info {
namespace {

class InfoMypageTest : public test::InfoTest {
 protected:
  void SetUp() override {
    InfoTest::SetUp();
    ui_ = std::make_unique<ui::TestScript>();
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
  QStringList Lines() const {
    QStringList lines;
    store::users::LoadMypageFile(path_, lines);
    return lines;
  }
  CInfo program_;
  std::unique_ptr<ui::TestScript> ui_;
  QString path_;
};

// A page without its nickname line: the change says it failed, the captions of the panels are there, and
// the nickname is still written at the next save.
TEST_F(InfoMypageTest, ANicknameWithoutItsLineSaysSoAndTheCaptionsAreThere) {
  store::users::SaveMypage(path_, {QStringLiteral("0,1"),
                                   QStringLiteral("1,1012150034,abc,") +
                                       store::users::HashMypagePassword(QStringLiteral("abc"), QStringLiteral("abc"))});
  kiosk::KioskMypage page;
  ASSERT_GT(kiosk::OpenMypage(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("abc"), page), 0);
  EXPECT_FALSE(page.nicknameLine);
  TMypageDialog d(program_);
  d.SetPage(page, QString());
  QStringList captions;
  for (const QLabel* l : d.findChildren<QLabel*>()) captions << l->text();
  for (const char* c : {"パスワードの変更：", "メモの記録：", "現在のパスワード：", "新しいパスワードの再入力："})
    EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
  EXPECT_EQ(d.Mmemo->toolTip(), QStringLiteral("感想などを記入します。"));
  d.Enickname->setText(QStringLiteral("ほし"));
  d.BnickokClick();
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("ニックネームの変更に失敗しました！（タグデータ不在）"));
  EXPECT_EQ(d.Lusername->text(), QStringLiteral("ほしさんのマイページ"));
}

TEST_F(InfoMypageTest, MemoNicknameAndPasswordReachTheFileAsTheyShould) {
  kiosk::KioskMypage page;
  ASSERT_EQ(kiosk::OpenMypage(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("abc"), page), 1);
  TMypageDialog d(program_);
  d.SetPage(page, kiosk::kMypageInitialPassword);
  EXPECT_FALSE(d.Pfirst->isHidden());
  d.LBkiroku->setCurrentRow(0);
  d.LBkirokuClick();
  d.Mmemo->setPlainText(QStringLiteral("よかった, とても\nまたよむ"));
  d.BmemookClick();
  d.Enickname->setText(QStringLiteral("た ろう,"));
  d.BnickokClick();
  EXPECT_EQ(d.Lusername->text(), QStringLiteral("た　ろう，さんのマイページ"));

  d.Eoldpass->setText(QStringLiteral("xyz"));
  d.PassFieldEnter(0);
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("現在のパスワードが不正です！"));
  d.Eoldpass->setText(QStringLiteral("abc"));
  d.Enewpass1->setText(QStringLiteral("hoshi7"));
  d.Enewpass2->setText(QStringLiteral("hoshi8"));
  d.PassFieldEnter(2);
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("パスワードが一致しません！"));
  EXPECT_FALSE(d.Bpassok->isEnabled());
  d.Enewpass2->setText(QStringLiteral("hoshi7"));
  d.PassFieldEnter(2);
  ASSERT_TRUE(d.Bpassok->isEnabled());
  d.BpassokClick();
  d.BsaveexitClick();

  const QStringList lines = Lines();
  ASSERT_EQ(lines.size(), 4) << lines.join('|').toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("0,1"));
  const QStringList account = lines[1].split(QLatin1Char(','));
  ASSERT_EQ(account.size(), 4);
  EXPECT_TRUE(store::users::VerifyPassword(QStringLiteral("hoshi7"), account[3]));
  EXPECT_FALSE(lines.join('|').contains(QStringLiteral("hoshi7"))) << "never in the clear";
  EXPECT_EQ(lines[2], QStringLiteral("2,た　ろう，"));
  EXPECT_EQ(lines[3], QStringLiteral("9,2024/6/10,000001,星の本,よかった;/とても__またよむ"));
  ASSERT_EQ(kiosk::OpenMypage(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("hoshi7"), page), 2);
  EXPECT_EQ(page.records.value(0), QStringLiteral("1,2024/6/10,000001,星の本,よかった;/とても__またよむ"));
}

TEST_F(InfoMypageTest, AWrongPasswordAtTheLoginShowsItsCode) {
  PutLines(Local(QStringLiteral("LX4LENV/INFO.txt")), {QStringLiteral("5,1")});
  TMainForm f(program_, {});
  EXPECT_EQ(f.OpenMypageDialog(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("ABC"), 0), -4);
  ASSERT_GE(ui_->boxes().size(), 2);
  EXPECT_EQ(ui_->boxes()[ui_->boxes().size() - 2].text, kiosk::kMypageWrongAccount);
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("マイページにアクセスできません！ err=-4"));
  EXPECT_EQ(f.OpenMypageDialog(QStringLiteral("1012150034"), QString(), QStringLiteral("abc"), 0), -2);
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("マイページにアクセスできません！ err=-2"));
}

TEST_F(InfoMypageTest, RecordsAreAddedByNumberOrByTitle) {
  platform::SetTestClock(QDateTime(QDate(2024, 6, 12), QTime(10, 0)));
  kiosk::KioskMypage page;
  ASSERT_EQ(kiosk::OpenMypage(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("abc"), page), 1);
  TMypageDialog d(program_);
  d.SetPage(page, QString());
  // By number: the value modulo 1,000,000, shown in six digits.
  d.Eznum->setText(QStringLiteral("1000001"));
  d.EznumEnter();
  EXPECT_EQ(d.Eznum->text(), QStringLiteral("000001"));
  EXPECT_EQ(d.Ltitle2->text(), QStringLiteral("ガイドブック"));
  EXPECT_EQ(d.Ltyosya->text(), QStringLiteral("山田太郎"));
  EXPECT_FALSE(d.Psyosi->isHidden());
  d.BagainClick();
  EXPECT_TRUE(d.Psyosi->isHidden());
  d.Eznum->setText(QStringLiteral("1234"));
  d.EznumEnter();
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("指定した資料の書誌が見つかりません。"));

  // By title: the hits, a hit taken into the fields.
  d.Etitle->setText(QStringLiteral("ぞうのはなし"));
  d.EtitleEnter();
  EXPECT_EQ(d.Lhitnum->text(), QStringLiteral("0 件"));
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("見つかりませんでした！"));
  d.Etitle->setText(QStringLiteral("ガイド"));
  d.EtitleEnter();
  ASSERT_EQ(d.LBitiran->count(), 3);
  EXPECT_EQ(d.Lhitnum->text(), QStringLiteral("3 件"));
  const int boxes = static_cast<int>(ui_->boxes().size());
  d.LBitiran->setCurrentRow(2);
  d.LBitiranClick();
  EXPECT_EQ(ui_->boxes().size(), boxes);
  EXPECT_EQ(d.Lznum2->text(), QStringLiteral("000003"));
  d.BsyosiOKClick();
  EXPECT_EQ(d.Eznum->text(), QStringLiteral("000003"));
  EXPECT_EQ(d.Etitle->text(), QStringLiteral("図書館ガイド"));
  EXPECT_TRUE(d.Psyosi->isHidden());
  d.BtodayClick();
  EXPECT_EQ(d.Edate->text(), QStringLiteral("2024/06/12"));
  d.BaddkirokuClick();
  EXPECT_TRUE(d.Eznum->text().isEmpty());
  // Typed by hand: a blank and a comma stay inside their fields; three empty fields are a record too.
  d.Eznum->setText(QStringLiteral("12,3"));
  d.Etitle->setText(QStringLiteral("そら の本"));
  d.BaddkirokuClick();
  d.BaddkirokuClick();
  ASSERT_EQ(d.LBkiroku->count(), 4);
  EXPECT_EQ(d.LBkiroku->item(1)->text(), QStringLiteral("2,2024/06/12,000003,図書館ガイド"));
  EXPECT_EQ(d.LBkiroku->item(2)->text(), QStringLiteral("3,,12，3,そら　の本"));
  EXPECT_TRUE(d.changed());
  d.BsaveexitClick();
  EXPECT_EQ(Lines().mid(3), (QStringList{QStringLiteral("9,2024/6/10,000001,星の本,"), QStringLiteral("9,2024/06/12,000003,図書館ガイド"),
                                          QStringLiteral("9,,12，3,そら　の本"), QStringLiteral("9,,,")}));
  ASSERT_EQ(kiosk::OpenMypage(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("abc"), page), 2);
  EXPECT_EQ(page.records.size(), 4);
  platform::ClearTestClock();
}

TEST_F(InfoMypageTest, ThePageIsCopiedAsSavedAndDeletedOnlyAfterTheQuestion) {
  kiosk::KioskMypage page;
  ASSERT_EQ(kiosk::OpenMypage(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("abc"), page), 1);
  TMypageDialog d(program_);
  d.SetPage(page, QString());
  ui_->Push(ui::Answer::Cancel);
  EXPECT_FALSE(d.BfileClick());
  Put(Local(QStringLiteral("out.csv")), QByteArray("old"));
  ui_->PushPath(Local(QStringLiteral("out.csv")));
  ASSERT_TRUE(d.BfileClick());
  EXPECT_EQ(Get(Local(QStringLiteral("out.csv"))), Get(Data(QStringLiteral("LXBASEMYPG/97/abc1012150034"))));
  EXPECT_TRUE(ui_->boxes().last().text.endsWith(QStringLiteral(" に保存しました。")));
  EXPECT_EQ(ui_->dialogs().last().filter, QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt"));

  ui_->Push(ui::Answer::OK).Push(ui::Answer::No);
  EXPECT_FALSE(d.BdelallClick());
  EXPECT_TRUE(QFile::exists(Data(QStringLiteral("LXBASEMYPG/97/abc1012150034"))));
  d.Eznum->clear();
  d.BaddkirokuClick();  // a change: the deletion asks nothing about it
  ui_->Push(ui::Answer::OK).Push(ui::Answer::Yes);
  const int boxes = static_cast<int>(ui_->boxes().size());
  ASSERT_TRUE(d.BdelallClick());
  EXPECT_EQ(ui_->boxes().size(), boxes + 2);
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("本当に削除してよろしいか？"));
  EXPECT_FALSE(QFile::exists(Data(QStringLiteral("LXBASEMYPG/97/abc1012150034"))));
  EXPECT_EQ(d.LBkiroku->count(), 0);
  ui_->PushPath(Local(QStringLiteral("out2.csv")));
  EXPECT_FALSE(d.BfileClick());
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("保存できませんでした！"));
}

TEST_F(InfoMypageTest, EscapeAsksAboutUnsavedChangesAsLogoutDoes) {
  kiosk::KioskMypage page;
  ASSERT_EQ(kiosk::OpenMypage(QStringLiteral("1012150034"), QStringLiteral("abc"), QStringLiteral("abc"), page), 1);
  TMypageDialog d(program_);
  d.SetPage(page, QString());
  d.Etitle->setText(QStringLiteral("そら"));
  d.BaddkirokuClick();
  ui_->Push(ui::Answer::Yes);
  d.reject();
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("マイページを更新しますか？"));
  EXPECT_EQ(Lines().last(), QStringLiteral("9,,,そら"));
}

TEST_F(InfoMypageTest, TheNewArrivalsPageOpensTheMyPageFromItsLogin) {
  PutLines(Local(QStringLiteral("LX4LENV/INFO.txt")), {QStringLiteral("5,1")});
  TMainForm f(program_, {});
  TNewDialog& n = *f.nbook;
  n.show();
  EXPECT_FALSE(n.BBmypage->isHidden());
  n.BBmypageClick();
  ASSERT_FALSE(n.Pmypage->isHidden());
  n.Pmypage->Eid->setText(QStringLiteral("1012150034"));
  n.Pmypage->Euser->setText(QStringLiteral("abc"));
  n.Pmypage->Epass->setText(QStringLiteral("abc"));
  bool shown = false;
  QTimer::singleShot(0, f.mypage, [&] {
    shown = f.mypage->isVisible();
    EXPECT_EQ(f.mypage->Lusername->text(), QStringLiteral("abcさんのマイページ"));
    EXPECT_FALSE(f.mypage->Pfirst->isHidden()) << "the password is still the account name";
    EXPECT_EQ(f.mypage->Lfirst->text(), kiosk::kMypageInitialPassword);
    EXPECT_FALSE(n.Timerbase->isActive());
    f.mypage->close();
  });
  n.Pmypage->Accept();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(n.Pmypage->isHidden());
  EXPECT_EQ(program_.openerPage, 1);
  EXPECT_TRUE(n.Timerbase->isActive()) << "the page's idle timer runs again";
  program_.session.readOnly = true;
  n.BBmypageClick();
  EXPECT_EQ(ui_->boxes().last().text, kReadonlyRefusal);
}

}  // namespace
}  // namespace lx::info
