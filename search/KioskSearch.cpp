/*
 * Finds materials by one typed word and keeps the kiosk's hit state. A search expands the word
 * into its kana forms, collects weighted hit lines from the index word files, merges them per
 * material number, then fetches titles through entry slots and holding records. Refining runs the
 * same lookup but keeps just those current hits that it also finds. In KioskSearchState the lists
 * zn, title and data run parallel by index, so they have to be rebuilt together.
 */
#include "search/KioskSearch.h"

#include <QHash>
#include <QSet>

#include "store/collection/IndexWordFile.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "search/HitRows.h"
#include "search/SearchConditions.h"
#include "search/SearchState.h"
#include "search/SearchWords.h"
#include "search/TextConversions.h"

namespace lx::search {

namespace {

struct IndexEntry {
  int number;
  QString word;
};

// The usable lines of one index word file.
bool ReadIndexEntries(const QString& suitePath, QList<IndexEntry>& out, SearchReport& report) {
  QByteArray bytes;
  if (!platform::ReadWholeFile(platform::MapPath(suitePath), bytes)) return false;
  ++report.filesRead;
  const QStringList lines = platform::SplitLines(platform::DecodeWithBom(bytes, platform::Encoding::Cp932));
  out.reserve(lines.size());
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    const QStringList f = platform::SplitCommaText(line);
    // A usable line has three comma-separated fields, of which the number and the word are kept. A
    // wrong field count gives 0 and is counted as bad, like a number that is not positive.
    const int n = f.size() == 3 ? platform::FieldInt(f[0]) : 0;
    if (n <= 0) {
      ++report.badLines;
      continue;
    }
    out.append({n, f[1]});
  }
  return true;
}

QString HitLine(const QString& zn, const QString& per, const QString& title) {
  return zn + QLatin1Char('/') + per + QLatin1Char('/') + title;
}

// Titles of the numbers: entry files once each, holding records in bulk.
QStringList KioskTitles(const QStringList& numbers, int* damaged) {
  SlotCache cache;
  QStringList titles;
  titles.reserve(numbers.size());
  // pending[i] is the index in titles that places[i] belongs to. Each number gets a fallback title
  // first, so titles stays as long as numbers even when no record is read.
  QList<qsizetype> pending;
  QList<SearchSlot> places;
  for (const QString& zn : numbers) {
    SearchSlot slot;
    const int r = ReadKioskSlot(cache, platform::FieldInt(zn), slot);
    titles.append(r == -4 ? kKioskDiscardedTitle : kKioskUnknownTitle);
    if (r == 1 && slot.place >= 0) {
      pending.append(titles.size() - 1);
      places.append(slot);
    }
  }
  const QHash<int, QString> holding = ReadRecordsAtPlaces(store::RecordKind::Holding, places, damaged);
  for (qsizetype i = 0; i < pending.size(); ++i) {
    auto h = holding.constFind(places[i].place);
    if (h == holding.constEnd()) continue;
    HoldingTags tags;
    if (ShowSearchHolding(*h, 1, nullptr, tags) == 1 && !tags.title.isEmpty())
      titles[pending[i]] = SlashSeparators(tags.title);
  }
  return titles;
}

}  // namespace

QString SlashSeparators(const QString& text) {
  QString t = text;
  for (QChar& c : t)
    if (c == QLatin1Char(',') || c == QLatin1Char(' ')) c = QLatin1Char('/');
  return t;
}

int KioskHitNumber(const QString& line) {
  const qsizetype slash = line.indexOf(QLatin1Char('/'));
  if (slash < 0) return -1;
  return platform::FieldInt(line.left(slash));
}

// A word that is already half-width gives itself and its full-width form, so each weighs 500; a
// word mixing both widths can give three forms of 333 each.
QStringList KioskWordList(const QString& word) {
  QStringList words;
  if (word.isEmpty()) return words;
  words.append(word);
  const QString half = ToHalfWidthKana(word);
  const QString full = ToFullWidthKana(word);
  if (half != word) words.append(half);
  if (full != word && full != half) words.append(full);
  return words;
}

QStringList LookUpKioskWords(const QStringList& words, SearchReport* reportOut) {
  SearchReport local;
  SearchReport& report = reportOut ? *reportOut : local;
  // Resets the caller's report too, so the title lookup has to add its damaged files after this
  // call.
  report = SearchReport{};
  QStringList all;
  if (words.isEmpty()) return all;
  // One-character words are skipped below but still count in the divisor, so they lower the rate
  // of the others.
  const QString weight = FourDigits(1000 / static_cast<int>(words.size()));
  QHash<QString, QList<IndexEntry>> files;
  for (const QString& w : words) {
    if (w.size() < 2) continue;
    index::IndexFileKey key;
    if (!index::IndexFileKeyOf(w, &key)) continue;
    const QString path = index::IndexWordFilePath(key);
    auto it = files.find(path);
    if (it == files.end()) {
      QList<IndexEntry> entries;
      // A file that cannot be read is kept as an empty list, so another word with the same path
      // does not try it again.
      if (!ReadIndexEntries(path, entries, report)) entries.clear();
      it = files.insert(path, entries);
    }
    QStringList wordHits;
    const QString tail = QLatin1Char(',') + weight + QLatin1Char(',') + w;
    for (const IndexEntry& e : *it)
      if (e.word.contains(w)) wordHits.append(SixDigits(e.number) + tail);
    SortList(wordHits);
    // Several index entries of one material can contain the same word and give identical lines.
    // Dropping them makes each word add its weight once per material, before MergeHitLines sums
    // the rates.
    wordHits.erase(std::unique(wordHits.begin(), wordHits.end()), wordHits.end());
    all += wordHits;
  }
  SortList(all);
  MergeHitLines(all);
  return all;
}

int SearchByKeyword(KioskSearchState& state, const QString& word, SearchReport* report) {
  state.data.clear();
  state.found = 0;
  state.keyList = KioskWordList(word);
  if (state.keyList.isEmpty()) return -1;
  const QStringList found = LookUpKioskWords(state.keyList, report);
  state.found = static_cast<int>(found.size());
  // Returning before zn, per and title are touched keeps the entries of the previous search.
  if (found.isEmpty()) return 0;
  state.zn.clear();
  state.per.clear();
  for (const QString& line : found) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() <= 2) continue;
    state.zn.append(f[0]);
    state.per.append(f[1]);
  }
  state.title = KioskTitles(state.zn, report ? &report->damagedFiles : nullptr);
  state.data.reserve(state.zn.size());
  for (qsizetype i = 0; i < state.zn.size(); ++i) state.data.append(HitLine(state.zn[i], state.per[i], state.title[i]));
  return static_cast<int>(state.zn.size());
}

// A return of 0 has two meanings: with state.found at 0 the old hits stay, with state.found above
// 0 the word was found but in none of the current hits, and the lists are now empty.
int RefineByKeyword(KioskSearchState& state, const QString& word, SearchReport* report) {
  state.found = 0;
  state.keyList = KioskWordList(word);
  if (state.keyList.isEmpty()) return -1;
  const QStringList found = LookUpKioskWords(state.keyList, report);
  state.found = static_cast<int>(found.size());
  if (found.isEmpty()) return 0;
  QSet<QString> also;
  for (const QString& line : found) also.insert(line.left(line.indexOf(QLatin1Char(','))));
  QStringList kept;
  for (const QString& zn : state.zn)
    if (also.contains(zn)) kept.append(zn);
  state.zn = kept;
  state.per.clear();
  state.title = KioskTitles(state.zn, report ? &report->damagedFiles : nullptr);
  state.data.clear();
  const QString none = QStringLiteral("0000");
  for (qsizetype i = 0; i < state.zn.size(); ++i) state.data.append(HitLine(state.zn[i], none, state.title[i]));
  return static_cast<int>(state.zn.size());
}

// Translates the slot codes, whose numbers mean different things here: kSlotNoPlace is -1 but
// becomes 1 with place -1, while -1 here stands for a missing file. Callers must therefore test
// slot.place as well as the result.
int ReadKioskSlot(SlotCache& cache, int materialNumber, SearchSlot& slot) {
  const int r = cache.Read(materialNumber, slot);
  switch (r) {
    case kSlotPlace:
      return 1;
    case kSlotNoPlace:
      slot.place = -1;
      return 1;
    case kSlotDiscarded:
      return -4;
    case kSlotShort:
      return -2;
    default:
      return -1;
  }
}

// Uses a fresh cache, so each call opens the entry file again; pass a shared SlotCache for many
// numbers.
int ReadKioskSlot(int materialNumber, SearchSlot& slot) {
  SlotCache cache;
  return ReadKioskSlot(cache, materialNumber, slot);
}

}  // namespace lx::search
