#include "search/FullScan.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <memory>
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
#include "platform/Parts.h"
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

// Basic records read at a time: a whole place file in one read (4 MB), as its holding records (1 MB). On a
// school's share every read is a round trip; the buffers stay in the processor's last-level cache, and the
// record heads are asked for ahead of the match.
constexpr int kScanBlockRecords = store::kSlotsPerFile;
// Records 4 KB (and holding records 1 KB) apart defeat the processor's own prefetching: the heads of the
// record a few places on are asked for while this one is matched. A basic text is about 300 bytes, a
// holding text about 150.
constexpr int kScanAhead = 3;
inline void PrefetchRecordHeads(const char* basic, const char* holding) {
#if defined(__SSE2__)
  if (basic)
    for (int line = 0; line < 6; ++line) _mm_prefetch(basic + line * 64, _MM_HINT_T0);
  if (holding)
    for (int line = 0; line < 3; ++line) _mm_prefetch(holding + line * 64, _MM_HINT_T0);
#else
  Q_UNUSED(basic);
  Q_UNUSED(holding);
#endif
}

#if defined(LX_SCAN_AVX2)
// The top bits of the 32 bytes of a wide compare.
__attribute__((target("avx2"))) inline quint64 WideMask(__m256i v) {
  return static_cast<quint64>(static_cast<unsigned>(_mm256_movemask_epi8(v)));
}
#endif

// True when the units at p begin with word w (which fits before the end of the units). Most places where
// a word's first unit stands ("図" of "図書費" for "図鑑") differ in the unit after it: no call for them.
inline bool SameUnits(const char16_t* p, const QString& w) {
  const auto* u = reinterpret_cast<const char16_t*>(w.constData());
  const qsizetype n = w.size();
  if (n > 1 && p[1] != u[1]) return false;
  return std::memcmp(p, u, static_cast<size_t>(n) * 2) == 0;
}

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
        if (w.size() <= n - i && SameUnits(p + i, w))
          found |= quint64(1) << b;
      }
    }
    return found;
  }
#if defined(__SSE2__) || defined(LX_SCAN_AVX2)
  // The words that begin at the places a compare marked: `starts` has two bits a unit, from unit `i` on.
  quint64 MatchStarts(const char16_t* p, qsizetype max, qsizetype i, quint64 starts, quint64 found) const {
    while (starts && found != all_) {
      const int at = std::countr_zero(starts);
      starts &= ~(quint64(3) << at);
      const qsizetype pos = i + at / 2;
      quint64 maybe = start_[p[pos] & 0xFF] & ~found;
      while (maybe) {
        const int b = std::countr_zero(maybe);
        maybe &= maybe - 1;
        const QString& w = words_[b];
        if (w.size() <= max - pos && SameUnits(p + pos, w))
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
  // Thirty-two units at a time in two wide compares, on processors that have them: one mask of the places
  // where a word's first unit stands and one of the zero units, two bits a unit.
  __attribute__((target("avx2"))) qsizetype MatchRecordAvx2(const char16_t* p, qsizetype max,
                                                             quint64* foundOut) const {
    __m256i first[8];
    const size_t k = firsts_.size();
    for (size_t f = 0; f < k; ++f) first[f] = _mm256_set1_epi16(static_cast<short>(firsts_[f]));
    const __m256i zero = _mm256_setzero_si256();
    quint64 found = empty_;
    qsizetype i = 0;
    for (; i + 32 <= max; i += 32) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
      const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 16));
      __m256i ha = _mm256_cmpeq_epi16(a, first[0]), hb = _mm256_cmpeq_epi16(b, first[0]);
      for (size_t f = 1; f < k; ++f) {
        ha = _mm256_or_si256(ha, _mm256_cmpeq_epi16(a, first[f]));
        hb = _mm256_or_si256(hb, _mm256_cmpeq_epi16(b, first[f]));
      }
      quint64 starts = WideMask(ha) | WideMask(hb) << 32;
      const quint64 zeros = WideMask(_mm256_cmpeq_epi16(a, zero)) | WideMask(_mm256_cmpeq_epi16(b, zero)) << 32;
      if (zeros) starts &= (quint64(1) << std::countr_zero(zeros)) - 1;
      if (starts) found = MatchStarts(p, max, i, starts, found);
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

// The hits of one scan. A record found by one word whose word and title keep the line plain is kept as its
// number, its word and its title in one buffer of all titles; its line "<six digits>,<rate>,<word>,<title>"
// is made only where two hits of one number must be compared as text. Any other hit keeps the line as the
// record's lines were merged. No hit holds a string of its own until the list is handed over.
class ScanHits {
 public:
  ScanHits(const WordSet& words, const QString& weight) : words_(words), weight_(weight) {}
  // A plain hit of word `word`, its title the units at `title`.
  void AddPlain(qint32 number, qsizetype word, QStringView title) {
    hits_.push_back(Hit{number, number % 1000000, static_cast<qint32>(word), static_cast<qint32>(titles_.size()),
                        static_cast<qint32>(title.size())});
    titles_.insert(titles_.end(), title.utf16(), title.utf16() + title.size());
  }
  void AddLine(qint32 number, QString line) {
    hits_.push_back(Hit{number, QStringView(line).left(6).toInt(), -1, static_cast<qint32>(lines_.size()), 0});
    lines_.push_back(std::move(line));
  }
  // Adds the hits of another scan of the same words after these.
  void Append(const ScanHits& other) {
    const auto titleBase = static_cast<qint32>(titles_.size()), lineBase = static_cast<qint32>(lines_.size());
    for (Hit hit : other.hits_) {
      hit.at += hit.word >= 0 ? titleBase : lineBase;
      hits_.push_back(hit);
    }
    titles_.insert(titles_.end(), other.titles_.begin(), other.titles_.end());
    lines_.insert(lines_.end(), other.lines_.begin(), other.lines_.end());
  }
  size_t size() const { return hits_.size(); }
  void Truncate(size_t n) {
    if (n >= hits_.size()) return;
    // Lines and titles of the hits dropped stay behind in their buffers, unreferenced, until the scan ends.
    hits_.resize(n);
  }
  // Sorts the hits as the suite's sorted lists sort their lines. Lines begin with six digits, which decide
  // first, so hits are ordered by the number and only hits of one number are compared as text.
  void Sort() {
    std::stable_sort(hits_.begin(), hits_.end(), [&](const Hit& a, const Hit& b) {
      if (a.sortNumber != b.sortNumber) return a.sortNumber < b.sortNumber;
      return platform::ListTextLess(Line(a), Line(b));
    });
  }
  // Appends the hits, in their order, to the three lists of `hits` (at most `limit` entries there, 0 no
  // limit).
  void HandOver(SearchHits& hits, int limit) const {
    const qsizetype room = limit > 0 ? std::min<qsizetype>(limit, static_cast<qsizetype>(hits_.size()))
                                     : static_cast<qsizetype>(hits_.size());
    hits.zn.reserve(room);
    hits.per.reserve(room);
    hits.title.reserve(room);
    for (const Hit& hit : hits_) {
      if (limit > 0 && hits.size() >= limit) break;
      if (hit.word >= 0) {
        // A plain line of its parts: its number, rate and title as the line would split.
        if (hit.number % 1000000 == 0) continue;
        hits.zn.append(SixDigits(hit.number));
        hits.per.append(weight_);
        hits.title.append(Title(hit).toString());
      } else {
        AppendLine(hits, lines_[static_cast<size_t>(hit.at)]);
      }
    }
  }

 private:
  struct Hit {
    qint32 number;      // the material number as its place holds it
    qint32 sortNumber;  // the number its line begins with
    qint32 word;        // the word of a plain hit; -1 for a whole line
    qint32 at, size;    // the title in titles_ (plain), or the line in lines_
  };
  QStringView Title(const Hit& hit) const { return QStringView(titles_.data() + hit.at, hit.size); }
  QString Line(const Hit& hit) const {
    return hit.word >= 0 ? HitLine(hit.number, weight_, words_.at(hit.word), Title(hit).toString())
                         : lines_[static_cast<size_t>(hit.at)];
  }
  static void AppendLine(SearchHits& hits, const QString& line) {
    if (line.isEmpty()) return;
    // A line of three commas and no blank, control character or quote splits at its commas.
    bool plain = line.count(QLatin1Char(',')) == 3;
    for (qsizetype i = 0; plain && i < line.size(); ++i)
      if (line[i].unicode() <= 0x20 || line[i] == QLatin1Char('"')) plain = false;
    if (plain) {
      if (QStringView(line).left(6) == u"000000") return;
      const qsizetype c1 = 6, c2 = line.indexOf(QLatin1Char(','), c1 + 1), c3 = line.indexOf(QLatin1Char(','), c2 + 1);
      hits.zn.append(line.left(c1));
      hits.per.append(line.mid(c1 + 1, c2 - c1 - 1));
      hits.title.append(line.mid(c3 + 1));
      return;
    }
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 4 || platform::FieldInt(f[0]) == 0) return;
    hits.zn.append(f[0]);
    hits.per.append(f[1]);
    hits.title.append(f[3]);
  }

  const WordSet& words_;
  const QString& weight_;
  std::vector<Hit> hits_;
  std::vector<char16_t> titles_;
  std::vector<QString> lines_;
};

// One part of a scan: place files read and matched one after the other into hits of its own, with buffers
// of its own, so that parts run side by side share only the words.
class ScanPart {
 public:
  ScanPart(const WordSet& words, const std::vector<bool>& plainWord, const QString& weight,
           const SearchConditions& conditions, bool withHoldings)
      : words_(words),
        plainWord_(plainWord),
        weight_(weight),
        conditions_(conditions),
        withHoldings_(withHoldings),
        basics_(store::RecordKind::Basic, kScanBlockRecords),
        holdings_(store::RecordKind::Holding, store::kSlotsPerFile) {}

  // Scans the place file of Sentory name `name` into `hits`.
  void ScanPlaceFile(const QString& name, ScanHits& hits) {
    const int k = SentoryNumberOfName(name);
    const int rs = places_.Read(k);
    if (rs == -2) ++report.damagedFiles;
    if (rs != 0 && rs != -2) return;
    const size_t before = hits.size();
    int rl = -1;
    const int rb = ScanFile(k, rl, hits);
    if (rb == 0 || rb == -2) {
      ++report.filesRead;
      report.damagedFiles += (rb == -2 ? 1 : 0) + (rl == -2 ? 1 : 0);
    } else if (rb != -1) {
      // A file that cannot be read to its end gives no hit.
      hits.Truncate(before);
    }
  }

  SearchReport report;

 private:
  // A place file's basic records a block at a time and (asked for) its holding records in one read before
  // them. The status of the basic file as SyosiFileBlocks::Close gives it; `rl` that of the holding file (-1
  // none opened). A holding file that cannot be read to its end leaves the records matched on their basic
  // records alone.
  int ScanFile(int k, int& rl, ScanHits& hits) {
    rl = -1;
    if (basics_.Open(k) != 0) return -1;
    int held = 0;
    if (withHoldings_ && holdings_.Open(k) == 0) {
      held = holdings_.Next();
      rl = holdings_.Close();
      if (rl != 0 && rl != -2) held = 0;
    }
    const qsizetype records = places_.size();
    for (int block = basics_.Next(); block > 0; block = basics_.Next()) {
      for (int i = 0; i < block; ++i) {
        const int j = basics_.first() + i;
        PrefetchRecordHeads(i + kScanAhead < block ? basics_.Record(i + kScanAhead) : nullptr,
                            j + kScanAhead < held ? holdings_.Record(j + kScanAhead) : nullptr);
        if (j >= records) break;
        const qint32 number = places_[j];
        if (number <= 0) continue;
        ScanRecord(number, basics_.Record(i), j < held ? holdings_.Record(j) : nullptr, hits);
      }
    }
    return basics_.Close();
  }

  // One record with its holding record (none: nullptr): its hits added.
  void ScanRecord(qint32 number, const char* basic, const char* holding, ScanHits& hits) {
    QStringView text, hold;
    quint64 found = 0;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // The units are little-endian already: matched where they lie in the buffer, up to the first zero.
    const auto* b = reinterpret_cast<const char16_t*>(basic);
    text = QStringView(b, words_.MatchRecord(b, store::kBsyosiUnits, &found));
    if (holding) {
      const auto* h = reinterpret_cast<const char16_t*>(holding);
      quint64 more = 0;
      hold = QStringView(h, words_.MatchRecord(h, store::kLsyosiUnits, &more));
      found |= more;
    }
#else
    QString basicCopy, holdingCopy;
    text = store::RecordUnitsView(basic, store::kBsyosiUnits, basicCopy);
    found = words_.Match(reinterpret_cast<const char16_t*>(text.data()), text.size());
    if (holding) {
      hold = store::RecordUnitsView(holding, store::kLsyosiUnits, holdingCopy);
      found |= words_.Match(reinterpret_cast<const char16_t*>(hold.data()), hold.size());
    }
#endif
    if (found == 0 && words_.size() <= 64) return;
    if (conditions_.any() && !PassesConditions(text.toString(), conditions_)) return;
    qsizetype first = -1, count = 0;
    for (qsizetype i = 0; i < words_.size(); ++i) {
      if (!words_.Has(found, i, text, hold)) continue;
      if (count++ == 0) first = i;
    }
    if (count == 0) return;
    // The title with its commas and blanks turned into "/".
    QStringView title = kScanUnknownTitle;  // which has no comma or blank
    QStringView shown;
    if (ScanTitleView(text, &shown)) {
      shownTitle_.resize(static_cast<size_t>(shown.size()));
      for (qsizetype u = 0; u < shown.size(); ++u) {
        const char16_t c = shown.utf16()[u];
        shownTitle_[static_cast<size_t>(u)] = c == u',' || c == u' ' ? u'/' : c;
      }
      title = QStringView(shownTitle_.data(), shown.size());
    }
    if (count == 1 && plainWord_[static_cast<size_t>(first)] && PlainField(title)) {
      hits.AddPlain(number, first, title);
      return;
    }
    recordHits_.clear();
    const QString titleText = title.toString();
    for (qsizetype i = first; i < words_.size(); ++i)
      if (words_.Has(found, i, text, hold)) recordHits_.append(HitLine(number, weight_, words_.at(i), titleText));
    if (recordHits_.size() > 1) {
      SortList(recordHits_);
      MergeHitLines(recordHits_);
    }
    for (QString& line : recordHits_) hits.AddLine(number, std::move(line));
  }

  const WordSet& words_;
  const std::vector<bool>& plainWord_;
  const QString& weight_;
  const SearchConditions& conditions_;
  const bool withHoldings_;
  PlaceSlotFiles places_;
  store::SyosiFileBlocks basics_, holdings_;
  QStringList recordHits_;
  std::vector<char16_t> shownTitle_;
};

// Place files a part scans: a large collection is scanned in a few parts side by side, since on a school's
// share most of a file's time is spent waiting for it. Each part takes the next place file not yet taken, so
// a part kept waiting by the server leaves the rest to the others. On a network folder there are more parts
// than processors could keep busy: most of them wait for the server at any time.
constexpr std::size_t kScanFilesPerPart = 8;
constexpr std::size_t kScanMaxParts = 8;
constexpr std::size_t kShareScanFilesPerPart = 4;
constexpr std::size_t kShareScanMaxParts = 16;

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
  const int total = static_cast<int>(state.sentoryList.size());
  const size_t files = static_cast<size_t>(total);
  const bool share = files > 0 && platform::OnNetworkFolder(platform::DataRoot());
  const size_t partCount = share ? std::min(kShareScanMaxParts, std::max<size_t>(1, files / kShareScanFilesPerPart))
                                 : platform::PartsFor(files, kScanFilesPerPart, kScanMaxParts);
  std::vector<std::unique_ptr<ScanPart>> parts;
  for (size_t p = 0; p < partCount; ++p)
    parts.push_back(std::make_unique<ScanPart>(words, plainWord, weight, state.conditions, state.switches.holdingRecords));
  // The hits of each place file apart, joined in the files' order whichever part scanned them.
  std::vector<ScanHits> fileHits(files, ScanHits(words, weight));
  // The progress is told on the calling thread (by the first part), of the files every part has done.
  // Nothing of the state is changed while the parts run: a shared list is only read (never detached).
  std::atomic<int> done{0};
  std::atomic<size_t> nextFile{0};
  const QStringList& names = state.sentoryList;
  platform::RunInParts(partCount, [&](size_t p) {
    for (size_t f = nextFile++; f < files; f = nextFile++) {
      parts[p]->ScanPlaceFile(names.at(static_cast<qsizetype>(f)), fileHits[f]);
      const int d = ++done;
      if (p == 0 && progress) progress(d, total);
    }
  });
  if (progress && partCount > 1) progress(total, total);
  ScanHits all(words, weight);
  for (const ScanHits& hits : fileHits) all.Append(hits);
  for (size_t p = 0; p < partCount; ++p) {
    report.filesRead += parts[p]->report.filesRead;
    report.damagedFiles += parts[p]->report.damagedFiles;
  }
  all.Sort();
  state.hits.clear();
  all.HandOver(state.hits, state.switches.maxHits);
  return static_cast<int>(state.hits.size());
}

}  // namespace lx::search
