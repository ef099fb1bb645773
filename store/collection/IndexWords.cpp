/*
 * Turns titles, author names and dictionary word lists into forms from which index words can be
 * taken. The functions share no state and don't call one another, so a caller chains them itself.
 * Each returns new text or a new list and leaves the caller's argument as it was. The small
 * character tests at the top decide what MarkWordBreaks keeps and where BracketPhrases starts and
 * stops.
 */
#include "store/collection/IndexWords.h"

#include "platform/TextCompare.h"
#include "store/collection/TextUnits.h"

namespace lx::store {
namespace {

constexpr char16_t kBreak = u'／';

bool IsSeparator(char16_t c) {
  switch (c) {
    case u'/': case u' ': case u';': case u'(': case u')': case u'[': case u']':
    case u'\u3000': case u'\u3001': case u'\u3002': case u'\u300C': case u'\u300D': case u'\u30FB':
    case u'\uFF08': case u'\uFF09': case u'\uFF1B': case u'\uFF3B': case u'\uFF3D':
    case u'\uFF61': case u'\uFF62': case u'\uFF63': case u'\uFF64': case u'\uFF65':
      return true;
    default:
      return false;
  }
}

// Kana up to U+30FC and kanji U+4E00 to U+9FBB lie in the gaps between these ranges and stay. Both
// halves of a surrogate pair fall in U+9FBC to U+FF0F, so a pair goes whole.
bool IsDeleted(char16_t c) {
  return c < 0x30 || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x3040)
         || (c >= 0x30FD && c <= 0x4DFF) || (c >= 0x9FBC && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20);
}

bool IsOpening(QChar c) { return c == u'「' || c == u'｢' || c == u'『'; }
bool IsClosing(QChar c) { return c == u'」' || c == u'｣' || c == u'』'; }

}  // namespace

QString FoldAsciiCase(const QString& text) {
  if (text.isEmpty()) return text;
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u >= 0xFF10 && u <= 0xFF19) c = QChar(u'0' + (u - 0xFF10));
    else if (u == 0xFF0E) c = QLatin1Char('.');
    else if (u == u',') c = QChar(u'，');
  }
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u >= 0xFF21 && u <= 0xFF3A) c = QChar(u'A' + (u - 0xFF21));
    else if (u >= 0xFF41 && u <= 0xFF5A) c = QChar(u'a' + (u - 0xFF41));
  }
  // Must follow the width pass: "Ａ" becomes "A" there and "a" here.
  for (QChar& c : out)
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
  return out;
}

AuthorIndexName SplitAuthorIndexName(QString name) {
  name.replace(QChar(0x2016), QChar(0x2225));
  qsizetype cut = name.indexOf(QChar(0x2225));
  if (cut < 0) cut = name.indexOf(QStringLiteral(" ("));
  if (cut >= 0) name = name.left(cut);
  static const QStringList kSeparators = {QStringLiteral("\u3000"), QStringLiteral("／"), QStringLiteral("，"),
                                          QStringLiteral("．"),     QStringLiteral(" _"), QStringLiteral("_"),
                                          QStringLiteral("  ")};
  AuthorIndexName out{name, {}};
  for (const QString& sep : kSeparators) {
    const qsizetype at = name.indexOf(sep);
    if (at < 0) continue;
    out.family = name.left(at);
    out.given = LeftUnits(name.mid(at + sep.size()), 100);
    const qsizetype comma = out.given.indexOf(QChar(u'，'));
    if (comma >= 0) out.given = out.given.left(comma);
    // Tested after the comma cut, so "山田，太郎，1950-" keeps "太郎", while "山田，1950-2000" is left with
    // the family name alone.
    if (out.given.contains(QLatin1Char('-'))) out.given.clear();
    break;
  }
  return out;
}

QString MarkWordBreaks(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar ch : text) {
    const char16_t c = ch.unicode();
    // The IsDeleted ranges also cover the separators, ".", "，" and "／", so these must be tested
    // first. "C++ 入門(上)" gives "C／入門／上／".
    if (IsSeparator(c)) out += QChar(kBreak);
    else if (c == u'.' || c == u'，' || c == kBreak) out += ch;
    else if (!IsDeleted(c)) out += ch;
  }
  return out;
}

QStringList BracketPhrases(const QString& text) {
  QStringList phrases;
  // Replaced one unit for one, so positions found in text also fit shown: "「a『b』" gives "a_b".
  QString shown = text;
  for (QChar& c : shown)
    if (IsOpening(c) || IsClosing(c)) c = QLatin1Char('_');
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!IsOpening(text[i])) continue;
    qsizetype j = i + 1;
    while (j < text.size() && !IsClosing(text[j])) ++j;
    if (j >= text.size()) break;  // no closing bracket: no further phrase from this text
    const qsizetype len = j - i - 1;
    if (len >= 1 && len <= 14) phrases.append(shown.mid(i + 1, len));
    i = j;
  }
  return phrases;
}

QStringList DictionaryList(const QStringList& words) {
  QStringList sorted = words;
  platform::SortListText(sorted);
  // Runs upwards so that sorted[i + 1] is still unmarked when compared: of "a", "ab", "abc" just
  // "abc" survives. Duplicates shrink to one the same way.
  for (qsizetype i = 0; i + 1 < sorted.size(); ++i)
    if (sorted[i + 1].startsWith(sorted[i])) sorted[i] = QStringLiteral("****");
  QStringList out;
  // Marked entries still count as positions: "a", "ab", "b", "c" gives "c", "b". Two words or
  // fewer give an empty list.
  for (qsizetype i = sorted.size() - 1; i >= 2; --i)
    if (!sorted[i].startsWith(QLatin1Char('*'))) out.append(sorted[i]);
  return out;
}

}  // namespace lx::store
