// The public catalogue viewer on hand-built published files in a temporary working folder: its settings,
// the class lists, the search, the sorted lists and the detail, the updates from a server on 127.0.0.1, the
// main window's buttons and the whole program refreshing itself unattended.
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QLabel>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QProcess>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "C_koukai.h"
#include "Catalogue.h"
#include "U_itiran.h"
#include "U_koukai.h"
#include "U_syousai.h"
#include "Update.h"
#include "holdinglists/PublishedFiles.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/TestRoots.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/TestServer.h"
#include "ui/ClickLabel.h"
#include "ui/FormScaler.h"
#include "ui/ImeMode.h"
#include "ui/Script.h"
#include "ui/WindowChecks.h"
#include "ui/tests/Events.h"
#include "ui/tests/HeadingsPlaced.h"

// A const array at namespace scope has internal linkage in C++. The extern declaration before it
// makes the definition visible to the other sources that link to this name.
extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.008 2015.02.01";

namespace lx::koukai {
namespace {

using platform::test::Answer;
using platform::test::HttpAnswer;

// A record line of 15 fields: number, title, class and year; the others simple.
QString Book(int n, const QString& title, const QString& cls, const QString& year = QStringLiteral("2020"),
             const QString& isbn = QStringLiteral("9784000000000")) {
  // The first arg fills both %1 places, the number and the series. The second call then fills %2
  // to %5 in one pass, so a percent sign in a title is not taken for a marker. Counted from 0, the
  // title is field 1, the year field 8, the class field 10 and the ISBN field 14; the year stands
  // before the class although it is passed after it.
  return QStringLiteral("%1,%2,ヨミ,シリーズ%1,シリヨミ,著者,チョシャ,出版社,%4,20240401,%3,内容,32p,22cm,%5")
      .arg(n).arg(title, cls, year, isbn);
}

QByteArray Cp932Lines(const QStringList& lines) {
  QByteArray b;
  // The last line gets its CR LF too, so a saved file can be compared byte for byte with what was
  // served.
  for (const QString& l : lines) b += platform::ToCp932(l) + "\r\n";
  return b;
}

// Gives each test its own working folder, a program object set to that folder and a local server.
// The server's handler looks the path up in pages at the time of the request, so a test can
// exchange a page between two fetches. pages is declared before server and so is built first and
// destroyed last, which keeps the map alive as long as the handler can be called.
class KoukaiTest : public ::testing::Test {
 protected:
  KoukaiTest() {
    // Keeps requests to the local server away from a proxy named in the environment. The program
    // started as a separate process inherits the setting too.
    qputenv("no_proxy", "127.0.0.1,localhost");
    folder = roots.base() + QStringLiteral("/koukai");
    QDir().mkpath(folder);
    program.workFolder = folder;
    program.programFile = folder + QStringLiteral("/lx4koukai");
    // With the default times a fetch without an answer could hold a test for 60 seconds; here it
    // ends after 1.5.
    program.fetchTimes = {1000, 1500};
    // Counts the restarts without starting a process, so a test can check that a download led to
    // exactly one.
    program.restart = [this] {
      ++restarts;
      return 0;
    };
  }
  void Write(const QString& name, const QStringList& lines) {
    // ASSERT_TRUE leaves this helper only. The test is marked as failed but runs on, so later
    // failures may just follow from the file that was not written.
    ASSERT_TRUE(platform::WriteFileAtomic(folder + QLatin1Char('/') + name, Cp932Lines(lines)));
  }
  QByteArray File(const QString& name) const {
    QByteArray b;
    platform::ReadWholeFile(folder + QLatin1Char('/') + name, b);
    return b;
  }
  void Published(int dataUpdate, int notices) {
    // The address ends in a slash because the fetch appends the file name directly: "/pub/" and
    // "webindex.txt" give the "/pub/webindex.txt" that the tests register with Serve. Keys 5 and 6
    // carry the two update switches.
    Write(QStringLiteral("koukaiinfo.txt"),
          {QStringLiteral("0,") + server.Url(QStringLiteral("/pub/")), QStringLiteral("3,みどり小学校"), QStringLiteral("4,"),
           QStringLiteral("5,%1").arg(dataUpdate), QStringLiteral("6,%1").arg(notices)});
  }
  QStringList Catalogue(int date, const QStringList& books) {
    // Two lines come before the books, the date and the column heads, so the first book has index
    // 2 and a catalogue without books is two lines long.
    return QStringList{QString::number(date), QStringLiteral("登録番号,書名")} + books;
  }
  void Serve(const QByteArray& path, const QByteArray& body, int status = 200) { pages[path] = Answer{HttpAnswer(status, body)}; }

  platform::TestRoots roots;
  ui::TestScript script;
  QString folder;
  QMap<QByteArray, Answer> pages;
  platform::test::TestServer server{[this](const platform::test::SeenRequest& r) {
    const auto it = pages.constFind(r.target);
    // A path that was not registered answers 404, so a fetch the test did not prepare fails and
    // cannot pass unnoticed.
    return it != pages.cend() ? it.value() : Answer{HttpAnswer(404, "<html>Not Found</html>")};
  }};
  CKoukai program;
  int restarts = 0;
};

TEST_F(KoukaiTest, ViewerSettingsReadKnownValuesOnlyAndSaveFiveLines) {
  ViewerSettings s;
  EXPECT_EQ(LoadViewerSettings(folder, s), -1);
  // The keys stand out of order, 7 and 5 are no known values for keys 2 and 4, and the last two
  // lines have no comma. The load still succeeds: keys 0 and 3 are taken, while the refused values
  // leave the defaults, a limit of 50 new books and mode 0.
  Write(QStringLiteral("koukailocal.txt"), {"2,7", "4,5", "0,1", "3,0", "", "x"});
  EXPECT_EQ(LoadViewerSettings(folder, s), 0);
  EXPECT_EQ(s.NewBookLimit(), 50);
  EXPECT_EQ(s.mode, 0);
  EXPECT_EQ(s.dataCheck, 1);
  EXPECT_EQ(s.SearchCap(), 100);
  s.noticeCheck = 1;
  s.mode = 1;
  ASSERT_EQ(SaveViewerSettings(folder, s), 0);
  // The five keys are written in ascending order whatever the order read. "2,1" is the default
  // choice behind the limit of 50, which shows that the refused 7 was not kept.
  EXPECT_EQ(File(QStringLiteral("koukailocal.txt")), "0,1\r\n1,1\r\n2,1\r\n3,0\r\n4,1\r\n");
}

TEST_F(KoukaiTest, ClassListsFromTheCatalogue) {
  struct Case { const char16_t* cls; int list; };
  // The hundreds pick the list: 913.6 goes to 9 and 007 to 0. Classes starting with E go to 5,
  // text without a number and negative numbers to 0. An empty class and a number from 1000 on
  // share list 10.
  for (const Case& c : {Case{u"", 10}, Case{u"E", 5}, Case{u"E123", 5}, Case{u"913.6", 9}, Case{u"-50", 0},
                        Case{u"abc", 0}, Case{u"1005", 10}, Case{u"007", 0}})
    EXPECT_EQ(ClassIndexOf(QString::fromUtf16(c.cls)), c.list) << QString::fromUtf16(c.cls).toStdString();
  QStringList books;
  for (int i = 1; i <= 30; ++i) books << Book(i, QStringLiteral("本%1").arg(i), QStringLiteral("913"));
  books << QStringLiteral("31,十項目,a,b,c,d,e,f,g,h") << Book(32, QStringLiteral("ない"), QString());
  books << QStringLiteral("33,\"題, 副題\",ヨミ,S,s,著,ちょ,社,2021,20240401,E,内容,1p,1cm,978");
  const QList<QStringList> lists = NewBookLists(Catalogue(20240105, books), 25);
  ASSERT_EQ(lists.size(), kClassLists);
  // Thirty books of class 913 meet a limit of 25. The first 25 in file order stay, so the last one
  // kept is books[24].
  EXPECT_EQ(lists[9].size(), 25);
  EXPECT_EQ(lists[9].first(), books[0]);
  EXPECT_EQ(lists[9].last(), books[24]);
  EXPECT_EQ(lists[10], QStringList{books[31]});
  EXPECT_EQ(lists[5], QStringList{books[32]}) << "a quoted title keeps its comma";
  EXPECT_EQ(DataDateText(20240105), u"2024年1月5日");

  // Two lines are a date and a heading without a book. The load reports -2 but leaves the lines in
  // catalogue, and localDataDate stays 0 although the first line is a date, so a published date
  // counts as newer.
  Write(QStringLiteral("webindex.txt"), {"20240105", "header"});
  EXPECT_EQ(program.LoadWebIndex(), -2);
  EXPECT_EQ(program.catalogue.size(), 2);
  EXPECT_EQ(program.localDataDate, 0);
}

TEST_F(KoukaiTest, SearchScoresModesAndTheCap) {
  const QStringList cat = Catalogue(20240105, {Book(1, QStringLiteral("図書館のひみつ"), QStringLiteral("010")),
                                               Book(2, QStringLiteral("ＡＢＣの本"), QStringLiteral("830")),
                                               Book(3, QStringLiteral("図鑑　ひみつ"), QStringLiteral("460"))});
  // The blank at the end leaves an empty second word. In mode 1, where all words must be found, it
  // matches nothing and the search has no hit; in mode 0 it merely counts as a word not found. The
  // full-width blank separates words as well.
  EXPECT_EQ(SplitSearchWords(QStringLiteral("図書 ")), (QStringList{"図書", ""}));
  EXPECT_EQ(SplitSearchWords(QStringLiteral("a　b")), (QStringList{"a", "b"}));
  EXPECT_EQ(SearchCatalogue(cat, SplitSearchWords(QStringLiteral("図書 ")), 1, 500).hits, 0);
  SearchResult r = SearchCatalogue(cat, SplitSearchWords(QStringLiteral("図書 ")), 0, 500);
  ASSERT_EQ(r.results.size(), 1);
  // The scores expected here fit 1200 less the whole percentage of words found, so a lower score
  // is a better match. One word of two is 50 percent and gives 1150.
  EXPECT_TRUE(r.results[0].endsWith(QStringLiteral(",1150")));
  r = SearchCatalogue(cat, SplitSearchWords(QStringLiteral("ひみつ 図書 館")), 0, 500);
  ASSERT_EQ(r.results.size(), 2);
  EXPECT_TRUE(r.results[0].startsWith(QStringLiteral("1,"))) << "all three words: best first";
  EXPECT_TRUE(r.results[0].endsWith(QStringLiteral(",1100")));
  // Book 1 contains all three words and scores 1200 - 100 = 1100. Book 3 has just ひみつ, 33 percent,
  // and scores 1167, so ascending order puts the best match first.
  EXPECT_TRUE(r.results[1].endsWith(QStringLiteral(",1167")));
  EXPECT_EQ(SearchCatalogue(cat, SplitSearchWords(QStringLiteral("ひみつ 図書 館")), 2, 500).results, r.results);
  EXPECT_EQ(SearchCatalogue(cat, {QStringLiteral("ABC")}, 0, 500).hits, 0) << "no width folding";
  r = SearchCatalogue(cat, {QStringLiteral("20240105")}, 0, 500);
  EXPECT_EQ(r.hits, 1);
  EXPECT_TRUE(r.results.isEmpty()) << "the date line is a hit but no result";
  // Eleven words all count.
  const QStringList eleven = SplitSearchWords(QStringLiteral("ゐ ゑ ゔ ゕ ゖ ゝ ゞ ゟ ヷ ヸ 図鑑"));
  ASSERT_EQ(eleven.size(), 11);
  r = SearchCatalogue(cat, eleven, 0, 500);
  ASSERT_EQ(r.results.size(), 1);
  // One word of eleven is 9 percent, and 1200 - 9 = 1191. Were the words cut off at ten, 図鑑 as the
  // last one would be lost and nothing found.
  EXPECT_TRUE(r.results[0].endsWith(QStringLiteral(",1191")));
  QStringList many;
  for (int i = 1; i <= 150; ++i) many << Book(i, QStringLiteral("まど"), QStringLiteral("911"));
  r = SearchCatalogue(Catalogue(20240105, many), {QStringLiteral("まど")}, 0, 100);
  EXPECT_TRUE(r.capped);
  // All 150 books match. The search goes one hit past the cap of 100 before it stops, so hits and
  // results are both 101 and capped tells the caller that there may be more.
  EXPECT_EQ(r.hits, 101);
  EXPECT_EQ(r.results.size(), 101);
}

TEST_F(KoukaiTest, SortedListsGridRowsAndDetail) {
  const QStringList source = {Book(9, QStringLiteral("いぬ"), QStringLiteral("645")), Book(10, QStringLiteral("ねこ"), QStringLiteral("645")),
                              QStringLiteral("11,\"あり, はち\",ヨミ,S,s,著,ちょ,社,2021,20240401,486,内容,1p,1cm,978")};
  QStringList sorted = BuildSortedList(source, 0, false);
  QList<int> lines;
  QList<QStringList> rows = GridRows(sorted, false, true, &lines);
  ASSERT_EQ(rows.size(), 3);
  // As text "10" and "11" come before "9", so book 10 is in the first row. Column 0 is the row's
  // own number and not a field of the record.
  EXPECT_EQ(rows[0], (QStringList{"1", "10", "ねこ", "シリーズ10", "645", "2020"})) << "numbers sort as text";
  EXPECT_EQ(rows[1][2], u"あり, はち");
  rows = GridRows(sorted, false, false, &lines);
  // The third argument false turns the order round, and the sorted list itself is not changed.
  // lines gives for each row its index in that list: book 9 is shown first but is sorted[2], and a
  // caller needs that index to open the right detail.
  EXPECT_EQ(rows[0][1], u"9");
  EXPECT_EQ(lines[0], 2);
  QStringList detail;
  ASSERT_TRUE(DetailFields(sorted[1], detail));
  // The sorted line has its key in front, yet the detail comes back under the record's own field
  // numbers, with the title at 1 and the ISBN at 14.
  EXPECT_EQ(detail[1], u"あり, はち");
  EXPECT_FALSE(DetailFields(QStringLiteral("1,2,3"), detail));
  // Search mode: the score is the last field and never shows as the ISBN.
  const SearchResult r = SearchCatalogue(source, {QStringLiteral("ねこ")}, 0, 500);
  // 99 is no column of the grid. The list must still be built, and its line must still give a row
  // and a detail.
  sorted = BuildSortedList(r.results, 99, true);
  ASSERT_EQ(GridRows(sorted, true, true).size(), 1);
  ASSERT_TRUE(DetailFields(sorted[0], detail));
  EXPECT_EQ(detail[14], u"9784000000000");
  QStringList big;
  for (int i = 0; i < 1010; ++i) big << Book(i, QStringLiteral("本"), QStringLiteral("100"));
  // The grid stops at 1001 rows although 1010 books were passed in.
  EXPECT_EQ(GridRows(BuildSortedList(big, 0, false), false, true).size(), 1001);
}

// "∨" moves the top row down by 15 and stops with row 1000 at the top, also where the window is low enough to
// scroll further.
TEST_F(KoukaiTest, TheDownButtonStopsAtRowOneThousand) {
  // Declared before the list, which is given its address, so that it is destroyed after it.
  TSyousaiDialog detail;
  TItiranDialog list(&detail);
  list.show();
  list.resize(list.width(), 200);
  // With so low a grid the scroll bar's maximum lies above 1000. Otherwise the end of the bar
  // would stop the button and the limit would go untested.
  list.SGitiran->setFixedHeight(60);
  QApplication::processEvents();
  QScrollBar* bar = list.SGitiran->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 1000);
  // Seventy clicks of 15 rows would reach 1050, which is past the limit of 1000.
  for (int i = 0; i < 70; ++i) ui::testing::Click(ui::testing::Child<QPushButton>(&list, "Bdown"));
  EXPECT_EQ(bar->value(), 1000);
  ui::testing::Click(ui::testing::Child<QPushButton>(&list, "Bup"));
  EXPECT_EQ(bar->value(), 985);
}

// Each label stands over its own column (the registration number's over column 1), at the design size, when
// the window is enlarged and when the grid scrolls sideways.
TEST_F(KoukaiTest, TheSortLabelsStandOverTheirColumns) {
  TSyousaiDialog detail;
  TItiranDialog list(&detail);
  list.show();
  QApplication::processEvents();
  // Each entry is a label's text, an @ and the number of the column it stands over, so one
  // comparison checks both wording and position.
  auto placed = [&] { return ui::testing::HeadingsPlaced(&list); };
  const QStringList expected = {QStringLiteral("番号：@0"),     QStringLiteral("登録番号：@1"), QStringLiteral("タイトル：@2"),
                                QStringLiteral("シリーズ：@3"), QStringLiteral("分類番号：@4"), QStringLiteral("出版年：@5")};
  EXPECT_EQ(list.size(), QSize(906, 562));
  EXPECT_EQ(placed(), expected);
  // The grid scrolls down only: no scroll bar across, the six used columns whole in its view.
  EXPECT_FALSE(list.SGitiran->horizontalScrollBar()->isVisible());
  EXPECT_LE(list.SGitiran->columnViewportPosition(5) + list.SGitiran->columnWidth(5), list.SGitiran->viewport()->width());
  list.resize(1200, 700);
  // Called directly after the resize so that the scaled sizes are in place before the widths are
  // read.
  list.findChild<ui::FormScaler*>()->FinishResize();
  QApplication::processEvents();
  // Scaled widths are cut to whole pixels: 276 * 1200 / 906 is 365.56 and becomes 365.
  EXPECT_EQ(list.SGitiran->columnWidth(2), int(276 * 1200 / 906.0));
  EXPECT_EQ(placed(), expected);
  list.SGitiran->horizontalScrollBar()->setValue(1);
  QApplication::processEvents();
  for (const ui::HeadingPlacement& p : ui::HeadingPlacements(&list)) EXPECT_TRUE(p.overColumn()) << p.text.toStdString();
}

TEST_F(KoukaiTest, PublishedSettingsAndNotices) {
  holdinglists::PublishedSettings s;
  EXPECT_EQ(holdinglists::ReadPublishedSettings(folder + QStringLiteral("/koukaiinfo.txt"), s), -1);
  Published(0, 1);
  ASSERT_EQ(holdinglists::ReadPublishedSettings(folder + QStringLiteral("/koukaiinfo.txt"), s), 0);
  EXPECT_EQ(s.schoolName, u"みどり小学校");
  EXPECT_EQ(s.notices, 1);
  QString heading, body;
  EXPECT_EQ(holdinglists::NoticeOfLine(QStringLiteral("2,開館,a||b|c"), heading, body), 2);
  // A double bar becomes CR LF and a single bar LF. The pair has to be recognised first, as two
  // single replacements would give two line feeds.
  EXPECT_EQ(body, u"a\r\nb\nc");
  // A notice number of 4 and a line without a body both give 0, so neither is shown as a notice.
  EXPECT_EQ(holdinglists::NoticeOfLine(QStringLiteral("4,x,y"), heading, body), 0);
  EXPECT_EQ(holdinglists::NoticeOfLine(QStringLiteral("1,x"), heading, body), 0);
}

TEST_F(KoukaiTest, UpdatesFromTheServer) {
  const FetchTimes quick{1000, 1500};
  // Date, heading and ten books make twelve lines, enough for the minimum of ten that
  // UpdateWebIndex asks of a download.
  QStringList server12 = Catalogue(20240106, {});
  for (int i = 1; i <= 10; ++i) server12 << Book(i, QStringLiteral("新しい本"), QStringLiteral("913"));
  const QString base = server.Url(QStringLiteral("/pub/"));
  Write(QStringLiteral("webindex.txt"), Catalogue(20240105, {Book(1, QStringLiteral("古い本"), QStringLiteral("913"))}));
  const QByteArray old = File(QStringLiteral("webindex.txt"));
  int announced = 0;
  const auto announce = [&] { ++announced; };

  // Same date: only the probe is asked for.
  Serve("/pub/webindex.txt", Cp932Lines(Catalogue(20240105, {})));
  // The page has two lines, so a full fetch would have ended in -3. The 0 and the missing
  // announcement show that the date alone decided.
  EXPECT_EQ(UpdateWebIndex(program.http, base, folder, 20240105, announce, quick), 0);
  EXPECT_EQ(announced, 0);
  // An error page, a silent server, a short file: the local copy stays.
  Serve("/pub/webindex.txt", "<html>error</html>", 500);
  EXPECT_EQ(UpdateWebIndex(program.http, base, folder, 20240105, announce, quick), -1);
  Serve("/pub/webindex.txt", "<html>moved</html>", 200);
  EXPECT_EQ(UpdateWebIndex(program.http, base, folder, 20240105, announce, quick), -1) << "no date line";
  // The server takes the request and sends nothing, so the fetch ends through its time-out of 1.5
  // seconds.
  pages["/pub/webindex.txt"] = Answer{QByteArray(), true};
  EXPECT_EQ(UpdateWebIndex(program.http, base, folder, 20240105, announce, quick), -1);
  Serve("/pub/webindex.txt", Cp932Lines(Catalogue(20240106, {Book(1, QStringLiteral("x"), QStringLiteral("1"))})));
  // The probe sees the later date and the download is announced, but three lines are too few and
  // the file is not saved.
  EXPECT_EQ(UpdateWebIndex(program.http, base, folder, 20240105, announce, quick), -3);
  EXPECT_EQ(File(QStringLiteral("webindex.txt")), old);
  // Newer: the whole file, written as received.
  Serve("/pub/webindex.txt", Cp932Lines(server12));
  EXPECT_EQ(UpdateWebIndex(program.http, base, folder, 20240105, announce, quick), 1);
  EXPECT_EQ(File(QStringLiteral("webindex.txt")), Cp932Lines(server12));
  // One announcement came from the short file above, whose date looked newer, and one from this
  // download.
  EXPECT_EQ(announced, 2);
  // An address that is not http or https is refused before any request. The probe's failure is
  // reported as -1 whatever its cause.
  EXPECT_EQ(UpdateWebIndex(program.http, QStringLiteral("file:///etc/"), folder, 0, announce, quick), -1);
  // An answer of more lines than any catalogue has is a failed download, and so is a copy of it put into
  // the working folder by hand; a comma-dense line within the bounds is read as a line like any other.
  const QByteArray manyLines = "20240107\r\n" + QByteArray(kMaxPublishedLines, '\n');
  // The page has 1,000,001 line feeds in about 1 MB, so the line limit refuses it and not the size
  // limit. The probe still succeeds because it is cut after the first line, which is why the
  // result is -2 and not -1.
  Serve("/pub/webindex.txt", manyLines);
  EXPECT_EQ(UpdateWebIndex(program.http, base, folder, 20240106, announce, quick), -2);
  EXPECT_EQ(File(QStringLiteral("webindex.txt")), Cp932Lines(server12));
  ASSERT_TRUE(platform::WriteFileAtomic(folder + QStringLiteral("/webindex.txt"), manyLines));
  EXPECT_EQ(program.LoadWebIndex(), -2);
  QStringList dense = server12;
  // 1 << 22 is over four million commas in one line, put where the first book would be. The load
  // must count it as a single line.
  dense.insert(2, QString(1 << 22, QLatin1Char(',')));
  Write(QStringLiteral("webindex.txt"), dense);
  EXPECT_EQ(program.LoadWebIndex(), dense.size());

  QStringList notices;
  Serve("/pub/osirase.txt", Cp932Lines({"7", "1,お知らせ,本文"}));
  // Equal dates are not newer, so 7 against 7 writes nothing; with a local date of 6 the same page
  // is saved.
  EXPECT_EQ(UpdateNotices(program.http, base, folder, 7, notices, quick), 0);
  EXPECT_EQ(UpdateNotices(program.http, base, folder, 6, notices, quick), 1);
  EXPECT_EQ(notices.size(), 2);
  EXPECT_EQ(File(QStringLiteral("osirase.txt")), Cp932Lines({"7", "1,お知らせ,本文"}));
  Serve("/pub/osirase.txt", Cp932Lines({"9"}));
  // The date is compared before the length is checked. 9 is newer than 7, so the answer gets as
  // far as the check for two lines and fails there.
  EXPECT_EQ(UpdateNotices(program.http, base, folder, 7, notices, quick), -2);
}

TEST_F(KoukaiTest, MainWindowClassesSearchNoticesAndShortcut) {
  Published(0, 1);
  Write(QStringLiteral("osirase.txt"), {"5", "1,開館時間,朝||昼"});
  Write(QStringLiteral("webindex.txt"), Catalogue(20240105, {Book(1, QStringLiteral("ほしのほん"), QStringLiteral("440")),
                                                             Book(2, QStringLiteral("うみのほん"), QStringLiteral("452")),
                                                             Book(3, QStringLiteral("ことばのほん"), QStringLiteral("810"))}));
  auto f = std::make_unique<TMainForm>(program);
  EXPECT_EQ(f->Ltitle->text(), u"みどり小学校図書館");
  EXPECT_EQ(f->Ldate->text(), u"2024年1月5日");
  EXPECT_EQ(ui::ImeModeOf(f->Ekeyword), ui::ImeMode::Hiragana);
  // The form is not shown yet, so isVisible would be false for its children in any case. isHidden
  // tells whether a label was itself hidden.
  EXPECT_FALSE(f->Lndatamukou->isHidden());
  EXPECT_FALSE(f->Lmsgari->isHidden());
  const QString link = roots.desktop() + QStringLiteral("/図書検索.desktop");
  QByteArray entry;
  platform::ReadWholeFile(link, entry);
  EXPECT_TRUE(entry.contains("Name=図書検索")) << entry.constData();
  // The program takes its current directory as working folder, so the shortcut has to name that
  // folder for the published files to be found.
  EXPECT_TRUE(entry.contains(("Path=" + folder).toUtf8()));

  // A class of one book opens its detail; a class of two lists them; an empty class names its code. Both
  // windows open centred on the screen, wherever the main window stands.
  // (a window taller than the small test screen is kept on it, so only its across centre counts then)
  const auto centred = [](const QWidget* w) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint off = w->frameGeometry().center() - screen.center();
    // Two pixels are allowed for rounding when the sizes are halved.
    return std::abs(off.x()) <= 2 && (w->frameGeometry().height() > screen.height() || std::abs(off.y()) <= 2);
  };
  f->move(300, 200);
  f->show();
  ASSERT_TRUE(ui::testing::Activate(f.get()));
  EXPECT_EQ(f->focusWidget(), f->Ekeyword);  // the search line, not 総記(000)
  QString shownTitle;
  // Set up before the click that opens the window. The callback notes the title and closes the
  // window, and the noted value is checked after the click has returned. A callback that did not
  // close it would leave the window open for the steps that follow.
  ui::testing::WhenShown(f->SyousaiDialog, [&] {
    shownTitle = f->SyousaiDialog->Efields[0]->text();
    EXPECT_TRUE(centred(f->SyousaiDialog)) << f->SyousaiDialog->frameGeometry().x();
    ui::testing::Click(ui::testing::Child<QPushButton>(f->SyousaiDialog, "Bclose"));
  });
  // Just one book, of class 810, falls in list 8, so the detail opens without the list in between.
  ui::testing::Click(ui::testing::Child<QPushButton>(f.get(), "BB08"));
  EXPECT_EQ(shownTitle, u"ことばのほん");
  int rows = -1;
  ui::testing::WhenShown(f->ItiranDialog, [&] {
    rows = f->ItiranDialog->Lcount->text().toInt();
    shownTitle = f->ItiranDialog->Lkeyword->text();
    // The labels "著者：" and "受入年月日：" are there and stay hidden.
    EXPECT_EQ(ui::testing::Child<QLabel>(f->ItiranDialog, "Ls4")->text(), u"著者：");
    EXPECT_EQ(ui::testing::Child<QLabel>(f->ItiranDialog, "Ls7")->text(), u"受入年月日：");
    EXPECT_FALSE(f->ItiranDialog->Ls4->isVisible());
    EXPECT_FALSE(f->ItiranDialog->Ls7->isVisible());
    EXPECT_TRUE(centred(f->ItiranDialog)) << f->ItiranDialog->frameGeometry().x();
    ui::testing::Click(ui::testing::Child<QPushButton>(f->ItiranDialog, "Bclose"));
  });
  // Classes 440 and 452 both belong to list 4, which makes two rows.
  ui::testing::Click(ui::testing::Child<QPushButton>(f.get(), "BB04"));
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(shownTitle, u"新着分類 自然(400)");
  // List 10 is for books without a class and is empty here. Its message shows '---' where another
  // class would show its number.
  ui::testing::Click(ui::testing::Child<QPushButton>(f.get(), "BB10"));
  EXPECT_EQ(script.boxes().last().text,
            QStringLiteral("新着データに、この分類の本はありません。\n下の検索パネルから分類番号 '---' で検索して下さい。"));

  // The search panel: a word ended with Enter.
  auto* keyword = ui::testing::Child<QLineEdit>(f.get(), "Ekeyword");
  // All three titles contain ほん, so three rows are expected.
  ui::testing::Retype(keyword, QStringLiteral("ほん"));
  rows = -1;
  ui::testing::WhenShown(f->ItiranDialog, [&] {
    rows = f->ItiranDialog->Lcount->text().toInt();
    ui::testing::Click(ui::testing::Child<QPushButton>(f->ItiranDialog, "Bclose"));
  });
  ui::testing::Enter(keyword);
  EXPECT_EQ(rows, 3);
  ui::testing::Retype(keyword, QStringLiteral("そら"));
  ui::testing::Enter(keyword);
  EXPECT_EQ(script.boxes().last().text, u"対象のデータは見つかりませんでした！");
  ui::testing::Retype(keyword, QString());
  // The field must be really empty here, as leftover text would start a search and bring up
  // another message.
  ui::testing::Key(keyword, Qt::Key_Delete);
  ASSERT_TRUE(keyword->text().isEmpty());
  ui::testing::Enter(keyword);
  EXPECT_EQ(script.boxes().last().text, u"検索する言葉を正しく入力して下さい。");

  // The data switch off: the button still downloads.
  QStringList newer = Catalogue(20240106, {});
  // Ten books bring the file to twelve lines; fewer than ten lines would be refused as too short
  // and no restart would follow.
  for (int i = 1; i <= 10; ++i) newer << Book(i, QStringLiteral("新"), QStringLiteral("913"));
  Serve("/pub/webindex.txt", Cp932Lines(newer));
  ui::testing::Click(ui::testing::Child<QPushButton>(f.get(), "Bdatakousin"));
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(script.boxes().last().text, u"更新した公開データを有効にするため、このメニューを起動し直します。");
  EXPECT_EQ(File(QStringLiteral("webindex.txt")), Cp932Lines(newer));

  // A shortcut already there is left alone.
  platform::WriteFileAtomic(link, "mine");
  auto again = std::make_unique<TMainForm>(program);
  platform::ReadWholeFile(link, entry);
  EXPECT_EQ(entry, "mine");
}

TEST_F(KoukaiTest, TheSettingsPanelExplainsAndSavesTheChoices) {
  Published(1, 1);
  auto f = std::make_unique<TMainForm>(program);
  f->show();
  QApplication::processEvents();
  ui::testing::Click(ui::testing::Child<QWidget>(f.get(), "Lsettei"));
  ASSERT_TRUE(f->Psettei->isVisible());
  // It covers no field (the search field among them) and takes the keyboard: keys go where one sees them.
  QApplication::processEvents();
  EXPECT_EQ(ui::PanelsOver(*f), QStringList());
  EXPECT_FALSE(f->Ekeyword->isVisible());
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  // If the focus stayed on a field behind the panel, keys would change text the user cannot see.
  EXPECT_TRUE(f->Psettei->isAncestorOf(QApplication::focusWidget()));
  // The explanation of the setting under the mouse; the panel elsewhere empties it.
  ui::testing::MouseEnter(ui::testing::Child<QWidget>(f.get(), "Lkennum"));
  EXPECT_TRUE(f->Msetumei->toPlainText().startsWith(QStringLiteral("資料検索で、ヒットする資料の上限を指定します。")));
  // Moving to the panel itself has to clear the text, or the explanation of the last setting would
  // stay on display.
  ui::testing::MouseEnter(f->Psettei);
  EXPECT_TRUE(f->Msetumei->toPlainText().isEmpty());
  ui::testing::Click(ui::testing::Child<QRadioButton>(f.get(), "RBnew200"));
  ui::testing::Click(ui::testing::Child<QRadioButton>(f.get(), "RBken1000"));
  ui::testing::Click(ui::testing::Child<QRadioButton>(f.get(), "RBand"));
  ui::testing::Click(ui::testing::Child<QPushButton>(f.get(), "Bsaveset"));
  EXPECT_EQ(script.boxes().last().text, u"更新しました。");
  EXPECT_FALSE(f->Psettei->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), f->Ekeyword);
  // 200 new books and a cap of 1000 are both stored as choice 3, and the search for all words as
  // mode 1. Keys 0 and 1 were not touched and stay 0.
  EXPECT_EQ(File(QStringLiteral("koukailocal.txt")), QByteArray("0,0\r\n1,0\r\n2,3\r\n3,3\r\n4,1\r\n"));
}

// The real program in its working folder with a newer catalogue on 127.0.0.1 and the start-up check on: it
// announces and downloads the data, restarts itself in its place, and the new instance finds the data newest.
TEST_F(KoukaiTest, TheProgramRefreshesItselfUnattended) {
  Published(1, 0);
  // "0,1" turns on the check for newer data at start-up, and "1,0" leaves the one for notices off.
  Write(QStringLiteral("koukailocal.txt"), {"0,1", "1,0", "2,1", "3,2", "4,0"});
  Write(QStringLiteral("webindex.txt"), Catalogue(20240105, {Book(1, QStringLiteral("古い本"), QStringLiteral("913"))}));
  QStringList newer = Catalogue(20240106, {});
  for (int i = 1; i <= 10; ++i) newer << Book(i, QStringLiteral("新しい本"), QStringLiteral("913"));
  Serve("/pub/webindex.txt", Cp932Lines(newer));
  const QString log = roots.base() + QStringLiteral("/ui.log");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Qt draws into memory with this platform plugin, so the test needs no display.
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_ANSWERS", roots.base() + "/answers.txt");
  env.insert("LX_UI_LOG", log);
  QProcess p;
  p.setProcessEnvironment(env);
  // The program looks for its files in the current directory, so this is what leads it to the
  // test's folder.
  p.setWorkingDirectory(folder);
  p.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4koukai"), QStringList());
  ASSERT_TRUE(p.waitForStarted(10000));
  // The box log is UTF-8.
  QByteArray shown;
  QElapsedTimer waited;
  waited.start();
  bool newest = false;
  // The message waited for appears when the local date is no longer behind the server's, so it can
  // come only after the download. Polling the log ends the wait soon after that; 20 seconds is the
  // most it takes.
  while (!newest && waited.elapsed() < 20000) {
    QThread::msleep(50);
    platform::ReadWholeFile(log, shown);
    newest = shown.contains(QStringLiteral("既に最新のデータです。").toUtf8());
  }
  ASSERT_TRUE(newest) << shown.constData() << p.readAllStandardError().constData();
  EXPECT_EQ(lx::testing::CloseProgramWindow(QStringLiteral("lx4koukai014"), kKoukaiCaption), platform::kCloseHandled);
  // The restart takes the place of the first instance, so p still stands for the running program
  // and ends when its window is closed.
  ASSERT_TRUE(p.waitForFinished(20000));
  platform::ReadWholeFile(log, shown);
  const QString text = QString::fromUtf8(shown);
  EXPECT_TRUE(text.contains(QStringLiteral("新しい公開書誌データが見つかりました。"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("更新した公開データを有効にするため、このメニューを起動し直します。")));
  // Proves that the separate program really replaced the file; the messages in the log alone would
  // not.
  EXPECT_EQ(File(QStringLiteral("webindex.txt")), Cp932Lines(newer));
  EXPECT_TRUE(QFile::exists(roots.desktop() + QStringLiteral("/図書検索.desktop")));
}

TEST_F(KoukaiTest, EnterInTheDetailDialogsFieldsPressesNoButton) {
  Published(0, 1);
  auto f = std::make_unique<TMainForm>(program);
  // In a QDialog, Qt makes push buttons auto-default, so Enter in a line edit would press one of
  // them unless this is turned off, and could close the window under a reader who is still in a
  // field.
  const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter(f->SyousaiDialog);
  EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
}

}  // namespace
}  // namespace lx::koukai
