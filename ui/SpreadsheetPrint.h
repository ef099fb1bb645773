#pragma once
// Opening the print workbook of a print data file.
//
// The suite prints lists by writing a print data file under C:\LX4FPTMP and opening a macro workbook of the
// program folder \LX4\Bin in the spreadsheet program of terminal setting 49: 1 the .ods workbook, any other
// value the .xls one. The workbook's macro reads the print data. The workbooks are not part of the suite.
//
// The spreadsheet program is $LX_SPREADSHEET when set (a program path or a name looked up on PATH), else
// LibreOffice's "soffice". It is started with the workbook's path as its one argument, not waited for and
// never through a shell. A missing workbook or program is reported to the user in Japanese.
#include <QString>

class QWidget;

namespace lx::ui {

constexpr int kWorkbookOpened = 0;
constexpr int kWorkbookMissing = -1;     // no such workbook in \LX4\Bin
constexpr int kSpreadsheetMissing = -2;  // no spreadsheet program, or it could not be started

// The suite path of a workbook ("LX4fpuser" and code 49 = 1 give \LX4\Bin\LX4fpuser.ods).
QString PrintWorkbookPath(const QString& workbook, int spreadsheetCode);
// Opens the workbook; on a failure shows the message and returns its code.
int OpenPrintWorkbook(QWidget* owner, const QString& workbook, int spreadsheetCode);

// The note the programs show before the workbook opens.
inline const QString kRunPrintMacroText = QStringLiteral(
    "Excelが開いたら、マクロを実行して下さい。\n印刷マクロが実行できない場合は、Excelの\n"
    "設定を変更しなければならない場合があります。\n（ヘルプを参照して下さい。）");
// kRunPrintMacroText shown, then the workbook opened (OpenPrintWorkbook).
int OpenPrintWorkbookAfterNote(QWidget* owner, const QString& workbook, int spreadsheetCode);

}  // namespace lx::ui
