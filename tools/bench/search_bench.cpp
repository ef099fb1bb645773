// Catalogue searches over collections of 10,000 and 100,000 materials (or the counts given), each measured
// in the same run against its yardsticks (tools/bench/Fts5Anchor.h):
//   index search   one-word, two-word and rare-word queries, every hit and the titles of a page of them (the
//                  rest are read when shown), against FTS5 (trigram) built over the same basic record texts and
//                  asked the same words
//   full scan      ScanCollection over every BSYOSI file (and with the holding records) against the read
//                  limit: the same files only read into memory
//   classification SearchByBunrui over every BSYOSI file, against the same read limit
// The collection is laid out on a fresh temporary data root: entry slots, place slots, full basic and holding
// record files built from synthetic Japanese records with the registration's own record builders, and the
// index word files of every material built with the registration's own word builder. Times are medians of
// interleaved rounds on a warm page cache (each side against its yardstick, in turn). Each result prints a digest of its hits (numbers, rates and titles in
// order), so that two builds can be compared on the same collection.
//
//   build/bin/search_bench [materials ...]      (default 10000 100000; 300000 takes a few minutes)
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "store/collection/IndexWordFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "search/BunruiSearch.h"
#include "search/FullScan.h"
#include "search/HitTitles.h"
#include "search/IndexSearch.h"
#include "search/SearchReaders.h"
#include "search/SearchWords.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/registration/IndexEntries.h"
#include "tools/bench/BenchCounter.h"
#include "tools/bench/Fts5Anchor.h"
#include "tools/bench/SearchLayout.h"
#include "tools/bench/SyntheticCollection.h"

namespace {

const QString kQuery = QStringLiteral("日本の昔話と世界の図鑑");

QString Digest(const lx::search::SearchState& s) {
  QCryptographicHash h(QCryptographicHash::Sha1);
  for (qsizetype i = 0; i < s.hits.size(); ++i)
    h.addData((s.hits.zn[i] + QLatin1Char(',') + s.hits.per[i] + QLatin1Char(',') + s.hits.title[i] + QLatin1Char('\n')).toUtf8());
  for (const QString& line : s.itiran) h.addData((line + QLatin1Char('\n')).toUtf8());
  return QString::fromLatin1(h.result().toHex().left(10));
}

// Words of at least three characters (the trigram engine needs three) from the start of the word lists,
// by how many titles hold them.
QList<std::pair<QString, int>> CandidateWords(const QStringList& titles) {
  const QStringList words = lx::bench::ListedWords(300, 3);
  QList<std::pair<QString, int>> out;
  const qsizetype sample = std::min<qsizetype>(titles.size(), 30000);
  for (const QString& w : words) {
    int count = 0;
    for (qsizetype i = 0; i < sample; ++i) count += titles[i].contains(w) ? 1 : 0;
    if (count > 0) out.append({w, count});
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return out;
}

using lx::bench::PlainSearch;

void RunCollection(int n) {
  lx::platform::TestRoots roots;
  lx::bench::SyntheticCollection gen(11);
  if (!gen.ok()) {
    std::fprintf(stderr, "word lists not found\n");
    return;
  }
  lx::index::RecordIndexCutter cutter;
  QElapsedTimer layout;
  layout.start();
  qint64 indexBytes = 0, indexFiles = 0;
  QList<lx::bench::AnchorText> texts;
  const QStringList titles = lx::bench::LayOutSearchCollection(n, gen, cutter, &indexBytes, &indexFiles, texts);
  std::printf("\n== %d materials: laid out in %.1f s (%lld index word files, %.1f MB)\n", n,
              static_cast<double>(layout.elapsed()) / 1000.0, static_cast<long long>(indexFiles),
              static_cast<double>(indexBytes) / 1e6);
  QStringList sentories;
  lx::search::ListSentoryFiles(sentories);

  // LX_BENCH_SCANS_ONLY: the full scans and the classification search only (no index search, no FTS5).
  if (!qEnvironmentVariableIsSet("LX_BENCH_SCANS_ONLY")) {
    // The queries: common words alone, pairs of them, rare words.
    const QList<std::pair<QString, int>> candidates = CandidateWords(titles);
    if (candidates.size() < 8) {
      std::fprintf(stderr, "too few query words\n");
      return;
    }
    struct Query {
      const char* kind;
      QStringList words;
    };
    QList<Query> queries;
    for (int i = 0; i < 4; ++i) queries.append({"one word", {candidates[i].first}});
    queries.append({"two words", {candidates[0].first, candidates[1].first}});
    queries.append({"two words", {candidates[2].first, candidates[3].first}});
    queries.append({"two words", {candidates[1].first, candidates[4].first}});
    for (qsizetype i = candidates.size() - 3; i < candidates.size(); ++i) queries.append({"rare word", {candidates[i].first}});

    // Rounds of both sides in turn (each query ours then the anchor's, the other way round in every second
    // round), the median of each side's runs: both meet the same moments of a loaded machine.
    lx::bench::Fts5Session anchor(texts);
    if (!anchor.ok()) std::printf("FTS5 anchor not run (%s): the read limit only\n", qPrintable(anchor.error()));
    // LX_BENCH_REPEATS: more rounds (for a profiler). An even number: the side that goes first in a round
    // has waited through the other side's run of the query before, and on a loaded machine a run after a
    // long wait is slower; each side goes first in half of the rounds, so neither gets the median of the
    // slow runs alone.
    int rounds = std::max(10, qEnvironmentVariableIntValue("LX_BENCH_REPEATS"));
    rounds += rounds % 2;
    struct Measured {
      QList<double> ours, theirs;
      int hits = 0, anchorHits = 0;
      lx::search::SearchState result;
    };
    QList<Measured> measured(queries.size());
    auto runOurs = [&](qsizetype qi) {
      Measured& m = measured[qi];
      m.ours.append(lx::bench::TimeMs([&] {
        lx::search::SearchState s = PlainSearch(sentories);
        s.keyList = queries[qi].words;
        m.hits = lx::search::SearchIndexFiles(s);
        std::vector<qsizetype> page;
        for (qsizetype i = 0; i < std::min<qsizetype>(s.hits.size(), lx::search::kTitlesPage); ++i) page.push_back(i);
        lx::search::ReadHitTitles(s.hits, std::move(page));
        m.result = std::move(s);
      }));
    };
    auto runAnchor = [&](qsizetype qi) {
      double ms = 0;
      if (anchor.ok() && anchor.Query(queries[qi].words, &ms, &measured[qi].anchorHits)) measured[qi].theirs.append(ms);
    };
    for (int round = -1; round < rounds; ++round) {  // round -1 warms both sides and is not counted
      for (qsizetype qi = 0; qi < queries.size(); ++qi) {
        if (round % 2 == 0) {
          runOurs(qi);
          runAnchor(qi);
        } else {
          runAnchor(qi);
          runOurs(qi);
        }
        if (round < 0) measured[qi].ours.clear(), measured[qi].theirs.clear();
      }
    }
    QHash<QString, std::pair<double, double>> ratioSums;  // kind -> (ours, anchor)
    for (qsizetype qi = 0; qi < queries.size(); ++qi) {
      const Query& q = queries[qi];
      Measured& m = measured[qi];
      lx::search::ReadAllHitTitles(m.result.hits);  // the digest holds every title
      lx::search::SortSearchResults(m.result, 0);
      const double ms = lx::bench::Median(m.ours);
      if (!m.theirs.isEmpty()) {
        const double a = lx::bench::Median(m.theirs);
        auto& sum = ratioSums[QLatin1String(q.kind)];
        sum.first += ms;
        sum.second += a;
        std::printf("index search %-9s %-24s %6d hits %8.2f ms | FTS5 %6d hits %8.2f ms | %.2fx  [%s]\n", q.kind,
                    qPrintable(q.words.join(QLatin1Char(' '))), m.hits, ms, m.anchorHits, a, ms / std::max(1e-6, a),
                    qPrintable(Digest(m.result)));
      } else {
        std::printf("index search %-9s %-24s %6d hits %8.2f ms  [%s]\n", q.kind, qPrintable(q.words.join(QLatin1Char(' '))),
                    m.hits, ms, qPrintable(Digest(m.result)));
      }
    }
    std::printf("(medians of %d interleaved rounds)\n", rounds);
    for (const char* kind : {"one word", "two words", "rare word"}) {
      const auto sum = ratioSums.value(QLatin1String(kind));
      if (sum.second > 0) std::printf("index search %s: %.2fx FTS5's time (every hit, a page of titles)\n", kind, sum.first / sum.second);
    }
  }

  // Full scan and classification search against the read limit of the same files, again in rounds of all
  // of them in turn.
  QStringList basicFiles, allFiles;
  for (const QString& name : sentories) {
    const int k = lx::search::SentoryNumberOfName(name);
    basicFiles << lx::platform::MapPath(lx::store::BsyosiPath(k));
    allFiles << lx::platform::MapPath(lx::store::BsyosiPath(k)) << lx::platform::MapPath(lx::store::LsyosiPath(k));
  }
  qint64 basicBytes = 0, allBytes = 0;
  lx::bench::ReadLimitMs(allFiles);  // warm the page cache
  QList<double> basicLimit, allLimit, scanMs[2], bunruiMs;
  lx::search::SearchState base[2], scanResult[2], bunruiResult;
  int scanHits[2] = {0, 0}, bunruiHits = 0;
  for (int h = 0; h < 2; ++h) {
    base[h] = PlainSearch(sentories);
    base[h].switches.holdingRecords = h == 1;
    lx::search::BuildSearchKeyList(base[h], kQuery);
  }
  const int scanRounds = std::max(7, qEnvironmentVariableIntValue("LX_BENCH_SCAN_REPEATS"));
  for (int round = -1; round < scanRounds; ++round) {
    QList<double> b, a, s[2], c;
    b.append(lx::bench::ReadLimitMs(basicFiles, &basicBytes));
    for (int h = 0; h < 2; ++h) {
      if (h == 1) a.append(lx::bench::ReadLimitMs(allFiles, &allBytes));
      s[h].append(lx::bench::TimeMs([&] {
        lx::search::SearchState st = base[h];
        scanHits[h] = lx::search::ScanCollection(st);
        scanResult[h] = std::move(st);
      }));
    }
    c.append(lx::bench::TimeMs([&] {
      lx::search::SearchState st = PlainSearch(sentories);
      bunruiHits = lx::search::SearchByBunrui(st, QStringLiteral("９１３"), false);
      bunruiResult = std::move(st);
    }));
    if (round < 0) continue;  // the warming round
    basicLimit << b;
    allLimit << a;
    scanMs[0] << s[0];
    scanMs[1] << s[1];
    bunruiMs << c;
  }
  const double basic = lx::bench::Median(basicLimit), all = lx::bench::Median(allLimit);
  std::printf("read limit: %.0f MB of basic records in %.1f ms, %.0f MB with the holding records in %.1f ms\n",
              static_cast<double>(basicBytes) / 1e6, basic, static_cast<double>(allBytes) / 1e6, all);
  for (int h = 0; h < 2; ++h) {
    lx::search::SortSearchResults(scanResult[h], 0);
    const double ms = lx::bench::Median(scanMs[h]);
    std::printf("full scan%-14s %d words (%s), %d hits, %.1f ms = %.2fx the read limit  [%s]\n",
                h == 1 ? " with holdings" : "", static_cast<int>(base[h].keyList.size()),
                qPrintable(base[h].keyList.join(QLatin1Char(' '))), scanHits[h], ms, ms / std::max(1e-6, h ? all : basic),
                qPrintable(Digest(scanResult[h])));
  }
  const double ms = lx::bench::Median(bunruiMs);
  std::printf("classification search 913: %d hits, %.1f ms = %.2fx the read limit  [%s]\n", bunruiHits, ms,
              ms / std::max(1e-6, basic), qPrintable(Digest(bunruiResult)));
  std::printf("(medians of %d rounds of the read limit and the scans in turn)\n", scanRounds);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QList<int> sizes;
  for (int i = 1; i < argc; ++i) sizes << std::max(1000, atoi(argv[i]));
  if (sizes.isEmpty()) sizes = {10000, 100000};
  for (const int n : sizes) RunCollection(n);
  return 0;
}
