#pragma once
// Material numbers whose entry slots point to the same record place (two items sharing one basic and one
// holding record), and the repair that gives one of them a record place of its own.
//
// The check reads every entry file once and compares through an index of record places. The repair reserves
// the new place for the moved number when it is chosen (AllocateSentorySlot: no other terminal can be handed
// it), writes the two records at the new place first and the moved number's entry slot last, each under the
// store's locks, so that a repair stopped half way leaves the number on its old, complete records.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/Session.h"
#include "store/collection/RecordText.h"

namespace lx::chduprientory {

// One row of the result list: the shared place (file * 1000 + record), the examined number and the other
// numbers on the same place (ascending).
struct SharedRow {
  int place = -1;
  int number = 0;
  QList<int> others;
};
inline constexpr int kMaxRows = 1000;
inline constexpr int kMaxOthers = 8;

// The entry files there are (0..999), ascending.
QList<int> ListZentoryFiles();
// The rows, one per number that shares its place, in the order of the numbers (at most kMaxRows rows and
// kMaxOthers others each). Files that do not hold 1000 slots are passed over; `step` is called once per
// examined slot.
QList<SharedRow> FindSharedEntries(const QList<int>& files, const std::function<void()>& step = {});

// The record place of material number c: 0 (place -1 when it has none); -1 its entry file missing; -2 it
// cannot be opened; -3 short.
int ReadEntryPlace(int c, int& placeFile, int& placeRecord);

// The place stamp "ffff/rrrr".
QString PlaceStampText(int placeFile, int placeRecord);

// A record's text made ready for the new place: the stamp replaced and the registration number (",$v" and a
// value of at most 13 characters before the next ",$") set to `number`.
enum class AssignResult { Done, NoNumberTag, NumberUnreadable };
struct Assigned {
  AssignResult result = AssignResult::Done;
  bool stampMismatch = false;  // the text did not begin with the old stamp (shown, then assigned all the same)
  QString text;
};
Assigned AssignNewPlace(const QString& text, const QString& oldStamp, const QString& newStamp, int number);

// The messages of an assignment for the basic or the holding record.
QString StampMismatchText(store::RecordKind kind);
QString AssignFailureText(store::RecordKind kind, AssignResult result);

// Saves the repair of number c from the shared place (oldFile, oldRecord) to the reserved place (f, s): the
// basic and holding record texts (as shown, with their stamps) written at the new place, then c's entry slot
// set to it (its own state, provisional and web bytes kept) provided it still points to the shared place.
// 0 done; -11 c no longer points to the shared place (nothing written); the store's codes of the failing
// write otherwise (records: as WriteBsyosiRecord / WriteLsyosiRecord; slot -21 .. -24 for its -1 .. -4).
int SaveRepair(frame::Session& session, int c, int oldFile, int oldRecord, int f, int s, const QString& basicText,
               const QString& holdingText);

}  // namespace lx::chduprientory
