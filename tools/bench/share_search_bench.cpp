// The catalogue searches as a librarian waits for them on a school's share, where each file-system call is a
// round trip to the server: a common word to its first page of titles, a rare word, and the full scan with
// the holding records, on a collection of 100,000 materials (or the count given). Run on a mount of the
// share stand-in (slowfs, which answers every call after D µs and counts the calls it answered) each
// operation prints its median time and its round trips; on a plain folder (D = 0, as in CI) the times only.
//
//   build/bin/share_search_bench layout FOLDER [materials]   lays the collection out in FOLDER (the share's backing
//                                                      folder) and picks the query words (share_search_bench_words.txt)
//   build/bin/share_search_bench run DATA [repeats]           runs on DATA (the mount of FOLDER, or FOLDER itself)
//   build/bin/share_search_bench [materials]                  both on a temporary folder (default 2,000 materials)
//
// The common word is the one whose hits come nearest 2.36 % of the materials (2,356 of 100,000), the rare
// word nearest 0.03 % (29 of 100,000). Each result prints a digest of its hits (numbers, rates and titles of
// every hit, read after the timing), so that two builds can be compared.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/TestRoots.h"
#include "search/FullScan.h"
#include "search/HitTitles.h"
#include "search/IndexSearch.h"
#include "search/SearchReaders.h"
#include "search/SearchWords.h"
#include "tools/bench/BenchCounter.h"
#include "tools/bench/Fts5Anchor.h"
#include "tools/bench/SearchLayout.h"
#include "tools/bench/SyntheticCollection.h"

namespace {

const QString kWordsFile = QStringLiteral("share_search_bench_words.txt");
const QString kScanQuery = QStringLiteral("日本の昔話と世界の図鑑");

// The round trips a slowfs mount has answered so far (its control file), -1 on a plain folder.
long long Trips(const QString& root) {
  QFile f(root + QStringLiteral("/.slowfs-count"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> first = f.readLine().trimmed().split(' ');
  return first.size() == 2 && first[0] == "total" ? first[1].toLongLong() : -1;
}

// An index search as the program runs it to its first page: the search, the rate order, the titles of the
// rows the list shows first.
int SearchToFirstPage(const QStringList& sentories, const QString& word, lx::search::SearchState* out) {
  lx::search::SearchState s = lx::bench::PlainSearch(sentories, {word});
  const int hits = lx::search::SearchIndexFiles(s);
  lx::search::SortSearchResults(s, 0);
  lx::search::ShownLines(s.hits, s.itiran, 0, 0, lx::search::kTitlesPage);
  if (out) *out = std::move(s);
  return hits;
}

QString Digest(lx::search::SearchState& s) {
  lx::search::ReadAllHitTitles(s.hits);
  QCryptographicHash h(QCryptographicHash::Sha1);
  for (qsizetype i = 0; i < s.hits.size(); ++i)
    h.addData((s.hits.zn[i] + QLatin1Char(',') + s.hits.per[i] + QLatin1Char(',') + s.hits.title[i] + QLatin1Char('\n')).toUtf8());
  return QString::fromLatin1(h.result().toHex().left(10));
}

// Lays out n materials on the current data root and writes the two query words beside them.
bool LayOut(const QString& root, int n) {
  lx::bench::SyntheticCollection gen(11);
  if (!gen.ok()) {
    std::fprintf(stderr, "word lists not found\n");
    return false;
  }
  lx::index::RecordIndexCutter cutter;
  qint64 indexBytes = 0, indexFiles = 0;
  QList<lx::bench::AnchorText> texts;
  QElapsedTimer timer;
  timer.start();
  lx::bench::LayOutSearchCollection(n, gen, cutter, &indexBytes, &indexFiles, texts);
  QStringList sentories;
  lx::search::ListSentoryFiles(sentories);
  const double common = n * 0.02356, rare = std::max(3.0, n * 0.00029);
  QString commonWord, rareWord;
  double commonOff = 1e18, rareOff = 1e18;
  for (const QString& w : lx::bench::ListedWords(400, 2)) {
    lx::search::SearchState s = lx::bench::PlainSearch(sentories, {w});
    const int hits = lx::search::SearchIndexFiles(s);
    if (hits <= 0) continue;
    if (std::abs(hits - common) < commonOff) commonOff = std::abs(hits - common), commonWord = w;
    if (std::abs(hits - rare) < rareOff) rareOff = std::abs(hits - rare), rareWord = w;
  }
  QFile f(root + QLatin1Char('/') + kWordsFile);
  if (commonWord.isEmpty() || !f.open(QIODevice::WriteOnly)) return false;
  f.write((commonWord + QLatin1Char('\n') + rareWord + QLatin1Char('\n')).toUtf8());
  std::printf("%d materials laid out in %.1f s (%lld index word files); common word %s, rare word %s\n", n,
              static_cast<double>(timer.elapsed()) / 1000.0, static_cast<long long>(indexFiles), qPrintable(commonWord),
              qPrintable(rareWord));
  return true;
}

struct Row {
  const char* label;
  QList<double> ms;
  QList<long long> trips;
  int hits = 0;
  QString digest;
};

template <typename Run>
void Measure(const QString& root, Row& row, Run run) {
  // A look at a name that is not there marks where the operation begins in slowfs's log of calls (SLOWFS_LOG).
  QFile::exists(root + QStringLiteral("/.share-bench-") + QString::fromLatin1(row.label).replace(QLatin1Char(' '), QLatin1Char('-')));
  const long long before = Trips(root);
  QElapsedTimer t;
  t.start();
  row.hits = run();
  row.ms.append(static_cast<double>(t.nsecsElapsed()) / 1e6);
  if (before >= 0) row.trips.append(Trips(root) - before);
}

bool Run(const QString& root, int repeats) {
  QFile f(root + QLatin1Char('/') + kWordsFile);
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "%s: no %s (lay the collection out first)\n", qPrintable(root), qPrintable(kWordsFile));
    return false;
  }
  const QStringList words = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  if (words.size() < 2) return false;
  QStringList sentories;
  lx::search::ListSentoryFiles(sentories);
  Row rows[3] = {{"common word to its first page"}, {"rare word"}, {"full scan with holdings"}};
  lx::search::SearchState scan = lx::bench::PlainSearch(sentories);
  scan.switches.holdingRecords = true;
  lx::search::BuildSearchKeyList(scan, kScanQuery);
  lx::search::SearchState kept[3];
  for (int round = 0; round < repeats; ++round) {
    for (int w = 0; w < 2; ++w) Measure(root, rows[w], [&] { return SearchToFirstPage(sentories, words[w], &kept[w]); });
    Measure(root, rows[2], [&] {
      kept[2] = scan;
      return lx::search::ScanCollection(kept[2]);
    });
  }
  for (int r = 0; r < 3; ++r) {
    const Row& row = rows[r];
    const QString what = r < 2 ? words[r] : kScanQuery;
    long long trips = -1;
    if (!row.trips.isEmpty()) trips = *std::min_element(row.trips.cbegin(), row.trips.cend());
    std::printf("%-30s %-22s %6d hits %9.1f ms", row.label, qPrintable(what), row.hits, lx::bench::Median(row.ms));
    if (trips >= 0) std::printf(" %7lld round trips", trips);
    std::printf("  [%s]\n", qPrintable(Digest(kept[r])));
  }
  std::printf("(medians of %d runs; round trips: the fewest of the runs)\n", repeats);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (mode == QLatin1String("layout") && argc > 2) {
    const QString root = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(root);
    qputenv("LX_DATA_ROOT", QFile::encodeName(root));
    return LayOut(root, argc > 3 ? std::max(1000, atoi(argv[3])) : 100000) ? 0 : 1;
  }
  if (mode == QLatin1String("run") && argc > 2) {
    const QString root = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    qputenv("LX_DATA_ROOT", QFile::encodeName(root));
    return Run(root, argc > 3 ? std::max(1, atoi(argv[3])) : 5) ? 0 : 1;
  }
  lx::platform::TestRoots roots;
  const int n = argc > 1 ? std::max(1000, atoi(argv[1])) : 2000;
  return LayOut(roots.data(), n) && Run(roots.data(), 3) ? 0 : 1;
}
