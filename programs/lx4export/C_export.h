#pragma once
// The export program lx4export (program code 504): its own state. The export routines, the output file and
// the item selection file are the exporting library's; the program holds the options the window sets.
#include <QString>
#include <QStringList>

#include "exporting/Exports.h"
#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::exportprog {

using namespace lx::exporting;

inline const QString kExportCaption = QStringLiteral("LXBASEV4・データエクスポート");
inline const QString kDataDialogCaption = QStringLiteral("データエクスポート　出力データ");
inline const QString kMainWindowState = QStringLiteral("lxz_export_1");
inline const QString kDataWindowState = QStringLiteral("lxz_export_2");
inline const QString kWrittenSuffix = QStringLiteral(" に出力しました。");
inline const QString kNotWrittenSuffix =
    QStringLiteral(" に出力できませんでした。\n保存先のフォルダーと、ファイルが他のプログラムで開かれていないかを確かめて下さい。");
inline const QString kKeepNumberText = QStringLiteral("登録番号は必ず出力して下さい。");
inline const QString kSelectionSavedText = QStringLiteral("エキスポート設定ファイルを出力しました。");
inline const QString kSelectionMissingText = QStringLiteral("エキスポート設定ファイルが見つかりません！");

const frame::ProgramInfo& ExportProgramInfo();

class CExport {
 public:
  frame::Session session;
  ExportOptions options;
  QStringList preview;  // the lines of the preview dialog

  // Runs the export of the chosen kind into `preview`; `message` gets the text to show (empty when none).
  int Run(QString& message, const ExportProgress& progress = {});
  // Removes the lines at `rows` (any order).
  void RemoveLines(QList<int> rows);
  // Writes the preview lines to `path`: the message to show ("<path> に出力しました。" or why not).
  QString WriteFile(const QString& path, bool* written = nullptr) const;
};

}  // namespace lx::exportprog
