#pragma once
// The return of one loan at once, without a pending list: the lend of an item still on loan returns it
// first, and the user's-loans panel of the return page returns the loans chosen there.
#include <QString>

#include "circulation/CirculationDesk.h"

namespace lx::circulation {

// Returns the loan at (placeFile, placeRecord) of user `userId` (kind `userKind`) under the lock
// "counter<place file>" (lock mode 3): the lending record is cleared and a return history line appended with
// the registration number (the last six characters of `registrationText`, or the text with leading zeros to
// six), a copy is marked free in its group file, and, when the record was on loan, the borrower's summary
// (second buffer) and the lending summary count the return. Every lock of these writes is held before the
// record is cleared; a wait for them after it that the person stops writes the loan back.
// 0 done (also when the item was no longer on loan: nothing is counted then); -999 a lock was not obtained,
// or the person stopped the wait (nothing written); the negative code of the lending-record write when it
// failed (nothing counted).
int ExecuteReturn(CirculationDesk& desk, int userKind, int placeFile, int placeRecord, qint64 userId,
                  const QString& registrationText);
// The same with the registration number taken from the lending page's item field.
int ExecuteReturn(CirculationDesk& desk, int userKind, int placeFile, int placeRecord, qint64 userId);

// The registration number of a history line from a scanned text: its last six characters, or the text with
// leading zeros to six characters.
QString RegistrationNumberOf(const QString& text);
// A user ID as the ten-character text of the user files.
QString UserIdText(qint64 userId);

}  // namespace lx::circulation
