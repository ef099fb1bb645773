#pragma once
// The entry and place slots of an import run, read a block at a time instead of once per line.
//
// Each entry file (the slots of 1000 material numbers) is read whole the first time one of its numbers is
// asked for and kept up to date with the run's own registrations; a number whose registration failed or
// was refused has its file read again when next asked. Places for the new numbers of a block are reserved
// together (store::AllocateSentorySlots: each place file read and written once per block, under its lock);
// a number without a reserved place gets one reserved on its own. The registration still goes through the
// store's owner road (store::RegisterRecordTexts), which checks the number's slot again right before it
// writes, so another terminal's registration meanwhile is never overwritten. Places reserved and not used
// are given back (ReleaseUnused, also when the object ends). Each place is noted on this PC's drive with its
// file and record right before its slot is written (store::ImportPlacesNotePath), so that when the run is
// killed the next start of an import program gives back those its registrations never made their own.
#include <QHash>
#include <QList>

#include "frame/Session.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/PlaceSlots.h"
#include "store/registration/PlaceInHand.h"

namespace lx::importing {

class ImportSlots {
 public:
  // `lastPlaceFile`: the place file new places are looked for first (the control record's).
  ImportSlots(frame::Session& session, int lastPlaceFile);
  ~ImportSlots();
  ImportSlots(const ImportSlots&) = delete;
  ImportSlots& operator=(const ImportSlots&) = delete;

  // The slot of material number n (1..999999): 1 read; -3 its entry file cannot be read (or created).
  int Entry(int n, store::ZentorySlot& slot);
  // Its entry file is read again when next asked.
  void Forget(int n);
  // This run registered n at (pf, pr).
  void Registered(int n, int placeFile, int placeRecord, quint8 provisional);

  // Reserves places for the new numbers of a block at once (numbers that already hold a reserved place
  // are passed by).
  void ReservePlaces(const QList<int>& numbers);
  // The place for a new number n: its reserved one, else one reserved now. 0 and the place, or the codes of
  // store::AllocateSentorySlot.
  int TakePlace(int n, int& placeFile, int& placeRecord);
  // The place reserved for n and not taken yet: false when there is none.
  bool ReservedPlace(int n, int& placeFile, int& placeRecord) const;
  // Gives back every place reserved and not taken.
  void ReleaseUnused();

  int lastPlaceFile() const { return lastPlaceFile_; }
  int entryFileReads() const { return entryFileReads_; }

 private:
  frame::Session& session_;
  int lastPlaceFile_ = 0;
  int entryFileReads_ = 0;
  QHash<int, QList<store::ZentorySlot>> entryFiles_;  // by entry file number
  QHash<int, store::SentoryPlace> reserved_;          // by material number
  QList<store::NotedPlace> noted_;                    // the note: this block's places and any taken since
};

}  // namespace lx::importing
