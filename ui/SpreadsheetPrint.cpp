#include "ui/SpreadsheetPrint.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "platform/Launch.h"
#include "platform/Paths.h"
#include "ui/MessageBox.h"

namespace lx::ui {

QString PrintWorkbookPath(const QString& workbook, int spreadsheetCode) {
  return QStringLiteral("\\LX4\\Bin\\") + workbook + (spreadsheetCode == 1 ? QStringLiteral(".ods") : QStringLiteral(".xls"));
}

int OpenPrintWorkbook(QWidget* owner, const QString& workbook, int spreadsheetCode) {
  const QString suitePath = PrintWorkbookPath(workbook, spreadsheetCode);
  const QString native = platform::IsSafeName(workbook) ? platform::MapPath(suitePath) : QString();
  if (native.isEmpty() || !QFileInfo(native).isFile()) {
    ShowMessage(owner, QStringLiteral("印刷用のワークブック %1 が見つかりません！\n"
                                      "印刷用マクロの最新版をダウンロードして、LX4\\Bin フォルダーに保存して下さい。")
                           .arg(QFileInfo(suitePath.mid(suitePath.lastIndexOf(QLatin1Char('\\')) + 1)).fileName()));
    return kWorkbookMissing;
  }
  QString program = qEnvironmentVariable("LX_SPREADSHEET");
  if (program.isEmpty()) program = QStringLiteral("soffice");
  const QString found = QFileInfo(program).isAbsolute() ? program : QStandardPaths::findExecutable(program);
  if (found.isEmpty() || !QFileInfo(found).isExecutable() ||
      platform::StartProgramFile(found, {native}, platform::StartKind::GoOn) <= 0) {
    ShowMessage(owner, QStringLiteral("表計算ソフトが見つからないため、印刷用のワークブックを開けませんでした！\n"
                                      "LibreOffice（soffice）がインストールされているか確認して下さい。"));
    return kSpreadsheetMissing;
  }
  return kWorkbookOpened;
}

int OpenPrintWorkbookAfterNote(QWidget* owner, const QString& workbook, int spreadsheetCode) {
  ShowMessage(owner, kRunPrintMacroText);
  return OpenPrintWorkbook(owner, workbook, spreadsheetCode);
}

}  // namespace lx::ui
