/*
 * Reads entry slots, place slots, the last material number and the settings for searches,
 * reporting problems through return codes. Single lookups go through ReadSearchSlot; SlotCache
 * serves many numbers and keeps each file's bytes and status, so it has to live as long as the
 * search. Both decode through SlotFrom, which gives them the same result codes. PlaceSlotFiles
 * instead reuses one buffer, so each Read replaces the slots of the file before.
 */
#include "search/SearchReaders.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include "frame/SchoolSettings.h"
#include "frame/SystemSettings.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/LittleEndian.h"
#include "platform/Paths.h"
#include "platform/TextCompare.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/RecordFile.h"

namespace lx::search {
namespace {

// The search slot of one entry slot.
int SlotFrom(const store::ZentorySlot& z, SearchSlot& slot) {
  slot = SearchSlot{};
  slot.state = z.state;
  // A discarded item returns before its place is copied, so place stays -1. Withdrawn and missing
  // items are only flagged and keep their place.
  if (z.state == store::kStateDestroyed) return kSlotDiscarded;
  if (z.state == store::kStateWithdrawn) slot.withdrawnFlag = 1;
  else if (z.state == store::kStateMissing) slot.withdrawnFlag = 2;
  slot.placeFile = z.placeFile;
  slot.placeRecord = z.placeRecord;
  if (z.placeFile < 0 || z.placeRecord < 0) return kSlotNoPlace;
  slot.place = z.placeFile * 1000 + z.placeRecord;
  return kSlotPlace;
}

}  // namespace

int ReadSearchSlot(int materialNumber, SearchSlot& slot) {
  slot = SearchSlot{};
  if (!store::ValidMaterialNumber(materialNumber)) return kSlotNoFile;
  QList<store::ZentorySlot> entrySlots;
  const int r = store::ReadZentoryFile(store::EntryFileOf(materialNumber), entrySlots);
  // A short file (-2) is still used, since the wanted slot may lie in the part that was read; the
  // size check below decides.
  if (r != 0 && r != -2) return kSlotNoFile;
  const int s = store::EntrySlotOf(materialNumber);
  if (s >= entrySlots.size()) return kSlotShort;
  return SlotFrom(entrySlots[s], slot);
}

SlotCache::SlotCache() : opener_(store::ZentoryFolder(), "Zentory") {}
SlotCache::~SlotCache() = default;

// Widens the slot range of a file not yet read: telling slots 10 and 14 makes Read fetch 10 to 14.
// Once the file has been read, the call has no effect.
void SlotCache::Expect(int materialNumber) {
  if (!store::ValidMaterialNumber(materialNumber)) return;
  const int s = store::EntrySlotOf(materialNumber);
  auto it = files_.find(store::EntryFileOf(materialNumber));
  if (it == files_.end()) {
    File f;
    f.status = 1;  // not read yet
    f.first = f.last = s;
    files_.insert(store::EntryFileOf(materialNumber), f);
  } else if (it->status == 1) {
    it->first = std::min(it->first, s);
    it->last = std::max(it->last, s);
  }
}

int SlotCache::Read(int materialNumber, SearchSlot& slot) {
  slot = SearchSlot{};
  if (!store::ValidMaterialNumber(materialNumber)) return kSlotNoFile;
  const int k = store::EntryFileOf(materialNumber);
  const int s = store::EntrySlotOf(materialNumber);
  auto it = files_.find(k);
  // Reads when the file is new, only announced, or was read in a range that excludes this slot. In
  // that last case the whole file is fetched and replaces the partial entry. Failures stay cached
  // and are not retried.
  if (it == files_.end() || it->status == 1 || ((it->status == 0 || it->status == -2) && (s < it->first || s > it->last))) {
    // One open and one read of the slots asked for (no size asked first); a slot not told reads the file
    // whole.
    File f;
    if (it != files_.end() && it->status == 1 && s >= it->first && s <= it->last) {
      f.first = it->first;
      f.last = it->last;
    }
    const int fd = opener_.Open(k);
    if (fd < 0) {
      // errno must be tested right after Open, before another call can change it.
      f.status = errno == ENOENT || errno == ENOTDIR ? -1 : -3;
    } else {
      const qsizetype want = qsizetype(f.last - f.first + 1) * store::kZentorySlotSize;
      const qsizetype got = store::ReadOpenFileAt(fd, qint64(f.first) * store::kZentorySlotSize, want, f.bytes);
      if (got < 0) f.status = -3;
      else f.bytes.truncate(got);
      if (f.status == 0 && got < want) f.status = -2;
    }
    it = files_.insert(k, f);
  }
  if (it->status != 0 && it->status != -2) return kSlotNoFile;
  // bytes starts at slot first, not at slot 0: with 10 to 14 read, slot 12 is the third one.
  const qsizetype at = qsizetype(s - it->first) * store::kZentorySlotSize;
  if (at + store::kZentorySlotSize > it->bytes.size()) return kSlotShort;
  return SlotFrom(store::DecodeZentorySlot(it->bytes.constData() + at), slot);
}

PlaceSlotFiles::PlaceSlotFiles() : opener_(store::SentoryFolder(), "Sentory") {}

int PlaceSlotFiles::Read(int placeFile) {
  // Cleared first so that a failed read leaves size() at 0, although bytes_ may still hold an
  // earlier file.
  count_ = 0;
  if (placeFile < 0 || placeFile > store::kMaxFileNumber) return -1;
  const int fd = opener_.Open(placeFile);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? -1 : -3;
  const qsizetype got = store::ReadOpenFileAt(fd, 0, store::kSentoryFileSize, bytes_);
  if (got < 0) return -3;
  // Integer division leaves out an incomplete slot at the end of a short file.
  count_ = got / store::kSentorySlotSize;
  return got < store::kSentoryFileSize ? -2 : 0;
}

// Does no range check: r must be from 0 to below size(), as set by the last Read.
qint32 PlaceSlotFiles::operator[](qsizetype r) const {
  return platform::GetLe32(bytes_.constData() + r * store::kSentorySlotSize);
}

// A null last is allowed when just the status is wanted.
int ReadLastMaterialNumber(int* last) {
  if (last) *last = 0;
  if (!QFileInfo(platform::MapPath(store::kCollectionRoot)).isDir()) return -1;
  const QString native = platform::MapPath(store::EbasePath());
  if (!QFileInfo(native).isFile()) return -2;
  QByteArray bytes;
  if (!platform::ReadWholeFile(native, bytes) || bytes.size() < 4) return -3;
  if (last) *last = platform::GetLe32(bytes.constData() + store::ebase::kLastMaterialNumber);
  return 0;
}

int SentoryNumberOfName(const QString& name) {
  const qsizetype at = name.indexOf(QStringLiteral("entory"), 0, Qt::CaseInsensitive);
  if (at < 0) return -1;
  bool ok = false;
  // The whole rest of the name must be a number: "Sentory12" gives 12, "Sentory12.bak" gives -1.
  // The letter before "entory" is not checked.
  const int k = name.mid(at + 6).toInt(&ok);
  return ok && k >= 0 ? k : -1;
}

int ListSentoryFiles(QStringList& names) {
  names.clear();
  const QHash<int, QString> files = store::ListNumberedFiles(platform::MapPath(store::SentoryFolder()), QStringLiteral("Sentory"));
  names.reserve(files.size());
  for (auto it = files.cbegin(); it != files.cend(); ++it)
    if (it.key() <= store::kMaxFileNumber) names.append(QStringLiteral("Sentory") + QString::number(it.key()));
  platform::SortListText(names);
  return 0;
}

// session.school is filled even when -1 is returned because web use is off or incomplete.
int ReadSearchSchoolSettings(frame::Session& session) {
  if (frame::ReadSchoolSettings(session) != 0) return -1;
  const frame::SchoolValues& s = session.school;
  const bool webOn = !s.webMode.isEmpty() && s.webMode != QStringLiteral("0");
  return webOn && !s.groupName.isEmpty() && !s.webAddress.isEmpty() ? 0 : -1;
}

int ReadSearchSystemSettings(frame::Session& session, RegistrationNumberFormat& format) {
  if (frame::ReadSystemSettings(session) != 0) return -2;
  QStringList f;
  // If record type 4 cannot be read, the result is still 0 and format keeps the caller's values;
  // an empty field likewise keeps its value. Field 0 is skipped, so f[1] goes to mode and f[3] to
  // pairs[0].
  if (frame::ReadSystemRecord(session, 4, f) == 0) {
    int* targets[8] = {&format.mode, &format.digits, &format.pairs[0], &format.pairs[1],
                       &format.pairs[2], &format.pairs[3], &format.pairs[4], &format.pairs[5]};
    for (int i = 1; i <= 8 && i < f.size(); ++i)
      if (!f[i].isEmpty()) *targets[i - 1] = platform::FieldInt(f[i]);
  }
  return 0;
}

}  // namespace lx::search
