// The lookups against answers in the forms the services send today (fixtures written from the services'
// published formats) and in the older forms, which must still read right: the record addresses with their
// fragments, the books link without "-00", a one-author record with three creator elements, a list row with
// markup, and a record that gives no title.
#include "weblookup/KensakuText.h"
#include "weblookup/NdlKensaku.h"
#include "weblookup/NdlRecordLink.h"
#include "weblookup/Normalize.h"
#include "weblookup/UnionCatalogueList.h"
#include "weblookup/tests/Pages.h"
#include "weblookup/tests/WebFixture.h"

namespace lx::weblookup::test {
namespace {

// A one-author Japanese record as the SRU service writes it today: the author once as a creator element
// with its heading and life dates, and twice more in the statements of responsibility.
QString OneAuthorRecord() {
  return QStringLiteral(
      "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
      "<dcndl:BibAdminResource rdf:about=\"https://ndlsearch.ndl.go.jp/books/R100000002-I026975592\">"
      "<dcterms:description>type : book</dcterms:description></dcndl:BibAdminResource>\n"
      "<dcndl:BibResource rdf:about=\"https://ndlsearch.ndl.go.jp/books/R100000002-I026975592#material\">\n"
      "<dcterms:identifier rdf:datatype=\"http://ndl.go.jp/dcndl/terms/JPNO\">22843315</dcterms:identifier>\n"
      "<dcterms:identifier rdf:datatype=\"http://ndl.go.jp/dcndl/terms/ISBN\">978-4-00-114127-6</dcterms:identifier>\n"
      "<dcterms:title>銀河鉄道の夜</dcterms:title>\n"
      "<dc:title><rdf:Description><rdf:value>銀河鉄道の夜</rdf:value>"
      "<dcndl:transcription>ギンガ テツドウ ノ ヨル</dcndl:transcription></rdf:Description></dc:title>\n"
      "<dcterms:creator><foaf:Agent rdf:about=\"http://id.ndl.go.jp/auth/entity/00054222\">"
      "<foaf:name>宮沢, 賢治, 1896-1933</foaf:name><dcndl:transcription>ミヤザワ, ケンジ, 1896-1933"
      "</dcndl:transcription></foaf:Agent></dcterms:creator>\n"
      "<dc:creator>宮沢賢治 作</dc:creator>\n<dc:creator>宮沢 賢治 [著]</dc:creator>\n"
      "<dcterms:publisher><foaf:Agent><foaf:name>岩波書店</foaf:name><dcndl:transcription>イワナミ ショテン"
      "</dcndl:transcription></foaf:Agent></dcterms:publisher>\n"
      "<dcterms:date>2000.6</dcterms:date>\n<dcterms:extent>254p ; 18cm</dcterms:extent>\n"
      "</dcndl:BibResource></rdf:RDF>");
}

// A record of the plain dc schema: the title is there for a person, but not where a dcndl reader looks.
QString PlainDcRecord() {
  return QStringLiteral("<srw_dc:dc xmlns:srw_dc=\"info:srw/schema/1/dc-v1.1\"><dc:title>銀河鉄道の夜</dc:title>"
                        "<dc:creator>宮沢賢治 作</dc:creator><dc:publisher>岩波書店</dc:publisher></srw_dc:dc>");
}

TEST(NdlRecordLink, EveryAddressFormGivesItsRecordId) {
  struct Case {
    const char16_t* address;
    const char16_t* id;
  };
  const Case cases[] = {
      {u"https://ndlsearch.ndl.go.jp/books/R100000002-I026975592#ma", u"026975592"},
      {u"https://ndlsearch.ndl.go.jp/books/R100000002-I2860002#mate", u"2860002"},
      {u"https://ndlsearch.ndl.go.jp/books/R100000002-I026975592#material\">", u"026975592"},
      {u"https://ndlsearch.ndl.go.jp/books/R100000002-I026975592\"></dcndl:BibAdminResource>", u"026975592"},
      {u"https://iss.ndl.go.jp/books/R100000002-I000008881234-00\">", u"000008881234"},
      {u"https://ndlsearch.ndl.go.jp/books/R100000002-I", u""},
      {u"https://ndlsearch.ndl.go.jp/books/", u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NdlRecordIdOf(QString::fromUtf16(c.address)), QString::fromUtf16(c.id))
        << QString::fromUtf16(c.address).toStdString();
  EXPECT_EQ(NdlRecordIdOf(QStringLiteral("-I") + QString(40, u'1')).size(), kMaxNdlRecordIdLength);

  struct Link {
    const char16_t* text;
    bool ok;
    const char16_t* part;
    const char16_t* id;
  };
  const Link links[] = {
      {u"/R100000002-I026975592\">銀河鉄道の夜</a>", true, u"/R100000002-I026975592", u"026975592"},
      {u"/R100000002-I000008881234-00\">本</a>", true, u"/R100000002-I000008881234-00", u"000008881234"},
      {u"/R100000002-I026975592#material", true, u"/R100000002-I026975592", u"026975592"},
      {u"/R100000002-I\">", false, u"", u""},
      {u"/R100000002\">", false, u"", u""},
      {u"R100000002-I026975592", false, u"", u""},
  };
  for (const Link& l : links) {
    QString part, id;
    EXPECT_EQ(NdlBooksLinkPart(QString::fromUtf16(l.text), part, id), l.ok) << QString::fromUtf16(l.text).toStdString();
    EXPECT_EQ(part, QString::fromUtf16(l.part));
    EXPECT_EQ(id, QString::fromUtf16(l.id));
  }
}

TEST(NormalizeTest, AStatementThatRepeatsATakenAuthorLeavesItsSlotEmpty) {
  const std::array<QString, 4> one{QStringLiteral("宮沢，賢治，1896-1933"), QString(), QString(), QString()};
  struct Case {
    const char16_t* statement;
    bool repeat;
  };
  const Case cases[] = {
      {u"宮沢賢治 作", true},       {u"宮沢 賢治 著", true},          {u"宮沢 賢治 [著]", true},
      {u"宮沢賢治", true},          {u"宮沢賢治 作 ; 小林敏也 画", false}, {u"小林敏也 画", false},
      {u"宮沢賢治研究会 編", false}, {u"", false},                     {u"作", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RepeatsTakenAuthor(QString::fromUtf16(c.statement), one), c.repeat)
        << QString::fromUtf16(c.statement).toStdString();
}

class TodaysAnswersTest : public WebFixture {
 protected:
  QString Host() const { return QStringLiteral("127.0.0.1:") + QString::number(server.port()); }
  KensakuHosts Hosts() const {
    KensakuHosts h;
    h.ndlSearch = server.Url(QStringLiteral("/ndl"));
    h.connectTimeoutMs = 2000;
    h.timeoutMs = 1500;
    return h;
  }
};

TEST_F(TodaysAnswersTest, AOneAuthorRecordGetsItsAuthorOnce) {
  Serve("/api/sru", SruAnswer({OneAuthorRecord()}));
  Serve("/wcp/", QStringLiteral("ページは見つかりませんでした"));
  const CascadeOutcome o = web.RunWebLookupCascade(QStringLiteral("9784001141276"), 0);
  ASSERT_EQ(o.kind, CascadeOutcome::kFound);
  const WebSyosiResult& r = web.result();
  EXPECT_EQ(r.RecordId, u"026975592");
  EXPECT_EQ(r.Title, u"銀河鉄道の夜");
  EXPECT_EQ(r.Author[0], u"宮沢，賢治，1896-1933");
  EXPECT_EQ(r.AuthorReading[0], u"ミヤザワ，ケンジ，1896-1933");  // no half-width comma stays
  for (int n = 1; n < 4; ++n) EXPECT_TRUE(r.Author[n].isEmpty()) << n << " " << r.Author[n].toStdString();
  EXPECT_EQ(r.Publisher, u"岩波書店");
  // The record's own description is looked for in the book's resource, so the administrative part's
  // "type : book" is no note of the book (a departure, listed in docs/ARCHITECTURE.md: a wrong match).
  EXPECT_EQ(r.NoteCount, 0);
  // The older two-author record: a statement naming someone not taken still takes a free slot, one that
  // repeats the translator does not.
  Serve("/api/sru", SruAnswer({DcndlRecord()}));
  web.RunWebLookupCascade(QStringLiteral("9784033280100"), 0);
  EXPECT_EQ(web.result().Author[0], u"Carle，Eric");
  EXPECT_EQ(web.result().Author[1], u"もり，ひさし");
  EXPECT_EQ(web.result().Author[2], u"エリック・カール　作");
  EXPECT_TRUE(web.result().Author[3].isEmpty());
}

TEST_F(TodaysAnswersTest, TheCascadeReadsTodaysBooksLinkAndTheOldOne) {
  const QString books = QStringLiteral("/books/R100000002-I026975592");
  Serve("/api/openurl", QStringLiteral("<html><body><a href=\"http://") + Host() + books +
                            QStringLiteral("\">銀河鉄道の夜</a></body></html>"));
  Serve(books.toUtf8(), BooksPage());
  ASSERT_GE(web.SearchNdlOpenUrl(QStringLiteral("9784001141276")), 0);
  EXPECT_EQ(web.result().RecordId, u"026975592");
  EXPECT_FALSE(web.result().Title.isEmpty());
  EXPECT_TRUE(Targets().contains(books));
  // The older link keeps "-00" in the address asked for.
  pages.clear();
  Serve("/api/openurl", OpenUrlAnswer(Host()));
  Serve("/books/R100000002-I000012345678-00", BooksPage());
  ASSERT_GE(web.SearchNdlOpenUrl(QStringLiteral("9784033280100")), 0);
  EXPECT_EQ(web.result().RecordId, u"000012345678");
  EXPECT_TRUE(Targets().contains(QStringLiteral("/books/R100000002-I000012345678-00")));
}

TEST_F(TodaysAnswersTest, TheWebBookSearchReadsTodaysAddresses) {
  PageFetcher fetcher{http, Hosts()};
  // The SRU record ID without the fragment: the OPAC address and the hand-off line built from it hold none.
  Serve("/ndl/api/sru", SruAnswer({OneAuthorRecord()}));
  KensakuResult sru;
  ASSERT_EQ(SearchNdlSru(fetcher, QStringLiteral("9784001141276"), sru), 1);
  EXPECT_EQ(sru.RecordId, u"026975592");
  EXPECT_EQ(sru.Title, u"銀河鉄道の夜");
  Serve("/ndl/api/sru", SruAnswer({TodayDcndlRecord().replace(QStringLiteral("027890123#material"),
                                                              QStringLiteral("2860002#mate"))}));
  ASSERT_EQ(SearchNdlSru(fetcher, QStringLiteral("9784033280100"), sru), 1);
  EXPECT_EQ(sru.RecordId, u"2860002");
  // Mode 0 (OpenURL only) finds the book through today's link, and the older link still.
  const QString books = QStringLiteral("/ndl/books/R100000002-I026975592");
  Serve("/ndl/api/openurl?isbn=9784001141276",
        QStringLiteral("<a href=\"https://ndlsearch.ndl.go.jp/books/R100000002-I026975592\">銀河鉄道の夜</a>"));
  Serve(books.toUtf8(), QStringLiteral("<h1>詳細情報</h1>\n<tr><th>タイトル</th><td><span>銀河鉄道の夜</span></td></tr>"
                                       "本文ここまで"));
  KensakuResult r;
  QString message;
  ASSERT_EQ(SearchNdlOpenUrl(fetcher, QStringLiteral("9784001141276"), 0, r, message), 1) << message.toStdString();
  EXPECT_EQ(r.RecordId, u"026975592");
  EXPECT_EQ(r.Title, u"銀河鉄道の夜");
  EXPECT_TRUE(Targets().contains(books));
  Serve("/ndl/api/openurl?isbn=4003101014",
        QStringLiteral("<a href=\"https://ndlsearch.ndl.go.jp/books/R100000002-I000001234567-00\">本</a>"));
  KensakuResult old;
  ASSERT_EQ(SearchNdlOpenUrl(fetcher, QStringLiteral("4003101014"), 1, old, message), 1);
  EXPECT_EQ(old.RecordId, u"000001234567");
}

TEST_F(TodaysAnswersTest, ARecordWithoutATitleIsNotFoundAndTheCascadeGoesOn) {
  Serve("/api/sru", SruAnswer({PlainDcRecord()}));
  Serve("/wcp/details/book/isbn/", UnionPage());
  const CascadeOutcome o = web.RunWebLookupCascade(QStringLiteral("9784033280100"), 0);
  EXPECT_EQ(o.results[0], -7);
  EXPECT_EQ(o.kind, CascadeOutcome::kFound);
  EXPECT_FALSE(web.result().Title.isEmpty());  // from the union catalogue
  bool askedUnion = false;
  for (const QString& t : Targets()) askedUnion = askedUnion || t.startsWith(u"/wcp/");
  EXPECT_TRUE(askedUnion);
  // Among several records a title-less one gets no row, and the rows stand for their own records.
  Serve("/api/sru", SruAnswer({DcndlRecord(QStringLiteral("一冊目")), PlainDcRecord(), DcndlRecord(QStringLiteral("二冊目"))}));
  ASSERT_EQ(web.SearchNdlSru(QStringLiteral("9784033280100")), 9);
  EXPECT_EQ(web.SruHitRows[0].title, u"一冊目");
  EXPECT_EQ(web.SruHitRows[1].title, u"二冊目");
  EXPECT_FALSE(web.SruHitRows[2].visible);
  ASSERT_EQ(web.UseNdlSruHit(1), 1);
  EXPECT_EQ(web.result().Title, u"二冊目");
  // A dcndl record whose title element holds no value is not found either.
  QString noValue = DcndlRecord();
  noValue.replace(QStringLiteral("<rdf:value>はらぺこあおむし</rdf:value>"), QString());
  Serve("/api/sru", SruAnswer({noValue}));
  web.result().Clear();
  EXPECT_LT(web.SearchNdlSru(QStringLiteral("9784033280100")), 0);
  // The web book search's SRU step alike.
  PageFetcher fetcher{http, Hosts()};
  Serve("/ndl/api/sru", SruAnswer({PlainDcRecord()}));
  KensakuResult r;
  EXPECT_EQ(SearchNdlSru(fetcher, QStringLiteral("9784033280100"), r), 0);
}

TEST_F(TodaysAnswersTest, UnionListDescriptionsAreTextWithSingleBlanks) {
  KensakuHosts h = Hosts();
  h.unionCatalogue = server.Url(QStringLiteral("/wcp"));
  PageFetcher fetcher{http, h};
  UnionCatalogueList list(fetcher);
  const QString page = QStringLiteral(
      "<html><body><h2>検索結果 2件中 1-</h2><ul>\n"
      "<li><div class=\"t\"><a href=\"/details/book/B1.html\" class=\"webcatplus\">銀河鉄道の夜</a></div>\n"
      "<div class=\"d\"><span class=\"st\">宮沢  賢治</span>  著,  <span class=\"pub\">岩波書店</span>,"
      "2000.6,  254p  </div>\n</li>\n"
      "<li><div class=\"t\"><a href=\"/details/book/B2.html\" class=\"webcatplus\">旧い本</a></div>\n"
      "<div class=\"d\">森 鴎外 著,岩波書店,2001.5,231p  </div>\n</li>\n"
      "</ul><div id=\"drilldowns\"></div></body></html>");
  Serve("/wcp/pro/", page);
  ASSERT_EQ(list.SearchUnionCatalogue({QStringLiteral("銀河")}), 2);
  const ListRow& today = list.rows()[0];
  EXPECT_EQ(today.title, u"銀河鉄道の夜");
  EXPECT_EQ(today.description, u"宮沢　賢治　著　／　岩波書店　／　2000.6");
  EXPECT_EQ(today.pages, u"254p");
  EXPECT_EQ(list.rows()[1].description, u"森　鴎外　著　／　岩波書店　／　2001.5");
  EXPECT_EQ(list.rows()[1].pages, u"231p");
  EXPECT_EQ(PlainListText(QStringLiteral("  <b>a</b>   b ,  c\n  d  ")), u"a b,c\nd");
}

}  // namespace
}  // namespace lx::weblookup::test
