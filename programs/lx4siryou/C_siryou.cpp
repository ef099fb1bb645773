/*
 * Describes the program to the frame and supplies small helpers for log lines, the print workbook
 * and the lists' file output. The description is built once and then handed out by reference,
 * while the helpers keep no state of their own and pass their arguments on to the frame, menus,
 * platform and ui code.
 */
#include "C_siryou.h"

#include "frame/OpLog.h"
#include "frame/WindowHints.h"
#include "menus/MakerPages.h"
#include "holdinglists/CatalogueOutput.h"
#include "platform/ShellOpen.h"
#include "ui/MessageBox.h"
#include "ui/SpreadsheetPrint.h"

// Declared at global scope on purpose: inside the namespace the same line would name a different
// symbol.
extern const char kLxBuildText[];

namespace lx::siryou {

// The lambda runs on the first call only; later calls return the same object, so the reference
// stays valid until the program ends.
const frame::ProgramInfo& SiryouProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    // The same 103 is written in CSiryou's constructor and in LogSiryou, so the three must change
    // together.
    i.code = 103;
    i.fileName = QStringLiteral("lx4siryou");
    i.caption = kMokurokuCaption;
    i.mutexName = QStringLiteral("lx4siryou103");
    i.alreadyRunningText = QStringLiteral("既に起動しています！");
    i.buildText = kLxBuildText;
    // The page builder loads its window place under the third name, so a rename has to be made
    // there too.
    i.windowStateNames = {QStringLiteral("lxz_siryou_1"), QStringLiteral("lxz_siryou_2"),
                          QStringLiteral("lxz_siryou_3"), QStringLiteral("lxz_siryou_4")};
    i.startEvent = 1;
    i.endEvent = 4;
    i.updateAtStartEvent = 2;
    i.updateFromMenuEvent = 5;
    i.helpItems.manual = QStringLiteral("WEBマニュアルを見る");
    i.helpItems.versionName = "N26";
    i.helpItems.downloadName = "N23";
    i.helpItems.manualName = "WEB1";
    i.helpItems.windowMenuName = "N44";
    i.helpItems.resetName = "N45";
    i.helpItems.rememberName = "N47";
    frame::UseWindowHints(i.helpItems);
    i.helpItems.order = {frame::HelpItem::ProgramItems, frame::HelpItem::Manual,       frame::HelpItem::WindowMenu,
                         frame::HelpItem::Download,     frame::HelpItem::ProgramItems, frame::HelpItem::Version};
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

void LogSiryou(CSiryou& program, int serial, const QString& message, const QString& detail, int kind) {
  frame::AppendOpLog(program.session, kind, frame::EventCode(103, serial), message, detail);
}

void OpenPrintWorkbookDownload(int spreadsheet) {
  platform::OpenAddress(menus::MakerWorkbookAddress(QStringLiteral("LX4fpmoku"), spreadsheet == 1));
}

void OpenMokuWorkbook(QWidget* owner, int spreadsheet) {
  ui::OpenPrintWorkbookAfterNote(owner, holdinglists::kMokuWorkbook, spreadsheet);
}

ui::FileDialogOptions ListFileDialogOptions() {
  ui::FileDialogOptions o;
  o.defaultExt = QStringLiteral("csv");
  o.filter = QStringLiteral("テキストファイル|*.txt|CSVファイル|*.csv|HTMLファイル|*.html");
  // Counted from 1, so 2 selects the CSV entry, in step with the extension above.
  o.filterIndex = 2;
  return o;
}

}  // namespace lx::siryou
