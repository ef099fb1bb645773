#pragma once
// Receiving ordered books: the ordering program writes the orders to receive into a hand-off file and
// starts the registration program with "z"; each order is put on the registration form in turn, and every
// registered order is recorded as received in the ordering program's receipt file.
//
// C:\LX4TMP\zthatkari.txt (OrderQueue), one order per line, comma text (blanks separate too):
//   0 order number   1 ISBN or JAN   2 bookshop code (item number in the bookshop list)   3 title   4 series
//   5 author   6 publisher   7 publication year   8 list price   9 budget item code   10 material kind code
//   11 class number   12 national bibliography number   13 order date   14 receiving date
// Each registered order appends its receipt to the order files (store/orders, which owns them):
//   <order number>,<order date>,<acceptance date>,2:受入済み,<bookshop>,<budget item>,<material kind>
// the last three being the texts of the selected list items, blanks and commas stored as "_". The append is
// one whole line under the order files' lock "hatdata" (lock mode 1 and above), the lock the ordering
// program's save takes too, so no receipt is lost to a save or to another terminal's receipt.
#include <QString>
#include <QStringList>

#include "frame/Session.h"
#include "store/registration/RegistrationForm.h"

namespace lx::store {

inline const QString kOrderHandoffPath = QStringLiteral("C:\\LX4TMP\\zthatkari.txt");

// Loads the order queue from the hand-off file. 0, or -1 when the file is missing or cannot be read.
int LoadOrderQueue(QStringList& queue);

// Puts the first order of the queue on the form (flag 1 drops the current first order before). 0 loaded;
// -1 the queue is empty; -2 the first line has fewer than 13 fields (the form is left unchanged).
// The purchase and tax-included prices are computed again from the new list price.
int LoadHatEntry(QStringList& queue, int drop, RegistrationForm& form);

// The receipt line of the order on the form.
QString HatReceiptLine(const RegistrationForm& form);
// Appends the receipt line of the order on the form. 0; -1 when it could not be written; -999 when the lock
// was not obtained.
int MarkHatReceived(frame::Session& session, const RegistrationForm& form);

}  // namespace lx::store
