#pragma once
// Place entries (SENTORY\Sentory<f>): record place -> the material number that uses it (0 free, -9 discarded).
// Writers take "sentory<f>" when the lock mode is 3 (full locking); readers take no lock.
//
// Allocation reserves: the free place it finds is written with the material number being registered under
// the same lock in which it was found, so that no other terminal is handed the same place. The registration
// later writes the same number (WriteSentorySlot); a registration that is given up frees the place again
// with ReleaseSentorySlot.
#include <QList>

#include <functional>

#include "frame/Session.h"

namespace lx::store {

// A record place: place file and record in it.
struct SentoryPlace {
  int placeFile = -1;
  int placeRecord = -1;
};
// Told, under the place file's lock and right before the slots are written, every place the allocation has
// chosen so far (those of earlier files written already): a caller that notes its places for a restart's
// give-back (store/registration/PlaceInHand.h) has them noted at every moment a stopped process can leave
// them reserved, never only their numbers (a slot elsewhere holding the same number may be another
// terminal's reservation for it).
using BeforePlacesWritten = std::function<void(const QList<SentoryPlace>&)>;

// Finds the lowest free place of `startFile` (a negative start counts as 0), else of files 0, 1 … 999 in
// turn (a missing file is created and its record 0 taken), and reserves it for `materialNumber` (> 0).
// Returns the place record and sets placeFile/placeRecord. -1 a place file cannot be created, the start file
// cannot be opened, or no material number was given; -2 the start file cannot be read completely; -999 lock
// refused, no free place in any file, or a later file cannot be opened.
int AllocateSentorySlot(frame::Session& session, int startFile, int materialNumber, int& placeFile, int& placeRecord,
                        const BeforePlacesWritten& before = {});
// Reserves places for several material numbers at once (the new numbers of an import block), as
// AllocateSentorySlot does for one: the lowest free places of `startFile`, then of files 0, 1 … 999 in turn;
// each file is read once under its lock and the slots reserved in it are written in one write. places[i]
// is the place of numbers[i] (each number > 0). Returns how many were reserved: all of them, or those
// before the first file that could not be locked, read or written (those stay reserved for the caller to use
// or give back; AllocateSentorySlot tells the reason for the next one).
int AllocateSentorySlots(frame::Session& session, int startFile, const QList<int>& numbers,
                         QList<SentoryPlace>& places, const BeforePlacesWritten& before = {});
// Writes `materialNumber` into the slot of place (placeFile, placeRecord), creating a missing file with 1000
// free entries. 0 written; -1 cannot create; -2 still missing; -3 cannot be opened or written; -4 lock refused.
int WriteSentorySlot(frame::Session& session, int placeFile, int placeRecord, int materialNumber);
// Frees a place reserved for `materialNumber`: the slot is set to 0 only while it still holds that number.
// 0 freed; 1 the slot holds something else and was left; the codes of WriteSentorySlot otherwise.
int ReleaseSentorySlot(frame::Session& session, int placeFile, int placeRecord, int materialNumber);
// Hands a place reserved for `fromNumber` on to `toNumber` (the operator moved to another new number): the
// slot is rewritten only while it still holds `fromNumber`. 0 moved; 1 the slot holds something else and was
// left; the codes of WriteSentorySlot otherwise.
int ReassignSentorySlot(frame::Session& session, int placeFile, int placeRecord, int fromNumber, int toNumber);

// Bulk reader: the 1000 entries of place file f from one read. 0 read; -1 missing; -2 damaged (shorter: the
// whole entries it holds are given); -3 cannot be read.
int ReadSentoryFile(int placeFile, QList<qint32>& entries);

}  // namespace lx::store
