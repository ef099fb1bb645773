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
using ui::testing::Click;
using ui::testing::Enter;
using ui::testing::Retype;

// Writes the small set of help files the tests search before any form exists, so a test can still
// change or remove one of them before it calls Create().
class HelpCenterTest : public StartMenuFormTest {
 protected:
  void SetUp() override {
    StartMenuFormTest::SetUp();
    // After the title and the topic number come two descriptive fields, then glossary terms as
    // name:number and the related menu numbers, both separated by slashes. Topic 4 has no glossary
    // terms.
    Put(QStringLiteral("\\LX4\\Helpcenter\\helpcenter.txt"),
        {QStringLiteral("貸出の方法,1,本の貸出,カウンターで貸し出す,貸出冊数:1/返却期限:2,201/101"),
         QStringLiteral("予約の方法,3,本の予約,予約を入れる,予約:9,201"), QStringLiteral("登録の方法,4,本の登録,本を登録する,,101")});
    // Only topic 1 and glossary entry 1 get a text file. The checks for a missing topic and a
    // missing glossary entry rely on 4.txt and Y2.txt not being there.
    Put(QStringLiteral("\\LX4\\HelpCenter\\1.txt"), {QStringLiteral("本の貸出と返却"), QStringLiteral("カウンターを開きます。")});
    Put(QStringLiteral("\\LX4\\HelpCenter\\YOGO\\Y1.txt"), {QStringLiteral("貸出冊数"), QStringLiteral("借りられる冊数です。")});
    // Each line is a purpose followed by its menu numbers. Menu 101 stands under two purposes on
    // purpose, so that a search matching both has a duplicate to drop.
    Put(QStringLiteral("\\LX4\\Bin\\menuindex.csv"),
        {QStringLiteral("本を登録する,101"), QStringLiteral("本を探す,102,101"), QStringLiteral("本を貸す,201")});
  }
  // Valid only after Create(), as it reads the page from the form.
  THelpCenterPage* H() { return form->help; }
  void ShowTab(QWidget* page) { ui::testing::ChoosePage(form->pages->PCmenu, form->pages->PCmenu->indexOf(page)); }
};

TEST_F(HelpCenterTest, AProblemFindsItsTopicsGlossaryAndRelatedMenus) {
  Create();
  ASSERT_TRUE(form->pages->PCmenu->isTabVisible(form->pages->PCmenu->indexOf(H())));
  ShowTab(H());  // the page number stays
  EXPECT_EQ(program.menu.options.currentPage, 1);
  // Two words separated by a slash. Topics 1 and 3 each contain one of the two, hence 50%, and
  // topic 4 contains neither, so two entries are listed.
  Retype(H()->Ehelpcenter, QStringLiteral("貸出/予約"));
  Enter(H()->Ehelpcenter);
  ASSERT_EQ(H()->LBhelplist->count(), 2);
  EXPECT_FALSE(H()->Phelplist->isHidden());
  EXPECT_EQ(H()->LBhelplist->item(1)->text(), QStringLiteral(" 50%,3,本の予約,予約を入れる,予約:9,201,"));
  ui::testing::ClickCell(H()->LBhelplist, 0);
  EXPECT_EQ(H()->Mhelpcenter->toPlainText(), QStringLiteral("本の貸出と返却\nカウンターを開きます。"));
  EXPECT_TRUE(H()->Lhelpprint->isEnabled());
  EXPECT_FALSE(H()->PhelpBtn->isHidden());
  // The buttons follow the order of the numbers in the index: 201/101 gives the counter first and
  // the registration second, and the third button has no menu.
  EXPECT_EQ(H()->Bhelp[0]->text(), QStringLiteral("カウンター"));
  EXPECT_EQ(H()->Bhelp[1]->text(), QStringLiteral("書誌登録"));
  EXPECT_TRUE(H()->Bhelp[2]->isHidden());
  EXPECT_TRUE(H()->Lyogo[1]->text().contains(QStringLiteral("返却期限")));
  // A related menu starts its program with the current page.
  Click(H()->Bhelp[1]);
  // The argument 1 is the current page, which opening the help tab left unchanged.
  EXPECT_EQ(Lines(kRecord), QStringList{QStringLiteral("lx4ztouroku 1")});
  // The glossary entry opens in its dialog; a missing one says so.
  bool shown = false;
  // The second function runs while the dialog is open, so the flag proves that the link really
  // opened it.
  ui::testing::InDialog(form->yogo, [&] { ui::testing::ClickLink(H()->Lyogo[0]); }, [&] { shown = true; });
  EXPECT_TRUE(shown);
  EXPECT_EQ(form->yogo->Myogo->toPlainText(), QStringLiteral("貸出冊数\n借りられる冊数です。"));
  ui::testing::ClickLink(H()->Lyogo[1]);
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("この用語解説はありません！"));
  // The whole text goes to a file for the text editor.
  qputenv("LX_OPENER", "/bin/true");
  // With /bin/true as the opener no editor starts; what is checked is the file written for it.
  ui::testing::ClickLink(H()->Lhelpprint);
  qunsetenv("LX_OPENER");
  EXPECT_EQ(Lines(QStringLiteral("C:\\LX4TMP\\helpdata.txt")),
            (QStringList{QStringLiteral("本の貸出と返却"), QStringLiteral("カウンターを開きます。")}));
  EXPECT_FALSE(H()->Lhelpprint->isEnabled());
  // A topic without its file, and a search that finds nothing.
  Retype(H()->Ehelpcenter, QStringLiteral("登録"));
  // Only topic 4 matches, and its text is looked for without a click in the list.
  Enter(H()->Ehelpcenter);
  EXPECT_EQ(H()->Mhelpcenter->toPlainText(), QStringLiteral("対策ファイルが見つかりません！"));
  Retype(H()->Ehelpcenter, QStringLiteral("ぬ"));
  Enter(H()->Ehelpcenter);
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("検索内容を入力し直して下さい！"));
  EXPECT_TRUE(H()->Ehelpcenter->text().isEmpty());
  Click(H()->Bhelpagain);
  EXPECT_TRUE(H()->PhelpBtn->isHidden());
  EXPECT_TRUE(H()->Mhelpcenter->toPlainText().isEmpty());
}

TEST_F(HelpCenterTest, ThePurposePageOffersTheMenusOfAPurpose) {
  Create();
  ShowTab(form->pages->TSMpage3);
  // Unlike the help tab, this page does change the current page, and the 8 is later passed to the
  // program started from it.
  EXPECT_EQ(program.menu.options.currentPage, 8);
  Retype(form->pages->Emokuteki, QStringLiteral("本を"));
  Enter(form->pages->Emokuteki);
  // The three purposes hold the numbers 101, 102, 101 and 201; with 101 counted once that makes
  // three menus, so the fourth button stays hidden.
  EXPECT_EQ(form->FilterMenusByPurpose(), 3);
  EXPECT_EQ(form->pages->Bmenu[0]->text(), QStringLiteral("書誌登録"));
  EXPECT_EQ(form->pages->Bmenu[1]->text(), QStringLiteral("書誌検索"));
  EXPECT_FALSE(form->pages->Bmenu[2]->isHidden());
  EXPECT_TRUE(form->pages->Bmenu[3]->isHidden());
  // The mouse over a purpose button shows its build and explanation.
  ui::testing::MouseEnter(form->pages->Bmenu[1]);
  EXPECT_EQ(form->pages->Lexeexp03->text(), QStringLiteral("BLD=250\n検索"));
  Click(form->pages->Bmenu[1]);
  EXPECT_EQ(Lines(kRecord), QStringList{QStringLiteral("lx4skensaku 8")});
}

TEST_F(HelpCenterTest, WithoutItsIndexTheHelpCenterIsHidden) {
  // Removed after SetUp() wrote it and before Create(), because the tab's visibility is checked
  // right after the form is created.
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
