// The web book search's national-library searches, books page parser and registration hand-off, against
// pages written for the tests.
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "weblookup/NdlKensaku.h"
#include "weblookup/tests/Pages.h"
#include "weblookup/tests/WebFixture.h"

namespace lx::weblookup::test {
namespace {

// A books page body in the shape of the national library's labelled rows.
QString BooksBody() {
  return QStringLiteral(
      "<tr><th>タイトル</th><td><span>吾輩は猫である : 上 : 新版</span></td></tr>"
      "<tr><th>シリーズ名</th><td><a href=\"http://x/s\">岩波=文庫</a></td></tr>"
      "<tr><th>著者標目</th><td><a href=\"http://x/a1\">Natsume, Soseki, 1867-1916</a></td></tr>"
      "<tr><th>著者標目</th><td><a href=\"http://x/a1\">Natsume, Soseki, 1867-1916</a></td></tr>"
      "<tr><th>著者標目</th><td><a href=\"http://x/a3\">Abc, Def</a></td></tr>"
      "<tr><th>出版社</th><td>岩波書店</td></tr>"
      "<tr><th>大きさ、容量等</th><td><span>231p ; 21cm</span></td></tr>"
      "<tr><th>JP番号</th><td><span>21234567</span></td></tr>"
      "<tr><th>価格</th><td><span>1,500円</span></td></tr>"
      "<tr><th>出版年月日等</th><td><span>2001.5</span></td></tr>"
      "<tr><th>別タイトル</th><td><span>猫</span></td></tr>"
      "<tr><th>件名（キーワード）</th><td><a href=\"http://x/sub\">猫 </a></td></tr>"
      "<tr><th>NDC（9版）</th><td>913.6 : 小説．物語</td></tr>"
      "<tr><th>ISBN</th><td><span> 4-00-310101-7 </span></td></tr>"
      "<tr><th>注記</th><td>初版, 1905</td></tr>"
      "<tr><th>出版地</th><td>東京</td></tr>"
      "<tr><th>言語（ISO639-2形式）</th><td>jpn : 日本語</td></tr>");
}

class KensakuNdlTest : public WebFixture {
 protected:
  KensakuHosts Hosts() const {
    KensakuHosts h;
    h.ndlSearch = server.Url(QStringLiteral("/ndl"));
    h.connectTimeoutMs = 2000;
    h.timeoutMs = 1500;
    return h;
  }
  PageFetcher fetcher{http, Hosts()};
  KensakuResult r;
  QString message;
};

TEST_F(KensakuNdlTest, SruTakesTheFirstRecordAndEveryRecordsParts) {
  Serve("/ndl/api/sru?operation=searchRetrieve&query=isbn=9784033280100&recordSchema=dcndl&onlyBib=true",
        SruAnswer({DcndlRecord(), DcndlRecord(QStringLiteral("第二の本"))}));
  ASSERT_EQ(SearchNdlSru(fetcher, QStringLiteral("9784033280100"), r), 1);
  EXPECT_EQ(r.RecordId, u"000012345678");
  EXPECT_EQ(r.JpNumber, u"76012345");
  EXPECT_EQ(r.Isbn, u"978-4-03-328010-0");
  EXPECT_EQ(r.Title, u"はらぺこあおむし");
  EXPECT_EQ(r.TitleReading, u"ハラペコ アオムシ");
  EXPECT_EQ(r.IncludedWorks, u"ちいさなたまごのおはなし；みじかい；ちいさなたまごのおはなし；みじかい；");
  KensakuResult none;
  // A 404 answer is no page, on purpose, where any body counted as one (fault: an error page read as a book's).
  EXPECT_EQ(SearchNdlSru(fetcher, QStringLiteral("1"), none), 0);
  EXPECT_EQ(ParseDcndlSummary({}, none), -2);
}

TEST_F(KensakuNdlTest, OpenUrlLeadsToTheBooksPage) {
  Serve("/ndl/api/openurl?isbn=4003101014",
        QStringLiteral("<a href=\"https://ndlsearch.ndl.go.jp/books/R100000002-I000001234567-00\">本</a>"));
  Serve("/ndl/books/R100000002-I000001234567-00",
        QStringLiteral("<h1>詳細情報</h1>\n  ") + BooksBody() + QStringLiteral("本文ここまで"));
  ASSERT_EQ(SearchNdlOpenUrl(fetcher, QStringLiteral("4003101014"), 0, r, message), 1);
  EXPECT_EQ(r.RecordId, u"000001234567");
  EXPECT_EQ(r.Title, u"吾輩は猫である");
  EXPECT_EQ(r.Title2, u"上 : 新版");
  EXPECT_EQ(r.Series, u"岩波文庫");
  EXPECT_EQ(r.Author[0], u"Natsume，Soseki；1867-1916");
  EXPECT_EQ(r.Author[1], QString());  // the same heading again
  EXPECT_EQ(r.Author[2], u"Abc，Def");
  EXPECT_EQ(r.Publisher, u"岩波書店");
  EXPECT_EQ(r.Pages, u"231");
  EXPECT_EQ(r.Size, u"21cm");
  EXPECT_EQ(r.JpNumber, u"21234567");
  EXPECT_EQ(r.Price, u"1,500");
  EXPECT_EQ(r.PubDate, u"2001.5");
  EXPECT_EQ(r.AltTitle, u"猫");
  EXPECT_EQ(r.Subjects, u"猫");
  EXPECT_EQ(r.SubjectLink, u"http://x/sub");
  EXPECT_EQ(r.Ndc, u"913.6");
  EXPECT_EQ(r.Isbn, u"4-00-310101-7");
  EXPECT_EQ(r.GeneralNote, u"初版，　1905");
  EXPECT_EQ(r.References, u"分類キーワード：小説／物語∥出版地：東京∥言語：jpn　:　日本語");
  // A second fill changes nothing that is set and adds no prefix again.
  EXPECT_EQ(FillFromNdlBooksPage(BooksBody(), r), 0);
  EXPECT_EQ(r.References, u"分類キーワード：小説／物語∥出版地：東京∥言語：jpn　:　日本語");
  // Mode 1 takes the record id only.
  KensakuResult idOnly;
  EXPECT_EQ(SearchNdlOpenUrl(fetcher, QStringLiteral("4003101014"), 1, idOnly, message), 1);
  EXPECT_EQ(idOnly.RecordId, u"000001234567");
  EXPECT_TRUE(idOnly.Title.isEmpty());
}

TEST_F(KensakuNdlTest, OpenUrlFailuresGiveTheirCodesAndMessages) {
  Serve("/ndl/api/openurl?isbn=1", QStringLiteral("<p>system maintenance</p> jp/books/R1-I2-00"));
  Serve("/ndl/api/openurl?isbn=2", QStringLiteral("<p>no link</p>"));
  Serve("/ndl/api/openurl?isbn=3", QStringLiteral("jp/books/R100000002-I9-00"));
  Serve("/ndl/books/R100000002-I9-00", QStringLiteral("<p>詳細情報 but no end</p>"));
  struct Case {
    const char* isbn;
    int code;
    QString message;
  } cases[] = {{"1", -3, kNdlMaintenanceMessage}, {"2", -3, kNoBooksLinkMessage}, {"4", -3, kNoBooksLinkMessage},
               {"3", -1, kNoBooksBodyMessage}};
  for (const Case& c : cases) {
    message.clear();
    EXPECT_EQ(SearchNdlOpenUrl(fetcher, QString::fromLatin1(c.isbn), 0, r, message), c.code) << c.isbn;
    EXPECT_EQ(message, c.message) << c.isbn;
  }
  EXPECT_EQ(FillFromNdlBooksPage({}, r), -2);
}

TEST_F(KensakuNdlTest, BooksPageEdgeRows) {
  // Classification without " :" keeps its first three characters; the title set earlier gives 0.
  r.Title = QStringLiteral("既に");
  EXPECT_EQ(FillFromNdlBooksPage(QStringLiteral(">タイトル<x<span>別</span> >NDC（9）<td>913.6</td>"), r), 0);
  EXPECT_EQ(r.Title, u"既に");
  EXPECT_EQ(r.Ndc, u"913");
  KensakuResult p;
  // A price cell without a span: the amount just before "円".
  EXPECT_EQ(FillFromNdlBooksPage(QStringLiteral(">価格<td>1200円 (税別)</td>"), p), 0);
  EXPECT_EQ(p.Price, u"1200");
}

TEST_F(KensakuNdlTest, ShowingAndHandingOffJoinOnce) {
  r.Title = QStringLiteral("吾輩は猫である");
  r.Volume = QStringLiteral("上");
  r.VolumeNote = QStringLiteral("新版");
  r.Ndc = QStringLiteral("913.6/ﾅ");
  r.AltTitle = QStringLiteral("猫");
  r.ContentsNote = QStringLiteral("&#034;序&#034;");
  r.Subjects = QStringLiteral("猫");
  r.ClassKeyword = QStringLiteral("分類キーワード：小説");
  r.Price = QStringLiteral("1,500");
  r.Isbn = QStringLiteral("4-00-310101-7");
  r.Publisher = QStringLiteral("岩波, 書店");
  // Shown twice and handed off twice, the volume and the classification keywords are joined once, on purpose,
  // where each showing joined them again (fault: "上" twice in the registered title).
  PrepareWebResult(r);
  PrepareWebResult(r);
  EXPECT_EQ(r.Title, u"吾輩は猫である　上／新版");
  EXPECT_EQ(r.Ndc, u"913.6");
  EXPECT_EQ(r.Title2, u"猫");
  EXPECT_EQ(r.ContentsNote, u"序");
  ASSERT_EQ(WriteRegistrationHandoff(r, message), 0);
  ASSERT_EQ(WriteRegistrationHandoff(r, message), 0);
  QByteArray bytes;
  ASSERT_TRUE(platform::ReadWholeFile(platform::MapPath(kWebKensakuHandoffFile), bytes));
  const QList<QByteArray> lines = bytes.split('\n');
  ASSERT_EQ(lines.size(), 35);  // 34 lines, each ended by CR LF
  EXPECT_EQ(lines[14], platform::ToCp932(QStringLiteral("猫∥分類キーワード：小説\r")));
  EXPECT_EQ(lines[16], platform::ToCp932(QStringLiteral("岩波，　書店\r")));
  EXPECT_EQ(lines[22], "1;500\r");
  EXPECT_EQ(lines[25], "4-00-310101-7\r");
  EXPECT_EQ(lines[26], "4003101017\r");
  EXPECT_EQ(lines[33], "nodata\r");
  KensakuResult onlyTitle;
  onlyTitle.Title = QStringLiteral("本");
  const QStringList l = MakeRegistrationHandoff(onlyTitle);
  EXPECT_EQ(l.size(), 34);
  EXPECT_EQ(l.count(kNoData), 33);
}

}  // namespace
}  // namespace lx::weblookup::test
