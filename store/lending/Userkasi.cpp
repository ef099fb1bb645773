/*
 * Keeps the loan counters of each user in one fixed-size record, in a file shared by the whole
 * user folder. The kind and characters 5 and 6 of the ID name the folder and its lock, and the
 * last four digits are the record number. The lend and return writers lock the folder, read the
 * record, change it, confirm the lock and write, and only then replace the copy in ctx.
 * RecountUserkasi and RepairUserkasiItemsOut instead set the items-out word to a number counted
 * elsewhere. ReadUserkasi takes no lock.
 */
#include "store/lending/Userkasi.h"

#include <QDir>

#include "frame/HaitaLock.h"
#include "frame/HaitaLockSet.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/RecordFiles.h"

namespace lx::store::lending {
namespace {

// An unknown kind gives the null character, which UserkasiPath turns into an empty path; its
// callers stop on that before they take a lock.
QChar FolderLetter(int kind) {
  switch (kind) {
    case 1: return QLatin1Char('S');
    case 2: return QLatin1Char('T');
    case 3: return QLatin1Char('E');
    default: return QChar();
  }
}

constexpr qint64 kUserkasiFileSize = static_cast<qint64>(kUserkasiRecords) * kUserkasiRecordSize;

bool CreateUserkasiFile(const QString& native) { return CreateZeroFile(native, kUserkasiFileSize); }

qint64 Offset(int number) { return static_cast<qint64>(number) * kUserkasiRecordSize; }

bool ValidNumber(int n) { return n >= kUserkasiFirstUser && n <= kUserkasiLastUser; }

// Raises the counters of one loan; grade 1..12 selects the grade row.
void CountLoan(UserkasiRecord& r, int group, int grade, int month, bool countOut = true) {
  // A word past its limit starts again from zero before the loan is added: with limit 100, 100
  // becomes 101 and the next loan makes it 1.
  auto raise = [&r](int word, int limit) {
    if (r.words[static_cast<size_t>(word)] > limit) r.words[static_cast<size_t>(word)] = 0;
    ++r.words[static_cast<size_t>(word)];
  };
  if (group < 0 || group > 10) group = 10;
  raise(userkasi::kLoans, 2000);
  if (countOut) ++r.words[userkasi::kOut];
  raise(userkasi::kGroup0 + group, 2000);
  // With a grade or month out of range the loan still counts in the words above; only the month
  // word is left out.
  if (grade >= 1 && grade <= 12 && month >= 1 && month <= 12) raise(userkasi::GradeMonthWord(grade, month), 100);
}

}  // namespace

// One lock covers the whole folder, since its users share one file: kind 1 with ID 1123240007
// gives "userkasiS24". RepairUserkasiItemsOut builds the same name by hand, so the two must change
// together.
QString UserkasiLockName(int userKind, const QString& userId) {
  return QStringLiteral("userkasi") + FolderLetter(userKind) + userId.mid(4, 2);
}

QString UserkasiPath(int userKind, const QString& userId) {
  const QChar letter = FolderLetter(userKind);
  const QString yy = userId.mid(4, 2);
  if (letter.isNull() || yy.size() != 2 || IsNotAllDigits(yy) != 0) return {};
  return kGyoKasidasi + QLatin1Char('\\') + letter + yy + QStringLiteral("\\userkasi.lxi");
}

int UserkasiNumber(const QString& userId) {
  const QString n = userId.mid(6, 4);
  if (n.size() != 4 || IsNotAllDigits(n) != 0) return -1;
  return n.toInt();
}

int ReadUserkasi(LendingContext& ctx, int userKind, const QString& userId, int buffer) {
  const int number = UserkasiNumber(userId);
  if (userId.size() != 10 || !ValidNumber(number)) return -1;
  const QString path = UserkasiPath(userKind, userId);
  if (path.isEmpty()) return -2;
  UserkasiRecord& rec = ctx.userkasi[buffer == 1 ? 1 : 0];
  // Cleared before the file is opened, so a later failure leaves zeros here and not the counters
  // of the user read before.
  rec = UserkasiRecord{};
  const platform::DataFile file(path, platform::DataFile::kRead);
  if (file.missing()) {
    if (!CreateUserkasiFile(file.native())) return -2;
    ctx.userItemsOutShown = 0;
    return 0;
  }
  if (!file.isOpen()) return -4;
  QByteArray bytes;
  const RecordIo io = ReadRecord(file, Offset(number), kUserkasiRecordSize, bytes);
  if (io == RecordIo::CannotOpen) return -4;
  if (io != RecordIo::Done) return -5;
  rec = DecodeUserkasi(bytes);
  // Only the copy in memory is reset; the file keeps the stored value.
  if (rec.words[userkasi::kLoans] > 5000) rec.words[userkasi::kLoans] = 0;
  ctx.userItemsOutShown = rec.out();
  return rec.out();
}

namespace {

int WriteUserkasiOnLendOnce(LendingContext& ctx, int userKind, const QString& userId, int buffer, int group,
                        int grade, bool countOut) {
  ctx.log.Detail(0, QStringLiteral("201047"), QStringLiteral("利用者貸出統計記録：開始"), userId);
  const int number = UserkasiNumber(userId);
  if (userId.size() != 10 || !ValidNumber(number)) return -1;
  const QString path = UserkasiPath(userKind, userId);
  if (path.isEmpty()) return -1;
  frame::ScopedHaitaLock lock(*ctx.session, UserkasiLockName(userKind, userId), frame::kLockFull);
  if (!lock.held()) return -999;
  const platform::DataFile file(path, platform::DataFile::kReadWrite);
  // A missing file is an error here, unlike in ReadUserkasi, which creates it.
  if (file.missing()) return -3;
  QByteArray bytes;
  if (ReadRecord(file, Offset(number), kUserkasiRecordSize, bytes) != RecordIo::Done) return -4;
  UserkasiRecord r = DecodeUserkasi(bytes);
  // Staff and general users count in grade row 1, the row the rankings read for them.
  CountLoan(r, group, userKind == 1 ? grade : 1, platform::Today().month(), countOut);
  if (!lock.Confirm()) return -999;  // taken over since the read: nothing is written (HaitaLock.h, the lease)
  if (WriteRecord(file, Offset(number), EncodeUserkasi(r)) != RecordIo::Done) return -4;
  ctx.userkasi[buffer == 1 ? 1 : 0] = r;
  ctx.log.Detail(0, QStringLiteral("201047"), QStringLiteral("利用者貸出統計記録：終了"), userId);
  return 0;
}

}  // namespace

int WriteUserkasiOnLend(LendingContext& ctx, int userKind, const QString& userId, int buffer, int group,
                        int grade, bool countOut) {
  // The lambda holds the whole sequence of lock, read and write, so a repeated run starts from the
  // stored record and not from counters already raised in memory.
  return frame::WriteUnderSetAgain(*ctx.session, [&] { return WriteUserkasiOnLendOnce(ctx, userKind, userId, buffer, group, grade, countOut); });
}

int RecountUserkasi(LendingContext& ctx, int userKind, const QString& userId, int buffer,
                    const std::function<int()>& recount) {
  const int number = UserkasiNumber(userId);
  if (userId.size() != 10 || !ValidNumber(number)) return -1;
  const QString path = UserkasiPath(userKind, userId);
  if (path.isEmpty()) return -1;
  const QString native = Native(path);
  if (!FileExists(native)) return -3;
  frame::ScopedHaitaLock lock(*ctx.session, UserkasiLockName(userKind, userId), frame::kLockFull);
  if (!lock.held()) return -999;
  // Counted while the lock is held, so no loan or return written under the same lock can fall
  // between the count and the write. A negative result is passed on and nothing is written.
  const int n = recount();
  if (n < 0) return n;
  QByteArray bytes;
  if (ReadRecordAt(native, Offset(number), kUserkasiRecordSize, bytes) != RecordIo::Done) return -4;
  UserkasiRecord r = DecodeUserkasi(bytes);
  r.words[userkasi::kOut] = static_cast<qint16>(n);
  if (WriteRecordAt(native, Offset(number), EncodeUserkasi(r)) != RecordIo::Done) return -4;
  ctx.userkasi[buffer == 1 ? 1 : 0] = r;
  ctx.userItemsOutShown = n;
  return n;
}

int RepairUserkasiItemsOut(LendingContext& ctx, const std::map<qint64, int>& outByUser) {
  // Expected items out by folder ("S24") and user number.
  std::map<QString, std::map<int, int>> expected;
  for (const auto& [id, n] : outByUser) {
    // ID 1123240007 splits into kind 1, folder S24 and user number 7.
    const int kind = static_cast<int>(id / 1000000000LL);
    if (kind < 1 || kind > 3) continue;
    const QString text = QString::number(id);
    expected[FolderLetter(kind) + text.mid(4, 2)][static_cast<int>(id % 10000)] += n;
  }
  const QString root = Native(kGyoKasidasi);
  int corrected = 0;
  bool failed = false;
  for (const QString& folder : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    if (folder.size() != 3 || QStringLiteral("STE").indexOf(folder[0].toUpper()) < 0 || !folder[1].isDigit() ||
        !folder[2].isDigit())
      continue;
    const QString native = root + QLatin1Char('/') + folder + QStringLiteral("/userkasi.lxi");
    if (!FileExists(native)) continue;
    // Upper case, so that a folder named "s24" finds its entry in expected and takes the same lock
    // as UserkasiLockName gives.
    const QString key = folder[0].toUpper() + folder.mid(1);
    frame::ScopedHaitaLock lock(*ctx.session, QStringLiteral("userkasi") + key, frame::kLockFull);
    if (!lock.held()) {
      failed = true;
      continue;
    }
    QByteArray bytes;
    // The loop below reads up to the last user, so a shorter file is skipped whole and reported as
    // a failure.
    if (!platform::ReadWholeFile(native, bytes) || bytes.size() < Offset(kUserkasiLastUser + 1)) {
      failed = true;
      continue;
    }
    // A folder without expected items gets an empty map here, and its users are then all brought
    // to 0.
    const std::map<int, int>& want = expected[key];
    for (int number = kUserkasiFirstUser; number <= kUserkasiLastUser; ++number) {
      UserkasiRecord r = DecodeUserkasi(bytes.mid(Offset(number), kUserkasiRecordSize));
      const auto it = want.find(number);
      const int n = it == want.end() ? 0 : it->second;
      if (r.out() == n) continue;
      r.words[userkasi::kOut] = static_cast<qint16>(n);
      if (WriteRecordAt(native, Offset(number), EncodeUserkasi(r)) != RecordIo::Done) {
        failed = true;
        continue;
      }
      ++corrected;
    }
  }
  // A result of -1 undoes nothing: the corrections already written stay in the files.
  return failed ? -1 : corrected;
}

namespace {

int WriteUserkasiOnReturnOnce(LendingContext& ctx, int userKind, const QString& userId, int buffer, int lendFlag,
                          int group, int grade, int month) {
  const int number = UserkasiNumber(userId);
  if (userId.size() != 10 || !ValidNumber(number)) return -1;
  const QString path = UserkasiPath(userKind, userId);
  if (path.isEmpty()) return -2;
  if (userKind == 1) {
    // The grade matters only when a loan is counted; otherwise the month words are left alone, so
    // any grade passes.
    if (lendFlag == 1 && (grade < 1 || grade > qMin(ctx.gradeCount, 12))) return -3;
  } else {
    grade = 1;
  }
  frame::ScopedHaitaLock lock(*ctx.session, UserkasiLockName(userKind, userId), frame::kLockFull);
  if (!lock.held()) return -999;
  platform::DataFile file;
  const int opened = OpenRecordFile(path, kUserkasiFileSize, file);
  if (opened == -1) return -2;
  if (opened < 0) return -3;
  QByteArray bytes;
  const RecordIo io = ReadRecord(file, Offset(number), kUserkasiRecordSize, bytes);
  if (io == RecordIo::CannotOpen) return -3;
  if (io != RecordIo::Done) return -4;
  UserkasiRecord r = DecodeUserkasi(bytes);
  if (lendFlag == 1) {
    CountLoan(r, group, grade, month);
  } else {
    // Without a loan to count, a total past the limit CountLoan uses is brought back to 0 and
    // nothing is added.
    if (r.words[userkasi::kLoans] > 2000) r.words[userkasi::kLoans] = 0;
    const size_t g = static_cast<size_t>(userkasi::kGroup0 + (group < 0 || group > 10 ? 10 : group));
    if (r.words[g] > 2000) r.words[g] = 0;
    // 3 becomes 2, and 0 stays 0.
    r.words[userkasi::kOut] = static_cast<qint16>(qMax(0, r.out() - 1));
  }
  if (!lock.Confirm()) return -999;  // taken over since the read: nothing is written (HaitaLock.h, the lease)
  // Closing is part of the write: if it fails, the result is -5 and ctx keeps its earlier copy.
  if (WriteRecord(file, Offset(number), EncodeUserkasi(r)) != RecordIo::Done || !file.Close()) return -5;
  ctx.userkasi[buffer == 1 ? 1 : 0] = r;
  ctx.userItemsOutShown = r.out();
  return r.out();
}

}  // namespace

int WriteUserkasiOnReturn(LendingContext& ctx, int userKind, const QString& userId, int buffer, int lendFlag,
                          int group, int grade, int month) {
  return frame::WriteUnderSetAgain(*ctx.session, [&] { return WriteUserkasiOnReturnOnce(ctx, userKind, userId, buffer, lendFlag, group, grade, month); });
}

}  // namespace lx::store::lending
