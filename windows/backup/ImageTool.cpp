#include "windows/backup/ImageTool.h"

#include "menus/MakerPages.h"

namespace lx::backupwindow {

frame::ProgramInfo ImageToolProgramInfo(int code, const QString& fileName, const QString& caption,
                                        const QString& mutexName, const QStringList& windowStateNames,
                                        const char* buildText) {
  frame::ProgramInfo i;
  i.code = code;
  i.fileName = fileName;
  i.caption = caption;
  i.mutexName = mutexName;
  i.buildText = buildText;
  i.windowStateNames = windowStateNames;
  i.tanmatuReader = frame::TanmatuReader::Number;
  i.readsSchoolSettings = false;
  i.startEvent = 1;
  i.logsEndLine = false;
  i.updateAtStartEvent = 888;
  i.updateFromMenuEvent = 888;
  i.helpItems.manual = QStringLiteral("Wenマニュアルを表示");
  i.helpItems.versionName = "Mversion";  // N7 is an item of the program's own menus
  i.helpItems.download = QStringLiteral("このメニューの最新版をダウンロードする");
  i.helpItems.remember = QStringLiteral("終了時の状態を保存");
  menus::SetMakerAddresses(i);
  return i;
}

}  // namespace lx::backupwindow
