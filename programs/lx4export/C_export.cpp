#include "C_export.h"

#include <algorithm>

#include "menus/WebBuildList.h"

extern const char kLxBuildText[];

namespace lx::exportprog {

const frame::ProgramInfo& ExportProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 504;
    i.fileName = QStringLiteral("lx4export");
    i.caption = kExportCaption;
    i.mutexName = QStringLiteral("lx4export504");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{kMainWindowState, kDataWindowState};
    i.tanmatuReader = frame::TanmatuReader::Number;
    i.readsSchoolSettings = false;
    i.startEvent = 1;
    i.logsEndLine = false;
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    i.helpItems.download = QStringLiteral("このメニューの最新版をダウンロードする");
    i.helpItems.manual = QStringLiteral("Wenマニュアルを表示");
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    const QString base = menus::MakerWebBase();
    i.downloadAddress = base + QStringLiteral("lx4/lx4export.exe");
    i.manualAddress = base + QStringLiteral("manual4/lx4export.pdf");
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
