// Each source against its hand-written pages: the fields it fills, and the codes of pages that are not what
// the source expects.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>

#include "frame/OpLog.h"
#include "frame/tests/DayLog.h"
#include "platform/CommaText.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "weblookup/DcndlRecord.h"
#include "weblookup/OpacFields.h"
#include "weblookup/tests/Pages.h"
#include "weblookup/tests/WebFixture.h"

namespace lx::weblookup::test {
namespace {

// Lets the cut-off test shorten an answer after decoding, so that the cuts fall inside tags and
// text and not inside entities such as "&lt;".
QString DecodeXmlEntitiesOf(const QString& t) { return WebLookup::DecodeXmlEntities(t); }

// The web object, the server, its pages and the session come from the base fixture. GoogleTest
// builds a new fixture object for each test, so a test does not rely on what another one served or
// parsed.
class SourcesTest : public WebFixture {
 protected:
  QString Host() const { return QStringLiteral("127.0.0.1:") + QString::number(server.port()); }
};

// The page is served under the complete query, so the test also fixes the parameters that the
// search sends. Most other tests serve under the start of the address alone.
TEST_F(SourcesTest, SruSingleRecordIsParsedIntoEveryField) {
  Serve("/api/sru?operation=searchRetrieve&query=isbn=9784033280100&recordSchema=dcndl&onlyBib=true",
        SruAnswer({DcndlRecord()}));
  // An assertion that stops the test, since after a failed search the field checks below would
  // only repeat one failure many times.
  ASSERT_EQ(web.SearchNdlSru(QStringLiteral("9784033280100")), 1);
  const WebSyosiResult& r = web.result();
  // The digits after "-I" in R100000002-I000012345678-00, without the "-00" at the end.
  EXPECT_EQ(r.RecordId, u"000012345678");
  EXPECT_EQ(r.JpNumber, u"76012345");
  EXPECT_EQ(r.Isbn, u"978-4-03-328010-0");
  // The hyphenated form stays in Isbn, while IsbnCode holds the bare thirteen digits.
  EXPECT_EQ(r.IsbnCode, u"9784033280100");
  EXPECT_EQ(r.Title, u"はらぺこあおむし");
  EXPECT_EQ(r.TitleReading, u"ハラペコ アオムシ");
  EXPECT_EQ(r.Volume, u"上");
  EXPECT_EQ(r.VolumeReading, u"ジョウ");
  EXPECT_EQ(r.Title2, u"第一部");  // the volume title wins; the alternative title is not read
  EXPECT_EQ(r.Title2Reading, u"ダイイチブ");
  EXPECT_EQ(r.Series, u"世界の絵本&amp;ほか ; 3");
  EXPECT_EQ(r.SeriesReading, u"セカイ ノ エホン");
  EXPECT_EQ(r.PartTitleCount, 2);
  EXPECT_EQ(r.PartTitles[1], u"みじかい");
  EXPECT_EQ(r.WorksCandidates[0], u"ちいさなたまごのおはなし／");  // short part titles are not joined
  EXPECT_EQ(r.Edition, u"改訂版");
  // The comma and blank of "Carle, Eric" become one full-width comma. The second creator is
  // written もり ひさし, with a blank and no comma, and still comes out with the same separator.
  EXPECT_EQ(r.Author[0], u"Carle，Eric");
  EXPECT_EQ(r.AuthorReading[0], u"カール，エリック");
  EXPECT_EQ(r.Author[1], u"もり，ひさし");  // from the second creator element
  EXPECT_EQ(r.AuthorReading[1], u"モリ，ヒサシ");
  EXPECT_EQ(r.CreatorText1, u"エリック・カール 作");
  EXPECT_EQ(r.CreatorText2, u"もり ひさし 訳");
  EXPECT_EQ(r.Publisher, u"偕成社");
  EXPECT_EQ(r.PublisherReading, u"カイセイシャ");
  EXPECT_EQ(r.PubDate, u"1976.5");
  EXPECT_EQ(r.Ndc, u"726.6");
  EXPECT_EQ(r.AbstractCount, 2);
  // Both abstracts are counted, but the candidate is the second and longer one, not 短い要旨, which
  // comes first.
  EXPECT_EQ(r.SummaryCandidates[0], u"あおむしが月曜日から たくさん食べて、ちょうになる。");
  EXPECT_EQ(r.NoteList[0], u"原タイトル: The very hungry caterpillar");
  EXPECT_EQ(r.SubjectList[0], u"絵本--アメリカ");
  EXPECT_EQ(r.SubjectReadingList[0], u"エホン--アメリカ");
  // The extent "1冊 ; 22cm" is split at the semicolon into pages and size.
  EXPECT_EQ(r.Pages, u"1冊");
  EXPECT_EQ(r.Size, u"22cm");
  // Only the digits of "1200円+税" remain; the other sources keep more of the price text.
  EXPECT_EQ(r.Price, u"1200");
}

TEST_F(SourcesTest, SruRecordInTodaysShapeGivesTheBooksIdAndNote) {
  Serve("/api/sru", SruAnswer({TodayDcndlRecord()}));
  ASSERT_EQ(web.SearchNdlSru(QStringLiteral("9784033280100")), 1);
  const WebSyosiResult& r = web.result();
  EXPECT_EQ(r.RecordId, u"027890123");  // stops at "#material"
  // The record holds two descriptions, so a count of 1 shows that the administration record's was
  // not collected.
  EXPECT_EQ(r.NoteCount, 1);
  EXPECT_EQ(r.NoteList[0], u"原タイトル: The very hungry caterpillar");  // not the administration record's
  EXPECT_EQ(r.Title, u"はらぺこあおむし");
  EXPECT_EQ(r.JpNumber, u"76012345");
}

TEST_F(SourcesTest, SruSeveralRecordsAreListedAndDroppedKindsSkipped) {
  Serve("/api/sru", SruAnswer({DcndlRecord(), BrailleRecord(), DcndlRecord(QStringLiteral("はらぺこあおむし ぬりえ"))}));
  // The 9 says that there are several records to choose from and is not a count: three records
  // with one dropped give it here, and seven give it below.
  EXPECT_EQ(web.SearchNdlSru(QStringLiteral("9784033280100")), 9);
  EXPECT_FALSE(web.SruRecords[1].isEmpty());
  // The braille record was second in the answer, yet the third record sits in slot 1 and slot 2 is
  // empty. Kept records close up, and the rows shown use the same indexes.
  EXPECT_TRUE(web.SruRecords[2].isEmpty());
  EXPECT_EQ(web.SruHitRows[1].title, u"はらぺこあおむし ぬりえ");
  EXPECT_EQ(web.SruHitRows[0].publisher, u"偕成社");
  EXPECT_EQ(web.SruHitRows[0].series, u"世界の絵本&ほか ; 3");  // shown as the operator reads it
  EXPECT_EQ(web.SruHitRows[0].writer, u"エリック・カール 作");
  EXPECT_EQ(web.SruHitRows[0].date, u"1976.5");
  EXPECT_FALSE(web.SruHitRows[2].visible);
  // Slots run from 0 to 4, so 5 is out of range and gives -1, while 2 is in range but empty and
  // gives -2. A filled slot is parsed into the result and gives 1.
  EXPECT_EQ(web.UseNdlSruHit(5), -1);
  EXPECT_EQ(web.UseNdlSruHit(2), -2);
  EXPECT_EQ(web.UseNdlSruHit(1), 1);
  EXPECT_EQ(web.result().Title, u"はらぺこあおむし ぬりえ");

  // A new answer hides the earlier rows; a record empty after cutting takes neither a slot nor a row.
  Serve("/api/sru", QStringLiteral("<recordData>12345678</recordData>") + SruAnswer({DcndlRecord()}));
  // The answer has two record elements, but the first leaves nothing after cutting, so the search
  // counts one record and parses it directly, without offering a choice.
  EXPECT_EQ(web.SearchNdlSru(QStringLiteral("1")), 1);
  EXPECT_FALSE(web.SruRecords[0].isEmpty());
  EXPECT_FALSE(web.SruHitRows[1].visible);

  // Seven records: five kept, the rest not looked at.
  Serve("/api/sru", SruAnswer(QList<QString>(7, DcndlRecord())));
  EXPECT_EQ(web.SearchNdlSru(QStringLiteral("1")), 9);
  // Index 4 is the last slot, so this shows that the list was filled to its end.
  EXPECT_FALSE(web.SruRecords[4].isEmpty());
}

// The cases differ in where reading stops, yet share the code -7, which therefore means that the
// service answered without a usable record. The 900 characters of the shortened answer end inside
// the first record, before its closing mark.
TEST_F(SourcesTest, SruAnswersThatHoldNoUsableRecord) {
  struct Case {
    const char* name;
    QString body;
    int expected;
  } cases[] = {
      {"only braille", SruAnswer({BrailleRecord()}), -7},
      {"no records", SruAnswer({}), -7},
      {"error page", QStringLiteral("<html><body>Service Unavailable</body></html>"), -7},
      {"cut off inside the record", SruAnswer({DcndlRecord()}).left(900), -7},
      {"broken markup", QStringLiteral("<recordData>&lt;rdf:RDF&gt;&lt;dc:title&gt;&lt;rdf:value&gt;"), -7},
  };
  for (const Case& c : cases) {
    Serve("/api/sru", c.body);
    EXPECT_EQ(web.SearchNdlSru(QStringLiteral("9784033280100")), c.expected) << c.name;
    // The result has to stay empty as well, so that a caller that overlooks the code does not show
    // half a book.
    EXPECT_TRUE(web.result().Title.isEmpty()) << c.name;
  }
  // The answer is put in directly because it needs a status other than 200. With no body it gives
  // the code of an empty page and not -7.
  pages.insert("/api/sru", Answer{HttpAnswer(503, "")});
  EXPECT_EQ(web.SearchNdlSru(QStringLiteral("1")), kFetchEmpty);
}

TEST_F(SourcesTest, FetchCodes) {
  // A body decoded whole: a character across any block boundary stays one character.
  QString big = QString(1023, u'a') + QStringLiteral("図") + QString(2000, u'b');
  // In UTF-8 the character 図 takes three bytes, here at offsets 1023 to 1025, so a boundary at
  // 1024 bytes falls inside it. Decoding block by block would spoil it.
  Serve("/big", big);
  EXPECT_EQ(web.FetchWebPage(server.Url(QStringLiteral("/big"))), 0);
  EXPECT_EQ(web.WebPageText, big);
  // Not a web address: no session.
  EXPECT_EQ(web.FetchWebPage(QStringLiteral("ftp://127.0.0.1/x")), kFetchNoSession);
  // The long page of the previous fetch must be gone too, or a caller could parse old text after a
  // failure.
  EXPECT_TRUE(web.WebPageText.isEmpty());
  // Nobody listening: the empty page.
  EXPECT_EQ(web.FetchWebPage(QStringLiteral("http://127.0.0.1:1/x")), kFetchEmpty);
  // CP932 text for the holdings service.
  pages.insert("/sjis", Answer{HttpAnswer(200, platform::ToCp932(QStringLiteral("所蔵,1")))});
  // This function returns the text itself and decodes it as CP932, so its failures also have to be
  // reported as text.
  EXPECT_EQ(web.FetchWebText(server.Url(QStringLiteral("/sjis"))), u"所蔵,1");
  EXPECT_EQ(web.FetchWebText(QStringLiteral("file:///etc/passwd")), u"-1");
}

// The texts are built from repeated marks, for example 175,000 times the twelve characters of an
// opening mark, about 2.1 million characters. Opening marks without a close, and closes without an
// open, are the inputs on which a repeated search would run to the end each time.
TEST_F(SourcesTest, HostileAnswersAreReadInOnePassOrRefused) {
  // Two megabytes of record marks or of entities. One pass reads them in milliseconds; a parser that looks
  // again from each mark to the end needs tens of seconds. The bound lies between, far from both, so that a
  // loaded machine (many times slower for a moment) never decides and a rescan still fails.
  const struct {
    const char* name;
    QString answer;
  } answers[] = {
      {"open marks", QStringLiteral("<recordData>").repeated(175000)},
      {"close marks", QStringLiteral("</recordData>").repeated(160000)},
      {"dropped records", QStringLiteral("<recordData>rdfs:label=DAISY</recordData>").repeated(50000)},
      {"opens then closes", QStringLiteral("<recordData>").repeated(85000) + QStringLiteral("</recordData>").repeated(80000)},
      {"entities", QStringLiteral("&lt;&gt;&quot;&amp;").repeated(105000)},
  };
  for (const auto& a : answers) {
    // The best of three runs, so that a busy machine does not decide.
    qint64 best = -1;
    for (int run = 0; run < 3; ++run) {
      QElapsedTimer timer;
      timer.start();
      // Decoding is timed together with splitting, so the entity case measures the decoder, while
      // the other cases mainly measure the splitter.
      const int n = web.SplitSruRecords(WebLookup::DecodeXmlEntities(a.answer));
      const qint64 ms = timer.elapsed();
      if (best < 0 || ms < best) best = ms;
      // However many marks there are, the splitter reports no more than the five slots can hold.
      EXPECT_LE(n, 5) << a.name;
    }
    EXPECT_LT(best, 2000) << a.name;
  }
  // An answer over 4 MB is no catalogue page: the fetch fails, nothing is kept.
  Serve("/huge", QString(5 << 20, u'a'));
  // 5 << 20 is 5,242,880 characters of one byte each, above the limit of 4 MB, which is 4,194,304
  // bytes.
  EXPECT_EQ(web.FetchWebPage(server.Url(QStringLiteral("/huge"))), kFetchFailed);
  EXPECT_TRUE(web.WebPageText.isEmpty());
  // Here the failure shows as an empty text, whereas an address that is not a web address gives
  // "-1".
  EXPECT_EQ(web.FetchWebText(server.Url(QStringLiteral("/huge"))), QString());
}

// The folder and the log settings are prepared before the search, because the line looked for is
// written while the search fails.
TEST_F(SourcesTest, SilentServiceTimesOutAndIsLogged) {
  QDir(roots.data()).mkpath(QStringLiteral("LXBASEGYO/LXI"));
  frame::ReadLogSettings(session, 101);
  // The answer has no content, and its second member makes the server stay silent, so the search
  // ends through its own time limit.
  pages.insert("/api/sru", Answer{{}, true});
  EXPECT_EQ(web.SearchNdlSru(QStringLiteral("9784033280100")), kFetchFailed);
  QString log;
  // All log files below the root are read, so the test does not depend on the log's exact folder
  // or file name.
  for (QDirIterator it(roots.data(), {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    QByteArray bytes;
    platform::ReadWholeFile(it.next(), bytes);
    log += platform::FromCp932(bytes);
  }
  // The expected text stops after the colon because the port number that follows is chosen at run
  // time. When the check fails, the whole log is printed.
  EXPECT_TRUE(log.contains(QStringLiteral("Web検索エラー,101035,http://127.0.0.1:"))) << log.toStdString();
}

// Takes two requests: the first page supplies the link, and the fields come from the page behind
// it. Both addresses are served in full, so a wrongly cut link leads to no page.
TEST_F(SourcesTest, OpenUrlFollowsTheLinkAndReadsTheBooksPage) {
  Serve("/api/openurl?isbn=9784033280100", OpenUrlAnswer(Host()));
  Serve("/books/R100000002-I000012345678-00", BooksPage());
  ASSERT_EQ(web.SearchNdlOpenUrl(QStringLiteral("9784033280100")), 1);
  const WebSyosiResult& r = web.result();
  EXPECT_EQ(r.RecordId, u"000012345678");
  EXPECT_EQ(r.Title, u"はらぺこあおむし");
  // The title cell is split at its colon, and the blanks around both parts are dropped.
  EXPECT_EQ(r.Title2, u"しかけえほん");
  EXPECT_EQ(r.Series, u"世界の絵本");
  // In "Carle, Eric, 1929-2021" the first comma disappears and the one before the years becomes a
  // semicolon.
  EXPECT_EQ(r.Author[0], u"Carle Eric; 1929-2021");
  // The repeated heading leaves its slot empty and the next author does not move up, so code that
  // walks this list must not stop at the first empty entry.
  EXPECT_TRUE(r.Author[1].isEmpty());  // the second heading repeats the first
  EXPECT_EQ(r.Author[2], u"森 比左志; 1932-");
  EXPECT_EQ(r.Publisher, u"偕成社");
  EXPECT_EQ(r.Pages, u"xii, 254p");
  EXPECT_EQ(r.Size, u"19cm");
  EXPECT_EQ(r.OriginalTitle, u"The very hungry caterpillar");
  EXPECT_EQ(r.AuthorDetailCandidates[1], u"1929年ニューヨーク生まれの絵本作家。");
  EXPECT_EQ(r.JpNumber, u"76012345");
  EXPECT_EQ(r.Price, u"1,200");
  // The day of 2016-09-21 is dropped and the hyphen becomes a slash.
  EXPECT_EQ(r.PubDate, u"2016/09");
  EXPECT_EQ(r.AltTitle, u"Hungry caterpillar");
  EXPECT_EQ(r.SubjectList[0], u"絵本");
  EXPECT_EQ(r.Ndc, u"726.6");
  EXPECT_EQ(r.Isbn, u"978-4-03-328010-0");
  EXPECT_EQ(r.NoteList[0], u"しかけ絵本です。");
  EXPECT_EQ(r.NoteCandidates[2], u"しかけ絵本です。／");
  EXPECT_EQ(r.SummaryCandidates[2], u"あおむしがたくさん食べてちょうになるお話。");
  EXPECT_EQ(r.TableOfContents, u"月曜日／火曜日／");
  // The cell "726.6 : 絵本．漫画" feeds two fields: the number goes to Ndc, and the words after the
  // colon come here with "．" turned into "／".
  EXPECT_EQ(r.ClassKeyword, u"絵本／漫画");
  EXPECT_EQ(r.MaterialKindItem, 1);
  // Rows without a field of their own are gathered into one text, each with a label and separated
  // by "∥". The values are reshaped on the way: "YU 1, 2" becomes "YU1;2".
  EXPECT_EQ(r.References, u"分類キーワード：絵本／漫画∥出版地：東京，　大阪∥NDLSC番号：YU1;2∥対象：児童∥資料種別：図書"
                          u"∥言語：jpn　:　日本語");
}

// The cases follow the order of the steps: first the link answer, then the record ID in the link,
// then the detail block and its content.
TEST_F(SourcesTest, OpenUrlFailureCodes) {
  struct Case {
    const char* name;
    QString answer, books;
    int expected;
  } cases[] = {
      {"maintenance", QStringLiteral("<html>System maintenance</html>") + OpenUrlAnswer(Host()), BooksPage(), -2},
      {"no books link", QStringLiteral("<html>該当なし</html>"), BooksPage(), -3},
      {"no record ID", QStringLiteral("http://") + Host() + QStringLiteral("/books/R100000002-I\">本</a>"), BooksPage(), -4},
      {"no detail block", OpenUrlAnswer(Host()), QStringLiteral("<html>詳細情報 だけ</html>"), -6},
      {"empty block", OpenUrlAnswer(Host()), QStringLiteral("詳細情報本文ここまで"), -2},
      {"forthcoming, no title", OpenUrlAnswer(Host()), QStringLiteral("詳細情報<p>>近刊図書：2027年</p>本文ここまで"), 0},
  };
  QStringList shown;
  // The messages are collected in a list instead of being shown, which allows the test to check
  // both their text and their number.
  session.showMessage = [&](const QString& m) { shown << m; };
  for (const Case& c : cases) {
    // Clearing first keeps one case's fields out of the next, and after the loop the result holds
    // what the last case, the forthcoming book, has set.
    web.result().Clear();
    Serve("/api/openurl", c.answer);
    Serve("/books/R", c.books);
    EXPECT_EQ(web.SearchNdlOpenUrl(QStringLiteral("9784033280100")), c.expected) << c.name;
  }
  // Maintenance and an empty block both return -2, so the message is what tells them apart. Six
  // cases must produce exactly one.
  EXPECT_EQ(shown, QStringList{QStringLiteral("現在NDLサーチはメンテナンス中の為利用できません！")});
  EXPECT_EQ(web.result().Forthcoming, 1);
  EXPECT_EQ(web.result().SpecialNote, u"近刊図書");
  pages.remove("/books/R");
  // With the page removed, the link leads to the server's error page, which is treated like a
  // books page without details.
  EXPECT_EQ(web.SearchNdlOpenUrl(QStringLiteral("9784033280100")), -6);  // the error page has no detail block

  // The counter's codes, and its message for a books page without its detail part.
  web.normalizeStyle = NormalizeStyle::Counter;
  // The list is emptied so that the final comparison covers the counter's messages alone.
  shown.clear();
  // The inputs repeat those above under the other style: maintenance and a missing record ID now
  // give -3 where they gave -2 and -4, and a missing detail block gives -1 where it gave -6. The
  // empty block keeps its -2.
  const Case counterCases[] = {
      {"maintenance", QStringLiteral("<html>System maintenance</html>") + OpenUrlAnswer(Host()), BooksPage(), -3},
      {"no books link", QStringLiteral("<html>該当なし</html>"), BooksPage(), -3},
      {"no record ID", QStringLiteral("http://") + Host() + QStringLiteral("/books/R100000002-I\">本</a>"), BooksPage(), -3},
      {"no detail block", OpenUrlAnswer(Host()), QStringLiteral("<html>詳細情報 だけ</html>"), -1},
      {"empty block", OpenUrlAnswer(Host()), QStringLiteral("詳細情報本文ここまで"), -2},
  };
  for (const Case& c : counterCases) {
    web.result().Clear();
    Serve("/api/openurl", c.answer);
    Serve("/books/R", c.books);
    EXPECT_EQ(web.SearchNdlOpenUrl(QStringLiteral("9784033280100")), c.expected) << c.name;
  }
  // The messages must come in the order of the cases. The extra parentheses keep the macro from
  // taking the comma inside the braces as an argument separator.
  EXPECT_EQ(shown, (QStringList{QStringLiteral("現在NDLサーチはメンテナンス中の為利用できません！"),
                                QStringLiteral("書誌本文が見つかりません！ 1*")}));
  web.normalizeStyle = NormalizeStyle::Registration;
}

TEST_F(SourcesTest, TheSimpleEditionsOpenUrlStep) {
  // No book link: no second request.
  Serve("/api/openurl", QStringLiteral("<html>該当なし</html>"));
  EXPECT_EQ(web.SearchNdlOpenUrlSimple(QStringLiteral("9784033280100")), -3);
  // One request in all shows that the search stopped after the link answer.
  EXPECT_EQ(Targets().size(), 1);
  // A silent service times out and is logged with the simple edition's event code.
  QDir(roots.data()).mkpath(QStringLiteral("LXBASEGYO/LXI"));
  frame::ReadLogSettings(session, 601);
  // This code replaces the default one in the log line; the same kind of failure is logged as
  // 101035 in the earlier timeout test.
  web.webErrorEventCode = QStringLiteral("601017");
  pages.insert("/api/openurl", Answer{{}, true});
  EXPECT_EQ(web.SearchNdlOpenUrlSimple(QStringLiteral("9784033280100")), kFetchFailed);
  QString log;
  for (QDirIterator it(roots.data(), {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    QByteArray bytes;
    platform::ReadWholeFile(it.next(), bytes);
    log += platform::FromCp932(bytes);
  }
  EXPECT_TRUE(log.contains(QStringLiteral("Web検索エラー,601017,http://127.0.0.1:"))) << log.toStdString();

  // An address with a comma and a blank in its query stays one field of the seven the log viewer splits.
  pages.insert("/silent", Answer{{}, true});
  // The query holds a raw comma and a blank on purpose, as an unchanged comma would split the
  // logged address into two fields.
  const QString address = server.Url(QStringLiteral("/silent?title=a,b c"));
  EXPECT_EQ(web.FetchWebPage(address), kFetchFailed);
  QStringList lines;
  // The earlier timeout has also left a line in the log, so the lines are filtered by a word that
  // occurs only in this address.
  for (const QString& day : frame::test::OpLogLinesSinceStart())
    if (day.contains(QStringLiteral("silent"))) lines << day;
  ASSERT_EQ(lines.size(), 1) << log.toStdString();
  const QStringList f = platform::SplitCommaText(lines[0]);
  // Checking the number first protects the index accesses below, and it is itself the main check:
  // an unconverted comma would give eight fields.
  ASSERT_EQ(f.size(), 7) << lines[0].toStdString();
  EXPECT_EQ(f[4], frame::LogDetail(address));
  // In the log the comma and the blank appear as their full-width forms, so the address stays
  // readable.
  EXPECT_TRUE(f[4].endsWith(QStringLiteral("a，b　c")));
  // Computer and user name close the line, so finding them at 5 and 6 shows that the address did
  // not push them along.
  EXPECT_EQ(f[5], session.log.computerName);
  EXPECT_EQ(f[6], session.log.userName);
}

TEST_F(SourcesTest, UnionCatalogPage) {
  Serve("/wcp/details/book/isbn/9784033280100.html", UnionPage());
  ASSERT_EQ(web.SearchUnionCatalogBook(QStringLiteral("9784033280100")), 1);
  const WebSyosiResult& r = web.result();
  // The address of the page is kept next to the result, with the ISBN as part of the path.
  EXPECT_EQ(web.Lniiurl, server.Url(QStringLiteral("/wcp/details/book/isbn/9784033280100.html")));
  EXPECT_EQ(r.Abstracts[0], u"あおむしが日曜日から土曜日まで食べ続けます。");
  // The tags inside the block are removed and its text is joined, although the anchor is not
  // closed.
  EXPECT_EQ(r.Abstracts[1], u"短い要約 続き");
  EXPECT_EQ(r.SummaryCandidates[1], r.Abstracts[0]);
  // The table of contents gets a note of its origin appended, which is not in the page's list.
  EXPECT_EQ(r.TableOfContents, u"月曜日 りんご（BOOKデータベースより）");
  EXPECT_EQ(r.Isbn, u"978-4-03-328010-0");
  // The cell はらぺこあおむし-しかけえほん is split at the hyphen, and the reading further down is split in the
  // same way.
  EXPECT_EQ(r.Title, u"はらぺこあおむし");
  EXPECT_EQ(r.Title2, u"しかけえほん");
  EXPECT_EQ(r.TitleReading, u"ハラペコ アオムシ");
  EXPECT_EQ(r.Title2Reading, u"シカケ エホン");
  EXPECT_EQ(r.Series, u"世界の絵本");
  EXPECT_EQ(r.Publisher, u"偕成社");
  EXPECT_EQ(r.PubDate, u"1976.5");
  EXPECT_EQ(r.Edition, u"2版");
  // The "p" of "254p" is dropped here, while the books page's parser keeps it.
  EXPECT_EQ(r.Pages, u"254");
  EXPECT_EQ(r.Size, u"22cm");
  EXPECT_EQ(r.JpNumber, u"76012345");
  // Taken from the link in the JP number cell, so both numbers come out of one row without mixing.
  EXPECT_EQ(r.RecordId, u"000012345678");
}

TEST_F(SourcesTest, UnionCatalogEmptyCellsAndFailures) {
  // A row shown as "-" leaves its field empty; a page without the section markers is read whole.
  Serve("/wcp/details/book/isbn/1.html",
        QStringLiteral("<table><tr><th>書名</th><td>本の題</td></tr><tr><th>出版元</th><td>-</td></tr>"
                       "<tr><th>書名別名</th><td><span class=\"AltText\"> 別 <div class=separater><hr /></div> 題 </td></tr></table>"));
  EXPECT_EQ(web.SearchUnionCatalogBook(QStringLiteral("1")), 1);
  EXPECT_EQ(web.result().Title, u"本の題");
  EXPECT_TRUE(web.result().Title2.isEmpty());
  EXPECT_TRUE(web.result().Publisher.isEmpty());
  // The separator block between the two names becomes a full-width semicolon, and the blanks
  // around it go.
  EXPECT_EQ(web.result().AltTitle, u"別；題");
  Serve("/wcp/details/book/isbn/2.html", QStringLiteral("<html>ページは見つかりませんでした</html>"));
  // Three failures stay distinct: a page that says nothing was found gives -2, a missing ISBN
  // gives -1, and an empty body gives the fetch code for an empty page.
  EXPECT_EQ(web.SearchUnionCatalogBook(QStringLiteral("2")), -2);
  EXPECT_EQ(web.SearchUnionCatalogBook(QString()), -1);
  Serve("/wcp/details/book/isbn/3.html", QString());
  EXPECT_EQ(web.SearchUnionCatalogBook(QStringLiteral("3")), kFetchEmpty);
}

TEST_F(SourcesTest, OpacSessionKeepsItsCookieAcrossThePages) {
  const QString redirect = server.Url(QStringLiteral("/newopac/redirect?id=000012345678"));
  const QString sessionUrl = server.Url(QStringLiteral("/newopac/F/SESSION1?func=full-set-set&set_number=1"));
  // The first answer is the one that sets the cookie, so the later requests can carry it only if
  // the client keeps it between fetches.
  pages.insert("/opac/recordid/000012345678/jpn",
               Answer{HttpAnswer(200, OpacRecordPage(redirect).toUtf8(), "Set-Cookie: ALEPH_SESSION=abc123; Path=/\r\n")});
  Serve("/newopac/redirect", OpacRedirectPage(sessionUrl));
  Serve("/newopac/F/SESSION1", OpacDetailPage());
  ASSERT_EQ(web.SearchNdlOpac(QStringLiteral("recordid/000012345678/jpn")), 1);
  const QList<SeenRequest> seen = server.requests();
  ASSERT_EQ(seen.size(), 3);
  // The "&adjacent=N" that follows the address in the redirect page has been cut off.
  EXPECT_EQ(seen[2].target, "/newopac/F/SESSION1?func=full-set-set&set_number=1");
  // The name and value are sent back without the Path attribute. The test server stores header
  // names in lower case.
  EXPECT_EQ(seen[1].headers.value("cookie"), "ALEPH_SESSION=abc123");
  EXPECT_EQ(seen[2].headers.value("cookie"), "ALEPH_SESSION=abc123");
  const WebSyosiResult& r = web.result();
  EXPECT_EQ(r.Title, u"はらぺこあおむし");
  // The text after the colon is kept with its leading blank and the statement of responsibility;
  // only the full stop at the end is removed.
  EXPECT_EQ(r.Title2, u" しかけえほん / カール作");
  EXPECT_EQ(r.TitleReading, u"ハラペコ アオムシ");
  EXPECT_EQ(r.Edition, u"改訂版");
  EXPECT_EQ(r.Publisher, u"偕成社");
  EXPECT_EQ(r.PubDate, u"1976.5");
  EXPECT_EQ(r.Pages, u"1冊");
  EXPECT_EQ(r.Size, u"22cm");
  EXPECT_EQ(r.OriginalTitle, u"The very hungry caterpillar");
  // The first 注記 row went to the original title, so the ordinary note takes index 0 and leaves no
  // gap.
  EXPECT_EQ(r.NoteList[0], u"しかけ絵本");
  // The semicolon of "世界の絵本 ; 3" is removed but the blanks on both sides stay, which gives two in
  // a row.
  EXPECT_EQ(r.Series, u"世界の絵本  3");
  EXPECT_EQ(r.SummaryCandidates[3], u"あおむしが月曜日から日曜日までたくさん食べて、きれいなちょうになるお話。");
  EXPECT_EQ(r.Isbn, u"978-4-03-328010-0");
  EXPECT_EQ(r.Price, u"1200円");
  EXPECT_EQ(r.JpNumber, u"76012345");
  // Name and reading are separated at "||", and in each the comma with its blank becomes one
  // full-width blank.
  EXPECT_EQ(r.Author[0], u"Carle　Eric");
  EXPECT_EQ(r.AuthorReading[0], u"カール　エリック");
  EXPECT_EQ(r.Author[1], u"もり　ひさし");
  EXPECT_EQ(r.SubjectList[0], u"絵本－アメリカ");
  EXPECT_EQ(r.Ndc, u"726.6");
}

// The number of requests shows how far each search went: one without a redirect, two without a
// session address, and three once the detail page was fetched.
TEST_F(SourcesTest, OpacFailureCodes) {
  const QString redirect = server.Url(QStringLiteral("/newopac/redirect"));
  const QString sessionUrl = server.Url(QStringLiteral("/newopac/F/S?x=1"));
  struct Case {
    const char* name;
    QString record, redirectPage, detail;
    int expected;
    int requests;
  } cases[] = {
      {"no redirect", QStringLiteral("<html>no script</html>"), {}, {}, -2, 1},
      {"no session address", OpacRecordPage(redirect), QStringLiteral("<html>x</html>"), {}, -4, 2},
      {"no match", OpacRecordPage(redirect), OpacRedirectPage(sessionUrl),
       QStringLiteral(">タイトル< 一致するデータは見つかりません"), -6, 3},
      {"no title", OpacRecordPage(redirect), OpacRedirectPage(sessionUrl), QStringLiteral("<html>別の頁</html>"), -7, 3},
      {"empty detail", OpacRecordPage(redirect), OpacRedirectPage(sessionUrl), QString(), kFetchEmpty, 3},
  };
  // The server's request list keeps growing over the loop, so each case is measured by the
  // difference from the count before it.
  int before = 0;
  for (const Case& c : cases) {
    Serve("/opac/recordid/1/jpn", c.record);
    Serve("/newopac/redirect", c.redirectPage);
    Serve("/newopac/F/S", c.detail);
    EXPECT_EQ(web.SearchNdlOpac(QStringLiteral("recordid/1/jpn")), c.expected) << c.name;
    const int now = int(server.requests().size());
    EXPECT_EQ(now - before, c.requests) << c.name;
    before = now;
  }
}

// The counter's OPAC parse folds the widths of the titles, readings, original title and series it takes;
// the registration's leaves them to its clean-up. Fields taken from another source stay as they were.
TEST_F(SourcesTest, TheCountersOpacParseFoldsWhatItTakes) {
  QString page = OpacDetailPage();
  // These replacements depend on the exact text of the detail page; if that text changes, the page
  // keeps its ordinary letters and the comparisons below fail.
  page.replace(QStringLiteral("はらぺこあおむし : しかけえほん"), QStringLiteral("ＡＢＣえほん : ２さいから"));
  page.replace(QStringLiteral("ハラペコ アオムシ"), QStringLiteral("ＡＢＣ エホン"));
  page.replace(QStringLiteral("The very hungry"), QStringLiteral("Ｔｈｅ very hungry"));
  page.replace(QStringLiteral("世界の絵本 ; 3"), QStringLiteral("ＮＨＫ絵本 ; 3"));
  const QString redirect = server.Url(QStringLiteral("/newopac/redirect"));
  Serve("/opac/recordid/1/jpn", OpacRecordPage(redirect));
  Serve("/newopac/redirect", OpacRedirectPage(server.Url(QStringLiteral("/newopac/F/S?x=1"))));
  Serve("/newopac/F/S", page);
  // Both styles read the same served pages, so a difference in the result can come only from the
  // style.
  for (const NormalizeStyle style : {NormalizeStyle::Registration, NormalizeStyle::Counter}) {
    const bool counter = style == NormalizeStyle::Counter;
    SCOPED_TRACE(counter ? "counter" : "registration");
    web.normalizeStyle = style;
    web.result().Clear();
    ASSERT_EQ(web.SearchNdlOpac(QStringLiteral("recordid/1/jpn")), 1);
    const WebSyosiResult& r = web.result();
    EXPECT_EQ(r.Title, counter ? u"ABCえほん" : u"ＡＢＣえほん");
    // Folding works in both directions: full-width letters and digits become narrow, while blanks
    // become full-width.
    EXPECT_EQ(r.Title2, counter ? u"　2さいから　/　カール作" : u" ２さいから / カール作");
    EXPECT_EQ(r.TitleReading, counter ? u"ABC　エホン" : u"ＡＢＣ エホン");
    EXPECT_EQ(r.OriginalTitle, counter ? u"The　very　hungry　caterpillar" : u"Ｔｈｅ very hungry caterpillar");
    // Removing the semicolon leaves two blanks, and the counter's folding widens both.
    EXPECT_EQ(r.Series, counter ? u"NHK絵本　　3" : u"ＮＨＫ絵本  3");
    EXPECT_EQ(r.Edition, u"改訂版");  // fields the counter does not fold stay as read
    // A title already there is neither replaced nor folded.
    web.result().Clear();
    // The full-width letters would turn into "XYZ" if the counter folded a title it had not taken
    // itself.
    web.result().Title = QStringLiteral("ＸＹＺ");
    ASSERT_EQ(web.SearchNdlOpac(QStringLiteral("recordid/1/jpn")), 1);
    EXPECT_EQ(web.result().Title, u"ＸＹＺ");
  }
  web.normalizeStyle = NormalizeStyle::Registration;
}

// Every parser meets every cut-off version of its page (and of the others' pages) without failing.
TEST_F(SourcesTest, ParsersSurviveCutOffPages) {
  const QString pagesToCut[] = {DecodeXmlEntitiesOf(SruAnswer({DcndlRecord()})), BooksPage(), UnionPage(),
                                OpacDetailPage()};
  for (const QString& page : pagesToCut) {
    // Cutting at every third character keeps the run short while still ending inside tags,
    // attributes and text. Starting at 0 includes the empty page.
    for (qsizetype n = 0; n <= page.size(); n += 3) {
      const QString cut = page.left(n);
      web.result().Clear();
      // The buffer is filled again before the next parser, so each one starts from the same cut
      // whatever the previous one did to it.
      web.WebParseBuffer = cut;
      const int parsed = web.ParseDcndlRecord();
      // An empty buffer has its own code, while a cut with text depends on whether the title was
      // already complete.
      if (cut.isEmpty()) EXPECT_EQ(parsed, -2);
      else EXPECT_EQ(parsed, web.result().Title.isEmpty() ? kDcndlNoTitle : 1);  // no title, not found
      web.WebParseBuffer = cut;
      EXPECT_GE(web.ParseNdlBooksPage(), cut.isEmpty() ? -2 : 0);
      web.UnionPageText = cut;
      // This parser and the OPAC one below return 1 even for an empty text; finding out that
      // nothing was found is left to the searches that call them.
      EXPECT_EQ(web.ParseUnionCatalogBookPage(), 1);
      web.OpacDetailBlock = cut;
      EXPECT_EQ(web.ParseNdlOpacDetail(), 1);
      EXPECT_GE(web.SplitSruRecords(cut), cut.isEmpty() ? -1 : 0);
    }
  }
}

// Calls the record parser directly on a small record, so no server or fixture is needed.
TEST(DcndlExtent, PagesAndSizeOrTheExtentTextWhole) {
  const auto parse = [](const QString& extent) {
    QString b = QStringLiteral("<dcndl:BibResource><dcterms:title>本</dcterms:title><dcterms:extent>") + extent +
                QStringLiteral("</dcterms:extent></dcndl:BibResource>");
    // A new result for each call keeps the pages of one extent from showing up in the next.
    WebSyosiResult r;
    ParseDcndlRecord(b, r);
    return QStringList{r.Pages, r.Size, r.Extent};
  };
  EXPECT_EQ(parse(QStringLiteral("254p ; 18cm")), (QStringList{"254p", "18cm", ""}));
  // Without a size part the text is not divided: it goes to Extent as it stands, and Pages and
  // Size remain empty.
  EXPECT_EQ(parse(QStringLiteral("1冊（ページ付なし）")), (QStringList{"", "", "1冊（ページ付なし）"}));
}

// The OPAC's publication statement: the year keeps its seven characters ("2001.10") when a blank follows the
// comma, as the statement writes it.
TEST(OpacPublicationTest, PublisherAndYearOfTheStatement) {
  // The rows vary one thing at a time: year length, a comma with or without a blank, a semicolon
  // instead, and then a missing publisher, year or place. In "東京 : 1976.5" the part after the
  // colon is a date and must not be stored as the publisher.
  const struct {
    const char* text;
    const char* publisher;
    const char* date;
  } cases[] = {
      {"東京 : 岩波書店, 2001.10", "岩波書店", "2001.10"},
      {"東京 : 岩波書店, 2001.5", "岩波書店", "2001.5"},
      {"東京 : 岩波書店,2001.10", "岩波書店", "2001.10"},
      {"東京 : 偕成社 ; 1976.5", "偕成社", "1976.5"},
      {"東京 : 1976.5", "", "1976.5"},
      {"東京 : 偕成社", "偕成社", ""},
      {"偕成社, 1976.5", "偕成社", "1976.5"},
  };
  for (const auto& c : cases) {
    // Each statement gets a fresh result, so an expected empty field is not filled by the row
    // before.
    WebSyosiResult r;
    SplitOpacPublication(QString::fromUtf8(c.text), r);
    EXPECT_EQ(r.Publisher, QString::fromUtf8(c.publisher)) << c.text;
    EXPECT_EQ(r.PubDate, QString::fromUtf8(c.date)) << c.text;
  }
}

}  // namespace
}  // namespace lx::weblookup::test
