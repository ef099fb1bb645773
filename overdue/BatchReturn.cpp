/*
 * Turns the ticked rows of a loan grid into returns, one row at a time. ReturnSelectedItems takes
 * from each row a snapshot of the loan it shows, then passes it with a callback either to
 * ClearKasiLoanAt, for an own item, or to ReturnSougoLoanAsSeen, for a borrowed one. The callback
 * does the bookkeeping (history, user count, school totals), and the result code decides whether
 * the row is counted, named as changed or passed over.
 */
#include "overdue/BatchReturn.h"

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
#include "store/lending/Kasiinfo.h"
#include "store/lending/LendingDate.h"
#include "store/lending/SougoLending.h"
#include "store/lending/Userkasi.h"
#include "platform/Clock.h"

namespace lx::overdue {
namespace {

namespace lend = store::lending;

bool Exists(const QString& suitePath) { return QFileInfo::exists(platform::MapPath(suitePath)); }

// The line kind is 10 plus `kind`: 0 for an own item gives 10, 4 for a borrowed one gives 14.
void AppendReturnKiroku(frame::Session& session, int kind, const QString& materialText, const QString& userId) {
  lend::LendingContext ctx(session);
  ctx.registrationNumber = materialText;
  ctx.userId = userId;
  lend::AppendKirokuLine(ctx, 10 + kind);
}

// Without a known user kind or an existing user file there is nothing to count down; the return
// itself still stands.
void DecrementUserLoanCount(frame::Session& session, int userKind, const QString& userId) {
  if (userKind == 0 || userId.isEmpty()) return;
  const QString path = lend::UserkasiPath(userKind, userId);
  if (path.isEmpty() || !Exists(path)) return;
  lend::LendingContext ctx(session);
  lend::WriteUserkasiOnReturn(ctx, userKind, userId, 0, 0, 0, 0, 0);
}

// The school's totals count the return at once, under the loan's lock (a missing summary is not created).
void CountReturnInTotals(frame::Session& session) {
  // The summary is chosen by today's school year, not by that of the lend date.
  if (!Exists(lend::KasiinfoPath(lend::SchoolYearOf(platform::Today())))) return;
  lend::LendingContext ctx(session);
  lend::KasiinfoChange one;
  one.returns = 1;
  lend::WriteKasiinfo(ctx, one);
}

// The first digit of the user ID gives the kind; an empty ID or another first character gives 0,
// which makes DecrementUserLoanCount do nothing.
int UserKindOfId(const QString& userId) {
  const QChar first = userId.isEmpty() ? QChar() : userId.at(0);
  return first == QLatin1Char('1') ? 1 : first == QLatin1Char('2') ? 2 : first == QLatin1Char('3') ? 3 : 0;
}

bool StillAsSeen(const lend::KasiRecord& r, const LoanSeen& seen) {
  // The lent byte is read as signed: 1 to 127 mean lent, while 0 and 128 to 255 do not.
  if ((static_cast<qint8>(r.lent) > 0) != seen.lent || r.lendDate != seen.lendDate) return false;
  // The user ID is the stronger test; the user kind is compared only when the row names no
  // borrower.
  if (!seen.userId.isEmpty()) return QString::number(r.userId) == seen.userId;
  return r.userKind == seen.userKind;
}

}  // namespace

int ReadZentorySlotOverdue(int materialNumber, RecordPlace& place) {
  place = {};
  if (!Exists(store::kCollectionRoot)) return -1;
  if (!Exists(store::ZentoryFolder())) return -2;
  if (materialNumber < 1 || materialNumber > 999999) return -5;
  // A slot file covers 1000 numbers: 1 to 1000 lie in file 0, 1001 begins file 1.
  if (!Exists(store::ZentoryPath((materialNumber - 1) / 1000))) return -3;
  store::ZentorySlot slot;
  if (store::ReadZentorySlot(materialNumber, slot) != 1) return -5;
  if (slot.state == 4) return -4;
  // A slot without a lending place still returns 1, with -1 in `place`; ClearKasiLoanAt then
  // refuses it with -2.
  place.file = slot.placeFile < 0 ? -1 : slot.placeFile;
  place.record = slot.placeRecord < 0 ? -1 : slot.placeRecord;
  return 1;
}

LoanSeen LoanSeenInRow(const QStringList& cells) {
  LoanSeen seen;
  seen.lent = cells.value(col::kState).startsWith(QStringLiteral("貸出"));
  seen.userId = cells.value(col::kUserId);
  seen.userKind = cells.value(col::kUserKind).toInt();
  // "2024/04/09" becomes 20240409, the form the record's lend date is compared in; an empty cell
  // becomes 0.
  seen.lendDate = QString(cells.value(col::kLendDate)).remove(QLatin1Char('/')).toInt();
  return seen;
}

QString BatchChangedMessage(const QStringList& changed) {
  QString text = kBatchChangedText;
  for (const QString& m : changed) text += QStringLiteral("\n資料番号：") + m;
  return text;
}

int ClearKasiLoanAt(frame::Session& session, bool rootMoved, const RecordPlace& place, const LoanSeen* seen,
                    const std::function<void()>& returned) {
  if (place.file < 0 || place.record < 0) return -2;
  if (!Exists(lend::LendingRoot(rootMoved))) return -3;
  if (!Exists(lend::KasidasiFolder(rootMoved))) return -4;
  const QString path = platform::MapPath(lend::KasiFilePath(rootMoved, place.file));
  if (!QFileInfo::exists(path)) return -6;
  frame::ScopedHaitaLock lock(session, QStringLiteral("counter") + QString::number(place.file), frame::kLockFull);
  if (!lock.held()) return 7;
  QByteArray bytes;
  // Widened before the multiplication, so the offset is computed in 64 bits.
  const qint64 offset = qint64(place.record) * lend::kKasiRecordSize;
  const lend::RecordIo io = lend::ReadRecordAt(path, offset, lend::kKasiRecordSize, bytes);
  if (io == lend::RecordIo::CannotOpen) return -2;
  if (io != lend::RecordIo::Done) return -3;
  lend::KasiRecord r = lend::DecodeKasiRecord(bytes);
  // Compared only after the lock is held and the record read, so a counter using the same lock
  // cannot change the loan between this test and the write. A null `seen` clears the record
  // whatever loan it holds.
  if (seen && !StillAsSeen(r, *seen)) return 8;
  lend::ClearKasiLoan(r);
  // A lock is a lease (frame/HaitaLock.h): one taken over since the record was read writes nothing.
  if (!lock.Confirm()) return 7;
  if (lend::WriteRecordAt(path, offset, lend::EncodeKasiRecord(r)) != lend::RecordIo::Done) return -4;
  // Reached only after a whole write, and before `lock` goes out of scope: a failed return leaves
  // no history line and no changed counts.
  if (returned) returned();
  return 0;
}

BatchReturnResult ReturnSelectedItems(frame::Session& session, bool rootMoved, const LoanGrid& grid, const OpLogSink& log) {
  BatchReturnResult out;
  // Stops at row 1; row 0 is never taken as a loan.
  for (qsizetype row = grid.size() - 1; row >= 1; --row) {
    const QStringList& cells = grid[row];
    if (cells.value(col::kTick) != kTick) continue;
    const QString material = cells.value(col::kMaterialNumber);
    if (material.isEmpty()) continue;
    const QString userId = cells.value(col::kUserId);
    const int userKind = UserKindOfId(userId);
    const LoanSeen seen = LoanSeenInRow(cells);
    // The history line, the borrower's items out and the school's totals, under the loan's lock.
    const auto counted = [&](int historyKind) {
      AppendReturnKiroku(session, historyKind, material, userId);
      DecrementUserLoanCount(session, userKind, userId);
      CountReturnInTotals(session);
    };
    int rc = -1;
    // The title's prefix alone marks a borrowed item, whatever its material number looks like.
    if (cells.value(col::kTitle).startsWith(QStringLiteral("(*他館)"))) {
      lend::LendingContext ctx(session);
      ctx.rootMoved = rootMoved;
      rc = lend::ReturnSougoLoanAsSeen(ctx, material, {userId, cells.value(col::kLendDate)}, [&] { counted(4); });
      // Result 1 is brought onto code 8, so both kinds of item share the branch for changed loans
      // below.
      if (rc == 1) rc = 8;
    } else {
      bool numeric = false;
      const int n = material.toInt(&numeric);
      RecordPlace place;
      // A number from 1 to 999999 is looked up by its slot, and a failed lookup skips the row
      // without trying the columns. Any other material number relies on the row's file and index
      // cells, both of which must be numbers from 0 to 999.
      if (numeric && n >= 1 && n <= 999999) {
        if (ReadZentorySlotOverdue(n, place) < 0) continue;
      } else {
        bool okFile = false, okRecord = false;
        place.file = cells.value(col::kFileNumber).toInt(&okFile);
        place.record = cells.value(col::kFileIndex).toInt(&okRecord);
        if (!okFile || !okRecord || place.file < 0 || place.file > 999 || place.record < 0 || place.record > 999)
          continue;
      }
      rc = ClearKasiLoanAt(session, rootMoved, place, &seen, [&] { counted(0); });
    }
    if (rc == 8) {
      out.changed << material;
      if (log) log(1, QStringLiteral("202020"), QStringLiteral("一括返却：他端末で変更"), material);
      continue;
    }
    // A lock not obtained (7) or a file error ends here: the row is neither counted, logged nor
    // named in `changed`.
    if (rc != 0) continue;
    bool numeric = false;
    const int detail = material.toInt(&numeric);
    // The log takes a number: a material number that is not numeric is written as 0.
    if (log) log(9, QStringLiteral("202020"), QStringLiteral("一括返却：成功"), QString::number(numeric ? detail : 0));
    ++out.returned;
  }
  return out;
}

}  // namespace lx::overdue
