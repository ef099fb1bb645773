#include "circulation/ScanReads.h"

#include <fcntl.h>

#include "platform/CallLanes.h"
#include "platform/ClosesBehind.h"
#include "platform/FilesAhead.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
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

// Opens `files` ahead, beside those the scan opened before, where the session's lanes run calls side by
// side. Not within a commit: the files it opened ahead are its own.
void OpenAhead(CirculationDesk& desk, const QList<platform::AheadFile>& files) {
  const std::shared_ptr<platform::CallLanes>& lanes = desk.session->lanes;
  if (files.isEmpty() || !lanes || !lanes->sideBySide() || desk.session->lockSet) return;
  platform::OpenFilesAhead(*lanes, files);
  desk.scanReadsAhead = true;
}

QList<platform::AheadFile> UserFile(int userKind, const QString& code) {
  const QString user = store::reservations::CounterUserFilePath(userKind, code);
  if (user.isEmpty()) return {};
  return {ReadOnly(user, {{0, kUserFileMost}})};
}

}  // namespace

void ReadUserAhead(CirculationDesk& desk, int userKind) {
  const QString& code = desk.scan.userCode;
  QList<platform::AheadFile> files = UserFile(userKind, code);
  const QString userkasi = store::lending::UserkasiPath(userKind, code);
  const int number = store::lending::UserkasiNumber(code);
  if (!userkasi.isEmpty() && number >= 0)
    files << ReadOnly(userkasi, Record(number, store::lending::kUserkasiRecordSize));
  OpenAhead(desk, files);
}

void ReadBorrowerAhead(CirculationDesk& desk, int userKind, const QString& userId) {
  OpenAhead(desk, UserFile(userKind, userId));
}

void ReadPlaceAhead(CirculationDesk& desk) {
  const int f = desk.placeFile, r = desk.placeRecord;
  if (f < 0 || r < 0 || f > store::kMaxFileNumber || r >= store::kSlotsPerFile) return;
  OpenAhead(desk, {ReadOnly(store::LsyosiPath(f), Record(r, store::kLsyosiRecordSize)),
                   ReadOnly(store::lending::KasiFilePath(desk.lending->rootMoved, f),
                            Record(r, store::lending::kKasiRecordSize)),
                   ReadOnly(store::BsyosiPath(f), Record(r, store::kBsyosiRecordSize))});
}

void EndScanReads(CirculationDesk& desk) {
  if (!desk.scanReadsAhead) return;
  desk.scanReadsAhead = false;
  // Files only read: closed behind on a share (platform/ClosesBehind.h).
  for (const int fd : platform::TakeOutFilesAhead()) platform::CloseReadOnly(fd);
}

}  // namespace lx::circulation
