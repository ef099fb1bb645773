#include "search/BunruiSearch.h"

#include "search/FullScan.h"
#include "search/IndexSearch.h"
#include "search/SearchConditions.h"
#include "search/SearchReaders.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/SyosiRecords.h"
#include "store/collection/TextUnits.h"

namespace lx::search {
namespace {

// The units after ",$T", at most 30, cut at the next ",$"; empty without the tag.
QString BunruiTitle(const QString& text) {
  const qsizetype at = text.indexOf(QStringLiteral(",$T"));
  if (at < 0) return {};
  QString t = store::MidUnits(text, at + 4, 30);
  const qsizetype end = t.indexOf(QStringLiteral(",$"));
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
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
  }
  return out;
}

void FilterMonoKeys(SearchState& state, bool oneCharAllowed) {
  if (oneCharAllowed) return;
  state.keyList.removeIf([](const QString& k) {
    if (k.size() > 1) return false;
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
  if (state.keyList.isEmpty() || state.keyList.first().isEmpty()) return -1;
  const QString number = state.keyList.first();
  state.hits.clear();
  state.hitKeys.clear();
  state.itiran.clear();
  QByteArray basicFile;
  QString copy;
  for (const QString& name : state.sentoryList) {
    const int k = SentoryNumberOfName(name);
    if (k < 0) continue;
    QList<qint32> entrySlots;
    const int rs = store::ReadSentoryFile(k, entrySlots);
    if (rs != 0 && rs != -2) continue;
    int rb = -1;
    const int basics = store::ReadSyosiFileBytes(store::RecordKind::Basic, k, basicFile, &rb);
    if (rb != 0 && rb != -2) continue;
    const qsizetype records = std::min<qsizetype>(basics, entrySlots.size());
    for (qsizetype j = 0; j < records; ++j) {
      const QStringView t = store::RecordUnitsAt(store::RecordKind::Basic, basicFile, static_cast<int>(j), copy);
      const qsizetype at = t.indexOf(u",$b");
      if (at < 0 || !t.mid(at + 3, 10).contains(number)) continue;
      if (entrySlots[j] <= 0) continue;
      const QString text = t.toString();
      if (!PassesConditions(text, state.conditions)) continue;
      const QString zn = SixDigits(entrySlots[j]);
      QString scanTitle;
      const bool titled = ReadScanTitle(text, scanTitle) == 0;
      state.hitKeys.append(titled ? scanTitle : QString());
      state.hits.zn.append(zn);
      state.hits.per.append(QStringLiteral("100"));
      state.hits.title.append(BunruiTitle(text));
      state.itiran.append(QStringLiteral("100,") + zn + QLatin1Char(',') + (titled ? scanTitle : QStringLiteral("［不明］")));
    }
  }
  if (state.switches.maxHits > 0 && state.itiran.size() > state.switches.maxHits) state.itiran.resize(state.switches.maxHits);
  return static_cast<int>(state.itiran.size());
}

}  // namespace lx::search
