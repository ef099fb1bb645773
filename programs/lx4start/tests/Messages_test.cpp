// The message window and the message box against a message service on 127.0.0.1.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "StartFormFixture.h"
#include "U_msg.h"
#include "U_msgbox.h"
#include "menus/MakerWebGet.h"
#include "platform/tests/RecordingOpener.h"
#include "platform/tests/TestServer.h"
#include "ui/tests/Events.h"

namespace lx::start {
namespace {

using namespace test;
using platform::test::HttpAnswer;
using ui::testing::Click;

class MessagesTest : public StartMenuFormTest {
 protected:
  void SetUp() override {
    StartMenuFormTest::SetUp();
    server = std::make_unique<platform::test::TestServer>([this](const platform::test::SeenRequest& r) {
      const auto it = pages.find(r.target);
      return platform::test::Answer{it == pages.end() ? HttpAnswer(404, "no") : HttpAnswer(200, it->second)};
    });
    const QString base = server->Url(QStringLiteral("/"));
    qputenv("LX_MAKER_WEB_BASE", base.toUtf8());
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"),
        {QStringLiteral("0,101"), QStringLiteral("1,みどり小学校"), QStringLiteral("10,5"), QStringLiteral("11,2"),
         QStringLiteral("13,") + base, QStringLiteral("14,grp"), QStringLiteral("16,1")});
    system[3] = QStringLiteral("7,0,");  // the maker's web service is permitted
    auto cp = [](const char* s) { return platform::ToCp932(QString::fromUtf8(s)); };
    pages["/user/grp.txt"] = cp("1,東小学校,1,北,\r\n7,西小学校,1,北,\r\n");
    pages["/getmsgdir.php?fdr=000005"] = cp("000007msg170150630A.txt\r\n000001msg170150631Q.txt\r\n../x/msg170150600.txt\r\n");
    pages["/getmsgdir.php?fdr=999999"] = cp("000000msg170150600.txt\r\n");
    pages["/msg/000005/000007msg170150630A.txt"] =
        cp("お貸しできます。\r\n対象資料：はらぺこあおむし\r\n分類番号：E\r\n登録番号：0012345\r\n全国書誌：21234567\r\n");
    pages["/msg/000005/000001msg170150631Q.txt"] = cp("借りたい本があります。\r\n対象資料：ぐりとぐら\r\n");
    opener = std::make_unique<lx::testing::RecordingOpener>(roots.base());
    StandIn(QStringLiteral("lx4sougo"));
  }
  void TearDown() override {
    qunsetenv("LX_MAKER_WEB_BASE");
    opener.reset();
  }
  QStringList Opened(int atLeast) { return opener->Opened(atLeast); }
  QListWidgetItem* Entry(TMsgDialog* d, const QString& name) {
    for (int i = 0; i < d->CLBitiran->count(); ++i)
      if (d->CLBitiran->item(i)->text().endsWith(name)) return d->CLBitiran->item(i);
    return nullptr;
  }
  // A click on a message of the list.
  void ClickEntry(TMsgDialog* d, QListWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    ui::testing::ClickCell(d->CLBitiran, d->CLBitiran->row(item));
  }

  std::map<QByteArray, QByteArray> pages;
  std::unique_ptr<platform::test::TestServer> server;
  std::unique_ptr<lx::testing::RecordingOpener> opener;
};

TEST_F(MessagesTest, ListShowSaveRegisterTheLoanAndReply) {
  Create();
  ASSERT_NE(form->MsgDialog, nullptr);
  EXPECT_TRUE(form->N12->isVisible());
  TMsgDialog* d = form->MsgDialog;
  // The message window, opened from its menu item, worked in its modal loop.
  bool worked = false;
  ui::testing::InDialog(d, [this] { Command("N12"); }, [&] {
    worked = true;
    EXPECT_EQ(d->LBuser->count(), 2);
    // A school of the list as recipient shows the note on sending; the maker chosen next leaves it shown.
    ui::testing::ClickCell(d->LBuser, 0);
    EXPECT_EQ(d->Lsenduser->text(), d->LBuser->item(0)->text());
    EXPECT_FALSE(d->Lsousinexp->isHidden());
    ui::testing::ClickLink(d->Ltoqvn);
    EXPECT_EQ(d->Lsenduser->text(), QStringLiteral("000000,QVN宛"));
    EXPECT_TRUE(d->Bsend->isEnabled());
    EXPECT_FALSE(d->Lsousinexp->isHidden());
    Click(d->Bcheck);
    // The name that would leave its folder is not listed (a departure, listed in docs/ARCHITECTURE.md: ruling
    // "Names from outside").
    ASSERT_EQ(d->CLBitiran->count(), 3);
    QListWidgetItem* answer = Entry(d, QStringLiteral("000007msg170150630A.txt"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->text(), QStringLiteral("17/01/15/10:30,西小学校,000007,貸与回答,000007msg170150630A.txt"));
    ASSERT_NE(Entry(d, QStringLiteral("000000msg170150600.txt")), nullptr);
    EXPECT_TRUE(Entry(d, QStringLiteral("000000msg170150600.txt"))->text().contains(QStringLiteral(",ＱＶＮから,000000,全体連絡,")));

    ClickEntry(d, answer);
    EXPECT_TRUE(d->Mmsg->toPlainText().startsWith(QStringLiteral("お貸しできます。")));
    EXPECT_EQ(Lines(QStringLiteral("C:\\LX4WEBTMP\\rcvBOX\\000007_000007msg170150630A.txt")).value(1),
              QStringLiteral("対象資料：はらぺこあおむし"));
    EXPECT_FALSE(d->Bkariuke->isHidden());
    Click(d->Bkariuke);
    // The start found nothing to move and fixed the lending root under \LXBASEGYO.
    const QStringList reg = Lines(QStringLiteral("\\LXBASEGYO\\SOUGO\\KARIUKE.txt"));
    ASSERT_EQ(reg.size(), 1);
    EXPECT_EQ(reg[0], QStringLiteral("1,") + program.menu.startDate + QStringLiteral(",0012345,,はらぺこあおむし,E,000007:西小学校,,,,,21234567"));
    EXPECT_TRUE(Lines(kRecord).contains(QStringLiteral("lx4sougo 0")));
    EXPECT_EQ(d->nextKariuke, 2);

    ClickEntry(d, Entry(d, QStringLiteral("000001msg170150631Q.txt")));
    EXPECT_TRUE(d->replyMark);
    Click(d->Bhensin);
    EXPECT_EQ(d->Mmsg->toPlainText().split(QLatin1Char('\n')).first(), QStringLiteral("みどり小学校から東小学校への返信です。"));
    EXPECT_EQ(d->Lsenduser->text(), QStringLiteral("000001,東小学校"));
    Click(d->Bsend);
    const QStringList got = Opened(1);
    ASSERT_EQ(got.size(), 1);
    const QString stamp = got[0].section(QStringLiteral("dtm="), 1);
    EXPECT_TRUE(got[0].startsWith(server->Url(QStringLiteral("/upldmessagefile.php?ruser=000001&suser=000005&dtm="))));
    EXPECT_TRUE(stamp.endsWith(QLatin1Char('A')));
    EXPECT_EQ(Lines(QStringLiteral("C:\\LX4WEBTMP\\sendBOX\\000005msg") + stamp + QStringLiteral(".txt")).value(0),
              QStringLiteral("みどり小学校から東小学校への返信です。"));
    EXPECT_TRUE(QFileInfo::exists(platform::MapPath(QStringLiteral("C:\\LX4WEBTMP\\000005msg") + stamp + QStringLiteral(".txt"))));
    EXPECT_FALSE(d->Bsend->isEnabled());
    EXPECT_TRUE(script.boxes().isEmpty());

    // The message box lists both copies; deleting asks with the number of files chosen.
    TBoxDialog* box = d->box;
    bool boxWorked = false;
    ui::testing::InDialog(box, [&] { Click(d->Bmsgbox); }, [&] {
      boxWorked = true;
      ASSERT_EQ(box->FLBrcv->count(), 2);
      ASSERT_EQ(box->FLBsend->count(), 1);
      ui::testing::ClickCell(box->FLBrcv, 0);
      EXPECT_FALSE(box->Mmsg->toPlainText().isEmpty());
      Click(box->Brcvallsel);
      Click(box->Bsndallsel);
      script.Push(ui::Answer::OK);
      Click(box->Bdelsel);
      EXPECT_EQ(script.boxes().last().text, QStringLiteral("選択した3 件のﾌｧｲﾙを削除します。"));
      EXPECT_EQ(box->FLBrcv->count() + box->FLBsend->count(), 0);
      Click(box->BBclose);
    });
    EXPECT_TRUE(boxWorked);
    EXPECT_TRUE(QDir(platform::MapPath(QStringLiteral("C:\\LX4WEBTMP\\rcvBOX"))).isEmpty());

    // Deleting on the service opens its delete page; an all-users message of another sender only leaves the list.
    Click(d->Bcheck);
    Click(d->Bcheckall);
    Click(d->Bdelmsg);
    EXPECT_EQ(d->CLBitiran->count(), 0);
    // The automatic receive is kept per PC.
    Click(d->CBautocheck);
    EXPECT_EQ(Lines(QStringLiteral("C:\\LX4LENV\\msgenv.txt")), QStringList{QStringLiteral("0,1")});
    Click(d->CBautocheck);
    EXPECT_EQ(Lines(QStringLiteral("C:\\LX4LENV\\msgenv.txt")), QStringList{QStringLiteral("0,0")});
    // The maker's instructions for sending, from their link by its name.
    QLabel* steps = d->findChild<QLabel*>(QStringLiteral("Label15"));
    ASSERT_NE(steps, nullptr);
    ui::testing::ClickLink(steps);
  });
  ASSERT_TRUE(worked);
  // Every page opened: the reply, the deletes and the instructions (each opener runs apart, so wait for all).
  const QString all = Opened(5).join(QLatin1Char('|'));
  EXPECT_TRUE(all.contains(QStringLiteral("websvsendfile.pdf"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("delmsg.php?fdr=000005&msgnm=000007msg170150630A.txt")));
  EXPECT_TRUE(all.contains(QStringLiteral("delmsg.php?fdr=000005&msgnm=000001msg170150631Q.txt")));
  EXPECT_FALSE(all.contains(QStringLiteral("fdr=999999")));
}

// A departure, listed in docs/ARCHITECTURE.md (ruling "Failure reported as success"): a fetch that fails is said.
TEST_F(MessagesTest, ASilentServiceEndsInATimeOutMessage) {
  Create();
  platform::test::TestServer silent([](const platform::test::SeenRequest&) { return platform::test::Answer{{}, true}; });
  platform::HttpSession web;
  MessageContext c;
  c.session = &program.session;
  c.state = &program.menu;
  c.httpGet = menus::MakerWebGet(web, 300);
  TMsgDialog d(c);
  d.FormCreate();
  d.baseAddress = silent.Url(QStringLiteral("/"));
  ASSERT_TRUE(ui::testing::ShowActive(&d));
  Click(d.Bcheck);
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_TRUE(script.boxes()[0].text.startsWith(QStringLiteral("メッセージサーバーから応答がありません（タイムアウト）。")));
  EXPECT_EQ(d.CLBitiran->count(), 0);
}

TEST_F(MessagesTest, WithoutAGroupFileTheWindowClosesAndTheCommandIsDisabled) {
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"),
      {QStringLiteral("0,101"), QStringLiteral("1,みどり小学校"), QStringLiteral("10,5"),
       QStringLiteral("13,") + server->Url(QStringLiteral("/")), QStringLiteral("14,none"), QStringLiteral("16,0")});
  Create();
  Command("N12");
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("ユーザーグループファイルが見つかりません!"));
  EXPECT_FALSE(form->N12->isEnabled());
}

}  // namespace
}  // namespace lx::start
