// Catalogue searches over a collection of 100,000 materials (or the count given).
//
// The collection is laid out on a fresh temporary data root: entry slots, place slots, full basic and
// holding record files built from synthetic Japanese records with the registration's own record builders,
// and the index word files of every material built with the registration's own word builder. Then:
//   index search   PrepareSearch with realistic queries (words taken from the records), SortSearchResults
//   full scan      BuildSearchKeyList + ScanCollection over every BSYOSI file, with and without holdings
//   classification SearchByBunrui over every BSYOSI file
// Times are wall-clock on a warm page cache (the files were just written).
//
//   build/bin/search_bench [materials, default 100000]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstdio>

#include "index/IndexWordFile.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "search/BunruiSearch.h"
#include "search/FullScan.h"
#include "search/IndexSearch.h"
#include "search/SearchReaders.h"
#include "search/SearchWords.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntryState.h"
#include "store/registration/FormRecordText.h"
#include "store/registration/IndexEntries.h"
#include "tools/bench/SyntheticCollection.h"
#include "tools/bench/SyntheticForm.h"

namespace {

using lx::store::RegistrationForm;

using lx::bench::FillForm;

// The layout writes plainly (no sync per file): it only prepares the benchmark's data root.
bool WriteNative(const QString& suitePath, const QByteArray& bytes) {
  const QString native = lx::platform::MapPath(suitePath);
  lx::platform::MakeFolders(QFileInfo(native).absolutePath());
  QFile file(native);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Lays out n materials, numbers 1..n at places (k / 1000, k % 1000); returns the titles for the queries.
QStringList LayOutCollection(int n, lx::bench::SyntheticCollection& gen, lx::store::IndexWordCutter& cutter,
                             qint64* indexBytesOut, qint64* indexFilesOut) {
  using namespace lx::store;
  QHash<QString, QByteArray> indexFiles;
  QStringList titles;
  const IndexSettings settings = IndexSettings::Standard();
  const int files = (n + 999) / 1000;
  for (int f = 0; f < files; ++f) {
    QByteArray entries = NewZentoryFile();
    QByteArray places = NewSentoryFile();
    QByteArray basic = NewBsyosiFile(f);
    QByteArray holding = NewLsyosiFile(f);
    for (int s = 0; s < 1000 && f * 1000 + s < n; ++s) {
      const int number = f * 1000 + s + 1;
      ZentorySlot slot;
      slot.placeFile = static_cast<qint16>(f);
      slot.placeRecord = static_cast<qint16>(s);
      slot.state = kStateRegistered;
      entries.replace(s * kZentorySlotSize, kZentorySlotSize, EncodeZentorySlot(slot));
      PutLe32(places.data() + s * kSentorySlotSize, number);
      RegistrationForm form;
      FillForm(form, gen.Next(), number, false);
      EntryState state;
      EntryValues values;
      BuildBsyosiFromForm(form, state, values);
      BuildLsyosiFromForm(form, state, values);
      basic.replace(s * kBsyosiRecordSize, kBsyosiRecordSize, AssembleBsyosiRecord(f, s, form.Mbsyosi));
      holding.replace(s * kLsyosiRecordSize, kLsyosiRecordSize, AssembleLsyosiRecord(f, s, form.Mlsyosi));
      if (number % 997 == 0) titles.append(form.EbookN);
      const QStringList words = BuildIndexWords(IndexItemsFromForm(form, values), settings, cutter);
      const QString entry = lx::index::IndexEntryNumberText(number);
      for (const lx::index::IndexFileWords& g : lx::index::GroupIndexWordsByFile(words)) {
        QByteArray& bytes = indexFiles[lx::index::IndexWordFilePath(g.key)];
        for (const QString& w : g.words) {
          if (w.size() < 2) continue;
          bytes += lx::platform::ToCp932(lx::index::IndexLine(entry, w.left(lx::index::kMaxIndexWordLength)));
          bytes += "\r\n";
        }
      }
    }
    WriteNative(ZentoryPath(f), entries);
    WriteNative(SentoryPath(f), places);
    WriteNative(BsyosiPath(f), basic);
    WriteNative(LsyosiPath(f), holding);
  }
  EbaseRecord e;
  e.lastMaterialNumber = n;
  WriteNative(EbasePath(), EncodeEbase(e));
  qint64 bytes = 0;
  for (auto it = indexFiles.cbegin(); it != indexFiles.cend(); ++it) {
    WriteNative(it.key(), it.value());
    bytes += it.value().size();
  }
  *indexBytesOut = bytes;
  *indexFilesOut = indexFiles.size();
  return titles;
}

const QString kQuery = QStringLiteral("日本の昔話と世界の図鑑");

double Ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int n = argc > 1 ? std::max(1000, atoi(argv[1])) : 100000;
  lx::platform::TestRoots roots;
  lx::bench::SyntheticCollection gen(11);
  if (!gen.ok()) {
    std::fprintf(stderr, "word lists not found\n");
    return 1;
  }
  lx::store::IndexWordCutter cutter;
  QElapsedTimer layout;
  layout.start();
  qint64 indexBytes = 0, indexFiles = 0;
  const QStringList titles = LayOutCollection(n, gen, cutter, &indexBytes, &indexFiles);
  std::printf("search_bench: %d materials laid out in %.1f s (%lld index word files, %.1f MB)\n", n,
              static_cast<double>(layout.elapsed()) / 1000.0, static_cast<long long>(indexFiles),
              static_cast<double>(indexBytes) / 1e6);

  lx::search::SearchState base;
  base.switches.synonyms = true;  // no dictionary on the root: one probe per word
  lx::search::ListSentoryFiles(base.sentoryList);

  // Index search: each sampled title as the keyword text, no hit limit.
  double totalMs = 0, worstMs = 0, sortMs = 0;
  qint64 totalHits = 0, maxHits = 0, filesRead = 0, queries = 0;
  for (const QString& title : titles) {
    lx::search::SearchState s = base;
    lx::search::SearchReport report;
    QElapsedTimer t;
    t.start();
    const int hits = lx::search::PrepareSearch(s, title, false, &report);
    const double ms = Ms(t);
    QElapsedTimer ts;
    ts.start();
    lx::search::SortSearchResults(s, 0);
    sortMs += Ms(ts);
    if (hits < 0) continue;
    ++queries;
    totalMs += ms;
    worstMs = std::max(worstMs, ms);
    totalHits += hits;
    maxHits = std::max<qint64>(maxHits, hits);
    filesRead += report.filesRead;
  }
  std::printf("index search: %lld queries (titles as typed), %.2f ms average, %.2f ms worst; %.1f index files "
              "read and %.0f hits per query (most %lld); ranking %.2f ms average\n",
              static_cast<long long>(queries), totalMs / std::max<qint64>(1, queries), worstMs,
              static_cast<double>(filesRead) / std::max<qint64>(1, queries),
              static_cast<double>(totalHits) / std::max<qint64>(1, queries), static_cast<long long>(maxHits),
              sortMs / std::max<qint64>(1, queries));

  // A query of several common words, and single common words: the largest hit lists.
  {
    lx::search::SearchState s = base;
    QElapsedTimer t;
    t.start();
    lx::search::SearchReport report;
    const int hits = lx::search::PrepareSearch(s, kQuery, false, &report);
    const double ms = Ms(t);
    t.start();
    lx::search::SortSearchResults(s, 0);
    std::printf("index search of %s: %d words (%s), %d index files read, %d hits in %.1f ms, rate order %.1f ms\n",
                qPrintable(kQuery), static_cast<int>(s.keyList.size()), qPrintable(s.keyList.join(QLatin1Char(' '))),
                report.filesRead, hits, ms, Ms(t));
  }
  for (const QString& word : {QStringLiteral("日本"), QStringLiteral("図鑑")}) {
    lx::search::SearchState s = base;
    s.keyList = {word};
    QElapsedTimer t;
    t.start();
    const int hits = lx::search::SearchIndexFiles(s);
    const double ms = Ms(t);
    t.start();
    lx::search::SortSearchResults(s, 2);
    std::printf("index search of %s: %d hits in %.1f ms, title order %.1f ms\n", qPrintable(word), hits, ms, Ms(t));
  }

  // Full scan.
  for (bool holdings : {false, true}) {
    lx::search::SearchState s = base;
    s.switches.holdingRecords = holdings;
    lx::search::BuildSearchKeyList(s, kQuery);
    const QStringList words = s.keyList;
    QElapsedTimer t;
    t.start();
    lx::search::SearchReport report;
    const int hits = lx::search::ScanCollection(s, {}, &report);
    const double ms = Ms(t);
    t.start();
    lx::search::SortSearchResults(s, 0);
    std::printf("full scan%s: %d words (%s), %d hits, %d record files, %.0f ms (%.1f µs per record), sort %.1f ms\n",
                holdings ? " with holdings" : "", static_cast<int>(words.size()), qPrintable(words.join(QLatin1Char(' '))),
                hits, report.filesRead, ms, ms * 1000.0 / n, Ms(t));
  }

  // Classification search.
  {
    lx::search::SearchState s = base;
    QElapsedTimer t;
    t.start();
    const int hits = lx::search::SearchByBunrui(s, QStringLiteral("９１３"), false);
    std::printf("classification search 913: %d hits, %.0f ms\n", hits, Ms(t));
  }
  return 0;
}
