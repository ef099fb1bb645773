// The kiosk's keyboard search and its list button over collections of 10,000 and 100,000 materials (or the
// counts given). Each material gets a basic and a holding record with its synthetic title, author, series,
// class and dates, and index lines for the katakana words and the kanji runs of its title, in the files the
// index builder would write them to. Measured, as medians of five runs on a warm page cache:
//   keys      a pupil typing a katakana word on the keyboard: one kiosk search per key from the third
//             character on (SearchByKeyword on each prefix), every hit with its title
//   list      the list button on the hits of the most frequent word: every entry slot, basic and holding
//             record read (KioskItiranRecords)
//   new arrivals  the rebuild of a list of one record per material (1% listed twice) and the click on the
//             class with most books (every listed basic and holding record read)
// with the files and bytes each read, so that no per-hit probing can hide.
//
//   build/bin/kiosk_bench [materials ...]      (default 10000 100000)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstdio>

#include "frame/Session.h"
#include "store/collection/IndexWordFile.h"
#include "kiosk/KioskNewBooks.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "search/KioskRecords.h"
#include "search/KioskSearch.h"
#include "search/SearchWords.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntryState.h"
#include "store/registration/RegistrationLists.h"
#include "tools/bench/SyntheticCollection.h"

namespace {

using namespace lx;

bool WriteNative(const QString& suitePath, const QByteArray& bytes) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).absolutePath());
  QFile file(native);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The katakana and kanji runs of a title: what the index holds of it here.
QStringList TitleWords(const QString& title) {
  QStringList words;
  QString run;
  search::UnitClass runClass = search::UnitClass::Separator;
  auto flush = [&] {
    if (run.size() >= 2) words << run;
    run.clear();
  };
  for (const QChar c : title) {
    const search::UnitClass k = search::ClassOfUnit(c.unicode());
    const bool word = k == search::UnitClass::Katakana || k == search::UnitClass::Kanji;
    if (!word || k != runClass) flush();
    runClass = k;
    if (word) run += c;
  }
  flush();
  return words;
}

// Lays out n materials at places (k / 1000, k % 1000); counts how many titles hold each katakana word.
QHash<QString, int> LayOut(int n) {
  using namespace store;
  bench::SyntheticCollection gen(7);
  QHash<QString, QByteArray> index;
  QHash<QString, int> katakana;
  for (int f = 0; f < (n + 999) / 1000; ++f) {
    QByteArray entries = NewZentoryFile();
    QByteArray basic = NewBsyosiFile(f);
    QByteArray holding = NewLsyosiFile(f);
    for (int s = 0; s < 1000 && f * 1000 + s < n; ++s) {
      const int number = f * 1000 + s + 1;
      const bench::SyntheticRecord r = gen.Next();
      ZentorySlot slot;
      slot.placeFile = static_cast<qint16>(f);
      slot.placeRecord = static_cast<qint16>(s);
      slot.state = kStateRegistered;
      entries.replace(s * kZentorySlotSize, kZentorySlotSize, EncodeZentorySlot(slot));
      const QString b = QStringLiteral(",$T1%1,$t1%2,$A1%3%4,$S%5,$P%6,$p%7,$b%8\r\n")
                            .arg(r.title, r.titleKana, r.authorSei, r.authorMei, r.series, r.publisher)
                            .arg(r.year)
                            .arg(r.ndc);
      const QString h = QStringLiteral(",$T1%1,$u%2%3%4,$b%5,\r\n")
                            .arg(r.title)
                            .arg(r.year)
                            .arg(r.month, 2, 10, QLatin1Char('0'))
                            .arg(QStringLiteral("01"), r.ndc);
      basic.replace(s * kBsyosiRecordSize, kBsyosiRecordSize, AssembleBsyosiRecord(f, s, b));
      holding.replace(s * kLsyosiRecordSize, kLsyosiRecordSize, AssembleLsyosiRecord(f, s, h));
      const QString entry = index::IndexEntryNumberText(number);
      for (const QString& w : TitleWords(r.title)) {
        index::IndexFileKey key;
        if (!index::IndexFileKeyOf(w, &key)) continue;
        index[index::IndexWordFilePath(key)] += platform::ToCp932(index::IndexLine(entry, w)) + "\r\n";
        ++katakana[w];
      }
    }
    WriteNative(ZentoryPath(f), entries);
    WriteNative(BsyosiPath(f), basic);
    WriteNative(LsyosiPath(f), holding);
  }
  for (auto it = index.cbegin(); it != index.cend(); ++it) WriteNative(it.key(), it.value());
  return katakana;
}

template <typename F>
double MedianMs(F&& run) {
  QList<double> times;
  for (int i = 0; i < 5; ++i) {
    QElapsedTimer t;
    t.start();
    run();
    times << t.nsecsElapsed() / 1e6;
  }
  std::sort(times.begin(), times.end());
  return times[2];
}

void Bench(int n) {
  platform::TestRoots roots;
  const QHash<QString, int> katakana = LayOut(n);
  // The most frequent katakana word of at least five characters: the longest typing.
  QString word;
  int count = 0;
  QString broad;
  int broadCount = 0;
  for (auto it = katakana.cbegin(); it != katakana.cend(); ++it) {
    const bool kata = search::ClassOfUnit(it.key()[0].unicode()) == search::UnitClass::Katakana;
    if (kata && it.key().size() >= 5 && (it.value() > count || (it.value() == count && it.key() < word)))
      word = it.key(), count = it.value();
    if (it.value() > broadCount || (it.value() == broadCount && it.key() < broad)) broad = it.key(), broadCount = it.value();
  }
  if (word.isEmpty()) {
    std::printf("%d materials: no katakana word\n", n);
    return;
  }
  search::KioskSearchState state;
  int hits = 0, filesRead = 0;
  const double keys = MedianMs([&] {
    filesRead = 0;
    for (qsizetype k = 3; k <= word.size(); ++k) {
      search::SearchReport report;
      hits = search::SearchByKeyword(state, word.left(k), &report);
      filesRead += report.filesRead;
    }
  });
  int withSlot = 0;
  qsizetype rows = 0;
  const double list = MedianMs([&] { rows = search::KioskItiranRecords(state.data, &withSlot).size(); });
  std::printf("%7d materials  word %s (%d titles)  keys: %lld searches %8.1f ms, %d index files read, %d hits | "
              "list: %lld rows %8.1f ms\n",
              n, word.toUtf8().constData(), count, static_cast<long long>(word.size() - 2), keys, filesRead, hits,
              static_cast<long long>(rows), list);
  // The word found in most titles, typed in the keyword field: one search and the list of all its hits.
  const double one = MedianMs([&] { hits = search::SearchByKeyword(state, broad); });
  const double all = MedianMs([&] { rows = search::KioskItiranRecords(state.data).size(); });
  std::printf("%7d materials  word %s (%d titles)  search: %8.1f ms, %d hits | list: %lld rows %8.1f ms\n", n,
              broad.toUtf8().constData(), broadCount, one, hits, static_cast<long long>(rows), all);

  // New arrivals: every material listed, one in a hundred twice.
  QByteArray sintyaku;
  for (int m = 1; m <= n; ++m) {
    store::SintyakuRecord r;
    r.materialNumber = m;
    r.placeFile = static_cast<qint16>((m - 1) / 1000);
    r.placeRecord = static_cast<qint16>((m - 1) % 1000);
    sintyaku += store::EncodeSintyakuRecord(r);
    if (m % 100 == 0) sintyaku += store::EncodeSintyakuRecord(r);
  }
  frame::Session session;
  session.terminalNumber = 1;
  session.lockMode = 3;
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
  kiosk::SintyakuRebuild report;
  const double rebuild = MedianMs([&] {
    WriteNative(store::kSintyakuListPath, sintyaku);
    kiosk::RebuildSintyaku(session, &report);
  });
  kiosk::NewBooks books;
  const double load = MedianMs([&] { kiosk::LoadSintyakuByClass(books); });
  const int biggest = static_cast<int>(std::max_element(books.counts.begin(), books.counts.begin() + 10) - books.counts.begin());
  const double click = MedianMs([&] { rows = kiosk::NewBooksOfClass(books, kiosk::NewBooksClassKey(biggest)).size(); });
  std::printf("%7d materials  new arrivals: rebuild of %d records %8.1f ms (%d written) | reading %8.1f ms | "
              "class %d: %lld rows %8.1f ms\n",
              n, report.read, rebuild, report.written, load, biggest, static_cast<long long>(rows), click);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QList<int> sizes;
  for (int i = 1; i < argc; ++i) sizes << QString::fromLocal8Bit(argv[i]).toInt();
  if (sizes.isEmpty()) sizes = {10000, 100000};
  for (int n : sizes) Bench(n);
  return 0;
}
