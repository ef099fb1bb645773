/*
 * Turns the chosen borrowers into settlement rows, charges and statement lines. BuildSeisanRows
 * looks up the prices once and makes comma lines, FillSeisanGrid filters and numbers these into a
 * grid, and the totals and the statement are worked out from that grid. Prices travel inside the
 * item text behind "/:" marks, so a change to that form must be made in BuildSeisanRows,
 * SeisanRowTotals and ParseSeisanItem together. The charge is not stored: it follows from price
 * entry and rate at each call.
 */
#include "SeisanRules.h"

#include "overdue/BatchReturn.h"
#include "overdue/LoanReaders.h"
#include "overdue/PrintData.h"
#include "platform/CommaText.h"
#include "store/collection/SyosiRecords.h"

namespace lx::tien {
using namespace lx::overdue;
namespace {

// Text that is no number, or too large for int, counts as 0.
int WholeNumber(const QString& t) {
  bool ok = false;
  const int v = t.trimmed().toInt(&ok);
  return ok ? v : 0;
}

bool PassesFilter(const QString& sortField, int userFilter, int schoolYear2) {
  if (userFilter == 0) return true;
  bool pass = true;
  bool any = false;
  if (userFilter == 1) {
    any = true;
    pass = pass && !sortField.isEmpty() && sortField[0] >= QLatin1Char('1') && sortField[0] <= QLatin1Char('6');
  }
  if (userFilter == 2) {
    any = true;
    pass = pass && sortField.startsWith(QLatin1Char('8'));
  }
  if (userFilter == 3) {
    any = true;
    pass = pass && sortField.startsWith(QLatin1Char('9'));
  }
  for (int g = 1; g <= 12; ++g) {
    // Finds the grade that entered in the chosen year: with schoolYear2 24 and filter 22 only g =
    // 3 fits. When no grade from 1 to 12 fits, `any` stays false and no row passes.
    if (schoolYear2 - g + 1 != userFilter) continue;
    any = true;
    // The length test keeps two-digit grades out of grade 1: "110203" passes for grade 11, but is
    // too long for grade 1.
    pass = pass && sortField.startsWith(QString::number(g)) && (g >= 10 || sortField.size() == 5);
  }
  return any && pass;
}

}  // namespace

QStringList BuildSeisanRows(const QList<QStringList>& userGrid, const QStringList& sortFields) {
  QStringList out;
  for (qsizetype r = 1; r < userGrid.size() && !userGrid[r].value(1).isEmpty(); ++r) {
    const QStringList& c = userGrid[r];
    if (c.value(0).isEmpty()) continue;
    const int position = c.value(1).toInt() - 1;
    // The row number counts from 1, so "3" takes sortFields[2]. A missing field becomes "00000",
    // which passes only the choice of all users.
    QString line = position >= 0 && position < sortFields.size() && !sortFields[position].isEmpty()
                       ? sortFields[position]
                       : QStringLiteral("00000");
    for (qsizetype k = 2; k < c.size() && k <= 51 && !c[k].isEmpty(); ++k) {
      if (k <= 6) {
        line += QLatin1Char(',') + c[k];
        continue;
      }
      // A working copy for finding the item number; the line gets the cell's own text.
      QString work = c[k] + QChar(0x3000);
      work.replace(QLatin1Char('/'), QLatin1Char(','));
      const QStringList f = work.split(QLatin1Char(','));
      QString triple = QStringLiteral("/:0/:0/:0");
      if (f.size() > 1) {
        RecordPlace place;
        const int rc = ReadZentorySlotOverdue(WholeNumber(f[0]), place);
        // Leaves the loop over the items, not the row: the line still goes out with the items
        // before this one.
        if (rc == -4) break;
        QString units;
        if (rc == 1 && store::ReadLsyosiRecord(place.file, place.record, units) == 0) {
          const ItemFields item = ParseItemRecord(units);
          triple = QStringLiteral("/:") + item.listPrice + QStringLiteral("/:") + item.priceExTax + QStringLiteral("/:") + item.priceInTax;
        }
      }
      line += QLatin1Char(',') + c[k] + triple;
    }
    out << line;
  }
  return out;
}

QList<QStringList> FillSeisanGrid(const QStringList& rows, int userFilter, int schoolYear2) {
  QList<QStringList> grid;
  int n = 0;
  for (const QString& raw : rows) {
    if (raw.isEmpty()) continue;
    const QStringList f = CleanItemText(raw, 1).split(QLatin1Char(','));
    if (f.size() < 5 || !PassesFilter(f[0], userFilter, schoolYear2)) continue;
    if (++n > 3000) break;
    // The number stands twice because column 0 is changed by marking and renumbering while column
    // 1 stays. f[1] lands in column 2 and the first item, f[6], in column 7.
    QStringList row{QStringLiteral(" ") + QString::number(n), QStringLiteral(" ") + QString::number(n)};
    row += f.mid(1);
    grid << row;
  }
  return grid;
}

QPair<int, qint64> SeisanRowTotals(const QStringList& row, int priceEntry, int rate) {
  int count = 0;
  qint64 sum = 0;
  for (qsizetype k = 7; k < row.size() && k <= 150; ++k) {
    if (row[k].isEmpty()) continue;
    QString t = row[k];
    const QStringList f = t.replace(QStringLiteral("/:"), QStringLiteral(",")).split(QLatin1Char(','));
    // One text and three prices make four pieces; "12/A/B/:1500/:1400/:1540" splits into "12/A/B",
    // 1500, 1400 and 1540. An item cell edited into another form is neither counted nor charged.
    if (f.size() != 4) continue;
    const int price = WholeNumber(f[1 + qBound(0, priceEntry, 2)]);
    ++count;
    // Each item is cut to a whole amount before adding, as in ParseSeisanItem: two items of 1501
    // at rate 50 give 750 + 750 = 1500. The product is 64 bits wide.
    sum += qint64(rate) * price / 100;
  }
  return {count, sum};
}

SeisanItem ParseSeisanItem(const QString& item, int priceEntry, int rate) {
  QString t = item;
  // "/:" has to go before the single "/", otherwise a colon would stay in front of each price and
  // WholeNumber would give 0.
  t.replace(QStringLiteral("/:"), QStringLiteral(","));
  t.replace(QLatin1Char('/'), QLatin1Char(','));
  const QStringList f = t.split(QLatin1Char(','));
  SeisanItem out;
  // Number, title, one more piece and three prices are needed, so the price stands at 3 +
  // priceEntry. With fewer pieces all three results stay empty.
  if (f.size() < 6) return out;
  out.materialNumber = f[0];
  out.title = f[1];
  out.charge = QString::number(qint64(rate) * WholeNumber(f[3 + qBound(0, priceEntry, 2)]) / 100);
  return out;
}

QStringList SeisanStatementLines(const QList<QStringList>& grid, int mode, bool preview, int priceEntry, int rate,
                                 const QString& schoolName, const QString& todayText) {
  QStringList out;
  out << (mode == 1 ? QStringLiteral("未返却図書精算書") : (preview ? QStringLiteral("2,1,") : QStringLiteral("2,0,")));
  out << schoolName + QLatin1Char(',') + todayText << QString();
  for (qsizetype r = 0; r < grid.size() && r <= 1999; ++r) {
    const QStringList& c = grid[r];
    // Column 2 is filled in the header row too, so only a missing borrower ends the list.
    if (c.value(2).isEmpty()) break;
    if (c.value(0).isEmpty()) continue;
    QString line = c.mid(1, 6).join(QLatin1Char(','));
    if (r == 0) {
      line += QStringLiteral(",精算額合計,精算資料（貸出残を繰り返す）");
    } else {
      line += QLatin1Char(',') + QString::number(SeisanRowTotals(c, priceEntry, rate).second);
      for (qsizetype k = 7; k < c.size() && k <= 150; ++k) {
        // Items left out are empty cells in the grid and take no place in the statement.
        if (c[k].isEmpty()) continue;
        QString item = CleanItemText(c[k], 0);
        if (item.startsWith(QLatin1Char('+'))) item.remove(0, 1);
        const SeisanItem s = ParseSeisanItem(item, priceEntry, rate);
        line += QLatin1Char(',') + s.materialNumber + QLatin1Char(',') + s.title + QLatin1Char(',') + s.charge;
      }
    }
    out << line;
  }
  return out;
}

}  // namespace lx::tien
