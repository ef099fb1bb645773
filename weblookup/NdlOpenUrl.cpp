// The national library's OpenURL lookup and the books page it leads to.
#include <QUrl>

#include <optional>
#include <vector>

#include "platform/UrlText.h"
#include "weblookup/NdlRecordLink.h"
#include "weblookup/WebLookup.h"
#include "weblookup/WebText.h"

namespace lx::weblookup {

namespace {

// One narrowing step: the next window starts `offset` characters after the start of the marker,
// not after its end. With "span>" and 5 it begins right behind the marker; with "http" and 0 it
// still holds the marker.
struct Inner {
  const char16_t* marker;
  int offset;
  int window;
};

// What Cut returns when the end markers are given but none is found: the whole window, nothing, or
// its first firstN characters.
enum class Missing { kWhole, kRequired, kFirst };

// Describes one value to Cut. `start` counts from the first character of the label, and `consume`
// uses the label up, so that the next Cut with it finds the following row.
struct BlockSpec {
  const char16_t* label;
  bool consume;
  int start;
  int window;
  std::vector<Inner> inners;
  std::vector<const char16_t*> ends;
  Missing missing = Missing::kWhole;
  int firstN = 0;
};

// Cuts one value out of the buffer: label, first window, the inner markers in turn, the end marker.
// Nothing when the label, an inner marker or a required end marker is missing.
std::optional<QString> Cut(QString& buffer, const BlockSpec& s) {
  const QString label = QString::fromUtf16(s.label);
  const qsizetype at = buffer.indexOf(label);
  if (at < 0) return std::nullopt;
  // The label is used up even when a later step fails, so a broken row is not met again. The
  // position stays valid afterwards.
  if (s.consume) Consume(buffer, at);
  QString w = Take(buffer, at + s.start, s.window);
  // Each marker is sought only in the window the previous one left, so the order of the inners
  // matters.
  for (const Inner& in : s.inners) {
    const qsizetype j = w.indexOf(QString::fromUtf16(in.marker));
    if (j < 0) return std::nullopt;
    w = Take(w, j + in.offset, in.window);
  }
  // End markers are tried in the order listed, not by where they stand: "  <" has to come before
  // "<", or the two blanks would stay in the value.
  for (const char16_t* e : s.ends) {
    const qsizetype k = w.indexOf(QString::fromUtf16(e));
    if (k >= 0) return w.left(k);
  }
  if (s.ends.empty() || s.missing == Missing::kWhole) return w;
  if (s.missing == Missing::kFirst) return w.left(s.firstN);
  return std::nullopt;
}

// Keeps year and month: "2011-04-15" becomes "2011/04". A bare "2011" is too short for the test on
// the fifth character and stays as it is.
QString DateOf(const QString& value) {
  QString d = value.left(7);
  if (d.size() >= 5 && d[4] == u'-') d[4] = QLatin1Char('/');
  return d;
}

// Strips blanks and control characters at both ends, but not a full-width blank, whose code is
// above 0x20. Text of nothing else comes back empty.
QString TrimControls(const QString& t) {
  qsizetype a = 0, b = t.size();
  while (a < b && t[a].unicode() <= 0x20) ++a;
  while (b > a && t[b - 1].unicode() <= 0x20) --b;
  return t.mid(a, b - a);
}

}  // namespace

QString WebLookup::NormalizeNoteItem(const QString& text, bool codeMode) {
  if (text.isEmpty()) return text;
  QString t = text;
  if (codeMode) {
    t.remove(QLatin1Char(' '));
    t.replace(QLatin1Char(','), QLatin1Char(';'));
  } else {
    t.replace(QLatin1Char(' '), QChar(u'　'));
    t.replace(QLatin1Char(','), QChar(u'，'));
  }
  return t;
}

// Shortens result_.Title and returns the subtitle. "ABC : DE " leaves "ABC" and returns "DE": nine
// characters, less three before the mark, three for it and the closing blank. Without " : " the
// title stays and the result is empty.
QString WebLookup::SplitBooksPageTitle(QString text) {  // by value: callers pass Title itself
  const qsizetype c = text.indexOf(QStringLiteral(" : "));
  if (c < 0) return {};
  result_.Title = text.left(c);
  // The page closes the title with one blank, which the subtitle leaves out.
  return Take(text, c + 3, text.size() - c - 4);
}

QString WebLookup::RemoveFirstEqualsSign(const QString& text) {
  QString t = text;
  const qsizetype i = t.indexOf(QLatin1Char('='));
  if (i >= 0) t.remove(i, 1);
  return t;
}

// Only the first two commas change: "A, B, 1900-" becomes "A B; 1900-". The second search starts
// from the beginning again because the first comma is gone by then.
QString WebLookup::FoldAuthorHeadingCommas(const QString& text) {
  QString t = text;
  qsizetype i = t.indexOf(QLatin1Char(','));
  if (i >= 0) t.remove(i, 1);
  i = t.indexOf(QLatin1Char(','));
  if (i >= 0) t[i] = QLatin1Char(';');
  return t;
}

int WebLookup::SearchNdlOpenUrl(const QString& isbn) {
  return OpenUrlStep(isbn, normalizeStyle == NormalizeStyle::Counter);
}

// Goes from the ISBN to the OpenURL answer, from its books link to the books page, and hands the
// detail part to ParseNdlBooksPage. `counter` changes only the result codes and whether a missing
// detail part is told to the user. A failed fetch returns its own code.
int WebLookup::OpenUrlStep(const QString& isbn, bool counter) {
  // The base address must end in "/", since "api/..." and "books" are joined straight onto it.
  const QString& base = settings_.NdlSearchBaseAddress;
  int f = FetchWebPage(base + QStringLiteral("api/openurl?isbn=") +
                       QString::fromLatin1(platform::PercentEncode(isbn.toUtf8())));
  if (f != 0) return f;
  // Kept as a copy because the fetch of the books page fills WebPageText again.
  const QString answer = WebPageText;
  // The counter's codes: -3 maintenance or no book path, -1 no detail part (said); the registration's: -2
  // maintenance, -3 no books link, -4 no "-00", -6 no detail block.
  if (answer.contains(QStringLiteral("maintenance"))) {
    if (session_.showMessage) session_.showMessage(QStringLiteral("現在NDLサーチはメンテナンス中の為利用できません！"));
    return counter ? -3 : -2;
  }
  const QUrl baseUrl(base);
  // The link is sought by host and port, without the scheme, so it matches whether the answer
  // writes http or https. port() is -1 when the address names none.
  QString host = baseUrl.host();
  if (baseUrl.port() > 0) host += QLatin1Char(':') + QString::number(baseUrl.port());
  const qsizetype link = answer.indexOf(host + QStringLiteral("/books/R"));
  // With an empty host the search would have accepted "/books/R" on any site.
  if (host.isEmpty() || link < 0) return -3;
  // The record part runs from the "/" before "R" ("/books" is not part of it), in today's form or the
  // older one with "-00".
  QString part;
  result_.RecordId.clear();
  // Skipping the host and the six characters of "/books" leaves text that starts with "/R", as
  // NdlBooksLinkPart requires.
  if (!NdlBooksLinkPart(Take(answer, link + host.size() + 6, 40), part, result_.RecordId)) return counter ? -3 : -4;
  f = FetchWebPage(base + QStringLiteral("books") + part);
  if (f != 0) return f;
  const qsizetype b = WebPageText.indexOf(QStringLiteral("詳細情報"));
  const qsizetype d = WebPageText.indexOf(QStringLiteral("本文ここまで"));
  if (b < 0 || d < 0) {
    if (!counter) return -6;
    if (session_.showMessage) session_.showMessage(QStringLiteral("書誌本文が見つかりません！ 1*"));
    return -1;
  }
  WebParseBuffer = StripLayoutChars(Take(WebPageText, b + 4, d - b - 4));
  return ParseNdlBooksPage();
}

// Fills the fields of result_ that are still empty, so values from an earlier source win. Returns
// 1 when the title row was read here, 0 when it was missing or a title was already there, and -2
// for an empty buffer.
int WebLookup::ParseNdlBooksPage() {
  WebSyosiResult& r = result_;
  // The three lists start anew with each page, unlike the single fields and the subjects, which
  // carry over.
  for (auto* list : {&r.NoteList, &r.PartTitles, &r.Abstracts})
    for (QString& s : *list) s.clear();
  r.NoteCount = r.PartTitleCount = r.AbstractCount = 0;
  QString& b = WebParseBuffer;
  if (b.isEmpty()) return -2;
  if (b.contains(QStringLiteral(">近刊図書："))) {
    r.Forthcoming = 1;
    r.SpecialNote = QStringLiteral("近刊図書");
  }
  int found = 0;
  std::optional<QString> v;

  if (r.Title.isEmpty() && b.contains(QStringLiteral(">タイトル<"))) {
    found = 1;
    v = Cut(b, {u">タイトル<", true, 6, 500, {{u"span>", 5, 400}}, {u"</"}});
    if (v) r.Title = *v;
    // Splitting also cuts the subtitle off Title, so this has to follow the assignment above.
    r.Title2 = SplitBooksPageTitle(r.Title);
  }
  if (r.Series.isEmpty()) {
    v = Cut(b, {u">シリーズ名<", true, 7, 500, {{u"http", 4, 500}}, {}});
    if (v) {
      const qsizetype gt = v->indexOf(QLatin1Char('>'));
      const QString after = gt >= 0 ? Take(*v, gt + 1, 300) : QString();
      // The added "<" makes sure an end is found, so a name cut off by the window is still taken.
      if (!after.isEmpty()) r.Series = RemoveFirstEqualsSign(Before(after + QLatin1Char('<'), QStringLiteral("<")));
    }
  }
  // Consuming the label lets each turn below read the next heading row. A slot that is already
  // filled is passed over without using up a row.
  const BlockSpec heading{u">著者標目<", true, 6, 500, {{u"http:", 0, 500}, {u">", 1, 100}}, {u"<"}, Missing::kRequired};
  for (int n = 0; n < 3; ++n) {
    if (!r.Author[n].isEmpty()) continue;
    if (!(v = Cut(b, heading))) continue;
    r.Author[n] = FoldAuthorHeadingCommas(*v);
    // A heading equal to an earlier author is blanked; later ones do not move up into its slot.
    for (int k = 0; k < n; ++k)
      if (r.Author[n] == r.Author[k]) r.Author[n].clear();
  }
  // The plain author row is only a fallback for when no heading gave a first author.
  if (r.Author[0].isEmpty() &&
      (v = Cut(b, {u">著者<", true, 5, 500, {{u"http", 0, 500}, {u">", 1, 100}}, {u"<"}})))
    r.Author[0] = *v;
  if (r.Publisher.isEmpty() && (v = Cut(b, {u">出版社<", true, 5, 300, {{u"<td>", 4, 200}}, {u"<"}})))
    r.Publisher = *v;
  // From "300p ; 22cm" the pages are "300p", up to and including the "p", and the size is "22cm",
  // all that follows "; ".
  QString extent;
  if ((v = Cut(b, {u">大きさ、容量等<", true, 9, 300, {{u"span>", 5, 300}}, {u"</span"}, Missing::kRequired})))
    extent = *v;
  if (r.Pages.isEmpty() && !extent.isEmpty()) {
    const qsizetype p = extent.indexOf(QStringLiteral("p ;"));
    if (p >= 0) r.Pages = extent.left(p + 1);
  }
  if (r.Size.isEmpty() && !extent.isEmpty()) {
    const qsizetype s = extent.indexOf(QStringLiteral("; "));
    if (s >= 0) r.Size = Take(extent, s + 2, 50);
  }
  if (r.OriginalTitle.isEmpty() && (v = Cut(b, {u"注記原タイトル", false, 9, 100, {}, {u"<th"}, Missing::kRequired})))
    r.OriginalTitle = *v;
  // The author biography is kept as an author-detail candidate, so that the normalisation keeps it.
  if (r.AuthorDetails.isEmpty() && r.AuthorDetailCandidates[1].isEmpty() &&
      (v = Cut(b, {u"著者略歴 : ", false, 7, 1000, {}, {u"</"}, Missing::kRequired})))
    r.AuthorDetailCandidates[1] = *v;
  if (r.Edition.isEmpty() && (v = Cut(b, {u"判型 : ", false, 5, 100, {}, {u"  <", u"<"}, Missing::kRequired})))
    r.Edition = *v;
  if (r.JpNumber.isEmpty() &&
      (v = Cut(b, {u">JP番号<", false, 6, 100, {{u"span>", 5, 100}}, {u"<"}, Missing::kRequired})))
    r.JpNumber = *v;
  // Ending at "円" first leaves only the amount: "1500円" gives "1500".
  if (r.Price.isEmpty() &&
      (v = Cut(b, {u">価格<", false, 4, 50, {{u"span>", 5, 50}}, {u"円", u"<"}, Missing::kRequired})))
    r.Price = *v;
  if (r.PubDate.isEmpty() &&
      (v = Cut(b, {u">出版年月日", false, 8, 100, {{u"span>", 5, 100}}, {u"<"}, Missing::kRequired})))
    r.PubDate = DateOf(*v);
  // The year row is asked only when the full date row gave nothing.
  if (r.PubDate.isEmpty() &&
      (v = Cut(b, {u">出版年<", false, 5, 50, {{u"span>", 5, 50}}, {u"<"}, Missing::kRequired})))
    r.PubDate = DateOf(*v);
  if (r.AltTitle.isEmpty()) {
    const qsizetype a = b.indexOf(QStringLiteral("別タイトル"));
    if (a >= 0) {
      const QString w = Take(b, a, 200);
      const qsizetype s = w.indexOf(QStringLiteral("<span>"));
      const qsizetype e = w.indexOf(QStringLiteral("</span>"));
      if (s >= 0 && e > s + 6) r.AltTitle = w.mid(s + 6, e - s - 6);
    }
  }
  // One subject is added for each page parsed, behind those already in the list, up to 30.
  if (r.SubjectCount < 30 &&
      (v = Cut(b, {u">件名（", true, 10, 500, {{u"http", 0, 500}, {u">", 1, 30}}, {u" </a", u"<"}})))
    r.SubjectList[r.SubjectCount++] = *v;
  // The class is the part before " :", so "913.6 : 文学" gives "913.6". The label is not consumed,
  // because the class keyword below reads the part after " : " from the same row.
  if (r.Ndc.isEmpty() &&
      (v = Cut(b, {u">NDC（", false, 5, 200, {{u"td>", 3, 20}}, {u" :"}, Missing::kFirst, 3})))
    r.Ndc = *v;
  if (r.Isbn.isEmpty() &&
      (v = Cut(b, {u">ISBN<", false, 6, 100, {{u"span>", 5, 50}}, {u"<"}, Missing::kFirst, 17})))
    r.Isbn = TrimControls(*v);
  if (r.NoteCount < 10 && (v = Cut(b, {u">注記<", false, 4, 500, {{u"td>", 3, 500}}, {u"<"}})))
    r.NoteList[r.NoteCount++] = *v;
  r.NoteCandidates[2].clear();
  // Notes shorter than six characters stay in NoteList but are left out of the joined candidate.
  for (const QString& n : r.NoteList)
    if (n.size() >= 6) r.NoteCandidates[2] += n + QStringLiteral("／");

  struct NoteItem {
    QString* field;
    const char16_t* label;
    const char16_t* inner;
    int innerOffset;
    bool code;
  };
  const NoteItem items[] = {{&r.PubPlace, u">出版地<", u"td>", 3, false},
                            {&r.NsMarkNumber, u">NS-MARC番号<", u"span>", 5, true},
                            {&r.NdlscNumber, u">NDLC<", u"span>", 5, true},
                            {&r.Audience, u">対象利用者<", u"span>", 5, false},
                            {&r.MaterialKind, u">資料の種別<", u"span>", 5, false},
                            {&r.Language, u">言語（", u"td>", 3, false}};
  // The shared start of 5 can fall inside a longer label such as ">NS-MARC番号<"; the inner marker
  // then fixes where the value begins.
  for (const NoteItem& it : items) {
    if (!it.field->isEmpty()) continue;
    if ((v = Cut(b, {it.label, false, 5, 200, {{it.inner, it.innerOffset, 150}}, {u"<"}})))
      *it.field = NormalizeNoteItem(*v, it.code);
  }
  if (r.ClassKeyword.isEmpty() && (v = Cut(b, {u">NDC（", false, 5, 400, {{u" : ", 3, 350}}, {u"<"}})))
    r.ClassKeyword = ReplaceAllText(*v, QStringLiteral("．"), QStringLiteral("／"));
  if (r.ClassKeyword.isEmpty() &&
      (v = Cut(b, {u">  内容 : ", false, 8, 100, {}, {u"  <", u"<"}, Missing::kRequired})))
    r.ClassKeyword = *v;
  if (r.SummaryCandidates[2].isEmpty() &&
      (v = Cut(b, {u">要約・抄録<", false, 7, 2000, {{u"span>", 5, 2000}}, {u"</"}, Missing::kFirst, 500})))
    r.SummaryCandidates[2] = *v;
  if (r.TableOfContents.isEmpty() &&
      (v = Cut(b, {u">目次<", false, 10, 3000, {{u"of_content>", 11, 3000}}, {u"</ul>"}, Missing::kFirst, 1000}))) {
    QString t = *v;
    // Opening tags go and each closing tag becomes "／", so "<li>A</li><li>B</li>" ends as "A／B／".
    for (const char* li : {"<li class=additional3>", "<li class=additional3_last>", "<li>"})
      t = RemoveAllText(t, QString::fromLatin1(li));
    r.TableOfContents = ReplaceAllText(t, QStringLiteral("</li>"), QStringLiteral("／"));
  }

  // The reference memo from the class keywords and the note items.
  if (!r.ClassKeyword.isEmpty()) r.References = QStringLiteral("分類キーワード：");
  // 1 is the default, 2 stands for recorded, electronic or video material, and 3 for magazines;
  // the magazine test comes last and so wins over 2.
  r.MaterialKindItem = 1;
  for (const char16_t* k : {u"録音", u"電子", u"映像"})
    if (r.MaterialKind.contains(QString::fromUtf16(k))) r.MaterialKindItem = 2;
  if (r.MaterialKind.contains(QStringLiteral("雑誌"))) r.MaterialKindItem = 3;
  const std::pair<QString*, const char16_t*> prefixes[] = {
      {&r.PubPlace, u"∥出版地："}, {&r.NsMarkNumber, u"∥NSマーク番号："}, {&r.NdlscNumber, u"∥NDLSC番号："},
      {&r.Audience, u"∥対象："},   {&r.MaterialKind, u"∥資料種別："},    {&r.Language, u"∥言語："}};
  // The prefix is written into the field itself, and filled fields survive to the next parse, so
  // the startsWith test keeps it from being added twice.
  for (const auto& [field, prefix] : prefixes)
    if (!field->isEmpty() && !field->startsWith(QString::fromUtf16(prefix))) field->prepend(QString::fromUtf16(prefix));
  r.References += r.ClassKeyword + r.PubPlace + r.NsMarkNumber + r.NdlscNumber + r.Audience + r.MaterialKind +
                  r.Language;
  return found;
}

}  // namespace lx::weblookup
