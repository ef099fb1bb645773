#pragma once
// The reservation files of the lending root as the reservation page reads them:
// <lending root>\YOYAKU\Y<nnnnnn>.txt (an item's reservations) and H<nnnnnn>.txt (a copy group's holds),
// lines "<code>,<value>". The page only reads them and may delete one; it never rewrites them.
#include <QString>
#include <QStringList>

namespace lx::tien {

// ListReservationFiles: the names of the Y*.txt files, then of the H*.txt files (each in name order).
QStringList ListReservationFiles(bool rootMoved);

struct ReservationView {
  bool stopped = false;          // code 0: the third character "1"
  QString count = QStringLiteral("0");
  QString heldId = QStringLiteral("----"), heldInfo = QStringLiteral("----");
  QString holdExpiry = QStringLiteral("----");
  QString registrationNumber = QStringLiteral("----");
  QString title = QStringLiteral("----");
  QString copyHoldNumber = QStringLiteral("--");
  bool copyHoldShown = false;
  QStringList entries;           // code 9 lines
};

// LoadReservationFile: 0 read; -1 the file is missing (or the name could not name a file of the folder).
int LoadReservationFile(bool rootMoved, const QString& name, ReservationView& view);
// Deletes one reservation file; true when it is gone afterwards.
bool DeleteReservationFile(bool rootMoved, const QString& name);
// The number in a file name ("Y000042.txt" gives 42).
int ReservationFileNumber(const QString& name);

}  // namespace lx::tien
