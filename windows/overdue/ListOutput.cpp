/*
 * Runs a caller's list writer on a path under the hourglass and reports a nonzero code to the
 * user. The two ways differ in their result: SaveListToChosenFile tells whether a file was chosen,
 * PrintThroughWorkbook whether the data was written and the workbook step reached.
 */
#include "windows/overdue/ListOutput.h"

#include "menus/MakerPages.h"
#include "overdue/PrintData.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"
#include "ui/SpreadsheetPrint.h"
#include "ui/WaitCursor.h"

namespace lx::overduewindow {

bool SaveListToChosenFile(QWidget* owner, const ListWriter& write) {
  ui::FileDialogOptions o;
  o.defaultExt = QStringLiteral("csv");
  o.filter = QStringLiteral("ＣＳＶファイル|*.csv|テキストファイル|*.txt");
  const ui::FileChoice choice = ui::SaveFileDialog(owner, o);
  if (!choice.ok) return false;
  int rc = 0;
  {
    // The inner block ends the hourglass before a message box opens.
    ui::WaitCursor wait;
    rc = write(choice.path);
  }
  if (rc != 0) ui::ShowMessage(owner, overdue::kFileSaveFailedText + QString::number(rc));
  else ui::ShowMessage(owner, choice.path + overdue::kFileSavedSuffix);
  // Also true after a failed write, whose code the user has already seen.
  return true;
}

bool PrintThroughWorkbook(QWidget* owner, const QString& dataPath, const QString& workbook, int spreadsheet,
                          const ListWriter& write) {
  int rc = 0;
  {
    ui::WaitCursor wait;
    rc = write(dataPath);
  }
  if (rc != 0) {
    ui::ShowMessage(owner, overdue::kPrintDataFailedText + QString::number(rc));
    return false;
  }
  ui::OpenPrintWorkbookAfterNote(owner, workbook, spreadsheet);
  return true;
}

QString WorkbookDownloadAddress(const QString& workbook, int spreadsheet) {
  return menus::WorkbookDownloadAddress(workbook + (spreadsheet == 1 ? QStringLiteral(".ods") : QStringLiteral(".xls")));
}

}  // namespace lx::overduewindow
