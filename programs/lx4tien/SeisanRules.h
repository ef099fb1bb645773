#pragma once
// The settlement of lost and unreturned items: the chosen borrowers of the per-user page with a price per
// loan, the borrower's share of it and the statement's print data ("2,<preview>," for the workbook
// LX4fptien).
#include <QList>
#include <QString>
#include <QStringList>

#include "overdue/LoanTable.h"

namespace lx::tien {
// The loan scan, the loan table, the totals and the list lines are shared with the simple overdue program.
using namespace lx::overdue;

// BuildSeisanRows: one line per marked row of the per-user page (header row first in `userGrid`): the
// borrower's sort field from the user index line (`sortFields`, by the row's number), columns 2-6, and each
// item followed by "/:<list price>/:<price without tax>/:<price with tax>" from its holding record
// ("/:0/:0/:0" for a borrowed item or one without a record). A discarded item ends the borrower's items.
QStringList BuildSeisanRows(const QList<QStringList>& userGrid, const QStringList& sortFields);

// The settlement grid rows (FillSeisanGrid): 0 mark and row number, 1 running number, 2-6 borrower, items from
// 7; only lines whose sort field passes the user choice (0 all, 1 pupils, 2 staff, 3 general, else the
// admission year of a grade, with `schoolYear2`).
QList<QStringList> FillSeisanGrid(const QStringList& rows, int userFilter, int schoolYear2);

// ComputeSeisanTotals for one grid row: (items charged, sum of rate x price / 100) with price entry 0 list
// price, 1 without tax, 2 with tax.
QPair<int, qint64> SeisanRowTotals(const QStringList& row, int priceEntry, int rate);

// ParseSeisanItem: material number, title and charge of one item text (without "+").
struct SeisanItem {
  QString materialNumber, title, charge;
};
SeisanItem ParseSeisanItem(const QString& item, int priceEntry, int rate);

// OutputSeisanStatement's lines (mode 0 print data, 1 file); `grid` is the header row then the rows.
QStringList SeisanStatementLines(const QList<QStringList>& grid, int mode, bool preview, int priceEntry, int rate,
                                 const QString& schoolName, const QString& todayText);

}  // namespace lx::tien
