/*
 * Supplies the fixed description of the program that the shared frame works from: code, caption,
 * window state name, start event and help menu. It is built once, on the first call, and handed
 * out by reference afterwards.
 */
#include "C_hukuhon.h"

#include "menus/MakerPages.h"

// Defined by the program that links this file; without a definition there the link fails.
extern const char kLxBuildText[];

namespace lx::hukuhon {

const frame::ProgramInfo& HukuhonProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 13;
    i.fileName = QStringLiteral("lx4hukuhon");
    i.caption = kHukuhonCaption;
    i.buildText = kLxBuildText;
    i.windowStateNames = {QStringLiteral("lxz_hukuhon_1")};
    i.tanmatuReader = frame::TanmatuReader::Number;
    i.readsSchoolSettings = false;
    i.startEvent = 1;
    i.logsEndLine = false;
    i.helpItems.manual = QStringLiteral("WEBのマニュアルを見る");
    i.helpItems.download = QStringLiteral("このメニューの最新版をダウンロードする");
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    // The note on copies (the program's item) first, then manual, download, the window submenu and version.
    i.helpItems.order = {frame::HelpItem::ProgramItems, frame::HelpItem::Manual, frame::HelpItem::Download,
                         frame::HelpItem::WindowMenu, frame::HelpItem::Version};
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

}  // namespace lx::hukuhon
