#include "store/registration/PlaceInHand.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/Wildcard.h"
#include "platform/WriterFiles.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"

namespace lx::store {
namespace {

QString Native(const QString& suitePath) { return platform::MapPath(suitePath); }

// Written whole to a new file renamed over the old one: a note emptied by a kill between the truncation and
// the write would name none of the places still reserved.
void WriteNoteLines(const QString& suitePath, const QList<NotedPlace>& places) {
  const QString native = Native(suitePath);
  platform::MakeFolders(QFileInfo(native).absolutePath());
  QByteArray bytes;
  for (const NotedPlace& p : places)
    bytes += QStringLiteral("%1,%2,%3\r\n").arg(p.materialNumber).arg(p.placeFile).arg(p.placeRecord).toLatin1();
  platform::WriteFileAtomic(native, bytes);
}

void RemoveNote(const QString& suitePath) { QFile::remove(Native(suitePath)); }

// True when the material's entry slot points at the place: the registration made it the material's own.
bool RegisteredThere(const NotedPlace& p) {
  ZentorySlot slot;
  if (ReadZentorySlot(p.materialNumber, slot) != 1) return false;
  return slot.state != 0 && slot.placeFile == p.placeFile && slot.placeRecord == p.placeRecord;
}

// The slot given back unless the material was registered there. 0 freed, 1 left, below 0 not written.
int Release(frame::Session& session, const NotedPlace& p) {
  if (RegisteredThere(p)) return 1;
  return ReleaseSentorySlot(session, p.placeFile, p.placeRecord, p.materialNumber);
}

}  // namespace

void WritePlaceNote(const QString& suitePath, const QList<NotedPlace>& places) {
  if (places.isEmpty()) RemoveNote(suitePath);
  else WriteNoteLines(suitePath, places);
}

int GiveBackNotedPlaces(frame::Session& session, const QString& suitePath) {
  QStringList lines;
  if (platform::LoadTextLines(Native(suitePath), lines) != 0) return 0;
  QList<NotedPlace> places;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 3) continue;  // a damaged line names no place
    const NotedPlace p{platform::FieldInt(f[0]), platform::FieldInt(f[1]), platform::FieldInt(f[2])};
    // A number without its place names none: a slot holding the number may be another terminal's
    // reservation for it (the places are noted before their slots are written).
    if (p.materialNumber > 0 && ValidPlace(p.placeFile, p.placeRecord)) places.append(p);
  }
  int given = 0;
  for (const NotedPlace& p : places) {
    const int rc = Release(session, p);
    if (rc < 0) return rc;
    if (rc == 0) ++given;
  }
  RemoveNote(suitePath);
  return given;
}

QString ProcessPlaceNotePath(const QString& noteName) {
  return QStringLiteral("C:\\LX4LENV\\") + noteName + QLatin1Char('.') + QString::number(platform::WriterProcess()) +
         QStringLiteral(".txt");
}

int GiveBackPlacesOfEndedProcesses(frame::Session& session, const QString& noteName) {
  int given = 0;
  const QString prefix = noteName + QLatin1Char('.');
  for (const QString& name : platform::ListNames(QStringLiteral("C:\\LX4LENV\\") + prefix + QStringLiteral("*.txt"))) {
    bool ok = false;
    const qint64 process = name.mid(prefix.size()).chopped(4).toLongLong(&ok);
    if (!ok || !platform::WriterGone(platform::WriterHost(), process)) continue;
    const int rc = GiveBackNotedPlaces(session, QStringLiteral("C:\\LX4LENV\\") + name);
    if (rc > 0) given += rc;
  }
  return given;
}

QString ImportPlacesNotePath() { return ProcessPlaceNotePath(kImportPlacesNoteName); }

int GiveBackPlacesOfEndedImports(frame::Session& session) {
  return GiveBackPlacesOfEndedProcesses(session, kImportPlacesNoteName);
}

int TakePlaceFor(frame::Session& session, PlaceInHand& hand, int materialNumber, int startFile) {
  if (hand.held() && hand.materialNumber == materialNumber) return hand.placeRecord;
  if (hand.held()) {
    // Noted under both numbers while the slot changes from one to the other.
    const NotedPlace from{hand.materialNumber, hand.placeFile, hand.placeRecord};
    const NotedPlace to{materialNumber, hand.placeFile, hand.placeRecord};
    WriteNoteLines(kPlaceInHandNotePath, {from, to});
    if (!RegisteredThere(from) &&
        ReassignSentorySlot(session, hand.placeFile, hand.placeRecord, hand.materialNumber, materialNumber) == 0) {
      hand.materialNumber = materialNumber;
      WriteNoteLines(kPlaceInHandNotePath, {to});
      return hand.placeRecord;
    }
    GiveBackPlace(session, hand);
  }
  // The place noted right before its slot is written, so a program stopped at any moment leaves it named.
  int f = -1, r = -1;
  const int rc = AllocateSentorySlot(session, startFile, materialNumber, f, r, [&](const QList<SentoryPlace>& chosen) {
    WriteNoteLines(kPlaceInHandNotePath, {NotedPlace{materialNumber, chosen[0].placeFile, chosen[0].placeRecord}});
  });
  if (rc < 0) {
    RemoveNote(kPlaceInHandNotePath);
    return rc;
  }
  hand = PlaceInHand{materialNumber, f, r};
  WriteNoteLines(kPlaceInHandNotePath, {NotedPlace{materialNumber, f, r}});
  return r;
}

int GiveBackPlace(frame::Session& session, PlaceInHand& hand) {
  if (!hand.held()) {
    hand = PlaceInHand{};
    return 0;
  }
  const int rc = Release(session, NotedPlace{hand.materialNumber, hand.placeFile, hand.placeRecord});
  if (rc < 0) return rc;
  hand = PlaceInHand{};
  RemoveNote(kPlaceInHandNotePath);
  return rc;
}

void KeepPlace(PlaceInHand& hand) {
  if (hand.held()) RemoveNote(kPlaceInHandNotePath);
  hand = PlaceInHand{};
}

int GiveBackUnfinishedPlace(frame::Session& session) {
  const int rc = GiveBackNotedPlaces(session, kPlaceInHandNotePath);
  return rc < 0 ? rc : (rc > 0 ? 1 : 0);
}

}  // namespace lx::store
