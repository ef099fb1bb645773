#pragma once
// Order sheets (発注伝票): the sheet lines of the orders to order, the bookshop check list of the sheet
// dialog, the print data and per-bookshop CSV files, and the marking of the written orders as ordered.
//
// Sheet line: bookshop entry, order number, title, series, author, publisher, year, price, ISBN (comma text,
// values as the order files store them). The sheet list is kept in the suite's text order.
// Print data C:\LX4FPTMP\lx4fphatdata.$$$ (CP932, CR LF): "1,<preview 1|0>,<school label>,<yyyymmdd>", then
// the sheet lines of one bookshop, in descending text order; read by the workbook lx4fphat (.xls / .ods).
// CSV C:\LX4TMP\<bookshop name>_<yyyymmdd>.csv: "発注データ一覧", the school label, "発注日：<yyyymmdd>", the
// lines as above.
#include <QString>
#include <QStringList>
#include <QVector>

#include "C_hat.h"

namespace lx::hat {

inline const QString kHatPrintDataPath = QStringLiteral("C:\\LX4FPTMP\\lx4fphatdata.$$$");
inline const QString kHatWorkbook = QStringLiteral("lx4fphat");
inline constexpr int kSheetGridRows = 1000;
inline constexpr int kSheetGridColumns = 10;

// The sheet line of an order (CollectUnorderedSheetLines) and the pick line of the individual mode (the
// bookshop cut before its first "_", the author before its first "_(").
QString SheetLine(const QStringList& cells);
QString PickSheetLine(const QStringList& cells);
// Empties the list and adds the sheet line of every order whose status starts with "0". The number added.
int CollectUnorderedSheetLines(const store::OrderBook& book, QStringList& sheetList);
// Drops repeated lines of the list and gives the grid rows it shows (10 cells each: number, bookshop, title,
// series, author, publisher, year, price, ISBN, empty), at most kSheetGridRows.
QVector<QStringList> FillSheetGrid(QStringList& sheetList);

// One entry of the bookshop check list.
struct BookshopCheck {
  QString entry;  // the bookshop's choice-list entry
  int code = 0;
  int count = 0;
  bool checked = true;
  QString Text() const { return entry + QLatin1Char(':') + QString::number(count) + QStringLiteral(" 件"); }
};
// Rebuilds the check list from the grid rows (up to the first row without a number): one checked entry per
// bookshop of the choice list (code above 0) that has lines. The number of lines counted.
int CountSheetLinesPerBookshop(const QStringList& miseList, const QVector<QStringList>& gridRows,
                               QVector<BookshopCheck>& checks);

// The bookshop name of a CSV file name: from the 5th character to the first "_", or five characters when
// there is none. Empty when it cannot name a file (a separator, "..", nothing left).
QString SheetFileBookshopName(const QString& entry);

// What one checked bookshop's output writes.
struct SheetOutput {
  QString entry;
  QString target;        // suite path; empty when the bookshop name cannot name a file
  QStringList lines;     // header and sheet lines
  QStringList numbers;   // the order numbers written
};
// Takes the lines of each checked bookshop out of the sheet list (in list order of the checks, stopping when
// the list is empty) and builds its output; unchecked bookshops keep their lines.
QVector<SheetOutput> TakeSheetOutputs(QStringList& sheetList, const QVector<BookshopCheck>& checks, bool print,
                                      bool preview, const QString& schoolLabel, const HatToday& today);
// Writes one output (an existing file of the name deleted first, the folder made). True when written.
bool WriteSheetOutput(const SheetOutput& output);

// Sets the first order of each written number (value above 0) to "1:発注済み" with the order date. The
// number of orders marked.
int MarkOrdered(store::OrderBook& book, const QStringList& numbers, const QString& todaySlashed);

}  // namespace lx::hat
