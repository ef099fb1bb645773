#pragma once
// The record place a registration in progress holds, and its note on this PC's drive.
//
// A new material number gets a free record place, reserved at once (its place slot holds the number) so
// that no other terminal is given the same place. The window holds that one place while the operator works:
// moving on to another new number hands the same place on to that number, and the place is given back (the
// slot set to 0 again) when the number leaves the form unregistered. A registration makes the place the
// material's own.
//
// The place slot holds no time, so a place held by a program that ended without giving it back (a crash, a
// killed process, a power cut) cannot be told from one in use by looking at the slot. The place in hand is
// therefore noted in
//   C:\LX4LENV\ztouroku_place.txt    one line "<material number>,<place file>,<place record>"
// and the registration program gives such a place back at its next start on this PC, unless the material's
// entry slot shows it registered there.
#include <QString>

#include "frame/Session.h"

namespace lx::store {

inline const QString kPlaceInHandNotePath = QStringLiteral("C:\\LX4LENV\\ztouroku_place.txt");

struct PlaceInHand {
  int materialNumber = 0;  // the number the place is reserved for; 0 none
  int placeFile = -1;
  int placeRecord = -1;
  bool held() const { return materialNumber > 0 && placeFile >= 0 && placeRecord >= 0; }
};

// A place for the new number `materialNumber`: the place in hand is handed on when there is one (its slot
// still holds the number it was reserved for), else a free place is allocated from `startFile` and reserved.
// The place is noted. Returns the place record (placeFile and placeRecord of `hand` tell the place), or the
// failure codes of AllocateSentorySlot.
int TakePlaceFor(frame::Session& session, PlaceInHand& hand, int materialNumber, int startFile);
// Gives the place in hand back (its slot set to 0 while it still holds the number, and the material's entry
// slot does not show it registered there) and forgets it. 0 given back or nothing held; 1 the place had
// become the material's own or another's and was left; below 0 the slot could not be written (the note
// stays, so the next start tries again).
int GiveBackPlace(frame::Session& session, PlaceInHand& hand);
// The material was registered at the place in hand: it is its own now; the hand and the note are cleared.
void KeepPlace(PlaceInHand& hand);
// At program start: gives back the place noted by an earlier run that never finished, as GiveBackPlace does.
// 0 nothing noted (or nothing to give back), 1 a place was given back, below 0 the slot could not be written.
int GiveBackUnfinishedPlace(frame::Session& session);

}  // namespace lx::store
