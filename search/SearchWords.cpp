/*
 * Turns the text of a query into the sorted word list that a search looks for. Words are collected
 * in state.index2, cleaned there and then copied to state.keyList, which the later steps extend or
 * thin out. BuildIndexKeyList runs the dictionary steps for an index search, while
 * BuildSearchKeyList makes a plainer list for a full scan. Both lists must stay sorted, because
 * the prefix and duplicate tests compare neighbours only. Counting the words and adding synonyms
 * are separate steps that neither builder calls.
 */
#include "search/SearchWords.h"

#include <algorithm>
#include <vector>

#include "platform/CommaText.h"
#include "platform/TextCompare.h"
#include "search/Synonyms.h"
#include "store/collection/IndexWordCutting.h"

namespace lx::search {
namespace {

// Runs parallel to kHalfLetters: the same index in both strings is the same letter, so an
// insertion in one needs its partner at the same place in the other.
const QString kFullLetters = QStringLiteral(
    "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲンァィゥェォャュョッー");
const QString kHalfLetters = QStringLiteral(
    "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝｧｨｩｪｫｬｭｮｯ-");
// Letter k here matches the two units at 2k in kHalfVoiced, a base letter and its mark: ゴ is k = 4
// and its pair starts at unit 8. The semi-voiced strings are paired in the same way.
const QString kFullVoiced = QStringLiteral("ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ");
const QString kHalfVoiced = QStringLiteral("ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞｳﾞ");
const QString kFullSemiVoiced = QStringLiteral("パピプペポ");
const QString kHalfSemiVoiced = QStringLiteral("ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ");
const QString kSmallKanaStarts = QStringLiteral("ぁぃぅぇぉっゃゅょゎをんァィゥェォッャュョヮヲン");

// The text's units and classes, 1-based, with separators after the end.
struct ClassedText {
  // Held by reference, so the text must outlive this object.
  const QString& text;
  std::vector<UnitClass> c;
  // Index 0 and the seven places after the last unit stay Separator, which lets the run loops look
  // one unit back and ahead without bounds checks.
  ClassedText(const QString& t, bool wordSplit) : text(t), c(static_cast<size_t>(t.size()) + 8, UnitClass::Separator) {
    for (qsizetype i = 0; i < t.size(); ++i) {
      UnitClass k = ClassOfUnit(t[i].unicode());
      // Both units of a surrogate pair take the class of their character.
      if (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
        k = ClassOfCharacter(QChar::surrogateToUcs4(t[i], t[i + 1]));
        c[static_cast<size_t>(i) + 1] = k;
        c[static_cast<size_t>(i) + 2] = k;
        ++i;
        continue;
      }
      if (wordSplit && k == UnitClass::Hiragana) k = UnitClass::Separator;
      c[static_cast<size_t>(i) + 1] = k;
    }
  }
  UnitClass at(qsizetype i) const { return c[static_cast<size_t>(i)]; }
  QChar unit(qsizetype i) const { return i >= 1 && i <= text.size() ? text[i - 1] : QChar(); }
  // Units s..e (1-based), cut at the end of the text.
  QString piece(qsizetype s, qsizetype e) const { return text.mid(s - 1, e - s + 1); }
};

}  // namespace

// The list must already be in list order, as the place is found by binary search. Duplicates are
// not refused.
void InsertSorted(QStringList& list, const QString& s) {
  const auto it = std::upper_bound(list.begin(), list.end(), s, platform::ListTextLess);
  list.insert(it, s);
}

void SortList(QStringList& list) { platform::SortListText(list); }

UnitClass ClassOfCharacter(char32_t c) {
  if ((c >= 0x20000 && c <= 0x2A6DF) || (c >= 0x2A700 && c <= 0x2B81F) || (c >= 0x2F800 && c <= 0x2FA1F))
    return UnitClass::Kanji;
  return c > 0xFFFF ? UnitClass::Separator : ClassOfUnit(static_cast<char16_t>(c));
}

// Half-width voice marks fall in the katakana range, so "ｶﾞ" stays within one run. A surrogate
// half seen alone ends up as Separator; pairs have to go through ClassOfCharacter.
UnitClass ClassOfUnit(char16_t u) {
  if ((u >= 0x3041 && u <= 0x309F) || u == 0x30A0 || u == 0x30FB || u == 0x30FC) return UnitClass::Hiragana;
  if ((u >= 0x4E00 && u <= 0x9FCF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0x3400 && u <= 0x4DBF))
    return UnitClass::Kanji;
  if ((u >= 0x30A1 && u <= 0x30FA) || (u >= 0x31F0 && u <= 0x31FF) || (u >= 0xFF66 && u <= 0xFF9F))
    return UnitClass::Katakana;
  if ((u >= u'0' && u <= u'9') || (u >= 0xFF10 && u <= 0xFF19)) return UnitClass::Digit;
  if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= 0xFF21 && u <= 0xFF3A)
      || (u >= 0xFF41 && u <= 0xFF5A))
    return UnitClass::Latin;
  return UnitClass::Separator;
}

void SplitWordsAuto(SearchState& state, const QString& text, bool wordSplit) {
  using C = UnitClass;
  const ClassedText t(text, wordSplit);
  // Runs two places past the text so that a run reaching the end meets a separator; the look at i
  // + 1 stays within the padding of ClassedText.
  const qsizetype n = text.size() + 2;
  auto add = [&](qsizetype s, qsizetype e) { InsertSorted(state.index2, t.piece(s, e)); };

  // Numbers with a counter character.
  qsizetype b = t.at(1) == C::Digit ? 1 : 0;
  // b is the 1-based start of the current number. In "昭和50年" it becomes 3 at the "5"; at i = 4 the
  // counter follows, and mid(2, 3) takes "50年". The passes below read the whole text again, so 年
  // is also found as a kanji word.
  for (qsizetype i = 2; i <= n; ++i) {
    if (t.at(i) == C::Digit && t.at(i + 1) == C::Kanji) {
      if (index::IsIndexCounter(t.unit(i + 1).unicode())) {
        const qsizetype start = b == 0 ? 1 : b;
        InsertSorted(state.index2, text.mid(start - 1, i - b + 2));
        b = 0;
      }
    } else if (t.at(i) == C::Digit && t.at(i - 1) != C::Digit) {
      b = i;
    }
  }

  // Kanji runs.
  qsizetype s = t.at(1) == C::Kanji ? 1 : 0;
  // s is the 1-based start of the open run, 0 when there is none. "図書館の歴史" gives "図書館の" and "歴史",
  // the hiragana ending staying with its run; with wordSplit the の is already a separator and the
  // words are "図書館" and "歴史".
  for (qsizetype i = 2; i <= n; ++i) {
    const C prev = t.at(i - 1), cur = t.at(i), next = t.at(i + 1);
    if (s > 0 && cur == C::Kanji && next == C::Hiragana) continue;
    // The loop starts at 2, so a single kanji at the very start is never the current unit and has
    // to be added here.
    if (i == 2 && s > 0 && t.at(1) == C::Kanji && cur == C::Separator) { add(1, 1); s = 0; continue; }
    if (s > 0 && cur == C::Kanji && next == C::Separator) { add(s, i); s = 0; continue; }
    if (s == 0 && cur != C::Kanji && next == C::Kanji) { s = i + 1; continue; }
    if (s > 0 && cur == C::Kanji && next != C::Kanji && next != C::Hiragana) { add(s, i); s = 0; continue; }
    if (s > 0 && cur == C::Hiragana && next != C::Hiragana) { add(s, i); s = 0; continue; }
    // After a hiragana ending closes a run, s is 0 on the next kanji. This catches a lone last
    // one, such as 本 in "図書の本".
    if (prev != C::Kanji && cur == C::Kanji && next == C::Separator) { add(i, i); s = 0; continue; }
    if (s == 0 && cur == C::Kanji) s = i;
  }

  // Katakana runs.
  s = t.at(1) == C::Katakana ? 1 : 0;
  // Same scheme as for kanji: "メモする" is one word, or "メモ" when wordSplit makes hiragana separate.
  for (qsizetype i = 2; i <= n; ++i) {
    const C cur = t.at(i), next = t.at(i + 1);
    if (s > 0 && cur == C::Katakana && next == C::Hiragana) continue;
    if (s > 0 && cur == C::Katakana && next == C::Separator) { add(s, i); s = 0; continue; }
    if (s == 0 && cur != C::Katakana && next == C::Katakana) { s = i + 1; continue; }
    if (s > 0 && cur == C::Katakana && next != C::Katakana && next != C::Hiragana) { add(s, i); s = 0; continue; }
    if (s > 0 && cur == C::Hiragana && next != C::Hiragana) { add(s, i); s = 0; continue; }
    if (s == 0 && cur == C::Katakana) s = i;
  }
}

void SplitWordsBySeparators(SearchState& state, const QString& text) {
  QString t = text;
  t.replace(QChar(u'／'), QLatin1Char(',')).replace(QLatin1Char('/'), QLatin1Char(',')).replace(QChar(u'，'), QLatin1Char(','));
  state.index2 = platform::SplitCommaText(t);
  SortList(state.index2);
}

QString TakeKanaWords(SearchState& state, const QString& text) {
  if (text.isEmpty()) return text;
  QString t = text;
  // The dictionary is in descending order, so a longer word is taken before a shorter one that
  // begins it.
  for (const QString& w : state.dictionaries.kanaWords) {
    const qsizetype at = w.isEmpty() ? -1 : t.indexOf(w);
    if (at < 0) continue;
    InsertSorted(state.index2, w);
    // The "*" is a separator to SplitWordsAuto, so the text before and after the removed word does
    // not grow together into a false word.
    t.replace(at, w.size(), QStringLiteral("*"));
  }
  return t;
}

QString RemoveDeletionWords(const SearchState& state, const QString& text) {
  if (text.isEmpty()) return text;
  QString t = text;
  for (const QString& w : state.dictionaries.deletionWords) {
    const qsizetype at = w.isEmpty() ? -1 : t.indexOf(w);
    if (at >= 0) t.replace(at, w.size(), QStringLiteral("*"));
  }
  return t;
}

void CleanWordList(SearchState& state) {
  QStringList& l = state.index2;
  // Relies on the sorted order, which puts a prefix just before its longer words. From 図, 図書, 図書館
  // the step at i = 2 removes 図書, and the one at i = 1 compares 図書館 with 図 and removes that too.
  // Going backwards keeps the indexes still to come valid.
  for (qsizetype i = l.size() - 1; i >= 1; --i) {
    if (i >= l.size()) continue;
    const QString& w = l[i];
    if (w.isEmpty() || w == QStringLiteral("*")) l.removeAt(i);
    else if (w.size() <= 3 && w[0].unicode() < 0x7B) l.removeAt(i);
    else if (w.startsWith(l[i - 1])) l.removeAt(i - 1);
  }
  for (qsizetype i = l.size() - 1; i >= 1; --i)
    if (!l[i].isEmpty() && kSmallKanaStarts.contains(l[i][0])) l.removeAt(i);
}

void ExpandCompoundWords(SearchState& state) {
  if (state.keyList.isEmpty()) return;
  // The new list is built in index2 because keyList is being walked; any earlier content of index2
  // is lost.
  state.index2.clear();
  for (const QString& w : state.keyList) {
    InsertSorted(state.index2, w);
    for (const QString& line : state.dictionaries.compoundLines) {
      const QStringList f = platform::SplitCommaText(line);
      // Only the first dictionary line whose compound occurs in the word is used, with at most
      // three parts. A line "図書館情報学,図書館,情報学" adds both parts beside the word itself.
      if (f.size() < 2 || f[0].isEmpty() || !w.contains(f[0])) continue;
      for (qsizetype k = 1; k <= 3 && k < f.size(); ++k) InsertSorted(state.index2, f[k]);
      break;
    }
  }
  state.keyList = state.index2;
}

void FilterSingleKanjiWords(SearchState& state) {
  // Length is counted in UTF-16 units, so a kanji stored as a surrogate pair has size 2 and stays
  // without being looked up. With an empty single-kanji list every one-unit word goes.
  for (qsizetype i = state.keyList.size() - 1; i >= 0; --i)
    if (state.keyList[i].size() <= 1 && !state.dictionaries.singleKanji.contains(state.keyList[i]))
      state.keyList.removeAt(i);
}

void AddKanaVariants(SearchState& state) {
  if (state.keyList.isEmpty()) return;
  state.index2.clear();
  // A word already in one form gains just the other: "カメラ" adds "ｶﾒﾗ". A word mixing both widths
  // can give three entries, and one without katakana, such as "図書", stays single.
  for (const QString& w : state.keyList) {
    InsertSorted(state.index2, w);
    const QString h = ToHalfWidthKana(w);
    const QString f = ToFullWidthKana(w);
    if (h != w) InsertSorted(state.index2, h);
    if (f != w && f != h) InsertSorted(state.index2, f);
  }
  state.keyList = state.index2;
}

QString ToHalfWidthKana(const QString& text) {
  QString out;
  out.reserve(text.size() * 2);
  for (QChar c : text) {
    qsizetype k = kFullLetters.indexOf(c);
    if (k >= 0) { out += kHalfLetters[k]; continue; }
    k = kFullVoiced.indexOf(c);
    if (k >= 0) { out += kHalfVoiced.mid(k * 2, 2); continue; }
    k = kFullSemiVoiced.indexOf(c);
    if (k >= 0) { out += kHalfSemiVoiced.mid(k * 2, 2); continue; }
    out += c;
  }
  return out;
}

QString ToFullWidthKana(const QString& text) {
  QString t = text;
  // The two-unit forms must be replaced before the single letters; otherwise "ｶﾞ" would turn into
  // "カ" with a stray mark behind it.
  for (qsizetype k = 0; k < kFullVoiced.size(); ++k) t.replace(kHalfVoiced.mid(k * 2, 2), QString(kFullVoiced[k]));
  for (qsizetype k = 0; k < kFullSemiVoiced.size(); ++k)
    t.replace(kHalfSemiVoiced.mid(k * 2, 2), QString(kFullSemiVoiced[k]));
  for (QChar& c : t) {
    const qsizetype k = kHalfLetters.indexOf(c);
    if (k >= 0) c = kFullLetters[k];
  }
  return t;
}

int CountSearchWords(SearchState& state) {
  QStringList& l = state.keyList;
  QStringList kept;
  kept.reserve(l.size());
  // Equal words are recognised only next to each other, hence the need for a sorted list. The
  // result can be 0, which matters to a caller dividing the weight 1000 by it.
  for (const QString& w : l) {
    if (w.isEmpty()) continue;
    if (!state.switches.oneCharWords && w.size() < 2) continue;
    if (!kept.isEmpty() && kept.last() == w) continue;
    kept.append(w);
  }
  l = kept;
  return static_cast<int>(l.size());
}

void CollectSearchKeys(SearchState& state) {
  if (!state.switches.synonyms) return;
  // Synonyms are gathered apart and inserted afterwards, so the list is not changed while it is
  // walked and synonyms of synonyms are not looked up. One that equals an existing word is
  // inserted again.
  state.synonymScratch.clear();
  for (const QString& w : state.keyList) LookupSynonyms(w, state.synonymScratch);
  for (const QString& s : state.synonymScratch) InsertSorted(state.keyList, s);
}

void BuildIndexKeyList(SearchState& state, const QString& text, bool repeated) {
  state.hits.clear();
  state.itiran.clear();
  const SearchSwitches& sw = state.switches;
  if (!repeated) {
    state.keyList.clear();
    state.index2.clear();
    QString t = text;
    if (sw.kanaDictionary) t = TakeKanaWords(state, t);
    t = RemoveDeletionWords(state, t);
    if (sw.autoSplit) SplitWordsAuto(state, t, sw.wordSplit);
    else SplitWordsBySeparators(state, t);
    CleanWordList(state);
    state.keyList = state.index2;
  }
  // The order matters: compound parts come first, so that one-character parts also pass the
  // single-kanji filter and the surviving parts also get their kana variants.
  if (sw.compoundDictionary) ExpandCompoundWords(state);
  if (sw.singleKanjiDictionary) FilterSingleKanjiWords(state);
  if (sw.kanaExtension) AddKanaVariants(state);
}

void BuildSearchKeyList(SearchState& state, const QString& text) {
  state.keyList.clear();
  // A single character is taken as it stands, since splitting by class would yield no word for a
  // lone hiragana, digit or Latin letter.
  if (text.size() == 1) {
    state.keyList.append(text);
  } else if (state.switches.autoSplit) {
    QString t = text;
    for (QChar& c : t)
      if (c == QChar(0x3000) || c == QChar(u'／') || c == QLatin1Char(' ') || c == QLatin1Char('/')) c = QLatin1Char('*');
    state.index2.clear();
    SplitWordsAuto(state, t, state.switches.wordSplit);
    CleanWordList(state);
    state.keyList = state.index2;
  } else {
    // Without automatic splitting the user's own pieces are kept whole: they are sorted for
    // AddKanaVariants and later steps but not passed through CleanWordList, so a word that begins
    // another one stays.
    QString t = text;
    for (QChar& c : t)
      if (c == QChar(0x3000) || c == QChar(u'／') || c == QLatin1Char(' ') || c == QLatin1Char('/')) c = QLatin1Char(',');
    state.keyList = platform::SplitCommaText(t);
    SortList(state.keyList);
  }
  if (state.switches.kanaExtension) AddKanaVariants(state);
}

}  // namespace lx::search
