#include "search/FullScan.h"

#include "platform/CommaText.h"
#include "search/SearchConditions.h"
#include "search/SearchReaders.h"
#include "search/SearchWords.h"
#include "search/TextConversions.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/SyosiRecords.h"
#include "store/collection/TextUnits.h"

namespace lx::search {

int ReadScanTitle(const QString& text, QString& title) {
  title.clear();
  const qsizetype at = text.indexOf(QStringLiteral(",$T"));
  if (at < 0) return -1;
  const qsizetype start = at + 3;
  qsizetype end = text.indexOf(QStringLiteral(",$"), start);
  if (end < 0) end = text.size();
  const QString value = text.mid(start, end - start);
  if (value.startsWith(QLatin1Char('1')) || value.startsWith(QLatin1Char('2'))) title = store::MidUnits(value, 2, 10);
  else title = store::LeftUnits(value, 10);
  return 0;
}

int ScanCollection(SearchState& state, const std::function<void(int, int)>& progress, SearchReport* reportOut) {
  SearchReport local;
  SearchReport& report = reportOut ? *reportOut : local;
  report = SearchReport{};
  const int n = CountSearchWords(state);
  if (state.switches.synonyms) {
    CollectSearchKeys(state);
    CountSearchWords(state);
  }
  if (state.keyList.isEmpty() || n <= 0) return kScanNoWords;
  if (!state.switches.oneCharWords) {
    state.keyList.removeIf([](const QString& w) { return w.size() == 1; });
    if (state.keyList.isEmpty()) return kScanNoLongWords;
  }
  state.wordCount = n;
  const QString weight = FourDigits(1000 / n);
  QStringList words;
  for (const QString& w : state.keyList) words.append(w.left(98));

  state.itiran.clear();
  QStringList all;
  const int total = static_cast<int>(state.sentoryList.size());
  int done = 0;
  for (const QString& name : state.sentoryList) {
    const int k = SentoryNumberOfName(name);
    QList<qint32> entrySlots;
    QStringList basic, holding;
    const int rs = k < 0 ? -1 : store::ReadSentoryFile(k, entrySlots);
    const int rb = rs == 0 || rs == -2 ? store::ReadBsyosiFile(k, basic) : -1;
    if (rs == -2) ++report.damagedFiles;
    if (rb == 0 || rb == -2) {
      ++report.filesRead;
      if (rb == -2) ++report.damagedFiles;
      if (state.switches.holdingRecords) {
        const int rl = store::ReadLsyosiFile(k, holding);
        if (rl == -2) ++report.damagedFiles;
        if (rl != 0 && rl != -2) holding.clear();
      }
      const qsizetype records = std::min<qsizetype>(basic.size(), entrySlots.size());
      QStringList recordHits;
      for (qsizetype j = 0; j < records; ++j) {
        const qint32 number = entrySlots[j];
        if (number <= 0) continue;
        const QString& text = basic[j];
        if (!PassesConditions(text, state.conditions)) continue;
        const QString* hold = j < holding.size() ? &holding[j] : nullptr;
        recordHits.clear();
        QString title;
        bool titled = false;
        for (const QString& w : words) {
          if (!text.contains(w) && !(hold && hold->contains(w))) continue;
          if (!titled) {
            if (ReadScanTitle(text, title) != 0) title = kScanUnknownTitle;
            title = CommaBlankToSlash(title);
            titled = true;
          }
          recordHits.append(SixDigits(number) + QLatin1Char(',') + weight + QLatin1Char(',') + w + QLatin1Char(',') + title);
        }
        if (recordHits.isEmpty()) continue;
        SortList(recordHits);
        MergeHitLines(recordHits);
        all += recordHits;
      }
    }
    ++done;
    if (progress) progress(done, total);
  }
  SortList(all);

  state.hits.clear();
  const int limit = state.switches.maxHits;
  for (const QString& line : all) {
    if (limit > 0 && state.hits.size() >= limit) break;
    if (line.isEmpty()) continue;
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 4 || platform::FieldInt(f[0]) == 0) continue;
    state.hits.zn.append(f[0]);
    state.hits.per.append(f[1]);
    state.hits.title.append(f[3]);
  }
  return static_cast<int>(state.hits.size());
}

}  // namespace lx::search
