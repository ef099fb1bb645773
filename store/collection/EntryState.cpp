/*
 * Moves the results of the slot, place and control-record calls into the one EntryState that a
 * registration works on. A slot read replaces the current place and leaves the last place alone;
 * an allocation sets both, and WriteEbase later stores the last place. WriteEbase therefore relies
 * on an earlier ReadEbase or AllocateSentorySlot having filled it.
 */
#include "store/collection/EntryState.h"

#include "platform/CallLanes.h"
#include "platform/ClosesBehind.h"
#include "platform/FilesAhead.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"

namespace lx::store {

int ReadZentorySlot(EntryState& state, int materialNumber) {
  state.webLevel = 0;
  state.provisional = 0;
  state.SetPlace(-1, -1);
  ZentorySlot slot;
  const int rc = ReadZentorySlot(materialNumber, slot);
  // The slot is copied whatever the result, while place, flags and withdrawn state stay at their
  // resets unless the read gave 1.
  state.slot = slot;
  if (rc != 1) {
    state.withdrawnState = 0;
    return rc;
  }
  state.SetPlace(slot.placeFile, slot.placeRecord);
  // A slot holding 5/-1 would leave placeFile at 5 although there is no place; both halves go back
  // to -1 to agree with `place`.
  if (state.place < 0) state.SetPlace(-1, -1);
  state.provisional = slot.provisional;
  state.webLevel = slot.webLevel;
  state.withdrawnState = slot.state == kStateWithdrawn ? 1 : slot.state == kStateMissing ? 2 : 0;
  return 1;
}

int ReadZentorySlot(frame::Session& session, EntryState& state, int materialNumber) {
  platform::CallLanes* const lanes = session.lanes.get();
  if (!lanes || !lanes->sideBySide() || session.lockSet || !ValidMaterialNumber(materialNumber))
    return ReadZentorySlot(state, materialNumber);
  platform::OpenFilesAhead(*lanes, {EntrySlotKeptOpen(materialNumber)});
  const int rc = ReadZentorySlot(state, materialNumber);
  // Only read: closed behind, or kept for the next number.
  for (const int fd : platform::TakeOutFilesAhead()) platform::CloseReadOnly(fd);
  return rc;
}

int AllocateSentorySlot(frame::Session& session, EntryState& state, int startFile) {
  int f = -1;
  int r = -1;
  const int rc = AllocateSentorySlot(session, startFile, state.materialNumber, f, r);
  // A failed allocation leaves the current and the last place as they were.
  if (rc < 0) return rc;
  state.SetPlace(f, r);
  state.lastPlaceFile = static_cast<qint16>(f);
  state.lastPlaceRecord = static_cast<qint16>(r);
  return rc;
}

int ReadEbase(EntryState& state) {
  const int rc = ReadEbase(state.ebase);
  if (rc == 0) {
    state.lastPlaceFile = state.ebase.lastPlaceFile;
    state.lastPlaceRecord = state.ebase.lastPlaceRecord;
  }
  return rc;
}

int WriteEbase(frame::Session& session, EntryState& state) {
  return WriteEbase(session, state.materialNumber, state.lastPlaceFile, state.lastPlaceRecord,
                    state.correctionMode, state.ebase);
}

}  // namespace lx::store
