#pragma once
// One discard of one item, as the bulk discard and the simple discard of the individual dialog do it: the
// archive record, the record-book entry and the statistics count, then the four marks, then the copy's line
// out of its duplicate-copy group. From before the first write until the item is marked, the item's
// LendingGuard is held (let go only while the operator is asked after a failed write, and checked again), so
// an item lent or reserved is never discarded and no lend of it is committed meanwhile. What was written for an item that is not discarded in the end (the
// operator stopped it after a failed write, or a mark failed) is taken back, so the discard files never count
// an item that is still in the collection.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include "HaikiEngine.h"
#include "HaikiFiles.h"
#include "LendingGuard.h"
#include "frame/Session.h"

namespace lx::zhaiki {

struct DiscardParams {
  QString header;            // the planned-discard header the archive record carries
  int reason = 4;            // 0-3, 4 none chosen
  int process = 4;
  QByteArray discardDate;    // yyyymmdd
  int discardYear = 0;       // the school year the discard is counted in
  bool cAsPictureBook = true;  // the bulk discard counts "C" classes under 7, the dialog under 10
  bool lendingRootMoved = false;  // the lending-root flag (store/lending/LendingPaths.h)
};

enum class DiscardOutcome {
  kDiscarded,    // marked, written and counted
  kNotFound,     // the look-up failed (no place, no holding record, already discarded): nothing written
  kStopped,      // a write failed and the operator did not go on: what was written is taken back
  kMarkFailed,   // a mark failed: the marks and the writes are taken back
  kKeptForLending,  // lent or reserved (or its lending record not to be checked): nothing written, or taken back
};

struct DiscardResult {
  DiscardOutcome outcome = DiscardOutcome::kNotFound;
  int lookup = 0;     // LookupDiscardItem
  int hozon = 0;      // A: AppendHaikiHozon
  int kiroku = 0;     // B: AppendHaikiKiroku
  int toukei = 0;     // C: CountHaikiToukei
  int lending = 0;    // LendingGuard::Check
  int mark = 0;       // MarkItemDiscarded
  int group = 0;      // RemoveFromHukuGroup, 0 when the item is in no group
  bool groupFailed() const { return group < 0 && group != -1; }
  // The discard files ("廃棄保存", "廃棄記録", "廃棄統計") whose write for an item that stays in the
  // collection could not be taken back, even under its lock taken again: they still count the item.
  QStringList notTakenBack;
  DiscardItem item;
};

// The three questions after failed writes, in the order A, B, C (caption "廃棄の確認").
QStringList FailedWriteQuestions(int hozon, int kiroku, int toukei);

// The message after items whose writes could not all be taken back; `lines` "<number>：<files>" (files as
// in notTakenBack, joined by "・").
QString NotTakenBackText(const QStringList& lines);

// Discards material `n`. `goOn` is asked with the questions of the failed writes (only when one failed) and
// returns false to stop the item. `today` is the processing date yyyymmdd.
DiscardResult DiscardOneItem(frame::Session& session, int n, const DiscardParams& params, const QByteArray& today,
                             const std::function<bool(const QStringList&)>& goOn);

// The discard date of the bulk discard: the date text cut at "." and "/" into exactly three pieces.
// 0 (digits and school year set); -1 empty; -2 not three pieces.
int ParseDiscardDate(const QString& text, QByteArray* digits, int* schoolYear);

// The record-book entry of an item looked up for a discard.
HaikiKirokuRecord KirokuRecordOf(const DiscardItem& item, const DiscardParams& params, const QByteArray& today);
HaikiCount CountOf(const DiscardItem& item, const DiscardParams& params);

}  // namespace lx::zhaiki
