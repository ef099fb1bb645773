#pragma once
// The bibliographic import run: each line of a range of import records is built into its two record texts
// (ImportRecordBuilder.h) and registered through the collection's owners, and, when asked, indexed.
//
// Per line: the entry slot is read; a number that already has a place is rewritten in place only with
// overwrite on; a new one gets a free place reserved for it under the place file's lock
// (AllocateSentorySlot, starting at the control record's last place file); the records, the entry slot and
// the place slot are written by store::RegisterRecordTexts under their locks, which undoes what it wrote and
// gives the place back when a later write fails, so a line is either registered whole or not at all. A text
// longer than its record is cut to it (CutImportTexts) and named in the log. The index lines of all
// registered lines are collected and each index word file is written once, under its lock, at the end of the
// run. The control record is raised once at the end to the highest number registered (WriteEbase: it never
// goes down).
//
// Result-log entries (material number, then):
//   ":空データ登録中止"           no title and titles not required: nothing written
//   ":上書き中止"                 already registered (or registered meanwhile) and overwrite not allowed
//   ":登録成功"                   registered
//   ":登録失敗(<code>)"           not registered: -1 number below 1, -3 entry slot not readable, -4 no free
//                                 place, or the record writer's code (-1..-4, -5 text too long)
//   ":Zentory記録失敗(<code>)"    the entry slot not written: nothing stays, counted as failed
//   ":Sentory記録失敗(<code>)"    the place slot not written: nothing stays, counted as failed
//   "インデックス作成失敗！ Num=<n>"  an index word file with lines of n could not be written
// Log lines 503008 (start), 503010/503011 (summary), 503012/503013 (when a slot write failed), 503009 (a line
// abandoned by an exception).
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/Session.h"
#include "importing/ImportIndexParts.h"
#include "importing/ImportRecordBuilder.h"
#include "importing/ImportRows.h"
#include "importing/ImportSlots.h"
#include "store/collection/IndexDictionaries.h"
#include "store/collection/IndexWordCutting.h"

namespace lx::importing {

struct ImportRunOptions {
  bool overwrite = false;     // CBuwagaki "既登録のデータは上書きする"
  bool allowNoTitle = false;  // CBnotext "タイトルが未入力のデータも登録する"
  bool makeIndex = false;     // CBindex "インデックスを作成する"
  bool numberIndex = false;   // also file the national bibliography number (or NDL ID) in the number index
  // The index files of a lock no later line adds to are written while the lines after go on: on a share
  // always (index::IndexFileBatch::WritesBehind), on local disk too when set.
  bool indexBehind = false;
};

struct ImportRunResult {
  int imported = 0;   // lines registered
  int errors = 0;     // lines not registered (failures and slot failures) and lines abandoned
  int success = 0, failure = 0, slotErrors = 0, zentoryErrors = 0, sentoryErrors = 0;
  int overwriteCancelled = 0, emptyCancelled = 0, indexFailed = 0;
  int cut = 0;        // lines registered with a text cut to its record (named in the log)
  int progress = 0;
  int highestNumber = 0;  // highest material number registered
  QStringList log;        // CBlogs
};

struct ImportRunProgress {
  std::function<void(int row)> row;          // Lsyorinum
  std::function<void(int number)> material;  // Ldatanum
  std::function<void(int position)> bar;     // PGinport
  std::function<void()> pump;                // lets queued window messages run
};

// What one registered line was (for callers that go on with it, such as the web holdings list).
struct ImportedLine {
  int row = 0;
  int materialNumber = 0;
  int placeFile = -1, placeRecord = -1;
  ImportBuiltLine built;
};

// The import of rows first..last of the preview grid (first <= last), each row read when the run comes to it.
// `registered`, when given, is called for each line registered. Returns 0.
int ImportSyosiData(frame::Session& session, const ImportRows& records, int first, int last,
                    const ImportBuildSettings& settings, const ImportRunOptions& options,
                    const index::IndexDictionaries& dictionaries, ImportRunResult& result,
                    const ImportRunProgress& progress = {},
                    const std::function<void(const ImportedLine&)>& registered = {});

// The limits of an imported record's stamped texts: the place stamp (nine units) and the text are cut to
// 2,040 units (basic) and 500 (holding) before the terminator, so that a long line is registered, never
// refused. A cut never splits a character and drops a field mark left open at the end. True when a text
// was cut (the run names such a record in its result lines).
inline constexpr int kImportBasicUnits = 2040;
inline constexpr int kImportHoldingUnits = 500;
inline constexpr int kPlaceStampUnits = 9;
bool CutImportTexts(ImportBuiltLine& built);
inline const QString kImportCutText = QStringLiteral(":文字数超過の書誌を切り詰めて登録");

// One line's registration through the owners (above), over a run's slots (ImportSlots.h): the entry slot
// from its entry file read once for the run, a new place from the block reserved before or reserved now.
// `built` holds the texts without terminator; they are cut in place as CutImportTexts says, so that the
// caller indexes and names the texts written (a caller that logs the cut calls CutImportTexts first). A basic
// or holding record that cannot be written is logged (503018).
// 0 registered; -2 already registered, overwrite not allowed; -1, -3, -4, record writer codes as above;
// *failedSlot tells 1 when the entry slot, 2 when the place slot was the write that failed; *newPlace whether
// the line was given a new place (else it was rewritten at its own).
int WriteImportedRecord(frame::Session& session, ImportBuiltLine& built, bool overwrite, bool numberIndex,
                        ImportSlots& slotCache, int& placeFile, int& placeRecord, int* failedSlot = nullptr,
                        bool* newPlace = nullptr);

// Lines of one batch with distinct material numbers (the run's lines under one lock set), each registered as
// WriteImportedRecord registers it, with its own status, place, failed slot and new place: their records,
// entry slots and place slots step by step for them all (store::RegisterRecordTextsTogether), so each
// step's writes go side by side on a share. `ready` (when given) is told, once their places are known and
// before anything is written, each place file and entry file the lines write, each pair once (the run takes
// their locks and opens the files there); it answers the pairs whose files it could not open (not made yet):
// the first line of each goes alone, making them, and the rest are told again before they go together.
using ImportPlacesReady = std::function<QList<QPair<int, int>>(const QList<QPair<int, int>>&)>;
struct ImportedWrite {
  ImportBuiltLine* built = nullptr;
  int status = 0;
  int placeFile = -1, placeRecord = -1;
  int failedSlot = 0;
  bool newPlace = false;
};
void WriteImportedRecords(frame::Session& session, QList<ImportedWrite>& writes, bool overwrite, bool numberIndex,
                          ImportSlots& slotCache, const ImportPlacesReady& ready = {});

}  // namespace lx::importing
