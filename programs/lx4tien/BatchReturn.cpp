/*
 * Returns the ticked rows of the loan grid in one run. ReturnSelectedItems walks the rows and
 * picks the way by the title: an item borrowed from another library is closed by deleting its loan
 * file, any other by finding the place of its lending record and clearing the loan there. The
 * history line, the log line and the borrower's loan count follow only once that step has
 * succeeded, so a row that fails leaves them as they were.
 */
#include "BatchReturn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/KirokuHistory.h"
#include "store/lending/LendingContext.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/RecordFiles.h"
#include "store/lending/SougoFiles.h"
#include "store/lending/Userkasi.h"

namespace lx::tien {
namespace {

namespace lend = store::lending;

bool Exists(const QString& suitePath) { return QFileInfo::exists(platform::MapPath(suitePath)); }

// The line code is 10 plus the kind: 10 for a lending record that was cleared, 14 for a borrowed
// item whose loan file was deleted.
void AppendReturnKiroku(frame::Session& session, int kind, const QString& materialText, const QString& userId) {
  lend::LendingContext ctx(session);
  ctx.registrationNumber = materialText;
  ctx.userId = userId;
  lend::AppendKirokuLine(ctx, 10 + kind);
}

int ReturnSougoLoan(frame::Session& session, bool rootMoved, const QString& materialText, const QString& userId) {
  if (lend::DeleteSougoLoanFile(rootMoved, materialText) != 0) return -1;
  AppendReturnKiroku(session, 4, materialText, userId);
  return 0;
}

// Kind 0 stands for an ID that does not begin with 1, 2 or 3. Such a borrower, or one with no loan
// file yet, is passed over before anything is written.
void DecrementUserLoanCount(frame::Session& session, int userKind, const QString& userId) {
  if (userKind == 0 || userId.isEmpty()) return;
  const QString path = lend::UserkasiPath(userKind, userId);
  if (path.isEmpty() || !Exists(path)) return;
  lend::LendingContext ctx(session);
  lend::WriteUserkasiOnReturn(ctx, userKind, userId, 0, 0, 0, 0, 0);
}

}  // namespace

int ReadZentorySlotOverdue(int materialNumber, RecordPlace& place) {
  place = {};
  if (!Exists(store::kCollectionRoot)) return -1;
  if (!Exists(store::ZentoryFolder())) return -2;
  if (materialNumber < 1 || materialNumber > 999999) return -5;
  // Slots are kept a thousand to a file, counted from 0: number 1000 falls in file 0, number 1001
  // in file 1.
  if (!Exists(store::ZentoryPath((materialNumber - 1) / 1000))) return -3;
  store::ZentorySlot slot;
  if (store::ReadZentorySlot(materialNumber, slot) != 1) return -5;
  if (slot.state == 4) return -4;
  // A slot without a place still gives 1, with -1 stored here; ClearKasiLoanAt then refuses it
  // with -2 and the row stays unreturned.
  place.file = slot.placeFile < 0 ? -1 : slot.placeFile;
  place.record = slot.placeRecord < 0 ? -1 : slot.placeRecord;
  return 1;
}

int ClearKasiLoanAt(frame::Session& session, bool rootMoved, const RecordPlace& place) {
  if (place.file < 0 || place.record < 0) return -2;
  if (!Exists(lend::LendingRoot(rootMoved))) return -3;
  if (!Exists(lend::KasidasiFolder(rootMoved))) return -4;
  const QString path = platform::MapPath(lend::KasiFilePath(rootMoved, place.file));
  if (!QFileInfo::exists(path)) return -6;
  // The lock is taken before the read and held until the function ends, so reading, clearing and
  // writing back count as one step for every program that takes the lock of this file.
  frame::ScopedHaitaLock lock(session, QStringLiteral("counter") + QString::number(place.file), frame::kLockFull);
  if (!lock.held()) return 7;
  QByteArray bytes;
  const qint64 offset = qint64(place.record) * lend::kKasiRecordSize;
  const lend::RecordIo io = lend::ReadRecordAt(path, offset, lend::kKasiRecordSize, bytes);
  if (io == lend::RecordIo::CannotOpen) return -2;
  if (io != lend::RecordIo::Done) return -3;
  lend::KasiRecord r = lend::DecodeKasiRecord(bytes);
  lend::ClearKasiLoan(r);
  return lend::WriteRecordAt(path, offset, lend::EncodeKasiRecord(r)) == lend::RecordIo::Done ? 0 : -4;
}

int ReturnSelectedItems(frame::Session& session, bool rootMoved, const LoanGrid& grid, const OpLogSink& log) {
  int count = 0;
  for (qsizetype row = grid.size() - 1; row >= 1; --row) {
    const QStringList& cells = grid[row];
    if (cells.value(col::kTick) != kTick) continue;
    const QString material = cells.value(col::kMaterialNumber);
    if (material.isEmpty()) continue;
    const QString userId = cells.value(col::kUserId);
    const QChar first = userId.isEmpty() ? QChar() : userId.at(0);
    const int userKind = first == QLatin1Char('1') ? 1 : first == QLatin1Char('2') ? 2 : first == QLatin1Char('3') ? 3 : 0;
    int rc = -1;
    if (cells.value(col::kTitle).startsWith(QStringLiteral("(*他館)"))) {
      rc = ReturnSougoLoan(session, rootMoved, material, userId);
    } else {
      bool numeric = false;
      const int n = material.toInt(&numeric);
      RecordPlace place;
      // A registration number is looked up afresh, so the place comes from the slot and not from
      // the grid, which may be older.
      if (numeric && n >= 1 && n <= 999999) {
        if (ReadZentorySlotOverdue(n, place) < 0) continue;
      } else {
        // Any other material number has no slot; the row's own file and index columns must both
        // parse and lie within 0 to 999.
        bool okFile = false, okRecord = false;
        place.file = cells.value(col::kFileNumber).toInt(&okFile);
        place.record = cells.value(col::kFileIndex).toInt(&okRecord);
        if (!okFile || !okRecord || place.file < 0 || place.file > 999 || place.record < 0 || place.record > 999)
          continue;
      }
      rc = ClearKasiLoanAt(session, rootMoved, place);
      if (rc == 0) AppendReturnKiroku(session, 0, material, userId);
    }
    if (rc != 0) continue;
    bool numeric = false;
    const int detail = material.toInt(&numeric);
    if (log) log(9, QStringLiteral("202020"), QStringLiteral("一括返却：成功"), QString::number(numeric ? detail : 0));
    ++count;
    DecrementUserLoanCount(session, userKind, userId);
  }
  return count;
}

}  // namespace lx::tien
