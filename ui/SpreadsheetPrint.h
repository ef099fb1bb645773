#pragma once
// Printing the print data file of a workbook.
//
// The suite prints lists by writing a print data file under C:\LX4FPTMP and opening "its workbook". The
// workbooks are the suite's own (printing/Workbooks.h): the data file is read and printed at once, shown in
// a print preview when the file's preview flag is 1, else printed on the default printer (ui/WorkbookPages.h;
// LX_PRINT_PDF writes the pages into that PDF file instead).
//
// A school may keep its own macro workbook in the program folder \LX4\Bin: when the workbook is there (the
// .ods one for terminal setting 49 = 1, else the .xls one), it is opened in the spreadsheet program instead,
// and only then is the note to run its macro shown. The spreadsheet program is $LX_SPREADSHEET when set (a
// program path or a name looked up on PATH), else LibreOffice's "soffice"; it is started with the workbook's
// path as its one argument, not waited for and never through a shell. Failures are reported in Japanese.
#include <QString>

class QWidget;

namespace lx::ui {

constexpr int kWorkbookOpened = 0;
constexpr int kWorkbookMissing = -1;     // no such workbook in \LX4\Bin
constexpr int kSpreadsheetMissing = -2;  // no spreadsheet program, or it could not be started
constexpr int kPrintFailed = -3;         // our own print: the data could not be read or printed

// The suite path of a workbook ("LX4fpuser" and code 49 = 1 give \LX4\Bin\LX4fpuser.ods).
QString PrintWorkbookPath(const QString& workbook, int spreadsheetCode);
// Whether the school keeps its own workbook of that name in \LX4\Bin.
bool SchoolWorkbookExists(const QString& workbook, int spreadsheetCode);
// Prints the workbook's data (or opens the school's own workbook); on a failure shows the message and
// returns its code. kWorkbookOpened when printed, previewed or opened.
int OpenPrintWorkbook(QWidget* owner, const QString& workbook, int spreadsheetCode);

// The note the programs show before the workbook opens.
inline const QString kRunPrintMacroText = QStringLiteral(
    "Excelが開いたら、マクロを実行して下さい。\n印刷マクロが実行できない場合は、Excelの\n"
    "設定を変更しなければならない場合があります。\n（ヘルプを参照して下さい。）");
// OpenPrintWorkbook, with kRunPrintMacroText shown first when the school's own workbook is opened.
int OpenPrintWorkbookAfterNote(QWidget* owner, const QString& workbook, int spreadsheetCode);

}  // namespace lx::ui
