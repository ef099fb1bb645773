#include "windows/backup/ImageTool.h"

#include "menus/MakerPages.h"

namespace lx::backupwindow {

frame::ProgramInfo ImageToolProgramInfo(int code, const QString& fileName, const QString& caption,
                                        const QString& mutexName, const QStringList& windowStateNames,
                                        const char* buildText) {
  frame::ProgramInfo i = menus::ToolProgramInfo(code, fileName, caption, mutexName, windowStateNames, buildText);
  i.endEvent = 0;  // no end line
  i.tanmatuReader = frame::TanmatuReader::Number;
  i.readsSchoolSettings = false;
  i.logsEndLine = false;
  i.helpItems.manual = QStringLiteral("Wenマニュアルを表示");
  i.helpItems.versionName = "Mversion";  // N7 is an item of the program's own menus
  i.helpItems.download = QStringLiteral("このメニューの最新版をダウンロードする");
  i.helpItems.remember = QStringLiteral("終了時の状態を保存");
  // Manual, download, the window submenu, the update history (the tool's item), then the version.
  i.helpItems.order = {frame::HelpItem::Manual, frame::HelpItem::Download, frame::HelpItem::WindowMenu,
                       frame::HelpItem::ProgramItems, frame::HelpItem::Version};
  return i;
}

}  // namespace lx::backupwindow
