#include "search/FullScan.h"

#include <algorithm>
#include <bit>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define LX_SCAN_AVX2 1
#endif
#include <cstring>

#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/TextCompare.h"
#include "search/SearchConditions.h"
#include "search/SearchReaders.h"
#include "search/SearchWords.h"
#include "search/TextConversions.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"
#include "store/collection/SyosiFileBlocks.h"
#include "store/collection/SyosiRecords.h"
#include "store/collection/TextUnits.h"

namespace lx::search {

qsizetype FindRecordTag(QStringView text, char16_t tag) {
  const char16_t* p = text.utf16();
  const qsizetype n = text.size();
  qsizetype i = 0;
#if defined(__SSE2__)
  // The commas of eight units at a time, each tried for the tag after it.
  const __m128i comma = _mm_set1_epi16(static_cast<short>(u','));
  for (; i + 8 <= n; i += 8) {
    unsigned commas = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), comma)));
    while (commas) {
      const int bit = std::countr_zero(commas);
      commas &= ~(3u << bit);
      const qsizetype at = i + bit / 2;
      if (at + 2 < n && p[at + 1] == u'$' && p[at + 2] == tag) return at;
    }
  }
#endif
  for (; i + 2 < n; ++i)
    if (p[i] == u',' && p[i + 1] == u'$' && p[i + 2] == tag) return i;
  return -1;
}

bool ScanTitleView(QStringView text, QStringView* title) {
  const qsizetype at = FindRecordTag(text, u'T');
  if (at < 0) return false;
  const qsizetype start = at + 3;
  qsizetype end = text.indexOf(u",$", start);
  if (end < 0) end = text.size();
  QStringView value = text.mid(start, end - start);
  // At most ten units after a title digit, or of the first eleven without one; a cut never falls inside
  // a surrogate pair.
  const bool digit = value.startsWith(QLatin1Char('1')) || value.startsWith(QLatin1Char('2'));
  if (digit) value = value.size() < 2 ? QStringView() : value.mid(1);
  else value = value.left(11);
  if (value.size() > 10) value = value.left(value[9].isHighSurrogate() && value[10].isLowSurrogate() ? 9 : 10);
  *title = value;
  return true;
}

int ReadScanTitle(QStringView text, QString& title) {
  QStringView value;
  if (!ScanTitleView(text, &value)) {
    title.clear();
    return -1;
  }
  title = value.toString();
  return 0;
}

namespace {

// Basic records read and matched at a time: 1 MB, which stays in the cache between its read and its match.
constexpr int kScanBlockRecords = 256;

// The search words of one scan, tested together in one pass over a record's units: a table by the low byte
// of each word's first unit tells at each position which words may begin there.
class WordSet {
 public:
  explicit WordSet(const QStringList& words) : words_(words) {
    for (qsizetype i = 0; i < words_.size() && i < 64; ++i) {
      const quint64 bit = quint64(1) << i;
      all_ |= bit;
      if (words_[i].isEmpty()) {
        empty_ |= bit;
        continue;
      }
      const char16_t first = words_[i][0].unicode();
      start_[first & 0xFF] |= bit;
      if (std::find(firsts_.begin(), firsts_.end(), first) == firsts_.end()) firsts_.push_back(first);
    }
  }
  // Matches the units of a record up to its first zero unit (at most `max` units) and gives their number;
  // *found as Match gives it.
  qsizetype MatchRecord(const char16_t* p, qsizetype max, quint64* found) const {
#if defined(LX_SCAN_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && firsts_.size() <= 8) return MatchRecordAvx2(p, max, found);
#endif
#if defined(__SSE2__)
    if (firsts_.size() <= 8) return MatchRecordWide(p, max, found);
#endif
    qsizetype n = 0;
    while (n < max && p[n] != 0) ++n;
    *found = Match(p, n);
    return n;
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
#if defined(__SSE2__) || defined(LX_SCAN_AVX2)
  // The words that begin at the places a compare marked: `starts` has two bits a unit, from unit `i` on.
  quint64 MatchStarts(const char16_t* p, qsizetype max, qsizetype i, unsigned starts, quint64 found) const {
    while (starts && found != all_) {
      const int at = std::countr_zero(starts);
      starts &= ~(3u << at);
      const qsizetype pos = i + at / 2;
      quint64 maybe = start_[p[pos] & 0xFF] & ~found;
      while (maybe) {
        const int b = std::countr_zero(maybe);
        maybe &= maybe - 1;
        const QString& w = words_[b];
        if (w.size() <= max - pos && std::memcmp(p + pos, w.constData(), static_cast<size_t>(w.size()) * 2) == 0)
          found |= quint64(1) << b;
      }
    }
    return found;
  }
#endif
#if defined(__SSE2__)
  // Eight units at a time: the places where a word's first unit stands, and the first zero unit.
  qsizetype MatchRecordWide(const char16_t* p, qsizetype max, quint64* foundOut) const {
    __m128i first[8];
    const size_t k = firsts_.size();
    for (size_t f = 0; f < k; ++f) first[f] = _mm_set1_epi16(static_cast<short>(firsts_[f]));
    const __m128i zero = _mm_setzero_si128();
    quint64 found = empty_;
    qsizetype i = 0;
    for (; i + 8 <= max; i += 8) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      __m128i hit = _mm_setzero_si128();
      for (size_t f = 0; f < k; ++f) hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, first[f]));
      unsigned starts = static_cast<unsigned>(_mm_movemask_epi8(hit));
      const unsigned zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, zero)));
      if (zeros) starts &= (1u << std::countr_zero(zeros)) - 1;
      found = MatchStarts(p, max, i, starts, found);
      if (zeros) {
        *foundOut = found;
        return i + std::countr_zero(zeros) / 2;
      }
    }
    // The last units of a record whose size is no multiple of eight.
    qsizetype n = i;
    while (n < max && p[n] != 0) ++n;
    found |= Match(p + i, n - i);
    // A word may begin before the tail and end in it: those places were all tried above with `max`.
    *foundOut = found;
    return n;
  }
#endif
#if defined(LX_SCAN_AVX2)
  // The same sixteen units at a time, on processors that have the wider compares.
  __attribute__((target("avx2"))) qsizetype MatchRecordAvx2(const char16_t* p, qsizetype max,
                                                             quint64* foundOut) const {
    __m256i first[8];
    const size_t k = firsts_.size();
    for (size_t f = 0; f < k; ++f) first[f] = _mm256_set1_epi16(static_cast<short>(firsts_[f]));
    const __m256i zero = _mm256_setzero_si256();
    quint64 found = empty_;
    qsizetype i = 0;
    for (; i + 16 <= max; i += 16) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
      __m256i hit = _mm256_setzero_si256();
      for (size_t f = 0; f < k; ++f) hit = _mm256_or_si256(hit, _mm256_cmpeq_epi16(v, first[f]));
      unsigned starts = static_cast<unsigned>(_mm256_movemask_epi8(hit));
      const unsigned zeros = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi16(v, zero)));
      if (zeros) starts &= (1u << std::countr_zero(zeros)) - 1;
      found = MatchStarts(p, max, i, starts, found);
      if (zeros) {
        *foundOut = found;
        return i + std::countr_zero(zeros) / 2;
      }
    }
    qsizetype n = i;
    while (n < max && p[n] != 0) ++n;
    found |= Match(p + i, n - i);
    *foundOut = found;
    return n;
  }
#endif
  bool Has(quint64 found, qsizetype i, QStringView text, QStringView holding) const {
    if (i < 64) return (found >> i) & 1;
    return text.contains(words_[i]) || holding.contains(words_[i]);
  }
  qsizetype size() const { return words_.size(); }
  const QString& at(qsizetype i) const { return words_[i]; }

 private:
  QStringList words_;
  std::vector<char16_t> firsts_;  // the distinct first units of the words
  quint64 start_[256] = {};
  quint64 all_ = 0;
  quint64 empty_ = 0;
};

// "<six digits>,<rate>,<word>,<title>" in one piece.
QString HitLine(qint32 number, const QString& weight, const QString& word, const QString& title) {
  QString line;
  line.reserve(12 + word.size() + title.size());
  line += SixDigits(number);
  line += QLatin1Char(',');
  line += weight;
  line += QLatin1Char(',');
  line += word;
  line += QLatin1Char(',');
  line += title;
  return line;
}

// True for a field that keeps a hit line plain: no comma, no blank or control character, no quote.
bool PlainField(QStringView t) {
  for (const QChar c : t)
    if (c.unicode() <= 0x20 || c == QLatin1Char('"') || c == QLatin1Char(',')) return false;
  return true;
}

// One record's hit. A record found by one word whose word and title keep the line plain is kept as its
// parts, and its line "<six digits>,<rate>,<word>,<title>" is made only where two hits of one number must be
// compared as text; any other hit keeps the line as the record's lines were merged.
struct ScanHit {
  qint32 number = 0;
  QString weight, word, title;  // the parts (line empty)
  QString line;                 // the whole line (parts empty)
  QString Line() const { return line.isEmpty() ? HitLine(number, weight, word, title) : line; }
  int SortNumber() const { return line.isEmpty() ? number % 1000000 : QStringView(line).left(6).toInt(); }
};

// Sorts hits as the suite's sorted lists sort their lines. Lines begin with six digits, which decide first,
// so hits are ordered by the number and only hits of one number are compared as text.
void SortHits(std::vector<ScanHit>& hits) {
  std::vector<std::pair<int, size_t>> order(hits.size());
  for (size_t i = 0; i < hits.size(); ++i) order[i] = {hits[i].SortNumber(), i};
  std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return platform::ListTextLess(hits[a.second].Line(), hits[b.second].Line());
  });
  std::vector<ScanHit> sorted;
  sorted.reserve(hits.size());
  for (const auto& o : order) sorted.push_back(std::move(hits[o.second]));
  hits = std::move(sorted);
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
  std::vector<bool> plainWord(static_cast<size_t>(words.size()));
  for (qsizetype i = 0; i < words.size(); ++i) plainWord[static_cast<size_t>(i)] = PlainField(words.at(i));

  state.itiran.clear();
  std::vector<ScanHit> all;
  QStringList recordHits;
  // One record with its holding record (empty `hold` without one): its hits appended to `all`.
  const auto scanRecord = [&](qint32 number, const char* basic, const char* holding) {
    QStringView text, hold;
    quint64 found = 0;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // The units are little-endian already: matched where they lie in the buffer, up to the first zero.
    const auto* b = reinterpret_cast<const char16_t*>(basic);
    text = QStringView(b, words.MatchRecord(b, store::kBsyosiUnits, &found));
    if (holding) {
      const auto* h = reinterpret_cast<const char16_t*>(holding);
      quint64 more = 0;
      hold = QStringView(h, words.MatchRecord(h, store::kLsyosiUnits, &more));
      found |= more;
    }
#else
    QString basicCopy, holdingCopy;
    text = store::RecordUnitsView(basic, store::kBsyosiUnits, basicCopy);
    found = words.Match(reinterpret_cast<const char16_t*>(text.data()), text.size());
    if (holding) {
      hold = store::RecordUnitsView(holding, store::kLsyosiUnits, holdingCopy);
      found |= words.Match(reinterpret_cast<const char16_t*>(hold.data()), hold.size());
    }
#endif
    if (found == 0 && words.size() <= 64) return;
    if (state.conditions.any() && !PassesConditions(text.toString(), state.conditions)) return;
    QString title;
    qsizetype first = -1, count = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
      if (!words.Has(found, i, text, hold)) continue;
      if (count++ == 0) first = i;
    }
    if (count == 0) return;
    QStringView shown;
    if (ScanTitleView(text, &shown)) {
      // The title with its commas and blanks turned into "/", made in one piece.
      title.resize(shown.size());
      char16_t* out = reinterpret_cast<char16_t*>(title.data());
      for (qsizetype u = 0; u < shown.size(); ++u) {
        const char16_t c = shown.utf16()[u];
        out[u] = c == u',' || c == u' ' ? u'/' : c;
      }
    } else {
      title = CommaBlankToSlash(kScanUnknownTitle);
    }
    if (count == 1 && plainWord[static_cast<size_t>(first)] && PlainField(title)) {
      all.push_back(ScanHit{number, weight, words.at(first), title, QString()});
      return;
    }
    recordHits.clear();
    for (qsizetype i = first; i < words.size(); ++i)
      if (words.Has(found, i, text, hold)) recordHits.append(HitLine(number, weight, words.at(i), title));
    if (recordHits.size() > 1) {
      SortList(recordHits);
      MergeHitLines(recordHits);
    }
    for (QString& line : recordHits) all.push_back(ScanHit{number, QString(), QString(), QString(), std::move(line)});
  };

  // The basic records a block at a time, matched while the block is still in the cache; the holding
  // file (1 MB) in one read.
  PlaceSlotFiles places;
  store::SyosiFileBlocks basics(store::RecordKind::Basic, kScanBlockRecords);
  store::SyosiFileBlocks holdings(store::RecordKind::Holding, store::kSlotsPerFile);
  const int total = static_cast<int>(state.sentoryList.size());
  int done = 0;
  for (const QString& name : state.sentoryList) {
    const int k = SentoryNumberOfName(name);
    const int rs = places.Read(k);
    if (rs == -2) ++report.damagedFiles;
    if ((rs == 0 || rs == -2) && basics.Open(k) == 0) {
      int holdingCount = 0, rl = -1;
      if (state.switches.holdingRecords && holdings.Open(k) == 0) {
        holdingCount = holdings.Next();
        rl = holdings.Close();
        if (rl != 0 && rl != -2) holdingCount = 0;
      }
      // A file that cannot be read to its end gives no hit.
      const size_t before = all.size();
      const qsizetype records = places.size();
      for (int block = basics.Next(); block > 0; block = basics.Next()) {
        for (int i = 0; i < block; ++i) {
          const int j = basics.first() + i;
          if (j >= records) break;
          const qint32 number = places[j];
          if (number <= 0) continue;
          scanRecord(number, basics.Record(i), j < holdingCount ? holdings.Record(j) : nullptr);
        }
      }
      const int rb = basics.Close();
      if (rb == 0 || rb == -2) {
        ++report.filesRead;
        report.damagedFiles += (rb == -2 ? 1 : 0) + (rl == -2 ? 1 : 0);
      } else {
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
      }
    }
    ++done;
    if (progress) progress(done, total);
  }
  SortHits(all);

  state.hits.clear();
  const int limit = state.switches.maxHits;
  for (const ScanHit& hit : all) {
    if (limit > 0 && state.hits.size() >= limit) break;
    if (hit.line.isEmpty()) {
      // A plain line of its parts: its number, rate and title as the line would split.
      if (hit.number % 1000000 == 0) continue;
      state.hits.zn.append(SixDigits(hit.number));
      state.hits.per.append(hit.weight);
      state.hits.title.append(hit.title);
      continue;
    }
    const QString& line = hit.line;
    if (line.isEmpty()) continue;
    // A line of three commas and no blank, control character or quote splits at its commas.
    bool plain = line.count(QLatin1Char(',')) == 3;
    for (qsizetype i = 0; plain && i < line.size(); ++i)
      if (line[i].unicode() <= 0x20 || line[i] == QLatin1Char('"')) plain = false;
    if (plain) {
      if (QStringView(line).left(6) == u"000000") continue;
      const qsizetype c1 = 6, c2 = line.indexOf(QLatin1Char(','), c1 + 1), c3 = line.indexOf(QLatin1Char(','), c2 + 1);
      state.hits.zn.append(line.left(c1));
      state.hits.per.append(line.mid(c1 + 1, c2 - c1 - 1));
      state.hits.title.append(line.mid(c3 + 1));
      continue;
    }
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 4 || platform::FieldInt(f[0]) == 0) continue;
    state.hits.zn.append(f[0]);
    state.hits.per.append(f[1]);
    state.hits.title.append(f[3]);
  }
  return static_cast<int>(state.hits.size());
}

}  // namespace lx::search
