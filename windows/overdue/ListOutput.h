#pragma once
// The overdue programs' list output from a window: to a file the user chooses, or as print data for the
// macro workbook. `write` writes the lines to the path it is given and returns WriteListFile's code.
#include <QString>

#include <functional>

class QWidget;

namespace lx::overduewindow {

using ListWriter = std::function<int(const QString& path)>;

// The save dialog (CSV or text), the hourglass while the list is written, then "<path> に保存しました。" or
// the failure with its code. False when the dialog was cancelled (nothing written, nothing shown).
bool SaveListToChosenFile(QWidget* owner, const ListWriter& write);

// Writes the print data file under the hourglass; on a failure shows it with its code and returns false,
// else prints it through its workbook (OpenPrintWorkbookAfterNote) and returns true.
bool PrintThroughWorkbook(QWidget* owner, const QString& dataPath, const QString& workbook, int spreadsheet,
                          const ListWriter& write);

// The maker's download address of a print workbook: the .ods one for spreadsheet kind 1, else the .xls one.
QString WorkbookDownloadAddress(const QString& workbook, int spreadsheet);

}  // namespace lx::overduewindow
