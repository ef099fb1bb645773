#pragma once
// The index rebuild: clearing the index word files, indexing a range of material numbers from the
// collection, the build summary and the unadopted single kanji.
//
// The rebuild runs on the main terminal while the other terminals are stopped and takes no locks. It reads
// each entry file (ZENTORY\Zentory<k>) and each basic and holding record file it needs once, whole, cuts
// every record into words and collects the lines per index word file; each file is written once at the end
// (IndexFileBatch). The records of one entry file are cut in parts side by side (eight record files of each
// kind held for the run at hand at most, and as many more read ahead for the runs to come); the progress, the
// error lines and the lines of every file still come in number order, on the calling thread. Problems become
// lines of the error list:
//   書誌不在（未登録）：<n>            the entry file of n is missing or unreadable; its block of 1000 is skipped
//   基本書誌リードエラー：<f>/<r>      the basic record cannot be read (a slot without place gives -1/-1)
//   未登録資料（中止）：<f>/<r>        the record is the placeholder of an unregistered item
//   個別館書誌リードエラー：<f>/<r>    the holding record cannot be read; the item is indexed from its basic record
//   インデックス作成失敗！ Num=<n>     an index word file with lines of n could not be written
//
// Files:
//   \LXBASEGYO\LXLGS\make_indexs.txt   BuildSummaryFile: eleven lines "<label>//<value>", rewritten per rebuild
//   out_tankanzi.txt (start folder)    UnadoptedKanjiFile: the unadopted single kanji, one per line
//   \LXBASEGYO\LXI\OUTtankanzi.txt     SavedUnadoptedKanjiFile: the dictionary program's saved list
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/Session.h"
#include "store/collection/IndexDictionaries.h"
#include "store/collection/IndexRecordItems.h"

namespace lx::index {

inline const QString kBuildSummaryPath = QStringLiteral("\\LXBASEGYO\\LXLGS\\make_indexs.txt");
inline const QString kUnadoptedKanjiName = QStringLiteral("out_tankanzi.txt");
inline const QString kSavedUnadoptedKanjiPath = QStringLiteral("\\LXBASEGYO\\LXI\\OUTtankanzi.txt");

struct RebuildOptions {
  bool selectItems = false;    // CBselect: the chosen items instead of the standard ones
  BuildItemSwitches items = StandardBuildItems();
  bool singleKanji = true;     // CBtankanzi
  bool quiet = false;          // CBnoMSG
  bool cleared = false;        // the index was cleared just before: its files are made, not looked for first
};

// What the window shows while the work runs; any may be unset.
struct RebuildProgress {
  std::function<void(const QString&)> folder;           // ClearSearchIndex: "\LXBASEIDX\<i>\<j>"
  std::function<void(int)> number;                      // the material number being processed
  std::function<void(const QString&)> title;            // title 1 of the record (not when quiet)
  std::function<void(qint64, int)> counts;              // index count, processed count
  std::function<void()> pump;                           // lets queued window messages run
};

struct RebuildCounters {
  qint64 indexCount = 0;  // words of the finished word lists
  int processed = 0;      // records that reached the word cutting
};

// Deletes every index word file \LXBASEIDX\<i>\<j>\<k> (i, j, k 0..127); folders and anything else stay,
// a file that cannot be deleted is passed over. Logs 408002 "インデックス初期化" "-". Returns the number of
// files deleted.
int ClearSearchIndex(frame::Session& session, const RebuildProgress& progress = {});

// Indexes start..end (start <= end, both >= 1). Logs 408004 "インデックス再構築" "<start>/<end>" and 408006
// (kind 1) for every failed number. Error lines are appended to `errors`; unadopted single kanji go into
// `unadopted` (sorted, each once). Returns 0.
int RebuildIndexRange(frame::Session& session, int start, int end, const RebuildOptions& options,
                      const IndexDictionaries& dictionaries, QStringList& errors, QStringList& unadopted,
                      RebuildCounters& counters, const RebuildProgress& progress = {});

// Writes the unadopted single kanji to `nativePath` (one per line, replacing the file). A list without
// entries leaves the file untouched. 0 written or nothing to write, -1 failure.
int WriteUnadoptedKanji(const QString& nativePath, const QStringList& unadopted);
// The saved list of the dictionary program: its lines sorted; empty when the file is missing.
QStringList LoadSavedUnadoptedKanji();
int SaveSavedUnadoptedKanji(const QStringList& list);

// The values of one rebuild's summary.
struct BuildSummary {
  QString startTime, endTime;    // hh:mm:ss
  QString startText, endText;    // texts of the range edits
  bool initial = false, select = false, shutdown = false;
  QString indexCountText, processedText;  // texts of the count labels
  int errorLines = 0;
};
// The eleven lines "<label>//<value>".
QStringList BuildSummaryLines(const BuildSummary& s);
// Logs the lines 408005..408015 (label as message, value as detail) and 408016 "インデックス構築・終了",
// then rewrites BuildSummaryFile. 0, or -1 when the file could not be written.
int WriteBuildSummary(frame::Session& session, const BuildSummary& s);

// hh:mm:ss of the clock.
QString BuildTimeStamp();

}  // namespace lx::index
