#pragma once
// The rules behind the counter's menus: the launches of the other programs, the tail rule of the
// barcode-format panel and its entry in the system settings, the image backup of the data trees, the
// detailed loan-log switch and the print-macro download. The window (U_counter.cpp, MenuPanels.cpp) calls
// these and shows what they return.
#include <QString>

#include "C_counter.h"
#include "circulation/CounterBackup.h"
#include "circulation/CounterBarcodePanel.h"
#include "platform/Launch.h"

namespace lx::counter {

using circulation::kSystemSettingsLockedText;
using circulation::kSystemSettingsNotFoundText;
using circulation::kSystemSettingsNotWrittenText;
using circulation::kSystemSettingsUpdatedText;
using circulation::kBackupChooseText;
using circulation::kBackupDoneText;
using circulation::kBackupFailedText;
using circulation::kBackupNoticeText;

// ---- launches -----------------------------------------------------------------------------------------
// One launch of the menu: the program's file name, its argument text, how it is started, and the event code
// of the "終了" line written (with the launch record line removed) before a start that leaves the counter
// or blocks it; empty for a start beside the counter.
struct MenuLaunch {
  QString program;
  QString argument;
  platform::StartKind kind = platform::StartKind::GoOn;
  QString logEvent;
};
// The launch of a menu item ("N17", "N18", "N20", "N23", "N29", "N30"); `userField` is the lending page's
// user field (N29 passes it, or "k" when it is empty). An empty program for any other item.
MenuLaunch MenuLaunchOf(const QString& item, const QString& userField);
// Writes the log line and removes the launch record line when the launch asks for it, then starts the
// program. The message to show when it could not be started (not installed, not startable), else empty.
QString RunMenuLaunch(CCounter& program, const MenuLaunch& launch, const platform::WaitHooks& hooks = {});

// ---- barcode-format panel: circulation/CounterBarcodePanel.h -------------------------------------------
using circulation::ClickTailRuleBox;
using circulation::ItemDigitModeName;
using circulation::TailRuleBoxes;
using circulation::UserDigitModeName;
using circulation::WriteTailRule;

// ---- maintenance tools --------------------------------------------------------------------------------
// The image backup (circulation/CounterBackup.h), logged 201052.
inline const QString kBackupEventCode = QStringLiteral("201052");
QString BackupDataImage(CCounter& program, const QString& folder);
using circulation::BackupFolderOf;
// N34: turns the detailed loan-log switch over and writes kasikirokulog.txt ("1" or "0"). The new state;
// `written` false when the file could not be written.
bool ToggleDetailedLogSwitch(CCounter& program, bool* written = nullptr);
// The fixed text of the update-history panel.
QString UpdateHistoryText();
// N24: the print-macro workbook on the maker's site by the terminal's spreadsheet kind (1 OpenDocument).
QString MacroWorkbookAddress(int spreadsheetKind);

}  // namespace lx::counter
