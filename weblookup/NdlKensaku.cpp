/*
 * Fills one KensakuResult from the national library's answers by cutting text around fixed labels,
 * without an XML or HTML parser. The SRU road needs one fetch and parses its answer directly; the
 * OpenURL road finds the books link on a first page and reads the record from a second. The SRU
 * parser writes over title and numbers, while the books page parser passes over those already
 * filled, so it can complete a record begun by the other. Both parsers work on a copy of the page,
 * because repeated rows are stepped through by overwriting labels.
 */
#include "weblookup/NdlKensaku.h"
#include "weblookup/NdlRecordLink.h"

#include "platform/UrlText.h"
#include "weblookup/KensakuText.h"
#include "weblookup/WebLookup.h"
#include "weblookup/WebText.h"

namespace lx::weblookup {

namespace {

// `n` characters from `k` after the start of `label` in `text`; false when the label is missing.
// With `mark` the label's first character is overwritten so that the next search finds the next row.
bool Piece(QString& text, const QString& label, qsizetype k, qsizetype n, QString& out, bool mark = false) {
  // `k` counts from the label's start, not its end, so a caller passes the label's length to begin
  // right after it. `out` stays as it was when the label is missing.
  const qsizetype at = text.indexOf(label);
  if (at < 0) return false;
  out = Take(text, at + k, n);
  if (mark) Consume(text, at);
  return true;
}
// Searches a throwaway copy and cannot mark, so a constant text gives its first matching row on
// every call.
bool Piece(const QString& text, const QString& label, qsizetype k, qsizetype n, QString& out) {
  QString copy = text;
  return Piece(copy, label, k, n, out, false);
}
// The text before `y`, or the whole text when it holds none.
QString CutBefore(const QString& s, const QString& y) {
  const qsizetype at = s.indexOf(y);
  return at < 0 ? s : s.left(at);
}
// The text before `y` only when it holds one.
bool CutBeforeOnly(const QString& s, const QString& y, QString& out) {
  // `s` and `out` may be the same string, as in the author loop: left() builds the new text before
  // the assignment.
  const qsizetype at = s.indexOf(y);
  if (at < 0) return false;
  out = s.left(at);
  return true;
}
// A row whose value follows "span>" (or "td>") in the label's piece and ends before "<".
QString SpanValue(const QString& body, const QString& label, qsizetype k, qsizetype n, const QString& inner,
                  qsizetype m) {
  // Two nested windows: the label's piece first, then the value after `inner` within it. A missing
  // label or `inner` gives an empty string; a value without "<" in its window is kept whole.
  QString p, v;
  if (!Piece(body, label, k, n, p) || !Piece(p, inner, inner.size(), m, v)) return {};
  return CutBefore(v, QStringLiteral("<"));
}

}  // namespace

QString SplitTitleSubtitle(QString& title) {
  const qsizetype at = title.indexOf(QStringLiteral(" : "));
  if (at < 0) return {};
  // Taken before the truncation, which would drop it. Only the first " : " splits: "A : B : C"
  // leaves "A" as the title and returns "B : C".
  const QString sub = title.mid(at + 3);
  title.truncate(at);
  return sub;
}

QString CleanSeriesName(const QString& text) {
  QString out = text;
  const qsizetype at = out.indexOf(u'=');
  if (at >= 0) out.remove(at, 1);
  return out;
}

QString FoldAuthorName(const QString& text) {
  QString out = text;
  qsizetype at = out.indexOf(u',');
  if (at >= 0) out[at] = u'，';
  // The first comma is already full-width, so this search finds the second: "A, B, 1900" becomes
  // "A，B；1900" once the blanks are gone. Further commas stay half-width.
  at = out.indexOf(u',');
  if (at >= 0) out[at] = u'；';
  return out.remove(u' ');
}

int SearchNdlSru(PageFetcher& fetcher, const QString& number, KensakuResult& r) {
  const QString address = fetcher.hosts().ndlSearch + QStringLiteral("/api/sru?operation=searchRetrieve&query=isbn=") +
                          platform::EncodeAddressValue(number) + QStringLiteral("&recordSchema=dcndl&onlyBib=true");
  // The result 0 stands both for a failed fetch and for an answer without a title. Entities are
  // decoded before parsing because the parser looks for literal tags such as "<dcterms:title>".
  if (fetcher.FetchWebPageQuiet(address) != 0) return 0;
  return ParseDcndlSummary(WebLookup::DecodeXmlEntities(fetcher.FetchedPageText), r);
}

int ParseDcndlSummary(const QString& source, KensakuResult& r) {
  if (source.isEmpty()) return -2;
  QString text = source;
  QString p;
  if (Piece(text, QStringLiteral("dcndl:BibResource"), 30, 300, p)) {
    r.RecordId = NdlRecordIdOf(p);  // today's address ends in "#material"
  }
  // Tries the element first and the link form only when the element is missing. The value ends at
  // "<" or "/", and without that end in the 20 characters the first `keep` are taken. Example:
  // "terms/JPNO>12345678<" gives "12345678". A match replaces what the field held.
  auto identifier = [&](const QString& tag, const QString& link, qsizetype keep, QString& field) {
    QString piece;
    if (Piece(text, tag, 11, 20, piece)) {
      const qsizetype at = piece.indexOf(u'<');
      field = at >= 0 ? piece.left(at) : piece.left(keep);
    } else if (Piece(text, link, 8, 20, piece)) {
      const qsizetype at = piece.indexOf(u'/');
      field = at >= 0 ? piece.left(at) : piece.left(keep);
    }
  };
  identifier(QStringLiteral("terms/JPNO>"), QStringLiteral("jp/jpno/"), 8, r.JpNumber);
  identifier(QStringLiteral("terms/ISBN>"), QStringLiteral("jp/isbn/"), 17, r.Isbn);
  const qsizetype t = text.indexOf(QStringLiteral("dc:title"));
  if (t >= 0) {
    const qsizetype te = text.indexOf(QStringLiteral("/dc:title"), t + 1);
    // Limits the search to the title element, so an rdf:value or a transcription of a later
    // element isn't taken for the title's. Without an end tag the next 1000 characters serve.
    const QString block = te >= 0 ? text.mid(t + 8, te - (t + 8)) : Take(text, t + 8, 1000);
    auto value = [&](const QString& tag, QString& field) {
      QString piece;
      if (!Piece(block, tag, tag.size(), 500, piece)) return;
      const qsizetype at = piece.indexOf(QStringLiteral("</"));
      field = at >= 0 ? piece.left(at) : piece.left(100);
    };
    if (!block.isEmpty()) {
      value(QStringLiteral("rdf:value>"), r.Title);
      value(QStringLiteral("dcndl:transcription>"), r.TitleReading);
    }
  }
  static const QString kPart = QStringLiteral("<dcndl:partInformation");
  static const QString kPartEnd = QStringLiteral("</dcndl:partInformation>");
  for (qsizetype at = text.indexOf(kPart); at >= 0; at = text.indexOf(kPart)) {
    // Overwrites the start of this label so that the loop's next search finds the following part;
    // without it the same part would be found forever.
    Consume(text, at);
    const qsizetype end = text.indexOf(kPartEnd, at);
    // A part without an end tag runs to the end of the text.
    const QString block = end >= 0 ? text.mid(at + 30, end - (at + 30)) : text.mid(at + 30);
    if (end >= 0) Consume(text, end);
    QString title;
    if (Piece(block, QStringLiteral("<dcterms:title>"), 15, 500, title)) title = CutBefore(title, QStringLiteral("</"));
    // Every part adds a closing "；", with or without a title: parts "A" and "B" give "A；B；". The
    // text is appended to what the record already holds, so parsing twice into one record doubles
    // it.
    r.IncludedWorks += title + QStringLiteral("；");
  }
  return r.Title.trimmed().isEmpty() ? 0 : 1;  // without a title nothing was found
}

int SearchNdlOpenUrl(PageFetcher& fetcher, const QString& number, int mode, KensakuResult& r, QString& message) {
  const QString host = fetcher.hosts().ndlSearch;
  QString page;
  // A failed fetch leaves `page` empty, which then ends as a missing books link with -3.
  if (fetcher.FetchWebPageQuiet(host + QStringLiteral("/api/openurl?isbn=") + platform::EncodeAddressValue(number)) == 0)
    page = fetcher.FetchedPageText;
  if (page.contains(QStringLiteral("maintenance"))) {
    message = kNdlMaintenanceMessage;
    return -3;
  }
  // The books link, in today's form or the older one with "-00".
  QString piece, link;
  // Cleared so that an ID left by an earlier search can't pass for one from this page. The
  // maintenance return comes before this and keeps the old ID.
  r.RecordId.clear();
  if (!Piece(page, QStringLiteral("jp/books/R"), 8, 40, piece) || !NdlBooksLinkPart(piece, link, r.RecordId)) {
    message = kNoBooksLinkMessage;
    return -3;
  }
  if (mode == 1) return 1;
  // Emptied so that a failed second fetch is reported as a missing body instead of the OpenURL
  // page being searched for one.
  page.clear();
  // The link piece comes from the page: it names a path of the same service and nothing else.
  if (fetcher.FetchWebPageQuiet(host + QStringLiteral("/books") + platform::EncodeAddressValue(link).replace(QStringLiteral("%2F"), QStringLiteral("/"))) == 0)
    page = fetcher.FetchedPageText;
  const qsizetype from = page.indexOf(QStringLiteral("詳細情報"));
  const qsizetype to = page.indexOf(QStringLiteral("本文ここまで"));
  // The end mark must come after the four characters of the start mark; otherwise the length below
  // would be negative and mid() would run to the end of the page.
  if (from < 0 || to < 0 || to < from + 4) {
    message = kNoBooksBodyMessage;
    return -1;
  }
  return FillFromNdlBooksPage(SqueezeWebText(page.mid(from + 4, to - (from + 4))), r);
}

// The steps share one `body`, and those passing `true` overwrite their label in it, hiding that
// row from later searches. The ">NDC（" row is read twice, for the number and for the keywords, so
// its first reading must not mark it.
int FillFromNdlBooksPage(const QString& source, KensakuResult& r) {
  if (source.isEmpty()) return -2;
  QString body = source;
  QString p, v;
  int result = 0;
  // 1 title and subtitle
  if (r.Title.isEmpty() && Piece(body, QStringLiteral(">タイトル<"), 6, 500, p, true)) {
    // Set as soon as the label is there, even if no title text can be cut from the row.
    result = 1;
    if (Piece(p, QStringLiteral("span>"), 5, 400, v)) r.Title = CutBefore(v, QStringLiteral("</"));
    // The title is split in any case, but the subtitle is stored only if none was held: "A : B"
    // gives "A" and, into an empty field, "B".
    const QString sub = SplitTitleSubtitle(r.Title);
    if (r.Title2.isEmpty()) r.Title2 = sub;
  }
  // 2 series
  if (r.Series.isEmpty() && Piece(body, QStringLiteral(">シリーズ名<"), 7, 500, p, true) &&
      Piece(p, QStringLiteral("http"), 4, 500, v)) {
    QString s;
    // The name is the text of the row's link, from the ">" that closes the tag holding the address
    // to the next "<". A row without a link gives no series.
    if (Piece(v, QStringLiteral(">"), 1, 300, s) && !s.isEmpty()) r.Series = CleanSeriesName(CutBefore(s, QStringLiteral("<")));
  }
  // 3-5 authors from the author headings
  for (int i = 0; i < 3; ++i) {
    // The heading is marked before the field is checked, so heading i belongs to author i even
    // when that author is already filled. With author 1 known, the second heading still goes to
    // author 2.
    if (!Piece(body, QStringLiteral(">著者標目<"), 6, 500, p, true)) break;
    if (!r.Author[i].isEmpty() || !Piece(p, QStringLiteral("http:"), 0, 500, v)) continue;
    QString name;
    if (Piece(v, QStringLiteral(">"), 1, 100, name) && CutBeforeOnly(name, QStringLiteral("<"), name))
      r.Author[i] = FoldAuthorName(name);
    // A repeated name is emptied, not closed up: headings A, A, B leave author 2 empty and B as
    // author 3. The comparison comes after folding, so differences in blanks between headings
    // don't count.
    if (i >= 1 && r.Author[i] == r.Author[0]) r.Author[i].clear();
    if (i == 2 && r.Author[i] == r.Author[1]) r.Author[i].clear();
  }
  // 6 author 1 from the author row
  if (r.Author[0].isEmpty() && Piece(body, QStringLiteral(">著者<"), 5, 500, p, true) &&
      Piece(p, QStringLiteral("http"), 0, 500, v)) {
    QString name;
    if (Piece(v, QStringLiteral(">"), 1, 100, name))
      r.Author[0] = name.contains(u' ') ? CutBefore(name, QStringLiteral(" ")) : CutBefore(name, QStringLiteral("<"));
  }
  // 7 publisher
  if (r.Publisher.isEmpty()) {
    if (Piece(body, QStringLiteral(">出版社<"), 5, 300, p, true) && Piece(p, QStringLiteral("<td>"), 4, 200, v))
      r.Publisher = CutBefore(v, QStringLiteral("<"));
  }
  // 8-10 extent: pages and size
  QString extent;
  if (Piece(body, QStringLiteral(">大きさ、容量等<"), 9, 300, p, true) && Piece(p, QStringLiteral("span>"), 5, 300, v))
    CutBeforeOnly(v, QStringLiteral("</span"), extent);
  // Example: "321p ; 19cm" gives pages "321", without the "p", and size "19cm". An extent without
  // "p ;" leaves the pages empty.
  if (!extent.isEmpty()) {
    if (r.Pages.isEmpty()) CutBeforeOnly(extent, QStringLiteral("p ;"), r.Pages);
    if (r.Size.isEmpty() && Piece(extent, QStringLiteral("; "), 2, 50, v)) r.Size = CutBefore(v, QStringLiteral("<"));
  }
  // 11 original title, 12 national bibliography number
  if (r.OriginalTitle.isEmpty() && Piece(body, QStringLiteral("注記原タイトル"), 9, 100, p))
    CutBeforeOnly(p, QStringLiteral("<th"), r.OriginalTitle);
  if (r.JpNumber.isEmpty() && Piece(body, QStringLiteral(">JP番号<"), 6, 100, p) && Piece(p, QStringLiteral("span>"), 5, 100, v))
    CutBeforeOnly(v, QStringLiteral("<"), r.JpNumber);
  // 13 price
  if (r.Price.isEmpty() && Piece(body, QStringLiteral(">価格<"), 4, 50, p)) {
    if (Piece(p, QStringLiteral("span>"), 5, 50, v)) {
      // "1200円" gives "1200". Without "円" the whole text up to "<" is taken.
      if (!CutBeforeOnly(v, QStringLiteral("円"), r.Price)) CutBeforeOnly(v, QStringLiteral("<"), r.Price);
    } else if (const qsizetype yen = p.indexOf(u'円'); yen >= 0) {
      // Without a span the amount stands just before "円", after the cell's ">".
      QString near = p.mid(qMax<qsizetype>(0, yen - 8), yen - qMax<qsizetype>(0, yen - 8));
      // At most 8 characters before "円" are looked at, so the tag's end has to be cut off:
      // "<td>1200円" yields "<td>1200" and then "1200".
      if (const qsizetype gt = near.lastIndexOf(u'>'); gt >= 0) near = near.mid(gt + 1);
      r.Price = near.trimmed();
    }
  }
  // 14-15 publication year
  if (r.PubDate.isEmpty() && Piece(body, QStringLiteral(">出版年月日"), 8, 100, p) && Piece(p, QStringLiteral("span>"), 5, 100, v))
    CutBeforeOnly(v, QStringLiteral("<"), r.PubDate);
  // The year row is read only if the full date row gave nothing.
  if (r.PubDate.isEmpty() && Piece(body, QStringLiteral(">出版年<"), 5, 50, p) && Piece(p, QStringLiteral("span>"), 5, 50, v))
    CutBeforeOnly(v, QStringLiteral("<"), r.PubDate);
  // 16 alternative title
  if (r.AltTitle.isEmpty() && Piece(body, QStringLiteral("別タイトル"), 0, 200, p)) {
    const qsizetype a = p.indexOf(QStringLiteral("<span>"));
    const qsizetype b = p.indexOf(QStringLiteral("</span>"));
    // Both tags must lie in the window, in this order; otherwise the field stays empty.
    if (a >= 0 && b > a) r.AltTitle = p.mid(a + 6, b - (a + 6));
  }
  // 17 subject and its link
  if (r.Subjects.isEmpty() && Piece(body, QStringLiteral(">件名（"), 10, 500, p, true) && Piece(p, QStringLiteral("http"), 0, 500, v)) {
    if (const qsizetype gt = v.indexOf(u'>'); gt >= 0) {
      r.SubjectLink = v.left(gt);
      // The subject is the link's text, at most 30 characters, cut at the closing tag together
      // with a blank before it.
      const QString s = Take(v, gt + 1, 30);
      r.Subjects = s.contains(QStringLiteral(" </a")) ? CutBefore(s, QStringLiteral(" </a")) : CutBefore(s, QStringLiteral("<"));
    }
  }
  // 18 classification
  if (r.Ndc.isEmpty() && Piece(body, QStringLiteral(">NDC（"), 5, 200, p) && Piece(p, QStringLiteral("td>"), 3, 20, v))
    r.Ndc = v.contains(QStringLiteral(" :")) ? CutBefore(v, QStringLiteral(" :")) : v.left(3);
  // 19 ISBN
  if (r.Isbn.isEmpty() && Piece(body, QStringLiteral(">ISBN<"), 6, 100, p) && Piece(p, QStringLiteral("span>"), 5, 50, v))
    r.Isbn = (v.contains(u'<') ? CutBefore(v, QStringLiteral("<")) : v.left(17)).trimmed();
  // 20-26 note and the parts of the reference
  auto text = [&](QString& field, const QString& label, const QString& inner, qsizetype m, int mode) {
    // The window starts 5 characters into the label, which is still inside a longer one such as
    // ">NS-MARC番号<". That does no harm, because the value is sought only after `inner`.
    if (field.isEmpty()) field = NormalizeFieldText(SpanValue(body, label, 5, 200, inner, m), mode);
  };
  // Read apart from the rows below because a note gets 500 characters, where their values get 150.
  if (r.GeneralNote.isEmpty())
    r.GeneralNote = NormalizeFieldText(SpanValue(body, QStringLiteral(">注記<"), 4, 500, QStringLiteral("td>"), 500), 0);
  text(r.PubPlace, QStringLiteral(">出版地<"), QStringLiteral("td>"), 150, 0);
  text(r.NsMarkNumber, QStringLiteral(">NS-MARC番号<"), QStringLiteral("span>"), 150, 1);
  text(r.NdlscNumber, QStringLiteral(">NDLC<"), QStringLiteral("span>"), 150, 1);
  text(r.Audience, QStringLiteral(">対象利用者<"), QStringLiteral("span>"), 150, 0);
  text(r.MaterialKind, QStringLiteral(">資料の種別<"), QStringLiteral("span>"), 150, 0);
  text(r.Language, QStringLiteral(">言語（"), QStringLiteral("td>"), 150, 0);
  // 27 classification keywords
  if (r.ClassKeyword.isEmpty() && Piece(body, QStringLiteral(">NDC（"), 5, 400, p) && Piece(p, QStringLiteral(" : "), 3, 350, v))
    r.ClassKeyword = ReplaceAllText(CutBefore(v, QStringLiteral("<")), QStringLiteral("．"), QStringLiteral("／"));
  // Comes last so that the parts of the reference read above are already in place.
  AssembleReference(r);
  return result;
}

}  // namespace lx::weblookup
