// The union catalogue's book page of an ISBN.
#include "platform/UrlText.h"
#include "weblookup/WebLookup.h"
#include "weblookup/WebText.h"

namespace lx::weblookup {

namespace {

// The text before the first of the markers, else the whole text (or nothing when `required`).
bool CutAt(const QString& w, std::initializer_list<const char16_t*> ends, bool required, QString& out) {
  bool found = false;
  // out is written even when the result is false, so a caller that must keep its old value passes
  // a local.
  out = BeforeFirstOf(w, ends, w, &found);
  return found || !required;
}

}  // namespace

QString WebLookup::SplitTitleAtHyphen(QString text, bool readingMode) {  // by value: callers pass Title itself
  // "A-B" leaves "A" in the chosen field of result_ and returns "B". Without a hyphen the field
  // stays and the returned text is empty.
  const qsizetype p = text.indexOf(QLatin1Char('-'));
  if (p < 0) return {};
  (readingMode ? result_.TitleReading : result_.Title) = text.left(p);
  return text.mid(p + 1);
}

int WebLookup::SearchUnionCatalogBook(const QString& isbn) {
  if (isbn.isEmpty()) return -1;
  Lniiurl = settings_.UnionCatalogBaseAddress + QStringLiteral("details/book/isbn/") +
            QString::fromLatin1(platform::PercentEncode(isbn.toUtf8())) + QStringLiteral(".html");
  // A failed fetch passes its own code on; -1 stands for an empty ISBN and -2 for the site's
  // not-found page.
  const int f = FetchWebPage(Lniiurl);
  if (f != 0) return f;
  UnionPageText = WebPageText;
  if (UnionPageText.contains(QStringLiteral("ページは見つかりませんでした"))) return -2;
  // The parser reads UnionPageText, and its markers, such as name=freetext without quotes, are
  // written for the stripped text. Parsing must therefore come after this step.
  UnionPageText = StripLayoutChars(StripHtmlTokens(UnionPageText));
  return ParseUnionCatalogBookPage();
}

// Reads the stripped page into result_. Most fields are filled only when still empty, so values
// from earlier sources win; the abstracts and summary candidate 1 are replaced each time. The
// return value is 1 even when nothing was found.
int WebLookup::ParseUnionCatalogBookPage() {
  WebSyosiResult& r = result_;
  const QString& page = UnionPageText;
  r.Abstracts[0].clear();
  r.Abstracts[1].clear();

  // Summary candidates: the free text and the main text.
  qsizetype i = page.indexOf(QStringLiteral("name=freetext"));
  if (i >= 0) {
    const QString w = Take(page, i + 14, 2000);
    const qsizetype j = w.indexOf(QStringLiteral("value="));
    if (j >= 0) CutAt(Take(w, j + 6, 2000), {u" /", u"/>"}, false, r.Abstracts[0]);
  }
  i = page.indexOf(QStringLiteral("detailMainText"));
  if (i >= 0) {
    bool found = false;
    const QString main = Before(Take(page, i + 14, 5000), QStringLiteral("</div>"), &found);
    const qsizetype j = main.indexOf(QStringLiteral("A>"));
    // The main text counts only when its closing "</div>" lies within the 5000 characters; the
    // free text above has no such condition.
    if (found && j >= 0) CutAt(Take(main, j + 2, 2000), {u" <", u"<p"}, false, r.Abstracts[1]);
  }
  // On equal length the free text wins. NormalizeWebResult later weighs this candidate by its
  // length against the others.
  r.SummaryCandidates[1] = r.Abstracts[1].size() > r.Abstracts[0].size() ? r.Abstracts[1] : r.Abstracts[0];

  if (r.TableOfContents.isEmpty() && (i = page.indexOf(QStringLiteral("[目次]"))) >= 0) {
    const QString w = Take(page, i + 5, 2000);
    const qsizetype j = w.indexOf(QStringLiteral("<li>"));
    if (j >= 0) {
      QString v;
      CutAt(Take(w, j + 4, 2000), {u" <", u"</"}, false, v);
      // The source note is added only to a found entry, so an empty one does not leave the note
      // standing alone. With it the text has at least 15 characters and passes the minimum of 6 in
      // NormalizeWebResult.
      if (!v.isEmpty()) r.TableOfContents = v + QStringLiteral("（BOOKデータベースより）");
    }
  }

  // The detail section.
  qsizetype s = page.indexOf(QStringLiteral("この本の情報"));
  if (s < 0) s = page.indexOf(QStringLiteral("sElements-002"));
  qsizetype e = -1;
  // The end markers are tried in this order and the first one found is kept. Without any the
  // section runs to the end of the page.
  for (const char16_t* m : {u">言語<", u">出版国<", u"書棚を選択して下さい"})
    if (e < 0) e = page.indexOf(QString::fromUtf16(m));
  if (e < 0) e = page.size();
  QString section = s >= 0 ? Take(page, s + 5, e - s - 5) : page;
  // Dropping "<td>" is what lets the row reader work. ">書名</th><td>value</td>" becomes
  // ">書名</th>value</td>", so the first ">" after the label stands right before the value. With the
  // tag left in, the cut at "<" would give an empty text.
  section = RemoveAllText(RemoveAllText(section, QStringLiteral("<td>")), QStringLiteral("\n"));

  // A row: label, first window, the "-" test, the value after the first ">" and its end marker.
  auto row = [&](const QString& label, int start, int window, bool dashTest, int second,
                 std::initializer_list<const char16_t*> ends, bool required, QString& out) -> bool {
    const qsizetype at = section.indexOf(label);
    if (at < 0) return false;
    const QString w = Take(section, at + start, window);
    // A cell ending in "-" counts as having no value; the row reports false and out stays as it
    // was.
    if (dashTest && w.contains(QStringLiteral("-</td>"))) return false;
    const qsizetype gt = w.indexOf(QLatin1Char('>'));
    if (gt < 0) return false;
    // Cutting into v keeps out unchanged when a required end marker is missing.
    QString v;
    if (!CutAt(Take(w, gt + 1, second), ends, required, v)) return false;
    out = v;
    return true;
  };

  if (r.Isbn.isEmpty()) {
    qsizetype at = section.indexOf(QStringLiteral(">ISBN/ISSN<"));
    int skip = 11;
    if (at < 0) {
      at = section.indexOf(QStringLiteral(">ISBN<"));
      skip = 6;
    }
    if (at >= 0) {
      const QString w = Take(section, at + skip, 50);
      // A 13-digit ISBN is looked for first; the "4" finds a ten-digit Japanese one. Without a "<"
      // in the window 17 characters are kept, room for thirteen digits and four hyphens.
      qsizetype k = w.indexOf(QStringLiteral("978"));
      if (k < 0) k = w.indexOf(QLatin1Char('4'));
      if (k >= 0) {
        const QString v = Take(w, k, 20);
        bool found = false;
        const QString cut = Before(v, QStringLiteral("<"), &found);
        r.Isbn = found ? cut : v.left(17);
      }
    }
  }
  // The row call fills Title inside the condition, and the split then runs on the new value: "A-B"
  // ends as Title "A" and Title2 "B". Without a hyphen Title2 becomes empty. A title from an
  // earlier source is not split.
  if (r.Title.isEmpty() && row(QStringLiteral(">書名<"), 4, 300, false, 300, {u"<"}, false, r.Title) &&
      !r.Title.isEmpty())
    r.Title2 = SplitTitleAtHyphen(r.Title, false);
  if (r.TitleReading.isEmpty() &&
      row(QStringLiteral(">書名ヨミ<"), 6, 500, false, 300, {u"<"}, false, r.TitleReading) &&
      !r.TitleReading.isEmpty())
    r.Title2Reading = SplitTitleAtHyphen(r.TitleReading, true);
  // Comes after the title row, since the split there may have supplied a second title; the
  // alternative title is then not read.
  if (r.Title2.isEmpty()) {
    const qsizetype at = section.indexOf(QStringLiteral(">書名別名<"));
    if (at >= 0) {
      const QString w = Take(section, at + 6, 500);
      // The marker with its blank is tried first, so the blank does not end up in the title.
      qsizetype k = w.indexOf(QStringLiteral("AltText> "));
      int skip = 9;
      if (k < 0) {
        k = w.indexOf(QStringLiteral("AltText>"));
        skip = 8;
      }
      QString v;
      if (k >= 0 && CutAt(Take(w, k + skip, 500), {u" </td", u"</td"}, true, v)) r.AltTitle = CleanSeparatorMarkup(v);
    }
  }
  if (r.Series.isEmpty()) row(QStringLiteral(">シリーズ名<"), 7, 500, true, 300, {u"<"}, false, r.Series);
  if (r.Publisher.isEmpty()) row(QStringLiteral(">出版元<"), 5, 500, true, 200, {u"<"}, false, r.Publisher);
  // The only row that requires its end marker: a date without "<" in the 50 characters is not
  // taken.
  if (r.PubDate.isEmpty()) row(QStringLiteral(">刊行年月<"), 6, 100, true, 50, {u"<"}, true, r.PubDate);
  if (r.Edition.isEmpty()) {
    const QString label = section.contains(QStringLiteral(">版表示<")) ? QStringLiteral(">版表示<") : QStringLiteral(">版<");
    // ".<" is tried before "<", so "第2版." loses its final period.
    row(label, 5, 200, true, 200, {u".<", u"<"}, false, r.Edition);
  }
  // The "p<" marker leaves the unit out: "345p" gives "345".
  if (r.Pages.isEmpty()) row(QStringLiteral(">ページ数<"), 6, 100, true, 200, {u"p<", u"</"}, false, r.Pages);
  if (r.Size.isEmpty()) row(QStringLiteral(">大きさ<"), 5, 100, true, 20, {u"</", u"<"}, false, r.Size);

  if (r.JpNumber.isEmpty() && (i = section.indexOf(QStringLiteral(">全国書誌番号<"))) >= 0) {
    const QString w = Take(section, i + 8, 700);
    qsizetype j = w.indexOf(QStringLiteral("nbn>"));
    if (j >= 0) {
      bool found = false;
      const QString v = BeforeFirstOf(Take(w, j + 4, 50), {u"<a", u"<"}, QString(), &found);
      if (found) r.JpNumber = v;
    }
    // The record id stands between "-I" and the next "-": "books/R1-I025-00 target" gives "025".
    // It is looked for only when the number above was still empty on entry, and an id already
    // present is kept.
    j = w.indexOf(QStringLiteral("books/"));
    if (j >= 0) {
      bool found = false;
      const QString part = BeforeFirstOf(Take(w, j + 6, 500), {u" target", u" "}, QString(), &found);
      const qsizetype k = part.indexOf(QStringLiteral("-I"));
      if (found && r.RecordId.isEmpty() && k >= 0) {
        bool dash = false;
        const QString id = Before(Take(part, k + 2, 20), QStringLiteral("-"), &dash);
        if (dash) r.RecordId = id;
      }
    }
  }
  return 1;
}

}  // namespace lx::weblookup
