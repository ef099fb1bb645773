// The web holdings upload headless on fresh roots: its settings, the pending list and its ticks, the send
// with the upload file, the confirmation against a server on 127.0.0.1 and the write-back, and the whole
// program started with incomplete web settings.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

#include "C_websyozou.h"
#include "U_websyozou.h"
#include "frame/tests/DayLog.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "platform/tests/TestServer.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/SyosiRecords.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

// A const at namespace scope has internal linkage in C++. The extern declaration before it gives
// the text external linkage, so that other object files can link to it.
extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.048 2015.08.29";

namespace lx::websyozou {
namespace {

using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;
using platform::test::Answer;
using platform::test::HttpAnswer;
using ui::testing::Choose;
using ui::testing::Click;
using ui::testing::Retype;

const QString kPending = QStringLiteral("C:\\lx4webtmp\\websyozou.txt");

// Gives a test its own file roots, scripted message boxes, a local web server and a program whose
// two callbacks record calls instead of starting anything. pages is declared before server because
// the server's handler reads it and must not outlive it.
class WebSyozouForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps requests to the local test server from going through a proxy set in the environment.
    qputenv("no_proxy", "127.0.0.1,localhost");
    // The fixed date decides the name of the log file that Log() reads, 20261227.log.
    platform::SetTestClock(QDateTime(QDate(2026, 12, 27), QTime(9, 0, 0)));
    // The 3 comes back in the name kidoumenu3.txt, which the tests read. The program test at the
    // end writes 4 and reads kidoumenu4.txt.
    Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({QStringLiteral("0,3")}));
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({QStringLiteral("3,1,1,"), QStringLiteral("4,1,6,"), QStringLiteral("7,1,")}));
    School(QStringLiteral("5"));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    // Records the address and returns at once, so a send goes on to its message box without a
    // browser.
    program.openAddress = [this](const QString& a) {
      opened.append(a);
      return 0;
    };
    // File and argument are joined with a space, which is why the tests compare with
    // "lx4school.exe 0".
    program.startInPlace = [this](const QString& file, const QString& arg) {
      started.append(file + QLatin1Char(' ') + arg);
      return 0;
    };
  }
  // The test clock is set through a free function and not held by the fixture, so it has to be
  // cleared here or later tests would run with the fixed date.
  void TearDown() override { platform::ClearTestClock(); }
  // Writes the school settings with the server's own address as the web address. Without the group
  // line ReadUploadSchoolSettings answers -1; with a number such as 1234 it answers -2.
  void School(const QString& number, bool withGroup = true) {
    QStringList lines{QStringLiteral("0,") + number, QStringLiteral("1,北小学校"), QStringLiteral("12,kita&5"),
                      QStringLiteral("13,") + server.Url(QStringLiteral("/web/"))};
    if (withGroup) lines << QStringLiteral("14,北区グループ");
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), Crlf(lines));
  }
  // Builds the window without showing it: FormCreate has run through the constructor, but
  // FormActivate has not.
  std::unique_ptr<TMainForm> Open() { return std::make_unique<TMainForm>(program); }
  // The window as the program shows it, in front.
  std::unique_ptr<TMainForm> Shown() {
    auto f = Open();
    EXPECT_TRUE(ui::testing::ShowStarted(f.get()));
    return f;
  }
  // A line's box ticked (or unticked) as a person does: the line clicked, then Space.
  void Tick(TMainForm& f, int row, bool on = true) {
    // Space toggles the box, so a line already in the wanted state must be left alone or it would
    // end up the other way round.
    if ((f.CLBdata->item(row)->checkState() == Qt::Checked) == on) return;
    ui::testing::ClickCell(f.CLBdata, row);
    ui::testing::Key(f.CLBdata, Qt::Key_Space, QStringLiteral(" "));
    QApplication::processEvents();
  }
  // Material n with a slot at place (0, n - 1) and a holding record.
  frame::Session session;
  // The file has to exist before the slot is written. Material 1 gets record 0, material 2 record
  // 1, and the same text goes into both record files. A failed ASSERT leaves this helper but not
  // the calling test.
  void AddItem(int n, const QString& basic) {
    store::CreateZentoryFile(store::ZentoryPath(store::EntryFileOf(n)));
    store::ZentoryWrite w;
    w.placeFile = 0;
    w.placeRecord = qint16(n - 1);
    ASSERT_EQ(store::WriteZentorySlot(session, n, w), 0);
    ASSERT_EQ(store::WriteBsyosiRecord(session, 0, n - 1, basic), 0);
    ASSERT_EQ(store::WriteLsyosiRecord(session, 0, n - 1, basic), 0);
  }
  // The read result is not checked: after a failed read the caller sees whatever s holds, by
  // default or in part.
  store::ZentorySlot Slot(int n) {
    store::ZentorySlot s;
    store::ReadZentorySlot(n, s);
    return s;
  }
  // The log is stored in code page 932 and has to be converted before it can be compared with
  // Japanese text.
  QString Log() { return platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\LXLGS\\20261227.log"))); }

  platform::TestRoots roots;
  ui::TestScript script;
  QMap<QByteArray, QByteArray> pages;
  // Matches the complete request target. A page that a test has not entered gets a 404, which
  // stands for a holding the server does not know.
  platform::test::TestServer server{[this](const platform::test::SeenRequest& r) {
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
      if (r.target == it.key()) return Answer{HttpAnswer(200, it.value())};
    return Answer{HttpAnswer(404, "<html>Not Found</html>")};
  }};
  CWebSyozou program;
  QStringList opened;
  QStringList started;
};

// Covers the helpers that FormCreate and the number boxes rely on, without a window.
TEST(WebSyozouSettings, SchoolNumbersWebIdAndTypedNumbers) {
  EXPECT_EQ(WebSchoolNumber(7), u"007");
  EXPECT_EQ(WebSchoolNumber(999), u"999");
  EXPECT_EQ(WebSchoolNumber(1234), QString()) << "never cut to 234";
  EXPECT_EQ(WebSchoolNumber(0), QString());
  frame::SchoolValues s;
  s.schoolNumberText = QStringLiteral("7");
  s.schoolNumber = 7;
  s.webId = QStringLiteral("abc");
  s.webAddress = QStringLiteral("http://h/");
  UploadSchool out;
  EXPECT_EQ(ReadUploadSchoolSettings(s, true, out), -1) << "no group";
  s.groupName = QStringLiteral("g");
  EXPECT_EQ(ReadUploadSchoolSettings(s, true, out), 0);
  EXPECT_EQ(out.scid(), u"007,abc");
  // The same complete values fail once the flag says the settings file is missing.
  EXPECT_EQ(ReadUploadSchoolSettings(s, false, out), -1);
  s.schoolNumber = 1234;
  // A separate result from -1, because the window shows another message for a bad school number
  // than for missing settings.
  EXPECT_EQ(ReadUploadSchoolSettings(s, true, out), -2);
  EXPECT_EQ(MaskedWebId(QStringLiteral("abc")), u"＊＊＊");  // departure: the ID is never shown in full
  // The text is longer than the 11 characters allowed. Keeping its first 11 would lose the final
  // digits, so 12345 shows that the excess goes at the front.
  EXPECT_EQ(TypedNumber(QStringLiteral("0000000012345"), 11), 12345);
  // Reading stops at the first character that is not a digit.
  EXPECT_EQ(TypedNumber(QStringLiteral("12ab"), 11), 12);
}

// Uses 150 lines of four fields and one of three, so that the tick limit and the treatment of
// short lines can be checked on one list.
TEST(WebSyozouList, TickLimitLevelsAndDeletion) {
  PendingList l;
  QStringList texts;
  for (int i = 1; i <= 150; ++i) texts << QStringLiteral("078,20345678,%1,30").arg(i, 6, 10, QLatin1Char('0'));
  texts << QStringLiteral("ID12345678,000151,30");
  l.Assign(texts);
  l.TickAll(true);
  EXPECT_EQ(l.TickedCount(), 151) << "全て選択 knows no limit";
  // True means that ticks were taken away, here 51 of 151. The second call below finds exactly
  // 100, changes nothing and returns false.
  EXPECT_TRUE(l.ApplyTickLimit());
  EXPECT_EQ(l.TickedCount(), 100);
  EXPECT_TRUE(l.lines[99].ticked);
  EXPECT_FALSE(l.lines[100].ticked);
  EXPECT_FALSE(l.ApplyTickLimit());
  l.TickAll(false);
  // One line of each shape: index 0 has four fields, index 150 has three.
  l.lines[0].ticked = l.lines[150].ticked = true;
  l.SetTickedLevel(QStringLiteral("10"));
  EXPECT_EQ(l.lines[0].text, u"078,20345678,000001,10");
  EXPECT_FALSE(l.lines[0].ticked);
  EXPECT_TRUE(l.lines[150].ticked) << "a line of three fields is left alone";
  EXPECT_EQ(l.lines[150].text, u"ID12345678,000151,30");
  EXPECT_EQ(l.DeleteTicked(), 1);
  EXPECT_EQ(l.lines.size(), 150);
}

TEST_F(WebSyozouForm, StartShowsTheListAndTheMaskedWebId) {
  // The second line ends with an empty level and still counts as pending.
  Put(kPending, Crlf({QStringLiteral("078,20345678,000001,30"), QStringLiteral("079,20345679,000002,")}));
  auto f = Open();
  EXPECT_EQ(f->Lfileexist->text(), u"未送信のデータは 2 件あります。");
  EXPECT_EQ(f->Lselnum->text(), u"  0 件");  // as designed, until a line is ticked
  EXPECT_EQ(f->Lschlnum->text(), u"005");
  EXPECT_EQ(f->Luserid->text(), u"＊＊＊＊＊＊");
  EXPECT_EQ(f->Lusername->text(), u"北小学校");
  // While the window is open this file holds the program's number and caption. The tests that
  // close the window expect it to be empty afterwards.
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu3.txt")),
            Crlf({QStringLiteral("110,") + kWebSyozouCaption}));
  EXPECT_TRUE(Log().contains(QStringLiteral(",110,起動,110001,－,")));
  EXPECT_FALSE(Log().contains(QStringLiteral("kita"))) << "the web ID is never logged";
  // The level legend: one label per level, then the note on the last digit.
  const QStringList legend = {"リストの末尾のデータはWebへの公開レベルを意味します。", "００＝公開解除", "１０＝表示",
                              "２０＝閲覧", "３０＝貸出", "※末尾桁は未使用"};
  // Label2 is the sentence above the legend, so index i belongs to the name Label(i + 2), up to
  // Label7 for the note.
  for (int i = 0; i < legend.size(); ++i) {
    const auto* label = f->findChild<QLabel*>(QStringLiteral("Label%1").arg(2 + i));
    ASSERT_NE(label, nullptr) << "Label" << 2 + i;
    EXPECT_EQ(label->text(), legend[i]);
  }

  // A click past 100 ticked lines unticks it with one message.
  f->close();
}

// Follows an edit through to the file: a level change sets the changed flag, closing asks, and the
// save joins the edit with a line written to the file by someone else.
TEST_F(WebSyozouForm, LevelChangeAsksAtCloseAndTheSaveKeepsAQueuedLine) {
  Put(kPending, Crlf({QStringLiteral("078,20345678,000001,30"), QStringLiteral("079,20345679,000002,30")}));
  auto f = Shown();
  Tick(*f, 1);
  EXPECT_EQ(f->Lselnum->text(), u"1 件");
  Click(f->Bhyouzi);
  EXPECT_TRUE(f->listChanged());
  // The registration queues a holding while the window is open.
  platform::AppendToFile(platform::MapPath(kPending), "080,20345680,000003,20\r\n");
  // The answers are used in the order of the boxes: Yes for the question about saving, OK for the
  // message that follows a successful save.
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  f->close();
  EXPECT_EQ(Read(kPending), Crlf({QStringLiteral("078,20345678,000001,30"), QStringLiteral("079,20345679,000002,10"),
                                  QStringLiteral("080,20345680,000003,20")}));
  ASSERT_GE(script.boxes().size(), 2);
  EXPECT_EQ(script.boxes()[0].caption, u"登録の確認");
  EXPECT_EQ(script.boxes()[1].text, u"更新しました！");
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu3.txt")), QByteArray());
}

TEST_F(WebSyozouForm, ClickingPastOneHundredUnticksWithOneMessage) {
  QStringList lines;
  for (int i = 1; i <= 102; ++i) lines << QStringLiteral("078,20345678,%1,30").arg(i, 6, 10, QLatin1Char('0'));
  Put(kPending, Crlf(lines));
  auto f = Shown();
  // The button ticks all 102 lines without a message; the limit comes in with the change to a
  // single box below.
  Click(f->Baooset);
  EXPECT_EQ(f->Lselnum->text(), u"102 件");
  // Any click walks the list: past 100 ticked lines the later ones are unticked, with one message.
  Tick(*f, 0, false);
  EXPECT_EQ(f->Lselnum->text(), u"100 件");
  // Unticking row 0 leaves 101, one too many. The first 100 ticked lines are now rows 1 to 100, so
  // row 101 is the one that loses its tick.
  EXPECT_TRUE(f->pending().lines[100].ticked);
  EXPECT_FALSE(f->pending().lines[101].ticked);
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, u"一度に所蔵記録できるのは 100件 までです。");
}

// Sends five lines that end differently: two are confirmed and marked, one is too short, one is
// not confirmed and one is confirmed but has no slot to mark.
TEST_F(WebSyozouForm, SendWritesTheUploadFileConfirmsAndMarksTheSlots) {
  // The ID sits in $L for the first material and in $Q for the second; both turn up as the second
  // field of a pending line.
  AddItem(1, QStringLiteral(",$v1,$L20345678,$$"));
  AddItem(2, QStringLiteral(",$v2,$Q000012345678,$$"));
  Put(kPending, Crlf({QStringLiteral("078,20345678,000001,30"), QStringLiteral("078,000012345678,000002,20"),
                      QStringLiteral("ID12345678,000003,30"), QStringLiteral("078,20345677,000004,30"),
                      QStringLiteral("090,20345690,005001,10")}));
  // The first entry belongs to another school. The line counts as confirmed because the second one
  // matches school number, web ID, material number and level.
  pages.insert("/web/data/078/20345678.txt", "004,x,000001,30\r\n005,kita&5,000001,30\r\n");
  pages.insert("/web/data/078/000012345678.txt", "005,kita&5,000002,20\r\n");
  pages.insert("/web/data/077/20345677.txt", "005,kita&5,000004,20\r\n");  // another level: not confirmed
  pages.insert("/web/data/090/20345690.txt", "005,kita&5,005001,10\r\n");  // confirmed, but no slot file
  auto f = Shown();
  for (int r = 0; r < 5; ++r) Tick(*f, r);
  // Turns the confirmation on; without it the lines would be marked without asking the server.
  Click(f->CBchdata);
  Click(f->BBsousin);
  ASSERT_EQ(opened.size(), 1);
  // The group reaches the page in the system code page, "北区グループ" as its Shift-JIS bytes, percent-encoded.
  EXPECT_EQ(opened[0].toStdString(), (server.Url(QStringLiteral("/web/upszfile.php?schl=005&scid=005%2Ckita%265&ugroup=")) +
                           QStringLiteral("%96k%8B%E6%83O%83%8B%81%5B%83v")).toStdString());
  // All ticked lines are written in list order, the three-field one included, although the loop
  // after the upload passes over it.
  EXPECT_EQ(Read(QStringLiteral("C:\\lx4webtmp\\005webszkari.txt")),
            Crlf({QStringLiteral("078,20345678,000001,30"), QStringLiteral("078,000012345678,000002,20"),
                  QStringLiteral("ID12345678,000003,30"), QStringLiteral("078,20345677,000004,30"),
                  QStringLiteral("090,20345690,005001,10")}));
  // The slot receives the level of the sent line, 30 here and 20 for material 2, along with the
  // registered mark.
  EXPECT_EQ(Slot(1).webLevel, 30);
  EXPECT_EQ(Slot(1).webRegistered, 1);
  EXPECT_EQ(Slot(2).webLevel, 20);
  // Left: the three-field line, the unconfirmed one and the one whose slot could not be marked, all ticked.
  EXPECT_EQ(Read(kPending), Crlf({QStringLiteral("ID12345678,000003,30"), QStringLiteral("078,20345677,000004,30"),
                                  QStringLiteral("090,20345690,005001,10")}));
  EXPECT_EQ(f->pending().TickedCount(), 3);
  EXPECT_EQ(f->Lfileexist->text(), u"未送信のデータは 3 件あります。");
  // The first box is the one that holds the send up until the page is closed, the second reports
  // the line that could not be marked.
  ASSERT_EQ(script.boxes().size(), 2);
  EXPECT_TRUE(script.boxes()[1].text.startsWith(QStringLiteral("1 件の送信データを蔵書データに記録できませんでした。")));
  // The send saves the list itself, so nothing is left to ask about at close.
  EXPECT_FALSE(f->listChanged());

  // Nothing ticked: nothing written or opened.
  Click(f->Ballkaizyo);
  Click(f->BBsousin);
  EXPECT_EQ(script.boxes().last().text, u"転送するデータはありません！");
  EXPECT_EQ(opened.size(), 1);
  // The file from the first send is gone as well: the old one is removed even when there is
  // nothing new to write.
  EXPECT_FALSE(QFile::exists(platform::MapPath(QStringLiteral("C:\\lx4webtmp\\005webszkari.txt"))));
}

// Runs both ways of filling the list on the same three materials, and the refusals that come
// before a re-extraction.
TEST_F(WebSyozouForm, RangeAddAndReExtraction) {
  AddItem(1, QStringLiteral(",$v1,$L20345678,$$"));
  AddItem(2, QStringLiteral(",$v2,$Q000012345678,$$"));
  // A bibliographic ID longer than a line may hold, as an import writes it: no line, and a message names it.
  AddItem(3, QStringLiteral(",$v3,$T1二冊目,$QR100000002-I000009999999,$$"));
  const QString tooLong = QStringLiteral("書誌IDが19文字を超えるため、次の資料はWebに所蔵を記録できません。\n3");
  auto f = Shown();
  Click(f->Badd);
  EXPECT_TRUE(f->SPadd->isVisibleTo(f.get()));
  // Entered in reverse on purpose; the boxes must show 1 and 200 after the click.
  Retype(f->Estart, QStringLiteral("200"));
  Retype(f->Eend, QStringLiteral("1"));
  // Index 1 stands for level 10, the last field of the lines expected below.
  Choose(f->CBkoukai, 1);
  Click(f->Bdataadd);
  EXPECT_EQ(f->Estart->text(), u"1");
  EXPECT_EQ(f->Eend->text(), u"200");
  // Numbers 4 to 200 have no material and add nothing. Material 3 has an ID that is too long, so
  // it appears in the message instead of the list.
  EXPECT_EQ(f->pending().Texts(), (QStringList{"078,20345678,000001,10", "078,000012345678,000002,10"}));
  EXPECT_EQ(script.boxes().last().text, tooLong);
  EXPECT_EQ(f->Lfileexist->text(), u"未送信のデータは 2 件あります。");
  EXPECT_FALSE(f->listChanged());

  // No level has been chosen yet, so the click ends at the first check and the two added lines
  // stay.
  Click(f->Bchagain);
  EXPECT_EQ(script.boxes().last().text, u"未指定の場合の公開レベルを指定して下さい。");
  Choose(f->CBmisitei, 2);
  // Unlike the add panel, this range is not swapped: 5 to 2 brings the message.
  Retype(f->Estnum, QStringLiteral("5"));
  Retype(f->Eednum, QStringLiteral("2"));
  Click(f->Bchagain);
  EXPECT_EQ(script.boxes().last().text, u"範囲の指定が不正です！");
  // With both boxes empty the range does not narrow the selection, and materials 1 to 3 are looked
  // at.
  Retype(f->Estnum, QString());
  Retype(f->Eednum, QString());
  Click(f->Bchagain);
  // The same two materials, now with the level 20 chosen for unspecified ones. The lines with 10
  // are gone because re-extraction replaces the list.
  EXPECT_EQ(f->pending().Texts(), (QStringList{"078,20345678,000001,20", "078,000012345678,000002,20"}));
  EXPECT_EQ(f->Lfileexist->text(), u"2 件のデータがあります。");
  EXPECT_EQ(script.boxes().last().text, tooLong);
}

// Covers both reasons for a refused start, a missing group and a school number out of range. Both
// end with the school settings program being started.
TEST_F(WebSyozouForm, IncompleteSettingsCloseAndStartTheSchoolSettings) {
  School(QStringLiteral("5"), false);
  {
    auto f = Open();
    // Showing the window brings its first activation, which queues the close. The test therefore
    // waits for the window to disappear.
    f->show();  // its start finds the settings incomplete and closes it
    EXPECT_TRUE(ui::testing::Until([&] { return !f->isVisible(); }));
  }
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes()[0].text, QStringLiteral("Web運用の設定データが見つかりません！\n｛学校設定｝メニューから「Web設定」を行って下さい。"));
  EXPECT_EQ(started, QStringList{QStringLiteral("lx4school.exe 0")});
  // The frame's closing step runs on this path too and empties the record written at the start.
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu3.txt")), QByteArray());

  // program is used again for the second window. That works because closeEvent has put startState
  // back to 0, and the new number sets it to 2.
  School(QStringLiteral("1234"));
  started.clear();
  {
    auto f = Open();
    f->show();  // its start finds the settings incomplete and closes it
    EXPECT_TRUE(ui::testing::Until([&] { return !f->isVisible(); }));
  }
  EXPECT_TRUE(script.boxes().last().text.startsWith(QStringLiteral("学校番号が1～999ではないため")));
  EXPECT_EQ(started.size(), 1);
}

// The real program, unattended, with a school settings file without a group: its start line, its message
// and the school settings program started in its place with "0" (a stand-in writes down its arguments).
TEST(Lx4websyozouProgram, IncompleteWebSettingsStartTheSchoolSettingsInItsPlace) {
  platform::TestRoots roots;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4websyozou");
  ASSERT_TRUE(QFile::exists(exe));
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,0,5,", "7,1,"}));
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,4"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), Crlf({"0,5", "12,kita", "13,http://127.0.0.1:9/"}));
  const QString fake = platform::MapPath(QStringLiteral("\\LX4\\Bin")) + QStringLiteral("/lx4school");
  Put(QStringLiteral("\\LX4\\Bin\\lx4school"), "#!/bin/sh\necho \"$@\" > \"$LX_DATA_ROOT/school-started.txt\"\n");
  // The script needs the execute permission, or it could not be started.
  QFile::setPermissions(fake, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Lets Qt run without a display. The next two variables name the files for scripted answers and
  // for the log of shown messages that is read below.
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_ANSWERS", roots.base() + "/answers.txt");
  env.insert("LX_UI_LOG", roots.base() + "/ui.log");
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(exe, {QStringLiteral("x")});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
  EXPECT_EQ(Read(QStringLiteral("\\school-started.txt")), QByteArray("0\n"));
  QByteArray ui;
  platform::ReadWholeFile(roots.base() + "/ui.log", ui);
  // The log writes a line break inside a message as a backslash and an n, hence the doubled
  // backslash in the expected text.
  EXPECT_TRUE(QString::fromUtf8(ui).contains(
      QStringLiteral("Web運用の設定データが見つかりません！\\n｛学校設定｝メニューから「Web設定」を行って下さい。")))
      << ui.constData();
  const QString log = frame::test::OpLogSinceStart();
  EXPECT_TRUE(log.contains(QStringLiteral(",110,起動,110001,－,"))) << log.toStdString();
  // An empty record shows that the closing step ran before the other program took over.
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu4.txt")), QByteArray());
}

}  // namespace
}  // namespace lx::websyozou
