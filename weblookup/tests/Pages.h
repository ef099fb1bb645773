/*
 * Builds the catalogue answers that the tests serve from a local server, as plain strings with no
 * shared state. The full pages describe one picture book, with ISBN 978-4-03-328010-0 and JP
 * number 76012345, but each writes its fields in its own layout and punctuation, so a test can
 * tell which parser filled a field. Record text stays unescaped until it is wrapped into a search
 * answer, which does the escaping. Pages that lead on to another page take the next address as an
 * argument, because the server's port is known only at run time. The expected values in the tests
 * are written out by hand, so changing a literal here means changing them too.
 */
#pragma once
// Hand-written pages of the outside services, in the shape the parsers read.
#include <QString>

namespace lx::weblookup::test {

// A dcndl record as the national library writes it (before it is escaped into the SRU answer).
inline QString DcndlRecord(const QString& title = QStringLiteral("はらぺこあおむし"), const QString& extra = {}) {
  // The title goes in twice, as dcterms:title and as the value inside dc:title, so both places
  // agree whichever one a parser reads. It is inserted as it stands, without escaping. The extra
  // markup becomes the last child of the bibliographic resource, after the price, so it belongs to
  // the book and not to the administration record.
  return QStringLiteral(
             "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
             "<dcndl:BibAdminResource rdf:about=\"https://ndlsearch.ndl.go.jp/books/R100000002-I000012345678\">"
             "</dcndl:BibAdminResource>\n"
             "<dcndl:BibResource rdf:about=\"https://ndlsearch.ndl.go.jp/books/R100000002-I000012345678-00\">\n"
             "<rdfs:seeAlso rdf:resource=\"http://iss.ndl.go.jp/isbn/9784033280100\"/>\n"
             "<dcterms:identifier rdf:datatype=\"http://ndl.go.jp/dcndl/terms/JPNO\">76012345</dcterms:identifier>\n"
             "<dcterms:identifier rdf:datatype=\"http://ndl.go.jp/dcndl/terms/ISBN\">978-4-03-328010-0</dcterms:identifier>\n"
             "<dcterms:title>") + title + QStringLiteral("</dcterms:title>\n"
             "<dc:title><rdf:Description><rdf:value>") + title + QStringLiteral("</rdf:value>"
             "<dcndl:transcription>ハラペコ アオムシ</dcndl:transcription></rdf:Description></dc:title>\n"
             "<dcndl:volume><rdf:Description><rdf:value>上</rdf:value><dcndl:transcription>ジョウ</dcndl:transcription>"
             "</rdf:Description></dcndl:volume>\n"
             "<dcndl:volumeTitle><rdf:Description><rdf:value>第一部</rdf:value><dcndl:transcription>ダイイチブ"
             "</dcndl:transcription></rdf:Description></dcndl:volumeTitle>\n"
             "<dcndl:alternative><rdf:Description><rdf:value>Alternative</rdf:value></rdf:Description></dcndl:alternative>\n"
             "<dcndl:seriesTitle><rdf:Description><rdf:value>世界の絵本&ほか ; 3</rdf:value><dcndl:transcription>"
             "セカイ ノ エホン</dcndl:transcription></rdf:Description></dcndl:seriesTitle>\n"
             "<dcndl:partInformation><rdf:Description><dcterms:title>ちいさなたまごのおはなし</dcterms:title>"
             "</rdf:Description></dcndl:partInformation>\n"
             "<dcndl:partInformation><rdf:Description><dcterms:title>みじかい</dcterms:title></rdf:Description>"
             "</dcndl:partInformation>\n"
             "<dcndl:edition>改訂版</dcndl:edition>\n"
             "<dcterms:creator><foaf:Agent><foaf:name>Carle, Eric</foaf:name><dcndl:transcription>カール, エリック"
             "</dcndl:transcription></foaf:Agent></dcterms:creator>\n"
             "<dcterms:creator><foaf:Agent><foaf:name>もり ひさし</foaf:name><dcndl:transcription>モリ, ヒサシ"
             "</dcndl:transcription></foaf:Agent></dcterms:creator>\n"
             "<dc:creator>エリック・カール 作</dc:creator><dc:creator>もり ひさし 訳</dc:creator>\n"
             "<dcterms:publisher><foaf:Agent><foaf:name>偕成社</foaf:name><dcndl:transcription>カイセイシャ"
             "</dcndl:transcription></foaf:Agent></dcterms:publisher>\n"
             "<dcterms:date>1976.5</dcterms:date>\n"
             "<dcterms:subject rdf:resource=\"http://id.ndl.go.jp/class/ndc9/726.6\"/>\n"
             "<dcterms:abstract>短い要旨</dcterms:abstract>"
             "<dcterms:abstract>あおむしが月曜日から たくさん食べて、ちょうになる。</dcterms:abstract>\n"
             "<dcterms:description>原タイトル: The very hungry caterpillar</dcterms:description>\n"
             "<dcterms:subject><rdf:Description><rdf:value>絵本--アメリカ</rdf:value><dcndl:transcription>"
             "エホン--アメリカ</dcndl:transcription></rdf:Description></dcterms:subject>\n"
             "<dcterms:extent>1冊 ; 22cm</dcterms:extent>\n"
             "<dcndl:price>1200円+税</dcndl:price>\n") + extra + QStringLiteral(
             "</dcndl:BibResource></rdf:RDF>");
}

// A record in today's shape: the administration record, with a description of its own, comes first, and the
// bibliographic resource's address ends in "#material" after a nine-digit ID.
inline QString TodayDcndlRecord() {
  // Both edits work on exact text from the default record. QString::replace leaves a string
  // unchanged when nothing matches, so a change to the addresses there must be repeated here, or
  // this function quietly returns the old shape.
  QString r = DcndlRecord();
  // The pattern takes in the closing quote and the end tag, so it hits the administration record's
  // address and not the book's, which goes on with "-00". The added description is a lure: a
  // parser that takes the first description in the text would store "type : book" as the book's
  // note.
  r.replace(QStringLiteral("R100000002-I000012345678\"></dcndl:BibAdminResource>"),
            QStringLiteral("R100000002-I027890123\"><dcterms:description>type : book</dcterms:description>"
                           "</dcndl:BibAdminResource>"));
  // Here the ID is followed by "#material" and has nine digits, not twelve followed by "-00", so a
  // reader that counts characters or waits for a hyphen gets the wrong ID.
  r.replace(QStringLiteral("R100000002-I000012345678-00"), QStringLiteral("R100000002-I027890123#material"));
  return r;
}

// The SRU answer around records: each record escaped inside its record-data element.
inline QString SruAnswer(const QList<QString>& records) {
  // The number announced is the size of the list, including records that the search later drops.
  // An empty list gives a well-formed answer with the number 0 and no record element.
  QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<searchRetrieveResponse>"
                               "<numberOfRecords>") + QString::number(records.size()) +
                QStringLiteral("</numberOfRecords><records>\n");
  // Each record is copied into the loop variable, because the replacements below change it in
  // place and the caller's list is const.
  for (QString r : records) {
    // The ampersand must go first. If it came after the angle brackets, "<" would become "&lt;"
    // and then "&amp;lt;", and decoding once would give back "&lt;" and no tag.
    r.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    r.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    r.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    // Quotes are escaped too, so the attributes of a record, such as rdf:about, appear in the
    // answer without a bare quote until it is decoded.
    r.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    out += QStringLiteral("<record><recordSchema>dcndl</recordSchema><recordData>") + r +
           QStringLiteral("</recordData></record>\n");
  }
  return out + QStringLiteral("</records></searchRetrieveResponse>\n");
}

// Apart from its title this is the complete default record with a material type added, so when a
// search drops it, missing fields cannot be the reason.
inline QString BrailleRecord() {
  // The element carries the kind twice, in the resource address and in the label.
  return DcndlRecord(QStringLiteral("てんじのほん"),
                     QStringLiteral("<dcndl:materialType rdf:resource=\"http://ndl.go.jp/ndltype/Braille\" "
                                    "rdfs:label=\"点字\"/>"));
}

// The OpenURL answer linking to a books page on `host` ("127.0.0.1:port").
inline QString OpenUrlAnswer(const QString& host) {
  // The host is part of the link so that following it leads back to the local test server. The
  // path holds the same record ID as the default record, and the tests expect 000012345678 to be
  // taken from it.
  return QStringLiteral("<html><body><a href=\"http://") + host +
         QStringLiteral("/books/R100000002-I000012345678-00\">はらぺこあおむし</a></body></html>");
}

// A detail page whose rows lie between the heading 詳細情報 and the closing comment 本文ここまで; the
// failure tests use the same two texts to build pages with an empty block.
inline QString BooksPage() {
  // Several rows are irregular on purpose of the expectations: the author heading for Carle occurs
  // twice, the series starts with "=", the original title sits in a row with a stray th and no
  // closing tags, and the author's biography is a paragraph between rows. Tidying this markup
  // would take away the cases that the tests check.
  return QStringLiteral(
      "<html><head><title>はらぺこあおむし</title></head><body><div id=\"main\">\n"
      "<h2>詳細情報</h2>\n<table>\n"
      "<tr><th>タイトル</th><td><span>はらぺこあおむし : しかけえほん </span></td></tr>\n"
      "<tr><th>シリーズ名</th><td><a href=\"http://x/series\">=世界の絵本</a></td></tr>\n"
      "<tr><th>著者標目</th><td><a href=\"http://id.ndl.go.jp/auth/ndlna/1\">Carle, Eric, 1929-2021</a></td></tr>\n"
      "<tr><th>著者標目</th><td><a href=\"http://id.ndl.go.jp/auth/ndlna/1\">Carle, Eric, 1929-2021</a></td></tr>\n"
      "<tr><th>著者標目</th><td><a href=\"http://id.ndl.go.jp/auth/ndlna/2\">森, 比左志, 1932-</a></td></tr>\n"
      "<tr><th>出版社</th><td>偕成社</td></tr>\n"
      "<tr><th>大きさ、容量等</th><td><span>xii, 254p ; 19cm</span></td></tr>\n"
      "<tr><td>注記原タイトル: The very hungry caterpillar<th>\n"
      "<p>著者略歴 : 1929年ニューヨーク生まれの絵本作家。</p>\n"
      "<tr><th>JP番号</th><td><span>76012345</span></td></tr>\n"
      "<tr><th>価格</th><td><span>1,200円</span></td></tr>\n"
      "<tr><th>出版年月日等</th><td><span>2016-09-21</span></td></tr>\n"
      "<tr><th>別タイトル</th><td><span>Hungry caterpillar</span></td></tr>\n"
      "<tr><th>件名（キーワード）</th><td><a href=\"http://id.ndl.go.jp/auth/ndlsh/1\">絵本 </a></td></tr>\n"
      "<tr><th>NDC（9版）</th><td>726.6 : 絵本．漫画</td></tr>\n"
      "<tr><th>ISBN</th><td><span> 978-4-03-328010-0 </span></td></tr>\n"
      "<tr><th>注記</th><td>しかけ絵本です。</td></tr>\n"
      "<tr><th>出版地</th><td>東京, 大阪</td></tr>\n"
      "<tr><th>NDLC</th><td><span>YU 1, 2</span></td></tr>\n"
      "<tr><th>対象利用者</th><td><span>児童</span></td></tr>\n"
      "<tr><th>資料の種別</th><td><span>図書</span></td></tr>\n"
      "<tr><th>言語（ISO639-2形式）</th><td>jpn : 日本語</td></tr>\n"
      "<tr><th>要約・抄録</th><td><span>あおむしがたくさん食べてちょうになるお話。</span></td></tr>\n"
      "<tr><th>目次</th><td><ul class=\"table_of_content\"><li>月曜日</li><li>火曜日</li></ul></td></tr>\n"
      "</table>\n<!-- 本文ここまで -->\n</div></body></html>\n");
}

// The summary appears in two places, a hidden input's value and the detailMainText block, and the
// tests expect them as two separate abstracts.
inline QString UnionPage() {
  // The anchor in the summary block and the AltText span are left unclosed, and title and subtitle
  // are joined by a bare hyphen, in the reading as well. The JP number cell also holds a link
  // whose address is the page's one source for the record ID.
  return QStringLiteral(
      "<html><body>\n"
      "<input type=\"hidden\" name=\"freetext\" value=\"あおむしが日曜日から土曜日まで食べ続けます。\" />\n"
      "<div class=\"detailMainText\"><A>短い要約 <p>続き</p></div>\n"
      "<h3>[目次]</h3><ul><li>月曜日 りんご </li></ul>\n"
      "<div>この本の情報</div>\n<table>\n"
      "<tr><th>ISBN/ISSN</th><td>ISBN 978-4-03-328010-0<br></td></tr>\n"
      "<tr><th>書名</th><td>はらぺこあおむし-しかけえほん</td></tr>\n"
      "<tr><th>書名ヨミ</th><td>ハラペコ アオムシ-シカケ エホン</td></tr>\n"
      "<tr><th>書名別名</th><td><span class=\"AltText\"> Hungry <div class=separater><hr /></div> caterpillar </td></tr>\n"
      "<tr><th>シリーズ名</th><td>世界の絵本</td></tr>\n"
      "<tr><th>出版元</th><td>偕成社</td></tr>\n"
      "<tr><th>刊行年月</th><td>1976.5</td></tr>\n"
      "<tr><th>版表示</th><td>2版.</td></tr>\n"
      "<tr><th>ページ数</th><td>254p</td></tr>\n"
      "<tr><th>大きさ</th><td>22cm</td></tr>\n"
      "<tr><th>全国書誌番号</th><td class=\"nbn\">76012345<a href=\"https://ndlsearch.ndl.go.jp/books/"
      "R100000002-I000012345678-00\" target=\"_blank\">NDL</a></td></tr>\n"
      "<tr><th>言語</th><td>日本語</td></tr>\n"
      "</table>書棚を選択して下さい</body></html>\n");
}

// The OPAC's three pages: the record page sends the browser on, the redirect page carries the session address.
inline QString OpacRecordPage(const QString& redirect) {
  // The next address stands in a script and not in an HTTP redirect header, so a client that runs
  // no scripts has to cut it out of the text between the quotes.
  return QStringLiteral("<html><script>location.href='") + redirect + QStringLiteral("';</script></html>");
}
// The link continues with "&adjacent=N" after the session address, and the tests expect the next
// request to go out without that part. The address passed in should already have a query, since
// the addition starts with "&".
inline QString OpacRedirectPage(const QString& session) {
  return QStringLiteral("<html><a href=\"") + session + QStringLiteral("&adjacent=N\">詳細</a></html>");
}
// Most values end in a full stop that the stored fields must lose, and there are two 注記 rows: one
// names the original title, the other is an ordinary note.
inline QString OpacDetailPage() {
  // The author cell opens with a comment of 150 dots, so the first heading starts well behind its
  // row label. Each heading holds name and reading separated by "||", and two headings share the
  // cell with a br between them.
  return QStringLiteral(
      "<html><a>表示形式</a><table>\n"
      "<tr><th>タイトル</th><td align=\"left\"><!--=TAG-->はらぺこあおむし : しかけえほん / カール作.</td></tr>\n"
      "<tr><th>タイトルよみ</th><td align=\"left\">ハラペコ アオムシ.</td></tr>\n"
      "<tr><th>版表示</th><td align=\"left\"> 改訂版.</td></tr>\n"
      "<tr><th>出版事項</th><td align=\"left\">東京 : 偕成社, 1976.5.</td></tr>\n"
      "<tr><th>形態</th><td align=\"left\">1冊 ; 22cm.</td></tr>\n"
      "<tr><th>注記</th><td align=\"left\">原タイトル: The very hungry caterpillar.</td></tr>\n"
      "<tr><th>注記</th><td align=\"left\">しかけ絵本.</td></tr>\n"
      "<tr><th>シリーズ</th><td><A HREF=x&TAG=1>世界の絵本 ; 3</A></td></tr>\n"
      "<tr><th>あらすじ</th><td align=\"left\">あおむしが月曜日から日曜日までたくさん食べて、きれいなちょうになるお話。</td></tr>\n"
      "<tr><th>ISBN</th><td align=\"left\">978-4-03-328010-0</td></tr>\n"
      "<tr><th>価格等</th><td align=\"left\">1200円</td></tr>\n"
      "<tr><th>全国書誌番号</th><td align=\"left\">76012345</td></tr>\n"
      "<tr><th>個人著者標目</th><td align=\"left\"><!-- ") + QString(150, u'.') + QStringLiteral(
      " --><A HREF=x&TAG=1>Carle, Eric||カール, エリック</A><br><A HREF=x&TAG=1>もり, ひさし||モリ, ヒサシ</A></td></tr>\n"
      "<tr><th>普通件名</th><td><A HREF=x&TAG=1>絵本--アメリカ</A></td></tr>\n"
      "<tr><th>NDC(9)</th><td><A HREF=x&TAG=1>726.6</A></td></tr>\n"
      "</table><a>表示形式</a></html>\n");
}

}  // namespace lx::weblookup::test
