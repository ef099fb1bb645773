// The help-center page, the glossary dialog and the purpose page of the start menu.
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "StartFormFixture.h"
#include "U_helpcenter.h"
#include "ui/tests/Events.h"

namespace lx::start {
namespace {

using namespace test;

class HelpCenterTest : public StartMenuFormTest {
 protected:
  void SetUp() override {
    StartMenuFormTest::SetUp();
    Put(QStringLiteral("\\LX4\\Helpcenter\\helpcenter.txt"),
        {QStringLiteral("貸出の方法,1,本の貸出,カウンターで貸し出す,貸出冊数:1/返却期限:2,201/101"),
         QStringLiteral("予約の方法,3,本の予約,予約を入れる,予約:9,201"), QStringLiteral("登録の方法,4,本の登録,本を登録する,,101")});
    Put(QStringLiteral("\\LX4\\HelpCenter\\1.txt"), {QStringLiteral("本の貸出と返却"), QStringLiteral("カウンターを開きます。")});
    Put(QStringLiteral("\\LX4\\HelpCenter\\YOGO\\Y1.txt"), {QStringLiteral("貸出冊数"), QStringLiteral("借りられる冊数です。")});
    Put(QStringLiteral("\\LX4\\Bin\\menuindex.csv"),
        {QStringLiteral("本を登録する,101"), QStringLiteral("本を探す,102,101"), QStringLiteral("本を貸す,201")});
  }
  THelpCenterPage* H() { return form->help; }
};

TEST_F(HelpCenterTest, AProblemFindsItsTopicsGlossaryAndRelatedMenus) {
  Create();
  ASSERT_TRUE(form->pages->PCmenu->isTabVisible(form->pages->PCmenu->indexOf(H())));
  form->pages->PCmenu->setCurrentWidget(H());  // the page number stays
  EXPECT_EQ(program.menu.options.currentPage, 1);
  H()->Ehelpcenter->setText(QStringLiteral("貸出/予約"));
  form->EhelpcenterKeyPress();
  ASSERT_EQ(H()->LBhelplist->count(), 2);
  EXPECT_FALSE(H()->Phelplist->isHidden());
  EXPECT_EQ(H()->LBhelplist->item(1)->text(), QStringLiteral(" 50%,3,本の予約,予約を入れる,予約:9,201,"));
  H()->LBhelplist->setCurrentRow(0);
  form->LBhelplistClick();
  EXPECT_EQ(H()->Mhelpcenter->toPlainText(), QStringLiteral("本の貸出と返却\nカウンターを開きます。"));
  EXPECT_TRUE(H()->Lhelpprint->isEnabled());
  EXPECT_FALSE(H()->PhelpBtn->isHidden());
  EXPECT_EQ(H()->Bhelp[0]->text(), QStringLiteral("カウンター"));
  EXPECT_EQ(H()->Bhelp[1]->text(), QStringLiteral("書誌登録"));
  EXPECT_TRUE(H()->Bhelp[2]->isHidden());
  EXPECT_TRUE(H()->Lyogo[1]->text().contains(QStringLiteral("返却期限")));
  // A related menu starts its program with the current page.
  H()->Bhelp[1]->click();
  EXPECT_EQ(Lines(kRecord), QStringList{QStringLiteral("lx4ztouroku 1")});
  // The glossary entry opens in its dialog; a missing one says so.
  QTimer::singleShot(100, form->yogo, &QDialog::reject);
  form->Lyogo1Click(0);
  EXPECT_EQ(form->yogo->Myogo->toPlainText(), QStringLiteral("貸出冊数\n借りられる冊数です。"));
  form->Lyogo1Click(1);
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("この用語解説はありません！"));
  // The whole text goes to a file for the text editor.
  qputenv("LX_OPENER", "/bin/true");
  form->LhelpprintClick();
  qunsetenv("LX_OPENER");
  EXPECT_EQ(Lines(QStringLiteral("C:\\LX4TMP\\helpdata.txt")),
            (QStringList{QStringLiteral("本の貸出と返却"), QStringLiteral("カウンターを開きます。")}));
  EXPECT_FALSE(H()->Lhelpprint->isEnabled());
  // A topic without its file, and a search that finds nothing.
  H()->Ehelpcenter->setText(QStringLiteral("登録"));
  form->EhelpcenterKeyPress();
  EXPECT_EQ(H()->Mhelpcenter->toPlainText(), QStringLiteral("対策ファイルが見つかりません！"));
  H()->Ehelpcenter->setText(QStringLiteral("ぬ"));
  form->EhelpcenterKeyPress();
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("検索内容を入力し直して下さい！"));
  EXPECT_TRUE(H()->Ehelpcenter->text().isEmpty());
  form->BhelpagainClick();
  EXPECT_TRUE(H()->PhelpBtn->isHidden());
  EXPECT_TRUE(H()->Mhelpcenter->toPlainText().isEmpty());
}

TEST_F(HelpCenterTest, ThePurposePageOffersTheMenusOfAPurpose) {
  Create();
  form->pages->PCmenu->setCurrentWidget(form->pages->TSMpage3);
  EXPECT_EQ(program.menu.options.currentPage, 8);
  form->pages->Emokuteki->setText(QStringLiteral("本を"));
  form->EmokutekiKeyPress();
  EXPECT_EQ(form->FilterMenusByPurpose(), 3);
  EXPECT_EQ(form->pages->Bmenu[0]->text(), QStringLiteral("書誌登録"));
  EXPECT_EQ(form->pages->Bmenu[1]->text(), QStringLiteral("書誌検索"));
  EXPECT_FALSE(form->pages->Bmenu[2]->isHidden());
  EXPECT_TRUE(form->pages->Bmenu[3]->isHidden());
  // The mouse over a purpose button shows its build and explanation.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(form->pages->Bmenu[1], &enter);
  EXPECT_EQ(form->pages->Lexeexp03->text(), QStringLiteral("BLD=250\n検索"));
  form->pages->Bmenu[1]->click();
  EXPECT_EQ(Lines(kRecord), QStringList{QStringLiteral("lx4skensaku 8")});
}

TEST_F(HelpCenterTest, WithoutItsIndexTheHelpCenterIsHidden) {
  QFile::remove(platform::MapPath(QStringLiteral("\\LX4\\Helpcenter\\helpcenter.txt")));
  Create();
  EXPECT_FALSE(form->pages->PCmenu->isTabVisible(form->pages->PCmenu->indexOf(H())));
}

TEST_F(HelpCenterTest, EnterInTheHelpCenterAndGlossaryPressesNoButton) {
  Create();
  const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter(form->yogo);
  EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
}

}  // namespace
}  // namespace lx::start
