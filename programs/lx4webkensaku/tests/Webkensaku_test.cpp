// The web book search: its rules, its windows over pages served on 127.0.0.1, the saved search mode beside
// another writer of the system settings, and the program started through the frame.
#include <algorithm>
#include <gtest/gtest.h>

#include <QTimer>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QFile>
#include <QHeaderView>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include "U_itiran.h"
#include "U_syousai.h"
#include "U_webkensaku.h"
#include "frame/OpLog.h"
#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "platform/tests/TestServer.h"
#include "ui/GridPainter.h"
#include "ui/GridScroll.h"
#include "ui/FormEvents.h"
#include "ui/Gestures.h"
#include "ui/ImeMode.h"
#include "ui/tests/Events.h"
#include "ui/tests/HeadingsPlaced.h"
#include "ui/tests/TestApp.h"
#include "ui/Script.h"
#include "ui/WindowPlace.h"
#include "ui/WindowChecks.h"
#include "weblookup/tests/Pages.h"

// A const at namespace scope has internal linkage in C++; this declaration makes the name
// external, so that code linked into the test can find it.
extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.138 2016/08/03";

namespace lx::webkensaku {
namespace {

using platform::test::Answer;
using platform::test::HttpAnswer;
using platform::test::SeenRequest;
using platform::test::TestServer;

// Returns the raw bytes, so comparisons with it also cover line ends and the code page. The read's
// result is not checked here.
QByteArray Read(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return b;
}
// ASSERT_EQ leaves only the function it stands in, and needs that function to return void. After a
// failed write the calling test is therefore marked as failed but runs on.
void Put(const QString& suitePath, const QStringList& lines) {
  const QString path = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(path).absolutePath());
  ASSERT_EQ(platform::SaveTextLines(path, lines), 0);
}
// The smallest set of files the tests start from; each caller has made its TestRoots before. In
// lsysenv.txt the record of type 6 holds the search mode, here 0, followed by a field that saving
// must keep. HAITA is the folder in which the lock files appear.
void BaseSettings() {
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), {"3,1,5", "6,0,keep", "7,1", "9,1"});
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), {"0,012", "1,第一小学校"});
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), {"0,0", "19,0", "49,0"});
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
}

TEST(WebkensakuRules, StandardNumbersAndKeywordForms) {
  // code is the expected return and number the cleaned text. Hyphens go, and the first x is
  // raised: 400310101x becomes 400310101X, while 4-8x-1x-12345 becomes 48X1x12345 with its second
  // x left small.
  struct Case {
    const char* typed;
    int code;
    const char* number;
  } cases[] = {{"4-00-310101-7", 0, "4003101017"}, {"978-4-00-310101-8", 0, "9784003101018"},
               {"400310101x", 0, "400310101X"},   {"12345", -2, "12345"},
               {"", -1, ""},                      {"4-8x-1x-12345", 0, "48X1x12345"}};
  for (const Case& c : cases) {
    QString number;
    EXPECT_EQ(StandardSearchNumber(QString::fromLatin1(c.typed), number), c.code) << c.typed;
    // Compared for accepted input only; the number column of the -1 and -2 rows is never looked
    // at.
    if (c.code == 0) EXPECT_EQ(number, QString::fromLatin1(c.number)) << c.typed;
  }
  KeywordForm f;
  f.keyword = QStringLiteral("猫");
  f.yearFrom = QStringLiteral("2000");
  // Given together with yearFrom on purpose: the exact year has to replace both ends of the range,
  // so the 2000 above must vanish from the query.
  f.yearEqual = QStringLiteral("2010");
  const weblookup::ListQuery q = MakeListQuery(f);
  EXPECT_EQ(q.yearFrom, u"2010");
  EXPECT_EQ(q.yearTo, u"2010");
}

TEST(WebkensakuRules, RequestStampsAndSchoolNumbers) {
  // The expected stamps fit (month - 1) x 31 + day, followed by the minutes since midnight in four
  // digits. 31 December 23:59 gives 11 x 31 + 31 = 372 and 1439; 1 February 00:05 gives 32 and
  // 0005. The second argument adds the Q when it is 1. The year does not enter.
  EXPECT_EQ(MakeRequestStamp(QDateTime(QDate(2026, 12, 31), QTime(23, 59)), 0), u"3721439");
  EXPECT_EQ(MakeRequestStamp(QDateTime(QDate(2026, 2, 1), QTime(0, 5)), 1), u"320005Q");
  // Padding goes up to three digits and never cuts: 1000 stays as it is.
  EXPECT_EQ(SchoolNumber3(5), u"005");
  EXPECT_EQ(SchoolNumber3(1000), u"1000");
}

TEST(WebkensakuRules, FreeETextChoices) {
  // The list mixes usable lines with ones that must not be offered: one with three fields and one
  // with an empty title.
  const QStringList list = {"作品名,著者,123,456", "吾輩は猫でない,夏目,1,2", "猫,x,1", ",空,1,2",
                            "坊っちゃん,夏目漱石,148,752"};
  // The two titles differ at their ends but share the beginning 吾輩は猫で, which is enough for a
  // match. The next case shows that a short text is also found in the middle of a title.
  EXPECT_EQ(AozoraChoices(list, QStringLiteral("吾輩は猫である上")), QStringList{"吾輩は猫でない,夏目,1,2"});
  EXPECT_EQ(AozoraChoices(list, QStringLiteral("猫")), QStringList{"吾輩は猫でない,夏目,1,2"});  // three fields: never
  EXPECT_EQ(AozoraChoices(list, QStringLiteral("坊っちゃん（新版）")), QStringList{"坊っちゃん,夏目漱石,148,752"});
  // An empty book title offers nothing, rather than every line.
  EXPECT_TRUE(AozoraChoices(list, {}).isEmpty());
  // The third and fourth fields make the address: 123 is padded to 000123 for the folder, and 456
  // is used as it stands for the card.
  EXPECT_EQ(AozoraCardAddress(QStringLiteral("https://a.example"), list[0]),
            u"https://a.example/cards/000123/card456.html");
  // A field that is not a plain number gives no address, so no path parts get in from the list; a
  // line with five fields instead of four is refused as well.
  EXPECT_TRUE(AozoraCardAddress(QStringLiteral("https://a.example"), "a,b,12/../x,4").isEmpty());
  EXPECT_TRUE(AozoraCardAddress(QStringLiteral("https://a.example"), "a,b,1,2,3").isEmpty());
}

TEST(WebkensakuRules, TheProgramsLockWaitsAtMostElevenChecks) {
  platform::TestRoots roots;
  BaseSettings();
  frame::Session session;
  session.lockMode = 1;
  session.lockWait = 30;
  // The wait of 30 set for the whole session is cut to 10 for this program's locks, while a
  // shorter one such as 3 is kept.
  EXPECT_EQ(WebLockSession(session).lockWait, 10);
  session.lockWait = 3;
  EXPECT_EQ(WebLockSession(session).lockWait, 3);
  // The last argument chooses the action: 1 takes the lock, returns 1 and leaves lsysenv_H.txt
  // with the given 4 in its first line; 9 gives it back, returns 0 and removes the file.
  ASSERT_EQ(AcquireWebHaitaLock(session, QStringLiteral("lsysenv"), 4, 1), 1);
  QStringList lock;
  ASSERT_EQ(platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\HAITA\\lsysenv_H.txt"), lock), 0);
  EXPECT_EQ(lock.value(0), u"4");
  EXPECT_EQ(AcquireWebHaitaLock(session, QStringLiteral("lsysenv"), 4, 9), 0);
  EXPECT_FALSE(QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\lsysenv_H.txt"))));
  // The variable replaces the built-in address. Once it is unset again, the built-in one is
  // checked by its ending only.
  qputenv("LX_WEBKEN_AOZORA_INDEX", "https://example.org/aozora.txt");
  EXPECT_EQ(AozoraIndexAddress(), u"https://example.org/aozora.txt");
  qunsetenv("LX_WEBKEN_AOZORA_INDEX");
  EXPECT_TRUE(AozoraIndexAddress().endsWith(QStringLiteral("/aozora.txt")));
}

TEST(WebkensakuRules, SearchModeIsReadAndSavedKeepingTheRecord) {
  platform::TestRoots roots;
  BaseSettings();
  // Replaces the file from BaseSettings by one with awkward lines: the mode 4, a trailing comma, a
  // type above the usual ones and a line without a number.
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), {"3,1,5", "6,4,keep,", "60,x", "abc,1"});
  EXPECT_EQ(ReadWebSearchMode(), 0);  // the hidden mode 4 counts as 0
  frame::Session session;
  session.lockMode = 1;
  // Prepares the session's logging for program 502, whose number begins the record 502002 looked
  // for below.
  frame::ReadLogSettings(session, 502);
  QString message;
  ASSERT_EQ(SaveWebSearchMode(session, ReadWebSearchMode(), message), 0);
  // Saving the 0 that was read for mode 4 rewrites the record without its trailing comma and
  // leaves the other lines byte for byte.
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt")), "3,1,5\r\n6,0,keep\r\n60,x\r\nabc,1\r\n");
  ASSERT_EQ(SaveWebSearchMode(session, 2, message), 0);
  EXPECT_EQ(message, kSavedText);
  // Only the mode changes: the record's other field, types above 49 and unnumbered lines stay.
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt")), "3,1,5\r\n6,2,keep\r\n60,x\r\nabc,1\r\n");
  EXPECT_EQ(ReadWebSearchMode(), 2);
  EXPECT_TRUE(lx::testing::AllLogText(roots.base()).contains(QStringLiteral("502002")));
  // The two refusals have codes of their own: -1 for a read-only session, with its message, and -2
  // when the settings file is missing.
  session.readOnly = true;
  EXPECT_EQ(SaveWebSearchMode(session, 1, message), -1);
  EXPECT_EQ(message, kReadOnlySaveText);
  session.readOnly = false;
  QFile::remove(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt")));
  EXPECT_EQ(SaveWebSearchMode(session, 1, message), -2);
  // Reading gives -1 after the failed save, so that save has not created a file with a mode in it.
  EXPECT_EQ(ReadWebSearchMode(), -1);
}

// The other writer of the system settings: its own record, rewritten again and again under the lock.
TEST(WebkensakuChild, DISABLED_WritesSystemSettings) {
  // The DISABLED_ prefix keeps gtest from running this with the other tests, and the variable
  // stops a run in which disabled tests are switched on by hand. It makes no TestRoots of its own,
  // since it has to write into the settings file of the test that starts it.
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("LX_WEBKEN_CHILD")) << "started by the test below";
  frame::Session session;
  session.lockMode = 1;
  session.lockWait = 30;
  session.terminalNumber = 2;
  // Each round is a full read, change and write of the shared file; the last one leaves 20,40,
  // which the parent looks for.
  for (int i = 1; i <= 40; ++i) ASSERT_EQ(frame::RewriteSystemRecord(session, 20, QString::number(i)), 0);
}

TEST(WebkensakuRules, SavingTheModeBesideAnotherWriterKeepsBoth) {
  platform::TestRoots roots;
  BaseSettings();
  QProcess child;
  // Taken after TestRoots has been made, so the child inherits the environment of this test and
  // works on the same files.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LX_WEBKEN_CHILD", "1");
  child.setProcessEnvironment(env);
  // Starts this same test binary again, with a filter that leaves only the writer above.
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=WebkensakuChild.*", "--gtest_also_run_disabled_tests"});
  ASSERT_TRUE(child.waitForStarted(10000));
  frame::Session session;
  session.lockMode = 1;
  session.lockWait = 30;
  session.terminalNumber = 1;
  QString message;
  // Forty saves run while the child does its forty. The last i is 39 and 39 % 4 is 3, hence
  // 6,3,keep below.
  for (int i = 0; i < 40; ++i) ASSERT_EQ(SaveWebSearchMode(session, i % 4, message), 0) << message.toStdString();
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
  QStringList lines;
  ASSERT_EQ(platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), lines), 0);
  // Both last values must be present. Had either side written back a copy it read before the
  // other's change, one of the two records would hold an older value or be gone.
  EXPECT_TRUE(lines.contains(QStringLiteral("6,3,keep")));
  EXPECT_TRUE(lines.contains(QStringLiteral("20,40")));
}

// The windows over a test server.
class WebkensakuForm : public ::testing::Test {
 protected:
  WebkensakuForm() {
    qputenv("no_proxy", "127.0.0.1,localhost");
    for (const char* v : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) qunsetenv(v);
    qputenv("LX_OPENER", "/bin/true");
    const QByteArray base = server.Url(QString()).toLatin1();
    // The service addresses have to be set before CWebkensaku is made below. A request to a page
    // that no test serves is answered with 404 by the local server.
    qputenv("LX_WEBKEN_UNION", base + "/wcp");
    qputenv("LX_WEBKEN_NDL", base + "/ndl");
    qputenv("LX_WEBKEN_OPAC", base + "/opac");
    qputenv("LX_WEB_TIMEOUT_MS", "1500");
    BaseSettings();
    program = std::make_unique<CWebkensaku>();
    form = std::make_unique<TMainForm>(*program);
    form->noHitMs = 10;
    // Records the caption and returns at once. A real exec would block the test until someone
    // closed the window.
    form->runModal = [this](QDialog& d) { shown << d.windowTitle(); };
    form->syousai->startWaiting = [this](const QString& name) {
      started << name;
      // Reads the hand-off file at the moment of the start, which is what the started program
      // would find.
      handoffAtStart = Read(weblookup::kWebKensakuHandoffFile);
      return 0;
    };
  }
  ~WebkensakuForm() override {
    // The form goes first, while the program it refers to, the server and the test roots still
    // exist.
    form.reset();
    for (const char* v : {"LX_WEBKEN_UNION", "LX_WEBKEN_NDL", "LX_WEBKEN_OPAC", "LX_WEB_TIMEOUT_MS"}) qunsetenv(v);
  }
  // insert replaces an entry with the same prefix, so a test can serve a changed page later under
  // the same address.
  void Serve(const QByteArray& prefix, const QString& body) { pages.insert(prefix, Answer{HttpAnswer(200, body.toUtf8())}); }
  // For the files of the shared holdings service, which are read as code page 932 and not as
  // UTF-8.
  void ServeCp932(const QByteArray& prefix, const QString& body) {
    pages.insert(prefix, Answer{HttpAnswer(200, platform::ToCp932(body))});
  }

  // The OPAC's record page of record id 000012345678 and its detail table.
  void ServeOpac(const QString& title, const QString& ndc) {
    // The OPAC is read in two steps: the record page carries a link with a session part, here
    // F/S1, and the detail request goes to that path. The link names the public host, but the
    // second request still arrives under the /opac base set by the fixture.
    Serve("/opac/recordid/000012345678/jpn", QStringLiteral("<a href=https://ndlopac.ndl.go.jp/F/S1?func=find-b>x</a>"));
    Serve("/opac/F/S1?func=find-c&ccl_term=001%20%3D%20000012345678",
          QStringLiteral("<table><tr><td>タイトル</td><td align=left><A HREF=a=TAG01>") + title +
              QStringLiteral("</A></td></tr><tr><td>NDC(9)</td><td align=left><A HREF=n&find_code=TAG&n>") + ndc +
              QStringLiteral("</A></td></tr></table>表示形式"));
  }
  QAction* MenuItem(const QString& caption) {
    // Finds an action by its caption and gives nullptr when there is none, so callers have to
    // check before they use it.
    for (QAction* a : form->findChildren<QAction*>())
      if (a->text() == caption) return a;
    return nullptr;
  }

  QMap<QByteArray, Answer> pages;
  // QMap runs through its keys in ascending order and the first matching prefix answers, so of two
  // prefixes where one begins the other, the shorter wins. pages is declared before server and
  // therefore outlives it.
  TestServer server{[this](const SeenRequest& r) {
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
      if (r.target.startsWith(it.key())) return it.value();
    return Answer{HttpAnswer(404, "<html>Not Found</html>")};
  }};
  platform::TestRoots roots;
  ui::TestScript script;
  std::unique_ptr<CWebkensaku> program;
  std::unique_ptr<TMainForm> form;
  QStringList shown, started;
  QByteArray handoffAtStart;
};

// Search mode 1: the union catalogue's book page, then the list price from the book-review site.
TEST_F(WebkensakuForm, SearchModeOneTakesThePriceFromTheReviewSite) {
  // The variable is set only while p is built, since the address is taken over at construction.
  // The fixture's own program was made without it, which is why this test needs a second one.
  qputenv("LX_WEBKEN_REVIEW", server.Url(QStringLiteral("/rev")).toLatin1());
  CWebkensaku p;
  qunsetenv("LX_WEBKEN_REVIEW");
  p.searchMode = 1;
  Serve("/wcp/webcatplus/details/book/isbn/9784003101018.html",
        QStringLiteral("<table><tr><th>書名</th><td><span>吾輩は猫である</span></td></tr></table>"));
  Serve("/rev/item/1/9784003101018",
        QStringLiteral("<div class=\"item hproduct\">吾輩は猫である 価格：xxxxxxxx ￥ 1,234円  参考価格"));
  QStringList messages;
  p.RunStandardSearch(QStringLiteral("9784003101018"), messages);
  EXPECT_EQ(p.result.Title, u"吾輩は猫である");
  EXPECT_EQ(p.result.Isbn, u"9784003101018");
  // The price is read out of the text ￥ 1,234円 and loses its comma on the way.
  EXPECT_EQ(p.result.Price, u"1234");
  // Proves that the review site was really asked, and that the price did not come with the
  // catalogue's page.
  bool askedReview = false;
  for (const SeenRequest& r : server.requests()) askedReview = askedReview || r.target.startsWith("/rev/item/1/");
  EXPECT_TRUE(askedReview);
}

// At start one search item and one sort order are ticked: キーワード・全件 and 新しい順, and mode 0's item.
TEST_F(WebkensakuForm, StartsWithTheWholeKeywordSearchNewestFirst) {
  EXPECT_TRUE(form->RBkenmei->isChecked());
  EXPECT_TRUE(form->RBodnew->isChecked());
  EXPECT_TRUE(ui::testing::Child<QAction>(form.get(), "OPC0")->isChecked());
  // Qt makes radio buttons with the same parent exclude one another. The sort radios have a parent
  // of their own, so this click must leave the search item ticked.
  ui::testing::Click(ui::testing::Child(form.get(), "RBodold"));
  EXPECT_TRUE(form->RBkenmei->isChecked());
}

// A saved hidden mode 4 shows as mode 0.
TEST_F(WebkensakuForm, ASavedModeFourShowsModeZero) {
  // The fixture's form has already read the old settings, so the file is changed first and a new
  // form is made from it.
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), {"6,4"});
  form = std::make_unique<TMainForm>(*program);
  EXPECT_TRUE(ui::testing::Child<QAction>(form.get(), "OPC0")->isChecked());
  EXPECT_EQ(form->Lkensakumode->text(), QStringLiteral("NDLサーチ（軽データ）"));
}

// The help menu reads top down as the program's menu table, each item under its own name and caption.
TEST_F(WebkensakuForm, TheHelpMenuListsItsItemsInTheProgramsOrder) {
  // The order matters as much as the captions: maozora is the one item this program adds, and the
  // frame has to place it third, between its own items.
  auto* help = ui::testing::Child<QMenu>(form.get(), "Mhelp");
  ASSERT_NE(help, nullptr);
  QStringList items;
  for (const QAction* a : help->actions()) items << a->objectName() + "=" + a->text();
  EXPECT_EQ(items, (QStringList{QStringLiteral("Web1=Webマニュアルを見る"),
                                QStringLiteral("N6=このメニューの最新版をダウンロード"),
                                QStringLiteral("maozora=青空文庫のインデックスをダウンロード"),
                                QStringLiteral("N13=オリジナルに戻す"), QStringLiteral("N14=終了時の状態を保存"),
                                QStringLiteral("N4=バージョン情報")}));
  // The free e-text item still answers from its new place: on this writing terminal it shows where to save.
  ASSERT_TRUE(ui::testing::ShowActive(form.get()));
  // After the message the address goes to the opener, which the fixture has set to /bin/true.
  ui::testing::ChooseMenu(ui::testing::Child<QAction>(form.get(), "maozora"));
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_TRUE(script.boxes().back().text.startsWith(QStringLiteral("LXBASEV4セットアップドライブの")));
}

TEST_F(WebkensakuForm, StandardNumberSearchShowsTheBookAndHandsItOff) {
  // The simple mode takes two requests: the first answer only names the record, and the book page
  // is then fetched under that name.
  Serve("/ndl/api/openurl?isbn=4003101017", QStringLiteral("jp/books/R100000002-I000001234567-00"));
  Serve("/ndl/books/R100000002-I000001234567-00",
        QStringLiteral("詳細情報<tr><th>タイトル</th><td><span>吾輩は猫である</span></td></tr>"
                       "<tr><th>出版社</th><td>岩波, 書店</td></tr>"
                       "<tr><th>ISBN</th><td><span>4-00-310101-7</span></td></tr>本文ここまで"));
  // The own index holds the number twice as a word, and once inside a longer word.
  Put(QStringLiteral("\\LXBASEIDX\\52\\0\\48"), {"12,4003101017,1", "13,40031010170,1", "14,4003101017,1", "15,x"});
  EXPECT_EQ(form->Lkensakumode->text(), u"NDLサーチ（軽データ）");
  ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  auto* number = ui::testing::Child<QLineEdit>(form.get(), "Ehyouzyun");
  ui::testing::Scan(number, QStringLiteral("4-00-310101-7"));
  ASSERT_EQ(shown, QStringList{kDetailCaption});
  EXPECT_EQ(form->syousai->EbookN->text(), u"吾輩は猫である");
  EXPECT_EQ(form->syousai->EsyosiID->text(), u"000001234567");
  EXPECT_EQ(program->searchKey, u"4-00-310101-7");
  EXPECT_EQ(form->syousai->Lselfsyozou->text(), u"本校に 2件 の所蔵があります。");
  EXPECT_FALSE(form->syousai->Bnii->isEnabled());  // mode 0 names no union-catalogue page
  form->syousai->show();  // as the search shows it (the test's modal stand-in only records the caption)
  QApplication::processEvents();
  ui::testing::Click(ui::testing::Child(form->syousai, "Bstouroku"));
  ASSERT_EQ(started, QStringList{QStringLiteral("lx4ztouroku")});
  const QList<QByteArray> lines = handoffAtStart.split('\n');
  // split gives one piece more than there are line ends, so 35 pieces mean 34 of them. As the
  // split is at the newline, the lines keep their carriage return.
  ASSERT_EQ(lines.size(), 35);
  EXPECT_EQ(lines[0], platform::ToCp932(QStringLiteral("吾輩は猫である\r")));
  // The comma and the space of 岩波, 書店 come out full-width, so a value never brings a half-width
  // comma into the file.
  EXPECT_EQ(lines[16], platform::ToCp932(QStringLiteral("岩波，　書店\r")));
  ui::testing::Click(ui::testing::Child(form->syousai, "Bhat"));
  EXPECT_EQ(started.last(), u"lx4hat");
  // A number that finds nothing shows the panel and no window; nothing of the book before stays.
  // The notice stands over the window only for its moment, as by design.
  shown.clear();
  // The starting text makes the test fail if the notice never appears, since the final comparison
  // expects an empty string.
  QString over = QStringLiteral("notice not seen");
  // The notice exists only inside the search's own event loop, which does not return to the test
  // before it is over. A timer still fires in that loop, because only user input is excluded, and
  // can look at the window meanwhile.
  QTimer look;
  look.setInterval(5);
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (!form->Pnohit->isVisible()) return;
    over = ui::PanelsOver(*form).join('\n');
    look.stop();
  });
  look.start();
  // Lengthened from 10 ms for this one search, so that a timer running every 5 ms surely meets the
  // visible notice.
  form->noHitMs = 300;
  ui::testing::Retype(number, QStringLiteral("9784003101018"));
  ui::testing::Enter(number);
  form->noHitMs = 10;
  EXPECT_EQ(over.toStdString(), "");
  EXPECT_TRUE(shown.isEmpty());
  // The failed search must empty both places, the program's result record and the fields of the
  // detail window.
  EXPECT_TRUE(program->result.Title.isEmpty());
  EXPECT_TRUE(form->syousai->EbookN->text().isEmpty());
  ui::testing::Retype(number, QStringLiteral("12345"));
  ui::testing::Click(ui::testing::Child(form.get(), "Bhyouzyun"));
  EXPECT_EQ(script.boxes().last().text, kBadIsbnText);
}

TEST_F(WebkensakuForm, OpacModeAndTheMoreDetailLookupReadTheOpacRecord) {
  // The detailed mode joins two sources: the SRU answer gives the record id, and the OPAC record
  // found by that id gives title and classification. The title is split at the colon into EbookN
  // and Ebook2N.
  Serve("/ndl/api/sru", weblookup::test::SruAnswer({weblookup::test::DcndlRecord()}));
  ServeOpac(QStringLiteral("はらぺこあおむし : しかけえほん"), QStringLiteral("726.6"));
  ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  ui::testing::ChooseMenu(ui::testing::Child<QAction>(form.get(), "OPC2"));
  EXPECT_EQ(form->Lkensakumode->text(), u"NDL-OPACサーチ（詳細データ含む）");
  ui::testing::Scan(ui::testing::Child(form.get(), "Ehyouzyun"), QStringLiteral("978-4-03-328010-0"));
  ASSERT_EQ(shown, QStringList{kDetailCaption});
  TSyousaiDialog& d = *form->syousai;
  EXPECT_EQ(d.EsyosiID->text(), u"000012345678");  // from the SRU record
  EXPECT_EQ(d.EbookN->text(), u"はらぺこあおむし");  // from the OPAC record
  EXPECT_EQ(d.Ebook2N->text(), u"しかけえほん");
  EXPECT_EQ(d.Ebunrui->text(), u"726.6");
  // "詳細な書誌を取得する" in mode 0: OpenURL for the record id, then the OPAC record again.
  ui::testing::ChooseMenu(ui::testing::Child<QAction>(form.get(), "OPC0"));
  Serve("/ndl/api/openurl", QStringLiteral("jp/books/R100000002-I000012345678-00"));
  // Served again with another subtitle and number, so that the values checked after the click can
  // only come from a new fetch.
  ServeOpac(QStringLiteral("はらぺこあおむし : 改訂版の題"), QStringLiteral("726.7"));
  d.show();
  // The mode was changed in the main window; the detail window adapts its button when it is
  // activated.
  d.FormActivate();
  EXPECT_TRUE(d.Bmore->isVisible());
  ui::testing::Click(ui::testing::Child(&d, "Bmore"));
  EXPECT_EQ(d.Ebook2N->text(), u"改訂版の題");
  EXPECT_EQ(d.Ebunrui->text(), u"726.7");
  ui::testing::ChooseMenu(ui::testing::Child<QAction>(form.get(), "OPC3"));
  d.FormActivate();
  // isVisibleTo asks whether the button would be visible with its window shown, so the check
  // concerns the button itself.
  EXPECT_FALSE(d.Bmore->isVisibleTo(&d));  // hidden in mode 3
}

TEST_F(WebkensakuForm, ListWindowScrollsPaintsScalesAndTakesGestures) {
  TItiranDialog& l = *form->itiran;
  l.show();
  EXPECT_EQ(l.size(), kListDesignSize);
  // The captions stand over the number, the title and the description, before and after a resize.
  QApplication::processEvents();
  auto placed = [&] { return ui::testing::HeadingsPlaced(&l); };
  const QStringList captions = {QStringLiteral("番号：@0"), QStringLiteral("タイトル：@1"), QStringLiteral("@2")};
  EXPECT_EQ(placed(), captions);
  auto* series = ui::testing::Child<QLabel>(&l, "Lseries");
  // Both points are mapped to the dialog first, so that their difference is the heading's place in
  // the coordinates of the table's viewport, which columnAt expects. The 2 moves just inside the
  // label's left edge.
  const QPoint seriesAt = series->mapTo(&l, QPoint(2, 0)) - l.SGlist->viewport()->mapTo(&l, QPoint(0, 0));
  EXPECT_EQ(l.SGlist->columnAt(seriesAt.x()), 2);
  auto* painter = qobject_cast<ui::ShadedRowPainter*>(l.SGlist->itemDelegate());
  ASSERT_NE(painter, nullptr);
  EXPECT_TRUE(painter->Shaded(0));
  EXPECT_FALSE(painter->Shaded(1));
  auto* down = ui::testing::Child(&l, "Bdown");
  auto* up = ui::testing::Child(&l, "Bup");
  // More than a few clicks are used on purpose, to reach the end of the list in both directions.
  // The button ends at row 2000 and the gesture below at row 1990, so the two figures are not
  // interchangeable.
  for (int i = 0; i < 100; ++i) ui::testing::Click(down);
  EXPECT_EQ(ui::TopRow(l.SGlist), 2000);
  for (int i = 0; i < 100; ++i) ui::testing::Click(up);
  EXPECT_EQ(ui::TopRow(l.SGlist), 0);
  // The hint of the control under the mouse shows in the window's status bar.
  ui::testing::MouseEnter(down);
  EXPECT_EQ(ui::testing::Child<QStatusBar>(&l, "SBhelp")->currentMessage(),
            QStringLiteral("表示データをスクロールします。表示中の100冊を超えて↓をクリックすると、Wenからさらに１００データを読み込みます。"));
  for (int i = 0; i < 200; ++i) l.gestures->Inject(ui::sgiDown);
  EXPECT_EQ(ui::TopRow(l.SGlist), 1990);
  l.FormActivate();  // back to the first row
  EXPECT_EQ(ui::TopRow(l.SGlist), 0);
  l.gestures->Inject(ui::sgiRight);
  EXPECT_GT(ui::LeftCol(l.SGlist), 0);
  l.gestures->Inject(ui::sgiLeft);
  EXPECT_EQ(ui::LeftCol(l.SGlist), 0);
  // Touch hints only in touch mode.
  EXPECT_FALSE(l.Image1->isVisible());
  // A change of touch mode takes effect at the next activation, hence the call that follows.
  program->session.touchMode = 1;
  l.FormActivate();
  EXPECT_TRUE(l.Image1->isVisible() && l.Image2->isVisible() && l.gestures->active());
  // Zooming keeps the centre and never shrinks below the size at creation.
  const QSize start = l.size();
  // The window still has its size from creation, which is the lower limit, so the shrink gesture
  // must change nothing.
  l.gestures->Inject(ui::sgiSemiCircleLeft);
  EXPECT_EQ(l.size(), start);
  l.gestures->Inject(ui::sgiSemiCircleRight);
  // Times 1.2, no larger than the screen's work area holds with the frame, never smaller than it was.
  const QSize room = ui::WorkArea().size().shrunkBy(ui::FrameMargins(&l));
  EXPECT_EQ(l.size(), QSize(std::max(start.width(), std::min(int(start.width() * 1.2), room.width())),
                            std::max(start.height(), std::min(int(start.height() * 1.2), room.height()))));
  // The end of a resize scales the columns and the rows to the nearest pixel.
  l.ResizeKit1ExitResize(1.5, 2.0);
  EXPECT_EQ(l.SGlist->columnWidth(0), 59);  // 39 x 1.5 = 58.5
  // Widths follow the first factor and heights the second: 320 x 1.5 = 480 for the title column
  // and 18 x 2.0 = 36 for the rows.
  EXPECT_EQ(l.SGlist->columnWidth(1), 480);
  EXPECT_EQ(l.SGlist->verticalHeader()->defaultSectionSize(), 36);
  QApplication::processEvents();
  EXPECT_EQ(placed(), captions);
  // Remembering: closing writes the window's state file even when it did not exist.
  QAction* remember = MenuItem(QStringLiteral("終了時の状態を保存"));
  ASSERT_NE(remember, nullptr);
  remember->trigger();
  const QString stateFile = platform::MapPath(QStringLiteral("C:\\LX4LENV\\LXZ\\lxz_webken_2.txt"));
  // Removed after the setting has been switched on, so the file found afterwards can only have
  // been written by the close.
  QFile::remove(stateFile);
  l.gestures->Inject(ui::sgiCheck);  // closes
  EXPECT_FALSE(l.isVisible());
  QStringList state;
  ASSERT_EQ(platform::LoadTextLines(QStringLiteral("C:\\LX4LENV\\LXZ\\lxz_webken_2.txt"), state), 0);
  EXPECT_EQ(state.size(), 4);
}

TEST_F(WebkensakuForm, DetailWindowGesturesPagesAndInputModes) {
  TSyousaiDialog& d = *form->syousai;
  // The input mode follows the field's content: off for numbers, Hiragana for titles and keywords,
  // Katakana for the reading EbookY.
  EXPECT_EQ(ui::ImeModeOf(form->Ehyouzyun), ui::ImeMode::Off);
  EXPECT_EQ(ui::ImeModeOf(form->Ekeyword), ui::ImeMode::Hiragana);
  EXPECT_EQ(ui::ImeModeOf(d.EbookN), ui::ImeMode::Hiragana);
  EXPECT_EQ(ui::ImeModeOf(d.EbookY), ui::ImeMode::Katakana);
  EXPECT_EQ(ui::ImeModeOf(d.Eisbn), ui::ImeMode::Off);
  // Without the web service the gestures move between the two book pages only.
  ASSERT_FALSE(d.PCbase->isTabVisible(2));
  // Left steps back and right steps on, both wrapping round. With two pages either one leads to
  // the other page, so the index goes 1, 0, 1, 0.
  d.gestures->Inject(ui::sgiLeft);
  EXPECT_EQ(d.PCbase->currentIndex(), 1);
  d.gestures->Inject(ui::sgiRight);
  EXPECT_EQ(d.PCbase->currentIndex(), 0);
  d.gestures->Inject(ui::sgiRight);
  EXPECT_EQ(d.PCbase->currentIndex(), 1);
  d.gestures->Inject(ui::sgiRight);
  EXPECT_EQ(d.PCbase->currentIndex(), 0);
  EXPECT_FALSE(d.Image1->isVisibleTo(&d));
  program->session.touchMode = 1;
  d.FormActivate();
  EXPECT_TRUE(d.Image1->isVisibleTo(&d));
  // Remembering: closing the window writes its state file.
  MenuItem(QStringLiteral("終了時の状態を保存"))->trigger();
  const QString stateFile = platform::MapPath(QStringLiteral("C:\\LX4LENV\\LXZ\\lxz_webken_3.txt"));
  QFile::remove(stateFile);
  d.show();
  // This gesture closes the detail window as sgiCheck closes the list. The two windows keep
  // separate state files, number 3 here and number 2 for the list.
  d.gestures->Inject(ui::sgiChevronDown);
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(QFile::exists(stateFile));
}

TEST_F(WebkensakuForm, TheHoldingsPageNeedsTheWebUseTheAddressAndTheUserId) {
  const QString base = server.Url(QStringLiteral("/qvn/"));
  struct Case {
    QStringList lines;
    bool shown;
  } cases[] = {{{"11,1", "12,u012", "13," + base}, true},
               {{"11,0", "12,u012", "13," + base}, false},
               {{"11,1", "12,u012", "13,"}, false},
               {{"11,1", "13," + base}, false}};
  for (const Case& c : cases) {
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), QStringList{"0,012", "1,第一小学校", "14,grp"} + c.lines);
    // The form holds a reference to the program, so it has to be gone before the program is
    // replaced.
    form.reset();
    program = std::make_unique<CWebkensaku>();
    form = std::make_unique<TMainForm>(*program);
    EXPECT_EQ(form->syousai->PCbase->isTabVisible(2), c.shown) << c.lines.join(u' ').toStdString();
    // The notice in the main window depends on the web use alone, so in the last two cases it
    // shows although the holdings page is hidden.
    EXPECT_EQ(form->Lweb->isVisibleTo(form.get()), c.lines[0] == u"11,1");
    EXPECT_EQ(form->syousai->Lschnum, u"012");
  }
}

TEST_F(WebkensakuForm, AHandOffThatCannotBeWrittenStartsNothing) {
  program->result.Title = QStringLiteral("本");
  // The hand-off folder is a file: nothing can be written into it.
  const QString folder = platform::MapPath(QStringLiteral("C:\\LX4TMP"));
  // The folder was made by the form's start. It has to go before a plain file can take its name.
  QDir(folder).removeRecursively();
  QFile f(folder);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // The result -1 belongs to the failed write; the empty started list shows that the start
  // function was not even called.
  EXPECT_EQ(form->syousai->HandOff(QStringLiteral("lx4ztouroku")), -1);
  EXPECT_TRUE(started.isEmpty());
  EXPECT_TRUE(script.boxes().last().text.startsWith(QStringLiteral("登録用の書誌データを書き込めませんでした。")));
}

TEST_F(WebkensakuForm, KeywordSearchListsAndOpensARow) {
  const QString book = QStringLiteral(
      "<li><a href=\"/details/book/B%1.html\" class=\"webcatplus\">本%1</a></div>\n"
      "<div class=\"d\">著者%1,出版社,231p  </div>\n</li>\n");
  QString page = QStringLiteral("検索結果 2件中 1-2 ");
  for (int i = 1; i <= 2; ++i) page += book.arg(i);
  page += QStringLiteral("drilldowns");
  // This address is the one asked by the title search. The whole-keyword search at the end of the
  // test uses another, meets a 404 and so finds nothing.
  Serve("/wcp/pro/?t=", page);
  Serve("/wcp/webcatplus/details/book/B2.html",
        QStringLiteral("この本の情報 <tr><th>書名</th><td>本2の題</td></tr><tr><th>ISBN</th><td>9784003101018</td></tr>"
                       "<tr><th>ページ数</th><td>300p</td></tr><tr><th>言語</th>"));
  ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  ui::testing::Click(ui::testing::Child(form.get(), "RBtitle"));
  auto* keyword = ui::testing::Child<QLineEdit>(form.get(), "Ekeyword");
  ui::testing::Scan(keyword, QStringLiteral("本"));
  ASSERT_EQ(shown, QStringList{kListCaption});
  form->itiran->ShowRows();
  // Rows count from 0, so row 1 is the second book; column 6 carries the catalogue id with which
  // its page is fetched.
  EXPECT_EQ(form->itiran->SGlist->item(1, 6)->text(), u"B2");
  EXPECT_EQ(form->itiran->Lreadsumi->text(), u"2 件読み込み済み");
  form->itiran->show();
  QApplication::processEvents();
  auto* list = ui::testing::Child<QTableWidget>(form->itiran, "SGlist");
  ui::testing::ClickCell(list, 5, 1);  // an empty row does nothing
  EXPECT_EQ(shown.size(), 1);
  // Put straight into the program, so no index file is needed; only the first line shares its
  // title with the book opened next.
  program->aozoraList = {"本2の題,著者,12,34", "別の作品,著者,5,6"};
  ui::testing::ClickCell(list, 1, 1);
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(form->syousai->EbookN->text(), u"本2の題");
  // The free e-text choices offer the line of the same work.
  auto* aozora = ui::testing::Child<QComboBox>(ui::testing::Child(form->syousai, "Paozora"), "CBaozora");
  EXPECT_TRUE(aozora->isEnabled());
  EXPECT_EQ(aozora->count(), 1);
  // The book's own page says 300p, but the pages from the list, 231p, take precedence.
  EXPECT_EQ(form->syousai->Epage->text(), u"231p");  // the list's pages
  EXPECT_TRUE(form->syousai->Bnii->isEnabled());
  // Row 0 belongs to B1, whose page gets a 404. The message appears and the detail window is not
  // opened, so shown keeps its two entries.
  ui::testing::ClickCell(list, 0, 1);  // its page is not served
  EXPECT_EQ(script.boxes().last().text, kNoDetailText);
  EXPECT_EQ(shown.size(), 2);
  // A keyword that finds nothing.
  ui::testing::Click(ui::testing::Child(form.get(), "RBkenmei"));
  ui::testing::Scan(keyword, QStringLiteral("無"));
  EXPECT_EQ(script.boxes().last().text, kNotFoundText);
  EXPECT_TRUE(form->Ekeyword->text().isEmpty());
}

TEST_F(WebkensakuForm, SharedHoldingsOfTheGroupFilteredByRegion) {
  const QString base = server.Url(QStringLiteral("/qvn/"));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"),
      {"0,012", "1,第一小学校", "11,1", "12,u012", "13," + base, "14,grp"});
  // The member list gives each school number its name and region. Numbers are matched by value,
  // since the 12 here answers to the 012 of the holdings file.
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\grp.txt"),
      {"番号,学校名,地域番号,地域名", "12,第一小学校,1,北", "123,第三中学校,1,北", "7,南小学校,2,南"});
  ServeCp932("/qvn/user/grp_TIIKI.txt", QStringLiteral("1,北\r\n2,南\r\n"));
  // A holdings line is school number, user id, registration number and level. The five lines cover
  // the own school, a member of the same region, one of another region, a school outside the group
  // and an entry of level 00.
  ServeCp932("/qvn/data/067/21234567.txt",
        QStringLiteral("012,u012,000101,30\r\n123,u123,000202,20\r\n007,u007,000303,10\r\n009,u009,1,30\r\n"
                       "123,u123,000404,00\r\n"));
  form = std::make_unique<TMainForm>(*program);
  form->runModal = [this](QDialog& d) { shown << d.windowTitle(); };
  TSyousaiDialog& d = *form->syousai;
  ASSERT_TRUE(d.PCbase->isTabVisible(2));
  // Three entries for two regions: the first one, index 0, stands for all regions.
  ASSERT_EQ(d.TSweb->CBtiiki->count(), 3);
  EXPECT_EQ(d.TSweb->CBtiiki->currentText(), u"北");  // the own school's region
  program->result.Title = QStringLiteral("本");
  // The holdings are looked up by this number, which also names the file served above.
  program->result.JpNumber = QStringLiteral("21234567");
  d.ShowWebResult();
  d.show();
  QApplication::processEvents();
  // Chosen as a user's click on the tab, because only that fetches the holdings; a change of page
  // by code or gesture does not.
  ui::testing::ChoosePage(d.PCbase, 2);
  ASSERT_TRUE(ui::testing::RunUntil([&] { return d.TSweb->SGdata->item(0, 0) && !d.TSweb->SGdata->item(0, 0)->text().isEmpty(); }));
  // Region 北; school 9 has no member line; level 00 is not listed.
  EXPECT_TRUE(d.TSweb->SGdata->item(2, 0)->text().isEmpty());
  // The star marks the own school's line. That line also gives the registration number 000101
  // shown in Lselfsyozou.
  EXPECT_EQ(d.TSweb->SGdata->item(0, 0)->text(), u"*012");
  EXPECT_EQ(d.TSweb->SGdata->item(1, 1)->text(), u"第三中学校");
  EXPECT_EQ(d.TSweb->SGdata->item(1, 3)->text(), u"閲覧のみ");
  EXPECT_EQ(d.Lselfsyozou->text(), u"WEB所蔵 登録済み　登録番号：000101");
  d.TSweb->CBtiiki->setCurrentIndex(0);
  // The region was changed by code, so the grid is refilled by hand from the list already fetched.
  // School 7 of region 南 now joins as the third row, and its level 10 reads 非公開, where 20 read
  // 閲覧のみ.
  d.FillWebSyozouGrid();
  EXPECT_FALSE(d.TSweb->SGdata->item(2, 0)->text().isEmpty());
  // Every region: school 9, outside the group, is still not listed.
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(d.TSweb->SGdata->item(3, c)->text().isEmpty()) << c;
  EXPECT_EQ(d.TSweb->SGdata->item(2, 3)->text(), u"非公開");
  // The own row asks nothing; another school's row prepares the request, which is written once a minute.
  d.TSweb->ChooseRow(0);
  EXPECT_EQ(script.boxes().last().text, u"自館資料です！");
  d.TSweb->ChooseRow(1);
  ASSERT_TRUE(d.TSweb->Birai->isEnabled());
  EXPECT_TRUE(d.TSweb->Mirai->toPlainText().startsWith(QStringLiteral("第一小学校 から 第三中学校様への借受依頼です。")));
  // Fixes the minute, so that the stamp is known, 32 for the day, 0005 for the time and the Q, and
  // the second request further down falls into the same minute.
  platform::SetTestClock(QDateTime(QDate(2026, 2, 1), QTime(0, 5)));
  // Without the start menu's web work folder nothing is written and nothing opened.
  ui::testing::Click(d.TSweb->Birai);
  EXPECT_EQ(script.boxes().last().text, u"仮ファイルを作成できませんでした！");
  EXPECT_TRUE(d.Lsendurl.isEmpty());
  EXPECT_TRUE(d.TSweb->Birai->isEnabled());
  ASSERT_TRUE(platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4WEBTMP"))));
  ui::testing::Click(d.TSweb->Birai);
  // ruser is the school asked and suser the own one; the stamp is the same as in the name of the
  // message file.
  EXPECT_EQ(d.Lsendurl, base + QStringLiteral("upldmessagefile.php?ruser=123&suser=012&dtm=320005Q"));
  EXPECT_EQ(d.TSweb->Lsendurl->text(), d.Lsendurl);
  EXPECT_TRUE(Read(QStringLiteral("C:\\LX4WEBTMP\\012msg320005Q.txt")).startsWith(platform::ToCp932(QStringLiteral("第一小学校 から"))));
  EXPECT_FALSE(d.TSweb->Birai->isEnabled());
  // A different text, so that the check of the file's beginning can tell the first request from
  // the second.
  d.TSweb->Mirai->setPlainText(QStringLiteral("別の依頼"));
  // The button is off after the send; Enter in the request text turns it on again, and a second request in
  // the same minute keeps the first.
  ui::testing::Enter(d.TSweb->Mirai);
  ASSERT_TRUE(d.TSweb->Birai->isEnabled());
  ui::testing::Click(d.TSweb->Birai);
  EXPECT_TRUE(script.boxes().last().text.startsWith(QStringLiteral("この時刻の依頼は既に作成されています。")));
  EXPECT_TRUE(Read(QStringLiteral("C:\\LX4WEBTMP\\012msg320005Q.txt")).startsWith(platform::ToCp932(QStringLiteral("第一小学校"))));
  platform::ClearTestClock();
  // Activation (after a box of this window) shows the first page and empties the grid; a gesture to the
  // holdings page fetches nothing, the request stays.
  d.FormActivate();
  EXPECT_EQ(d.PCbase->currentIndex(), 0);
  EXPECT_TRUE(d.TSweb->SGdata->item(0, 0)->text().isEmpty());
  // Counted before the gesture, so that even one additional request would show.
  const qsizetype asked = server.requests().size();
  d.gestures->Inject(ui::sgiLeft);
  EXPECT_EQ(d.PCbase->currentIndex(), 2);
  EXPECT_EQ(server.requests().size(), asked);
  EXPECT_TRUE(d.TSweb->SGdata->item(0, 0)->text().isEmpty());
  EXPECT_FALSE(d.TSweb->Mirai->toPlainText().isEmpty());
  // Left goes backwards through three pages now: from 0 to 2, then to 1.
  d.gestures->Inject(ui::sgiLeft);
  EXPECT_EQ(d.PCbase->currentIndex(), 1);
}

TEST_F(WebkensakuForm, ABookOpenedFromTheListHasItsHoldingsFetchedBeforeItShows) {
  const QString base = server.Url(QStringLiteral("/qvn/"));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"),
      {"0,012", "1,第一小学校", "11,1", "12,u012", "13," + base, "14,grp"});
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\grp.txt"), {"番号,学校名,地域番号,地域名", "12,第一小学校,1,北", "123,第三中学校,1,北"});
  ServeCp932("/qvn/user/grp_TIIKI.txt", QStringLiteral("1,北\r\n"));
  ServeCp932("/qvn/data/067/21234567.txt", QStringLiteral("012,u012,000101,30\r\n123,u123,000202,20\r\n"));
  Serve("/wcp/pro/?t=", QStringLiteral("検索結果 1件中 1-1 <li><a href=\"/details/book/B1.html\" class=\"webcatplus\">本1</a></div>\n"
                                       "<div class=\"d\">著者1,出版社,231p  </div>\n</li>\ndrilldowns"));
  Serve("/wcp/webcatplus/details/book/B1.html",
        QStringLiteral("この本の情報 <tr><th>書名</th><td>本1の題</td></tr><tr><th>全国書誌番号</th><td>"
                       "<a href=\"x/nbn>21234567</a></td></tr><tr><th>言語</th>"));
  form = std::make_unique<TMainForm>(*program);
  form->noHitMs = 10;
  TSyousaiDialog& d = *form->syousai;
  // Counts the requests for this book's holdings file alone; the region file and the book pages do
  // not disturb the figure.
  const auto holdingsAsked = [this] {
    int n = 0;
    for (const SeenRequest& r : server.requests()) n += r.target.contains("/data/067/21234567.txt") ? 1 : 0;
    return n;
  };
  int askedBeforeShowing = -1;
  bool checked = false;
  // The list window is only recorded, but the detail window really runs, since the point is what
  // its showing and activation do to holdings fetched earlier.
  form->runModal = [&](QDialog& dialog) {
    shown << dialog.windowTitle();
    if (&dialog != &d) return;
    askedBeforeShowing = holdingsAsked();
    // Arranged before exec, which blocks until the window closes; the checks run inside its event
    // loop.
    ui::testing::WhenShown(&d, [&] {
      // The first activation must be over before the page is chosen, because activation is what
      // normally empties the holdings.
      ASSERT_TRUE(ui::testing::RunUntil([&] { return ui::FormEvents::Of(&d)->activations() > 0; }));
      EXPECT_EQ(d.Ezenkoku->text(), u"21234567");
      ui::testing::ChoosePage(d.PCbase, 2);  // shown from the list fetched before, without a second fetch
      EXPECT_EQ(d.TSweb->SGdata->item(0, 0)->text(), u"*012");
      EXPECT_EQ(d.TSweb->SGdata->item(1, 1)->text(), u"第三中学校");
      EXPECT_EQ(d.Lselfsyozou->text(), u"WEB所蔵 登録済み　登録番号：000101");
      EXPECT_EQ(holdingsAsked(), 1);
      // Once the window is activated again (after a box over it), the page fetches anew, as before.
      d.FormActivate();
      // This later activation empties the grid, so the next click on the tab has to send the
      // second request.
      EXPECT_TRUE(d.TSweb->SGdata->item(0, 0)->text().isEmpty());
      ui::testing::ChoosePage(d.PCbase, 2);
      EXPECT_TRUE(ui::testing::RunUntil([&] { return holdingsAsked() == 2; }));
      EXPECT_EQ(d.TSweb->SGdata->item(0, 0)->text(), u"*012");
      // An ASSERT inside the lambda leaves only the lambda. The flag, tested at the end, shows
      // that the checks were reached and ran to this point.
      checked = true;
      // Ends exec, so that the click on the list row can return.
      ui::testing::Click(d.BBclose);
    });
    dialog.exec();
  };
  ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  ui::testing::Click(ui::testing::Child(form.get(), "RBtitle"));
  ui::testing::Scan(ui::testing::Child<QLineEdit>(form.get(), "Ekeyword"), QStringLiteral("本"));
  ASSERT_EQ(shown, QStringList{kListCaption});
  form->itiran->ShowRows();
  form->itiran->show();
  QApplication::processEvents();
  ui::testing::ClickCell(ui::testing::Child<QTableWidget>(form->itiran, "SGlist"), 0, 1);
  EXPECT_EQ(shown.size(), 2);
  EXPECT_EQ(askedBeforeShowing, 1);  // fetched as the row opened
  EXPECT_TRUE(checked);
}

TEST(Lx4webkensakuProgram, StartsUnattendedWithoutTerminalSettings) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4webkensaku");
  ASSERT_TRUE(QFile::exists(exe));
  // BaseSettings is not used here, because it would write the terminal file whose absence is the
  // case under test.
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), {"3,0,5", "7,1", "9,1"});
  // The folder exists, so the missing kidoumenu0.txt checked below cannot be put down to a missing
  // folder.
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
  QProcess p;
  ASSERT_TRUE(lx::testing::StartOffscreen(p, exe, roots.base(), logs.path()));
  // A PC whose terminal file is made afresh has no terminal number yet, so it keeps no launch record.
  EXPECT_EQ(lx::testing::CloseProgramWindow(QStringLiteral("lx4webkensaku502"), kMainCaption), platform::kCloseHandled);
  // Waits for the process to end before the files are read, so that its last log record is written
  // too.
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  QByteArray ui;
  platform::ReadWholeFile(logs.path() + QStringLiteral("/ui.log"), ui);
  EXPECT_TRUE(QString::fromUtf8(ui).contains(frame::kTanmatuInitialisedText)) << ui.toStdString();
  QStringList made;
  ASSERT_EQ(platform::LoadTextLines(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), made), 0);
  EXPECT_EQ(frame::TanmatuTerminalNumber(made), frame::kUnnumberedTerminal);
  EXPECT_TRUE(frame::TanmatuLoginSwitch(made));
  EXPECT_FALSE(QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt"))));
  // The main window's FormCreate makes this folder, so its presence shows that the start got that
  // far.
  EXPECT_TRUE(QFileInfo(platform::MapPath(QStringLiteral("C:\\LX4TMP"))).isDir());
  const QString log = lx::testing::AllLogText(roots.base());
  EXPECT_TRUE(log.contains(QStringLiteral("502001"))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("502999")));
}

}  // namespace
}  // namespace lx::webkensaku
