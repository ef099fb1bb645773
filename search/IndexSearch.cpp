#include "search/IndexSearch.h"

#include <QHash>

#include "index/IndexWordFile.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "search/HitRows.h"
#include "search/SearchConditions.h"
#include "search/SearchReaders.h"
#include "search/SearchWords.h"
#include "search/TextConversions.h"
#include "store/collection/SyosiRecords.h"

namespace lx::search {
namespace {

struct IndexLine {
  int number;
  QString word;
};

// The usable lines of one index word file, read once per search.
const QList<IndexLine>& IndexFileLines(QHash<QString, QList<IndexLine>>& cache, const QString& suitePath,
                                       SearchReport& report, bool* present) {
  auto it = cache.find(suitePath);
  if (it != cache.end()) {
    *present = true;
    return *it;
  }
  QList<IndexLine> lines;
  QByteArray bytes;
  const QString native = platform::MapPath(suitePath);
  *present = platform::ReadWholeFile(native, bytes);
  if (*present) {
    ++report.filesRead;
    const QStringList text = platform::SplitLines(platform::DecodeWithBom(bytes, platform::Encoding::Cp932));
    lines.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i].isEmpty()) continue;
      const QStringList f = platform::SplitCommaText(text[i]);
      const int n = f.size() == 3 ? platform::FieldInt(f[0]) : 0;
      if (n <= 0) { ++report.badLines; continue; }
      lines.append({n, f[1]});
    }
  }
  return *cache.insert(suitePath, lines);
}

}  // namespace

QString SixDigits(qint64 n) { return QString::number(n % 1000000 + 1000000).right(6); }
QString FourDigits(int n) { return QString::number(n % 10000 + 10000).right(4); }

void MergeHitLines(QStringList& lines) {
  if (lines.size() < 2) return;
  QStringList out;
  out.reserve(lines.size());
  qsizetype i = 0;
  while (i < lines.size()) {
    const qsizetype comma = lines[i].indexOf(QLatin1Char(','));
    const QStringView key = QStringView(lines[i]).left(comma < 0 ? lines[i].size() : comma);
    qsizetype j = i + 1;
    int sum = platform::FieldInt(lines[i].mid(comma + 1, 4));
    bool merged = false;
    while (j < lines.size()) {
      const qsizetype c2 = lines[j].indexOf(QLatin1Char(','));
      if (QStringView(lines[j]).left(c2 < 0 ? lines[j].size() : c2) != key) break;
      sum += platform::FieldInt(lines[j].mid(c2 + 1, 4));
      if (sum > 990) sum = 1000;
      merged = true;
      ++j;
    }
    QString line = lines[i];
    if (merged && comma >= 0) line.replace(comma + 1, 4, FourDigits(sum));
    out.append(line);
    i = j;
  }
  lines = out;
}

int PrepareSearch(SearchState& state, const QString& text, bool repeated, SearchReport* report) {
  BuildIndexKeyList(state, text, repeated);
  return SearchIndexFiles(state, report);
}

int SearchIndexFiles(SearchState& state, SearchReport* reportOut) {
  SearchReport local;
  SearchReport& report = reportOut ? *reportOut : local;
  report = SearchReport{};
  if (state.keyList.isEmpty()) return kSearchNoWords;
  const int n = CountSearchWords(state);
  if (state.switches.synonyms) {
    CollectSearchKeys(state);
    CountSearchWords(state);
  }
  if (state.keyList.isEmpty() || n <= 0) return kSearchNoWordsLeft;
  state.wordCount = n;
  const QString weight = FourDigits(1000 / n);

  QHash<QString, QList<IndexLine>> files;
  QStringList all;
  for (QString w : state.keyList) {
    if (w.isEmpty() || (w.size() == 1 && !state.switches.oneCharWords)) continue;
    if (w.size() == 1) w += QChar(index::kSingleKanjiMark);
    index::IndexFileKey key;
    if (!index::IndexFileKeyOf(w, &key)) continue;
    bool present = false;
    const QList<IndexLine>& lines = IndexFileLines(files, index::IndexWordFilePath(key), report, &present);
    if (!present) continue;
    QStringList wordHits;
    const QString tail = QLatin1Char(',') + weight + QLatin1Char(',') + w;
    for (const IndexLine& l : lines)
      if (l.word.contains(w)) wordHits.append(SixDigits(l.number) + tail);
    SortList(wordHits);
    wordHits.erase(std::unique(wordHits.begin(), wordHits.end()), wordHits.end());
    all += wordHits;
  }
  SortList(all);
  MergeHitLines(all);

  SlotCache entrySlots;
  // Narrowing by publisher and year, on each hit's own basic record, before the limit.
  if (state.conditions.any()) {
    QList<SearchSlot> places;
    places.reserve(all.size());
    for (const QString& line : all) {
      SearchSlot slot;
      entrySlots.Read(platform::FieldInt(line.left(line.indexOf(QLatin1Char(',')))), slot);
      places.append(slot);
    }
    const QHash<int, QString> basic = ReadRecordsAtPlaces(store::RecordKind::Basic, places, &report.damagedFiles);
    QStringList kept;
    for (qsizetype i = 0; i < all.size(); ++i) {
      auto b = basic.constFind(places[i].place);
      if (b != basic.constEnd() && PassesConditions(*b, state.conditions)) kept.append(all[i]);
    }
    all = kept;
  }

  // Hit entries, in ascending material number, limited before any ordering by rate.
  state.hits.clear();
  const int limit = state.switches.maxHits;
  QList<qsizetype> pendingEntries;
  QList<SearchSlot> pendingSlots;
  for (const QString& line : all) {
    if (limit > 0 && state.hits.size() >= limit) break;
    if (line.isEmpty()) continue;
    const QStringList f = platform::SplitCommaText(line);
    state.hits.zn.append(platform::FieldAt(f, 0));
    state.hits.per.append(platform::FieldAt(f, 1));
    SearchSlot slot;
    const int r = entrySlots.Read(platform::FieldInt(platform::FieldAt(f, 0)), slot);
    if (r == kSlotDiscarded) {
      state.hits.title.append(kDiscardedTitle);
    } else {
      state.hits.title.append(kUnknownTitle);
      if (r == kSlotPlace) {
        pendingEntries.append(state.hits.size() - 1);
        pendingSlots.append(slot);
      }
    }
  }
  // Titles from the holding records.
  const QHash<int, QString> holding = ReadRecordsAtPlaces(store::RecordKind::Holding, pendingSlots, &report.damagedFiles);
  for (qsizetype i = 0; i < pendingEntries.size(); ++i) {
    auto h = holding.constFind(pendingSlots[i].place);
    if (h == holding.constEnd()) continue;
    HoldingTags tags;
    if (ShowSearchHolding(*h, 1, nullptr, tags) == 1) state.hits.title[pendingEntries[i]] = CommaBlankToSlash(tags.title);
  }
  return static_cast<int>(state.hits.size());
}

QString ShownRate(const QString& rate) {
  QString r = rate;
  if (!r.isEmpty() && r[0] == QLatin1Char('0')) r[0] = QLatin1Char(' ');
  if (r.size() >= 4) r[3] = QLatin1Char(' ');
  return r;
}

void SortSearchResults(SearchState& state, int order) {
  state.itiran.clear();
  QStringList sorted;
  sorted.reserve(state.hits.size());
  const QString comma = QStringLiteral(",");
  for (qsizetype i = 0; i < state.hits.size(); ++i) {
    const QString& r = state.hits.per[i];
    const QString& m = state.hits.zn[i];
    const QString& t = state.hits.title.value(i);
    if (order == 0) sorted.append(r + comma + m + comma + t);
    else if (order == 1) sorted.append(m + comma + r + comma + t);
    else sorted.append(PadTitle14(t) + comma + r + comma + m);
  }
  SortList(sorted);
  QStringList& out = state.itiran;
  out.reserve(sorted.size());
  if (order == 0) {
    for (qsizetype i = sorted.size() - 1; i >= 0; --i) {
      QString line = sorted[i];
      out.append(ShownRate(line.left(4)) + line.mid(4));
    }
  } else if (order == 1) {
    for (QString line : sorted) {
      qsizetype at = line.indexOf(QStringLiteral(",0"));
      if (at >= 2) {
        if (at + 1 < line.size()) line[at + 1] = QLatin1Char(' ');
        if (at + 4 < line.size()) line[at + 4] = QLatin1Char(' ');
      } else {
        at = line.indexOf(QStringLiteral(",1"));
        if (at >= 2 && at + 4 < line.size()) line[at + 4] = QLatin1Char(' ');
      }
      out.append(line);
    }
  } else {
    for (const QString& line : sorted) {
      const QStringList f = platform::SplitCommaText(line);
      if (f.size() != 3) continue;
      out.append(f[0] + comma + ShownRate(f[1]) + comma + f[2]);
    }
  }
  // Rate threshold and maximum hits.
  const int threshold = state.switches.threshold;
  if (threshold > 0) {
    QStringList kept;
    kept.reserve(out.size());
    for (const QString& line : out) {
      const QStringList f = platform::SplitCommaText(line);
      const int rate = platform::FieldInt(platform::FieldAt(f, order == 0 ? 0 : 1));
      if (rate >= threshold) kept.append(line);
    }
    out = kept;
  }
  if (state.switches.maxHits > 0 && out.size() > state.switches.maxHits) out.resize(state.switches.maxHits);
}

}  // namespace lx::search
