#pragma once
// The search-terminal menu's project unit: its identity, the screen settings of the PC and the texts of
// the title screen, owned by main() and handed to the main form.
//
// Screen settings C:\LX4LENV\ken_tanmatu.txt, one record per line, the record code first:
//   0,<picture path>                       background picture; empty for none
//   1,<colour>                             background colour (used without a picture)
//   2,<colour>                             highlight colour, the background of highlighted texts
//   3..7,<highlight>,<font>,<colour>,<size>  title, subtitle, school, credit line, date and time:
//                                            highlight "1" or "0"; font name with "+" for each blank;
//                                            colour and size empty when the text keeps its design
//   8,<f1>,...,<f6>                        menu buttons 1..6: "1" shown, "0" hidden
// Colours are signed decimal values of the form 0x00BBGGRR.
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::kensakutanmatu {

inline const QString kKensakutanmatuCaption = QStringLiteral("LXBASEV4・検索端末メニュー");
inline constexpr int kLaunchCode = 16;  // menu number in the launch record
inline constexpr int kLogCode = 1;      // the start menu's line of the log settings
inline const QString kSettingsPath = QStringLiteral("C:\\LX4LENV\\ken_tanmatu.txt");
inline const QString kShortcutName = QStringLiteral("LXBASE検索");

// Single instance "lx4kensakutanmatu" with the already-running message; no build check, no window state.
const frame::ProgramInfo& KensakutanmatuProgramInfo();

// One text of the title screen: title, subtitle, school, credit line, date and time (records 3..7).
struct TextSetting {
  bool highlighted = false;
  QString fontName;  // with blanks (decoded); empty: the design font
  QString colour;    // signed decimal; empty: the design colour
  QString size;      // points; empty: the design size
  bool HasFont() const { return !fontName.isEmpty() || !colour.isEmpty() || !size.isEmpty(); }
};

struct ScreenSettings {
  QString picture;
  QString background;  // empty: none stored
  QString highlight;
  std::array<TextSetting, 5> texts;
  std::array<bool, 6> menus{true, true, false, true, true, false};  // the check boxes as designed
};

// The six menu buttons: caption (of the check box) and the program with its argument; empty program for
// the buttons that start nothing.
struct MenuButton {
  QString caption;
  QString program;
  QString argument;
};
const std::array<MenuButton, 6>& MenuButtons();

QString EncodeFontName(const QString& name);
QString DecodeFontName(const QString& name);
// A colour as the settings store it (0x00BBGGRR in decimal) and back; an invalid text gives an invalid colour.
QString ColourText(const QColor& c);
QColor ColourFromText(const QString& text);

// Reads the settings file: 0, or -1 when C:\LX4LENV (created then) or the file is missing (the design
// settings stay). Lines of a code with the wrong number of fields are passed over; a menu flag "0" turns a
// button off, "1" leaves it as designed.
int LoadSearchTerminalSettings(ScreenSettings& settings);
// The lines the writer writes, records 0 to 8.
QStringList SearchTerminalSettingsLines(const ScreenSettings& settings);
// Writes the file whole: 0, or -1 when it is not there afterwards.
int SaveSearchTerminalSettings(const ScreenSettings& settings);

// "<yyyy>/<m>/<d> <weekday>" and "<h>:<m>" without leading zeros.
QString DateLabelText(const QDate& date);
QString TimeLabelText(const QTime& time);
// "<school number in three digits>：<school name>".
QString SchoolLabelText(const frame::SchoolValues& school);
// "OSﾊﾞｰｼﾞｮﾝ：<name>".
QString OsLabelText();

// The desktop shortcut of the menu: LXBASE検索.desktop on the user's desktop (platform/Shortcut.h). Created
// when missing: 0 created, 1 already there, -1 not written.
QString ShortcutPath();
int CreateSearchTerminalShortcut();

}  // namespace lx::kensakutanmatu
