#include "index/IndexRebuild.h"

#include <QDir>

#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "frame/OpLog.h"
#include "index/IndexFileBatch.h"
#include "store/collection/IndexWordFile.h"
#include "platform/Clock.h"
#include "platform/Files.h"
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

// Record files of the collection, each read whole once and kept while the rebuild walks its places.
class RecordFileCache {
 public:
  explicit RecordFileCache(store::RecordKind kind) : kind_(kind) {}
  // The units of place (f, r); false when the file or the record cannot be read.
  bool Units(int f, int r, QString& units) {
    if (f < 0 || r < 0 || r >= store::kSlotsPerFile) return false;
    auto it = files_.find(f);
    if (it == files_.end()) {
      if (files_.size() >= kKeptFiles) files_.clear();
      Entry e;
      const int res = store::ReadSyosiFile(kind_, f, e.units);
      e.ok = res == 0 || res == -2;
      it = files_.insert(f, e);
    }
    if (!it->ok || r >= it->units.size()) return false;
    units = it->units.at(r);
    return true;
  }

 private:
  static constexpr int kKeptFiles = 4;
  struct Entry {
    bool ok = false;
    QStringList units;
  };
  store::RecordKind kind_;
  QHash<int, Entry> files_;
};

QString Place(int f, int r) { return QString::number(f) + QLatin1Char('/') + QString::number(r); }

}  // namespace

int ClearSearchIndex(frame::Session& session, const RebuildProgress& progress) {
  frame::AppendOpLog(session, 0, Code(2), QStringLiteral("インデックス初期化"), QStringLiteral("-"));
  const QString root = platform::MapPath(kIndexRoot);
  int deleted = 0;
  for (const int i : NumberedEntries(root, QDir::Dirs)) {
    const QString iPath = root + QLatin1Char('/') + QString::number(i);
    for (const int j : NumberedEntries(iPath, QDir::Dirs)) {
      if (progress.folder)
        progress.folder(kIndexRoot + QLatin1Char('\\') + QString::number(i) + QLatin1Char('\\') + QString::number(j));
      if (progress.pump) progress.pump();
      const QString jPath = iPath + QLatin1Char('/') + QString::number(j);
      for (const int k : NumberedEntries(jPath, QDir::Files | QDir::Hidden | QDir::System))
        if (QFile::remove(jPath + QLatin1Char('/') + QString::number(k))) ++deleted;
    }
  }
  return deleted;
}

int RebuildIndexRange(frame::Session& session, int start, int end, const RebuildOptions& options,
                      const IndexDictionaries& dictionaries, QStringList& errors, QStringList& unadopted,
                      RebuildCounters& counters, const RebuildProgress& progress) {
  frame::AppendOpLog(session, 0, Code(4), QStringLiteral("インデックス再構築"),
                     QString::number(start) + QLatin1Char('/') + QString::number(end));
  platform::MakeFolders(platform::MapPath(store::kCollectionRoot));
  const QString singleKanjiText = dictionaries.tankanzi.join(QLatin1Char('\n'));
  IndexBuildCutter cutter(dictionaries, unadopted);
  cutter.SetSingleKanji(options.singleKanji);
  RecordFileCache basics(store::RecordKind::Basic);
  RecordFileCache holdings(store::RecordKind::Holding);
  IndexFileBatch batch;
  const auto failed = [&](const QList<int>& numbers) {
    for (const int n : numbers) {
      frame::AppendOpLog(session, 1, Code(6), QStringLiteral("インデックス作成失敗！"), QString::number(n));
      errors.append(QStringLiteral("インデックス作成失敗！ Num=") + QString::number(n));
    }
  };

  int entryFile = -1;
  bool entryOk = false;
  QList<store::ZentorySlot> entries;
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
      const int res = k <= store::kMaxFileNumber ? store::ReadZentoryFile(k, entries) : -1;
      entryOk = res == 0 || res == -2;
    }
    const int slotIndex = (n - 1) % store::kSlotsPerFile;
    if (!entryOk || slotIndex >= entries.size()) {
      errors.append(QStringLiteral("書誌不在（未登録）：") + QString::number(n));
      if (k > store::kMaxFileNumber) break;  // no material number lies beyond 999999
      n64 = qint64(k) * store::kSlotsPerFile + store::kSlotsPerFile;
      continue;
    }
    const store::ZentorySlot& slot = entries.at(slotIndex);
    const int f = slot.placeFile < 0 || slot.placeRecord < 0 ? -1 : slot.placeFile;
    const int r = f < 0 ? -1 : slot.placeRecord;
    QString units;
    if (!basics.Units(f, r, units)) {
      errors.append(QStringLiteral("基本書誌リードエラー：") + Place(f, r));
      continue;
    }
    IndexBuildItems items;
    ParseBasicRecordForIndex(store::RecordBody(units), items);
    if (items.T1.contains(QStringLiteral("未登録資料"))) {
      errors.append(QStringLiteral("未登録資料（中止）：") + Place(f, r));
      continue;
    }
    if (holdings.Units(f, r, units)) ParseHoldingRecordForIndex(store::RecordBody(units), items);
    else errors.append(QStringLiteral("個別館書誌リードエラー：") + Place(f, r));
    ++counters.processed;
    if (!options.quiet && progress.title) progress.title(items.T1);
    if (options.selectItems) CutSelectedItemWords(cutter, items, options.items);
    else CutStandardItemWords(cutter, items, options.items);
    QStringList& words = cutter.words();
    FinishIndexWordList(words, cutter.dictionaryWords());
    counters.indexCount += words.size();
    failed(batch.Add(n, PrepareIndexWords(words, options.singleKanji, singleKanjiText)));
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
