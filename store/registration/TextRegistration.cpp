// Registration from record texts, with its rollback.
#include "store/registration/TextRegistration.h"

#include "index/ZsxFile.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"

namespace lx::store {

int RegisterRecordTexts(frame::Session& session, const TextRegistration& t, TextRegistrationSteps* stepsOut) {
  TextRegistrationSteps local;
  TextRegistrationSteps& steps = stepsOut ? *stepsOut : local;
  steps = TextRegistrationSteps{};
  const int m = t.materialNumber, pf = t.placeFile, pr = t.placeRecord;
  if (m < 1 || pf < 0 || pr < 0) return kTextBadPlace;

  // The number must still be unregistered: another terminal may have registered it, and a discarded or
  // withdrawn number is never taken for a new book.
  ZentorySlot before;
  if (ReadZentorySlot(m, before) < 0) return kTextEntryFailed;
  if (before.state != kStateUnregistered) {
    steps.placeReleased = ReleaseSentorySlot(session, pf, pr, m) == 0;
    return kTextNumberTaken;
  }

  // What the place held, to put back on a failure.
  QString oldBasic, oldHolding;
  ReadBsyosiRecord(pf, pr, oldBasic);
  ReadLsyosiRecord(pf, pr, oldHolding);
  const auto undo = [&](bool records, bool holding, bool entry) {
    if (entry) UpdateZentorySlot(session, m, [&](ZentorySlot& s) { s = before; });
    if (holding) WriteLsyosiRecord(session, pf, pr, RecordBody(oldHolding));
    if (records) WriteBsyosiRecord(session, pf, pr, RecordBody(oldBasic));
    steps.rolledBack = records || holding || entry;
    steps.placeReleased = ReleaseSentorySlot(session, pf, pr, m) == 0;
  };

  steps.bsyosi = WriteBsyosiRecord(session, pf, pr, t.basicText);
  if (steps.bsyosi != 0) {
    undo(false, false, false);
    return kTextRecordFailed;
  }
  steps.lsyosi = WriteLsyosiRecord(session, pf, pr, t.holdingText);
  if (steps.lsyosi != 0) {
    undo(true, false, false);
    return kTextRecordFailed;
  }
  ZentoryWrite slot;
  slot.placeFile = static_cast<qint16>(pf);
  slot.placeRecord = static_cast<qint16>(pr);
  slot.provisional = static_cast<quint8>(t.provisional);
  steps.zentory = WriteZentorySlot(session, m, slot);
  if (steps.zentory != 0) {
    undo(true, true, false);
    return kTextEntryFailed;
  }
  steps.sentory = WriteSentorySlot(session, pf, pr, m);
  if (steps.sentory != 0) {
    undo(true, true, true);
    return kTextEntryFailed;
  }
  // The number index only for a real number: a book without one gets no entry under 0.
  if (t.bibliographicNumber > 0) steps.zsx = index::WriteZsxEntry(&session, t.bibliographicNumber, m);
  return kTextRegistered;
}

}  // namespace lx::store
