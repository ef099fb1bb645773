#pragma once
// The overdue program's list files and print data (CP932, CR LF, no byte-order mark, written whole; fields
// joined by "," unquoted, as the print macros read them):
//   C:\LX4FPTMP\lx4fptiendata.$$$   the loan list (kind 0) for the workbook LX4fptien
//   C:\LX4FPTMP\lx4fptokudata.$$$   reminder letters (kind 1) for the workbook LX4fptoku
// Line 1 is "<kind>,<preview>," in print mode (the list's title in file mode), line 2 the date line.
#include <QString>

#include "platform/CommaText.h"
#include <QStringList>

#include "overdue/LoanTable.h"

namespace lx::overdue {

inline const QString kTienPrintDataPath = QStringLiteral("C:\\LX4FPTMP\\lx4fptiendata.$$$");
inline const QString kTokuPrintDataPath = QStringLiteral("C:\\LX4FPTMP\\lx4fptokudata.$$$");
inline const QString kTienWorkbook = QStringLiteral("LX4fptien");
inline const QString kTokuWorkbook = QStringLiteral("LX4fptoku");
inline const QString kPrintDataFailedText = QStringLiteral("仮ﾌｧｲﾙを作成できませんでした！ ercode=");
inline const QString kFileSaveFailedText = QStringLiteral("ファイルを保存できませんでした！ ercode=");
inline const QString kFileSavedSuffix = QStringLiteral(" に保存しました。");
inline const QString kOpenMacroText = QStringLiteral(
    "Excelが開いたら、マクロを実行して下さい。\n印刷マクロが実行できない場合は、Excelの\n"
    "設定を変更しなければならない場合があります。\n（ヘルプを参照して下さい。）");

// A field of a list file that people open (file mode): quoted, inner quotes doubled, when it holds a comma,
// a quote or a line break. Print data keep their fields as they stand.
using platform::CsvField;

// What the list's head shows: the four totals labels and the texts of the filter choices.
struct ListHead {
  QString todayText;
  QString totals[4];   // Ltkasinum, Lnkasinum, Lckasinum, Lcyoyakunum
  QString sourceText, userText, kindText, sortText;
  bool ascending = true;
  bool withReservations = true;  // the fourth total ("予約数："); the simple edition shows three
};

// The lines of the loan list (OutputOverdueList): mode 0 print data, 1 a file.
QStringList OverdueListLines(const LoanGrid& grid, const ListHead& head, int mode, bool selectedOnly, bool preview);
// The lines of the reminder letters for the ticked loans (PrintTokusoku): one line per run of adjacent
// ticked rows of one user.
QStringList TokusokuLines(const LoanGrid& grid, const QString& schoolName, const QString& todayText, bool preview);

// CleanItemText: mode 0 deletes every comma; mode 1 turns every comma followed by "/" into "/".
QString CleanItemText(const QString& text, int mode);
// The lines of the per-user page (OutputOverdueByUser). `rows` holds the header row first, then one row per
// borrower (0 mark, 1-6 number to overdue count, items from 7). With `tokusoku` (reminder letters) only
// borrowers with an overdue loan, and only their overdue items, without the "+".
QStringList OverdueByUserLines(const QList<QStringList>& rows, int mode, bool tokusoku, bool preview,
                               const QString& schoolName, const QString& todayText);

// Writes the lines (suite or native path) through a temporary file renamed over any file of that name, making
// the folder when it is missing; an old file stays as it was when the write fails. 0 written, -1 otherwise.
int WriteListFile(const QString& path, const QStringList& lines);

}  // namespace lx::overdue
