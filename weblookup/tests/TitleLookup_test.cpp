// The inter-library loan's short lookup: the last usable record of the answer, its title and NDC class.
#include "weblookup/TitleLookup.h"

#include "weblookup/tests/Pages.h"
#include "weblookup/tests/WebFixture.h"

namespace lx::weblookup::test {
namespace {

// An empty argument leaves its element out, so `Record(QString(), QString())` has neither title
// nor class.
QString Record(const QString& title, const QString& ndc) {
  QString r = QStringLiteral("<rdf:RDF><dcndl:BibResource>");
  if (!title.isEmpty()) r += QStringLiteral("<dcterms:title>") + title + QStringLiteral("</dcterms:title>");
  if (!ndc.isEmpty())
    r += QStringLiteral("<dcterms:subject rdf:resource=\"http://id.ndl.go.jp/class/ndc9/") + ndc + QStringLiteral("\"/>");
  return r + QStringLiteral("</dcndl:BibResource></rdf:RDF>");
}

class TitleLookupTest : public WebFixture {};

TEST_F(TitleLookupTest, TheLastOfTwoRecordsGivesTitleAndClass) {
  // The titles differ so that the result shows which record was read; the class is the same in
  // both and could not tell.
  Serve("/api/sru", SruAnswer({Record("ぐりとぐら", "913.6"), Record("ぐりとぐら の えんそく", "913.6")}));
  TitleLookupResult r;
  // The "&x=1" in the ISBN must reach the server as "%26x%3D1", or it would become a parameter of
  // its own.
  ASSERT_EQ(LookupTitleByIsbn(web, QStringLiteral("978483400X&x=1"), r), 1);
  EXPECT_EQ(r.title, QStringLiteral("ぐりとぐら　の　えんそく"));
  EXPECT_EQ(r.ndc, QStringLiteral("913.6"));
  ASSERT_EQ(Targets().size(), 1);
  EXPECT_TRUE(Targets()[0].contains(QStringLiteral("isbn=978483400X%26x%3D1&recordSchema=dcndl"))) << Targets()[0].toStdString();
  // A record without a title is no record found: both empty, nothing of the last lookup.
  Serve("/api/sru", SruAnswer({Record(QString(), QString())}));
  ASSERT_EQ(LookupTitleByIsbn(web, QStringLiteral("9784834000825"), r), -7);
  EXPECT_TRUE(r.title.isEmpty());
  EXPECT_TRUE(r.ndc.isEmpty());
  // The same key replaces the page served before. An answer with no records gives the same -7 as
  // one whose record has no title.
  Serve("/api/sru", SruAnswer({}));
  EXPECT_EQ(LookupTitleByIsbn(web, QStringLiteral("9784834000825"), r), -7);
}

TEST_F(TitleLookupTest, ASecondFormTitleAndASilentServer) {
  TitleLookupResult r;
  // Here the title sits in an rdf:value inside dc:title, and its half-width blanks must come out
  // full-width as well.
  EXPECT_EQ(ParseDcndlTitleNdc(QStringLiteral("<dc:title><rdf:Description><rdf:value>はじめて の おつかい</rdf:value>"
                                              "</rdf:Description></dc:title>"),
                               r),
            1);
  EXPECT_EQ(r.title, QStringLiteral("はじめて　の　おつかい"));
  EXPECT_EQ(ParseDcndlTitleNdc(QString(), r), -2);
  // Put into `pages` directly, since `Serve` can only give a complete 200 answer.
  pages.insert("/api/sru", Answer{QByteArray(), true});
  EXPECT_EQ(LookupTitleByIsbn(web, QStringLiteral("9784834000825"), r), -8);
}

}  // namespace
}  // namespace lx::weblookup::test
