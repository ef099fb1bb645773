// Index rebuild: writes a collection of N materials (basic and holding records, entry slots; one write per
// file), then times the index program's rebuild over it: clearing the index, reading every entry and
// record file once, cutting the words with the standard items and writing each index word file once.
// Runs on a temporary data root, lock mode 0. The rebuild rate is set against SQLite FTS5 (trigram) building
// its index over the same basic record texts (tools/bench/Fts5Anchor.h), in the same run. Each rebuild
// prints a digest of every index word file (names and bytes), so two builds can be shown to write the same.
//
//   build/bin/mkindex_bench [N ...]           (default 10000 100000)
//   build/bin/mkindex_bench --root DATA       clears and rebuilds the index of an existing data folder (a
//                                             copy of a school's: its dictionaries, numbers 1 to the last),
//                                             each step timed, with its round trips on the share stand-in
//   build/bin/mkindex_bench --layout DATA N again   the collection without its index, and
//   build/bin/mkindex_bench --root DATA N again     the initial clearing and rebuild twice in one process,
//                                             the first over no index yet (the index program's window of a
//                                             new school, asked for the initial run a second time)
//   build/bin/mkindex_bench --layout DATA N   writes a collection of N materials with its dictionaries and
//                                             index into DATA, for --root over a copy on the share
//                                             (tools/bench/jobs_share.sh)
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include "frame/Session.h"
#include "store/collection/IndexDictionaries.h"
#include "index/IndexRebuild.h"
#include "store/collection/IndexWordFile.h"
#include "platform/FileWork.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "tools/bench/Fts5Anchor.h"
#include "tools/bench/SyntheticCollection.h"
#include "tools/bench/TripCount.h"

using namespace lx::store;

namespace {

QString BasicText(const lx::bench::SyntheticRecord& r) {
  RecordTextBuilder b(RecordKind::Basic);
  b.AddNumber(r.number);
  b.AddText(u"T1", r.title);
  b.AddText(u"t1", r.titleKana);
  b.AddText(u"S", r.series);
  b.AddText(u"s", r.seriesKana);
  b.AddText(u"A1", r.authorSei + QStringLiteral("　") + r.authorMei);
  b.AddText(u"a1", r.authorKana);
  b.AddText(u"K", r.subject);
  b.AddText(u"k", r.subjectKana);
  b.AddText(u"P", r.publisher);
  b.AddCode(u"p", QStringLiteral("%1.%2").arg(r.year).arg(r.month));
  b.AddCode(u"i", r.isbn);
  b.AddCode(u"b", r.ndc);
  return b.Finish();
}

QString HoldingText(const lx::bench::SyntheticRecord& r) {
  RecordTextBuilder b(RecordKind::Holding);
  b.AddNumber(r.number);
  b.AddCode(u"b", r.ndc);
  b.AddCode(u"u", QStringLiteral("2026/4/%1").arg(r.number % 28 + 1));
  b.AddText(u"T", r.title);
  return b.Finish();
}

// Dictionaries as a school installs them: the katakana words as fixed words, the first kanji of the
// common nouns as single kanji.
void WriteDictionaries() {
  const QString words = QStringLiteral(LX_SOURCE_DIR "/tools/data/ja-words");
  QFile kata(words + QStringLiteral("/katakana.tsv"));
  QFile nouns(words + QStringLiteral("/nouns.tsv"));
  QStringList kana, kanji;
  if (kata.open(QIODevice::ReadOnly))
    for (const QString& line : QString::fromUtf8(kata.readAll()).split(QLatin1Char('\n')))
      if (line.section(QLatin1Char('\t'), 0, 0).size() >= 3) kana << line.section(QLatin1Char('\t'), 0, 0);
  if (nouns.open(QIODevice::ReadOnly))
    for (const QString& line : QString::fromUtf8(nouns.readAll()).split(QLatin1Char('\n')))
      if (!line.isEmpty() && kanji.size() < 1500 && !kanji.contains(line.left(1))) kanji << line.left(1);
  const QString lxi = QStringLiteral("\\LXBASEGYO\\LXI\\");
  lx::platform::SaveTextLines(lxi + QStringLiteral("kana_zisyo.txt"), kana);
  lx::platform::SaveTextLines(lxi + QStringLiteral("tankanji_zisyo.txt"), kanji);
}

bool WriteCollection(lx::frame::Session& session, int count, QList<lx::bench::AnchorText>& texts) {
  lx::bench::SyntheticCollection gen(7);
  if (!gen.ok()) return false;
  lx::platform::MakeFolders(lx::platform::MapPath(ZentoryFolder()));
  lx::platform::MakeFolders(lx::platform::MapPath(BsyosiFolder()));
  lx::platform::MakeFolders(lx::platform::MapPath(LsyosiFolder()));
  for (int f = 0; f * kSlotsPerFile < count; ++f) {
    QStringList basics, holdings;
    QByteArray entries;
    for (int r = 0; r < kSlotsPerFile; ++r) {
      const int n = f * kSlotsPerFile + r + 1;
      ZentorySlot slot;
      if (n <= count) {
        const lx::bench::SyntheticRecord rec = gen.Next();
        basics << BasicText(rec);
        holdings << HoldingText(rec);
        texts.append({n, basics.last(), rec.title});
        slot.placeFile = static_cast<qint16>(f);
        slot.placeRecord = static_cast<qint16>(r);
        slot.state = kStateRegistered;
      }
      entries += EncodeZentorySlot(slot);
    }
    if (!lx::platform::WriteFileAtomic(lx::platform::MapPath(ZentoryPath(f)), entries)) return false;
    if (WriteSyosiFile(session, RecordKind::Basic, f, basics) != 0) return false;
    if (WriteSyosiFile(session, RecordKind::Holding, f, holdings) != 0) return false;
  }
  return true;
}

struct IndexFiles {
  qint64 files = 0;
  qint64 bytes = 0;
  QByteArray digest;  // SHA-1 over every file's relative path and bytes, in path order
};

IndexFiles ReadIndexFiles() {
  IndexFiles out;
  const QString root = lx::platform::MapPath(lx::index::kIndexRoot);
  QStringList paths;
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) paths << it.next();
  paths.sort();
  // Read side by side on a share, where each file is a few round trips.
  QList<QByteArray> contents(paths.size());
  QList<bool> read(paths.size());
  lx::platform::FileWork(root).Run(paths.size(), [&](qsizetype x) {
    QFile f(paths[x]);
    read[x] = f.open(QIODevice::ReadOnly);
    if (read[x]) contents[x] = f.readAll();
  });
  QCryptographicHash h(QCryptographicHash::Sha1);
  for (qsizetype x = 0; x < paths.size(); ++x) {
    if (!read[x]) continue;
    const QByteArray& bytes = contents[x];
    h.addData(QDir(root).relativeFilePath(paths[x]).toUtf8());
    h.addData(QByteArray(1, '\0'));
    h.addData(QByteArray::number(bytes.size()));
    h.addData(bytes);
    ++out.files;
    out.bytes += bytes.size();
  }
  out.digest = h.result().toHex().left(16);
  return out;
}

// Clears and rebuilds the index of the data folder under `session`, as the index program's initial run does,
// each step timed (with its round trips on the share stand-in), and prints the index's digest.
void ClearAndRebuild(lx::frame::Session& session, const QString& data, const char* label, const EbaseRecord& ebase,
                     const lx::index::IndexDictionaries& dictionaries) {
  QStringList errors, unadopted;
  lx::index::RebuildCounters counters;
  const lx::bench::TripCount trips(data);
  const qint64 trips0 = trips.Now();
  QElapsedTimer t;
  t.start();
  const QMap<QByteArray, qint64> kinds0 = trips.Kinds();
  const int removed = lx::index::ClearSearchIndex(session);
  const qint64 clearMs = t.elapsed(), trips1 = trips.Now();
  const QMap<QByteArray, qint64> kinds1 = trips.Kinds();
  const QByteArray clearKinds = trips.counting() ? trips.KindsSince(kinds0) : QByteArray();
  lx::index::RebuildOptions options;
  options.cleared = true;
  // The last number reported ends the reading and cutting: the word files are written after it.
  lx::index::RebuildProgress progress;
  qint64 cutMs = 0, trips2 = 0;
  progress.number = [&](int n) {
    if (n != ebase.lastMaterialNumber) return;
    cutMs = t.elapsed();
    trips2 = trips.Now();
  };
  lx::index::RebuildIndexRange(session, 1, ebase.lastMaterialNumber, options, dictionaries, errors, unadopted, counters,
                               progress);
  const qint64 ms = t.elapsed();
  std::printf("%s: ", label);
  if (trips.counting()) {
    std::printf("clear %lld ms (%d files removed, %lld round trips), rebuild %lld ms (%lld round trips): reading "
                "and cutting %lld ms (%lld trips), writing %lld ms (%lld trips)\n",
                static_cast<long long>(clearMs), removed, static_cast<long long>(trips1 - trips0),
                static_cast<long long>(ms - clearMs), static_cast<long long>(trips.Now() - trips1),
                static_cast<long long>(cutMs - clearMs), static_cast<long long>(trips2 - trips1),
                static_cast<long long>(ms - cutMs), static_cast<long long>(trips.Now() - trips2));
    std::printf("  the clearing's trips: %s\n", clearKinds.constData());
    std::printf("  the rebuild's trips: %s\n", trips.KindsSince(kinds1).constData());
  } else {
    std::printf("clear %lld ms (%d files removed), rebuild %lld ms: reading and cutting %lld ms, writing %lld ms\n",
                static_cast<long long>(clearMs), removed, static_cast<long long>(ms - clearMs),
                static_cast<long long>(cutMs - clearMs), static_cast<long long>(ms - cutMs));
  }
  const IndexFiles files = ReadIndexFiles();
  std::printf("materials %7d: rebuild %7lld ms, %lld index lines in %lld files (%lld bytes), %d error lines, "
              "%lld unadopted kanji; index digest %s\n",
              ebase.lastMaterialNumber, static_cast<long long>(ms), static_cast<long long>(counters.indexCount),
              static_cast<long long>(files.files), static_cast<long long>(files.bytes),
              static_cast<int>(errors.size()), static_cast<long long>(unadopted.size()), files.digest.constData());
}

// Clears and rebuilds the index of the data folder `data` in place, as the index program's initial run does;
// `again`: a second time in the same process, as a librarian who asks the index program's window for it twice.
int RebuildExistingRoot(const QString& data, bool again) {
  QTemporaryDir local;
  if (!local.isValid()) return 1;
  qputenv("LX_DATA_ROOT", data.toLocal8Bit());
  qputenv("LX_LOCAL_ROOT", local.path().toLocal8Bit());
  lx::frame::Session session;
  EbaseRecord ebase;
  if (ReadEbase(ebase) != 0 || ebase.lastMaterialNumber < 1) {
    std::fprintf(stderr, "no control record in %s\n", qPrintable(data));
    return 1;
  }
  lx::index::IndexDictionaries dictionaries;
  lx::index::LoadIndexDictionaries(dictionaries);
  ClearAndRebuild(session, data, "first run", ebase, dictionaries);
  if (again) ClearAndRebuild(session, data, "again in the same process", ebase, dictionaries);
  return 0;
}

}  // namespace

// Writes a collection of `count` materials, its dictionaries and (`withIndex`) its index into the data folder
// `data`.
int WriteLayout(const QString& data, int count, bool withIndex) {
  QTemporaryDir local;
  if (!local.isValid() || !QDir().mkpath(data + QStringLiteral("/LXBASEGYO/LXI"))) return 1;
  qputenv("LX_DATA_ROOT", data.toLocal8Bit());
  qputenv("LX_LOCAL_ROOT", local.path().toLocal8Bit());
  lx::frame::Session session;
  QList<lx::bench::AnchorText> texts;
  EbaseRecord ebase;
  if (!WriteCollection(session, count, texts) ||
      WriteEbase(session, count, (count - 1) / kSlotsPerFile, (count - 1) % kSlotsPerFile, false, ebase) != 0)
    return 1;
  WriteDictionaries();
  lx::index::IndexDictionaries dictionaries;
  lx::index::LoadIndexDictionaries(dictionaries);
  QStringList errors, unadopted;
  lx::index::RebuildCounters counters;
  if (withIndex) lx::index::RebuildIndexRange(session, 1, count, {}, dictionaries, errors, unadopted, counters);
  const IndexFiles files = ReadIndexFiles();
  std::printf("laid out: %d materials, %lld index word files; index digest %s\n", count,
              static_cast<long long>(files.files), files.digest.constData());
  return 0;
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bool again = argc == 5 && QByteArray(argv[4]) == "again";
  if (argc >= 3 && QByteArray(argv[1]) == "--root") return RebuildExistingRoot(QString::fromLocal8Bit(argv[2]), again);
  if ((argc == 4 || again) && QByteArray(argv[1]) == "--layout")
    return WriteLayout(QString::fromLocal8Bit(argv[2]), qBound(1, QString::fromLocal8Bit(argv[3]).toInt(), 999000), !again);
  QList<int> sizes;
  for (int i = 1; i < argc; ++i) sizes << qBound(1, QString::fromLocal8Bit(argv[i]).toInt(), 999000);
  if (sizes.isEmpty()) sizes = {10000, 100000};
  for (const int count : sizes) {
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    QDir(dir.path()).mkpath(QStringLiteral("data/LXBASEGYO/LXI"));
    QDir(dir.path()).mkpath(QStringLiteral("local"));
    qputenv("LX_DATA_ROOT", (dir.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("LX_LOCAL_ROOT", (dir.path() + QStringLiteral("/local")).toLocal8Bit());
    lx::frame::Session session;
    QList<lx::bench::AnchorText> texts;
    if (!WriteCollection(session, count, texts)) {
      std::fprintf(stderr, "could not write the collection\n");
      return 1;
    }
    WriteDictionaries();
    lx::index::IndexDictionaries dictionaries;
    lx::index::LoadIndexDictionaries(dictionaries);
    QStringList errors, unadopted;
    lx::index::RebuildCounters counters;
    QElapsedTimer t;
    t.start();
    lx::index::ClearSearchIndex(session);
    lx::index::RebuildOptions fromScratch;
    fromScratch.cleared = true;
    lx::index::RebuildIndexRange(session, 1, count, fromScratch, dictionaries, errors, unadopted, counters);
    const qint64 ms = t.elapsed();
    const IndexFiles first = ReadIndexFiles();
    // A second rebuild over the index just written, without clearing: every file is read and merged.
    QElapsedTimer t2;
    t2.start();
    lx::index::RebuildCounters merged;
    lx::index::RebuildIndexRange(session, 1, count, {}, dictionaries, errors, unadopted, merged);
    const qint64 ms2 = t2.elapsed();
    const IndexFiles second = ReadIndexFiles();
    const lx::bench::AnchorResult anchor = lx::bench::RunFts5Anchor(texts, {});
    std::printf("(%lld fixed words, %lld single kanji) ", static_cast<long long>(dictionaries.kana.size()),
                static_cast<long long>(dictionaries.tankanzi.size()));
    std::printf("materials %7d: rebuild %7lld ms (%.0f records/s), %lld index lines in %lld files (%lld KB), "
                "%d error lines, %lld unadopted kanji; rebuild without clearing %lld ms\n"
                "  index digest %s, after the rebuild without clearing %s\n",
                count, static_cast<long long>(ms), ms > 0 ? count * 1000.0 / double(ms) : 0.0,
                static_cast<long long>(counters.indexCount), static_cast<long long>(first.files),
                static_cast<long long>(first.bytes / 1024), static_cast<int>(errors.size()),
                static_cast<long long>(unadopted.size()), static_cast<long long>(ms2), first.digest.constData(),
                second.digest.constData());
    if (anchor.ok && anchor.buildSeconds > 0 && ms > 0) {
      const double ours = count * 1000.0 / double(ms), theirs = anchor.rows / anchor.buildSeconds;
      std::printf("  FTS5 (trigram) builds the same %d basic record texts at %.0f records/s: the rebuild runs at "
                  "%.2fx its build rate\n", anchor.rows, theirs, ours / theirs);
    } else {
      std::printf("  FTS5 anchor not run (%s)\n", qPrintable(anchor.error));
    }
  }
  return 0;
}
