#pragma once
// The material list's output list: the chosen output items become columns, the rows moved from the
// provisional extraction are keyed by the sort column and ordered, and the list is written as a CSV file
// (mode 0) or as the print data of the workbook LX4fpmoku (mode 1, C:\LX4FPTMP\lx4fpmokudata.$$$).
//
// Output file: "番号," and the heading, then per row its number, "," and the row, with "_" and "/" turned
// into blanks (NormalizeSlashes); every line ends with a comma. A field holding a comma, a quote or a line
// break is quoted. Print data: "0,<preview 1|0>,<today yyyy/m/d>" and the school name in front, unquoted.
// CP932, CR LF.
#include <QList>
#include <QString>
#include <QStringList>

namespace lx::holdinglists {

// The item list of the output-mode panel ("01,登録番号" .. "50,Web所蔵", with two separator lines; item 11
// is not offered) and the 52 headings of the material grid's row 0 (columns 0 to 51, the last empty).
const QStringList& MaterialItemList();
const QStringList& MaterialGridHeadings();

// The output columns of a list of output items.
struct OutputColumns {
  QList<int> items;             // item number (1..50) of each output column, in order
  int sortColumn = 0;           // index of the sort item among the output items (0 when none)
  bool descending = false;      // the sort item's marker is "D"
  bool hasSortItem = false;
  QString sortCaption = QStringLiteral("ソートしない");  // "<item>/昇順" or "<item>/降順"
  QString heading;              // the item names in order, each followed by ","
};
OutputColumns SetUpOutputColumns(const QStringList& outputItems);
// The heading of the output items as "この項目でソート" rebuilds it: the second field of each, with ",".
QString OutputHeading(const QStringList& outputItems);

// The work line of one grid row (`cells` indexed by grid column, column n = item n): each output column's
// cell and a comma, an empty cell as the full-width blank "　".
QString OutputWorkLine(const QStringList& cells, const OutputColumns& columns);

// The output rows of the work lines: each line (its final comma dropped) split; lines of fewer than
// `itemCount` fields are left out; keyed by field `sortColumn` (0 when beyond the items) and ordered as the
// suite's sorted lists order "key,line"; descending takes that order backwards. -1 when itemCount is 0.
int BuildOutputRows(int itemCount, int sortColumn, bool ascending, const QStringList& workLines, QStringList& rows);

inline const QString kMaterialPrintDataPath = QStringLiteral("C:\\LX4FPTMP\\lx4fpmokudata.$$$");

struct MaterialOutputHeading {
  bool preview = false;
  QString today;
  QString schoolName;
};
// The lines written (see above).
QStringList MaterialOutputLines(int mode, const QString& heading, const QStringList& rows,
                                const MaterialOutputHeading& print);
// Writes the output list through a new file renamed over the old one (the print data's folder is made when
// missing). 0 written; -1 no row (nothing written); -2 the file is missing after writing; -3 it could not be
// written (an old file stays as it was).
int OutputMaterialList(int mode, const QString& suitePath, const QString& heading, const QStringList& rows,
                       const MaterialOutputHeading& print);

}  // namespace lx::holdinglists
