// The national library's OPAC record of the web book search: the session path of the record page, the
// detail table by its labels and the cell splitters, against pages written for the tests.
#include "weblookup/NdlOpacRecord.h"
#include "weblookup/tests/WebFixture.h"

namespace lx::weblookup::test {
namespace {

const QString kSession = QStringLiteral("ABC123-00459");
const QByteArray kFindTarget = "/opac/F/ABC123-00459?func=find-c&ccl_term=001%20%3D%20000001234567";

QString RecordPage() {
  return QStringLiteral("<html><a href=https://ndlopac.ndl.go.jp/F/") + kSession +
         QStringLiteral("?func=find-b&request=x>検索</a></html>");
}

// A detail page in the shape of the OPAC's full view: label cells and value cells "align=left>".
QString DetailPage(const QString& subjects = {}) {
  const QString row = QStringLiteral("<tr><td class=td1 nowrap>%1</td><td class=td1 align=left>%2</td></tr>\n");
  QString t = QStringLiteral("<html><div>表示形式</div><table>\n");
  t += row.arg(QStringLiteral("タイトル"),
               QStringLiteral("<A HREF=/F/x?func=find-c=TAG01>吾輩は猫である : 名作集.上 (新版)</A>"));
  t += row.arg(QStringLiteral("タイトルよみ"), QStringLiteral("ワガハイ ワ ネコ デ アル : メイサクシュウ."));
  t += row.arg(QStringLiteral("版表示"), QStringLiteral(" 改版."));
  t += row.arg(QStringLiteral("出版事項"), QStringLiteral("東京 : 岩波書店, 2001.5."));
  t += row.arg(QStringLiteral("形態"), QStringLiteral("xii, 300p ; 15cm."));
  t += row.arg(QStringLiteral("注記"), QStringLiteral("日本語訳あり."));
  t += row.arg(QStringLiteral("注記"), QStringLiteral("索引あり."));
  t += row.arg(QStringLiteral("内容細目"), QStringLiteral("第1章 猫"));
  t += row.arg(QString(), QStringLiteral("第2章 人"));
  t += row.arg(QStringLiteral("シリーズ"), QStringLiteral("<A HREF=x&find_code=TAG&x>岩波文庫;31-010</A>"));
  t += row.arg(QStringLiteral("あらすじ"), QStringLiteral("猫が人を見る。</td><td align=left>続きの話"));
  t += row.arg(QStringLiteral("ISBN"), QStringLiteral("4-00-310101-7"));
  t += row.arg(QStringLiteral("価格等"), QStringLiteral("1200 (税別) ほかの長い説明がここに続く"));
  t += row.arg(QStringLiteral("全国書誌番号"), QStringLiteral("21234567"));
  t += QStringLiteral("<tr><td>個人著者標目</td><td class=td1 align=left><!-- ") + QString(150, u'x') +
       QStringLiteral(" --><A HREF=y&find_code=TAG&y>夏目, 漱石, 1867-1916||ナツメ, ソウセキ</A><br>"
                      "<A HREF=y&find_code=TAG&y>Abcdefghijklmnopqrstuvw, X</A><br>"
                      "<A HREF=y&find_code=TAG&y>リンクだけ</A></td></tr>\n");
  t += subjects.isEmpty()
           ? row.arg(QStringLiteral("普通件名"),
                     QStringLiteral("<A HREF=z&find_code=TAG&z>猫--小説</A> <A HREF=z&find_code=TAG&z>日本文学</A> "
                                    "<A HREF=z&find_code=TAG&z>三つ目</A> <A HREF=z&find_code=TAG&z>四つ目</A>")) +
                 row.arg(QStringLiteral("統一書名件名"), QStringLiteral("<A HREF=z&find_code=TAG&z>吾輩は猫である</A>")) +
                 row.arg(QStringLiteral("非統制件名"), QStringLiteral("ねこ"))
           : subjects;
  t += row.arg(QStringLiteral("NDC(9)"), QStringLiteral("<A HREF=n&find_code=TAG&n>913.6</A>"));
  t += QStringLiteral("</table><div>表示形式</div><p>後ろの表示形式より後は表ではない ISBN</p></html>");
  return t;
}

class KensakuOpacTest : public WebFixture {
 protected:
  KensakuHosts Hosts() const {
    KensakuHosts h;
    h.opac = server.Url(QStringLiteral("/opac"));
    h.connectTimeoutMs = 2000;
    h.timeoutMs = 1500;
    return h;
  }
  PageFetcher fetcher{http, Hosts()};
  KensakuResult r;
  NdlOpacRecord opac{fetcher, r};
};

TEST_F(KensakuOpacTest, RecordLookupReadsEveryRowOfTheDetailTable) {
  Serve("/opac/recordid/000001234567/jpn", RecordPage());
  Serve(kFindTarget, DetailPage());
  r.RecordId = QStringLiteral("000001234567");
  r.ContentsNote = QStringLiteral("先の内容");
  r.Title = QStringLiteral("先の書名");
  ASSERT_EQ(opac.LookupNdlOpacRecord(QStringLiteral("recordid/000001234567/jpn")), 0);
  EXPECT_EQ(r.Title, u"吾輩は猫である");  // rows overwrite
  EXPECT_EQ(r.Title2, u"名作集");  // departure: trimmed before folding, no leading "　"
  EXPECT_EQ(r.Volume, u"上");
  EXPECT_EQ(r.VolumeNote, u"新版");
  EXPECT_EQ(r.TitleReading, u"ワガハイ　ワ　ネコ　デ　アル");
  EXPECT_EQ(r.Title2Reading, u"メイサクシュウ");
  EXPECT_EQ(r.Edition, u"改版");
  EXPECT_EQ(r.Publisher, u"岩波書店");
  EXPECT_EQ(r.PubDate, u"2001.5");
  EXPECT_EQ(r.Pages, u"xii+300p");
  EXPECT_EQ(r.Size, u"15cm");
  // Notes, contents and series pass the width fold (half-width blanks and symbols become full width); the
  // second row's note, which the first row's window took already, is not taken twice.
  EXPECT_EQ(r.GeneralNote, u"日本語訳あり／　索引あり");
  EXPECT_EQ(r.ContentsNote, u"先の内容／第1章　猫／第2章　人／猫が人を見る。　続きの話");
  EXPECT_EQ(r.Series, u"岩波文庫　31－010");
  EXPECT_EQ(r.Isbn, u"4-00-310101-7");
  EXPECT_EQ(r.Price, u"1200");  // no "円" nor "</td>" within 20 characters: the leading digits
  EXPECT_EQ(r.JpNumber, u"21234567");
  EXPECT_EQ(r.Author[0], u"夏目, 漱石, 1867-1916");
  EXPECT_EQ(r.AuthorReading[0], u"ナツメ, ソウセキ");
  EXPECT_EQ(r.Author[1], u"Abcdefghijklmnopqrst");  // no "||": 20 characters and no reading
  EXPECT_TRUE(r.AuthorReading[1].isEmpty());
  EXPECT_TRUE(r.Author[2].isEmpty());  // a link that is no heading ends the authors
  EXPECT_EQ(r.SubjectCount, 5);
  EXPECT_EQ(r.Subjects, u"猫－小説／日本文学／三つ目／吾輩は猫である／ねこ／");  // three common headings at most
  EXPECT_EQ(r.Ndc, u"913.6");
  EXPECT_TRUE(opac.SecondPageText.contains(QStringLiteral("\r\n")));
  EXPECT_FALSE(opac.OpacText.contains(QStringLiteral("後ろの表示形式")));

  // A second book: its own headings only.
  Serve(kFindTarget, DetailPage(QStringLiteral("<tr><td>非統制件名</td><td align=left>いぬ</td></tr>")));
  ASSERT_EQ(opac.LookupNdlOpacRecord(QStringLiteral("recordid/000001234567/jpn")), 0);
  EXPECT_EQ(r.Subjects, u"いぬ／");
}

// The second notes row is dropped only when it is a note the first row took, not when a longer note holds it.
TEST_F(KensakuOpacTest, ASecondRowNoteInsideALongerNoteIsKept) {
  QString page = DetailPage();
  page.replace(QStringLiteral("日本語訳あり.</td></tr>"),
               QStringLiteral("日本語訳あり.</td><td class=td1 align=left>詳細索引あり.</td></tr>"));
  Serve("/opac/recordid/000001234567/jpn", RecordPage());
  Serve(kFindTarget, page);
  r.RecordId = QStringLiteral("000001234567");
  ASSERT_EQ(opac.LookupNdlOpacRecord(QStringLiteral("recordid/000001234567/jpn")), 0);
  EXPECT_EQ(r.GeneralNote, u"日本語訳あり／　詳細索引あり／索引あり");
}

TEST_F(KensakuOpacTest, PagesWithoutTheirMarkersGiveTheCodes) {
  r.RecordId = QStringLiteral("000001234567");
  EXPECT_EQ(opac.LookupNdlOpacRecord(QStringLiteral("recordid/000001234567/jpn")), -2);  // 404: no page
  Serve("/opac/recordid/000001234567/jpn", QStringLiteral("<html>セッションなし</html>"));
  EXPECT_EQ(opac.LookupNdlOpacRecord(QStringLiteral("recordid/000001234567/jpn")), -3);
  Serve("/opac/recordid/", RecordPage());
  EXPECT_EQ(opac.LookupNdlOpacRecord(QStringLiteral("recordid/000001234567/jpn")), -4);  // no detail page
  Serve(kFindTarget, QStringLiteral("<td>タイトル</td><td>題だけ</td>"));
  r.Title = QStringLiteral("残る");
  EXPECT_EQ(opac.LookupNdlOpacRecord(QStringLiteral("recordid/000001234567/jpn")), -9);
  EXPECT_EQ(r.Title, u"残る");
  r.RecordId.clear();
  EXPECT_EQ(opac.LookupNdlOpacRecord(QStringLiteral("recordid//jpn")), -3);
  // A session path that would lead elsewhere on the host is no session.
  EXPECT_TRUE(NdlOpacRecord::BuildOpacFindQuery(QStringLiteral("jp/F/../x?func=find"), QStringLiteral("1")).isEmpty());
  EXPECT_EQ(NdlOpacRecord::BuildOpacFindQuery(RecordPage(), QStringLiteral("12")),
            kSession + QStringLiteral("?func=find-c&ccl_term=001%20%3D%2012"));
}

TEST(KensakuOpacSplit, TitleExtentAndAuthorCells) {
  KensakuResult r;
  SplitOpacTitle(QStringLiteral("題"), r);
  EXPECT_EQ(r.Title, u"題");
  r.Volume = QStringLiteral("前");
  SplitOpacTitle(QStringLiteral("本題: 副題.第2巻"), r);
  EXPECT_EQ(r.Title, u"本題");
  EXPECT_EQ(r.Title2, u"副題");  // a bare ":" drops the character after it
  EXPECT_EQ(r.Volume, u"前");     // no " (": volume and note stay
  struct Extent {
    const char16_t *text, *pages, *size;
  } extents[] = {{u"231p ; 19cm以下", u"231p", u"19cm"},
                 {u"231p 図版 22cm", u"231p", u"22cm"},
                 {u"ix, 120p ; 21cm", u"ix+120p", u"21cm"}};
  for (const Extent& e : extents) {
    KensakuResult x;
    SplitOpacExtent(QString::fromUtf16(e.text), x);
    EXPECT_EQ(x.Pages, QString::fromUtf16(e.pages)) << QString::fromUtf16(e.text).toStdString();
    EXPECT_EQ(x.Size, QString::fromUtf16(e.size));
  }
  SplitOpacAuthorHeading(QStringLiteral("名||ヨミ"), 4, r);
  EXPECT_EQ(r.Author[3], u"名");
  EXPECT_EQ(r.AuthorReading[3], u"ヨミ");
  SplitOpacAuthorHeading(QStringLiteral("名"), 5, r);  // no fifth author
}

}  // namespace
}  // namespace lx::weblookup::test
