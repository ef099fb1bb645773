#pragma once
// The store road of every registration: a material's record texts, built by its caller (the registration
// program from its form, the counter from the web lookup), are written at the record place the caller holds,
// with its entry slot, place slot, statistics record and number index, each under its own lock, with a
// rollback.
//
//   basic record "bsyosi<f>" → holding record "lsyosi<f>" → entry slot "zentory<k>", written only while it
//   is still as the caller saw it (checked under its lock) → place slot "sentory<f>" → (statistics record
//   "ztoukei<f>") → number index "zsx<AA><BB>" (only for a number)
//
// A failed record, slot or statistics write undoes what this registration wrote before it (each record back
// to what it held, the entry slot back to its bytes as read) and gives a newly reserved place back, so no
// entry slot points at a place without its records, no record stands at a place no entry slot names, and no
// number entry is made for a material that was not registered. A correction keeps its place. The number
// index is a lookup aid: a failed number entry leaves the material registered (steps.zsx tells). The index
// words, the control record and the lists are the caller's, after a success.
#include <QList>
#include <QString>

#include <optional>

#include "frame/Session.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/EntrySlots.h"

namespace lx::store {

// What the re-read entry slot must still show for the registration to go on.
enum class EntryExpectation {
  kUnregistered,  // a new book at the counter: never registered (a discarded number is not taken again)
  kNoPlace,       // a new material of the registration program: the number has no record place yet
  kThisPlace,     // a correction: the number stands at this record place
};

struct TextRegistration {
  int materialNumber = 0;
  int placeFile = -1;
  int placeRecord = -1;
  QString basicText;    // the basic record text (",$v…,$$")
  QString holdingText;  // the holding record text
  ZentoryWrite entry;   // the entry slot's values; its place is taken from placeFile/placeRecord
  std::optional<ZtoukeiRecord> statistics;  // the statistics record, when the caller keeps one
  qint64 bibliographicNumber = 0;  // the national bibliography number (or NDL record id); 0 none
  EntryExpectation expect = EntryExpectation::kUnregistered;
  // A correction of records loaded earlier: their units as loaded (ReadSyosiRecord). Each record is written
  // only while it still holds them, compared under its lock; unset writes without comparing.
  std::optional<QString> seenBasic, seenHolding;
  // False: the basic record at the place is left as it is and only the holding record is written (the bulk
  // registration's holdings-only setting).
  bool writesBasic = true;
};

inline constexpr int kTextRegistered = 0;
inline constexpr int kTextRecordFailed = -1;   // a record was not written: nothing stays
inline constexpr int kTextEntryFailed = -2;    // the entry slot, place slot or statistics record was not
                                               // written (or the entry slot not read): nothing stays
inline constexpr int kTextNumberTaken = -3;    // the entry slot no longer shows what the caller saw: the
                                               // records put back, nothing stays, a newly reserved place
                                               // given back
inline constexpr int kTextBadPlace = -4;       // no material number or place given
inline constexpr int kTextChangedElsewhere = -5;  // a record no longer holds what the caller loaded:
                                                  // nothing stays

struct TextRegistrationSteps {
  int bsyosi = 1, lsyosi = 1, zentory = 1, sentory = 1, ztoukei = 1, zsx = 1;  // 0 or the writer's code; 1 not run
  bool rolledBack = false;
  bool placeReleased = false;
};

int RegisterRecordTexts(frame::Session& session, const TextRegistration& registration,
                        TextRegistrationSteps* steps = nullptr);
// Many registrations of one batch (the import's lines under one lock set), each as RegisterRecordTexts would
// make it, with its own rollback and result, in their order: step by step for them all, each step's writes
// side by side where calls go so (the records of all, then their entry slots, then their place slots), so a
// registration's record is written before its entry slot and its entry slot before its place slot, as one by
// one. A write that fails fails every registration whose file it was (each takes back its own). The numbers
// must differ: a number given twice finds its slot taken by the first (kTextNumberTaken).
QList<int> RegisterRecordTextsTogether(frame::Session& session, const QList<TextRegistration>& registrations,
                                       QList<TextRegistrationSteps>& steps);

}  // namespace lx::store
