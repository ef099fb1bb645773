#pragma once
// The users' lending summaries, userkasi.lxi in each user folder (format: UserkasiFormat.h).
//
// A user ID here is the ten-character standard ID: kind digit, three-digit school number, two-digit year yy
// (characters 5-6: the folder <S|T|E><yy>) and four-digit user number (characters 7-10: the record). Only
// user numbers 1 to 1999 have a record; any other number (2000 and above included) is refused, so nothing is
// ever read or written past the 2,001 records.
//
// Writes hold the folder's lock "userkasiS", "userkasiT" or "userkasiE" + yy when the lock mode is above 2,
// from the read of the record to its write: a lend or return is counted into the record as it is on disk.
#include <QString>

#include <functional>
#include <map>

#include "store/lending/LendingContext.h"

namespace lx::store::lending {

// The suite path of the user folder's summary file, or an empty text for a kind outside 1..3 or an ID whose
// characters 5-6 are not two ASCII digits.
QString UserkasiPath(int userKind, const QString& userId);
// The user number of a ten-character ID (characters 7-10), -1 when they are not four ASCII digits.
int UserkasiNumber(const QString& userId);

// Reads the user's record into buffer 0 (A) or 1 (B) (ReadUserkasi); a missing file is created (2,001 zero
// records) and 0 returned. The user's items out now (also ctx.userItemsOutShown); -1 the ID is not ten
// characters or its user number is outside 1..1999; -2 kind not 1-3 or the file cannot be created; -4 the file
// cannot be opened; -5 the record cannot be read.
int ReadUserkasi(LendingContext& ctx, int userKind, const QString& userId, int buffer);

// The lock of the user's summary file: "userkasi" with the folder's letter and the ID's characters 5 and 6.
QString UserkasiLockName(int userKind, const QString& userId);

// One loan of the lend run (WriteUserkasiOnLend): under the folder's lock the user's record is read again and
// loans in all, items out now, the group's counter and the counter of the grade (pupils; 1 for staff and
// general users) and today's month are raised; the record is written back and kept in the buffer.
// 0 written; -1 the ID is not ten characters, its user number is outside 1..1999 or the kind is not 1-3; -3
// the file does not exist (it is not created here); -4 it cannot be opened, read or written; -999 the lock
// was not obtained.
// `countOut` false: the item was already out to this user (a loan written again): items out now stays.
int WriteUserkasiOnLend(LendingContext& ctx, int userKind, const QString& userId, int buffer, int group,
                        int grade, bool countOut = true);

// A return (lend flag not 1) or a loan (lend flag 1) counted into the user's record (WriteUserkasiOnReturn).
// The new items out now (also ctx.userItemsOutShown); -1 user number outside 1..1999 or ID not ten
// characters; -2 kind not 1-3 or the file cannot be created; -3 a pupil's loan with a grade outside 1 to the
// school's number of grades, or the file cannot be opened; -4 the record cannot be read; -5 not written; -999
// the lock was not obtained.
int WriteUserkasiOnReturn(LendingContext& ctx, int userKind, const QString& userId, int buffer, int lendFlag,
                          int group, int grade, int month);

// The counter's recount of a user's loans: under the folder's lock the recount is made (`recount` gives
// the number of items the lending records show on loan to the user) and written as the user's items out now,
// the rest of the record as it is on disk; the record is kept in the buffer. The number written; -1 the ID or
// kind cannot name a record; -3 the file does not exist; -4 it cannot be read or written; -999 the lock was
// not obtained; a negative recount is returned as it is, and nothing is written.
int RecountUserkasi(LendingContext& ctx, int userKind, const QString& userId, int buffer,
                    const std::function<int()>& recount);

// The start-up count check's repair after a commit was cut off: every user's items out, in every summary file
// of the user folders, becomes the number of lending records on loan to him (`outByUser`, by user ID), each
// file under its folder's lock, changed only in the records that differ. The number of records corrected;
// -1 when a file could not be read or written (the others are still corrected).
int RepairUserkasiItemsOut(LendingContext& ctx, const std::map<qint64, int>& outByUser);

}  // namespace lx::store::lending
