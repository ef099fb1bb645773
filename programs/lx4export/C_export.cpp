/*
 * Supplies the description the program frame starts with and the operations on the preview list:
 * an export fills it, chosen rows are taken out, and what remains is written to a file.
 */
#include "C_export.h"

#include <algorithm>

#include "menus/DataExchangeInfo.h"

extern const char kLxBuildText[];

namespace lx::exportprog {

const frame::ProgramInfo& ExportProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i = menus::DataExchangeProgramInfo(504, QStringLiteral("lx4export"), kExportCaption, kLxBuildText,
                                                          {kMainWindowState, kDataWindowState});
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    i.helpItems.download = QStringLiteral("このメニューの最新版をダウンロードする");
    i.helpItems.versionName = "N5";
    i.helpItems.downloadName = "N6";
    i.helpItems.manualName = "Wen1";
    i.helpItems.resetName = "N8";
    i.helpItems.rememberName = "N9";
    return i;
  }();
  return info;
}

int CExport::Run(QString& message, const ExportProgress& progress) {
  return RunExport(session, options, preview, message, progress);
}

void CExport::RemoveLines(QList<int> rows) {
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  for (const int r : rows)
    if (r >= 0 && r < preview.size()) preview.removeAt(r);
}

QString CExport::WriteFile(const QString& path, bool* written) const {
  const bool ok = WriteExportFile(path, preview) == 0;
  if (written) *written = ok;
  return path + (ok ? kWrittenSuffix : kNotWrittenSuffix);
}

}  // namespace lx::exportprog
