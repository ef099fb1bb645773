#include "store/collection/IndexWords.h"

#include <QFile>

#include <algorithm>

#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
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

bool IsDeleted(char16_t c) {
  return c < 0x30 || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x3040)
         || (c >= 0x30FD && c <= 0x4DFF) || (c >= 0x9FBC && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20);
}

bool IsOpening(QChar c) { return c == u'「' || c == u'｢' || c == u'『'; }
bool IsClosing(QChar c) { return c == u'」' || c == u'｣' || c == u'』'; }

bool IsSingleKana(const QString& w) {
  if (w.size() != 1) return false;
  const char16_t c = w[0].unicode();
  return (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A0 && c <= 0x30FA) || (c >= 0xFF66 && c <= 0xFF9D);
}

enum class CharClass { Kana, Kanji, Katakana, Digit, Latin, Other };

CharClass ClassOf(char32_t c) {
  if ((c >= 0x3041 && c <= 0x309F) || c == 0x30A0 || c == 0x30FB || c == 0x30FC || c == 0x1B000)
    return CharClass::Kana;
  if ((c >= 0x4E00 && c <= 0x9FCF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x3400 && c <= 0x4DBF)
      || (c >= 0x20000 && c <= 0x2A6DF) || (c >= 0x2A700 && c <= 0x2B73F) || (c >= 0x2B740 && c <= 0x2B81F)
      || (c >= 0x2F800 && c <= 0x2FA1F))
    return CharClass::Kanji;
  if ((c >= 0x30A1 && c <= 0x30FA) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F))
    return CharClass::Katakana;
  if ((c >= u'0' && c <= u'9') || (c >= 0xFF10 && c <= 0xFF19)) return CharClass::Digit;
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0xFF21 && c <= 0xFF3A)
      || (c >= 0xFF41 && c <= 0xFF5A))
    return CharClass::Latin;
  return CharClass::Other;
}

// Removes the unit at `at` and the two units after it, taking a surrogate pair that the cut would split
// with it.
void RemoveMark(QString& w, qsizetype at) {
  qsizetype n = qMin<qsizetype>(3, w.size() - at);
  if (at + n < w.size() && w[at + n - 1].isHighSurrogate() && w[at + n].isLowSurrogate()) ++n;
  w.remove(at, n);
}

int LoadDictionary(const char* first, const char* second, QStringList& list) {
  list.clear();
  QString native = platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI\\") + QLatin1String(first));
  if (!QFile::exists(native)) native = platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI\\") + QLatin1String(second));
  QByteArray bytes;
  if (!platform::ReadWholeFile(native, bytes)) return -1;
  const QStringList lines = platform::SplitLines(platform::DecodeWithBom(bytes, platform::Encoding::Cp932));
  if (lines.isEmpty()) return -1;
  QStringList pool;
  for (const QString& line : lines)
    for (const QString& w : platform::SplitCommaText(line))
      if (!w.isEmpty()) pool.append(w);
  list = IndexWordCutter::DictionaryList(pool);
  return 0;
}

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
  for (QChar& c : out)
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
  return out;
}

bool IsCounterCharacter(QChar c) {
  static const QString kCounters = QStringLiteral("年月日時分秒章節回円千万億兆");
  return kCounters.contains(c);
}

int IndexWordCutter::LoadKanaZisyo() { return LoadDictionary("kana_zisyo.txt", "chkana.txt", fixedWords_); }
int IndexWordCutter::LoadDelZisyo() { return LoadDictionary("del_zisyo.txt", "delkotoba.txt", exclusionWords_); }

AuthorIndexName SplitAuthorIndexName(QString name) {
  name.replace(QChar(0x8140), QChar(0x81A0));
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
    if (out.given.contains(QLatin1Char('-'))) out.given.clear();
    break;
  }
  return out;
}

QStringList IndexWordCutter::DictionaryList(const QStringList& words) {
  QStringList sorted = words;
  platform::SortListText(sorted);
  for (qsizetype i = 0; i + 1 < sorted.size(); ++i)
    if (sorted[i + 1].startsWith(sorted[i])) sorted[i] = QStringLiteral("****");
  QStringList out;
  for (qsizetype i = sorted.size() - 1; i >= 2; --i)
    if (!sorted[i].startsWith(QLatin1Char('*'))) out.append(sorted[i]);
  return out;
}

void IndexWordCutter::InsertSorted(QStringList& list, const QString& s) {
  const auto it = std::upper_bound(list.begin(), list.end(), s, platform::ListTextLess);
  list.insert(it, s);
}

void IndexWordCutter::Clear() {
  words_.clear();
  segments_.clear();
}

QString IndexWordCutter::MarkWordBreaks(const QString& text, bool addJoined) {
  if (text.isEmpty()) return {};
  QString out;
  out.reserve(text.size());
  for (QChar ch : text) {
    const char16_t c = ch.unicode();
    if (IsSeparator(c)) out += QChar(kBreak);
    else if (c == u'.' || c == u'，' || c == kBreak) out += ch;
    else if (!IsDeleted(c)) out += ch;
  }
  if (addJoined) {
    QString joined = out;
    joined.remove(QChar(u'，'));
    joined.remove(QChar(kBreak));
    AddIndexWord(joined);
  }
  return out;
}

void IndexWordCutter::SplitSegments(const QString& text) {
  const QStringList pieces = text.split(QChar(kBreak));
  for (qsizetype i = 0; i < pieces.size(); ++i)
    InsertSorted(segments_, i + 1 < pieces.size() ? pieces[i] : LeftUnits(pieces[i], 300));
}

void IndexWordCutter::AddPhraseWords(const QString& text) {
  QString shown = text;
  for (QChar& c : shown)
    if (IsOpening(c) || IsClosing(c)) c = QLatin1Char('_');
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!IsOpening(text[i])) continue;
    qsizetype j = i + 1;
    while (j < text.size() && !IsClosing(text[j])) ++j;
    if (j >= text.size()) break;  // no closing bracket: no further phrase from this text
    const qsizetype len = j - i - 1;
    if (len >= 1 && len <= 14) InsertSorted(words_, shown.mid(i + 1, len));
    i = j;
  }
  for (const QString& w : fixedWords_)
    if (shown.contains(w)) InsertSorted(words_, w);
}

void IndexWordCutter::AddIndexWord(const QString& word) {
  QString w = word;
  for (;;) {
    bool found = false;
    for (const QChar mark : {QChar(u'*'), QChar(u'\u3000')}) {
      const qsizetype at = w.indexOf(mark);
      if (at >= 0) {
        RemoveMark(w, at);
        found = true;
      }
    }
    if (!found) break;
  }
  if (IsSingleKana(w)) return;
  InsertSorted(words_, LeftUnits(w, 13));
}

void IndexWordCutter::CutSegments() {
  for (qsizetype i = segments_.size() - 1; i >= 1; --i) {
    if (segments_[i].isEmpty()) segments_.removeAt(i);
    else if (!segments_[i - 1].isEmpty() && segments_[i].startsWith(segments_[i - 1])) segments_.removeAt(i - 1);
  }
  for (qsizetype i = 0; i < segments_.size(); ++i) {
    QString entry = segments_[i];
    for (const QString& ex : exclusionWords_) {
      const qsizetype at = entry.indexOf(ex);
      if (at >= 0) entry.remove(at, ex.size());
    }
    segments_[i] = entry;
    if (!entry.isEmpty()) CutSegmentWords(entry);
  }
}

void IndexWordCutter::CutSegmentWords(const QString& segment) {
  // Characters of the segment with their unit positions; a surrogate pair is one character.
  struct Char {
    qsizetype at;
    qsizetype len;
    CharClass cls;
  };
  QList<Char> chars;
  for (qsizetype i = 0; i < segment.size();) {
    char32_t cp = segment[i].unicode();
    qsizetype len = 1;
    if (segment[i].isHighSurrogate() && i + 1 < segment.size() && segment[i + 1].isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(segment[i], segment[i + 1]);
      len = 2;
    }
    chars.append({i, len, ClassOf(cp)});
    i += len;
  }
  const qsizetype n = chars.size();
  const auto cls = [&chars, n](qsizetype i) { return i >= 0 && i < n ? chars[i].cls : CharClass::Other; };
  const auto units = [&](qsizetype from, qsizetype to) {  // characters [from, to)
    return segment.mid(chars[from].at, chars[to - 1].at + chars[to - 1].len - chars[from].at);
  };

  // Numbers directly followed by a counter character.
  for (qsizetype i = 0; i < n;) {
    if (cls(i) != CharClass::Digit) {
      ++i;
      continue;
    }
    qsizetype j = i;
    while (cls(j) == CharClass::Digit) ++j;
    if (j < n && chars[j].len == 1 && IsCounterCharacter(segment[chars[j].at])) AddIndexWord(units(i, j + 1));
    i = j;
  }

  // A lone kanji starts no word.
  QList<CharClass> k(n);
  for (qsizetype i = 0; i < n; ++i) {
    k[i] = cls(i);
    if (k[i] == CharClass::Kanji && cls(i - 1) != CharClass::Kanji && cls(i + 1) != CharClass::Kanji)
      k[i] = CharClass::Other;
  }
  const auto kcls = [&k, n](qsizetype i) { return i >= 0 && i < n ? k[i] : CharClass::Other; };

  // Runs of two or more kanji, with the kana run after them.
  for (qsizetype i = 0; i < n;) {
    if (kcls(i) != CharClass::Kanji) {
      ++i;
      continue;
    }
    qsizetype j = i;
    while (kcls(j) == CharClass::Kanji) ++j;
    qsizetype end = j;
    while (kcls(end) == CharClass::Kana) ++end;
    AddIndexWord(units(i, end));
    i = j;
  }
}

}  // namespace lx::store
