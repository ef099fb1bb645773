/*
 * Turns one block of ten lending files into rows of symbols for the detail check. RunDetailCheck
 * lists the reservation folder once, then reads each lending file with its place entries and adds
 * one cell to all four rows for every record, so column m is record m in each row.
 * PlaceEntryNumber gives the number behind a single cell.
 */
#include "DetailCheck.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include "overdue/LoanReaders.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/PlaceSlots.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/RecordFiles.h"

namespace lx::tien {
using namespace lx::overdue;

QString DetailBlockCaption(int block) {
  return QString::number(block * 10000 + 1) + QLatin1Char('-') + QString::number(block * 10000 + 10000);
}

int PlaceEntryNumber(int fileNumber, int record) {
  QList<qint32> entries;
  // Only results below -2 count as a failed read; with any other, the bounds check on the entries
  // decides.
  if (store::ReadSentoryFile(fileNumber, entries) < -2 || record < 0 || record >= entries.size()) return 0;
  return entries[record];
}

QList<DetailGroup> RunDetailCheck(bool rootMoved, int block) {
  namespace lend = store::lending;
  QList<DetailGroup> groups;
  QSet<QString> reservationFiles;
  // Names are put in lower case to match the names built below, whatever case the folder uses.
  for (const QString& n : QDir(platform::MapPath(lend::YoyakuFolder(rootMoved))).entryList(QDir::Files))
    reservationFiles.insert(n.toLower());
  // Copies of one title share a group, so each group's status is read once and kept for the whole
  // block.
  QHash<int, int> groupStatus;
  for (int l = block * 10; l < block * 10 + 10; ++l) {
    QByteArray bytes;
    // A file that cannot be read gets no group, so callers must go by fileNumber and not by the
    // position in the list.
    if (!platform::ReadWholeFile(platform::MapPath(lend::KasiFilePath(rootMoved, l)), bytes)) continue;
    QList<qint32> places;
    if (store::ReadSentoryFile(l, places) < -2) places.clear();
    DetailGroup g;
    g.fileNumber = l;
    // The division drops an incomplete record at the end of the file.
    const int records = static_cast<int>(qMin<qsizetype>(bytes.size() / lend::kKasiRecordSize, lend::kKasiRecordsUsed));
    for (int m = 0; m < records; ++m) {
      const int off = m * lend::kKasiRecordSize;
      const int lent = lend::GetI8(bytes, off + lend::kasi::kLent);
      const int mark = lend::GetI8(bytes, off + lend::kasi::kMark);
      const int copyGroup = lend::GetI16(bytes, off + lend::kasi::kCopyGroup);
      const int copyNumber = lend::GetU8(bytes, off + lend::kasi::kCopyNumber);
      const int number = m < places.size() ? places[m] : 0;
      int status = -1;
      if (copyGroup > 0 && copyNumber > 0) {
        auto it = groupStatus.find(copyGroup);
        if (it == groupStatus.end()) it = groupStatus.insert(copyGroup, ReadHukuhonStatus(rootMoved, copyGroup));
        status = it.value();
      }
      g.rows[0] << (number < 1 ? QStringLiteral("-") : QString::number(number));
      g.rows[1] << (lent == 0 ? QStringLiteral("□") : lent == 1 ? QStringLiteral("■") : QStringLiteral("×"));
      QString r = mark == 0 ? QStringLiteral("○") : mark == 1 ? QStringLiteral("●") : mark == 2 ? QStringLiteral("◎") : QStringLiteral("×");
      // The group status shows only where the record has no mark of its own; a mark of 1 or 2
      // keeps its symbol.
      if (mark == 0 && status == 1) r = QStringLiteral("★");
      if (mark == 0 && status == 2) r = QStringLiteral("☆");
      g.rows[2] << r;
      QString file;
      // A group with status 1 or 2 is checked by its group file, otherwise the number's file is
      // used: group 37 gives h000037.txt, number 123 gives y000123.txt. With neither, the name
      // stays empty and the cell is "◇".
      if (status == 1 || status == 2) file = QStringLiteral("h%1.txt").arg(copyGroup, 6, 10, QLatin1Char('0'));
      else if (number >= 1) file = QStringLiteral("y%1.txt").arg(number, 6, 10, QLatin1Char('0'));
      g.rows[3] << (!file.isEmpty() && reservationFiles.contains(file) ? QStringLiteral("◆") : QStringLiteral("◇"));
    }
    groups.append(g);
  }
  return groups;
}

}  // namespace lx::tien
