#pragma once
// Small text routines of the hit lines and result rows, the column sort of the result grid and the
// lending status of one item.
#include <QList>
#include <QString>
#include <QStringList>

#include "frame/Session.h"
#include "store/lending/KasiRecordFormat.h"

namespace lx::search {

QString PassText(const QString& text);
// Every comma to "/".
QString CommaToSlash(const QString& text);
// Every comma and every blank (U+0020) to "/"; an ideographic space stays.
QString CommaBlankToSlash(const QString& text);
// Exactly 14 units: cut (never inside a surrogate pair), or filled up with ideographic spaces.
QString PadTitle14(const QString& text);
// "2010.5" -> "2010.05": a two-digit month after a four-digit year and a point.
QString PadYearMonth(const QString& text);
// "20100105", "2010/1/5", "2010.1.5" -> "2010/01/05"; other forms as they stand or nearly (see the .cpp).
QString NormaliseDate(const QString& text);

// Result grid: rows of 15 cells (columns 0-13 filled, 14 unused); a row is in use while cell 0 is not
// empty. Reorders the rows in use (at most 1000) by the text of `column` (0-7) and then the whole row,
// ascending or descending; cells move with their rows unchanged.
void SortItiranGrid(QList<QStringList>& rows, int column, bool descending);

// Lending status of record place (f, r): the first byte of its lending record as a signed number
// (0 利用可, 1 貸出中, 2 予約有り); -1 the lending file does not exist; -2 it cannot be opened; -3 the
// record cannot be read whole. `record` (optional) gets the whole record (the due date among it); after -1
// and -2 it keeps what it held.
int ReadKasiStatus(frame::Session& session, bool lendingRootMoved, int f, int r,
                   store::lending::KasiRecord* record = nullptr);
// The text the detail shows for a status: "利用可", "貸出中", "予約有り"; empty for any other value.
QString KasiStatusText(int status);

}  // namespace lx::search
