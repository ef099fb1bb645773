#pragma once
// What a program tells the frame about itself. The frame's start and close sequences, its version,
// download and manual commands and its window-state files all work from this description, so a program
// carries no copy of a frame routine.
#include <QList>
#include <QString>
#include <QStringList>

namespace lx::frame {

// Which terminal settings reader the program runs while its main form is created.
enum class TanmatuReader {
  Full,             // ReadTanmatuSettings: codes 0, 19, 49; a missing file gets the full default set
  Number,           // ReadTanmatuNumber: code 0; a missing file gets the minimal default set
  NumberIfPresent,  // ReadTanmatuNumberIfPresent: code 0; a missing file stays missing (start menu)
  None,
};

// The frame's help items, and the slots of a help menu's order.
enum class HelpItem { Version, Download, Manual, WindowMenu, Reset, Remember, Separator, ProgramItems };

// The start menu's order: the window submenu first, a separator, then manual, download and version.
inline const QList<HelpItem> kWindowItemsFirstOrder = {HelpItem::WindowMenu, HelpItem::Separator, HelpItem::Manual,
                                                       HelpItem::Download, HelpItem::Version};
// The data exchange programs' order: manual, download, the window submenu, a separator, then version.
inline const QList<HelpItem> kManualFirstOrder = {HelpItem::Manual, HelpItem::Download, HelpItem::WindowMenu,
                                                  HelpItem::Separator, HelpItem::Version};

// The captions of the frame's help items. Programs spell them in more than one way ("Webマニュアルを見る" and
// "WEBマニュアルを見る", "終了状態を記憶" and "終了時の状態を保存"); a program whose menu reads otherwise sets
// its own.
struct HelpItemCaptions {
  QString version = QStringLiteral("バージョン情報");
  QString download = QStringLiteral("このメニューの最新版をダウンロード");
  QString manual = QStringLiteral("Webマニュアルを見る");
  QString windowMenu = QStringLiteral("起動時のウィンドウ表示");
  QString reset = QStringLiteral("オリジナルに戻す");
  QString remember = QStringLiteral("終了状態を記憶");
  // The order of the help menu, top down. The reset and remember items go into the window submenu where the
  // order holds it, and straight into the help menu where it names them alone; the window items are left out
  // when the program remembers no window. Each ProgramItems slot takes the next of the program's own items
  // (AddHelpItems); those left over follow the rest.
  QList<HelpItem> order = {HelpItem::Version, HelpItem::Download, HelpItem::Manual, HelpItem::WindowMenu};
  // Hints of the window submenu and its two items (empty: none).
  QString windowMenuHint, resetHint, rememberHint;
  // The items' object names: those of the program's menu table where it names them, so that no two items of
  // a window share one.
  const char* versionName = "N7";
  const char* downloadName = "N29";
  const char* manualName = "Web1";
  const char* windowMenuName = "N32";
  const char* resetName = "N33";
  const char* rememberName = "N34";
};

struct ProgramInfo {
  int code = 0;              // program code (menu number)
  QString fileName;          // program file without ".exe": "lx4start"
  QString caption;           // main form caption
  QString mutexName;         // single-instance name; empty: several copies may run
  QString alreadyRunningText;  // message of a second start (caption "確認"); empty: it ends silently
  const char* buildText = nullptr;  // the version text embedded in the program file: "Bld.<nnn> <date>"
  QString defaultLogMask = QStringLiteral("11111111");
  // Window-state files of the program's remembered forms, main form first: "lxz_start1" stands for
  // C:\LX4LENV\LXZ\lxz_start1.txt.
  QStringList windowStateNames;
  // A window-state file of another program that is the remember switch ("lxz_start1", the start menu's):
  // while it exists the main form's state is loaded from its own file, applied and written at close (the
  // own file created when missing); while it is missing the main form's state is neither applied nor saved.
  QString rememberSwitchName;
  TanmatuReader tanmatuReader = TanmatuReader::Full;
  bool readsSchoolSettings = true;
  // Compare the own build with the build list at start (when the maker web is allowed and the check is on).
  bool checksBuildAtStart = true;
  // The build list line and the own build the check compares, where they differ from the program code and
  // the version text's build (an older program listed under a code of its own).
  int buildListCode = 0;
  int buildListOwnBuild = 0;
  // Read C:\LX4LENV\readonly.txt at start (programs that refuse writing functions on read-only terminals).
  bool readsReadonlyFlag = false;
  // On a read-only terminal: log to C:\LX4LGS (start menu, catalogue search, kiosk, terminal settings,
  // search-terminal menu) and take no locks (catalogue search, kiosk).
  bool logsLocallyWhenReadOnly = false;
  bool skipsLocksWhenReadOnly = false;
  // The start line is written after the launch record instead of right after the log settings (start menu).
  bool startLineLast = false;
  // The frame writes the start line (false: the program writes it where its own start order has it).
  bool logsStartLine = true;
  // Serial numbers of the common events (the event code is the program code and the serial).
  int startEvent = 0;            // "起動"
  QString startMessage = QStringLiteral("起動");  // message of the start line
  QString endMessage = QStringLiteral("終了");    // message of the end line
  QString startDetail = QStringLiteral("－");  // detail field of the start line ("***" in some programs)
  int endEvent = 0;              // "終了"
  bool logsEndLine = true;       // the close writes the end line
  int updateAtStartEvent = 888;  // "アップデート実行" from the build check at start
  int updateFromMenuEvent = 888; // "アップデート実行" from the download command
  // The program code of the download command's line, where it differs from the program code (an older program
  // that logs under another program's code and lists its builds under its own).
  int updateFromMenuCode = 0;
  HelpItemCaptions helpItems;
  // Addresses on the maker's web service.
  QString downloadAddress;
  QString manualAddress;
};

// The build number of the version text ("Bld.258 2026/12/21" gives 258), 0 when there is none.
int OwnBuild(const ProgramInfo& info);

// The version text shown by the version command: the build line (with a trailing blank), the product name
// and the program file, the maker's line.
QString VersionText(const ProgramInfo& info);

}  // namespace lx::frame
