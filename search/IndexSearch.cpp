#include "search/IndexSearch.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "store/collection/IndexWordFile.h"
#include "platform/CodePage.h"
#include "platform/Cp932Forms.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Parts.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "search/HitRows.h"
#include "search/HitTitles.h"
#include "search/SearchConditions.h"
#include "search/SearchReaders.h"
#include "search/SearchWords.h"
#include "search/TextConversions.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"

namespace lx::search {
namespace {

// Lines of one index word file, decoded and split (the whole file, or the lines that hold a word): their
// text and, for each usable line (three fields, a number above 0), the number and where its index word lies.
struct IndexFile {
  struct Line {
    int number;
    qsizetype at;   // the word: text.mid(at, length), or quoted[-at - 1] for a line with quotes
    qsizetype length;
  };
  QString text;
  QList<Line> lines;
  QStringList quoted;

  QStringView Word(const Line& l) const {
    return l.at >= 0 ? QStringView(text).mid(l.at, l.length) : QStringView(quoted[-l.at - 1]);
  }
};

// The integer of a field as the comma-text reader gives it (sign and leading digits).
int LeadingInt(QStringView field) {
  qsizetype p = 0;
  bool neg = false;
  if (p < field.size() && (field[p] == QLatin1Char('-') || field[p] == QLatin1Char('+'))) neg = field[p++] == QLatin1Char('-');
  long long v = 0;
  while (p < field.size() && field[p] >= QLatin1Char('0') && field[p] <= QLatin1Char('9')) {
    v = std::min<long long>(v * 10 + (field[p].unicode() - u'0'), static_cast<long long>(INT_MAX) + 1);
    ++p;
  }
  if (neg) v = -v;
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// Splits the lines of a file as the comma-text reader does: a line without quotes and without blanks or
// control characters is three fields exactly when it holds two commas; any other line goes through the
// reader itself.
void SplitIndexFile(IndexFile& file, SearchReport& report) {
  const QString& t = file.text;
  const qsizetype n = t.size();
  const char16_t* u = reinterpret_cast<const char16_t*>(t.constData());
  qsizetype start = 0;
  while (start < n) {
    qsizetype end = start;
    qsizetype commas[2] = {-1, -1};
    int commaCount = 0;
    bool plain = true;
    while (end < n && u[end] != u'\r' && u[end] != u'\n') {
      const char16_t c = u[end];
      if (c == u',') {
        if (commaCount < 2) commas[commaCount] = end;
        ++commaCount;
      } else if (c <= 0x20 || c == u'"') {
        plain = false;
      }
      ++end;
    }
    if (end > start) {
      if (plain) {
        const int number = commaCount == 2 ? LeadingInt(QStringView(t).mid(start, commas[0] - start)) : 0;
        if (number <= 0) ++report.badLines;
        else file.lines.append({number, commas[0] + 1, commas[1] - commas[0] - 1});
      } else {
        const QStringList f = platform::SplitCommaText(t.mid(start, end - start));
        const int number = f.size() == 3 ? platform::FieldInt(f[0]) : 0;
        if (number <= 0) {
          ++report.badLines;
        } else {
          file.quoted.append(f[1]);
          file.lines.append({number, -file.quoted.size(), 0});
        }
      }
    }
    if (end < n && u[end] == u'\r' && end + 1 < n && u[end + 1] == u'\n') ++end;
    start = end + 1;
  }
}

// The numbers of the lines whose index word holds `w`. The text is searched for `w` once, from one
// occurrence to the next, and each occurrence is taken by the line whose word holds it (lines lie in text
// order); lines with quotes, whose words are not text of the file as they stand, are tested one by one.
void MatchWord(const IndexFile& file, const QString& w, std::vector<int>& numbers) {
  const QStringView text(file.text);
  const QList<IndexFile::Line>& lines = file.lines;
  qsizetype line = 0;
  for (qsizetype pos = text.indexOf(w); pos >= 0;) {
    // The first plain line whose word ends at or after the occurrence's end.
    while (line < lines.size() && (lines[line].at < 0 || lines[line].at + lines[line].length < pos + w.size())) ++line;
    if (line == lines.size()) break;
    const IndexFile::Line& l = lines[line];
    if (l.at <= pos) {
      numbers.push_back(l.number % 1000000);
      pos = text.indexOf(w, l.at + l.length);
      ++line;
    } else {
      pos = text.indexOf(w, pos + 1);
    }
  }
  for (const IndexFile::Line& l : lines)
    if (l.at < 0 && file.Word(l).contains(w)) numbers.push_back(l.number % 1000000);
}

// One index word file as read for a search: its bytes, and, for the words that cannot be looked for in
// the bytes, the whole file decoded and split (once).
struct IndexFileBytes {
  bool present = false;
  QByteArray bytes;
  bool split = false;
  IndexFile whole;
};

// The index word file at `suitePath`, read once per search; null when it does not exist.
IndexFileBytes* ReadIndexFile(QHash<QString, IndexFileBytes>& cache, const QString& suitePath, SearchReport& report) {
  auto it = cache.find(suitePath);
  if (it == cache.end()) {
    IndexFileBytes file;
    file.present = store::ReadWholeOf(suitePath, file.bytes) == 0;
    if (file.present) ++report.filesRead;
    it = cache.insert(suitePath, file);
  }
  return it->present ? &*it : nullptr;
}

// The CP932 bytes to look for when `w` can be found in the file's bytes: a file without a byte-order mark
// and a word whose characters have one CP932 form each (platform/CodePage.h), without quotes (a quoted
// field's doubled quote stands for one) and without line breaks. A line of the file whose index word
// holds `w` then holds these bytes.
bool SearchBytesOf(const QString& w, const QByteArray& file, QByteArray* bytes) {
  if (platform::DetectBom(file) != platform::Bom::None) return false;
  for (const QChar c : w)
    if (c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) return false;
  return platform::Cp932OneForm(w, bytes) && !bytes->isEmpty();
}

// The lines of `bytes` that hold `pattern`, decoded and split into `out` (lines keep their order; CR and LF
// are never part of a character, so each line decodes as it does in the whole file).
void SplitLinesHolding(const QByteArray& bytes, const QByteArray& pattern, IndexFile& out, SearchReport& report) {
  const char* p = bytes.constData();
  const qsizetype n = bytes.size();
  const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
  QByteArray lines;
  for (qsizetype from = 0; from < n;) {
    const void* hit = ::memmem(p + from, static_cast<size_t>(n - from), pattern.constData(), static_cast<size_t>(pattern.size()));
    if (!hit) break;
    const qsizetype at = static_cast<const char*>(hit) - p;
    qsizetype start = at, end = at + pattern.size();
    while (start > from && !isBreak(p[start - 1])) --start;
    while (end < n && !isBreak(p[end])) ++end;
    lines.append(p + start, end - start);
    lines.append('\n');
    from = end;
  }
  out.text = platform::Decode(lines, platform::Encoding::Cp932);
  SplitIndexFile(out, report);
}

// The numbers of the lines of `file` whose index word holds `w`.
void FindWord(IndexFileBytes& file, const QString& w, std::vector<int>& numbers, SearchReport& report) {
  QByteArray pattern;
  if (SearchBytesOf(w, file.bytes, &pattern)) {
    IndexFile lines;
    SplitLinesHolding(file.bytes, pattern, lines, report);
    MatchWord(lines, w, numbers);
    return;
  }
  if (!file.split) {
    file.split = true;
    file.whole.text = platform::DecodeWithBom(file.bytes, platform::Encoding::Cp932);
    SplitIndexFile(file.whole, report);
  }
  MatchWord(file.whole, w, numbers);
}

// A hit's entry slot, as SlotCache::Read gives it.
struct HitEntry {
  int result = kSlotNoFile;
  SearchSlot slot;
};

// The entry slots of the hits (ascending numbers), for the narrowing by publisher and year: each entry file
// opened once and read from the first to the last slot asked for; a search with many hits reads its entry
// files in a few parts side by side, each file by one part.
std::vector<HitEntry> ReadHitEntries(const QList<std::pair<int, int>>& hits) {
  const size_t n = static_cast<size_t>(hits.size());
  std::vector<HitEntry> entries(n);
  const auto numberAt = [&](size_t i) { return hits[static_cast<qsizetype>(i)].first; };
  const std::vector<size_t> cuts = platform::PartCuts(n, platform::PartsFor(n, 256, 4), [&](size_t i) {
    return store::EntryFileOf(numberAt(i)) == store::EntryFileOf(numberAt(i - 1));
  });
  platform::RunInParts(cuts.size() - 1, [&](size_t p) {
    if (cuts[p] == cuts[p + 1]) return;  // a part left empty by a large entry file
    SlotCache cache;
    for (size_t i = cuts[p]; i < cuts[p + 1]; ++i) cache.Expect(numberAt(i));
    for (size_t i = cuts[p]; i < cuts[p + 1]; ++i) entries[i].result = cache.Read(numberAt(i), entries[i].slot);
  }, platform::FirstPart::OnPool);
  return entries;
}
}  // namespace

namespace {

// The last `count` digits of a number that is not negative, zero-padded.
QString LastDigits(qint64 n, int count) {
  QString out(count, Qt::Uninitialized);
  char16_t* u = reinterpret_cast<char16_t*>(out.data());
  for (int i = count - 1; i >= 0; --i, n /= 10) u[i] = static_cast<char16_t>(u'0' + n % 10);
  return out;
}

}  // namespace

QString SixDigits(qint64 n) {
  return n >= 0 ? LastDigits(n % 1000000, 6) : QString::number(n % 1000000 + 1000000).right(6);
}
QString FourDigits(int n) { return n >= 0 ? LastDigits(n % 10000, 4) : QString::number(n % 10000 + 10000).right(4); }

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

  // Per word, the numbers (as six digits show them) of the lines whose index word holds it, each once; per
  // number, how many words found it.
  QHash<QString, IndexFileBytes> files;
  std::vector<int> found;  // the numbers each word found, each once per word
  std::vector<int> numbers;
  for (QString w : state.keyList) {
    if (w.isEmpty() || (w.size() == 1 && !state.switches.oneCharWords)) continue;
    if (w.size() == 1) w += QChar(index::kSingleKanjiMark);
    index::IndexFileKey key;
    if (!index::IndexFileKeyOf(w, &key)) continue;
    IndexFileBytes* file = ReadIndexFile(files, index::IndexWordFilePath(key), report);
    if (!file) continue;
    numbers.clear();
    FindWord(*file, w, numbers, report);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    found.insert(found.end(), numbers.begin(), numbers.end());
  }
  std::sort(found.begin(), found.end());
  // One hit per record in ascending number; the rate is the sum of the weights of the words that found it,
  // a sum above 990 counting as 1000.
  const int unit = 1000 / n;
  QList<std::pair<int, int>> all;  // number, rate
  all.reserve(static_cast<qsizetype>(found.size()));
  for (size_t i = 0; i < found.size();) {
    size_t j = i + 1;
    while (j < found.size() && found[j] == found[i]) ++j;
    int sum = unit;
    for (size_t k = i + 1; k < j; ++k) {
      sum += unit;
      if (sum > 990) sum = 1000;
    }
    all.append({found[i], sum});
    i = j;
  }

  // Narrowing by publisher and year, on each hit's own basic record, before the limit.
  std::vector<HitEntry> entries;
  if (state.conditions.any()) {
    entries = ReadHitEntries(all);
    QList<SearchSlot> places;
    places.reserve(all.size());
    for (const HitEntry& e : entries) places.append(e.slot);
    const QHash<int, QString> basic = ReadRecordsAtPlaces(store::RecordKind::Basic, places, &report.damagedFiles);
    QList<std::pair<int, int>> kept;
    std::vector<HitEntry> keptEntries;
    for (qsizetype i = 0; i < all.size(); ++i) {
      auto b = basic.constFind(places[i].place);
      if (b == basic.constEnd() || !PassesConditions(*b, state.conditions)) continue;
      kept.append(all[i]);
      keptEntries.push_back(std::move(entries[static_cast<size_t>(i)]));
    }
    all = kept;
    entries = std::move(keptEntries);
  }

  // Hit entries, in ascending material number, limited before any ordering by rate. Their titles are read
  // when they are needed (HitTitles.h); the entry slots read for the narrowing are kept for them.
  state.hits.clear();
  const int limit = state.switches.maxHits;
  const qsizetype count = limit > 0 ? std::min<qsizetype>(limit, all.size()) : all.size();
  state.hits.zn.reserve(count);
  state.hits.per.reserve(count);
  state.hits.title.resize(count);
  state.hits.titleFrom.reserve(count);
  std::vector<std::pair<int, QString>> rates;  // the few rates a search gives, each made once and shared by its hits
  for (qsizetype i = 0; i < count; ++i) {
    const int rate = all[i].second;
    state.hits.zn.append(SixDigits(all[i].first));
    auto r = std::find_if(rates.begin(), rates.end(), [rate](const auto& known) { return known.first == rate; });
    if (r == rates.end()) r = rates.insert(rates.end(), {rate, FourDigits(rate)});
    state.hits.per.append(r->second);
    if (entries.empty()) {
      state.hits.titleFrom.append(kTitleUnlooked);
      continue;
    }
    const HitEntry& e = entries[static_cast<size_t>(i)];
    if (e.result == kSlotPlace) {
      state.hits.titleFrom.append(e.slot.place);
    } else {
      state.hits.title[i] = e.result == kSlotDiscarded ? kDiscardedTitle : kUnknownTitle;
      state.hits.titleFrom.append(kTitleRead);
    }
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
  if (order == 2) ReadAllHitTitles(state.hits);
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
