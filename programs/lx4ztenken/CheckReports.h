#pragma once
// The rows of the result grid and the reports of the result processing: the tally summary, the comparison
// summary and the lists, as print data (C:\LX4FPTMP\lx4fptenkendata.$$$, first line "<kind>,<processing>,
// <preview>") or as a file the user chose. Lines are CP932 with CR LF, cells joined by commas; a comma in a
// cell becomes ":" and a blank "_", so that no cell shifts the columns after it.
#include <QList>
#include <QString>
#include <QStringList>

#include "inventory/CheckResults.h"
#include "ui/SpreadsheetPrint.h"

namespace lx::ztenken {

using tenken::CheckResults;
using tenken::ResultFigures;

inline const QString kTenkenPrintDataPath = QStringLiteral("C:\\LX4FPTMP\\lx4fptenkendata.$$$");
inline const QString kTenkenWorkbook = QStringLiteral("LX4fptenken");
inline const QString kPrintDataFailedText = QStringLiteral("仮ﾌｧｲﾙを作成できませんでした！ ercode=");
inline const QString kSaveFailedText = QStringLiteral("保存できませんでした。");
inline const QString kSavedSuffix = QStringLiteral(" に保存しました。");
inline const QString& kRunMacroText = ui::kRunPrintMacroText;

// The ten grid cells of each entry (番号 restarts at 1 for the first entry given): 番号, 登録番号, 書名,
// 出版年, 受入年月日, 費目, 分類, 状態 and two empty cells, from the live holding records, each place
// file read once. An entry that is not three fields is skipped.
QList<QStringList> ResultRows(const QStringList& entries, const QStringList& expenseList);
// The holding-record cells of one row (columns 2..7) from a record text.
void FillResultRow(const QString& text, const QStringList& expenseList, QStringList& row);

// The label texts of one figure set (empty when it was never computed).
struct FigureTexts {
  QString total, lent, checked, missing;
  QString rows[4][3];   // 開架, 閉架, 教科, 除籍: 総数, 点検数, 不明数
  QString unregistered[2];
};
FigureTexts MakeFigureTexts(const ResultFigures& f);

// Everything a report reads.
struct ReportInput {
  int processing = 0;
  QString startDate;
  ResultFigures current, previous;
  std::array<int, 3> counts{};
  QList<QStringList> rows;  // the rows of the result grid's page
};
// kind 0 summary to a file, 1 list to a file, 2 summary as print data, 3 list as print data; preview 0/1
// for print data.
QStringList ReportLines(const ReportInput& in, int kind, int preview);
// A cell as the print data hold it.
QString PrintCell(QString text);
// Deletes the file, writes the lines whole; 0 when the file exists afterwards, else -1.
int SaveReport(const QString& path, const QStringList& lines);

}  // namespace lx::ztenken
