// The order book's duplicate check against the holdings (FindHoldingsByTitle) over collections of 10,000 and
// 100,000 materials (or the counts given). Each material gets an entry slot, a holding record with the
// fields the duplicate list shows, and index lines for the keywords of its title, in the files the index
// builder would write them to. Measured, as medians of five runs on a warm page cache, the check of 20
// titles taken from the collection (the typed title of an order), with the hits, the index files, entry
// files and holding files each check reads (each read once, whole), so that no per-hit probing can hide.
//
//   build/bin/hat_dup_bench [materials ...]      (default 10000 100000)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdio>

#include "DuplicateCheck.h"
#include "store/collection/IndexWordFile.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntryState.h"
#include "tools/bench/SyntheticCollection.h"

namespace {

using namespace lx;

bool WriteNative(const QString& suitePath, const QByteArray& bytes) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).absolutePath());
  QFile file(native);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QStringList LayOut(int n) {
  using namespace store;
  bench::SyntheticCollection gen(11);
  QHash<QString, QByteArray> index;
  QStringList titles;
  const hat::DuplicateWords none;
  for (int f = 0; f < (n + 999) / 1000; ++f) {
    QByteArray entries = NewZentoryFile();
    QByteArray holding = NewLsyosiFile(f);
    for (int s = 0; s < 1000 && f * 1000 + s < n; ++s) {
      const int number = f * 1000 + s + 1;
      const bench::SyntheticRecord r = gen.Next();
      ZentorySlot slot;
      slot.placeFile = static_cast<qint16>(f);
      slot.placeRecord = static_cast<qint16>(s);
      slot.state = kStateRegistered;
      entries.replace(s * kZentorySlotSize, kZentorySlotSize, EncodeZentorySlot(slot));
      const QString h = QStringLiteral(",$q1:一般書,$b%1,$M1:駅前書店,$Y1:図書費,$u%2/%3/01,$L%4,$T%5,$v%6\r\n")
                            .arg(r.ndc)
                            .arg(r.year)
                            .arg(r.month, 2, 10, QLatin1Char('0'))
                            .arg(number + 20000000)
                            .arg(r.title)
                            .arg(number);
      holding.replace(s * kLsyosiRecordSize, kLsyosiRecordSize, AssembleLsyosiRecord(f, s, h));
      const QString entry = index::IndexEntryNumberText(number);
      for (const QString& w : hat::CutTitleKeywords(r.title, none)) {
        index::IndexFileKey key;
        if (w.size() < 2 || !index::IndexFileKeyOf(w, &key)) continue;
        index[index::IndexWordFilePath(key)] += platform::ToCp932(index::IndexLine(entry, w)) + "\r\n";
      }
      if (number % (n / 20) == 1) titles << r.title;
    }
    WriteNative(ZentoryPath(f), entries);
    WriteNative(LsyosiPath(f), holding);
  }
  for (auto it = index.cbegin(); it != index.cend(); ++it) WriteNative(it.key(), it.value());
  return titles;
}

void Bench(int n) {
  platform::TestRoots roots;
  QElapsedTimer build;
  build.start();
  const QStringList titles = LayOut(n);
  const double buildMs = build.nsecsElapsed() / 1e6;
  const hat::DuplicateWords none;
  // What one check reads: its keywords' index files, then the entry and holding files of its listed hits.
  qint64 indexFiles = 0, indexBytes = 0, hits = 0, cut = 0, entryFiles = 0, holdingFiles = 0;
  for (const QString& t : titles) {
    QSet<QString> files;
    for (const QString& w : hat::CutTitleKeywords(t, none)) {
      index::IndexFileKey key;
      if (w.size() >= 2 && index::IndexFileKeyOf(w, &key)) files.insert(index::IndexWordFilePath(key));
    }
    for (const QString& f : files) indexBytes += QFileInfo(platform::MapPath(f)).size();
    indexFiles += files.size();
    hat::DuplicateLists lists;
    hat::FindHoldingsByTitle(t, none, lists);
    hits += lists.holdings.size();
    cut += lists.holdingsCut ? 1 : 0;
    QSet<int> entry, place;
    for (const QStringList& row : lists.holdings) {
      const int m = row[0].toInt();
      entry.insert((m - 1) / 1000);
      place.insert((m - 1) / 1000);  // laid out in number order: place file = entry file
    }
    entryFiles += entry.size();
    holdingFiles += place.size();
  }
  QList<double> times;
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer t;
    t.start();
    for (const QString& title : titles) {
      hat::DuplicateLists lists;
      hat::FindHoldingsByTitle(title, none, lists);
    }
    times << t.nsecsElapsed() / 1e6;
  }
  std::sort(times.begin(), times.end());
  const double per = times[2] / titles.size();
  std::printf("%d materials (laid out in %.0f ms): %lld checks, %.2f ms per check (median of 5 runs)\n", n, buildMs,
              static_cast<long long>(titles.size()), per);
  std::printf("  per check: %.1f listed holdings (%lld lists stopped at 300), %.1f index files (%.0f KB), "
              "%.1f entry files, %.1f holding files read\n",
              double(hits) / titles.size(), static_cast<long long>(cut), double(indexFiles) / titles.size(),
              indexBytes / 1024.0 / titles.size(), double(entryFiles) / titles.size(),
              double(holdingFiles) / titles.size());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QList<int> counts;
  for (int i = 1; i < argc; ++i) counts << QString::fromLocal8Bit(argv[i]).toInt();
  if (counts.isEmpty()) counts = {10000, 100000};
  for (int n : counts) Bench(n);
  return 0;
}
