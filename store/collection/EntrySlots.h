#pragma once
// Entry entries (ZENTORY\Zentory<k>): material number -> record place and state. Layout in CollectionLayout.h.
// Readers take no lock; writers take "zentory<k>" when the lock mode is 3 (full locking).
#include <QList>
#include <QString>

#include <functional>

#include "frame/Session.h"
#include "platform/FilesAhead.h"
#include "store/collection/CollectionLayout.h"

namespace lx::store {

// Reads the slot of a material number. 1 read; 0 the entry file did not exist and was created (the slot is
// then the never-registered one); -1 the missing file cannot be created; -2 the file cannot be opened or the
// slot read (also for a number outside 1..999999).
int ReadZentorySlot(int materialNumber, ZentorySlot& slot);
// Whether material `materialNumber` is still registered at place (placeFile, placeRecord), as a lend checks it
// again under the counter's lock before it writes the loan: 1 yes; 0 no (discarded, renumbered, never
// registered, or its entry file missing, which ReadZentorySlot then makes); -1 the slot cannot be read.
int RegisteredAt(int materialNumber, int placeFile, int placeRecord);
// The entry slot of a valid material number as a read that comes again and again reads it on a share (a
// counter's book scan, a number entered in the registration window): its file opened ahead with the slot's
// range and kept open from one read to the next (platform/FilesAhead.h).
platform::AheadFile EntrySlotKeptOpen(int materialNumber);
// Creates an entry file of 1000 never-registered entries at a suite path; a file that exists is kept.
// 0 created (or there); -1 cannot be created.
int CreateZentoryFile(const QString& suitePath);
// The first material number at or beyond `start` (direction 0 upward, 1 downward) whose slot state is 0,
// creating a missing entry file on the way (whose first slot in the direction is then the answer).
// -1 a missing file cannot be created; -2 a file cannot be read whole; -4 none up to file 999 (upward) or
// down to file 0 (downward), or `start` outside 1..999999.
int FindFreeMaterialNumber(int start, int direction);

// What the registration stores in an entry slot.
struct ZentoryWrite {
  qint16 placeFile = -1;
  qint16 placeRecord = -1;
  int withdrawnMark = 0;        // the withdrawn mark of the form: 0 in collection, 1 withdrawn, 2 missing
  quint8 provisional = 0;
  bool webPanelShown = false;   // only then are the web bytes written; otherwise they keep their values
  quint8 webLevel = 0;
  bool webRegistered = false;
};
// Writes the slot of `materialNumber`: place, state (2 withdrawn, 3 missing, else 1), provisional flag and,
// while the web panel is shown, the web level and flag. 0 written; -1 entry file missing; -2 cannot be
// opened for update; -3 slot not written completely; -4 lock refused.
int WriteZentorySlot(frame::Session& session, int materialNumber, const ZentoryWrite& values);
// Read-modify-write of one slot under the file's lock (the codes of WriteZentorySlot). For the programs
// that change single bytes (discard, inventory, web holdings).
int UpdateZentorySlot(frame::Session& session, int materialNumber, const std::function<void(ZentorySlot&)>& change);
// WriteZentorySlot for a registration: the slot is read under the file's lock and written only while it
// passes `expected` (the number still as the registration's caller saw it), so no other terminal can
// register the number between the check and the write; `before` gets the slot as read there. A missing entry
// file is made first (its slots never registered). 0 written; 1 the slot did not pass and nothing was
// written; the codes of WriteZentorySlot otherwise.
int WriteZentorySlotIf(frame::Session& session, int materialNumber, const ZentoryWrite& values,
                       const std::function<bool(const ZentorySlot&)>& expected, ZentorySlot& before);

// Bulk reader: all entries of entry file k from one read. 0 read; -1 missing; -2 damaged (shorter than 8000
// bytes: the whole entries it holds are given); -3 cannot be read.
int ReadZentoryFile(int entryFile, QList<ZentorySlot>& entries);

// Deletes entry file k when it holds no used slot: under the file's lock it is read again, and only when
// every slot still has a negative place file and record (-1/-1) is it removed. 0 deleted; -1 missing; -2 cannot be read or removed;
// -3 a slot is in use (left alone); -4 lock refused.
int DeleteFreeZentoryFile(frame::Session& session, int entryFile);

}  // namespace lx::store
