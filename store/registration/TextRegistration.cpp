// The store road of a registration, with its rollback.
#include "store/registration/TextRegistration.h"

#include "frame/HaitaLockSet.h"
#include "platform/WritesTogether.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ZsxFile.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordText.h"
#include "store/collection/StatisticsRecords.h"
#include "store/collection/SyosiRecords.h"

namespace lx::store {
namespace {

// A record whose write held back to go beside the other failed (as a writer tells a record not written whole).
constexpr int kRecordNotWrittenWhole = -4;

bool AsExpected(const ZentorySlot& slot, const TextRegistration& t) {
  switch (t.expect) {
    case EntryExpectation::kUnregistered: return slot.state == kStateUnregistered;
    case EntryExpectation::kNoPlace: return slot.place() < 0;
    case EntryExpectation::kThisPlace:
      return slot.state != kStateUnregistered && slot.placeFile == t.placeFile && slot.placeRecord == t.placeRecord;
  }
  return false;
}

}  // namespace

int RegisterRecordTexts(frame::Session& session, const TextRegistration& t, TextRegistrationSteps* stepsOut) {
  TextRegistrationSteps local;
  TextRegistrationSteps& steps = stepsOut ? *stepsOut : local;
  steps = TextRegistrationSteps{};
  const int m = t.materialNumber, pf = t.placeFile, pr = t.placeRecord;
  if (m < 1 || pf < 0 || pr < 0) return kTextBadPlace;
  // A new material's place was reserved for it and goes back on a failure; a correction keeps its own.
  const bool newPlace = t.expect != EntryExpectation::kThisPlace;
  const auto release = [&] {
    if (newPlace) steps.placeReleased = ReleaseSentorySlot(session, pf, pr, m) == 0;
  };

  // The entry slot as its write read it under its lock, to put back on a failure after it.
  ZentorySlot before;

  // What the place held, to put back on a failure: read by each record's write, under its lock.
  QString oldBasic, oldHolding;
  enum Written { kNothing, kBasic, kBoth, kEntry, kPlaceSlot };
  // The undo takes back what was written even under a lock of the caller's set found taken over meanwhile
  // (the failure may be that loss): its writes take such a lock again, waiting for it, rather than being
  // refused, so no record is left at a place that no entry slot names.
  const auto undo = [&](Written written) {
    if (session.lockSet) session.lockSet->FinishWrites(true);
    if (written >= kEntry) UpdateZentorySlot(session, m, [&](ZentorySlot& s) { s = before; });
    if (written >= kBoth) WriteLsyosiRecord(session, pf, pr, RecordBody(oldHolding));
    if (written >= kBasic && t.writesBasic) WriteBsyosiRecord(session, pf, pr, RecordBody(oldBasic));
    steps.rolledBack = written != kNothing;
    release();
    if (session.lockSet) session.lockSet->FinishWrites(false);
  };

  const auto write = [&](RecordKind kind, const std::optional<QString>& seen, const QString& text, QString& old) {
    return seen ? ReplaceSyosiRecordIfUnchanged(session, kind, pf, pr, *seen, text, old)
                : ReplaceSyosiRecord(session, kind, pf, pr, text, old);
  };
  {
    // The two records wait on neither of each other: where calls go side by side they are written together,
    // both before the entry slot's write.
    platform::WritesTogether records(session.lanes.get(), {BsyosiPath(pf), LsyosiPath(pf)});
    if (t.writesBasic) steps.bsyosi = write(RecordKind::Basic, t.seenBasic, t.basicText, oldBasic);
    if (!t.writesBasic || steps.bsyosi == 0)
      steps.lsyosi = write(RecordKind::Holding, t.seenHolding, t.holdingText, oldHolding);
    const QStringList failed = records.Finish();
    if (steps.bsyosi == 0 && failed.contains(BsyosiPath(pf))) steps.bsyosi = kRecordNotWrittenWhole;
    if (steps.lsyosi == 0 && failed.contains(LsyosiPath(pf))) steps.lsyosi = kRecordNotWrittenWhole;
  }
  if (t.writesBasic && steps.bsyosi != 0) {
    undo(steps.lsyosi == 0 ? kBoth : kNothing);  // a holding record written beside it goes back too
    return steps.bsyosi == kRecordChangedElsewhere ? kTextChangedElsewhere : kTextRecordFailed;
  }
  if (steps.lsyosi != 0) {
    undo(kBasic);
    return steps.lsyosi == kRecordChangedElsewhere ? kTextChangedElsewhere : kTextRecordFailed;
  }
  ZentoryWrite slot = t.entry;
  slot.placeFile = static_cast<qint16>(pf);
  slot.placeRecord = static_cast<qint16>(pr);
  // The number must still be as the caller saw it: another terminal may have registered it meanwhile, and
  // the counter never takes a discarded or withdrawn number for a new book. The entry slot's write checks it
  // under the slot's lock, so no terminal registers the number between the check and the write.
  const int entry = WriteZentorySlotIf(session, m, slot, [&t](const ZentorySlot& s) { return AsExpected(s, t); }, before);
  if (entry == 1) {
    undo(kBoth);
    return kTextNumberTaken;
  }
  steps.zentory = entry;
  if (steps.zentory != 0) {
    undo(kBoth);
    return kTextEntryFailed;
  }
  steps.sentory = WriteSentorySlot(session, pf, pr, m);
  if (steps.sentory != 0) {
    undo(kEntry);
    return kTextEntryFailed;
  }
  if (t.statistics) {
    steps.ztoukei = WriteZtoukeiEntry(session, pf, pr, *t.statistics);
    if (steps.ztoukei != 0) {
      undo(kPlaceSlot);
      return kTextEntryFailed;
    }
  }
  // The number index only for a real number: a book without one gets no entry under 0.
  if (t.bibliographicNumber > 0) steps.zsx = index::WriteZsxEntry(&session, t.bibliographicNumber, m);
  return kTextRegistered;
}

}  // namespace lx::store
