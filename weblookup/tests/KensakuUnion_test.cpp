// The union catalogue's book, author and linked books pages of the web book search, against pages written
// for the tests.
#include "weblookup/KensakuText.h"
#include "weblookup/ReviewPrice.h"
#include "weblookup/UnionCatalogueBook.h"
#include "weblookup/tests/WebFixture.h"

namespace lx::weblookup::test {
namespace {

// A book page in the shape of the union catalogue's: the description, the contents and the table block.
QString BookPage(const QString& host, const QString& extraRows = {}) {
  return QStringLiteral(
             "<div class=\"detailMainText\"><A>猫の目から見た人間の話。 </div>\n"
             "<h3>[目次]</h3><ul><li>第一章</li><li>第二章</li> </ul> <div>「BOOKデータベース」より</div>\n"
             "<h2>この本の情報</h2><table>\n"
             "<tr><th>書名</th><td><span>吾輩は猫である-上</span></td></tr>\n"
             "<tr><th>書名ヨミ</th><td><span>ワガハイ ワ ネコ デ アル-ジョウ</span></td></tr>\n"
             "<tr><th>著作者等</th><td><a href=/webcatplus/details/creator/1.html>夏目 漱石</a>"
             "<a href=/webcatplus/details/creator/2.html>Abc Def 1950</a>"
             "<a href=/webcatplus/details/creator/3.html>三</a><a href=/webcatplus/details/creator/4.html>四</a></td></tr>\n"
             "<tr><th>シリーズ名</th><td>岩波文庫</td></tr>\n"
             "<tr><th>巻冊次</th><td>3 (上)</td></tr>\n"
             "<tr><th>出版元</th><td>岩波書店</td></tr>\n"
             "<tr><th>刊行年月</th><td>2001.5</td></tr>\n"
             "<tr><th>版表示</th><td>改版.</td></tr>\n"
             "<tr><th>ページ数</th><td>231p</td></tr>\n"
             "<tr><th>大きさ</th><td>15cm</td></tr>\n"
             "<tr><th>ISBN</th><td>9784003101018</td></tr>\n"
             "<tr><th>NCID</th><td><a class=ncid>BA12345678</a></td></tr>\n"
             "<tr><th>全国書誌番号</th><td><span class=nbn>21234567</span><a href=") +
         host + QStringLiteral("/books/R100000002-I000001234567-00 target=_blank>NDL</a></td></tr>\n") + extraRows +
         QStringLiteral("<tr><th>言語</th><td>日本語</td></tr></table>");
}

class KensakuUnionTest : public WebFixture {
 protected:
  KensakuHosts Hosts() const {
    KensakuHosts h;
    h.unionCatalogue = server.Url(QStringLiteral("/wcp"));
    h.ndlSearch = server.Url(QStringLiteral("/ndl"));
    h.connectTimeoutMs = 2000;
    h.timeoutMs = 1500;
    return h;
  }
  QString Ndl() const { return server.Url(QStringLiteral("/ndl")); }
  PageFetcher fetcher{http, Hosts()};
  KensakuResult r;
  UnionCatalogueBook book{fetcher, r};
};

TEST_F(KensakuUnionTest, IsbnPageFillsTheRecordWithAuthorsAndTheBooksLink) {
  Serve("/wcp/webcatplus/details/book/isbn/9784003101018.html", BookPage(Ndl()));
  Serve("/wcp/webcatplus/details/creator/1.html",
        QStringLiteral("meta elements <meta content=&#034;(1867-1916) 小説家 /> link elements"
                       "<tr><th>人物名ヨミ</th><td>ナツメ, ソウセキ</td></tr>"));
  Serve("/wcp/webcatplus/details/creator/2.html",
        QStringLiteral("<div class=\"detailMainText\"><p>英語の作家</p></div><tr><th>人物名ヨミ</th><td>アビーシー</td></tr>"));
  Serve("/ndl/books/R100000002-I000001234567-00",
        QStringLiteral("詳細情報 <tr><th>出版社</th><td>別の社</td></tr><tr><th>出版地</th><td>東京</td></tr>本文ここまで"));
  ASSERT_EQ(book.LookupUnionCatalogueBook(QStringLiteral("9784003101018"), 0), 0);  // the books link's result
  EXPECT_EQ(r.Title, u"吾輩は猫である");
  EXPECT_EQ(r.Title2, u"上");
  EXPECT_EQ(r.TitleReading, u"ワガハイ ワ ネコ デ アル");
  EXPECT_EQ(r.Title2Reading, u"ジョウ");
  EXPECT_EQ(r.Author[0], u"夏目，漱石");
  EXPECT_EQ(r.Author[1], u"Abc，Def1950");
  EXPECT_EQ(r.Author[2], u"三");
  EXPECT_TRUE(r.Author[3].isEmpty());  // three authors at most
  EXPECT_EQ(r.AuthorReading[0], u"ナツメ, ソウセキ");
  EXPECT_EQ(r.AuthorReading[1], u"アビーシー");
  EXPECT_EQ(r.AuthorDetails, u"(1867-1916) 小説家∥英語の作家");
  EXPECT_EQ(r.Series, u"岩波文庫");
  EXPECT_EQ(r.Volume, u"3");
  EXPECT_EQ(r.VolumeNote, u"上");
  EXPECT_EQ(r.Publisher, u"岩波書店");  // the books page fills only what is empty
  EXPECT_EQ(r.PubDate, u"2001.5");
  EXPECT_EQ(r.Edition, u"改版");
  EXPECT_EQ(r.Pages, u"231");
  EXPECT_EQ(r.Size, u"15cm");
  EXPECT_EQ(r.Isbn, u"9784003101018");
  EXPECT_EQ(r.Ncid, u"BA12345678");
  EXPECT_EQ(r.JpNumber, u"21234567");
  EXPECT_EQ(r.RecordId, u"000001234567");
  EXPECT_EQ(r.BooksLink, Ndl() + QStringLiteral("/books/R100000002-I000001234567-00"));
  EXPECT_EQ(r.ContentsNote, u"猫の目から見た人間の話。（BOOKデータベースより）");
  EXPECT_EQ(r.IncludedWorks, u"第一章第二章");
  EXPECT_EQ(r.PubPlace, u"∥出版地：東京");
  EXPECT_EQ(r.References, u"∥出版地：東京");
}

TEST_F(KensakuUnionTest, EmptyMarksMissingPagesAndModes) {
  Serve("/wcp/webcatplus/details/book/isbn/1.html",
        QStringLiteral("<tr><th>シリーズ名</th><td>-</td></tr><tr><th>書名</th><td>題</td></tr>"));
  r.Series = QStringLiteral("前の");
  EXPECT_EQ(book.LookupUnionCatalogueBook(QStringLiteral("1"), 2), 1);
  EXPECT_EQ(r.Series, u"前の");  // the empty mark leaves the field
  EXPECT_EQ(r.Title, u"題");
  EXPECT_TRUE(r.Title2.isEmpty());
  EXPECT_EQ(book.LookupUnionCatalogueBook({}, 0), -1);
  // A page that does not arrive is -8 and parses nothing: the page before is not parsed again (departure:
  // its values would be another book's).
  KensakuResult fresh;
  UnionCatalogueBook other{fetcher, fresh};
  EXPECT_EQ(other.LookupUnionCatalogueBook(QStringLiteral("2"), 0), -8);
  EXPECT_TRUE(fresh.Title.isEmpty());
  EXPECT_EQ(other.OpenUnionCatalogueBook({}), -9);
  EXPECT_EQ(other.OpenUnionCatalogueBook(QStringLiteral("B9")), -2);
}

TEST_F(KensakuUnionTest, ListRowOpensItsBookPage) {
  Serve("/wcp/webcatplus/details/book/B1.html", BookPage(Ndl()));
  Serve("/ndl/books/", QStringLiteral("詳細情報 but no end"));
  EXPECT_EQ(book.OpenUnionCatalogueBook(QStringLiteral("B1")), 0);  // a books page without its end: empty body
  EXPECT_EQ(r.Title, u"吾輩は猫である");
  EXPECT_TRUE(r.AuthorReading[0].isEmpty());  // author pages not served
  EXPECT_EQ(book.FollowNdlBooksLink(server.Url(QStringLiteral("/none"))), -2);
  Serve("/nodetail", QStringLiteral("<p>x</p>"));
  EXPECT_EQ(book.FollowNdlBooksLink(server.Url(QStringLiteral("/nodetail"))), -1);
}

TEST(KensakuUnionText, CleanWebHtmlTextOld) {
  EXPECT_EQ(CleanWebHtmlTextOld(QStringLiteral("a&#38;b<strong>c</strong><br />d&nbsp;e</a><p>f</p>&rsquo;")),
            u"abcdef");
}

TEST(KensakuText, SqueezeListTagsAndCommas) {
  const struct {
    const char* in;
    const char* out;
  } squeezed[] = {{"a  b", "ab"},     {"a b", "a b"},        {"a     b", "a b"},   {"a      b", "ab"},
                  {"a       b", "ab"}, {"a\r\n\tb\f\"'c", "abc"}, {"a        b", "ab"}};
  for (const auto& c : squeezed)
    EXPECT_EQ(SqueezeWebText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
  EXPECT_EQ(RemoveListTags(QStringLiteral("<li>一</li><li>二")), u"一二");
  EXPECT_EQ(RemoveListTags(QStringLiteral("一</li>")), u"一");  // a closing tag alone
  EXPECT_EQ(RemoveListTags(QStringLiteral("<l<li>i>")), u"");   // removed until none is left
  EXPECT_EQ(RemoveCommas(QStringLiteral("1,234,567")), u"1234567");
}

TEST_F(KensakuUnionTest, ReviewSitePriceOfAnIsbn) {
  KensakuHosts h = Hosts();
  h.review = server.Url(QStringLiteral("/rev"));
  PageFetcher reviews{http, h};
  // The item block up to "参考価格"; the price is cut at the character before the double blank.
  Serve("/rev/item/1/9784003101018",
        QStringLiteral("<div class=\"item hproduct\">吾輩は猫である 価格：xxxxxxxx ￥ 1,234円  (税込)参考価格 ￥ 9,999  "));
  EXPECT_EQ(LookupReviewSitePrice(reviews, QStringLiteral("9784003101018"), r), 0);
  EXPECT_EQ(r.Isbn, u"9784003101018");
  EXPECT_EQ(r.Price, u"1234");
  // No "参考価格" nor "詳細ページ": the block runs to the end of the page.
  Serve("/rev/item/1/2", QStringLiteral("mainArea\">\n<div>価格：xxxxxxxx ￥ 2,000円  "));
  EXPECT_EQ(LookupReviewSitePrice(reviews, QStringLiteral("2"), r), 0);
  EXPECT_EQ(r.Price, u"2000");
  // No item block, or no price in it: the price stays.
  Serve("/rev/item/1/3", QStringLiteral("<html>メンテナンス中</html>"));
  EXPECT_EQ(LookupReviewSitePrice(reviews, QStringLiteral("3"), r), -1);
  EXPECT_EQ(r.Price, u"2000");
  EXPECT_EQ(ParseReviewSiteItem(QStringLiteral("価格：xxxxxxxx ￥ 3,000円"), r), 0);  // no double blank
  EXPECT_EQ(r.Price, u"2000");
}

}  // namespace
}  // namespace lx::weblookup::test
