/*
 * Turns the item texts of one record into index words in two stages. Item calls put finished words
 * straight into the sorted word list and queue text pieces in the sorted segment list;
 * ApplySegmentDictionaries then collapses the segments, collects dictionary words from them and
 * cuts them by character class. Words from both stages pass through AddIndexWord, except bracket
 * phrases and fixed words, which go in uncut. Clear comes before each record and
 * ApplySegmentDictionaries after its last item text, since segments queued later would stay uncut.
 */
#include "store/collection/IndexWordCutting.h"

#include <algorithm>
#include <vector>

#include "platform/TextCompare.h"
#include "store/collection/TextUnits.h"

namespace lx::index {
namespace {

constexpr char16_t kSegmentBreak = u'／';
constexpr qsizetype kLongSegmentList = 32768;

bool IsSingleKana(char16_t c) {
  return (c >= 0xFF66 && c <= 0xFF9D) || (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A0 && c <= 0x30FA);
}

}  // namespace

// The full-width long mark ー is class 4 here but the half-width one is class 3. A surrogate half
// matches no range and gets 0, so a character outside the basic plane breaks a word.
int IndexCharClass(char16_t c) {
  if ((c >= 0x3041 && c <= 0x309F) || c == 0x30A0 || c == 0x30FB || c == 0x30FC) return 4;
  if ((c >= 0x4E00 && c <= 0x9FCF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x3400 && c <= 0x4DBF)) return 5;
  if ((c >= 0x30A1 && c <= 0x30FA) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F)) return 3;
  if ((c >= u'0' && c <= u'9') || (c >= 0xFF10 && c <= 0xFF19)) return 1;
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0xFF21 && c <= 0xFF3A) ||
      (c >= 0xFF41 && c <= 0xFF5A))
    return 2;
  return 0;
}

bool IsIndexCounter(char16_t c) {
  static const QString kCounters = QStringLiteral("年月日時分秒章節回円千万億兆");
  return kCounters.contains(QChar(c));
}

qsizetype FindSubjectSeparator(const QString& text, qsizetype from) {
  const qsizetype half = text.indexOf(QStringLiteral(" -- "), from);
  const qsizetype full = text.indexOf(QStringLiteral("\u3000--\u3000"), from);
  // When neither form occurs, full is returned and is itself -1.
  return half < 0 ? full : full < 0 ? half : std::min(half, full);
}

void InsertListSorted(QStringList& list, const QString& s) {
  // The binary search needs the list already in ListTextLess order, so code that edits words() or
  // segments() directly must keep that order.
  list.insert(std::upper_bound(list.begin(), list.end(), s, platform::ListTextLess), s);
}

void InsertListSortedOnce(QStringList& list, const QString& s) {
  const auto it = std::lower_bound(list.begin(), list.end(), s, platform::ListTextLess);
  // Different strings can compare equal in list order, so the whole run of equals is checked for
  // an exact match.
  for (auto j = it; j != list.end() && platform::CompareListText(*j, s) == 0; ++j)
    if (*j == s) return;
  list.insert(it, s);
}

ContainedWordFinder::ContainedWordFinder(const QStringList& keys) : keys_(keys) {
  // An empty key goes into neither hash and is never found, but it keeps its place so that the
  // indices still match the caller's list.
  for (qsizetype i = 0; i < keys_.size(); ++i) {
    const QString& k = keys_[i];
    // A longer key is hashed by its first unit in the high 16 bits and its second in the low 16:
    // 図書 (U+56F3 U+66F8) gives 0x56F366F8.
    if (k.size() == 1) byFirst_[k.at(0).unicode()].append(static_cast<int>(i));
    else if (k.size() > 1) byPair_[quint32(k.at(0).unicode()) << 16 | k.at(1).unicode()].append(static_cast<int>(i));
  }
}

QList<int> ContainedWordFinder::Find(const QString& text) const {
  QList<int> found;
  if (keys_.isEmpty()) return found;
  // Keys are looked up by their first two units (one for keys of one unit), so only the keys that can
  // begin at a place are compared there.
  const auto take = [&](const QList<int>& candidates, qsizetype at) {
    const QStringView rest = QStringView(text).mid(at);
    for (const int i : candidates)
      if (rest.startsWith(keys_[i]) && !found.contains(i)) found.append(i);
  };
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (!byFirst_.isEmpty()) {
      const auto it = byFirst_.constFind(text.at(at).unicode());
      if (it != byFirst_.cend()) take(*it, at);
    }
    if (at + 1 < text.size()) {
      const auto it = byPair_.constFind(quint32(text.at(at).unicode()) << 16 | text.at(at + 1).unicode());
      if (it != byPair_.cend()) take(*it, at);
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The finders hold copies of the keys while their results index into the dictionary lists, which
// are held by reference. The dictionaries must therefore outlive the cutter and keep their order
// and size.
IndexBuildCutter::IndexBuildCutter(const IndexDictionaries& dictionaries, QStringList& unadopted)
    : dictionaries_(dictionaries), unadopted_(unadopted), kana_(dictionaries.kana) {
  QStringList keys;
  // A compound entry "A/B/C" is looked up by A and yields B and C. Keys and parts are appended in
  // step, so one index serves both.
  for (const QString& entry : dictionaries.hukugougo) {
    compoundParts_.append(entry.split(QLatin1Char('/')));
    keys.append(compoundParts_.last().first());
  }
  compounds_ = ContainedWordFinder(keys);
}

// The unadopted kanji are not emptied: they add up over all records.
void IndexBuildCutter::Clear() {
  index_.clear();
  index2_.clear();
  zisyoindex_.clear();
}

void IndexBuildCutter::AddIndexWord(const QString& word) {
  QString w = word;
  w.remove(QLatin1Char('*'));
  w.remove(QChar(0x3000));
  if (w.size() == 1) {
    if (!singleKanji_ || IsSingleKana(w.at(0).unicode())) return;
  }
  InsertListSorted(index_, store::LeftUnits(w, 13));
}

void IndexBuildCutter::IndexSlashParts(const QString& text) {
  const QStringList parts = text.split(QChar(kSegmentBreak));
  for (qsizetype i = 0; i < parts.size(); ++i)
    InsertListSorted(index2_, i + 1 < parts.size() ? parts[i] : store::LeftUnits(parts[i], 300));
}

QString IndexBuildCutter::TreatItemText(const QString& text, bool joined) {
  QStringList phrases;
  // These phrases and the fixed words below bypass AddIndexWord, so neither its 13-unit limit nor
  // its single-character rule applies to them.
  for (const QString& p : store::BracketPhrases(text)) InsertListSorted(phrases, p);
  for (const QString& w : std::as_const(phrases)) InsertListSorted(index_, w);
  for (const int i : kana_.Find(text)) InsertListSorted(index_, dictionaries_.kana.at(i));
  QString marked = store::MarkWordBreaks(text);
  // A marked text "春／夏" gives the word "春夏" here, while 春 and 夏 become separate segments below.
  if (joined && !marked.isEmpty()) {
    QString all = marked;
    all.remove(QChar(u'，'));
    all.remove(QChar(0x3000));
    all.remove(QChar(kSegmentBreak));
    AddIndexWord(all);
  }
  IndexSlashParts(marked);
  return marked;
}

QString IndexBuildCutter::SplitAuthorNameForIndex(QString name) {
  if (name.isEmpty()) return {};
  const store::AuthorIndexName n = store::SplitAuthorIndexName(name);
  if (!n.family.isEmpty()) AddIndexWord(n.family);
  if (!n.given.isEmpty()) AddIndexWord(n.given);
  return n.family + n.given;
}

void IndexBuildCutter::ApplySegmentDictionaries() {
  if (index2_.size() <= kLongSegmentList) {
    // In sorted order a segment stands next to a longer one that begins with it, and only the
    // longer is kept: of 図書 and 図書館, 図書館 stays. Every text begins with the empty one, so empty
    // segments go too unless the list holds nothing else. Running from the end keeps the indices
    // valid after a removal.
    for (qsizetype i = index2_.size() - 1; i >= 1; --i) {
      if (index2_[i].isEmpty()) index2_.removeAt(i);
      else if (index2_[i].startsWith(index2_[i - 1])) index2_.removeAt(i - 1);
    }
    platform::SortListText(index2_);
  }
  if (!kana_.empty()) {
    for (const QString& seg : std::as_const(index2_))
      for (const int i : kana_.Find(seg)) zisyoindex_.append(dictionaries_.kana.at(i));
  }
  if (!compounds_.empty()) {
    for (const QString& seg : std::as_const(index2_)) {
      for (const int i : compounds_.Find(seg)) {
        const QStringList& parts = compoundParts_.at(i);
        for (qsizetype k = 1; k < parts.size() && k <= 3; ++k) zisyoindex_.append(parts[k]);
      }
    }
  }
  // Done after both dictionary searches, which must see the unmarked text, and before the cutting,
  // where "*" has class 0 and so separates the words around it.
  if (!dictionaries_.del.isEmpty()) {
    for (QString& seg : index2_) {
      if (seg.isEmpty()) continue;
      for (const QString& w : dictionaries_.del) {
        const qsizetype at = seg.indexOf(w);
        if (at >= 0) seg.replace(at, w.size(), QStringLiteral("*"));
      }
    }
  }
  const QStringList segments = index2_;
  for (const QString& seg : segments)
    if (!seg.isEmpty()) CutSegmentWords(seg);
}

// s..e (1-based, inclusive) of the segment; a start of 0 counts from the first unit, the end is clipped.
void IndexBuildCutter::Emit(const QString& segment, int s, int e) {
  const qsizetype count = e - s + 1;
  const qsizetype from = s < 1 ? 0 : s - 1;
  AddIndexWord(store::LeftUnits(segment.mid(from), count));
}

void IndexBuildCutter::CutSegmentWords(const QString& segment) {
  const int L = static_cast<int>(segment.size());
  // T[1..L], C[1..L+5]; C[0] is never read as a class of the text (n starts at 2, n - 1 >= 1).
  std::vector<int> C(static_cast<size_t>(L) + 7, 0);
  const auto T = [&segment](int i) { return segment.at(i - 1).unicode(); };
  for (int i = 1; i <= L; ++i) C[static_cast<size_t>(i)] = IndexCharClass(T(i));
  const auto c = [&C](int i) { return C[static_cast<size_t>(i)]; };
  // Classes past L stay 0, so looking ahead to n + 1 always meets an end mark. T is read only
  // where the class is a digit or kanji, which keeps it inside the segment.
  const int E = L + 2;

  // Pass 1: numbers with a counter character.
  int s = c(1) == 1 ? 1 : 0;
  for (int n = 2; n <= E; ++n) {
    if (c(n) == 1 && c(n + 1) == 5) {
      if (IsIndexCounter(T(n + 1))) {
        Emit(segment, s, n + 1);
        s = 0;
      }
    } else if (c(n - 1) != 1 && c(n) == 1) {
      s = n;
    }
  }

  // Pass 2: a lone kanji that the single-kanji list does not hold starts no word.
  if (singleKanji_) {
    const auto test = [&](int n) {
      const QString k(QChar(T(n)));
      // The search relies on the single-kanji list being in ListTextLess order.
      if (!std::binary_search(dictionaries_.tankanzi.begin(), dictionaries_.tankanzi.end(), k,
                              platform::ListTextLess)) {
        // Class 0 makes pass 3 skip this kanji, so this pass must come first. With single kanji
        // off the pass is not needed, as AddIndexWord drops a lone kanji.
        C[static_cast<size_t>(n)] = 0;
        InsertListSortedOnce(unadopted_, k);
      }
    };
    if (L >= 1 && c(1) == 5 && c(2) != 5 && c(2) != 4) test(1);
    for (int n = 2; n <= E; ++n)
      if (c(n - 1) != 5 && c(n) == 5 && c(n + 1) != 5 && c(n + 1) != 4) test(n);
  }

  // Pass 3: kanji words, running on into the kana after them.
  s = c(1) == 5 ? 1 : 0;
  for (int n = 2; n <= E; ++n) {
    if (s > 0 && c(n) == 5 && c(n + 1) == 4) {
    } else if (n == 2 && s > 0 && c(1) == 5 && c(2) == 0) {
      // The loop starts at 2, so a lone first kanji is closed here; otherwise s would stay 1 and
      // the next kanji word would be emitted from the first unit.
      Emit(segment, 1, 1);
      s = 0;
    } else if (s > 0 && c(n) == 5 && c(n + 1) == 0) {
      Emit(segment, s, n);
      s = 0;
    } else if (s == 0 && c(n) != 5 && c(n + 1) == 5) {
      s = n + 1;
    } else if (s > 0 && c(n) == 5 && c(n + 1) != 5 && c(n + 1) != 4) {
      Emit(segment, s, n);
      s = 0;
    } else if (s > 0 && c(n) == 4 && c(n + 1) != 4) {
      Emit(segment, s, n);
      s = 0;
    } else if (c(n - 1) != 5 && c(n) == 5 && c(n + 1) == 0) {
      Emit(segment, n, n);
      s = 0;
    } else if (s == 0 && c(n) == 5) {
      s = n;
    }
  }

  // Pass 4: katakana words.
  s = c(1) == 3 ? 1 : 0;
  for (int n = 2; n <= E; ++n) {
    if (s > 0 && c(n) == 3 && c(n + 1) == 4) {
    } else if (s > 0 && c(n) == 3 && c(n + 1) == 0) {
      Emit(segment, s, n);
      s = 0;
    } else if (s == 0 && c(n) != 3 && c(n + 1) == 3) {
      s = n + 1;
    } else if (s > 0 && c(n) == 3 && c(n + 1) != 3 && c(n + 1) != 4) {
      Emit(segment, s, n);
      s = 0;
    } else if (s > 0 && c(n) == 4 && c(n + 1) != 4) {
      Emit(segment, s, n);
      s = 0;
    } else if (s == 0 && c(n) == 3) {
      s = n;
    }
  }
}

void IndexBuildCutter::AddSubjectWords(QString text) {
  // Cut first, so a keyword marker after the bar is not seen. The pieces that remain are separate
  // words: "歴史－近代" gives 歴史 and 近代.
  const qsizetype bar = text.indexOf(QChar(0x2225));
  if (bar >= 0) text = text.left(bar);
  static const QString kKeywords = QStringLiteral("キーワード：");
  const qsizetype kw = text.indexOf(kKeywords);
  if (kw >= 0) text = store::LeftUnits(text.mid(kw + kKeywords.size()), 100);
  for (;;) {
    qsizetype at = text.indexOf(QChar(0xFF0D));
    if (at < 0) at = text.indexOf(QChar(kSegmentBreak));
    if (at < 0) break;
    AddIndexWord(text.left(at));
    text = store::LeftUnits(text.mid(at + 1), 100);
  }
  if (!text.isEmpty()) AddIndexWord(text);
}

namespace {

// "0" for an empty text or one beginning with "/"; else the text after the first "/" (else "／"), the text
// before it going to *part; empty without a slash.
QString SplitSlashPart(QString text, QString* part) {  // by value: `part` may be `text` itself
  if (text.isEmpty() || text.startsWith(QLatin1Char('/'))) return QStringLiteral("0");
  qsizetype at = text.indexOf(QLatin1Char('/'));
  if (at < 0) at = text.indexOf(QChar(kSegmentBreak));
  if (at < 0) return {};
  if (part) *part = text.left(at);
  return text.mid(at + 1);
}

}  // namespace

void IndexBuildCutter::AddSubjectItemWords(const QString& subject) {
  QString x = subject;
  QStringList parts;
  // A heading that begins with a separator is not divided and is only added whole at the end.
  if (!x.isEmpty() && FindSubjectSeparator(x) != 0) {
    QString rest = x;
    for (int i = 0;; ++i) {
      const qsizetype sep = FindSubjectSeparator(rest);
      if (sep < 0) {
        parts.append(rest);
        break;
      }
      if (i == 5) {
        x = rest;
        parts.append(QString());
        break;
      }
      parts.append(rest.left(sep));
      rest = rest.mid(sep + kSubjectSeparatorLength);
    }
  }
  for (QString& part : parts) {
    if (part.isEmpty()) continue;
    // A part "東京/地図/古" leaves 東京 in part and "地図/古" in rest; rest is added as it stands, then 古 by
    // itself.
    const QString rest = SplitSlashPart(part, &part);
    if (!part.isEmpty()) AddSubjectWords(part);
    part.clear();
    if (!rest.isEmpty()) {
      const QString rest2 = SplitSlashPart(rest, nullptr);
      AddSubjectWords(rest);
      if (!rest2.isEmpty()) AddSubjectWords(rest2);
    }
  }
  if (!x.isEmpty()) AddSubjectWords(x);
}

void IndexBuildCutter::NormalizeNdcNumber(const QString& classNumber) {
  const QChar first = classNumber.isEmpty() ? QChar() : classNumber.at(0);
  // For E and C the rest of the number is dropped: "E123" is indexed as 726.6.
  if (first == QLatin1Char('E') || first == QLatin1Char('e')) AddIndexWord(QStringLiteral("726.6"));
  else if (first == QLatin1Char('C') || first == QLatin1Char('c')) AddIndexWord(QStringLiteral("779.8"));
  else if (first == QLatin1Char('K') || first == QLatin1Char('k')) AddIndexWord(store::MidUnits(classNumber, 2, 6));
  else AddIndexWord(classNumber);
}

void IndexBuildCutter::NormalizeNumberText(const QString& text) {
  qsizetype at = text.indexOf(QLatin1Char('.'));
  if (at < 0) at = text.indexOf(QLatin1Char('/'));
  if (at < 0) {
    AddIndexWord(text);
    return;
  }
  const qint64 before = store::LeadingNumber(text.left(at));
  const qint64 after = store::LeadingNumber(text.mid(at + 1, 2));
  // Adding 100 and dropping the first digit pads the second number to two places: "12.5" becomes
  // "1205" and "3/4" becomes "304".
  AddIndexWord(QString::number(before) + QString::number(after % 100 + 100).mid(1));
}

void IndexBuildCutter::AddIsbnWord(const QString& isbn) {
  // A hyphenated 13-digit ISBN is 17 units long. Cutting before the hyphens go keeps it whole, and
  // its 13 digits just fit AddIndexWord's limit.
  QString t = store::LeftUnits(isbn, 17);
  const qsizetype paren = t.indexOf(QLatin1Char('('));
  if (paren >= 0) t = t.left(paren);
  t.remove(QLatin1Char('-'));
  AddIndexWord(t);
}

}  // namespace lx::index
