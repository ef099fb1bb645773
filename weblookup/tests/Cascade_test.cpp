// The cascade asks the sources by the search depth of system settings type 6 and by the failures so far;
// the result reaches the registration form's values cleaned like typed values.
#include <QDir>

#include "platform/SettingsText.h"
#include "weblookup/ResultOnForm.h"
#include "weblookup/tests/Pages.h"
#include "weblookup/tests/WebFixture.h"

namespace lx::weblookup::test {
namespace {

// GoogleTest builds a new fixture object for each test. Within one test the recorded requests add
// up over several lookups, so a second look at Asked() or Targets() still holds the earlier ones.
class CascadeTest : public WebFixture {
 protected:
  // Writes the settings file with a type 3 line in front, so the reader has to find the depth by
  // the leading 6 and not by position; "3" gives the line "6,3". A failed ASSERT here leaves this
  // helper only, and the calling test runs on.
  void SetDepthSetting(const QString& value) {
    QDir(roots.data()).mkpath(QStringLiteral("LXBASEGYO/LXI"));
    ASSERT_EQ(platform::SaveTextLines(roots.data() + QStringLiteral("/LXBASEGYO/LXI/lsysenv.txt"),
                                      {QStringLiteral("3,0,5,"), QStringLiteral("6,") + value}),
              0);
  }
  // Registers a good answer for all four services. Tests that need a failure call this first and
  // then serve a different answer for the one source they change.
  void ServeAll() {
    Serve("/api/sru", SruAnswer({DcndlRecord()}));
    Serve("/wcp/details/book/isbn/", UnionPage());
    // The answer carries the test server's own host and port, which are known at run time only, so
    // that the link in it leads back to /books/R below.
    Serve("/api/openurl", OpenUrlAnswer(QStringLiteral("127.0.0.1:") + QString::number(server.port())));
    Serve("/books/R", BooksPage());
    // The OPAC takes several hops: the record page names the redirect address, the redirect page
    // names the session address, and that one serves the detail page. Each page is therefore built
    // with the address of the next.
    const QString redirect = server.Url(QStringLiteral("/newopac/redirect"));
    const QString sessionUrl = server.Url(QStringLiteral("/newopac/F/S?x=1"));
    Serve("/opac/recordid/", OpacRecordPage(redirect));
    Serve("/newopac/redirect", OpacRedirectPage(sessionUrl));
    Serve("/newopac/F/S", OpacDetailPage());
  }
  // Which services were asked, in order: sru, union, openurl, opac.
  QStringList Asked() const {
    QStringList out;
    for (const QString& t : Targets()) {
      // Follow-up requests such as /books/R and /newopac/ match no prefix and give an empty name,
      // which is dropped below. The list thus shows services and not hops.
      const QString s = t.startsWith(u"/api/sru") ? QStringLiteral("sru")
                        : t.startsWith(u"/wcp/")   ? QStringLiteral("union")
                        : t.startsWith(u"/api/openurl") ? QStringLiteral("openurl")
                        : t.startsWith(u"/opac/")  ? QStringLiteral("opac")
                                                   : QString();
      if (!s.isEmpty()) out << s;
    }
    return out;
  }
};

TEST_F(CascadeTest, DepthComesFromSystemSettingsType6) {
  // Numbers above 3 share no common fallback: 4 reads as 0 but 7 as 2. A clamp to 3 or a single
  // default would fail here.
  const std::pair<QString, int> values[] = {{QStringLiteral("0"), 0}, {QStringLiteral("3"), 3},
                                            {QStringLiteral("4"), 0}, {QStringLiteral("7"), 2}};
  for (const auto& [v, depth] : values) {
    SetDepthSetting(v);
    EXPECT_EQ(ReadWebSearchDepth(), depth) << v.toStdString();
  }
}

TEST_F(CascadeTest, DepthOneAsksSruAndTheUnionCatalogue) {
  ServeAll();
  SetDepthSetting(QStringLiteral("1"));
  // The code goes in with hyphens; the outcome and the union catalogue address below must hold the
  // bare 13 digits.
  const CascadeOutcome o = web.RunWebLookupCascade(QStringLiteral("978-4-03-328010-0"), ReadWebSearchDepth());
  EXPECT_EQ(o.kind, CascadeOutcome::kFound);
  EXPECT_EQ(o.code, u"9784033280100");
  EXPECT_EQ(Asked(), (QStringList{QStringLiteral("sru"), QStringLiteral("union")}));
  // The marks stand in the order of the sources. At depth 1 the last two must read as not asked,
  // which differs from failed.
  EXPECT_EQ(o.marks, (std::array<QString, 4>{kMarkDelivered, kMarkDelivered, kMarkNotAsked, kMarkNotAsked}));
  EXPECT_TRUE(Targets()[1].endsWith(u"/wcp/details/book/isbn/9784033280100.html"));
  // The first source wins; the union catalogue adds what SRU left empty.
  const WebSyosiResult& r = web.result();
  EXPECT_EQ(r.Title, u"はらぺこあおむし");
  EXPECT_EQ(r.Title2, u"第一部");
  EXPECT_EQ(r.TableOfContents, u"月曜日 りんご（BOOKデータベースより）");
  // Normalised at the end.
  EXPECT_EQ(r.Series, u"世界の絵本&ほか　;　3");
  EXPECT_EQ(r.Subjects, u"絵本-アメリカ/");
  // Comma and blank of "Carle, Eric" become one full-width comma, not a comma followed by a
  // full-width blank.
  EXPECT_EQ(r.Author[0], u"Carle，Eric");
  EXPECT_EQ(r.Author[2], u"エリック・カール　作");
  // The longest candidate is SRU's own, so the union catalogue's summary is not added.
  EXPECT_EQ(r.ContentsNote, u"あおむしが月曜日から　たくさん食べて、ちょうになる。//");
}

TEST_F(CascadeTest, NoValueOfTheAnswerKeepsAHalfWidthCommaOrBlank) {
  // Commas and blanks are planted in title, author and publisher, since a half-width comma left in
  // a value could split a record field later.
  QString record = DcndlRecord(QStringLiteral("ねこ, いぬ と とり"));
  record.replace(QStringLiteral("Carle, Eric"), QStringLiteral("村上, 春樹, 1949-"));
  record.replace(QStringLiteral("偕成社"), QStringLiteral("偕成社, 東京"));
  Serve("/api/sru", SruAnswer({record}));
  SetDepthSetting(QStringLiteral("0"));
  ASSERT_EQ(web.RunWebLookupCascade(QStringLiteral("9784033280100"), ReadWebSearchDepth()).kind, CascadeOutcome::kFound);
  const WebSyosiResult& r = web.result();
  // Both ", " pairs of the name are folded, not just the first.
  EXPECT_EQ(r.Author[0], u"村上，春樹，1949-");
  EXPECT_TRUE(r.Title.startsWith(u"ねこ，")) << r.Title.toStdString();
  const QStringList lines = MakeWebDataList(r);
  // Goes through the whole hand-off list instead of picked members, so a line added to it later is
  // covered too.
  for (int i = 0; i < lines.size(); ++i)
    EXPECT_FALSE(lines[i].contains(QLatin1Char(',')) || lines[i].contains(QLatin1Char(' ')))
        << i << " " << lines[i].toStdString();
  EXPECT_FALSE(r.PublisherReading.contains(QLatin1Char(' ')));
}

TEST_F(CascadeTest, FailuresMoveTheCascadeOn) {
  ServeAll();
  // Replaces the good SRU answer by one without records. Depth 0 alone would stop after SRU; the
  // failure is what brings in the union catalogue.
  Serve("/api/sru", SruAnswer({}));
  CascadeOutcome o = web.RunWebLookupCascade(QStringLiteral("9784033280100"), 0);
  EXPECT_EQ(Asked(), (QStringList{QStringLiteral("sru"), QStringLiteral("union")}));
  EXPECT_EQ(o.kind, CascadeOutcome::kFound);
  EXPECT_TRUE(o.showResearchButton);
  EXPECT_EQ(o.marks[0], kMarkFailed);
  EXPECT_EQ(web.result().Title, u"はらぺこあおむし");

  // Every source fails: the OPAC has no record ID and is not asked, but marked failed.
  pages.clear();
  Serve("/api/sru", SruAnswer({}));
  Serve("/wcp/", QStringLiteral("ページは見つかりませんでした"));
  Serve("/api/openurl", QStringLiteral("<html>0件</html>"));
  // The requests of the first half are still recorded, so the growth is compared and not the
  // total.
  const qsizetype before = Targets().size();
  o = web.RunWebLookupCascade(QStringLiteral("9784033280100"), 0);
  EXPECT_EQ(Targets().size() - before, 3);
  EXPECT_EQ(o.kind, CascadeOutcome::kNothingFound);
  // Each source reports its own failure code. The -1 of the OPAC comes about without any request.
  EXPECT_EQ(o.results, (std::array<int, 4>{-7, -2, -3, -1}));
  EXPECT_EQ(o.marks, (std::array<QString, 4>{kMarkFailed, kMarkFailed, kMarkFailed, kMarkFailed}));
  EXPECT_EQ(o.message, u"検索できませんでした！");

  // An empty code ends the lookup with its own kind, even at the greatest depth.
  EXPECT_EQ(web.RunWebLookupCascade(QString(), 3).kind, CascadeOutcome::kEmptyCode);
}

TEST_F(CascadeTest, DepthThreeAsksAllFourWithTheRecordIdFound) {
  ServeAll();
  const CascadeOutcome o = web.RunWebLookupCascade(QStringLiteral("9784033280100"), 3);
  EXPECT_EQ(Asked(), (QStringList{QStringLiteral("sru"), QStringLiteral("union"), QStringLiteral("openurl"),
                                  QStringLiteral("opac")}));
  // The record ID has to travel from an earlier source's answer into this address; without one the
  // OPAC is not asked.
  EXPECT_TRUE(Targets().contains(QStringLiteral("/opac/recordid/000012345678/jpn")));
  EXPECT_EQ(o.results, (std::array<int, 4>{1, 1, 0, 1}));  // the books page found the title filled already
  const WebSyosiResult& r = web.result();
  // The label is eight characters long, so this compares the whole label and leaves the keywords
  // after it open.
  EXPECT_EQ(r.References.left(8), u"分類キーワード：");
  EXPECT_EQ(r.AuthorDetails, u"1929年ニューヨーク生まれの絵本作家。");
}

TEST_F(CascadeTest, TheOpacAddressFromTodaysRecordHoldsNoHash) {
  ServeAll();
  Serve("/api/sru", SruAnswer({TodayDcndlRecord()}));
  // Only the SRU record gives a record ID.
  Serve("/wcp/", QStringLiteral("ページは見つかりませんでした"));
  Serve("/api/openurl", QStringLiteral("<html>0件</html>"));
  web.RunWebLookupCascade(QStringLiteral("9784033280100"), 3);
  // Stays null when the OPAC was not asked, so the comparison below fails in that case as well.
  QString opac;
  for (const QString& t : Targets())
    if (t.startsWith(u"/opac/")) opac = t;
  EXPECT_EQ(opac, u"/opac/recordid/027890123/jpn");
}

TEST_F(CascadeTest, SeveralHitsWaitForTheChoice) {
  ServeAll();
  Serve("/api/sru", SruAnswer({DcndlRecord(), DcndlRecord(QStringLiteral("はらぺこあおむし ぬりえ"))}));
  // Two records stop the cascade after SRU although depth 1 would go on to the union catalogue.
  // The outcome is kept, because each choice below continues from it.
  const CascadeOutcome listed = web.RunWebLookupCascade(QStringLiteral("9784033280100"), 1);
  EXPECT_EQ(listed.kind, CascadeOutcome::kSeveralHits);
  EXPECT_EQ(Asked(), QStringList{QStringLiteral("sru")});
  // Hits count from 1, so 2 is the second record. With true as last argument the cascade ends at
  // the chosen hit, and the records already held are used without asking SRU again.
  CascadeOutcome o = web.UseSruHitAndContinue(listed, 2, 1, true);
  EXPECT_EQ(o.kind, CascadeOutcome::kFound);
  EXPECT_EQ(Asked(), QStringList{QStringLiteral("sru")});
  EXPECT_EQ(web.result().Title, u"はらぺこあおむし　ぬりえ");
  // The same list serves a second choice. With false the union catalogue is asked next, which adds
  // one request to those recorded.
  o = web.UseSruHitAndContinue(listed, 1, 1, false);
  EXPECT_EQ(Asked(), (QStringList{QStringLiteral("sru"), QStringLiteral("union")}));
  // Hit 4 does not exist in a list of two and marks SRU as failed.
  EXPECT_EQ(web.UseSruHitAndContinue(listed, 4, 0, false).marks[0], kMarkFailed);
}

TEST_F(CascadeTest, AuthorityAddress) {
  const QString base = server.Url(QStringLiteral("/"));
  // The name before "∥" is sent and the reading after it dropped. Each kanji becomes three UTF-8
  // bytes and the blank a "+".
  EXPECT_EQ(web.NdlAuthorityAddress(QStringLiteral("夏目 漱石∥ナツメ")),
            base + QStringLiteral("auth/ndla/?qw=%E5%A4%8F%E7%9B%AE+%E6%BC%B1%E7%9F%B3&g=all"));
  // An empty name before "∥" still gives an address with an empty qw, whereas an empty text gives
  // no address at all.
  EXPECT_EQ(web.NdlAuthorityAddress(QStringLiteral("∥x")), base + QStringLiteral("auth/ndla/?qw=&g=all"));
  EXPECT_TRUE(web.NdlAuthorityAddress(QString()).isEmpty());
}

TEST_F(CascadeTest, ResultOnTheRegistrationForm) {
  WebSyosiResult r;
  r.Title = QStringLiteral("本の題");
  r.Volume = QStringLiteral("上");
  r.AltTitle = QStringLiteral("別の題");
  r.Publisher = QStringLiteral("偕成社,$T9にせの題");  // a page value that would add a field
  // The trailing blank must go while the hyphens stay.
  r.Isbn = QStringLiteral("978-4-03-328010-0 ");
  r.GeneralNote = QStringLiteral("一行目, 続き\r\n二行目");
  r.Forthcoming = 1;
  r.MaterialKindItem = 2;
  store::RegistrationForm form;
  form.EsrN = QStringLiteral("typed before");
  form.CBsiryou.items = {QStringLiteral("0:図書"), QStringLiteral("1:一般"), QStringLiteral("2:視聴覚")};
  EXPECT_EQ(ShowWebResultOnForm(r, form), kForthcomingMessage);
  // Title and volume are joined by a full-width blank; the alternative title goes to a field of
  // its own.
  EXPECT_EQ(form.EbookN, u"本の題　上");
  EXPECT_EQ(form.Ebook2N, u"別の題");
  // A comma without a blank after it becomes "，", while ", " becomes "；", as the note below shows.
  // Line breaks of the note are kept.
  EXPECT_EQ(form.EpubN, u"偕成社，$T9にせの題");
  EXPECT_FALSE(form.EpubN.contains(u",$"));
  EXPECT_EQ(form.Eisbn, u"978-4-03-328010-0");
  EXPECT_EQ(form.Mtyuuki, u"一行目；続き\r\n二行目");
  EXPECT_TRUE(form.EsrN.isEmpty());  // every field is overwritten
  EXPECT_EQ(form.CBsiryou.text, u"2:視聴覚");
  r.Forthcoming = 0;
  r.Volume.clear();
  EXPECT_TRUE(ShowWebResultOnForm(r, form).isEmpty());

  // The web book search's hand-off list.
  QStringList lines(28, QStringLiteral("x"));
  EXPECT_EQ(ApplyWebDataList(lines, form), -1);
  EXPECT_EQ(form.EbookN, u"本の題　上");
  lines = MakeWebDataList(WebSyosiResult{});
  lines[0] = QStringLiteral("新しい題");
  // NODATA has no special meaning here and arrives as text, while the null string on the next line
  // empties its field.
  lines[1] = QStringLiteral("NODATA");
  lines[2] = QString();
  // This line lies beyond those MakeWebDataList makes. The surplus is no error, and the memo set
  // below must survive it.
  lines << QStringLiteral("35行目");
  form.Msankou = QStringLiteral("memo");
  EXPECT_EQ(ApplyWebDataList(lines, form), 0);
  EXPECT_EQ(form.EbookN, u"新しい題");
  EXPECT_EQ(form.Ebook2N, u"NODATA");
  EXPECT_TRUE(form.EbookY.isEmpty());
  EXPECT_EQ(form.Msankou, u"memo");

  // The hand-off file as the web book search writes it.
  QStringList read;
  // The file does not exist yet, which gives -1. It belongs under the local root, unlike the
  // settings file under the data root.
  EXPECT_EQ(ReadWebKensakuHandoffFile(read), -1);
  QDir(roots.local()).mkpath(QStringLiteral("LX4TMP"));
  QStringList handoff = MakeWebDataList(WebSyosiResult{});
  handoff[4] = QStringLiteral("エリック・カール, 作");
  ASSERT_EQ(platform::SaveTextLines(roots.local() + QStringLiteral("/LX4TMP/webkensaku1.txt"), handoff), 0);
  ASSERT_EQ(ReadWebKensakuHandoffFile(read), 0);
  EXPECT_EQ(read.size(), kWebDataLines);
  EXPECT_EQ(ApplyWebDataList(read, form), 0);
  EXPECT_EQ(form.EwriterN, u"エリック・カール；作");
}

}  // namespace
}  // namespace lx::weblookup::test
