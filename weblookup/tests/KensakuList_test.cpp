// The web book search's keyword list against list pages written for the tests, and its text routines.
#include "weblookup/KensakuText.h"
#include "weblookup/UnionCatalogueList.h"
#include "weblookup/tests/WebFixture.h"

namespace lx::weblookup::test {
namespace {

// One book of a list page as the service writes it.
QString Book(int n, const QString& desc) {
  // Both %1 take the number in the first arg call, and %2 takes the description in the second. The
  // blanks after %2 must not show up in the parsed row.
  return QStringLiteral("<li><div class=\"t\"><a href=\"/details/book/B%1.html\" class=\"webcatplus\">本%1</a></div>\n"
                        "<div class=\"d\">%2  </div>\n</li>\n")
      .arg(n)
      .arg(desc);
}

// The stated hit count is independent of the number of books written, so a test can claim 3000
// hits with 150 books. "drilldowns" is the end mark the parser needs.
QString ListPage(const QString& hits, int from, int count) {
  QString page = QStringLiteral("<html><body><h2>検索結果 %1件中 %2-</h2><ul>\n").arg(hits).arg(from);
  for (int i = 0; i < count; ++i) page += Book(from + i, QStringLiteral("森 鴎外 著,岩波書店,2001.5,231p"));
  return page + QStringLiteral("</ul><div id=\"drilldowns\"></div></body></html>");
}

class KensakuListTest : public WebFixture {
 protected:
  KensakuHosts Hosts() const {
    KensakuHosts h;
    h.unionCatalogue = server.Url(QStringLiteral("/wcp"));
    h.connectTimeoutMs = 2000;
    h.timeoutMs = 1500;
    return h;
  }
  // The list works through this fetcher, so the fetcher must be declared first.
  PageFetcher fetcher{http, Hosts()};
  UnionCatalogueList list{fetcher};
};

TEST_F(KensakuListTest, QueryPartsAreBuiltAndEncoded) {
  struct Case {
    ListQuery q;
    const char* query;
  };
  // The first number picks the key q, t or c, the second the l part and the third the sort order.
  // 99 is no known choice for l and falls back to jpn like 0.
  const Case cases[] = {
      {{QStringLiteral("a b"), {}, {}, {}, 0, 0, 0}, "q=a+b&l=jpn&o=yd"},
      {{QStringLiteral("森"), QStringLiteral("岩波"), QStringLiteral("1990"), {}, 1, 1, 1},
       "t=%E6%A3%AE&ps=1990&pe=&p=%E5%B2%A9%E6%B3%A2&o=ya"},
      {{QStringLiteral("x&y=1"), {}, {}, QStringLiteral("2000"), 2, 12, 3}, "c=x%26y%3D%31&l=o&o=td"},
      {{QStringLiteral("z"), {}, {}, {}, 0, 99, 2}, "q=z&l=jpn&o=ta"},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildListQuery(c.q), QString::fromLatin1(c.query)) << c.query;
  // A year that is no number never reaches the address (refused, where it went into the address as typed).
  EXPECT_EQ(BuildListQuery({QStringLiteral("z"), {}, QStringLiteral("19&x=1"), {}, 0, 0, 0}), QString());
  // A bad year gives -3 and an empty query -1, both before any request is sent.
  EXPECT_EQ(list.SearchUnionCatalogue({QStringLiteral("z"), {}, {}, QStringLiteral("2000a"), 0, 0, 0}), -3);
  EXPECT_EQ(list.SearchUnionCatalogue({}), -1);
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(KensakuListTest, PagesAreReadFromS0ThenS151UntilTheHitCount) {
  // The second page starts at s=151, not 150. Both addresses are registered in full, so a wrong
  // offset finds no page.
  Serve("/wcp/pro/?q=a&l=jpn&o=yd&s=0&n=150&lang=ja", ListPage(QStringLiteral("151"), 1, 150));
  Serve("/wcp/pro/?q=a&l=jpn&o=yd&s=151&n=150&lang=ja", ListPage(QStringLiteral("151"), 151, 1));
  // The first search returns the number of rows read; the further page returns 0 and appends its
  // rows.
  ASSERT_EQ(list.SearchUnionCatalogue({QStringLiteral("a")}), 150);
  EXPECT_EQ(list.hitCount(), u"151");
  // Pages count from 0, so 151 hits end on page 1.
  EXPECT_EQ(list.lastPage(), 1);
  const ListRow& r = list.rows()[0];
  EXPECT_EQ(r.number, u"1");
  EXPECT_EQ(r.bookId, u"B1");
  EXPECT_EQ(r.title, u"本1");
  EXPECT_EQ(r.description, u"森　鴎外　著　／　岩波書店　／　2001.5");
  EXPECT_EQ(r.pages, u"231p");
  EXPECT_EQ(list.LoadNextResultPage(), 0);
  EXPECT_EQ(list.rows().size(), 151);
  EXPECT_EQ(list.rows()[150].bookId, u"B151");
  EXPECT_EQ(list.readText(), u"151 件読み込み済み");
  // After the last page -9 comes back without a request, so the count below stays at 2.
  EXPECT_EQ(list.LoadNextResultPage(), -9);
  EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(KensakuListTest, HitCountOf150HasNoSecondPage) {
  // Three books under a stated count of 150: the count decides whether there is a next page, not
  // the rows read.
  Serve("/wcp/pro/", ListPage(QStringLiteral("150"), 1, 3));
  ASSERT_EQ(list.SearchUnionCatalogue({QStringLiteral("a")}), 3);
  EXPECT_EQ(list.LoadNextResultPage(), -9);
}

TEST_F(KensakuListTest, ANewSearchClearsTheRowsOfALongerOne) {
  Serve("/wcp/pro/?q=a", ListPage(QStringLiteral("5"), 1, 5));
  Serve("/wcp/pro/?q=b", ListPage(QStringLiteral("2"), 1, 2));
  ASSERT_EQ(list.SearchUnionCatalogue({QStringLiteral("a")}), 5);
  ASSERT_EQ(list.SearchUnionCatalogue({QStringLiteral("b")}), 2);
  EXPECT_EQ(list.rows().size(), 2);
  // A page that failed leaves no row of the earlier search either.
  ASSERT_EQ(list.SearchUnionCatalogue({QStringLiteral("c")}), -2);
  EXPECT_TRUE(list.rows().isEmpty());
}

TEST_F(KensakuListTest, BrokenBooksAndDescriptionsAreHandled) {
  QString page = QStringLiteral("検索結果 3件中 1-3 ");
  page += QStringLiteral("<a href=\"/details/book/NOHTML\"> x ");                                   // no ".html"
  page += QStringLiteral("<a href=\"/details/book/B2.html\">no title marker</a>\n");             // no title
  // The comma inside the quotation marks does not split. "pp 12p" stays in the description,
  // because the page count is taken from the last part.
  page += Book(3, QStringLiteral("\"a,b\",pp 12p,x,99p"));
  page += QStringLiteral("drilldowns");
  ASSERT_EQ(list.ParseResultListPage(page, true), 1);
  const ListRow& r = list.rows()[0];
  EXPECT_EQ(r.number, u"1");  // skipped books take no row
  EXPECT_EQ(r.bookId, u"B3");
  EXPECT_EQ(r.description, u"a,b　／　pp　12p　／　x");
  EXPECT_EQ(r.pages, u"99p");
  // The heading is there but the end mark is missing, which counts as no list page.
  EXPECT_EQ(list.ParseResultListPage(QStringLiteral("検索結果 but no end"), false), -2);
}

// Past row 2001 a further page adds no row (each page added one more, past the grid's rows for a large hit count).
TEST_F(KensakuListTest, TheRowCapStopsAfterRow2001) {
  list.ParseResultListPage(ListPage(QStringLiteral("3000"), 1, 150), true);
  // The first call above starts a new list, these append. Thirteen pages make 1950 rows, and the
  // fourteenth adds 51 of its 150 to reach 2001.
  for (int i = 1; i < 14; ++i) list.ParseResultListPage(ListPage(QStringLiteral("3000"), 1 + i * 150, 150), false);
  EXPECT_EQ(list.rows().size(), 2001);
  EXPECT_EQ(list.ParseResultListPage(ListPage(QStringLiteral("3000"), 1, 150), false), 0);
}

// A markerless page giving -2 rather than the 0 rows read is a departure, listed in docs/ARCHITECTURE.md (ruling
// "Failure reported as success").
TEST_F(KensakuListTest, SilentServerErrorStatusAndMarkerlessPagesGiveNoPage) {
  // The body is a valid list of nine books, so the status 500 alone must cause the refusal.
  pages.insert("/wcp/pro/?q=err", Answer{HttpAnswer(500, ListPage(QStringLiteral("9"), 1, 9).toUtf8())});
  Serve("/wcp/pro/?q=plain", QStringLiteral("<html>メンテナンス中</html>"));
  pages.insert("/wcp/pro/?q=silent", Answer{{}, true});
  EXPECT_EQ(list.SearchUnionCatalogue({QStringLiteral("err")}), -2);
  EXPECT_EQ(list.SearchUnionCatalogue({QStringLiteral("plain")}), -2);
  EXPECT_EQ(list.SearchUnionCatalogue({QStringLiteral("silent")}), -2);
  // A failed fetch must not leave page text behind that could be parsed later.
  EXPECT_TRUE(fetcher.FetchedPageText.isEmpty());
}

TEST(KensakuTextTest, Routines) {
  // In mode 1 the separators depend on their order: ",&nbsp;" becomes "∥", the first ", " a
  // full-width blank, the second "／", and the third stays.
  EXPECT_EQ(ConvertListSeparators(QStringLiteral("a,&nbsp;b, c, d, e"), 1), u"a∥b　c／d, e");
  EXPECT_EQ(ConvertListSeparators(QStringLiteral("a,b"), 0), u"a，b");
  EXPECT_EQ(ConvertListSeparators(QStringLiteral("a,b"), 2), u"a,b");
  // The first blank becomes the full-width comma between the names; the one before the year is
  // dropped.
  EXPECT_EQ(FoldNameSeparators(QStringLiteral("Abc Def 1950")), u"Abc，Def1950");
  EXPECT_EQ(KeepClassChars(QStringLiteral("分類: 913.6 K")), u"913.6K");
  EXPECT_EQ(ReplaceBlanks(QStringLiteral("a b"), QStringLiteral("　")), u"a　b");
  QString volume = QStringLiteral("3 (上)");
  // Returns the text in the brackets and cuts it, with the blank before it, from the argument.
  // Without brackets the result is empty and the argument stays as it was.
  EXPECT_EQ(SplitVolumeNote(volume), u"上");
  EXPECT_EQ(volume, u"3");
  volume = QStringLiteral("3");
  EXPECT_EQ(SplitVolumeNote(volume), QString());
  EXPECT_EQ(volume, u"3");
}

}  // namespace
}  // namespace lx::weblookup::test
