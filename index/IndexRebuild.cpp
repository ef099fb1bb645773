#include "index/IndexRebuild.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <unistd.h>

#include "frame/OpLog.h"
#include "index/IndexFileBatch.h"
#include "store/collection/IndexWordFile.h"
#include "platform/CallLanes.h"
#include "platform/FileWork.h"
#include "platform/Clock.h"
#include "platform/FolderListings.h"
#include "platform/Files.h"
#include "platform/Parts.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"

namespace lx::index {
namespace {

constexpr int kProgramCode = 408;
constexpr int kPumpEvery = 64;
constexpr qsizetype kKeptFiles = 8;  // record files of each kind held for a run, and read ahead at most

QString Code(int serial) { return frame::EventCode(kProgramCode, serial); }

// Names of the sub-folders (or files) of `native` that are the decimal numbers 0..127.
QList<int> NumberedEntries(const QString& native, QDir::Filters filter) {
  QList<int> out;
  const QStringList names = QDir(native).entryList(filter | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : names) {
    bool ok = false;
    const int v = name.toInt(&ok);
    if (ok && v >= 0 && v <= 127 && QString::number(v) == name) out.append(v);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The same from one reading of the folder kept in no memo (a clearing changes the folder at once), the
// entries of one kind: folders, or files (hidden ones included).
QList<int> NumberedFolderEntries(const QString& native, platform::EntryKind kind) {
  QList<platform::ListedEntry> entries;
  platform::ReadFolderEntries(native, entries);
  QList<int> out;
  for (const platform::ListedEntry& e : std::as_const(entries)) {
    if (e.kind != kind) continue;
    bool ok = false;
    const int v = e.name.toInt(&ok);
    if (ok && v >= 0 && v <= 127 && QString::number(v) == e.name) out.append(v);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The basic and holding record files a run of numbers needs, each read whole once and kept while the
// rebuild walks their places; a record's units are taken out of the bytes where it is indexed. The files of
// the runs to come are read ahead, on a thread of their own, while the words of this run are cut.
class RecordFileSet {
 public:
  RecordFileSet() = default;
  RecordFileSet(const RecordFileSet&) = delete;
  RecordFileSet& operator=(const RecordFileSet&) = delete;
  ~RecordFileSet() { TakeReadAhead(true); }
  // Keeps the files of both kinds at the place files `wanted`: takes those read ahead (waiting for the
  // reading thread when it reads one of them), reads now, side by side, those neither kept nor read ahead,
  // and lets the others go.
  void Keep(const QList<int>& wanted) {
    for (int kind = 0; kind < 2; ++kind)
      for (const int f : wanted)
        if (readingJobs_.contains(Job{kind, f})) TakeReadAhead(true);
    QList<Job> jobs;
    for (int kind = 0; kind < 2; ++kind) {
      QHash<int, Entry> kept;
      for (const int f : wanted) {
        if (kept.contains(f)) continue;
        const auto it = files_[kind].constFind(f);
        const auto early = ahead_[kind].find(f);
        if (it != files_[kind].cend()) {
          kept.insert(f, *it);
        } else if (early != ahead_[kind].end()) {
          kept.insert(f, std::move(*early));
          ahead_[kind].erase(early);
        } else {
          kept.insert(f, Entry{});
          jobs.append({kind, f});
        }
      }
      files_[kind] = kept;
    }
    std::vector<Entry> read;
    ReadFiles(jobs, read);
    for (qsizetype i = 0; i < jobs.size(); ++i) files_[jobs[i].kind][jobs[i].file] = read[static_cast<size_t>(i)];
  }
  // The place files `upcoming` that the next runs need: what was read ahead for none of them is let go, and
  // the files of both kinds there that are neither kept nor read ahead are read on the reading thread,
  // unless it is still at an earlier reading (a later call starts them then, or Keep reads them).
  void ReadAhead(const QList<int>& upcoming) {
    if (!TakeReadAhead(false)) return;
    for (int kind = 0; kind < 2; ++kind) {
      for (auto it = ahead_[kind].begin(); it != ahead_[kind].end();)
        it = upcoming.contains(it.key()) ? std::next(it) : ahead_[kind].erase(it);
      for (const int f : upcoming)
        if (!files_[kind].contains(f) && !ahead_[kind].contains(f) && !readingJobs_.contains(Job{kind, f}))
          readingJobs_.append({kind, f});
    }
    if (readingJobs_.isEmpty()) return;
    reading_ = std::thread([this] {
      ReadFiles(readingJobs_, readingRead_);
      readingDone_.store(true);
    });
  }
  // The units of place (f, r) of a basic (kind 0) or holding (kind 1) record; false when the file or the
  // record cannot be read.
  bool Units(int kind, int f, int r, QString& units) const {
    if (f < 0 || r < 0 || r >= store::kSlotsPerFile) return false;
    const auto it = files_[kind].constFind(f);
    if (it == files_[kind].cend() || !it->ok || r >= it->records) return false;
    QString copy;
    units = store::RecordUnitsAt(KindOf(kind), it->bytes, r, copy).toString();
    return true;
  }

 private:
  static store::RecordKind KindOf(int kind) { return kind == 0 ? store::RecordKind::Basic : store::RecordKind::Holding; }
  struct Entry {
    bool ok = false;
    int records = 0;
    QByteArray bytes;
  };
  struct Job {
    int kind;
    int file;
    bool operator==(const Job&) const = default;
  };
  static void ReadFiles(const QList<Job>& jobs, std::vector<Entry>& read) {
    read.assign(static_cast<size_t>(jobs.size()), Entry{});
    const std::size_t parts = platform::PartsFor(read.size(), 1, 8);
    platform::RunInParts(parts, [&](std::size_t part) {
      for (std::size_t i = part; i < read.size(); i += parts) {
        const Job& job = jobs[static_cast<qsizetype>(i)];
        int status = -1;
        read[i].records = store::ReadSyosiFileBytes(KindOf(job.kind), job.file, read[i].bytes, &status);
        read[i].ok = status == 0 || status == -2;
      }
    });
  }
  // Takes what the reading thread read into the files read ahead once it has ended, waiting for it when
  // `wait`; false when it is still reading.
  bool TakeReadAhead(bool wait) {
    if (!reading_.joinable()) return true;
    if (!wait && !readingDone_.load()) return false;
    reading_.join();
    for (qsizetype i = 0; i < readingJobs_.size(); ++i)
      ahead_[readingJobs_[i].kind].insert(readingJobs_[i].file, std::move(readingRead_[static_cast<size_t>(i)]));
    readingJobs_.clear();
    readingRead_.clear();
    readingDone_.store(false);
    return true;
  }
  QHash<int, Entry> files_[2];
  QHash<int, Entry> ahead_[2];      // read ahead for the runs to come
  QList<Job> readingJobs_;          // what the reading thread reads, and what it read
  std::vector<Entry> readingRead_;
  std::atomic<bool> readingDone_{false};
  std::thread reading_;
};

// The place files of the basic records of the numbers from `from` on, as far as `last` or as long as they
// lie in at most kKeptFiles files; `to` becomes the last number of the run.
QList<int> RunOfRecordFiles(int from, int last, const QList<store::ZentorySlot>& entrySlots, int& to) {
  QList<int> basicFiles;
  to = from;
  for (int n = from; n <= last; to = n++) {
    const store::ZentorySlot& slot = entrySlots.at((n - 1) % store::kSlotsPerFile);
    if (slot.placeFile < 0 || slot.placeRecord < 0 || basicFiles.contains(slot.placeFile)) continue;
    if (basicFiles.size() == kKeptFiles) break;
    basicFiles.append(slot.placeFile);
  }
  return basicFiles;
}

// What the rebuild does with one number whose entry slot was read: worked out apart from the others (on
// any thread), then reported in number order.
struct IndexedRecord {
  enum Outcome { Indexed, BasicUnreadable, Unregistered };
  Outcome outcome = Indexed;
  bool holdingUnreadable = false;
  QString title;                // title 1
  qsizetype wordCount = 0;      // of the finished word list
  RecordIndexLines lines;
  QStringList unadopted;        // the unadopted single kanji met, in the order the cutter kept them
};

// The word cutting of one part of a rebuild, kept from one run of numbers to the next.
struct CuttingPart {
  CuttingPart(const IndexDictionaries& dictionaries, bool singleKanji) : cutter(dictionaries, unadopted) {
    cutter.SetSingleKanji(singleKanji);
  }
  QStringList unadopted;
  IndexBuildCutter cutter;
};

void IndexOneRecord(int n, const store::ZentorySlot& slot, const RecordFileSet& records,
                    const RebuildOptions& options, const QString& singleKanjiText, CuttingPart& part,
                    IndexedRecord& out) {
  const int f = slot.placeFile < 0 || slot.placeRecord < 0 ? -1 : slot.placeFile;
  const int r = f < 0 ? -1 : slot.placeRecord;
  QString units;
  if (!records.Units(0, f, r, units)) {
    out.outcome = IndexedRecord::BasicUnreadable;
    return;
  }
  IndexBuildItems items;
  ParseBasicRecordForIndex(store::RecordBody(units), items);
  if (items.T1.contains(QStringLiteral("未登録資料"))) {
    out.outcome = IndexedRecord::Unregistered;
    return;
  }
  if (records.Units(1, f, r, units)) ParseHoldingRecordForIndex(store::RecordBody(units), items);
  else out.holdingUnreadable = true;
  out.title = items.T1;
  part.unadopted.clear();
  const QStringList& words =
      CutRecordWords(part.cutter, items, RecordCutting{options.selectItems, options.items, options.singleKanji});
  out.wordCount = words.size();
  EncodeIndexLines(n, PrepareIndexWords(words, options.singleKanji, singleKanjiText), out.lines);
  out.unadopted = part.unadopted;
}

QString Place(int f, int r) { return QString::number(f) + QLatin1Char('/') + QString::number(r); }

}  // namespace

int ClearSearchIndex(frame::Session& session, const RebuildProgress& progress) {
  frame::AppendOpLog(session, 0, Code(2), QStringLiteral("インデックス初期化"), QStringLiteral("-"));
  const QString root = platform::MapPath(kIndexRoot);
  // On a share every listing and removal is a round trip: the folders are listed, and their files removed,
  // side by side on lanes, each lane over whole folders (a folder's removals wait for one another in the
  // share's client anyway). On local disk one after another, as the calls take microseconds.
  platform::FileWork work(root);
  const QList<int> firsts = NumberedEntries(root, QDir::Dirs);
  QList<QList<int>> seconds(firsts.size());
  work.Run(firsts.size(), [&](qsizetype x) {
    seconds[x] = NumberedFolderEntries(root + QLatin1Char('/') + QString::number(firsts[x]), platform::EntryKind::Folder);
  });
  struct WordFolder {
    int i, j;
  };
  // In number order; side by side sixteen folders \<i> at a time, by their rank in their folder \<i>, so that
  // the lanes at work take folders of as many folders \<i> (a share's client looks up the names of one folder
  // one after another) and each folder \<i> is done within the second its client keeps it.
  QList<WordFolder> folders;
  const qsizetype together = work.sideBySide() ? 16 : 1;
  for (qsizetype group = 0; group < firsts.size(); group += together) {
    const qsizetype groupEnd = std::min(group + together, firsts.size());
    qsizetype most = 0;
    for (qsizetype x = group; x < groupEnd; ++x) most = std::max(most, seconds[x].size());
    for (qsizetype rank = 0; rank < most; ++rank)
      for (qsizetype x = group; x < groupEnd; ++x)
        if (rank < seconds[x].size()) folders.append(WordFolder{firsts[x], seconds[x][rank]});
  }
  std::atomic<int> deleted{0};
  // The window hears of the work before every folder here, there four times a second, while each lane takes
  // the next folder not taken yet.
  work.RunTelling(
      folders.size(),
      [&](qsizetype x) {
        const WordFolder& f = folders[x];
        const QString jPath = root + QLatin1Char('/') + QString::number(f.i) + QLatin1Char('/') + QString::number(f.j);
        for (const int k : NumberedFolderEntries(jPath, platform::EntryKind::File))
          if (::unlink(QFile::encodeName(jPath + QLatin1Char('/') + QString::number(k)).constData()) == 0) ++deleted;
      },
      250,
      [&](qsizetype x) {
        if (progress.folder)
          progress.folder(kIndexRoot + QLatin1Char('\\') + QString::number(folders[x].i) + QLatin1Char('\\') +
                          QString::number(folders[x].j));
        if (progress.pump) progress.pump();
      });
  return deleted.load();
}

int RebuildIndexRange(frame::Session& session, int start, int end, const RebuildOptions& options,
                      const IndexDictionaries& dictionaries, QStringList& errors, QStringList& unadopted,
                      RebuildCounters& counters, const RebuildProgress& progress) {
  frame::AppendOpLog(session, 0, Code(4), QStringLiteral("インデックス再構築"),
                     QString::number(start) + QLatin1Char('/') + QString::number(end));
  platform::MakeFolders(platform::MapPath(store::kCollectionRoot));
  const QString singleKanjiText = dictionaries.tankanzi.join(QLatin1Char('\n'));
  RecordFileSet records;
  IndexFileBatch batch;
  if (options.cleared) batch.ExpectAbsentFiles();
  batch.LockMergesWith(&session);
  if (progress.pump) batch.PumpWhileWriting(progress.pump);
  const auto failed = [&](const QList<int>& numbers) {
    for (const int n : numbers) {
      frame::AppendOpLog(session, 1, Code(6), QStringLiteral("インデックス作成失敗！"), QString::number(n));
      errors.append(QStringLiteral("インデックス作成失敗！ Num=") + QString::number(n));
    }
  };

  // The numbers of one entry file are worked out together, in parts side by side, when the walk reaches the
  // first of them; the walk then reports them one by one in number order, as it always has.
  std::vector<std::unique_ptr<CuttingPart>> parts;
  std::vector<IndexedRecord> done;
  int doneFrom = 0, doneTo = -1;  // the numbers `done` holds
  // The entry files of the range, read first (side by side on a share): the walk then knows where the
  // records of its next run lie, whose files are read while this run is cut.
  const int firstEntry = (start - 1) / store::kSlotsPerFile;
  const int lastEntry = static_cast<int>(std::min<qint64>((qint64(end) - 1) / store::kSlotsPerFile, store::kMaxFileNumber));
  struct EntryFile {
    bool ok = false;
    QList<store::ZentorySlot> entrySlots;
  };
  std::vector<EntryFile> entryFiles(static_cast<size_t>(std::max(0, lastEntry - firstEntry + 1)));
  platform::FileWork(platform::MapPath(store::ZentoryFolder()))
      .Run(qsizetype(entryFiles.size()), [&](qsizetype x) {
        EntryFile& e = entryFiles[static_cast<size_t>(x)];
        const int res = store::ReadZentoryFile(firstEntry + static_cast<int>(x), e.entrySlots);
        e.ok = res == 0 || res == -2;
      });
  const auto entryFileAt = [&](int k) -> const EntryFile* {
    return k >= firstEntry && k <= lastEntry ? &entryFiles[static_cast<size_t>(k - firstEntry)] : nullptr;
  };
  // The last number of the range that entry file k holds a slot of.
  const auto lastOfEntryFile = [&](int k, const EntryFile& e) {
    return static_cast<int>(std::min<qint64>(end, qint64(k) * store::kSlotsPerFile + e.entrySlots.size()));
  };

  // From `from` on, as far as `last` or as long as the records lie in at most kKeptFiles record files; the
  // files of the runs the walk comes to next are read meanwhile.
  const auto workOut = [&](int from, int last, const QList<store::ZentorySlot>& entrySlots) {
    int to = from;
    const QList<int> basicFiles = RunOfRecordFiles(from, last, entrySlots, to);
    done.assign(static_cast<size_t>(to - from + 1), IndexedRecord{});
    records.Keep(basicFiles);
    // The runs the walk comes to next, up to three as long as their basic files are kKeptFiles at most.
    QList<int> upcoming;
    int runTo = to, runLast = last;
    const QList<store::ZentorySlot>* runSlots = &entrySlots;
    for (int runs = 0; runs < 3 && runTo < end; ++runs) {
      int runFrom = runTo + 1;
      if (runTo >= runLast) {  // the first run of the next entry file
        const int k = (runTo - 1) / store::kSlotsPerFile + 1;
        const EntryFile* next = entryFileAt(k);
        if (!next || !next->ok || next->entrySlots.isEmpty()) break;
        runFrom = k * store::kSlotsPerFile + 1;
        runLast = lastOfEntryFile(k, *next);
        runSlots = &next->entrySlots;
      }
      QList<int> together = upcoming;
      for (const int f : RunOfRecordFiles(runFrom, runLast, *runSlots, runTo))
        if (!together.contains(f)) together.append(f);
      if (runs > 0 && together.size() > kKeptFiles) break;
      upcoming = together;
    }
    records.ReadAhead(upcoming);
    const std::size_t count = platform::PartsFor(done.size(), 64, 8);
    while (parts.size() < count) parts.push_back(std::make_unique<CuttingPart>(dictionaries, options.singleKanji));
    platform::RunInParts(count, [&](std::size_t p) {
      const int size = to - from + 1;
      const int first = from + static_cast<int>(qint64(size) * qint64(p) / qint64(count));
      const int next = from + static_cast<int>(qint64(size) * qint64(p + 1) / qint64(count));
      for (int n = first; n < next; ++n)
        IndexOneRecord(n, entrySlots.at((n - 1) % store::kSlotsPerFile), records, options, singleKanjiText,
                       *parts[p], done[static_cast<size_t>(n - from)]);
    });
    doneFrom = from;
    doneTo = to;
  };

  int entryFile = -1;
  bool entryOk = false;
  const QList<store::ZentorySlot> noSlots;
  const QList<store::ZentorySlot>* entries = &noSlots;
  int sincePump = 0;
  for (qint64 n64 = start; n64 <= end; ++n64) {
    const int n = static_cast<int>(n64);
    if (progress.number) progress.number(n);
    if (progress.pump && ++sincePump >= kPumpEvery) {
      sincePump = 0;
      progress.pump();
    }
    const int k = (n - 1) / store::kSlotsPerFile;
    if (k != entryFile) {
      entryFile = k;
      const EntryFile* e = entryFileAt(k);
      entryOk = e && e->ok;
      entries = e ? &e->entrySlots : &noSlots;
    }
    const int slotIndex = (n - 1) % store::kSlotsPerFile;
    if (!entryOk || slotIndex >= entries->size()) {
      errors.append(QStringLiteral("書誌不在（未登録）：") + QString::number(n));
      if (k > store::kMaxFileNumber) break;  // no material number lies beyond 999999
      n64 = qint64(k) * store::kSlotsPerFile + store::kSlotsPerFile;
      continue;
    }
    if (n < doneFrom || n > doneTo) workOut(n, lastOfEntryFile(k, *entryFileAt(k)), *entries);
    IndexedRecord& rec = done[static_cast<size_t>(n - doneFrom)];
    const store::ZentorySlot& slot = entries->at(slotIndex);
    const int f = slot.placeFile < 0 || slot.placeRecord < 0 ? -1 : slot.placeFile;
    const int r = f < 0 ? -1 : slot.placeRecord;
    if (rec.outcome == IndexedRecord::BasicUnreadable) {
      errors.append(QStringLiteral("基本書誌リードエラー：") + Place(f, r));
      continue;
    }
    if (rec.outcome == IndexedRecord::Unregistered) {
      errors.append(QStringLiteral("未登録資料（中止）：") + Place(f, r));
      continue;
    }
    if (rec.holdingUnreadable) errors.append(QStringLiteral("個別館書誌リードエラー：") + Place(f, r));
    ++counters.processed;
    if (!options.quiet && progress.title) progress.title(rec.title);
    for (const QString& kanji : std::as_const(rec.unadopted)) InsertListSortedOnce(unadopted, kanji);
    counters.indexCount += rec.wordCount;
    failed(batch.Add(n, rec.lines));
    rec = IndexedRecord{};
    if (!options.quiet && progress.counts) progress.counts(counters.indexCount, counters.processed);
  }
  failed(batch.Flush());
  if (options.quiet && progress.counts) progress.counts(counters.indexCount, counters.processed);
  return 0;
}

int WriteUnadoptedKanji(const QString& nativePath, const QStringList& unadopted) {
  if (unadopted.isEmpty()) return 0;
  return platform::SaveTextLines(nativePath, UniqueSortedList(unadopted)) == 0 ? 0 : -1;
}

QStringList LoadSavedUnadoptedKanji() {
  QStringList lines;
  const QString native = platform::MapPath(kSavedUnadoptedKanjiPath);
  if (!QFileInfo(native).isFile() || platform::LoadTextLines(native, lines) != 0) return {};
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  platform::SortListText(lines);
  return lines;
}

int SaveSavedUnadoptedKanji(const QStringList& list) {
  const QString native = platform::MapPath(kSavedUnadoptedKanjiPath);
  if (!platform::MakeFolders(QFileInfo(native).absolutePath())) return -1;
  return platform::SaveTextLines(native, list) == 0 ? 0 : -1;
}

QStringList BuildSummaryLines(const BuildSummary& s) {
  const auto onOff = [](bool b) { return b ? QStringLiteral("有効") : QStringLiteral("無効"); };
  const QStringList labels = {
      QStringLiteral("インデックス構築・開始時刻"), QStringLiteral("インデックス構築・終了時刻"),
      QStringLiteral("インデックス構築・開始番号"), QStringLiteral("インデックス構築・終了番号"),
      QStringLiteral("インデックス構築・初期化実行"), QStringLiteral("インデックス構築・範囲指定"),
      QStringLiteral("インデックス構築・シャットダウン"), QStringLiteral("インデックス構築・全国初期化実行"),
      QStringLiteral("インデックス構築・作成インデックス"), QStringLiteral("インデックス構築・処理資料"),
      QStringLiteral("インデックス構築・ログ数")};
  const QStringList values = {s.startTime,      s.endTime,          s.startText,      s.endText,
                              onOff(s.initial), onOff(s.select),    onOff(s.shutdown), onOff(false),
                              s.indexCountText, s.processedText,    QString::number(s.errorLines)};
  QStringList lines;
  for (qsizetype i = 0; i < labels.size(); ++i) lines << labels[i] + QStringLiteral("//") + values[i];
  return lines;
}

int WriteBuildSummary(frame::Session& session, const BuildSummary& s) {
  const QStringList lines = BuildSummaryLines(s);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const qsizetype sep = lines[i].indexOf(QStringLiteral("//"));
    frame::AppendOpLog(session, 0, Code(5 + static_cast<int>(i)), lines[i].left(sep), lines[i].mid(sep + 2));
  }
  frame::AppendOpLog(session, 0, Code(16), QStringLiteral("インデックス構築・終了"), QString());
  const QString native = platform::MapPath(kBuildSummaryPath);
  if (!platform::MakeFolders(QFileInfo(native).absolutePath())) return -1;
  return platform::SaveTextLines(native, lines) == 0 ? 0 : -1;
}

QString BuildTimeStamp() { return platform::Now().time().toString(QStringLiteral("HH:mm:ss")); }

}  // namespace lx::index
