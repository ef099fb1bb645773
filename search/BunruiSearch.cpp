/*
 * Finds basic records by classification number. The entered text becomes one normalised key in
 * state.keyList; the scan then goes through the files of state.sentoryList, pairing slot j of a
 * place file, which gives the material number, with basic record j, which gives the text. A hit
 * appends one entry to each of five parallel lists in state, in file and slot order without
 * sorting, so during the scan one index means the same hit in them.
 */
#include "search/BunruiSearch.h"

#include <algorithm>

#include "search/FullScan.h"
#include "search/IndexSearch.h"
#include "search/SearchConditions.h"
#include "search/SearchReaders.h"
#include "store/collection/SyosiFileBlocks.h"

namespace lx::search {
namespace {

// Basic records read and tested at a time (1 MB).
constexpr int kBunruiBlockRecords = 256;

// The units after ",$T", at most 30, cut at the next ",$"; empty without the tag.
QStringView BunruiTitle(QStringView text) {
  const qsizetype at = FindRecordTag(text, u'T');
  if (at < 0) return {};
  // At most 30 units from the one after the tag, never cutting a surrogate pair.
  const qsizetype from = at + 3;
  // With the tag at 5, from is 8 and to is at most 38. The two are equal when the text ends right
  // after the tag.
  qsizetype to = std::min(text.size(), from + 30);
  if (to < text.size() && to > from && text[to - 1].isHighSurrogate() && text[to].isLowSurrogate()) --to;
  if (from >= to) return {};
  const QStringView t = text.mid(from, to - from);
  const qsizetype end = t.indexOf(u",$");
  return end < 0 ? t : t.left(end);
}

}  // namespace

QString NormaliseBunrui(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u >= 0xFF10 && u <= 0xFF19) c = QChar(u'0' + (u - 0xFF10));
    else if (u == 0xFF0E) c = QLatin1Char('.');
    else if (u >= 0xFF21 && u <= 0xFF3A) c = QChar(u'A' + (u - 0xFF21));
    else if (u >= 0xFF41 && u <= 0xFF5A) c = QChar(u'a' + (u - 0xFF41));
    // Tests c, not u, because c may just have changed: Ｅ (U+FF25) became E above and becomes e
    // here.
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
  }
  return out;
}

void FilterMonoKeys(SearchState& state, bool oneCharAllowed) {
  if (oneCharAllowed) return;
  state.keyList.removeIf([](const QString& k) {
    if (k.size() > 1) return false;
    // An empty key stays in the list, and k[0] below needs at least one unit.
    if (k.isEmpty()) return false;
    const char16_t u = k[0].unicode();
    return (u >= 0x2FF9 && u <= 0x30FB) || (u >= 0xFF71 && u <= 0xFF9D);
  });
}

int SearchByBunrui(SearchState& state, const QString& text, bool repeated) {
  if (!repeated) {
    state.keyList.clear();
    const QString number = NormaliseBunrui(text);
    if (number.isEmpty()) return -1;
    state.keyList.append(number);
    FilterMonoKeys(state, state.switches.oneCharWords);
    state.wordCount = static_cast<int>(state.keyList.size());
  }
  // Also catches a key that FilterMonoKeys has just dropped. An empty key would be contained in
  // every number, so it must not reach the scan. The previous hits are still untouched on this
  // return.
  if (state.keyList.isEmpty() || state.keyList.first().isEmpty()) return -1;
  const QString number = state.keyList.first();
  state.hits.clear();
  state.hitKeys.clear();
  state.itiran.clear();
  // The basic records a block at a time, tested while the block is still in the cache.
  PlaceSlotFiles places;
  store::SyosiFileBlocks basics(store::RecordKind::Basic, kBunruiBlockRecords);
  QString copy;
  const QString rate = QStringLiteral("100");
  for (const QString& name : state.sentoryList) {
    const int k = SentoryNumberOfName(name);
    if (k < 0) continue;
    const int rs = places.Read(k);
    // After -2 the slots are still used; any other nonzero status skips the file.
    if (rs != 0 && rs != -2) continue;
    if (basics.Open(k) != 0) continue;
    // A file that cannot be read to its end gives no hit.
    const qsizetype before = state.itiran.size();
    for (int block = basics.Next(); block > 0; block = basics.Next()) {
      for (int i = 0; i < block; ++i) {
        const int j = basics.first() + i;
        if (j >= places.size()) break;
        if (places[j] <= 0) continue;
        const QStringView t = store::RecordUnitsView(basics.Record(i), store::kBsyosiUnits, copy);
        const qsizetype at = FindRecordTag(t, u'b');
        // The match may start anywhere in the ten units, so 13.6 finds 913.6; a key longer than
        // ten units never matches.
        if (at < 0 || !t.mid(at + 3, 10).contains(number)) continue;
        if (state.conditions.any() && !PassesConditions(t.toString(), state.conditions)) continue;
        const QString zn = SixDigits(places[j]);
        QStringView scanTitle;
        const bool titled = ScanTitleView(t, &scanTitle);
        // t and scanTitle only view the record's units, so whatever is kept beyond this record is
        // copied.
        const QString key = titled ? scanTitle.toString() : QString();
        state.hitKeys.append(key);
        state.hits.zn.append(zn);
        state.hits.per.append(rate);
        state.hits.title.append(BunruiTitle(t).toString());
        // "100,<number>,<title>" made in one piece.
        const QStringView shown = titled ? QStringView(key) : QStringView(u"［不明］");
        QString line;
        // The 5 is four units for "100," and one for the second comma.
        line.reserve(5 + zn.size() + shown.size());
        line += u"100,";
        line += zn;
        line += QLatin1Char(',');
        line += shown;
        state.itiran.append(line);
      }
    }
    if (const int rb = basics.Close(); rb != 0 && rb != -2) {
      // One saved length serves all five lists because each hit adds one entry to each; hits of
      // earlier files stay.
      state.hitKeys.resize(before);
      state.hits.zn.resize(before);
      state.hits.per.resize(before);
      state.hits.title.resize(before);
      state.itiran.resize(before);
    }
  }
  if (state.switches.maxHits > 0 && state.itiran.size() > state.switches.maxHits) state.itiran.resize(state.switches.maxHits);
  return static_cast<int>(state.itiran.size());
}

}  // namespace lx::search
