#include "search/FullScan.h"

#include <bit>
#include <cstring>

#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/TextCompare.h"
#include "search/SearchConditions.h"
#include "search/SearchReaders.h"
#include "search/SearchWords.h"
#include "search/TextConversions.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordFile.h"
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

namespace {

// The search words of one scan, tested together in one pass over a record's units: a table by the low byte
// of each word's first unit tells at each position which words may begin there.
class WordSet {
 public:
  explicit WordSet(const QStringList& words) : words_(words) {
    for (qsizetype i = 0; i < words_.size() && i < 64; ++i) {
      const quint64 bit = quint64(1) << i;
      all_ |= bit;
      if (words_[i].isEmpty()) empty_ |= bit;
      else start_[words_[i][0].unicode() & 0xFF] |= bit;
    }
  }
  // Bit i set when word i occurs in the n units at p (words past the 64th are tested one by one).
  quint64 Match(const char16_t* p, qsizetype n) const {
    quint64 found = empty_;
    for (qsizetype i = 0; i < n && found != all_; ++i) {
      quint64 maybe = start_[p[i] & 0xFF] & ~found;
      while (maybe) {
        const int b = std::countr_zero(maybe);
        maybe &= maybe - 1;
        const QString& w = words_[b];
        if (w.size() <= n - i && std::memcmp(p + i, w.constData(), static_cast<size_t>(w.size()) * 2) == 0)
          found |= quint64(1) << b;
      }
    }
    return found;
  }
  bool Has(quint64 found, qsizetype i, QStringView text, QStringView holding) const {
    if (i < 64) return (found >> i) & 1;
    return text.contains(words_[i]) || holding.contains(words_[i]);
  }
  qsizetype size() const { return words_.size(); }
  const QString& at(qsizetype i) const { return words_[i]; }

 private:
  QStringList words_;
  quint64 start_[256] = {};
  quint64 all_ = 0;
  quint64 empty_ = 0;
};

// The units of record r of a file read whole, up to the first zero unit: a view into the buffer on this
// (little-endian) machine, else a copy.
QStringView RecordUnits(const QByteArray& file, int recordBytes, int r, QString& copy) {
  const char* data = file.constData() + qsizetype(r) * recordBytes;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  const auto* u = reinterpret_cast<const char16_t*>(data);
  const qsizetype units = recordBytes / 2;
  qsizetype n = 0;
  while (n < units && u[n] != 0) ++n;
  return QStringView(u, n);
#else
  copy = store::RecordUnitsText(data, recordBytes / 2);
  return copy;
#endif
}

// Reads a record file whole into `buffer` (kept from file to file); the number of whole records in it,
// at most 1000, and *status as the bulk readers give it (0, -1 missing, -2 short, -3 unreadable).
int ReadRecordFile(const QString& suitePath, int recordBytes, QByteArray& buffer, int* status) {
  const int rc = store::ReadWhole(platform::MapPath(suitePath), buffer);
  if (rc < 0) {
    *status = rc;
    return 0;
  }
  const int n = static_cast<int>(std::min<qsizetype>(buffer.size() / recordBytes, store::kSlotsPerFile));
  *status = n < store::kSlotsPerFile ? -2 : 0;
  return n;
}

// Sorts hit lines as the suite's sorted lists do; lines begin with six digits, which decide first.
void SortHitLines(QStringList& lines) {
  std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
    const int c = QStringView(a).left(6).compare(QStringView(b).left(6));
    if (c != 0) return c < 0;
    return platform::ListTextLess(a, b);
  });
}

}  // namespace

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
  QStringList cut;
  for (const QString& w : state.keyList) cut.append(w.left(98));
  const WordSet words(cut);

  state.itiran.clear();
  QStringList all;
  const int total = static_cast<int>(state.sentoryList.size());
  int done = 0;
  QByteArray basicFile, holdingFile;
  QStringList recordHits;
  for (const QString& name : state.sentoryList) {
    const int k = SentoryNumberOfName(name);
    QList<qint32> entrySlots;
    const int rs = k < 0 ? -1 : store::ReadSentoryFile(k, entrySlots);
    if (rs == -2) ++report.damagedFiles;
    int rb = -1;
    const int basics = rs == 0 || rs == -2 ? ReadRecordFile(store::BsyosiPath(k), store::kBsyosiRecordSize, basicFile, &rb) : 0;
    if (rb == 0 || rb == -2) {
      ++report.filesRead;
      if (rb == -2) ++report.damagedFiles;
      int holdings = 0;
      if (state.switches.holdingRecords) {
        int rl = -1;
        holdings = ReadRecordFile(store::LsyosiPath(k), store::kLsyosiRecordSize, holdingFile, &rl);
        if (rl == -2) ++report.damagedFiles;
        if (rl != 0 && rl != -2) holdings = 0;
      }
      const qsizetype records = std::min<qsizetype>(basics, entrySlots.size());
      QString basicCopy, holdingCopy;
      for (qsizetype j = 0; j < records; ++j) {
        const qint32 number = entrySlots[j];
        if (number <= 0) continue;
        const QStringView text = RecordUnits(basicFile, store::kBsyosiRecordSize, static_cast<int>(j), basicCopy);
        const QStringView hold =
            j < holdings ? RecordUnits(holdingFile, store::kLsyosiRecordSize, static_cast<int>(j), holdingCopy) : QStringView();
        quint64 found = words.Match(reinterpret_cast<const char16_t*>(text.data()), text.size());
        if (j < holdings) found |= words.Match(reinterpret_cast<const char16_t*>(hold.data()), hold.size());
        if (found == 0 && words.size() <= 64) continue;
        const QString record = text.toString();
        if (!PassesConditions(record, state.conditions)) continue;
        recordHits.clear();
        QString title;
        bool titled = false;
        for (qsizetype i = 0; i < words.size(); ++i) {
          if (!words.Has(found, i, text, hold)) continue;
          if (!titled) {
            if (ReadScanTitle(record, title) != 0) title = kScanUnknownTitle;
            title = CommaBlankToSlash(title);
            titled = true;
          }
          recordHits.append(SixDigits(number) + QLatin1Char(',') + weight + QLatin1Char(',') + words.at(i) + QLatin1Char(',') + title);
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
  SortHitLines(all);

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
