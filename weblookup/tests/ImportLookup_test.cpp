/*
 * Runs the two lookups of the import against a test server with hand-written pages and checks the
 * filled fields, the result codes and the requests sent. The OPAC search goes through a session
 * page, a Decode request, the search itself and, for a single hit, the detail page; the bookseller
 * search needs one page. The page constants are shared, and a test registers a page again under
 * the same prefix to change one step. Fields and work log live for a whole test, so a later call
 * sees what earlier ones left there.
 */
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "weblookup/ImportLookup.h"
#include "weblookup/tests/WebFixture.h"

namespace lx::weblookup::test {
namespace {

// SESS01 has to turn up again as the LS value of the search request.
const QString kSession = QStringLiteral(R"(<FORM><INPUT TYPE=HIDDEN NAME="LS" VALUE="SESS01">)");
const QString kOneHit = QStringLiteral(
    "<TABLE><TR><TD><A HREF=Process?DETAIL=1 onClick=w()> <FONT CLASS=F11>夏の庭</FONT></A></TD></TR></TABLE>");
// Built from kOneHit, which must stay defined above it: objects of one source file are initialised
// from top to bottom.
const QString kTwoHits = kOneHit + QStringLiteral(
    "<TR><TD><A HREF=Process?DETAIL=2 onClick=w()> <FONT CLASS=F11>夏の庭 新版</FONT></A></TD></TR>");
// Rows of a label cell and a value cell, with differing markup around them. Author and contents
// labels repeat on purpose, and the open row at the end gives the last contents row the same
// following markup as the others.
const QString kDetail = QStringLiteral(
    "<FONT CLASS=F12> <FONT CLASS=FB>タイトル</FONT></TD><TD><FONT CLASS=F11>夏の庭</FONT></TD></TR>"
    "<TR><TD>タイトルよみ</TD><TD><FONT CLASS=\"FN\">ナツ ノ ニワ</FONT></TD></TR>"
    "<TR><TD>出版者</TD><TD><FONT CLASS=\"FN\">福武書店</FONT></TD></TR>"
    "<TR><TD>出版年</TD><TD><FONT CLASS=\"FN\">1992</FONT></TD></TR>"
    "<TR><TD>形態</TD><TD><FONT CLASS=\"FN\">205p ; 20cm</FONT></TD></TR>"
    "<TR><TD>ISBN</TD><TD><FONT CLASS=\"FN\">4-8288-4996-7</FONT></TD></TR>"
    "<TR><TD>全国書誌番号</TD><TD><FONT CLASS=\"FN\">92034567</FONT></TD></TR>"
    "<TR><TD valign=top><FONT CLASS=F11>個人著者標目</FONT></TD><TD><FONT CLASS=F11>湯本, 香樹実</FONT><BR>"
    "<FONT CLASS=F11> ユモト, カズミ</FONT></TD></TR>"
    "<TR><TD valign=top><FONT CLASS=F11>個人著者標目</FONT></TD><TD><FONT CLASS=F11>酒井, 駒子</FONT><BR>"
    "<FONT CLASS=F11> サカイ, コマコ</FONT></TD></TR>"
    "<TR><TD valign=top>内容細目</TD><TD><FONT CLASS=\"FN\">夏</FONT></TD></TR>"
    "<TR><TD valign=top>内容細目</TD><TD><FONT CLASS=\"FN\">秋</FONT></TD></TR>"
    "<TR><TD valign=top>内容細目</TD><TD><FONT CLASS=\"FN\">冬</FONT></TD></TR><TR><TD valign=top>");

class ImportLookupTest : public WebFixture {
 protected:
  // The OPAC pages are served as EUC-JP bytes, whereas the bookseller page further down is CP932.
  void Euc(const QByteArray& prefix, const QString& body) {
    pages.insert(prefix, Answer{HttpAnswer(200, platform::ToEucJp(body))});
  }
  ImportLookupSettings ImportSettings() const {
    ImportLookupSettings s;
    s.opacBaseAddress = server.Url(QStringLiteral("/opac/"));
    s.booksellerAddress = server.Url(QStringLiteral("/guest/cgi-bin/wshosea.cgi"));
    s.connectTimeoutMs = 2000;
    // Kept short because the test with the silent service has to sit through this wait.
    s.timeoutMs = 1500;
    return s;
  }
  QStringList workLog;
  // The callback writes to workLog, which is declared first and so exists before the lookup and
  // outlives it.
  ImportLookup lookup{http, ImportSettings(), [this](const QString& l) { workLog.append(l); }};
  ImportLookupFields fields;
};

TEST_F(ImportLookupTest, OneHitFillsTheLookupFields) {
  Euc("/opac/Process?place=04", kSession);
  Euc("/opac/Process?Decode=E", QStringLiteral("<HTML>ok</HTML>"));
  Euc("/opac/Process?SEARCH_DB_WATOSHO", kOneHit);
  Euc("/opac/Process?DETAIL=1", kDetail);
  // Contents are appended to what the field holds, so this value must still lead the result: "前/"
  // plus 夏, 秋 and 冬, each closed by "/".
  fields.Msyuuroku = QStringLiteral("前/");
  ASSERT_EQ(lookup.SearchNdlOpacForImport(QStringLiteral("4-8288-4996-7"), fields), 1);
  EXPECT_EQ(fields.EbookN, QStringLiteral("夏の庭"));
  EXPECT_EQ(fields.EbookY, QStringLiteral("ナツ ノ ニワ"));
  EXPECT_EQ(fields.EpubN, QStringLiteral("福武書店"));
  EXPECT_EQ(fields.EpubY, QStringLiteral("1992"));
  // The single row "205p ; 20cm" is split at the semicolon into pages and size.
  EXPECT_EQ(fields.Epage, QStringLiteral("205p"));
  EXPECT_EQ(fields.Esize, QStringLiteral("20cm"));
  EXPECT_EQ(fields.Eisbn, QStringLiteral("4-8288-4996-7"));
  EXPECT_EQ(fields.Ezenkoku, QStringLiteral("92034567"));
  EXPECT_EQ(fields.keptZenkoku, QStringLiteral("92034567"));
  // Each author is written as name, "/", reading and a closing ";". The half-width comma and blank
  // within a name are kept here.
  EXPECT_EQ(fields.EwriterN, QStringLiteral("湯本, 香樹実/ユモト, カズミ;酒井, 駒子/サカイ, コマコ;"));
  EXPECT_EQ(fields.Msyuuroku, QStringLiteral("前/夏/秋/冬/"));
  // The log line is written on success too, then with code 0.
  EXPECT_EQ(workLog, QStringList{QStringLiteral("OPACエラー！U//0")});
  // The session value and the ISBN are sent percent-encoded, the Japanese words as Shift-JIS bytes.
  const QStringList t = Targets();
  ASSERT_EQ(t.size(), 4);
  // Bytes that are ASCII letters go out unescaped, so the "o" after %93 is the second byte of a
  // two-byte character.
  EXPECT_TRUE(t[1].contains(QStringLiteral("MODE_10010001:10=%93o%98%5E%82%B5%82%C4%96%DF%82%E9"))) << t[1].toStdString();
  EXPECT_TRUE(t[2].endsWith(QStringLiteral("&LS=SESS01&TA_HYOJUN=4-8288-4996-7"))) << t[2].toStdString();
}

TEST_F(ImportLookupTest, ResultCodesOfTheSearch) {
  // Maintenance, even with a session value.
  Euc("/opac/Process?place=04", kSession + QStringLiteral(" maintenance "));
  EXPECT_EQ(lookup.SearchNdlOpacForImport(QStringLiteral("4"), fields), -2);
  Euc("/opac/Process?place=04", QStringLiteral("<HTML>no session</HTML>"));
  EXPECT_EQ(lookup.SearchNdlOpacForImport(QStringLiteral("4"), fields), -3);
  Euc("/opac/Process?place=04", kSession);
  // No page is registered for the Decode request in this test, yet the search gets as far as -4,
  // so the answer to that step does not end the lookup.
  Euc("/opac/Process?SEARCH_DB_WATOSHO", QStringLiteral("該当する資料が見つかりません"));
  EXPECT_EQ(lookup.SearchNdlOpacForImport(QStringLiteral("4"), fields), -4);
  // Two hits: nothing fetched, nothing changed.
  Euc("/opac/Process?SEARCH_DB_WATOSHO", kTwoHits);
  // A value from before the search, to show that several hits leave the fields alone. The return
  // value is then the number of hits.
  fields.EbookN = QStringLiteral("行の題");
  EXPECT_EQ(lookup.SearchNdlOpacForImport(QStringLiteral("4"), fields), 2);
  EXPECT_EQ(fields.EbookN, QStringLiteral("行の題"));
  EXPECT_EQ(lookup.hits()[1].title, QStringLiteral("夏の庭 新版"));
  // One hit whose page has no title row.
  Euc("/opac/Process?SEARCH_DB_WATOSHO", kOneHit);
  Euc("/opac/Process?DETAIL=1", QStringLiteral("<HTML>空</HTML>"));
  // The caller gets -6, while the work log carries the inner code -9.
  EXPECT_EQ(lookup.SearchNdlOpacForImport(QStringLiteral("4"), fields), -6);
  EXPECT_EQ(workLog.last(), QStringLiteral("OPACエラー！U//-9"));
  // A page that reports a bad address gives the same -6; the extra log line is what tells the two
  // cases apart.
  Euc("/opac/Process?DETAIL=1", QStringLiteral("このURLは存在しません"));
  EXPECT_EQ(lookup.SearchNdlOpacForImport(QStringLiteral("4"), fields), -6);
  EXPECT_TRUE(workLog.contains(QStringLiteral("URLが不正です！")));
}

TEST_F(ImportLookupTest, SilentOrMissingServiceGivesMinusOne) {
  pages.insert("/opac/Process?place=04", Answer{{}, true});
  EXPECT_EQ(lookup.SearchNdlOpacForImport(QStringLiteral("4"), fields), -1);
  EXPECT_EQ(Targets().size(), 1);  // no further request
  pages.insert("/guest/", Answer{{}, true});
  EXPECT_EQ(lookup.SearchBooksellerForImport(QStringLiteral("4"), fields), -1);
}

TEST_F(ImportLookupTest, BooksellerAuthorAndDescription) {
  // Tags vanish without leaving a blank, so name and text of the author run together. In the
  // description "*" and the line break go too, and the text ends at the run of three blanks, which
  // cuts off 広告.
  const QString page = QStringLiteral(
      "<html><div id=\"head-news\"></div><h3>著者紹介</h3><p><strong>湯本香樹実</strong>1959年東京生まれ。"
      "</p><!-- /著者紹介 --><!-- 本詳細 --><div class=\"x\"><h3>内容</h3></div>\n<p>少年たちの*夏。<br />"
      "ひと夏の物語   広告</p><!-- /本詳細 -->");
  pages.insert("/guest/cgi-bin/wshosea.cgi", Answer{HttpAnswer(200, platform::ToCp932(page))});
  // Hyphens and the trailing X must be gone from the keyword sent, leaving the 13 digits.
  ASSERT_EQ(lookup.SearchBooksellerForImport(QStringLiteral("978-4-10-131511-1-X"), fields), 0);
  EXPECT_EQ(fields.Mtyosya, QStringLiteral("湯本香樹実1959年東京生まれ。"));
  EXPECT_EQ(fields.Mnaiyou, QStringLiteral("少年たちの夏。ひと夏の物語"));
  EXPECT_TRUE(Targets().last().endsWith(QStringLiteral("?KEYWORD=9784101315111"))) << Targets().last().toStdString();
  // Without the end mark of the details the description stays.
  ImportLookupFields f;
  f.Mnaiyou = QStringLiteral("前");
  ImportLookup::ParseBooksellerDetailForImport(QStringLiteral("-- 本詳細 --</div>abc"), f);
  EXPECT_EQ(f.Mnaiyou, QStringLiteral("前"));
}

}  // namespace
}  // namespace lx::weblookup::test
