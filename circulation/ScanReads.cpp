#include "circulation/ScanReads.h"

#include <fcntl.h>

#include "platform/CallLanes.h"
#include "platform/ClosesBehind.h"
#include "platform/FilesAhead.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/Userkasi.h"
#include "store/lending/UserkasiFormat.h"
#include "store/reservations/CounterUserFile.h"

namespace lx::circulation {
namespace {

// A user file is a few hundred bytes: read whole with its open.
constexpr qsizetype kUserFileMost = 16 * 1024;

QList<platform::AheadRange> Record(qint64 index, int size) { return {{index * size, size}}; }

platform::AheadFile ReadOnly(const QString& suitePath, QList<platform::AheadRange> reads) {
  return {suitePath, O_RDONLY, std::move(reads), true};
}

// A file read at every scan, kept open for the next one (platform/FilesAhead.h).
platform::AheadFile KeptOpen(const QString& suitePath, QList<platform::AheadRange> reads) {
  platform::AheadFile f = ReadOnly(suitePath, std::move(reads));
  f.keepOpen = true;
  return f;
}

// The lanes the scan's reads go side by side on: none where calls are quick (local disk), and none within
// a commit (the files it opened ahead are its own).
platform::CallLanes* SideBySide(const CirculationDesk& desk) {
  const std::shared_ptr<platform::CallLanes>& lanes = desk.session->lanes;
  return lanes && lanes->sideBySide() && !desk.session->lockSet ? lanes.get() : nullptr;
}

// Opens `files` ahead on `lanes`, beside those the scan opened before.
void OpenAhead(CirculationDesk& desk, platform::CallLanes& lanes, const QList<platform::AheadFile>& files) {
  if (files.isEmpty()) return;
  platform::OpenFilesAhead(lanes, files);
  desk.scanReadsAhead = true;
}

QList<platform::AheadFile> UserFile(int userKind, const QString& code) {
  const QString user = store::reservations::CounterUserFilePath(userKind, code);
  if (user.isEmpty()) return {};
  return {ReadOnly(user, {{0, kUserFileMost}})};
}

}  // namespace

void ReadUserAhead(CirculationDesk& desk, int userKind) {
  platform::CallLanes* const lanes = SideBySide(desk);
  if (!lanes) return;
  const QString& code = desk.scan.userCode;
  QList<platform::AheadFile> files = UserFile(userKind, code);
  const QString userkasi = store::lending::UserkasiPath(userKind, code);
  const int number = store::lending::UserkasiNumber(code);
  if (!userkasi.isEmpty() && code.size() == 10 && number >= 0)
    files << KeptOpen(userkasi, Record(number, store::lending::kUserkasiRecordSize));
  OpenAhead(desk, *lanes, files);
}

void ReadBorrowerAhead(CirculationDesk& desk, int userKind, const QString& userId) {
  if (platform::CallLanes* const lanes = SideBySide(desk)) OpenAhead(desk, *lanes, UserFile(userKind, userId));
}

void ReadPlaceAhead(CirculationDesk& desk) {
  platform::CallLanes* const lanes = SideBySide(desk);
  const int f = desk.placeFile, r = desk.placeRecord;
  if (!lanes || f < 0 || r < 0 || f > store::kMaxFileNumber || r >= store::kSlotsPerFile) return;
  const QString kasi = store::lending::KasiFilePath(desk.lending->rootMoved, f);
  OpenAhead(desk, *lanes,
            {KeptOpen(store::LsyosiPath(f), Record(r, store::kLsyosiRecordSize)),
             KeptOpen(kasi, Record(r, store::lending::kKasiRecordSize)),
             KeptOpen(store::BsyosiPath(f), Record(r, store::kBsyosiRecordSize))});
}

void ReadEntryAhead(CirculationDesk& desk, int materialNumber) {
  platform::CallLanes* const lanes = SideBySide(desk);
  if (!lanes || !store::ValidMaterialNumber(materialNumber)) return;
  OpenAhead(desk, *lanes, {store::EntrySlotKeptOpen(materialNumber)});
}

void EndScanReads(CirculationDesk& desk) {
  if (!desk.scanReadsAhead) return;
  desk.scanReadsAhead = false;
  // Files only read: closed behind on a share (platform/ClosesBehind.h).
  for (const int fd : platform::TakeOutFilesAhead()) platform::CloseReadOnly(fd);
}

}  // namespace lx::circulation
