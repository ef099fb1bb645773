#pragma once
// The text routines the page parsers of the web lookup share: removal and replacement that repeat until
// nothing is left to change, the clean-up of fetched pages, the folding of full-width characters, the ISBN
// form of a lookup code and the query-value encoder of the authority search. Pure text to text, no state.
//
// "Delete every X" deletes the first X and starts again from the beginning until X no longer occurs, so an
// occurrence formed by a deletion goes too. A "pair loop" of X and Y repeats a pass that deletes the first X
// and then the first Y until a pass finds neither.
#include <QByteArray>
#include <QString>

#include <vector>

namespace lx::weblookup {

// ---- general routines ------------------------------------------------------------------------------------
QString RemoveAllText(const QString& text, const QString& what);
// Replaces every `what` by `with`; a `with` that contains `what` is replaced once per occurrence of the
// original text (never loops).
QString ReplaceAllText(const QString& text, const QString& what, const QString& with);
// "<div class=separater><hr /></div>" becomes "；", then every half-width blank is removed.
QString CleanSeparatorMarkup(const QString& text);
// The first lowercase x becomes X, every "-" is removed.
QString NormalizeIsbnText(const QString& text);
// The number of ASCII letters A-Z, a-z.
int CountAsciiLetters(const QString& text);

// ---- page clean-up ---------------------------------------------------------------------------------------
// Deletes character references and simple tags the cutters would trip over (nothing is decoded).
QString StripHtmlTokens(const QString& text);
// Deletes runs of eight and of four blanks, LF, CR, TAB, FF, double quotation marks and apostrophes.
QString StripLayoutChars(const QString& text);
// A mode step (2, 3, 4, 5, 9; other modes have none) and the common tail of tag removals.
QString CleanWebHtmlText(const QString& text, int mode);
// Full-width digits, letters, point and the listed symbols to half width; the half-width comma and blank to
// full width (so no value taken from a page can split a record field).
QString FoldFullWidthAlnum(const QString& text);
// Half-width blanks, commas, symbols and kana to their full-width forms (a kana with its voiced mark becomes
// one character); letters and digits, half or full width, stay as they are.
QString FoldHalfWidthToFullWidth(const QString& text);
// Mode 0: every "," and blank deleted. Other modes: " ; " and ", " become "；", "," "，", blank "　".
QString NormalizeFieldSeparators(int mode, const QString& text);
// "_", ";" and "　" become half-width blanks, in place.
void BlankMarkCharacters(QString& text);
// UTF-8 bytes of the text; A-Z a-z * @ . _ - kept, blank "+", every other byte (digits too) "%XX".
QByteArray EncodeUrlUtf8(const QString& text);

// Every place where `what` occurs in a text, found in one pass, for asking many times whether a part of the
// text holds it.
class OccurrenceList {
 public:
  OccurrenceList(const QString& text, const QString& what);
  // True when an occurrence lies wholly within the `length` characters from `start`.
  bool Within(qsizetype start, qsizetype length) const;
  // The first occurrence that lies wholly within them, or -1.
  qsizetype FirstWithin(qsizetype start, qsizetype length) const;

 private:
  std::vector<qsizetype> at_;
  qsizetype size_;
};

// ---- positional cutting (0-based positions; the parsers' offsets are relative and carry over) -------------
// n characters from `start`: empty when n <= 0 or start beyond the end; a start below 0 counts as 0.
QString Take(const QString& text, qsizetype start, qsizetype n);
// The text before the first `marker`; `found` tells whether it occurred (on false the result is empty).
QString Before(const QString& text, const QString& marker, bool* found = nullptr);
// The text before the first of `markers` that occurs (tried in order), else `fallback`.
QString BeforeFirstOf(const QString& text, std::initializer_list<const char16_t*> markers, const QString& fallback,
                      bool* found = nullptr);
// Overwrites the character at `pos` with "_" (a used label is not found again); nothing when out of range.
void Consume(QString& text, qsizetype pos);
// The longest of the texts, the first of equally long ones.
template <typename Container>
QString Longest(const Container& texts) {
  QString best;
  for (const QString& t : texts)
    if (t.size() > best.size()) best = t;
  return best;
}

}  // namespace lx::weblookup
