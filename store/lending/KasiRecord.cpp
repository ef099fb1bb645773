/*
 * Reads and changes single fixed-size records inside numbered lending files. A lend, return, hold
 * or reservation decodes the record's bytes, changes fields, writes them back in place and sets
 * ctx.current once the write has succeeded. Functions given a KasiFile share its open file and
 * kept record: a write after ReadKasiRecord on the same one reuses the bytes just read, so the
 * caller's lock must span both. History lines come after the record, so a failed record write adds
 * none.
 */
#include "store/lending/KasiRecord.h"

#include "platform/Clock.h"
#include "store/lending/KirokuHistory.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/RecordFiles.h"

namespace lx::store::lending {
namespace {

// Widened before the multiplication, so the product is worked out in 64 bits.
qint64 Offset(int index) { return static_cast<qint64>(index) * kKasiRecordSize; }

void Keep(KasiFile& kasi, int fileNumber, int index, const QByteArray& bytes) {
  kasi.fileNumber = fileNumber;
  kasi.index = index;
  kasi.record = bytes;
}

// The lending record file opened for a read and a write in place, made when missing: 0, -1 not made, -2 not
// opened.
int OpenKasiFile(const LendingContext& ctx, int fileNumber, platform::DataFile& file) {
  return OpenRecordFile(KasiFilePath(ctx.rootMoved, fileNumber), static_cast<qint64>(kKasiRecordsCreated) * kKasiRecordSize,
                        file);
}

// Opens the lending file for a write when another one (or none) is open, made when missing: 0; -1 not
// made; -2 not opened.
int OpenForWrite(const LendingContext& ctx, KasiFile& kasi, int fileNumber) {
  // openNumber is set only for a file opened for reading and writing, so a match means the open
  // file can take the write.
  if (kasi.openNumber == fileNumber && kasi.file.isOpen()) return 0;
  kasi.file.Close();
  kasi.openNumber = -1;
  const int opened = OpenKasiFile(ctx, fileNumber, kasi.file);
  if (opened == 0) kasi.openNumber = fileNumber;
  return opened;
}

// Opens the lending file for a read: in `mode` (a file that cannot be written is still read). 0; -1
// missing; -2 not opened.
int OpenForRead(const LendingContext& ctx, KasiFile& kasi, int fileNumber, platform::DataFile::Mode mode) {
  if (kasi.openNumber == fileNumber && kasi.file.isOpen()) return 0;
  kasi.file.Close();
  kasi.openNumber = -1;
  const QString path = KasiFilePath(ctx.rootMoved, fileNumber);
  if (kasi.file.Open(path, mode)) {
    // A file opened in kRead mode leaves openNumber at -1, which makes OpenForWrite open it again
    // instead of writing through a read-only file.
    if (mode == platform::DataFile::kReadWrite) kasi.openNumber = fileNumber;
    return 0;
  }
  // Opened for reading only: a write opens the file again.
  if (!kasi.file.missing() && mode == platform::DataFile::kReadWrite && kasi.file.Open(path, platform::DataFile::kRead))
    return 0;
  return kasi.file.missing() ? -1 : -2;
}

// The record at `index` of the open file, or the one kept. Done, or why it could not be read.
RecordIo KeptOrReadRecord(KasiFile& kasi, int fileNumber, int index, QByteArray& bytes) {
  // The kept bytes are used without a look at the file, which holds only while the caller's lock
  // keeps others from changing the record. The size test turns away a record that was never
  // filled.
  if (kasi.fileNumber == fileNumber && kasi.index == index && kasi.record.size() == kKasiRecordSize) {
    bytes = kasi.record;
    return RecordIo::Done;
  }
  const RecordIo io = ReadRecord(kasi.file, Offset(index), kKasiRecordSize, bytes);
  if (io == RecordIo::Done) Keep(kasi, fileNumber, index, bytes);
  return io;
}

// Writes the record and closes the file (its close tells a write the share did not take); the record is
// kept. False when either failed.
bool WriteAndClose(KasiFile& kasi, int fileNumber, int index, const QByteArray& bytes) {
  const bool written = WriteRecord(kasi.file, Offset(index), bytes) == RecordIo::Done;
  // Closed even after a failed write, so openNumber can be reset in both cases.
  const bool closed = kasi.file.Close();
  kasi.openNumber = -1;
  if (!written || !closed) {
    // After a failure it is unknown what the file holds, so the kept record is given up and the
    // next use has to read.
    kasi.fileNumber = kasi.index = -1;
    return false;
  }
  Keep(kasi, fileNumber, index, bytes);
  return true;
}

int ReadInto(LendingContext& ctx, KasiFile& kasi, int fileNumber, int index, platform::DataFile::Mode mode) {
  // Mark and user kind are reset first, so they are 0 after a failed read; the user ID and copy
  // fields keep the values of an earlier read.
  ctx.currentMark = 0;
  ctx.currentUserKind = 0;
  if (fileNumber < 0 || index < 0) return -1;
  const int opened = OpenForRead(ctx, kasi, fileNumber, mode);
  if (opened < 0) return opened;
  QByteArray bytes;
  // A record kept from an earlier call may be older than what another program has written since;
  // this forces KeptOrReadRecord to the file.
  kasi.fileNumber = kasi.index = -1;  // read again from the file
  const RecordIo io = KeptOrReadRecord(kasi, fileNumber, index, bytes);
  if (io == RecordIo::CannotOpen) return -2;
  if (io != RecordIo::Done) return -3;
  ctx.current = DecodeKasiRecord(bytes);
  // The limits touch only the decoded copy; kasi.record keeps the raw bytes of the file.
  ApplyKasiSanityLimits(ctx.current);
  ctx.currentUserId = ctx.current.userId;
  ctx.currentMark = ctx.current.mark;
  ctx.currentUserKind = ctx.current.userKind;
  ctx.currentCopyGroup = ctx.current.copyGroup;
  ctx.currentCopyNumber = ctx.current.copyNumber;
  return ctx.current.lent;
}

}  // namespace

int ReadKasiRecord(LendingContext& ctx, int fileNumber, int index) {
  // A KasiFile of its own, so nothing is kept for a later write, and read mode is enough.
  KasiFile kasi;
  return ReadInto(ctx, kasi, fileNumber, index, platform::DataFile::kRead);
}

int ReadKasiRecord(LendingContext& ctx, KasiFile& kasi, int fileNumber, int index) {
  // Opened for writing as well where possible, so that a following write can go on with the same
  // open file.
  return ReadInto(ctx, kasi, fileNumber, index, platform::DataFile::kReadWrite);
}

int WriteKasiRecord(LendingContext& ctx, int userKind, qint64 userId, int fileNumber, int index, int type,
                    int copyGroup, int copyNumber) {
  KasiFile kasi;
  return WriteKasiRecord(ctx, kasi, userKind, userId, fileNumber, index, type, copyGroup, copyNumber);
}

int WriteKasiRecord(LendingContext& ctx, KasiFile& kasi, int userKind, qint64 userId, int fileNumber, int index,
                    int type, int copyGroup, int copyNumber) {
  int kind = -1;
  const int written = WriteKasiRecordOnly(ctx, kasi, userKind, userId, fileNumber, index, type, copyGroup, copyNumber, &kind);
  // Goes by kind and not by the result: a return of an item that was not lent gives -9 and still
  // gets its line.
  if (kind >= 0) AppendKasiHistory(ctx, kind);
  return written;
}

int TakeKasiRecordBack(LendingContext& ctx, KasiFile& kasi, int fileNumber, int index, const QByteArray& was,
                       const QByteArray& written) {
  if (fileNumber < 0 || index < 0 || was.size() != kKasiRecordSize) return -1;
  if (OpenForWrite(ctx, kasi, fileNumber) < 0) return -3;
  kasi.fileNumber = kasi.index = -1;  // read again from the file
  QByteArray bytes;
  const bool read = KeptOrReadRecord(kasi, fileNumber, index, bytes) == RecordIo::Done;
  // Whole records are compared as bytes: if one byte differs, someone else has written since, and
  // putting the old record back would undo that change.
  if (!read || bytes != written) {
    kasi.file.Close();
    kasi.openNumber = -1;
    return read ? 1 : -4;
  }
  if (!WriteAndClose(kasi, fileNumber, index, was)) return -5;
  // Only ctx.current goes back; the separate current fields for user, mark and copy are not reset
  // here.
  ctx.current = DecodeKasiRecord(was);
  return 0;
}

void AppendKasiHistory(LendingContext& ctx, int kind) {
  const int line = AppendKirokuLine(ctx, kind);
  if (ctx.log.history) ctx.log.history(line, kind);
}

QByteArray KasiRecordBytes(const LendingContext& ctx, int fileNumber, int index) {
  if (fileNumber < 0 || index < 0) return {};
  QByteArray bytes;
  // Reads through its own open and not through a KasiFile, so it shows the file's bytes even while
  // a caller keeps a record.
  if (ReadRecordAt(Native(KasiFilePath(ctx.rootMoved, fileNumber)), Offset(index), kKasiRecordSize, bytes) != RecordIo::Done)
    return {};
  return bytes;
}

int WriteKasiRecordOnly(LendingContext& ctx, KasiFile& kasi, int userKind, qint64 userId, int fileNumber, int index,
                        int type, int copyGroup, int copyNumber, int* historyKind) {
  *historyKind = -1;
  if (fileNumber < 0 || index < 0) return -1;
  const int opened = OpenForWrite(ctx, kasi, fileNumber);
  // Shifted by one, since -1 already stands for a negative place: not made becomes -2, not opened
  // -3.
  if (opened < 0) return opened == -1 ? -2 : -3;
  QByteArray bytes;
  const RecordIo io = KeptOrReadRecord(kasi, fileNumber, index, bytes);
  if (io == RecordIo::CannotOpen) return -3;
  if (io != RecordIo::Done) return -4;
  KasiRecord r = DecodeKasiRecord(bytes);
  ApplyKasiSanityLimits(r);
  const int today = DateNumber(platform::Today());
  // The user ID decides, not the type: type 2 with a user ID that is not 0 is treated as a lend.
  const bool isReturn = type != kKasiHold && userId == 0;
  bool notLent = false;
  if (type == kKasiHold) {
    // Mark 2 is a held item, which MarkKasiReservation leaves alone. The lend counter and the last
    // lend date stay, as nothing is lent yet.
    r.lent = 0;
    r.mark = 2;
    r.userId = userId;
    r.userKind = userKind;
    r.lendDate = today;
    r.dueDate = CurrentHoldDeadline(ctx);
  } else if (!isReturn) {
    // The mark is left as it is, so lending an item with mark 1 gives 8 in the end.
    r.lent = 1;
    r.timesLent += 1;
    r.userId = userId;
    r.userKind = userKind;
    r.lendDate = today;
    r.dueDate = CurrentDueDate(ctx);
    r.lastLendDate = today;
    // Group and number count only as a pair: group 3 with number 0 is stored as 0 and 0.
    const bool copy = copyGroup > 0 && copyNumber > 0;
    r.copyGroup = copy ? copyGroup : 0;
    r.copyNumber = copy ? copyNumber : 0;
  } else {
    // Noted before the flag is overwritten, as it decides about the -9 at the end.
    notLent = r.lent == 0;
    r.lent = 0;
    r.reservedByte = 0;
    r.userKind = 0;
    r.userId = 0;
    r.lendDate = 0;
    r.dueDate = 0;
    // Hands the copy just returned to the caller through the context; the record itself keeps both
    // numbers.
    if (r.copyGroup > 0 && r.copyNumber > 0) {
      ctx.currentCopyGroup = r.copyGroup;
      ctx.currentCopyNumber = r.copyNumber;
    }
    if (type == kKasiReturnClear) r.mark = 0;
  }
  if (!WriteAndClose(kasi, fileNumber, index, EncodeKasiRecord(r))) {
    ctx.log.Detail(1, QStringLiteral("201067"), QStringLiteral("貸出記録:エラー"), QStringLiteral("データサイズ異常"));
    return -5;
  }
  ctx.current = r;
  // Leaves before the history kind is set, so such a return reports neither -9 nor 8.
  if (isReturn && type >= 2 && type <= 127) return 0;
  // A hold is no loan: the history, whose kind-1 lines the statistics count as loans, gets its line when the
  // holder borrows the item.
  if (type != kKasiHold) *historyKind = isReturn ? 0 : 1;
  // Comes before the mark test: a return of an unlent item with mark 1 gives -9, not 8.
  if (notLent) return -9;
  return r.mark > 0 ? 8 : 0;
}

int ForceKasiRecord(LendingContext& ctx, int lentFlag, int mark, int clearFlag, int fileNumber, int index) {
  KasiFile kasi;
  return ForceKasiRecord(ctx, kasi, lentFlag, mark, clearFlag, fileNumber, index);
}

int ForceKasiRecord(LendingContext& ctx, KasiFile& kasi, int lentFlag, int mark, int clearFlag, int fileNumber,
                    int index) {
  ctx.log.Detail(0, QStringLiteral("201047"), QStringLiteral("資料への貸出記録（強制変更）：開始"), QString());
  if (fileNumber < 0 || index < 0) return -5;
  const int opened = OpenForWrite(ctx, kasi, fileNumber);
  if (opened < 0) return opened;
  QByteArray bytes;
  const RecordIo io = KeptOrReadRecord(kasi, fileNumber, index, bytes);
  if (io == RecordIo::CannotOpen) return -2;
  if (io != RecordIo::Done) return -3;
  KasiRecord r = DecodeKasiRecord(bytes);
  ApplyKasiSanityLimits(r);
  // Values from 0 to 127 are set, so 255 and negative numbers both leave the field; the same goes
  // for the mark.
  if (lentFlag >= 0 && lentFlag < 128) r.lent = lentFlag;
  if (mark >= 0 && mark < 128) r.mark = mark;
  // The user kind is not among the cleared fields.
  if (clearFlag > 0) {
    r.userId = 0;
    r.lendDate = 0;
    r.dueDate = 0;
  }
  if (!WriteAndClose(kasi, fileNumber, index, EncodeKasiRecord(r))) return -4;
  ctx.current = r;
  return 0;
}

int RepairUnlentUserRecord(LendingContext& ctx, int fileNumber, int index) {
  if (fileNumber < 0 || index < 0) return -5;
  const QString native = Native(KasiFilePath(ctx.rootMoved, fileNumber));
  QByteArray bytes;
  const RecordIo io = ReadRecordAt(native, Offset(index), kKasiRecordSize, bytes);
  if (io == RecordIo::CannotOpen) return -2;
  if (io != RecordIo::Done) return -3;
  KasiRecord r = DecodeKasiRecord(bytes);
  // Judged on the values as the file holds them, before the limits are applied. The mark is 0 past
  // this test, so it needs no reset below.
  if (r.lent == 1 || r.userId == 0 || r.mark != 0) return 1;
  ApplyKasiSanityLimits(r);
  r.lent = 0;
  r.userId = 0;
  r.lendDate = 0;
  r.dueDate = 0;
  // Written by path, not through a KasiFile, so one that keeps this record still has the old bytes
  // until it reads again.
  if (WriteRecordAt(native, Offset(index), EncodeKasiRecord(r)) != RecordIo::Done) return -4;
  ctx.current = r;
  return 0;
}

int MarkKasiReservation(LendingContext& ctx, int fileNumber, int index, int markFlag) {
  ctx.currentUserKind = 0;
  if (fileNumber < 0 || index < 0) return -1;
  platform::DataFile file(KasiFilePath(ctx.rootMoved, fileNumber), platform::DataFile::kReadWrite);
  if (!file.isOpen()) return file.missing() ? -1 : -2;
  QByteArray bytes;
  if (ReadRecord(file, Offset(index), kKasiRecordSize, bytes) != RecordIo::Done) return -2;
  KasiRecord r = DecodeKasiRecord(bytes);
  ApplyKasiSanityLimits(r);
  // A held item keeps its mark 2, and a flag other than 1 changes no mark; both still count as a
  // reservation below.
  if (markFlag == 1 && r.mark != 2) {
    r.mark = 1;
    // A lent item keeps its borrower and dates, since the reservation waits for its return.
    if (r.lent == 0) {
      r.userId = 0;
      r.lendDate = 0;
      r.dueDate = 0;
    }
  }
  r.timesReserved += 1;
  // The close is part of the test: a write that fails only on closing gives -3, and no history
  // line follows.
  if (WriteRecord(file, Offset(index), EncodeKasiRecord(r)) != RecordIo::Done || !file.Close()) return -3;
  ctx.current = r;
  // Appended directly, so ctx.log.history is not called here as it is in AppendKasiHistory.
  AppendKirokuLine(ctx, 2);
  return 0;
}

// Empty text gives 0, so a caller that needs a number must test for emptiness itself. 12a gives
// 255, and so do full-width digits.
int IsNotAllDigits(const QString& text) {
  for (const QChar ch : text)
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return 255;
  return 0;
}

}  // namespace lx::store::lending
