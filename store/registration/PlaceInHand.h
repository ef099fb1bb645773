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
// killed process, a power cut) cannot be told from one in use by looking at the slot. The places in hand are
// therefore noted on this PC's drive, right before their slots are written:
//   C:\LX4LENV\ztouroku_place.txt                the registration window's (one place)
//   C:\LX4LENV\inport_places.<process id>.txt    an import run's (the places reserved for its block)
//   C:\LX4LENV\desk_place.<process id>.txt       a counter's desk registration (one place)
// one line a place, "<material number>,<place file>,<place record>" (the allocation tells each place under
// its file's lock before it writes the slot: store::BeforePlacesWritten). The next start of the program on
// this PC gives every noted place back, unless the material's entry slot shows it registered there or the
// slot holds another number by then. A line naming a number without a place ("-1,-1", as older notes have
// it) gives nothing back: a slot holding the number may be another terminal's reservation for it.
#include <QList>
#include <QString>

#include "frame/Session.h"

namespace lx::store {

inline const QString kPlaceInHandNotePath = QStringLiteral("C:\\LX4LENV\\ztouroku_place.txt");

inline const QString kImportPlacesNoteName = QStringLiteral("inport_places");

// One noted place.
struct NotedPlace {
  int materialNumber = 0;
  int placeFile = -1;
  int placeRecord = -1;
};
// Writes the note `suitePath` (on this PC's drive) with `places`; an empty list removes it.
void WritePlaceNote(const QString& suitePath, const QList<NotedPlace>& places);
// Gives back the places of note `suitePath` as described above and removes the note. Returns how many were
// given back; below 0 a slot could not be written (the note stays, so the next start tries again).
int GiveBackNotedPlaces(frame::Session& session, const QString& suitePath);
// The note `<noteName>.<process id>.txt` of this process, and the start's give-back of the notes of that name
// whose process has ended (a note of a process still running is left). Returns how many were given back.
QString ProcessPlaceNotePath(const QString& noteName);
int GiveBackPlacesOfEndedProcesses(frame::Session& session, const QString& noteName);
// The note of an import run of this process, and the start's give-back of the notes of import runs whose
// process has ended (a run of another program of this PC goes on). Returns how many places were given back.
QString ImportPlacesNotePath();
int GiveBackPlacesOfEndedImports(frame::Session& session);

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
