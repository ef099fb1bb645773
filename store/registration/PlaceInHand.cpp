#include "store/registration/PlaceInHand.h"

#include <QFile>
#include <QFileInfo>

#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"

namespace lx::store {
namespace {

QString NotePath() { return platform::MapPath(kPlaceInHandNotePath); }

// Written in place, without waiting for the disk: a note lost or cut short in a crash names no place or a
// place whose slot does not hold its number, and nothing is given back that is not this run's own.
void WriteNote(const PlaceInHand& hand) {
  const QString native = NotePath();
  platform::MakeFolders(QFileInfo(native).absolutePath());
  QFile f(native);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    f.write(QStringLiteral("%1,%2,%3\r\n").arg(hand.materialNumber).arg(hand.placeFile).arg(hand.placeRecord).toLatin1());
}

void RemoveNote() { QFile::remove(NotePath()); }

// True when the material's entry slot points at the place: the registration made it the material's own.
bool RegisteredThere(const PlaceInHand& hand) {
  ZentorySlot slot;
  if (ReadZentorySlot(hand.materialNumber, slot) != 1) return false;
  return slot.state != 0 && slot.placeFile == hand.placeFile && slot.placeRecord == hand.placeRecord;
}

// The slot given back unless the material was registered there. 0 freed, 1 left, below 0 not written.
int Release(frame::Session& session, const PlaceInHand& hand) {
  if (RegisteredThere(hand)) return 1;
  return ReleaseSentorySlot(session, hand.placeFile, hand.placeRecord, hand.materialNumber);
}

}  // namespace

int TakePlaceFor(frame::Session& session, PlaceInHand& hand, int materialNumber, int startFile) {
  if (hand.held() && hand.materialNumber == materialNumber) return hand.placeRecord;
  if (hand.held()) {
    if (!RegisteredThere(hand) &&
        ReassignSentorySlot(session, hand.placeFile, hand.placeRecord, hand.materialNumber, materialNumber) == 0) {
      hand.materialNumber = materialNumber;
      WriteNote(hand);
      return hand.placeRecord;
    }
    GiveBackPlace(session, hand);
  }
  int f = -1, r = -1;
  const int rc = AllocateSentorySlot(session, startFile, materialNumber, f, r);
  if (rc < 0) return rc;
  hand = PlaceInHand{materialNumber, f, r};
  WriteNote(hand);
  return r;
}

int GiveBackPlace(frame::Session& session, PlaceInHand& hand) {
  if (!hand.held()) {
    hand = PlaceInHand{};
    return 0;
  }
  const int rc = Release(session, hand);
  if (rc < 0) return rc;
  hand = PlaceInHand{};
  RemoveNote();
  return rc;
}

void KeepPlace(PlaceInHand& hand) {
  if (hand.held()) RemoveNote();
  hand = PlaceInHand{};
}

int GiveBackUnfinishedPlace(frame::Session& session) {
  QStringList lines;
  if (platform::LoadTextLines(NotePath(), lines) != 0) return 0;
  const QStringList f = lines.isEmpty() ? QStringList() : platform::SplitCommaText(lines.first());
  PlaceInHand hand;
  if (f.size() >= 3) hand = PlaceInHand{platform::FieldInt(f[0]), platform::FieldInt(f[1]), platform::FieldInt(f[2])};
  if (!hand.held() || !ValidPlace(hand.placeFile, hand.placeRecord)) {
    RemoveNote();  // a damaged note names no place
    return 0;
  }
  const int rc = Release(session, hand);
  if (rc < 0) return rc;
  RemoveNote();
  return rc == 0 ? 1 : 0;
}

}  // namespace lx::store
