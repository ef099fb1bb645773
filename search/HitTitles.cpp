#include "search/HitTitles.h"

#include <algorithm>
#include <atomic>

#include "platform/Parts.h"
#include "platform/Paths.h"
#include "search/HitRows.h"
#include "search/IndexSearch.h"
#include "search/SearchReaders.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/SyosiRecords.h"

namespace lx::search {
namespace {

// The reads of one request are small and scattered over many files, so that on a share their time is the
// server's round trips: there even a page of titles is read in a few parts side by side, each file by one
// part, the first on the calling thread. On local disk only many titles (an order by title) are split.
std::size_t TitleParts(std::size_t titles) {
  return platform::OnNetworkFolder(platform::DataRoot()) ? platform::PartsFor(titles, 4, 8) : platform::PartsFor(titles, 256, 4);
}

// A hit waiting for its title from its holding record.
struct PendingTitle {
  int file, record;
  qsizetype hit;
  bool operator<(const PendingTitle& o) const { return file != o.file ? file < o.file : record < o.record; }
};

// The titles of pending[from, to) (whole place files, sorted) into titles[hit]; the damaged files met.
int ReadHoldingTitleRange(const std::vector<PendingTitle>& pending, size_t from, size_t to, QString* titles) {
  store::SyosiRecordVisitor holdings(store::RecordKind::Holding);
  QList<int> records;
  int damaged = 0;
  for (size_t i = from; i < to;) {
    size_t end = i;
    records.clear();
    for (; end < to && pending[end].file == pending[i].file; ++end) records.append(pending[end].record);
    int shortRecords = 0;
    size_t next = i;
    holdings.Visit(
        pending[i].file, records,
        [&](int record, QStringView units) {
          while (next < end && pending[next].record < record) ++next;
          for (size_t x = next; x < end && pending[x].record == record; ++x) HoldingTitle(units, titles[pending[x].hit]);
        },
        &shortRecords);
    if (shortRecords > 0) ++damaged;
    i = end;
  }
  return damaged;
}

// The entry slots of the hits `unlooked` (ascending): a discarded item's title is set, an item with a place
// gets that place as where its title comes from, any other the unknown title.
void ReadTitleSlots(SearchHits& hits, const std::vector<qsizetype>& unlooked) {
  const size_t n = unlooked.size();
  std::vector<int> numbers(n);
  for (size_t i = 0; i < n; ++i) numbers[i] = hits.zn[unlooked[i]].toInt();
  std::vector<int> results(n, kSlotNoFile), places(n, -1);
  const std::vector<size_t> cuts =
      platform::PartCuts(n, TitleParts(n),
                         [&](size_t i) { return store::EntryFileOf(numbers[i]) == store::EntryFileOf(numbers[i - 1]); });
  platform::RunInParts(cuts.size() - 1, [&](size_t p) {
    SlotCache cache;
    for (size_t i = cuts[p]; i < cuts[p + 1]; ++i) cache.Expect(numbers[i]);
    for (size_t i = cuts[p]; i < cuts[p + 1]; ++i) {
      SearchSlot slot;
      results[i] = cache.Read(numbers[i], slot);
      places[i] = slot.place;
    }
  });
  for (size_t i = 0; i < n; ++i) {
    const qsizetype h = unlooked[i];
    if (results[i] == kSlotPlace) {
      hits.titleFrom[h] = places[i];
    } else {
      hits.title[h] = results[i] == kSlotDiscarded ? kDiscardedTitle : kUnknownTitle;
      hits.titleFrom[h] = kTitleRead;
    }
  }
}

}  // namespace

bool TitlesToRead(const SearchHits& hits) {
  return std::any_of(hits.titleFrom.cbegin(), hits.titleFrom.cend(), [](int f) { return f != kTitleRead; });
}

int ReadHitTitles(SearchHits& hits, std::vector<qsizetype> which) {
  if (hits.titleFrom.size() != hits.size()) return 0;
  std::erase_if(which, [&](qsizetype h) { return h < 0 || h >= hits.size() || hits.titleFrom[h] == kTitleRead; });
  if (which.empty()) return 0;
  std::sort(which.begin(), which.end());
  which.erase(std::unique(which.begin(), which.end()), which.end());
  std::vector<qsizetype> unlooked;
  for (const qsizetype h : which)
    if (hits.titleFrom[h] == kTitleUnlooked) unlooked.push_back(h);
  if (!unlooked.empty()) ReadTitleSlots(hits, unlooked);

  std::vector<PendingTitle> pending;
  for (const qsizetype h : which) {
    const int place = hits.titleFrom[h];
    if (place < 0) continue;
    hits.title[h] = kUnknownTitle;
    pending.push_back({place / 1000, place % 1000, h});
  }
  if (pending.empty()) return 0;
  std::stable_sort(pending.begin(), pending.end());
  const size_t n = pending.size();
  const std::vector<size_t> cuts = platform::PartCuts(n, TitleParts(n),
                                                      [&](size_t i) { return pending[i].file == pending[i - 1].file; });
  QString* titles = hits.title.data();  // detached here, written by the parts at their own hits
  std::atomic<int> damaged{0};
  platform::RunInParts(
      cuts.size() - 1, [&](size_t p) { damaged += ReadHoldingTitleRange(pending, cuts[p], cuts[p + 1], titles); });
  for (const PendingTitle& t : pending) hits.titleFrom[t.hit] = kTitleRead;
  return damaged;
}

int ReadAllHitTitles(SearchHits& hits) {
  if (!TitlesToRead(hits)) return 0;
  std::vector<qsizetype> all;
  all.reserve(static_cast<size_t>(hits.size()));
  for (qsizetype h = 0; h < hits.size(); ++h)
    if (hits.titleFrom[h] != kTitleRead) all.push_back(h);
  return ReadHitTitles(hits, std::move(all));
}

QStringList ShownLines(SearchHits& hits, const QStringList& lines, int order, qsizetype first, qsizetype count) {
  first = std::clamp<qsizetype>(first, 0, lines.size());
  count = std::clamp<qsizetype>(count, 0, lines.size() - first);
  QStringList out = lines.mid(first, count);
  if (hits.titleFrom.size() != hits.size() || order == 2) return out;
  // A line made before its title was read ends with the comma before the title (a title read has no comma).
  std::vector<qsizetype> hitOf(static_cast<size_t>(count), -1);
  std::vector<qsizetype> unread;
  for (qsizetype i = 0; i < count; ++i) {
    if (!out[i].endsWith(QLatin1Char(','))) continue;
    const QString number = SixDigits(HitListNumber(out[i], order));
    const auto at = std::lower_bound(hits.zn.cbegin(), hits.zn.cend(), number);
    if (at == hits.zn.cend() || *at != number) continue;
    const qsizetype h = at - hits.zn.cbegin();
    hitOf[static_cast<size_t>(i)] = h;
    if (hits.titleFrom[h] != kTitleRead) unread.push_back(h);
  }
  ReadHitTitles(hits, std::move(unread));
  for (qsizetype i = 0; i < count; ++i)
    if (hitOf[static_cast<size_t>(i)] >= 0) out[i] += hits.title[hitOf[static_cast<size_t>(i)]];
  return out;
}

}  // namespace lx::search
