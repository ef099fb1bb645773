/*
 * Brings a gathered web result into its final form in place, and holds the text comparisons this
 * needs. NormalizeWebResult works in a fixed order: titles, pages, price and size first, then
 * authors, then notes and contents. Authors must be folded and marked before they are compared,
 * and duplicates must be gone before a creator statement looks for a free slot. The note steps
 * clear or rewrite entries of the result's candidate lists, so those lists change too. The style
 * decides which texts are folded and whether the author details survive.
 */
#include "weblookup/Normalize.h"

#include <array>

#include "weblookup/WebText.h"

namespace lx::weblookup {

namespace {

void ReplaceFirst(QString& t, const QString& what, const QString& with) {
  const qsizetype i = t.indexOf(what);
  if (i >= 0) t.replace(i, what.size(), with);
}

const QString kAmp = QStringLiteral("amp;");

// Optional blanks and a sign, then digits; 0 when there are none.
qint64 LeadingInteger(const QString& t) {
  // Reading stops once n has reached 1000000000000, so n stays below ten times that and cannot
  // overflow; further digits are ignored. Only ASCII digits count, so full-width ones must be
  // folded before the call.
  qsizetype i = 0;
  while (i < t.size() && t[i] == u' ') ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';
  qint64 n = 0;
  while (i < t.size() && t[i] >= u'0' && t[i] <= u'9' && n < 1000000000000LL) n = n * 10 + (t[i++].unicode() - u'0');
  return negative ? -n : n;
}

// Short entries are emptied, not removed, so the others keep their index; the contents note relies
// on entry 0 staying entry 0.
void DropShort(auto& list, qsizetype minimum) {
  for (QString& t : list)
    if (t.size() < minimum) t.clear();
}

// A "／" follows each joined entry, the last one too, and the callers' length tests include it. The
// duplicate test looks in the text joined so far, so an entry that is part of an earlier one is
// left out as well. With clean, the list entry itself is rewritten before the test.
QString JoinDistinct(auto& list, int count, bool clean) {
  QString out;
  for (int i = 0; i < count && i < int(list.size()); ++i) {
    if (list[i].isEmpty()) continue;
    if (clean) list[i] = CleanSubjectHeading(list[i]);
    if (!out.contains(list[i])) out += list[i] + QStringLiteral("／");
  }
  return out;
}

}  // namespace

int CompareAuthorNames(const QString& a, const QString& b) {
  if (a.isEmpty()) return 2;
  if (b.isEmpty()) return 0;
  if (a == b) return 1;
  // Marks the characters of b already paired, so a character occurring twice in a needs two in b
  // to count twice.
  QList<bool> used(b.size(), false);
  qsizetype matches = 0;
  for (QChar c : a) {
    for (qsizetype j = 0; j < b.size(); ++j) {
      if (!used[j] && b[j] == c) {
        used[j] = true;
        ++matches;
        break;
      }
    }
  }
  // Lengths 12 and 4 with four matches give 4 - 4 = 0, the same author; lengths 4 and 5 without a
  // match give 4 - 0 = 4, different authors.
  return qMin(a.size(), b.size()) - matches < 4 ? 1 : 0;
}

namespace {

// A name as the repeat check compares it: no blanks, separators, brackets, digits or dashes.
QString BareName(const QString& text) {
  static const QString kDropped = QStringLiteral(" 　,，、・･.．/／[]［］()（）-‐－–—?？;；:：");
  QString o;
  for (const QChar c : text) {
    if (c.isSpace() || c.isDigit() || kDropped.contains(c)) continue;
    o += c;
  }
  return o;
}

}  // namespace

bool RepeatsTakenAuthor(const QString& statement, const std::array<QString, 4>& authors) {
  const QString whole = BareName(statement);
  if (whole.isEmpty()) return false;
  QString name = whole;  // without the role word
  // Longer roles come before the one-character ones, so "作絵" is cut as a whole instead of leaving
  // "作" behind. Only the first role that fits is cut.
  static const char16_t* const kRoles[] = {u"作・絵", u"文・絵", u"作絵", u"文絵", u"編著", u"監修", u"原作", u"著者",
                                           u"作者", u"さく", u"ぶん", u"作", u"著", u"文", u"絵", u"画", u"訳", u"編", u"え"};
  for (const char16_t* role : kRoles) {
    // The statement has lost its "・" in BareName, so the role must lose it too: "作・絵" is compared
    // as "作絵".
    const QString r = BareName(QString::fromUtf16(role));
    // The size test leaves at least one character, so name is never empty.
    if (name.size() > r.size() && name.endsWith(r)) {
      name.chop(r.size());
      break;
    }
  }
  for (const QString& a : authors) {
    if (a.isEmpty()) continue;
    const QString bare = BareName(a);
    // The uncut form is compared too, for a taken name that itself ends in a role character. "宮沢賢治
    // 作" gives whole "宮沢賢治作" and name "宮沢賢治"; the latter equals the bare form of
    // "宮沢，賢治，1896-1933".
    if (bare == whole || bare == name) return true;
  }
  return false;
}

QString MarkAuthorSeparator(const QString& text) {
  if (text.isEmpty()) return text;
  QString t = text;
  // The kind of separator decides, not its position: in "宮沢 賢治/作" the "/" is replaced although the
  // blank comes earlier.
  for (char16_t c : {u'\u2016', u'／', u'/', u',', u' '}) {
    const qsizetype i = t.indexOf(QChar(c));
    if (i >= 0) {
      t[i] = QChar(u'，');
      break;
    }
  }
  return t;
}

QString CleanSubjectHeading(const QString& text) {
  QString t = text;
  const qsizetype e = t.indexOf(QStringLiteral("</"));
  if (e >= 0) t.truncate(e);
  // "日本文学--歴史</a>" has been cut to "日本文学--歴史" and becomes "日本文学－歴史"; a second "--" would stay.
  ReplaceFirst(t, QStringLiteral("--"), QStringLiteral("－"));
  ReplaceFirst(t, QStringLiteral("／"), QStringLiteral("－"));
  return t;
}

void NormalizeWebResult(WebSyosiResult& r, NormalizeStyle style) {
  const bool counter = style == NormalizeStyle::Counter;
  // The text fields the registration folds and the counter leaves as the sources gave them.
  const auto fold = [counter](const QString& t) { return counter ? t : FoldFullWidthAlnum(t); };
  // "amp;" is taken out in both styles, which turns "&amp;" into "&"; only the folding depends on
  // the style.
  for (QString* t : {&r.Title, &r.Title2, &r.TitleReading, &r.Title2Reading, &r.Series, &r.SeriesReading})
    if (!t->isEmpty()) *t = fold(RemoveAllText(*t, kAmp));

  if (!r.Pages.isEmpty()) {
    QString p = FoldFullWidthAlnum(r.Pages);
    // The comma with its blank is tried before the bare comma: "xii, 345p" becomes "xii+345p",
    // while the bare comma first would leave "xii+ 345p".
    ReplaceFirst(p, QStringLiteral("，　"), QStringLiteral("+"));
    ReplaceFirst(p, QStringLiteral(", "), QStringLiteral("+"));
    ReplaceFirst(p, QStringLiteral(","), QStringLiteral("+"));
    ReplaceFirst(p, QStringLiteral("，"), QStringLiteral("+"));
    r.Pages = p;
  }
  if (!r.Price.isEmpty()) {
    QString p = FoldFullWidthAlnum(r.Price);
    for (char16_t c : {u',', u'，', u' ', u'　'}) p.remove(QChar(c));
    qint64 n = LeadingInteger(p);
    // A leading character that is no digit, such as a currency sign, hides the number: "¥1500"
    // reads as 0, becomes "01500" and then reads as 1500. A text without digits ends as "0". The
    // empty test protects p[0].
    if (n == 0 && !p.isEmpty()) {
      p[0] = QLatin1Char('0');
      n = LeadingInteger(p);
    }
    r.Price = QString::number(n);
  }
  if (!r.PubDate.isEmpty()) r.PubDate = FoldFullWidthAlnum(r.PubDate);
  if (!r.Size.isEmpty()) {
    QString s = FoldFullWidthAlnum(r.Size);
    ReplaceFirst(s, QStringLiteral("，"), QStringLiteral("×"));
    ReplaceFirst(s, QStringLiteral(","), QStringLiteral("×"));
    r.Size = s;
  }
  for (QString& a : r.Author)
    if (!a.isEmpty()) a = MarkAuthorSeparator(fold(a));

  // Duplicate authors, names and readings compared separately.
  auto& A = r.Author;
  auto& R = r.AuthorReading;
  // The order matters, as each pair sees what earlier pairs changed. An empty first takes over
  // second, so names move towards slot 0: with only slot 3 filled, pair 2-3 moves the name to 2,
  // pair 1-2 to 1 and pair 0-1 to 0.
  const std::array<std::pair<QString*, QString*>, 13> pairs = {{
      {&A[2], &A[3]}, {&R[2], &R[3]}, {&A[1], &A[3]}, {&R[1], &R[3]}, {&A[0], &A[3]}, {&R[0], &R[3]},
      {&A[1], &A[2]}, {&R[1], &R[2]}, {&A[0], &A[2]}, {&R[0], &R[2]}, {&A[0], &A[1]}, {&R[0], &R[1]},
      {&r.CreatorText1, &r.CreatorText2}}};
  for (const auto& [first, second] : pairs) {
    const int c = CompareAuthorNames(*first, *second);
    if (c == 1) {
      second->clear();
    } else if (c == 2) {
      *first = *second;
      second->clear();
    }
  }
  // A statement that only names an author already taken leaves the free slot empty.
  for (QString* statement : {&r.CreatorText1, &r.CreatorText2})
    if (RepeatsTakenAuthor(*statement, A)) statement->clear();
  // This statement takes the first empty slot from 1 on, CreatorText2 from 2 on; slot 0 is not
  // filled here. A statement that finds no empty slot stays in its own field.
  if (!r.CreatorText1.isEmpty()) {
    for (int n : {1, 2, 3})
      if (A[n].isEmpty()) {
        A[n] = r.CreatorText1;
        r.CreatorText1.clear();
        break;
      }
  }
  if (!r.CreatorText2.isEmpty()) {
    for (int n : {2, 3})
      if (A[n].isEmpty()) {
        A[n] = r.CreatorText2;
        r.CreatorText2.clear();
        break;
      }
  }
  if (CountAsciiLetters(r.AltTitle) > 5) r.AltTitle.clear();

  // Notes from the note list, subjects.
  r.GeneralNote = JoinDistinct(r.NoteList, r.NoteCount, false);
  // The trailing "／" counts: a single note of four characters has size 5 and is dropped, one of
  // five stays.
  r.GeneralNote = r.GeneralNote.size() < 6 ? QString() : fold(r.GeneralNote);
  r.Subjects = JoinDistinct(r.SubjectList, r.SubjectCount, true);
  r.Subjects = r.Subjects.size() < 2 ? QString() : fold(r.Subjects);
  r.SubjectReadings = JoinDistinct(r.SubjectReadingList, r.SubjectReadingCount, true);
  r.SubjectReadings = r.SubjectReadings.size() < 2 ? QString() : fold(r.SubjectReadings);

  // Contents note.
  DropShort(r.SummaryCandidates, 6);
  QString contents;
  if (!r.SummaryCandidates[0].isEmpty()) contents = r.SummaryCandidates[0] + QStringLiteral("//");
  // Starting at 0 means another candidate is added only when it is longer than candidate 0. Sizes
  // 40, 10, 90, 30 give candidates 0 and 2; sizes 40, 10, 30, 20 give candidate 0 alone.
  int longest = 0;
  for (int i = 1; i < 4; ++i)
    if (r.SummaryCandidates[i].size() > r.SummaryCandidates[longest].size()) longest = i;
  if (longest > 0) contents += r.SummaryCandidates[longest] + QStringLiteral("//");
  contents = RemoveAllText(contents, QStringLiteral("&#034;"));
  // The length is tested again because the quote references are gone: a candidate of just "&#034;"
  // passes the minimum of 6 but leaves only "//" here, and the note stays empty.
  contents = contents.size() > 5 ? fold(RemoveAllText(contents, kAmp)) : QString();
  r.ContentsNote = contents;

  // General note from the notes group.
  DropShort(r.NoteCandidates, 6);
  const QString bestNote = Longest(r.NoteCandidates);
  // A note from the group replaces the joined note list; without one the joined text stays.
  if (!bestNote.isEmpty()) r.GeneralNote = bestNote;
  if (!r.GeneralNote.isEmpty()) r.GeneralNote = fold(RemoveAllText(r.GeneralNote, kAmp));

  // Author details.
  QString details = r.AuthorDetailCandidates[0];
  for (int i : {1, 2}) {
    const QString& c = r.AuthorDetailCandidates[i];
    if (!details.isEmpty() && !c.isEmpty()) details += QLatin1Char('\n') + c;
    else if (!c.isEmpty()) details = c;
  }
  if (!details.isEmpty()) {
    details = RemoveAllText(details, QStringLiteral("&#034;"));
    details = details.size() > 5 ? FoldFullWidthAlnum(RemoveAllText(details, kAmp)) : QString();
  }
  r.AuthorDetails = counter ? QString() : details;

  // Included works and the table of contents.
  if (r.TableOfContents.size() < 6) r.TableOfContents.clear();
  DropShort(r.WorksCandidates, 6);
  const QString works = Longest(r.WorksCandidates);
  // When both parts exist, the works end in "////" and a line break before the table of contents,
  // since "//" is added here and again below.
  QString included = works.isEmpty() ? QString() : works + QStringLiteral("//");
  if (!included.isEmpty() && !r.TableOfContents.isEmpty())
    included += QStringLiteral("//\r\n") + r.TableOfContents;
  else if (!r.TableOfContents.isEmpty())
    included = r.TableOfContents;
  if (!included.isEmpty())
    included = fold(RemoveAllText(RemoveAllText(included, kAmp), QStringLiteral("</li>")));
  r.IncludedWorks = included;

  if (!r.OriginalTitle.isEmpty()) r.OriginalTitle = fold(r.OriginalTitle);
}

}  // namespace lx::weblookup
