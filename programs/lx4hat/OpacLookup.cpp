/*
 * Looks a book up by ISBN in the national library's web search and fills a LookedUpBook from the
 * HTML. A first request finds the identifier of the book, a second fetches its detail page. The
 * detail section is cleared of simple tags and blanks, then each field is cut out between a fixed
 * label and an end mark. The label offsets and window lengths fit the stripped text, so the
 * stripping has to come before the parsing.
 */
#include "OpacLookup.h"

#include <vector>

#include "platform/UrlText.h"
#include "weblookup/WebText.h"

namespace lx::hat {

namespace {

using weblookup::Take;

// GET of one address as the lookup needs it: the whole body decoded from UTF-8. 0, or -1.
int FetchQuiet(platform::HttpSession& http, const weblookup::WebLookupSettings& s, const QString& address,
               QString& page) {
  page.clear();
  platform::HttpRequest req;
  req.url = address;
  req.connectTimeoutMs = s.connectTimeoutMs;
  req.timeoutMs = s.timeoutMs;
  req.maxBytes = weblookup::kMaxWebAnswerBytes;
  const platform::HttpResponse r = http.Get(req);
  // An HTTP error status counts as a failure, so an error page is never parsed as an answer.
  if (r.result != platform::kHttpOk || r.status >= 400) return -1;
  page = QString::fromUtf8(r.body);
  page.remove(QChar(0));
  return page.isEmpty() ? -1 : 0;
}

// Deletes every occurrence of each text, one pass per text.
QString RemoveEvery(QString t, std::initializer_list<const char*> texts) {
  for (const char* what : texts) t = weblookup::RemoveAllText(t, QString::fromUtf8(what));
  return t;
}

// Deletes each pair's texts until neither is left (each deletion repeated where it forms the text again).
QString RemovePairs(QString t, std::initializer_list<std::pair<const char*, const char*>> pairs) {
  // The third pass catches a first text formed by deleting the second: "<t</tr>r>" becomes "<tr>"
  // and then nothing.
  for (const auto& [a, b] : pairs) t = RemoveEvery(t, {a, b, a});
  return t;
}

// "Delete the first run of three blanks, then the first run of two, until neither is left", in one pass:
// a run only ever shrinks, so the first run of three or more and the first of two or more only move on.
QString ShortenBlankRuns(const QString& t) {
  struct Run {
    qsizetype start;
    int length;
  };
  std::vector<Run> runs;
  for (qsizetype i = 0; i < t.size();) {
    if (t[i] != u' ') {
      ++i;
      continue;
    }
    qsizetype j = i;
    while (j < t.size() && t[j] == u' ') ++j;
    runs.push_back({i, int(j - i)});
    i = j;
  }
  // Each round takes three blanks from the first run that has them, then two from the first that
  // has two. Alone, a run of 4 ends as 1, and a run of 5 disappears. The indexes need not go back,
  // as runs never grow.
  size_t first3 = 0, first2 = 0;
  for (;;) {
    while (first3 < runs.size() && runs[first3].length < 3) ++first3;
    while (first2 < runs.size() && runs[first2].length < 2) ++first2;
    if (first3 == runs.size() && first2 == runs.size()) break;
    if (first3 < runs.size()) runs[first3].length -= 3;
    while (first2 < runs.size() && runs[first2].length < 2) ++first2;
    if (first2 < runs.size()) runs[first2].length -= 2;
  }
  // Copies the text between the runs and puts each run back at its new length; start still refers
  // to the original text.
  QString out;
  out.reserve(t.size());
  qsizetype from = 0;
  for (const Run& r : runs) {
    out += QStringView(t).mid(from, r.start - from);
    out += QString(r.length, u' ');
    from = r.start;
    while (from < t.size() && t[from] == u' ') ++from;
  }
  out += QStringView(t).mid(from);
  return out;
}

QString UpTo(const QString& window, const QString& end, bool* found = nullptr) {
  return weblookup::Before(window, end, found);
}

}  // namespace

// The order counts: line breaks and table tags go first, so the blanks around them join into one
// run before the runs are shortened. Only tags without attributes are deleted, so a "<th" with
// attributes remains as the end mark for the parser.
QString StripOpacTags(const QString& text) {
  qsizetype a = 0, b = text.size();
  while (a < b && text[a].unicode() <= 0x20) ++a;
  while (b > a && text[b - 1].unicode() <= 0x20) --b;
  QString t = text.mid(a, b - a);
  t = RemovePairs(t, {{"<em class=\"highlight\"></em>", "\n"}, {"<tr>", "</tr>"}, {"<td>", "</td>"}, {"<th>", "</th>"}});
  t = ShortenBlankRuns(t);
  t = RemoveEvery(t, {"&#38;", " </A>", "</a>", "<br />"});
  t = RemovePairs(t, {{"<strong>", "</strong>"}, {"<span>", "</span>"}, {"</p>", "<p>"}});
  return RemoveEvery(t, {"&nbsp;"});
}

// A field whose label or end mark is missing keeps the value it had in book, so the caller should
// pass an empty one. The result depends on the title label alone: 1 with it, 0 without, even when
// other fields were filled.
int ParseOpacDetail(const QString& s, LookedUpBook& book) {
  if (s.isEmpty()) return -2;
  auto at = [&s](const char16_t* marker) { return s.indexOf(QString::fromUtf16(marker)); };
  bool titleFound = false;
  if (const qsizetype p = at(u">タイトル "); p >= 0) {
    const QString w = Take(s, p + 6, 300);
    bool found = false;
    const QString before = UpTo(w, QStringLiteral("<th"), &found);
    // The title is the one field taken without its end mark; it is then the whole window.
    book.title = found ? before : w;
    titleFound = true;
  }
  // The value starts after the next ">", which skips the tag between label and value.
  if (const qsizetype p = at(u">シリーズ名"); p >= 0) {
    const QString w = Take(s, p + 7, 500);
    const qsizetype gt = w.indexOf(QLatin1Char('>'));
    if (gt >= 0) {
      bool found = false;
      const QString v = UpTo(Take(w, gt + 1, 200), QStringLiteral("<th"), &found);
      if (found) book.series = weblookup::WebLookup::RemoveFirstEqualsSign(v);
    }
  }
  // The heading form of the author stands inside a link, so the search goes to "http:" first and
  // then to the end of that tag.
  if (const qsizetype p = at(u">著者標目<"); p >= 0) {
    const QString w = Take(s, p + 5, 500);
    const qsizetype h = w.indexOf(QStringLiteral("http:"));
    if (h >= 0) {
      const QString w2 = Take(w, h, 300);
      const qsizetype gt = w2.indexOf(QLatin1Char('>'));
      if (gt >= 0) {
        bool found = false;
        const QString v = UpTo(Take(w2, gt + 1, 100), QStringLiteral("<th"), &found);
        if (found) book.author = weblookup::WebLookup::FoldAuthorHeadingCommas(v);
      }
    }
  }
  // Comes after the heading form and replaces its author when both are present.
  if (const qsizetype p = at(u">著者<"); p >= 0) {
    const QString w = Take(s, p + 5, 500);
    const qsizetype gt = w.indexOf(QLatin1Char('>'));
    if (gt >= 0) {
      bool found = false;
      const QString v = UpTo(Take(w, gt + 1, 300), QStringLiteral("<th"), &found);
      if (found) book.author = v;
    }
  }
  if (const qsizetype p = at(u">出版社"); p >= 0) {
    const QString w = Take(s, p + 4, 300);
    bool found = false;
    const QString v = UpTo(w, QStringLiteral("<th"), &found);
    if (found) book.publisher = v;
    // The year is looked for inside the publisher's window and is the four characters after the
    // label and one more character.
    if (const qsizetype h = w.indexOf(QStringLiteral(">出版年")); h >= 0) book.year = Take(w, h + 5, 4);
  }
  if (const qsizetype p = at(u">JP番号"); p >= 0) {
    bool found = false;
    const QString v = UpTo(Take(s, p + 6, 10), QStringLiteral("<"), &found);
    if (found) book.zenkoku = v;
  }
  if (const qsizetype p = at(u">価格"); p >= 0) {
    bool found = false;
    const QString v = UpTo(Take(s, p + 4, 10), QStringLiteral("円"), &found);
    if (found) book.price = v;
  }
  // The full date label is only a fallback for a year that is still empty.
  if (book.year.isEmpty()) {
    if (const qsizetype p = at(u">出版年月日"); p >= 0) {
      bool found = false;
      const QString v = UpTo(Take(s, p + 8, 50), QStringLiteral("<"), &found);
      if (found) book.year = v;
    }
  }
  if (const qsizetype p = at(u">NDC（"); p >= 0) {
    const QString w = Take(s, p, 50);
    const qsizetype o = w.indexOf(QStringLiteral("）"));
    const qsizetype r = w.indexOf(QStringLiteral(" : "));
    // The class number stands between the closing bracket and " : ": ">NDC（9）913.6 : " gives
    // "913.6". Without the colon the five characters after the bracket are taken.
    if (o >= 0 && r > o) book.bunrui = w.mid(o + 1, r - o - 1);
    else if (o >= 0) book.bunrui = Take(w, o + 1, 5);
  }
  if (const qsizetype p = at(u">ISBN"); p >= 0) {
    bool found = false;
    const QString v = UpTo(Take(s, p + 5, 20), QStringLiteral("<"), &found);
    if (found) book.isbn = v.trimmed();
  }
  return titleFound ? 1 : 0;
}

// Returns the parser's 1, 0 or -2 when the detail section was reached, -3 when the first answer
// has no usable link, and -1 when a request fails or the section is not found. A failed request
// leaves message as it was.
int LookupOpacByIsbn(platform::HttpSession& http, const weblookup::WebLookupSettings& settings, const QString& isbn,
                     LookedUpBook& book, QString* message) {
  auto say = [message](const QString& text) {
    if (message) *message = text;
  };
  const QString& base = settings.NdlSearchBaseAddress;
  QString page;
  // The typed ISBN is a query value: encoded, so no character of it can change the address.
  if (FetchQuiet(http, settings, base + QStringLiteral("api/openurl?isbn=") +
                                     QString::fromLatin1(platform::PercentEncode(isbn.toUtf8())),
                 page) != 0)
    return -1;
  if (page.contains(QStringLiteral("maintenance"))) {
    say(kOpacMaintenanceText);
    return -3;
  }
  const qsizetype link = page.indexOf(QStringLiteral("books/R100000002-"));
  if (link < 0) {
    say(kOpacNoLinkText);
    return -3;
  }
  // Skips the 17 characters of the marker and the letter after it:
  // "books/R100000002-I000012345-00" gives "000012345". The letter and the "-00" are put back for
  // the second address.
  QString id = Take(page, link + 18, 12);
  if (const qsizetype dash = id.indexOf(u'-'); dash >= 0) id.truncate(dash);
  // Stored before the second request, so the identifier stays in book even when that request
  // fails.
  book.syosiId = id;
  // The identifier comes from the answer: only what can stand in a path goes into the next address.
  if (FetchQuiet(http, settings, base + QStringLiteral("books/R100000002-I") +
                                     QString::fromLatin1(platform::PercentEncode(id.toUtf8())) + QStringLiteral("-00"),
                 page) != 0)
    return -1;
  const qsizetype l = page.indexOf(QStringLiteral("詳細情報"));
  const qsizetype m = page.indexOf(QStringLiteral("本文ここまで"));
  if (l < 0 || m < 0) {
    say(kOpacNoDetailText);
    return -1;
  }
  // Cuts out what lies between the two headings, so labels elsewhere on the page cannot be taken
  // for fields.
  const QString section = weblookup::StripLayoutChars(StripOpacTags(Take(page, l + 4, m - l - 4)));
  return ParseOpacDetail(section, book);
}

}  // namespace lx::hat
