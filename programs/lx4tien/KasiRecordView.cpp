/*
 * Reads one lending record from its file into the values a panel shows, and writes edited values
 * back. ReadKasiRecordView and WriteKasiRecordView find the record by file and record number, and
 * both turn its bytes into a view with ViewOf. The caller has to keep the view it was given and
 * hand it back as `seen`, since a write is refused when the record no longer shows the same. The
 * write changes fields inside the bytes it has just read, so that what the panels do not show is
 * carried over.
 */
#include "KasiRecordView.h"

#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "platform/Paths.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/RecordFiles.h"

namespace lx::tien {
namespace {

namespace lend = store::lending;

// An out-of-range byte becomes position 0: a relend byte of 5 shows as "0:通常". The user kind is
// tested from 1, which gives 0 for a stored 0 as well.
int Inside(int v, int low, int high) { return v < low || v > high ? 0 : v; }

}  // namespace

// In these four lists the position of an entry is the value of the stored byte, so the order must
// not change. ViewOf gives the last entry only here, where it lets a 2 through; the other three
// lists end one past their highest accepted value.
QStringList LentFlagItems() { return {QStringLiteral("0:未貸出"), QStringLiteral("1:貸出中"), QStringLiteral("データ不正")}; }
QStringList ReservationMarkItems() {
  return {QStringLiteral("0:予約なし"), QStringLiteral("1:予約中"), QStringLiteral("2:予約引き当て中"), QStringLiteral("データ不正")};
}
QStringList RelendFlagItems() { return {QStringLiteral("0:通常"), QStringLiteral("1:再貸出"), QStringLiteral("データ不正")}; }
QStringList UserKindItems() {
  return {QStringLiteral("0:未設定"), QStringLiteral("1:生徒"), QStringLiteral("2:職員"), QStringLiteral("3:一般"),
          QStringLiteral("データ不正")};
}

namespace {

// The record's 32 bytes as the panels show them.
KasiRecordView ViewOf(const QByteArray& bytes) {
  KasiRecordView view;
  view.lent = Inside(lend::GetI8(bytes, lend::kasi::kLent), 0, 2);
  view.mark = Inside(lend::GetI8(bytes, lend::kasi::kMark), 0, 2);
  view.relend = Inside(lend::GetI8(bytes, lend::kasi::kReservedByte), 0, 1);
  view.userKind = Inside(lend::GetI8(bytes, lend::kasi::kUserKind), 1, 3);
  view.timesLent = QString::number(lend::GetI16(bytes, lend::kasi::kTimesLent));
  view.timesReserved = QString::number(lend::GetI16(bytes, lend::kasi::kTimesReserved));
  view.userId = QString::number(static_cast<quint64>(lend::GetI64(bytes, lend::kasi::kUserId)));
  // Dates are shown unsigned, so stored bits of -1 appear as 4294967295.
  view.lendDate = QString::number(static_cast<quint32>(lend::GetI32(bytes, lend::kasi::kLendDate)));
  view.dueDate = QString::number(static_cast<quint32>(lend::GetI32(bytes, lend::kasi::kDueDate)));
  view.lastLendDate = QString::number(static_cast<quint32>(lend::GetI32(bytes, lend::kasi::kLastLendDate)));
  return view;
}

}  // namespace

int ReadKasiRecordView(bool rootMoved, const RecordPlace& place, KasiRecordView& view) {
  if (place.file < 0 || place.record < 0) return -1;
  const QString path = platform::MapPath(lend::KasiFilePath(rootMoved, place.file));
  QByteArray bytes;
  // The record number is widened before the multiplication, so that a large one cannot overflow
  // int. `view` is set only after a whole read and keeps its former content on -1 and -2.
  const lend::RecordIo io = lend::ReadRecordAt(path, qint64(place.record) * lend::kKasiRecordSize, lend::kKasiRecordSize, bytes);
  if (io == lend::RecordIo::CannotOpen) return -1;
  if (io != lend::RecordIo::Done) return -2;
  view = ViewOf(bytes);
  return 0;
}

int WriteKasiRecordView(frame::Session& session, bool rootMoved, const RecordPlace& place, const KasiRecordView& view,
                        const KasiRecordView& seen) {
  if (place.file < 0 || place.record < 0) return -1;
  const QString path = platform::MapPath(lend::KasiFilePath(rootMoved, place.file));
  if (!QFileInfo::exists(path)) return -1;
  // Taken before the read and kept until the function returns, so that the comparison with `seen`
  // and the write belong to the same state of the record.
  frame::ScopedHaitaLock lock(session, QStringLiteral("counter") + QString::number(place.file), frame::kLockFull);
  if (!lock.held()) return 7;
  const qint64 offset = qint64(place.record) * lend::kKasiRecordSize;
  QByteArray bytes;
  const lend::RecordIo io = lend::ReadRecordAt(path, offset, lend::kKasiRecordSize, bytes);
  if (io == lend::RecordIo::CannotOpen) return -1;
  if (io != lend::RecordIo::Done) return -2;
  // A lend, return or reservation made since the panel was filled is not written over.
  if (!(ViewOf(bytes) == seen)) return kKasiRecordChanged;
  // A list position of -1 (no choice) is stored as 0.
  lend::PutU8(bytes, lend::kasi::kLent, qMax(0, view.lent));
  lend::PutU8(bytes, lend::kasi::kMark, qMax(0, view.mark));
  lend::PutU8(bytes, lend::kasi::kReservedByte, qMax(0, view.relend));
  lend::PutU8(bytes, lend::kasi::kUserKind, qMax(0, view.userKind));
  lend::PutI16(bytes, lend::kasi::kTimesLent, view.timesLent.toInt());
  lend::PutI16(bytes, lend::kasi::kTimesReserved, view.timesReserved.toInt());
  lend::PutI64(bytes, lend::kasi::kUserId, view.userId.toLongLong());
  // Read as 64 bits and then narrowed: 4294967295 does not fit an int, but the cast brings back
  // the bits of -1 that ViewOf showed. A text that is no number gives 0.
  lend::PutI32(bytes, lend::kasi::kLendDate, static_cast<qint32>(view.lendDate.toLongLong()));
  lend::PutI32(bytes, lend::kasi::kDueDate, static_cast<qint32>(view.dueDate.toLongLong()));
  lend::PutI32(bytes, lend::kasi::kLastLendDate, static_cast<qint32>(view.lastLendDate.toLongLong()));
  return lend::WriteRecordAt(path, offset, bytes) == lend::RecordIo::Done ? 0 : -3;
}

}  // namespace lx::tien
