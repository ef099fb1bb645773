/*
 * Holds the rules of the index program apart from its window: reading the command line, checking
 * number ranges, loading and saving the item switches and the single-kanji list, and running one
 * rebuild. CMkindex carries the state they share, which the start code and the window fill before
 * RunRebuild uses it. RunRebuild hands a request to the index library and reports back through the
 * callbacks of the view. At the end RestartCaller turns callerCode into the program to start.
 */
#include "C_mkindex.h"

#include <QDir>
#include <QFileInfo>

#include "frame/OpLog.h"
#include "frame/TanmatuSettings.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"
#include "index/RebuildMark.h"
#include "store/collection/TextUnits.h"
#include "store/registration/IndexEntries.h"
#include "store/registration/IndexSettings.h"

extern const char kLxBuildText[];

namespace lx::mkindex {

const frame::ProgramInfo& MkindexProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 408;
    i.fileName = QStringLiteral("lx4mkindex");
    i.caption = kMkindexCaption;
    i.mutexName = QStringLiteral("lx4mkindex408");
    i.alreadyRunningText = QStringLiteral("既に起動しています！");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_mkindex_1"), QStringLiteral("lxz_mkindex_2")};
    // The program reads the terminal number itself (its own default set for a missing file).
    i.tanmatuReader = frame::TanmatuReader::None;
    i.readsSchoolSettings = false;
    i.startMessage = QStringLiteral("インデックス構築・起動");
    i.endMessage = QStringLiteral("インデックス構築・終了");
    i.startEvent = 1;
    i.endEvent = 3;
    i.updateAtStartEvent = 2;
    i.updateFromMenuEvent = 4;
    return i;
  }();
  return info;
}

CMkindex::CMkindex()
    : startProgram([](const QString& file, const QString& argument, platform::StartKind kind) {
        return platform::StartProgram(file, argument, kind);
      }),
      shutdown([] { return QStringLiteral("Error ExitWindowEx"); }) {}

void CMkindex::ReadCommandLine(const QStringList& arguments) {
  callerCode = CallerCodeOf(arguments);
  // Kept from the start because UnadoptedKanjiFilePath and the window's StartDictionary need this
  // folder later, even when the current folder has changed.
  startFolder = QDir::currentPath();
}

int LeadingNumberText(const QString& text) { return store::LeadingInt(text); }

int CallerCodeOf(const QStringList& arguments) {
  return arguments.size() > 1 ? LeadingNumberText(arguments.at(1)) : 0;
}

RestartTarget RestartTargetFor(int callerCode) {
  switch (callerCode) {
    case 101: return {QStringLiteral("lx4ztouroku.exe"), QStringLiteral("1")};
    case 102: return {QStringLiteral("lx4skensaku.exe"), QStringLiteral("1")};
    case 107: return {QStringLiteral("lx4ikkatusyosi.exe"), QStringLiteral("1")};
    case 601: return {QStringLiteral("lx4kztou.exe"), QStringLiteral("1")};
    // The data maintenance program waits for the index program and goes on itself.
    case 402: return {};
    // Code 0, a start without an argument, also ends here and gives lx4start.exe with "0".
    default: return {QStringLiteral("lx4start.exe"), QString::number(callerCode)};
  }
}

int RestartCaller(CMkindex& program) {
  const RestartTarget t = RestartTargetFor(program.callerCode);
  // An empty file name is how RestartTargetFor says that nothing is to be started, as for 402.
  if (t.file.isEmpty()) return 0;
  return program.startProgram(t.file, t.argument, platform::StartKind::InPlace);
}

// The end is written only after the start has passed, so BadStart leaves *end as the caller set
// it. Texts "9" and "3" give start 3, end 9 and Swapped; "0" and "5" give BadStart.
RangeCheck CheckRange(const QString& startText, const QString& endText, int* start, int* end) {
  *start = LeadingNumberText(startText);
  if (*start < 1) return RangeCheck::BadStart;
  *end = LeadingNumberText(endText);
  if (*end < 1) return RangeCheck::BadEnd;
  if (*end < *start) {
    std::swap(*start, *end);
    return RangeCheck::Swapped;
  }
  return RangeCheck::Ok;
}

index::BuildItemSwitches LoadItemSwitches(store::IndexSettings* file) {
  const index::BuildItemSwitches standard = index::StandardBuildItems();
  store::IndexSettings s;
  // The standard set goes in first, so it stands wherever ReadIndexSettings puts nothing in its
  // place. The settings are indexed by IndexSettingsCode(b), not by b, so a copy between the two
  // arrays has to go through that mapping.
  for (int b = 0; b < index::kBuildItemCount; ++b) s.on[store::IndexSettingsCode(b)] = standard[b];
  store::ReadIndexSettings(s);
  if (file) *file = s;
  index::BuildItemSwitches on{};
  for (int b = 0; b < index::kBuildItemCount; ++b) on[b] = s.on[store::IndexSettingsCode(b)];
  return on;
}

int SaveItemSwitches(frame::Session& session, store::IndexSettings& file, const index::BuildItemSwitches& on) {
  store::IndexSettings now;
  for (int b = 0; b < index::kBuildItemCount; ++b) now.on[store::IndexSettingsCode(b)] = on[b];
  return store::SaveIndexSettings(session, file, now);
}

bool AddTankanji(QStringList& list, const QString& text) {
  // A kanji outside the basic plane takes two QChars: U+20BB7 is D842 DFB7, size 2, and counts as
  // one character. Two ordinary kanji also have size 2 but fail the surrogate test.
  const bool one = text.size() == 1 || (text.size() == 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate());
  if (!one) return false;
  index::InsertListSorted(list, text);
  return true;
}

int SaveTankanjiList(QStringList& list) {
  // The caller's list is changed before anything is written, so it comes back sorted and without
  // duplicates even when -1 is returned.
  list = index::UniqueSortedList(list);
  const QString native = platform::MapPath(kChtankanPath);
  if (!platform::MakeFolders(QFileInfo(native).absolutePath())) return -1;
  return platform::SaveTextLines(native, list) == 0 ? 0 : -1;
}

QString UnadoptedKanjiFilePath(const CMkindex& program) {
  return QDir(program.startFolder).filePath(index::kUnadoptedKanjiName);
}

bool UnadoptedKanjiFileExists(const CMkindex& program) {
  return QFileInfo(UnadoptedKanjiFilePath(program)).isFile();
}

// TMainForm calls this from the worker of a LongJob, so the view's callbacks must not touch
// widgets directly. The view has to outlive the call, as the lambdas hold it by reference.
RebuildResult RunRebuild(CMkindex& program, const RebuildRequest& r, RebuildView& view) {
  RebuildResult result;
  index::BuildSummary summary;
  summary.startTime = index::BuildTimeStamp();
  const auto task = [&view](const QString& t) {
    if (view.task) view.task(t);
  };
  // Until the summary is written the index is incomplete: a builder cut off meanwhile is told at the next start.
  index::MarkRebuildStarted(r.start, r.end);
  if (r.initial) {
    task(QStringLiteral("インデックスを初期化中です・・・"));
    index::ClearSearchIndex(program.session, view.progress);
  }
  task(QStringLiteral("インデックスを作成中です・・・"));
  index::RebuildOptions options;
  options.selectItems = r.select;
  options.items = r.items;
  options.singleKanji = r.singleKanji;
  options.quiet = r.quiet;
  options.cleared = r.initial;
  // A copy, so that the replaced counts callback can forward to the one in view.progress instead
  // of calling itself. The replacement also keeps the two texts that go into the summary.
  index::RebuildProgress progress = view.progress;
  progress.counts = [&view](qint64 indexCount, int processed) {
    view.indexCountText = QString::number(indexCount);
    view.processedText = QString::number(processed);
    if (view.progress.counts) view.progress.counts(indexCount, processed);
  };
  index::RebuildIndexRange(program.session, r.start, r.end, options, program.dictionaries, program.errorLog,
                           program.unadopted, result.counters, progress);
  if (!program.unadopted.isEmpty()) {
    program.unadopted = index::UniqueSortedList(program.unadopted);
    index::WriteUnadoptedKanji(UnadoptedKanjiFilePath(program), program.unadopted);
    result.unadoptedShown = true;
  }
  task(QStringLiteral("インデックス再構築を終了しました。"));
  summary.endTime = index::BuildTimeStamp();
  summary.startText = r.startText;
  summary.endText = r.endText;
  summary.initial = r.initial;
  summary.select = r.select;
  summary.shutdown = r.shutdown;
  summary.indexCountText = view.indexCountText;
  summary.processedText = view.processedText;
  summary.errorLines = static_cast<int>(program.errorLog.size());
  index::WriteBuildSummary(program.session, summary);
  // Set after the summary and before the shutdown: earlier, a cut-off during the summary would go
  // unnoticed; later, the shutdown itself would look like an unfinished rebuild.
  index::MarkRebuildFinished();
  if (r.shutdown) {
    index::SaveSavedUnadoptedKanji(program.savedUnadopted);
    frame::AppendOpLog(program.session, 0, frame::EventCode(408, 17),
                       QStringLiteral("インデックス構築・強制シャットダウン"), QString());
    if (program.shutdown) result.shutdownMessage = program.shutdown();
  }
  return result;
}

}  // namespace lx::mkindex
