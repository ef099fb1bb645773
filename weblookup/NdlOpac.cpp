// The national library's OPAC: the record address, its redirect, the session address and the detail table.
#include "weblookup/WebLookup.h"
#include "weblookup/OpacFields.h"
#include "weblookup/WebText.h"

namespace lx::weblookup {

namespace {

// Changes one occurrence only; QString::replace with two strings would change all of them.
void ReplaceFirst(QString& t, const QString& what, const QString& with) {
  const qsizetype i = t.indexOf(what);
  if (i >= 0) t.replace(i, what.size(), with);
}

}  // namespace

QString WebLookup::ExtractOpacRedirectUrl(const QString& page) const {
  // indexOf() finds an empty string at position 0, so an unset prefix would match the start of any
  // page; it counts as not found instead.
  const qsizetype i = settings_.OpacRedirectPrefix.isEmpty() ? -1 : page.indexOf(settings_.OpacRedirectPrefix);
  if (i < 0) return {};
  return Before(Take(page, i, 500), QStringLiteral("';"));
}

QString WebLookup::ExtractOpacSessionUrl(const QString& page) const {
  const qsizetype i = settings_.OpacSessionPrefix.isEmpty() ? -1 : page.indexOf(settings_.OpacSessionPrefix);
  if (i < 0) return {};
  // The address begins with the prefix itself and ends before "&adjacent=", all within 500
  // characters.
  return Before(Take(page, i, 500), QStringLiteral("&adjacent="));
}

// Three pages are fetched in a chain, each address being read from the page before it, so every
// address must be taken out of WebPageText before the next fetch. Failed fetches pass on their own
// code. The others are -1 empty first page, -2 no redirect, -4 no session address, -6 no matching
// record, -7 no title row.
int WebLookup::SearchNdlOpac(const QString& recordPath) {
  int f = FetchWebPage(settings_.OpacBaseAddress + recordPath);
  if (f != 0) return f;
  if (WebPageText.isEmpty()) return -1;
  const QString redirect = ExtractOpacRedirectUrl(WebPageText);
  if (redirect.isEmpty()) return -2;
  // From here on a failure leaves no detail of an earlier search behind.
  OpacDetailPage.clear();
  OpacDetailBlock.clear();
  if ((f = FetchWebPage(redirect)) != 0) return f;
  const QString sessionUrl = ExtractOpacSessionUrl(WebPageText);
  if (sessionUrl.isEmpty()) return -4;
  if ((f = FetchWebPage(sessionUrl)) != 0) return f;
  OpacDetailPage = WebPageText;
  if (OpacDetailPage.contains(QStringLiteral("一致するデータは見つかりません"))) return -6;
  const qsizetype p = OpacDetailPage.indexOf(QStringLiteral(">タイトル<"));
  if (p < 0) return -7;
  const QString kForm = QStringLiteral("表示形式");
  qsizetype q = OpacDetailPage.indexOf(kForm);
  // The block has to end at a "表示形式" after the title row. One that stands before it is
  // overwritten, and the next one is used.
  if (q >= 0 && q < p) {
    Consume(OpacDetailPage, q);
    q = OpacDetailPage.indexOf(kForm);
  }
  // Without the end label the block runs almost to the end of the page.
  if (q < 0) q = OpacDetailPage.size() - 1;
  // ParseNdlOpacDetail reads this stripped block, so its labels and offsets fit the stripped text
  // and not the raw page; a change to either strip step can shift them.
  OpacDetailBlock = StripLayoutChars(StripHtmlTokens(Take(OpacDetailPage, p, q - p)));
  return ParseNdlOpacDetail();
}

void WebLookup::SplitOpacTitle(const QString& text) {
  // The added "." makes sure there is one to cut at. "A : B. 1" is cut to "A : B" before the split
  // into title and subtitle.
  SplitAtOpacColon(Before(text + QLatin1Char('.'), QStringLiteral(".")), result_.Title, result_.Title2);
}

void WebLookup::SplitOpacExtent(const QString& text) {
  WebSyosiResult& r = result_;
  // "321p ; 19cm" gives pages "321p" and size "19cm"; unlike the books page, the "p" is kept here.
  const qsizetype a = text.indexOf(QStringLiteral(" ; "));
  if (a >= 0) {
    if (r.Pages.isEmpty()) r.Pages = text.left(a);
    if (r.Size.isEmpty()) {
      QString s = Take(text, a + 3, 10);
      const qsizetype cm = s.indexOf(QStringLiteral("cm"));
      if (cm >= 0) s.truncate(cm + 2);
      r.Size = s;
    }
    return;
  }
  // Without " ; " the pages end after the "p", and the size is "cm" with the two characters before
  // it: "321p 19cm" gives "321p" and "19cm".
  const qsizetype p = text.indexOf(QStringLiteral("p "));
  if (r.Pages.isEmpty() && p >= 0) r.Pages = text.left(p + 1);
  const qsizetype cm = text.indexOf(QStringLiteral("cm"));
  if (r.Size.isEmpty() && cm >= 0) r.Size = Take(text, cm - 2, 4);
}

void WebLookup::SetOpacAuthor(const QString& text, int n) {
  QString name, reading;
  const qsizetype d = text.indexOf(QStringLiteral("||"));
  if (d >= 0) {
    name = text.left(d);
    reading = Take(text, d + 2, 20);
  } else {
    name = text.left(20);
  }
  for (QString* t : {&name, &reading}) {
    if (t->isEmpty()) continue;
    // The comma with a blank goes first; the other way round the bare comma would be replaced and
    // its blank would remain beside the new one.
    ReplaceFirst(*t, QStringLiteral(", "), QStringLiteral("　"));
    ReplaceFirst(*t, QStringLiteral(","), QStringLiteral(" "));
  }
  // Name and reading are written together or not at all, so a filled author never gets the reading
  // of another entry.
  if (n < 1 || n > 4 || !result_.Author[n - 1].isEmpty()) return;
  result_.Author[n - 1] = name;
  result_.AuthorReading[n - 1] = reading;
}

// Returns 1 whatever was found; that the page has a title row is checked by SearchNdlOpac
// beforehand. Single fields are filled only when empty, while notes and subjects are added to
// their lists.
int WebLookup::ParseNdlOpacDetail() {
  WebSyosiResult& r = result_;
  QString& B = OpacDetailBlock;
  std::array<QString, 5> summaries;
  int summaryCount = 0;
  // Empty texts take up no place, and anything beyond five is dropped.
  auto addSummary = [&](const QString& t) {
    if (!t.isEmpty() && summaryCount < 5) summaries[summaryCount++] = t;
  };
  QString w, c;
  // The counter folds the widths of the titles, readings, original title and series this page gives (its
  // clean-up leaves them); the registration's clean-up folds every field anyway.
  const bool counter = normalizeStyle == NormalizeStyle::Counter;
  const auto fold = [counter](std::initializer_list<QString*> fields) {
    if (counter)
      for (QString* f : fields) *f = FoldFullWidthAlnum(*f);
  };

  if (r.Title.isEmpty() && LabelWindow(B, QStringLiteral("=TAG"), 7, 500, w)) {
    const qsizetype k = w.indexOf(QStringLiteral("!--"));
    // The cut leaves the "<" of a "<!--" behind, which the bare "<" among the end marks below then
    // removes.
    if (k >= 0) w.truncate(k);
    SplitOpacTitle(BeforeFirstOf(w, {u".</", u" /<", u"</", u"<"}, w));
    fold({&r.Title, &r.Title2});
  }
  if (r.TitleReading.isEmpty() && LabelWindow(B, QStringLiteral(">タイトルよみ<"), 10, 500, w) &&
      LabelWindow(w, QStringLiteral("left>"), 5, 300, c)) {
    SplitOpacTitleReading(BeforeFirstOf(c, {u".<", u"<"}, c), r);
    fold({&r.TitleReading, &r.Title2Reading});
  }
  if (r.Edition.isEmpty() && LabelWindow(B, QStringLiteral(">版表示<"), 10, 100, w) && LabelWindow(w, QStringLiteral("left"), 6, 30, c))
    r.Edition = BeforeFirstOf(c, {u".</td>", u"</td>"}, c.left(10));
  if (r.Publisher.isEmpty() && LabelWindow(B, QStringLiteral(">出版事項<"), 10, 300, w) &&
      LabelWindow(w, QStringLiteral("left>"), 5, 200, c))
    SplitOpacPublication(BeforeFirstOf(c, {u".</td>", u"</td>"}, c), r);
  if ((r.Pages.isEmpty() || r.Size.isEmpty()) && LabelWindow(B, QStringLiteral(">形態"), 10, 300, w) &&
      LabelWindow(w, QStringLiteral("left"), 5, 50, c))
    SplitOpacExtent(BeforeFirstOf(c, {u".</td>", u"</td>"}, c));

  // Notes.
  const QString kNote = QStringLiteral(">注記<");
  const QString kLeft = QStringLiteral("left");
  const QString kCellEnd = QStringLiteral(".</td>");
  if (LabelWindow(B, kNote, 8, 1000, w, true)) {
    const qsizetype o = w.indexOf(QStringLiteral(">原タイトル"));
    // A notes row with an original title goes to that field and not to the notes. If the field is
    // already filled, the row is read as ordinary notes.
    if (o >= 0 && r.OriginalTitle.isEmpty()) {
      bool found = false;
      const QString v = Before(Take(w, o + 8, 200), kCellEnd, &found);
      if (found) {
        r.OriginalTitle = v;
        fold({&r.OriginalTitle});
      }
    } else {
      for (int k = 0; k < 2 && r.NoteCount < 10; ++k) {
        const qsizetype j = w.indexOf(kLeft);
        if (j < 0) break;
        // Overwrites this "left" so that the second pass reaches the next cell.
        Consume(w, j);
        bool found = false;
        const QString v = Before(Take(w, j + 5, 500), kCellEnd, &found);
        // Only a cell ending in ".</td>" within the 500 characters is kept. The loop's limit of 10
        // guards this write.
        if (found) r.NoteList[r.NoteCount++] = v;
      }
    }
  }
  // Looks for one more notes row; a window containing "文献あり." adds nothing.
  if (r.NoteCount < 10 && LabelWindow(B, kNote, 8, 1000, w, true) && !w.contains(QStringLiteral("文献あり.")) &&
      LabelWindow(w, kLeft, 5, 500, c)) {
    bool found = false;
    const QString v = Before(c, kCellEnd, &found);
    if (found) r.NoteList[r.NoteCount++] = v;
  }

  // Contents.
  if (LabelWindow(B, QStringLiteral(">内容細目<"), 8, 2000, w, true)) {
    QString x;
    if (!LabelWindow(w, kLeft, 5, 2000, x)) {
      addSummary(w);
    } else {
      bool found = false;
      const QString first = BeforeFirstOf(x, {u"</td>", u"<!--"}, QString(), &found);
      if (found) {
        addSummary(first);
        QString y;
        // `x` already begins after the first "left", so this finds the second cell.
        if (LabelWindow(x, kLeft, 5, 2000, y)) {
          bool yEnd = false;
          const QString second = BeforeFirstOf(y, {u"</td>", u"<!--"}, QString(), &yEnd);
          addSummary(yEnd ? second : x);
        }
      } else {
        addSummary(w);
        addSummary(x);
      }
    }
  }
  // Series.
  if (r.Series.isEmpty() && LabelWindow(B, QStringLiteral(">シリーズ<"), 10, 500, w) && LabelWindow(w, QStringLiteral("TAG"), 6, 300, c)) {
    QString s = BeforeFirstOf(c, {u" </A>", u"</A>"}, c);
    const qsizetype k = s.indexOf(QStringLiteral(" ;"));
    if (k >= 0) s.remove(k + 1, 1);
    ReplaceFirst(s, QStringLiteral(";"), QStringLiteral("　"));
    r.Series = s;
    fold({&r.Series});
  }
  // Synopsis.
  if (LabelWindow(B, QStringLiteral(">あらすじ<"), 20, 4000, w)) {
    qsizetype j = w.indexOf(QStringLiteral("left>"));
    if (j < 0) j = w.indexOf(QLatin1Char('>'));
    if (j >= 0) {
      QString s = Take(w, j + 5, 4000);
      s = BeforeFirstOf(s, {u"<!--"}, s.left(200));
      s = BeforeFirstOf(s, {u"</td", u"<", u")"}, s.left(100));
      addSummary(s);
    }
  }
  // Contents and synopsis compete for one place and the longest text wins. If all are empty, the
  // candidate already there is left alone.
  const QString best = Longest(summaries);
  if (!best.isEmpty()) r.SummaryCandidates[3] = CleanWebHtmlText(best, 0);

  // The ISBN ends at " :<" or at the cell's end; if neither is in the window, the first 17
  // characters are taken.
  if (r.Isbn.isEmpty() && LabelWindow(B, QStringLiteral(">ISBN<"), 10, 100, w) && LabelWindow(w, kLeft, 5, 30, c))
    r.Isbn = BeforeFirstOf(c, {u" :<", u"</td>"}, c.left(17));
  if (r.Price.isEmpty() && LabelWindow(B, QStringLiteral(">価格等<"), 10, 100, w) && LabelWindow(w, kLeft, 5, 20, c))
    r.Price = OpacPriceCell(c);
  if (r.JpNumber.isEmpty() && LabelWindow(B, QStringLiteral(">全国書誌番号<"), 10, 100, w) && LabelWindow(w, kLeft, 5, 30, c))
    r.JpNumber = BeforeFirstOf(c, {u"</td>"}, c.left(8));

  // Personal authors.
  if (LabelWindow(B, QStringLiteral(">個人著者標目<"), 150, 4000, w)) {
    for (int n = 1; n <= 4; ++n) {
      const qsizetype j = w.indexOf(QStringLiteral("TAG"));
      if (j < 0) continue;
      Consume(w, j);
      const QString x = Take(w, j + 6, 100);
      // An entry with neither a reading nor a comma and blank is not taken as a personal name, and
      // the list ends there.
      if (!x.contains(QStringLiteral("||")) && !x.contains(QStringLiteral(", "))) break;
      // `n` is the entry's place in the row, so an author already held makes SetOpacAuthor skip
      // the entry, not move it to the next place.
      SetOpacAuthor(BeforeFirstOf(x, {u"</A>", u"<"}, x.left(50)), n);
    }
  }

  // Subjects.
  auto addSubject = [&](const QString& s) {
    // Subjects beyond 30 are dropped without notice.
    if (r.SubjectCount < 30) r.SubjectList[r.SubjectCount++] = CleanWebHtmlText(s, 2);
  };
  if (LabelWindow(B, QStringLiteral(">普通件名<"), 10, 2000, w)) {
    // The 2000 characters can reach into the NDLC row, whose "TAG" entries would otherwise be read
    // as subjects.
    const qsizetype nd = w.indexOf(QStringLiteral(">NDLC<"));
    if (nd >= 0) w.truncate(nd);
    for (int k = 0; k < 3; ++k) {
      const qsizetype j = w.indexOf(QStringLiteral("TAG"));
      if (j < 0) break;
      Consume(w, j);
      const QString x = Take(w, j + 6, 200);
      bool found = false;
      const QString s = k < 2 ? BeforeFirstOf(x, {u"</A>", u"<"}, QString(), &found)
                              : BeforeFirstOf(x, {u"</A>"}, QString(), &found);
      if (found) addSubject(s);
    }
  }
  if (LabelWindow(B, QStringLiteral(">統一書名件名<"), 10, 500, w) && LabelWindow(w, QStringLiteral("TAG"), 6, 300, c)) {
    bool found = false;
    const QString s = BeforeFirstOf(c, {u"</A>", u"</td>"}, QString(), &found);
    if (found) addSubject(s);
  }
  if (LabelWindow(B, QStringLiteral(">非統制件名<"), 10, 200, w) && LabelWindow(w, kLeft, 5, 100, c)) {
    bool found = false;
    const QString s = Before(c, QStringLiteral("</td>"), &found);
    if (found) addSubject(s);
  }

  // The label has no closing "<", so a heading with more text after "NDC" matches too, while
  // ">NDLC<" does not.
  if (r.Ndc.isEmpty() && LabelWindow(B, QStringLiteral(">NDC"), 10, 300, w) && LabelWindow(w, QStringLiteral("TAG"), 6, 30, c))
    r.Ndc = BeforeFirstOf(c, {u"</A>", u"<"}, c.left(3));
  return 1;
}

}  // namespace lx::weblookup
