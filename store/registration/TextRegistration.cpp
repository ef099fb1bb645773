// The store road of a registration, with its rollback.
#include "store/registration/TextRegistration.h"

#include "frame/HaitaLockSet.h"
#include "platform/WritesTogether.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ZsxFile.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordUpdates.h"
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

namespace {

// One registration on its way: what its writes read, to put back on a failure after them.
struct Registering {
  const TextRegistration* t = nullptr;
  TextRegistrationSteps* steps = nullptr;
  int result = 1;  // 1 while it goes on, else its result
  // The entry slot as its write read it under its lock, and what the place held (read by each record's write).
  ZentorySlot before;
  QString oldBasic, oldHolding;
  bool takenMeanwhile = false;  // the entry slot no longer showed what the caller saw
  // Its entry slot's write was held back with others' to its file and that file's writes failed: it may have
  // been made all the same (another's write was the one that failed), so the slot goes back while it names
  // this registration's place.
  bool entryUnsure = false;
};

enum Written { kNothing, kBasic, kBoth, kEntry, kPlaceSlot };

// Takes back what the registration wrote and gives a newly reserved place back (a correction keeps its own).
// The undo takes back what was written even under a lock of the caller's set found taken over meanwhile (the
// failure may be that loss): its writes take such a lock again, waiting for it, rather than being refused, so
// no record is left at a place that no entry slot names.
void Undo(frame::Session& session, Registering& r, Written written, int result) {
  const TextRegistration& t = *r.t;
  const int m = t.materialNumber, pf = t.placeFile, pr = t.placeRecord;
  if (session.lockSet) session.lockSet->FinishWrites(true);
  if (written >= kEntry) UpdateZentorySlot(session, m, [&](ZentorySlot& s) { s = r.before; });
  else if (r.entryUnsure)
    UpdateZentorySlotIf(session, m, [&](ZentorySlot& s) {
      if (s == r.before || s.placeFile != pf || s.placeRecord != pr) return false;
      s = r.before;
      return true;
    });
  if (written >= kBoth) WriteLsyosiRecord(session, pf, pr, RecordBody(r.oldHolding));
  if (written >= kBasic && t.writesBasic) WriteBsyosiRecord(session, pf, pr, RecordBody(r.oldBasic));
  r.steps->rolledBack = written != kNothing;
  if (t.expect != EntryExpectation::kThisPlace) r.steps->placeReleased = ReleaseSentorySlot(session, pf, pr, m) == 0;
  if (session.lockSet) session.lockSet->FinishWrites(false);
  r.result = result;
}

// The writes of one step of every registration still going on, held back to go side by side where calls
// go so (platform/WritesTogether.h) and made before the next step starts: each registration's records before
// its entry slot, its entry slot before its place slot, as one by one. The files a write failed to.
// Without `hold` the writes are made as they come (one registration gains nothing by holding its slot's write).
template <class Paths, class Step>
QStringList Together(frame::Session& session, QList<Registering>& rs, bool hold, const Paths& paths, const Step& step) {
  if (!hold) {
    for (Registering& r : rs)
      if (r.result == 1) step(r);
    return {};
  }
  QStringList all;
  for (const Registering& r : std::as_const(rs))
    if (r.result == 1)
      for (const QString& path : paths(*r.t))
        if (!all.contains(path)) all.append(path);
  platform::WritesTogether writes(session.lanes.get(), all);
  for (Registering& r : rs)
    if (r.result == 1) step(r);
  return writes.Finish();
}

void RegisterAll(frame::Session& session, QList<Registering>& rs) {
  const bool many = rs.size() > 1;
  for (Registering& r : rs) {
    *r.steps = TextRegistrationSteps{};
    if (r.t->materialNumber < 1 || r.t->placeFile < 0 || r.t->placeRecord < 0) r.result = kTextBadPlace;
  }
  // The two records wait on neither of each other: where calls go side by side they are written together,
  // both before the entry slot's write.
  const auto write = [&](const TextRegistration& t, RecordKind kind, const std::optional<QString>& seen,
                         const QString& text, QString& old) {
    return seen ? ReplaceSyosiRecordIfUnchanged(session, kind, t.placeFile, t.placeRecord, *seen, text, old)
                : ReplaceSyosiRecord(session, kind, t.placeFile, t.placeRecord, text, old);
  };
  const QStringList recordsFailed = Together(
      session, rs, true, [](const TextRegistration& t) { return QStringList{BsyosiPath(t.placeFile), LsyosiPath(t.placeFile)}; },
      [&](Registering& r) {
        const TextRegistration& t = *r.t;
        if (t.writesBasic) r.steps->bsyosi = write(t, RecordKind::Basic, t.seenBasic, t.basicText, r.oldBasic);
        if (!t.writesBasic || r.steps->bsyosi == 0)
          r.steps->lsyosi = write(t, RecordKind::Holding, t.seenHolding, t.holdingText, r.oldHolding);
      });
  for (Registering& r : rs) {
    if (r.result != 1) continue;
    TextRegistrationSteps& steps = *r.steps;
    const int pf = r.t->placeFile;
    // With others' writes held back beside them, a record whose file failed may have been written all the
    // same (another's write was the one that failed): every record its writer took goes back.
    const Written taken = steps.lsyosi == 0 ? kBoth : r.t->writesBasic && steps.bsyosi == 0 ? kBasic : kNothing;
    if (steps.bsyosi == 0 && recordsFailed.contains(BsyosiPath(pf))) steps.bsyosi = kRecordNotWrittenWhole;
    if (steps.lsyosi == 0 && recordsFailed.contains(LsyosiPath(pf))) steps.lsyosi = kRecordNotWrittenWhole;
    if (r.t->writesBasic && steps.bsyosi != 0)  // a holding record written beside it goes back too
      Undo(session, r, many ? taken : steps.lsyosi == 0 ? kBoth : kNothing,
           steps.bsyosi == kRecordChangedElsewhere ? kTextChangedElsewhere : kTextRecordFailed);
    else if (steps.lsyosi != 0)
      Undo(session, r, many ? taken : kBasic,
           steps.lsyosi == kRecordChangedElsewhere ? kTextChangedElsewhere : kTextRecordFailed);
  }

  // The number must still be as the caller saw it: another terminal may have registered it meanwhile, and
  // the counter never takes a discarded or withdrawn number for a new book. The entry slot's write checks it
  // under the slot's lock, so no terminal registers the number between the check and the write.
  const QStringList entriesFailed = Together(
      session, rs, many, [](const TextRegistration& t) { return QStringList{ZentoryPath(EntryFileOf(t.materialNumber))}; },
      [&](Registering& r) {
        const TextRegistration& t = *r.t;
        ZentoryWrite slot = t.entry;
        slot.placeFile = static_cast<qint16>(t.placeFile);
        slot.placeRecord = static_cast<qint16>(t.placeRecord);
        const int entry = WriteZentorySlotIf(session, t.materialNumber, slot,
                                             [&t](const ZentorySlot& s) { return AsExpected(s, t); }, r.before);
        if (entry == 1) r.takenMeanwhile = true;
        else r.steps->zentory = entry;
      });
  for (Registering& r : rs) {
    if (r.result != 1) continue;
    if (r.takenMeanwhile) {
      Undo(session, r, kBoth, kTextNumberTaken);
      continue;
    }
    if (r.steps->zentory == 0 && entriesFailed.contains(ZentoryPath(EntryFileOf(r.t->materialNumber)))) {
      r.steps->zentory = -3;  // as a slot not written tells
      r.entryUnsure = true;
    }
    if (r.steps->zentory != 0) Undo(session, r, kBoth, kTextEntryFailed);
  }

  const QStringList placesFailed = Together(
      session, rs, many, [](const TextRegistration& t) { return QStringList{SentoryPath(t.placeFile)}; },
      [&](Registering& r) { r.steps->sentory = WriteSentorySlot(session, r.t->placeFile, r.t->placeRecord, r.t->materialNumber); });
  for (Registering& r : rs) {
    if (r.result != 1) continue;
    if (r.steps->sentory == 0 && placesFailed.contains(SentoryPath(r.t->placeFile))) r.steps->sentory = -3;
    if (r.steps->sentory != 0) {
      Undo(session, r, kEntry, kTextEntryFailed);
      continue;
    }
    const TextRegistration& t = *r.t;
    if (t.statistics) {
      r.steps->ztoukei = WriteZtoukeiEntry(session, t.placeFile, t.placeRecord, *t.statistics);
      if (r.steps->ztoukei != 0) {
        Undo(session, r, kPlaceSlot, kTextEntryFailed);
        continue;
      }
    }
    // The number index only for a real number: a book without one gets no entry under 0.
    if (t.bibliographicNumber > 0) r.steps->zsx = index::WriteZsxEntry(&session, t.bibliographicNumber, t.materialNumber);
    r.result = kTextRegistered;
  }
}

}  // namespace

int RegisterRecordTexts(frame::Session& session, const TextRegistration& t, TextRegistrationSteps* stepsOut) {
  TextRegistrationSteps local;
  QList<Registering> rs(1);
  rs[0].t = &t;
  rs[0].steps = stepsOut ? stepsOut : &local;
  RegisterAll(session, rs);
  return rs[0].result;
}

QList<int> RegisterRecordTextsTogether(frame::Session& session, const QList<TextRegistration>& registrations,
                                       QList<TextRegistrationSteps>& steps) {
  steps = QList<TextRegistrationSteps>(registrations.size());
  QList<Registering> rs(registrations.size());
  for (qsizetype i = 0; i < rs.size(); ++i) {
    rs[i].t = &registrations[i];
    rs[i].steps = &steps[i];
  }
  RegisterAll(session, rs);
  QList<int> results;
  results.reserve(rs.size());
  for (const Registering& r : std::as_const(rs)) results.append(r.result);
  return results;
}

}  // namespace lx::store
