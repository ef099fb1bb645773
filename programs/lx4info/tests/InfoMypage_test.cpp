// The my-page dialog: a memo stored in its form, a new nickname made full-width, a new password checked
// against the old one and stored only as a hash, and the login refusing a wrong password with its code.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "C_info.h"
#include "U_info.h"
#include "U_mypage.h"
#include "kiosk/KioskMypage.h"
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

}  // namespace
}  // namespace lx::info
