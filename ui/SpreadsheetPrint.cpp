/*
 * Chooses between a workbook the school keeps and the suite's own printing, and reports failures
 * to the user. The school's file is looked for first and wins even over a workbook the suite can
 * print itself; the built-in print is tried only when that file is absent. If neither applies, the
 * user is told which file is missing.
 */
#include "ui/SpreadsheetPrint.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "platform/Launch.h"
#include "platform/Paths.h"
#include "printing/Workbooks.h"
#include "ui/MessageBox.h"
#include "ui/WorkbookPages.h"

namespace lx::ui {

QString PrintWorkbookPath(const QString& workbook, int spreadsheetCode) {
  return QStringLiteral("\\LX4\\Bin\\") + workbook + (spreadsheetCode == 1 ? QStringLiteral(".ods") : QStringLiteral(".xls"));
}

namespace {

// The name is checked before it becomes part of a path. A refused name and a file that is not
// there both give an empty text, so callers need one test only.
QString SchoolWorkbookNative(const QString& workbook, int spreadsheetCode) {
  const QString native =
      platform::IsSafeName(workbook) ? platform::MapPath(PrintWorkbookPath(workbook, spreadsheetCode)) : QString();
  return !native.isEmpty() && QFileInfo(native).isFile() ? native : QString();
}

int PrintOwnWorkbook(QWidget* owner, const QString& workbook) {
  printing::PrintDocument doc;
  // -3 (no data) and -4 (too large) have messages of their own; any other code but 0 lists the
  // data files that should have been readable.
  const int read = printing::ReadWorkbookDocument(workbook, doc);
  if (read != 0) {
    ShowMessage(owner, read == -3   ? QStringLiteral("印刷するデータがありません！")
                       : read == -4 ? printing::PrintDataTooLargeMessage()
                                    : QStringLiteral("印刷データを読み込めませんでした！\n") +
                                          printing::WorkbookDataFiles(workbook).join(QLatin1Char('\n')));
    return kPrintFailed;
  }
  QString error;
  if (!PrintDocumentPages(doc, doc.preview, owner, &error)) {
    ShowMessage(owner, error.isEmpty() ? QStringLiteral("印刷できませんでした！") : error);
    return kPrintFailed;
  }
  // The same code as for an opened workbook, so callers cannot tell the two ways apart.
  return kWorkbookOpened;
}

}  // namespace

bool SchoolWorkbookExists(const QString& workbook, int spreadsheetCode) {
  return !SchoolWorkbookNative(workbook, spreadsheetCode).isEmpty();
}

int OpenPrintWorkbook(QWidget* owner, const QString& workbook, int spreadsheetCode) {
  const QString suitePath = PrintWorkbookPath(workbook, spreadsheetCode);
  const QString native = SchoolWorkbookNative(workbook, spreadsheetCode);
  if (native.isEmpty() && printing::IsOwnWorkbook(workbook)) return PrintOwnWorkbook(owner, workbook);
  if (native.isEmpty()) {
    // The name is cut after the last backslash first, since QFileInfo does not split at
    // backslashes on every platform: \LX4\Bin\LX4fpuser.xls is shown as LX4fpuser.xls.
    ShowMessage(owner, QStringLiteral("印刷用のワークブック %1 が見つかりません！\n"
                                      "印刷用マクロの最新版をダウンロードして、LX4\\Bin フォルダーに保存して下さい。")
                           .arg(QFileInfo(suitePath.mid(suitePath.lastIndexOf(QLatin1Char('\\')) + 1)).fileName()));
    return kWorkbookMissing;
  }
  QString program = qEnvironmentVariable("LX_SPREADSHEET");
  if (program.isEmpty()) program = QStringLiteral("soffice");
  const QString found = QFileInfo(program).isAbsolute() ? program : QStandardPaths::findExecutable(program);
  // The tests run in order, so nothing is started unless an executable was found; a start result
  // of 0 or less counts as a missing program.
  if (found.isEmpty() || !QFileInfo(found).isExecutable() ||
      platform::StartProgramFile(found, {native}, platform::StartKind::GoOn) <= 0) {
    ShowMessage(owner, QStringLiteral("表計算ソフトが見つからないため、印刷用のワークブックを開けませんでした！\n"
                                      "LibreOffice（soffice）がインストールされているか確認して下さい。"));
    return kSpreadsheetMissing;
  }
  return kWorkbookOpened;
}

int OpenPrintWorkbookAfterNote(QWidget* owner, const QString& workbook, int spreadsheetCode) {
  // The note uses the same lookup as OpenPrintWorkbook, which looks again once the note is closed.
  if (SchoolWorkbookExists(workbook, spreadsheetCode)) ShowMessage(owner, kRunPrintMacroText);
  return OpenPrintWorkbook(owner, workbook, spreadsheetCode);
}

}  // namespace lx::ui
