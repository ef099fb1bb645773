#pragma once
// The index program's project unit: its identity, the program-wide values read at start, and the rules
// of its window that a test can call (command line and restart of the caller, the range edits, the item
// settings, the single-kanji list, the rebuild and the range delete around the index library).
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "store/registration/IndexSettings.h"
#include "store/collection/IndexDictionaries.h"
#include "index/MainTerminalSettings.h"
#include "index/IndexRebuild.h"
#include "store/collection/IndexRecordItems.h"
#include "platform/Launch.h"

namespace lx::mkindex {

inline const QString kMkindexCaption = QStringLiteral("LXBASEV4・インデックス再構築");
inline const QString kHaitaNotice =
    QStringLiteral("この処理は効率を優先する為に排他制御を行いません。メイン端末以外は停止させて下さい。");
inline const QString& kTanmatuInitialisedText = index::kMainTerminalInitialisedText;
inline const QString kChtankanPath = QStringLiteral("\\LXBASEGYO\\LXI\\chtankan.txt");

// Program code 408, single instance "lx4mkindex408", window states lxz_mkindex_1 (main window) and
// lxz_mkindex_2 (the dictionary dialog).
const frame::ProgramInfo& MkindexProgramInfo();

// Starts a program of \LX4\Bin (platform::StartProgram); tests put their own in.
using StartFunction = std::function<int(const QString& file, const QString& argument, platform::StartKind kind)>;
// Shuts the computer down with force; returns an error text, empty on success.
using ShutdownFunction = std::function<QString()>;

struct CMkindex {
  frame::Session session;
  int callerCode = 0;           // the one argument: the code of the program that started this one
  QString startFolder;          // the current folder at start (native)
  int lastMaterialNumber = 0;   // of the control record
  bool rememberWindow = false;  // a saved window state was loaded (main window or dictionary dialog)
  index::IndexDictionaries dictionaries;
  QStringList unadopted;        // the unadopted single kanji of this run's rebuilds
  QStringList errorLog;         // CBlog: the error lines of this run's rebuilds
  QStringList savedUnadopted;   // the dictionary dialog's list (SavedUnadoptedKanjiFile)
  bool restartPending = false;  // the close steps ran: the caller is started once the message loop ended
  StartFunction startProgram;
  ShutdownFunction shutdown;

  CMkindex();
  void ReadCommandLine(const QStringList& arguments);  // arguments[0] is the program itself
};

// The decimal number of the text's leading digits; 0 without any.
int LeadingNumberText(const QString& text);
// The caller code of the command line: the first argument's leading digits, 0 without an argument.
int CallerCodeOf(const QStringList& arguments);

struct RestartTarget {
  QString file;
  QString argument;
};
// 101 lx4ztouroku "1", 102 lx4skensaku "1", 107 lx4ikkatusyosi "1", 601 lx4kztou "1"; 402 (the data
// maintenance program, which waits for this one) nothing; any other code: lx4start with the code as decimal text.
RestartTarget RestartTargetFor(int callerCode);
// Starts the caller's program in this program's place (the frame's close steps have run and the message
// loop has ended, so a close request has been answered). The result of the start (a failed start: the
// program simply ends).
int RestartCaller(CMkindex& program);


// The range of the two edits: both numbers (leading digits) of at least 1, exchanged when the end is
// below the start.
enum class RangeCheck { Ok, Swapped, BadStart, BadEnd };
RangeCheck CheckRange(const QString& startText, const QString& endText, int* start, int* end);

// Item switches of the item panel: the standard set, replaced by the index settings file when it exists.
// `file` (optional) gets the file's switches as read, the view SaveItemSwitches starts from.
index::BuildItemSwitches LoadItemSwitches(store::IndexSettings* file = nullptr);
// Writes the switches the panel changed since `file` into the index settings file (store::SaveIndexSettings):
// 0, -1 when it could not be written, -999 when its lock was not obtained.
int SaveItemSwitches(frame::Session& session, store::IndexSettings& file, const index::BuildItemSwitches& on);

// Enter in the single-kanji edit: a text of exactly one character is added to the sorted list (again when
// it is there). False for any other text.
bool AddTankanji(QStringList& list, const QString& text);
// "重複を除去して登録": each kanji once, written to chtankan.txt. 0, or -1 when it could not be written.
int SaveTankanjiList(QStringList& list);
// out_tankanzi.txt of the start folder, the condition of the unadopted-kanji editing.
bool UnadoptedKanjiFileExists(const CMkindex& program);
QString UnadoptedKanjiFilePath(const CMkindex& program);

// One rebuild with the window's options, from the run panel's first text to the summary. The view
// callbacks show progress; `indexCountText` and `processedText` are the texts of the count labels, which
// keep their previous texts when no record was indexed and the run is not quiet.
struct RebuildRequest {
  int start = 1;
  int end = 1;
  QString startText, endText;
  bool initial = true;
  bool select = false;
  bool singleKanji = true;
  bool quiet = false;
  bool shutdown = false;
  index::BuildItemSwitches items = index::StandardBuildItems();
};
struct RebuildView {
  std::function<void(const QString&)> task;       // Ltaskmsg
  index::RebuildProgress progress;
  QString indexCountText = QStringLiteral("--");
  QString processedText = QStringLiteral("--");
};
struct RebuildResult {
  index::RebuildCounters counters;
  bool unadoptedShown = false;  // Ptankanzi with the unadopted kanji
  QString shutdownMessage;      // Lmsg
};
RebuildResult RunRebuild(CMkindex& program, const RebuildRequest& request, RebuildView& view);

}  // namespace lx::mkindex
