#pragma once
// The discard engine: an item looked up by its material number (entry slot, basic and holding records), the
// four marks of a discard, the entry-state changes of a withdrawal, the move of a destroyed item's records
// to another number, and the removal of a discarded copy from its duplicate-copy group. Every write goes
// through the collection store's owners and re-reads what it changes under the file's lock.
//
// A discarded item: entry slot state 4 with place -1/-1 and the three flag bytes 0; place slot -9; ",$U9" in
// its basic and holding record texts (the first U field's digit becomes 9, or ",$U9" goes in front of the
// first field).
#include <QByteArray>
#include <QString>

#include <functional>

#include "frame/Session.h"
#include "store/collection/CollectionLayout.h"

namespace lx::zhaiki {

// What a look-up leaves for one item.
struct DiscardItem {
  int materialNumber = 0;
  int state = 0;             // entry state 0-4
  int placeFile = -1;
  int placeRecord = -1;
  store::ZentorySlot slot;   // as read
  QString basicUnits;        // record units as read (place stamp included)
  QString holdingUnits;
  bool basicRead = false;
  bool holdingRead = false;
  // basic record
  QString title, author, publisher, basicClass, isbn, basicYear;
  // holding record
  QString himoku;            // field Y as stored
  QString holdingClass;      // field b
  QString acceptText;        // field u as stored
  QString accession;         // field G
  int price = 0;             // field c
  int publicationYear = 0;   // field p
  int acceptYear = 0;        // school year of the acceptance date
  QByteArray acceptDigits;   // yyyymmdd (at most 10 bytes)
  int group = 0;             // field R
  int copy = 0;              // field r

  int place() const { return placeFile < 0 || placeRecord < 0 ? -1 : placeFile * 1000 + placeRecord; }
  // The class number the discard counts: the basic record's, else the holding record's.
  QString classNumber() const { return basicClass.isEmpty() ? holdingClass : basicClass; }
};

// The text of an entry state: "未登録", "既登録", "除籍", "不明", "破廃" (any other: "未登録").
QString EntryStateText(int state);

// Reads the entry slot of `n`. 0 found with a record place; -1 the entry file was missing (it is created, of
// never-registered slots; state 0); -2 the slot cannot be read or n is outside 1..999999; -3 no place file;
// -4 no place record.
int ReadZentoryEntry(int n, DiscardItem& item);
// ReadZentoryEntry, then both records at the item's place (the basic record's failure is not the result).
// 0 found; the entry codes; the holding record's: -1 missing, -3 cannot be opened, -4 no field in its text.
int LookupDiscardItem(int n, DiscardItem& item);
// ReadZentoryEntry and both records' texts only (no parse), as a destroy reads them afresh: basicRead and
// holdingRead tell which texts hold fields. The entry codes.
int ReadItemTexts(int n, DiscardItem& item);
// The parses of the two record texts into the item (the fields above).
void ParseBasicForDiscard(const QString& units, DiscardItem& item);
int ParseHoldingForDiscard(const QString& units, DiscardItem& item);  // 0, or -4 no ",$"

// The class code of a class number: the digit 0-9, 7 for "E" (and for "C" when `cAsPictureBook`, as the bulk
// discard counts), 9 for "K", else 10.
int ClassCodeOf(const QString& classNumber, bool cAsPictureBook);
// The whole number of a text (optional sign, leading digits); 0 without digits.
int WholeNumber(const QString& text);

// Puts the discard mark into record units: the first ",$U" field's digit becomes 9, else ",$U9" goes in
// front of the first field. False when the units hold no field.
bool MarkUnitsDiscarded(QString& units);

// The four marks of a discard. The entry slot is taken first, under its lock, and only while it still points
// at the looked-up place with a state other than 4, so two terminals never discard one item twice; then the
// basic record, the holding record and the place slot. Each mark gives 0 done, 1 file missing, 2 cannot be
// opened or its lock refused, 3 not written whole; the entry slot also 4 changed by another terminal since
// the look-up. Result: 0 when all are 0, else basic × 1000 + holding × 100 + place × 10 + entry. When a mark
// failed, the marks already made are put back, so the item stays whole in the collection. The caller holds
// the item's LendingGuard and has checked it (DiscardOneItem). `stillHeld` (when given) is asked under each
// mark's lock, before its write, whether the locks the caller holds over the marks are still its own (the
// lease, frame/HaitaLock.h); once it says no, nothing more is marked, the marks made are put back and the
// result is kMarksLockLost.
inline constexpr int kMarksLockLost = -999;
int MarkItemDiscarded(frame::Session& session, const DiscardItem& item, const std::function<bool()>& stillHeld = {});

// The marks of a destroy without a destination, under the item's LendingGuard while the item is neither lent
// nor reserved: the entry slot set to 4 with no place (as MarkItemDiscarded takes it), then both records and
// the place slot (each 0-3, as above), whatever they give. `marks` gets e × 100 + f × 10 + s. Result: the
// entry slot's mark (0-4), or the guard's refusal (LendingGuard.h), nothing marked. `rootMoved`: the
// lending-root flag.
int DestroyItem(frame::Session& session, bool rootMoved, const DiscardItem& item, int* marks);

// The state byte alone, under the entry file's lock, while it is still `expected` (the state shown).
// 0 written; -1 entry file missing; -2 cannot be opened or written (or n out of range); -3 the state changed
// meanwhile; -999 lock refused.
int SetZentoryState(frame::Session& session, int n, int expected, int state);

// The destroy of an item with its records moved to the free number `m` (the records read in mode 1, `item` as
// looked up), under the item's LendingGuard while the item is neither lent nor reserved. The item's own entry
// slot is taken first (state 4, no place, as MarkItemDiscarded takes it); then, under the lock of m's entry
// file, m's slot is checked free again (no place) and reserved with the item's place, state 1; then both
// records are written with their first "v" value replaced by m (a value of nine or more characters is kept
// with "&" in front), the place slot gets m and the control record's last number is raised. 0 moved; -1 a
// record text holds no ",$v"; -2 a record could not be written; -3 m is registered by now; -4 an entry slot
// cannot be written; -5 the place slot or the control record could not be written (the records carry m);
// -6 the item changed on another terminal since the look-up; the guard's refusals (LendingGuard.h). On -2,
// -3 and -4 both entry slots are as they were.
int MoveRecordsToNumber(frame::Session& session, bool rootMoved, const DiscardItem& item, int m);

// Removes a discarded copy's line from its group file through the group files' owner, when the group's base
// file exists. The store's codes: 1 or 2 removed; 0 no line of that copy and number; -1 no such group;
// -2 cannot be written; -999 lock refused.
int RemoveFromHukuGroup(frame::Session& session, const DiscardItem& item);

}  // namespace lx::zhaiki
