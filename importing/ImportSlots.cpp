#include "importing/ImportSlots.h"

#include <QSet>

#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"

namespace lx::importing {

ImportSlots::ImportSlots(frame::Session& session, int lastPlaceFile)
    : session_(session), lastPlaceFile_(lastPlaceFile) {}

ImportSlots::~ImportSlots() { ReleaseUnused(); }

int ImportSlots::Entry(int n, store::ZentorySlot& slot) {
  slot = store::ZentorySlot{};
  if (n < 1 || n > 999999) return -3;
  const int k = store::EntryFileOf(n);
  auto it = entryFiles_.find(k);
  if (it == entryFiles_.end()) {
    QList<store::ZentorySlot> entries;
    ++entryFileReads_;
    int rc = store::ReadZentoryFile(k, entries);
    if (rc == -1) {  // a missing entry file is made, every number in it never registered
      if (store::CreateZentoryFile(store::ZentoryPath(k)) != 0) return -3;
      rc = store::ReadZentoryFile(k, entries);
    }
    if (rc != 0 || entries.size() < store::kSlotsPerFile) return -3;
    it = entryFiles_.insert(k, entries);
  }
  slot = it->at(store::EntrySlotOf(n));
  return 1;
}

void ImportSlots::Forget(int n) { entryFiles_.remove(store::EntryFileOf(n)); }

void ImportSlots::Registered(int n, int placeFile, int placeRecord, quint8 provisional) {
  const auto it = entryFiles_.find(store::EntryFileOf(n));
  if (it == entryFiles_.end()) return;
  store::ZentorySlot& s = (*it)[store::EntrySlotOf(n)];
  s.placeFile = static_cast<qint16>(placeFile);
  s.placeRecord = static_cast<qint16>(placeRecord);
  if (s.state == store::kStateUnregistered) s.state = store::kStateRegistered;
  s.provisional = provisional;
}

void ImportSlots::ReservePlaces(const QList<int>& numbers) {
  QList<int> wanted;
  QSet<int> seen;
  for (int n : numbers)
    if (n > 0 && !reserved_.contains(n) && !seen.contains(n)) {
      seen.insert(n);
      wanted.append(n);
    }
  if (wanted.isEmpty()) return;
  // The places of the block before (taken and registered by now, or still reserved) give way to this
  // block's.
  noted_.clear();
  for (auto it = reserved_.cbegin(); it != reserved_.cend(); ++it)
    noted_.append(store::NotedPlace{it.key(), it->placeFile, it->placeRecord});
  const qsizetype kept = noted_.size();
  // Each file's places noted right before its slots are written, so a run stopped at any moment leaves
  // every place it may have reserved named in the note.
  const auto note = [&](const QList<store::SentoryPlace>& chosen) {
    noted_.resize(kept);
    for (qsizetype i = 0; i < chosen.size(); ++i)
      noted_.append(store::NotedPlace{wanted[i], chosen[i].placeFile, chosen[i].placeRecord});
    store::WritePlaceNote(store::ImportPlacesNotePath(), noted_);
  };
  QList<store::SentoryPlace> places;
  store::AllocateSentorySlots(session_, lastPlaceFile_, wanted, places, note);
  noted_.resize(kept);
  for (qsizetype i = 0; i < places.size(); ++i) {
    reserved_.insert(wanted[i], places[i]);
    noted_.append(store::NotedPlace{wanted[i], places[i].placeFile, places[i].placeRecord});
  }
  store::WritePlaceNote(store::ImportPlacesNotePath(), noted_);
}

int ImportSlots::TakePlace(int n, int& placeFile, int& placeRecord) {
  placeFile = placeRecord = -1;
  const auto it = reserved_.find(n);
  if (it != reserved_.end()) {
    placeFile = it->placeFile;
    placeRecord = it->placeRecord;
    reserved_.erase(it);
  } else {
    // The place noted right before its slot is written (a run stopped at that moment leaves it named).
    const qsizetype kept = noted_.size();
    const int r = store::AllocateSentorySlot(session_, lastPlaceFile_, n, placeFile, placeRecord,
                                             [&](const QList<store::SentoryPlace>& chosen) {
                                               noted_.resize(kept);
                                               noted_.append(store::NotedPlace{n, chosen[0].placeFile, chosen[0].placeRecord});
                                               store::WritePlaceNote(store::ImportPlacesNotePath(), noted_);
                                             });
    if (r < 0) {
      noted_.resize(kept);
      store::WritePlaceNote(store::ImportPlacesNotePath(), noted_);
      return r;
    }
  }
  lastPlaceFile_ = placeFile;
  return 0;
}

bool ImportSlots::ReservedPlace(int n, int& placeFile, int& placeRecord) const {
  const auto it = reserved_.constFind(n);
  if (it == reserved_.cend()) return false;
  placeFile = it->placeFile;
  placeRecord = it->placeRecord;
  return true;
}

void ImportSlots::ReleaseUnused() {
  bool released = true;
  for (auto it = reserved_.cbegin(); it != reserved_.cend(); ++it)
    if (store::ReleaseSentorySlot(session_, it->placeFile, it->placeRecord, it.key()) < 0) released = false;
  reserved_.clear();
  // A place that could not be given back stays noted for the next start.
  if (!noted_.isEmpty() && released) store::WritePlaceNote(store::ImportPlacesNotePath(), {});
  noted_.clear();
}

}  // namespace lx::importing
