/*
 * Fetches a record page for its session path, asks for the detail page within that session, and
 * cuts the cleaned detail table into the fields of a KensakuResult. LookupNdlOpacRecord makes both
 * requests and leaves the table in OpacText, which ParseOpacDetailTable then reads label by label.
 * The title helpers look for half-width punctuation, so the title is folded to full width only
 * after it is split. Results go straight into the caller's record: a row that is not found leaves
 * its field as it was, except that the subject list starts empty.
 */
#include "weblookup/NdlOpacRecord.h"

#include "platform/UrlText.h"
#include "weblookup/KensakuText.h"
#include "weblookup/OpacFields.h"
#include "weblookup/UnionCatalogueBook.h"
#include "weblookup/WebText.h"

namespace lx::weblookup {

namespace {

// A session path of the OPAC: letters, digits, "-" and "_" only (it comes from the page and names a place
// on the host).
bool PlainSessionPath(const QString& path) {
  // An empty path, as in "jp/F/?func=find", names no session, so no query is built from it.
  if (path.isEmpty()) return false;
  // The limit of 128 keeps out letters and digits of other scripts, which isLetterOrNumber accepts
  // as well.
  for (QChar ch : path)
    if (!(ch.isLetterOrNumber() && ch.unicode() < 128) && ch != u'-' && ch != u'_') return false;
  return true;
}

// The width fold of the counter: half-width blanks, commas, symbols and kana become full width, so that no
// value of the page can split a field of a record.
QString Fold(const QString& text) { return FoldHalfWidthToFullWidth(text); }

void Append(QString& field, const QString& separator, const QString& text) {
  // Empty text adds no separator either, so a missing cell leaves no stray mark in the field.
  if (text.isEmpty()) return;
  field = field.isEmpty() ? text : field + separator + text;
}

// The value of a "must find" cell: the text before `end`, or false when the cell has none.
bool CellBefore(const QString& cell, const QString& end, QString& out) {
  bool found = false;
  out = Before(cell, end, &found);
  return found;
}

// A synopsis cell: cut at "&nbsp;", "</td>" or a line feed; its first 100 characters when it has none.
QString SynopsisCell(const QString& cell, bool* cut) {
  return BeforeFirstOf(cell, {u"&nbsp;", u"</td>", u"\n"}, cell.left(100), cut);
}

}  // namespace

// "Title : Sub.2 (Part)" is cut at the first ".": "Title : Sub" goes on to the colon split, and
// the rest "2 (Part)" gives volume "2" and note "Part". Without " (" after the dot, Volume and
// VolumeNote are not touched.
void SplitOpacTitle(const QString& text, KensakuResult& r) {
  QString main = text;
  const qsizetype dot = text.indexOf(u'.');
  if (dot >= 0) {
    main = text.left(dot);
    const QString rest = Take(text, dot + 1, 200);
    const qsizetype open = rest.indexOf(QStringLiteral(" ("));
    if (open >= 0) {
      r.Volume = rest.left(open);
      r.VolumeNote = BeforeFirstOf(Take(rest, open + 2, 150), {u")"}, Take(rest, open + 2, 150));
    }
  }
  SplitAtOpacColon(main, r.Title, r.Title2);
}

// "xii, 300p ; 22cm" gives pages "xii, 300p", joined to "xii+300p" at the end, and size "22cm".
// Without " ; ", as in "300p 22cm", the pages end at the first "p " and the size is the two
// characters before "cm" with "cm" itself.
void SplitOpacExtent(const QString& text, KensakuResult& r) {
  const qsizetype semicolon = text.indexOf(QStringLiteral(" ; "));
  if (semicolon >= 0) {
    r.Pages = text.left(semicolon);
    QString size = Take(text, semicolon + 3, 10);
    const qsizetype cm = size.indexOf(QStringLiteral("cm"));
    if (cm >= 0) size.truncate(cm + 2);
    r.Size = size;
  } else {
    const qsizetype p = text.indexOf(QStringLiteral("p "));
    if (p >= 0) r.Pages = text.left(p + 1);
    const qsizetype cm = text.indexOf(QStringLiteral("cm"));
    if (cm >= 0) r.Size = Take(text, cm - 2, 4);
  }
  // Roman and arabic pages: "xii, 300p" is "xii+300p".
  if (const qsizetype comma = r.Pages.indexOf(QStringLiteral(", ")); comma >= 0) r.Pages.replace(comma, 2, u'+');
}

void SplitOpacAuthorHeading(const QString& text, int k, KensakuResult& r) {
  // k counts from 1 while the arrays count from 0; a k outside 1-4 leaves the record untouched.
  if (k < 1 || k > 4) return;
  const qsizetype bars = text.indexOf(QStringLiteral("||"));
  r.Author[k - 1] = bars >= 0 ? text.left(bars) : text.left(20);
  r.AuthorReading[k - 1] = bars >= 0 ? Take(text, bars + 2, 20) : QString();
}

QString NdlOpacRecord::BuildOpacFindQuery(const QString& page, const QString& recordId) {
  const qsizetype session = page.indexOf(QStringLiteral("jp/F/"));
  if (session < 0 || recordId.isEmpty()) return {};
  const qsizetype find = page.indexOf(QStringLiteral("?func=find"), session);
  if (find < 0) return {};
  // "jp/F/" is five characters, so "jp/F/AB-1?func=find" yields the path "AB-1".
  const QString path = page.mid(session + 5, find - (session + 5));
  if (!PlainSessionPath(path)) return {};
  // The fixed part decodes to "001 = ", the search term that the encoded record ID completes.
  return path + QStringLiteral("?func=find-c&ccl_term=001%20%3D%20") + platform::EncodeAddressValue(recordId);
}

int NdlOpacRecord::LookupNdlOpacRecord(const QString& query) {
  const QString host = fetcher_.hosts().opac;
  if (fetcher_.FetchWebPageQuiet(host + QLatin1Char('/') + query) != 0) return -2;
  // The session path has to be read here, because the next fetch puts its own page into
  // FetchedPageText.
  const QString find = BuildOpacFindQuery(fetcher_.FetchedPageText, r_.RecordId);
  if (find.isEmpty()) return -3;
  // Clearing first means a detail page that does not arrive leaves empty text, so the search for
  // the title label fails and the result is -4.
  SecondPageText.clear();
  OpacText.clear();
  if (fetcher_.FetchWebPageQuiet(host + QStringLiteral("/F/") + find) == 0) {
    // Line ends as a memo keeps them.
    SecondPageText = fetcher_.FetchedPageText;
    // All line ends are brought to "\n" before the last step widens them; widening at once would
    // turn an existing "\r\n" into "\r\r\n".
    SecondPageText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    SecondPageText.replace(u'\r', u'\n');
    SecondPageText.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  }
  const qsizetype start = SecondPageText.indexOf(QStringLiteral(">タイトル<"));
  if (start < 0) return -4;
  const QString kForm = QStringLiteral("表示形式");
  QString page = SecondPageText;
  qsizetype end = page.indexOf(kForm);
  // The page may name "表示形式" once before the table. That mark is consumed and the next one sought;
  // start stays valid for this copy because consuming does not shift positions. When the next one
  // is missing or still lies before the table, the table runs to the end of the page.
  if (end >= 0 && end < start) {
    Consume(page, end);
    end = page.indexOf(kForm);
  }
  if (end < start) end = page.size();
  OpacText = SqueezeWebText(CleanWebHtmlTextOld(page.mid(start, end - start)));
  return ParseOpacDetailTable();
}

int NdlOpacRecord::ParseOpacDetailTable() {
  KensakuResult& r = r_;
  // T is OpacText itself, not a copy, so the calls that use up a label change the member. Fill
  // OpacText anew before parsing again.
  QString& T = OpacText;
  r.SubjectList.fill(QString());
  r.SubjectCount = 0;
  QString w, c, v;

  // Title, subtitle, volume and volume note.
  if (!LabelWindow(T, QStringLiteral("=TAG"), 7, 500, w)) return -9;
  w = BeforeFirstOf(w, {u"!--"}, w);
  SplitOpacTitle(BeforeFirstOf(w, {u".</", u" /<", u"</", u"<"}, w), r);
  // Folding has to wait until here: it would turn the half-width ".", ":" and " (" that the split
  // looks for into full width.
  r.Title = Fold(r.Title);
  r.Title2 = Fold(r.Title2.trimmed());

  // The pattern of most rows: a window after the row's label, then a smaller one after the cell's
  // "left" inside it, so that the search stays near its label. When either is missing the field is
  // not written.
  if (LabelWindow(T, QStringLiteral(">タイトルよみ<"), 10, 500, w) && LabelWindow(w, QStringLiteral("left>"), 5, 300, c)) {
    SplitOpacTitleReading(BeforeFirstOf(c, {u".<", u"<"}, c), r);
    r.TitleReading = Fold(r.TitleReading);
    r.Title2Reading = Fold(r.Title2Reading.trimmed());
  }
  if (LabelWindow(T, QStringLiteral(">版表示<"), 10, 100, w) && LabelWindow(w, QStringLiteral("left"), 6, 30, c))
    r.Edition = BeforeFirstOf(c, {u".</td>", u"</td>"}, c.left(10));
  if (LabelWindow(T, QStringLiteral(">出版事項<"), 10, 300, w) && LabelWindow(w, QStringLiteral("left>"), 5, 200, c))
    SplitOpacPublication(BeforeFirstOf(c, {u".</td>", u"</td>"}, c), r);
  if (LabelWindow(T, QStringLiteral(">形態"), 10, 300, w) && LabelWindow(w, QStringLiteral("left"), 5, 50, c))
    SplitOpacExtent(BeforeFirstOf(c, {u".</td>", u"</td>"}, c), r);

  // Notes: the first row holds the original title or one or two notes, the second row one more note
  // unless it is the bibliography note.
  const QString kNote = QStringLiteral(">注記<");
  const QString kLeft = QStringLiteral("left");
  const QString kCellEnd = QStringLiteral(".</td>");
  QStringList firstRow;  // the notes the first row's window took, which may reach into the second row
  if (LabelWindow(T, kNote, 8, 1000, w, true)) {
    if (LabelWindow(w, QStringLiteral(">原タイトル"), 8, 200, c)) {
      if (CellBefore(c, kCellEnd, v)) r.OriginalTitle = Fold(v);
    } else {
      // The first note is assigned, replacing any general note the record held; the later ones are
      // appended.
      if (LabelWindow(w, kLeft, 5, 500, c, true) && CellBefore(c, kCellEnd, v)) firstRow << (r.GeneralNote = v);
      if (LabelWindow(w, kLeft, 5, 500, c, true) && CellBefore(c, kCellEnd, v)) {
        Append(r.GeneralNote, QStringLiteral("／ "), v);
        firstRow << v;
      }
    }
  }
  // The first window may already have read this row's note, so a note found in firstRow is not
  // added twice. With "A" and "B" taken before, a second row "B" changes nothing, while "C" gives
  // "A／ B／C".
  if (LabelWindow(T, kNote, 8, 1000, w, true) && !w.contains(QStringLiteral("文献あり.")) && LabelWindow(w, kLeft, 5, 500, c) &&
      CellBefore(c, kCellEnd, v) && !firstRow.contains(v))
    Append(r.GeneralNote, QStringLiteral("／"), v);
  // Folding the joined text also widens the blank in the "／ " separator.
  if (!r.GeneralNote.isEmpty()) r.GeneralNote = Fold(r.GeneralNote);

  // Contents: the row and the continuation cell after it. A cell without its end is not taken.
  if (LabelWindow(T, QStringLiteral(">内容細目<"), 8, 2000, w, true)) {
    const qsizetype left = w.indexOf(kLeft);
    if (left >= 0) {
      QString working;
      // The empty fallback is what drops a cell without an end mark, since Append ignores empty
      // text.
      working = BeforeFirstOf(Take(w, left + 5, 2000), {u"</td>", u"<!--"}, QString());
      const qsizetype next = w.indexOf(kLeft, left + kLeft.size());
      if (next >= 0) Append(working, QStringLiteral("／"), BeforeFirstOf(Take(w, next + 5, 2000), {u"</td>", u"<!--"}, QString()));
      Append(r.ContentsNote, QStringLiteral("／"), Fold(working));
    }
  }

  if (LabelWindow(T, QStringLiteral(">シリーズ<"), 10, 500, w) && LabelWindow(w, QStringLiteral("TAG"), 6, 300, c)) {
    QString s = BeforeFirstOf(c, {u" </A>", u"</A>"}, c);
    if (const qsizetype k = s.indexOf(QStringLiteral(" ;")); k >= 0) s.remove(k + 1, 1);
    if (const qsizetype k = s.indexOf(u';'); k >= 0) s[k] = u'　';
    r.Series = Fold(s);
  }

  // Synopsis: one or two cells, added to the contents.
  if (LabelWindow(T, QStringLiteral(">あらすじ<"), 10, 2000, w) && LabelWindow(w, kLeft, 5, 2000, c)) {
    bool cut = false;
    QString working = SynopsisCell(c, &cut);
    QString second;
    // A second cell is sought only when the first one ended at a mark; otherwise c is just a
    // cut-off piece of the first cell.
    if (cut && LabelWindow(c, kLeft, 5, 1000, second)) working += QStringLiteral("　") + SynopsisCell(second, nullptr);
    Append(r.ContentsNote, QStringLiteral("／"), Fold(CleanWebHtmlText(working, 0)));
  }

  if (LabelWindow(T, QStringLiteral(">ISBN<"), 10, 100, w) && LabelWindow(w, kLeft, 5, 30, c))
    r.Isbn = BeforeFirstOf(c, {u" :<", u"</td>"}, c.left(17));
  if (LabelWindow(T, QStringLiteral(">価格等<"), 10, 100, w) && LabelWindow(w, kLeft, 5, 20, c)) r.Price = OpacPriceCell(c);
  if (LabelWindow(T, QStringLiteral(">全国書誌番号<"), 10, 100, w) && LabelWindow(w, kLeft, 5, 30, c))
    r.JpNumber = BeforeFirstOf(c, {u"</td>"}, c.left(8));

  // Up to four personal author headings; a link that is no heading ends them.
  if (LabelWindow(T, QStringLiteral(">個人著者標目<"), 150, 4000, w)) {
    for (int k = 1; k <= 4; ++k) {
      // The last argument uses up the link found, so each turn moves on to the next heading.
      if (!LabelWindow(w, QStringLiteral("TAG"), 6, 100, c, true)) break;
      if (!c.contains(QStringLiteral("||")) && !c.contains(QStringLiteral(", "))) break;
      SplitOpacAuthorHeading(BeforeFirstOf(c, {u"</A>", u"<"}, c.left(50)), k, r);
    }
  }

  // Subjects past kOpacMaxSubjects are dropped without notice. The three rows below add at most
  // five: three common, one uniform title, one uncontrolled.
  auto addSubject = [&r](const QString& s) {
    if (r.SubjectCount < kOpacMaxSubjects) r.SubjectList[r.SubjectCount++] = CleanWebHtmlText(s, 2);
  };
  if (LabelWindow(T, QStringLiteral(">普通件名<"), 10, 2000, w)) {
    // Cutting at ">NDLC<" keeps the links of the classification row from being read as subjects.
    w = BeforeFirstOf(w, {u">NDLC<"}, w);
    for (int k = 0; k < 3; ++k) {
      if (!LabelWindow(w, QStringLiteral("TAG"), 6, 200, c, true)) break;
      bool cut = false;
      const QString s = k < 2 ? BeforeFirstOf(c, {u"</A>", u"<"}, QString(), &cut) : BeforeFirstOf(c, {u"</A>"}, QString(), &cut);
      // A subject without its closing mark is skipped, but the loop still goes on to the next
      // link.
      if (cut) addSubject(s);
    }
  }
  if (LabelWindow(T, QStringLiteral(">統一書名件名<"), 10, 500, w) && LabelWindow(w, QStringLiteral("TAG"), 6, 300, c)) {
    bool cut = false;
    const QString s = BeforeFirstOf(c, {u"</A>", u"</td>"}, QString(), &cut);
    if (cut) addSubject(s);
  }
  if (LabelWindow(T, QStringLiteral(">非統制件名<"), 10, 200, w) && LabelWindow(w, kLeft, 5, 100, c) && CellBefore(c, QStringLiteral("</td>"), v))
    addSubject(v);

  if (LabelWindow(T, QStringLiteral(">NDC"), 10, 300, w) && LabelWindow(w, QStringLiteral("TAG"), 6, 30, c))
    r.Ndc = BeforeFirstOf(c, {u"</A>", u"<"}, c.left(3));

  // Subjects is rebuilt only when this parse found some, with "／" after each one: "A" and "B" give
  // "A／B／".
  if (r.SubjectCount > 0) {
    r.Subjects.clear();
    for (int k = 0; k < r.SubjectCount; ++k)
      if (!r.SubjectList[k].isEmpty()) r.Subjects += r.SubjectList[k] + QStringLiteral("／");
  }
  return 0;
}

}  // namespace lx::weblookup
