#pragma once
// The registration of a material from record texts its caller built (the counter registers an
// unregistered book this way): both records at the place the caller reserved, the entry slot, the place
// slot and the number index, each under its own lock, with a rollback.
//
//   re-read entry slot (still unregistered) → basic record "bsyosi<f>" → holding record "lsyosi<f>"
//   → entry slot "zentory<k>" → place slot "sentory<f>" → number index "zsx<AA><BB>" (only for a number)
//
// A failed record or slot write undoes what this registration wrote before it (each record back to what it
// held, the entry slot back to its bytes as read) and releases the reserved place, so no entry slot points
// at a place without its records, no record stands at a place no entry slot names, and no number entry is
// made for a material that was not registered. The control record and the lists are the caller's, after a
// success.
#include <QString>

#include "frame/Session.h"

namespace lx::store {

struct TextRegistration {
  int materialNumber = 0;
  int placeFile = -1;
  int placeRecord = -1;
  QString basicText;    // the basic record text (",$v…,$$")
  QString holdingText;  // the holding record text
  int provisional = 0;  // the provisional flag of the entry slot
  qint64 bibliographicNumber = 0;  // the national bibliography number (or NDL record id); 0 none
};

inline constexpr int kTextRegistered = 0;
inline constexpr int kTextRecordFailed = -1;   // a record was not written: nothing stays
inline constexpr int kTextEntryFailed = -2;    // the entry or place slot was not written: nothing stays
inline constexpr int kTextNumberTaken = -3;    // the entry slot is no longer unregistered: nothing written,
                                               // the place released
inline constexpr int kTextBadPlace = -4;       // no material number or place given

struct TextRegistrationSteps {
  int bsyosi = 1, lsyosi = 1, zentory = 1, sentory = 1, zsx = 1;  // 0 or the writer's code; 1 not run
  bool rolledBack = false;
  bool placeReleased = false;
};

int RegisterRecordTexts(frame::Session& session, const TextRegistration& registration,
                        TextRegistrationSteps* steps = nullptr);

}  // namespace lx::store
