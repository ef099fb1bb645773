#pragma once
// The terminal settings file C:\LX4LENV\ltanmatu.txt of this PC.
//
// A settings text file (CP932, CR LF) of comma-text lines, one per code 0..99: field 0 the code, then its
// values. Readers compare field 0 as text ("0", "19", "49": a code written "00" is not code 0).
//   0   terminal number (0 main terminal, 1..9 further terminals)
//   19  touch mode (1 shows the touch panels)
//   20  the login on this PC ("1" on, "0" off; written only by the terminal settings program)
//   49  spreadsheet program of the print macros (0 Excel, 1 LibreOffice)
// Whole-file writers and writers of a few codes serialise through the lock "ltanmatu" (lock mode above 0).
#include <QMap>
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::frame {

inline const QString kTanmatuSettingsPath = QStringLiteral("C:\\LX4LENV\\ltanmatu.txt");
inline constexpr char kTanmatuSettingsLock[] = "ltanmatu";
// Shown when a reader created the missing file.
inline const QString kTanmatuInitialisedText = QStringLiteral("この端末の端末設定ファイルを初期化しました。");

// Shown when the file is there but cannot be read: it is left as it is and the program runs on defaults.
inline const QString kTanmatuUnreadableText = QStringLiteral(
    "この端末の端末設定ファイル（C:\\LX4LENV\\ltanmatu.txt）を読み込めません！\n"
    "ファイルはそのままにして、既定の設定で続けます。");
// The terminal number of a file without a code-0 line: a terminal, never the main terminal.
inline constexpr int kUnnumberedTerminal = -1;
// Larger than any terminal file; a larger one is damaged and counts as unreadable.
inline constexpr qint64 kTanmatuMaxBytes = 1 << 20;

// The full default set and the minimal default set as the programs name them; a missing file is created
// from a default set through NewTerminalSet.
QStringList TanmatuFullDefaultSet();
QStringList TanmatuMinimalDefaultSet();

// The lines a missing file is created with from a program's default set: without the code-0 line (a new file
// makes no PC the main terminal) and with code 20 "1" (the login stays on).
QStringList NewTerminalSet(const QStringList& defaults);

enum class TanmatuFile { Read, Created, Unreadable, Missing };
// The one bounded reading of the file, which every reader goes through: Read (`lines` as they stand), Missing,
// or Unreadable (there but not readable: no rights, a folder or a device in its place, past kTanmatuMaxBytes).
// Creates nothing.
TanmatuFile ReadTanmatuFile(QStringList& lines);

// ReadTanmatuFile for the programs that run on the file's codes. Read: `lines` as they stand. Missing: the
// file is created from NewTerminalSet(defaults) and `lines` gets that set (Created, also when the write
// failed). Unreadable: the file is left as it is and `lines` gets NewTerminalSet(defaults) in memory only
// (show kTanmatuUnreadableText).
TanmatuFile LoadTanmatuLines(QStringList& lines, const QStringList& defaults);
// The same through the session: the message of a created or an unreadable file is shown.
TanmatuFile LoadTanmatuLines(Session& session, QStringList& lines, const QStringList& defaults,
                             const QString& createdText = kTanmatuInitialisedText);

// The number of the first code-0 line, kUnnumberedTerminal without one.
int TanmatuTerminalNumber(const QStringList& lines);
// The login switch of code 20: off only when the lines hold exactly one code-20 line and its value is "0";
// on for "1", and for a file that holds no valid switch (no code-20 line, an empty or other value such as
// "01", the switch given twice).
bool TanmatuLoginSwitch(const QStringList& lines);
// Code 20 of this PC's file; on also when the file is missing or cannot be read. Writes nothing.
bool TanmatuLoginOn();
// The switch of a reading: on unless the file was read and its lines turn it off.
bool TanmatuLoginOn(TanmatuFile read, const QStringList& lines);

// Reads codes 0, 19 and 49 into the session (LoadTanmatuLines with the full default set). Returns 0.
int ReadTanmatuSettings(Session& session);
// Reads code 0 into the terminal number (LoadTanmatuLines with the minimal default set).
void ReadTanmatuNumber(Session& session);

// Reads code 0 into the terminal number without creating a missing file. 0 read (a file without a code-0
// line gives kUnnumberedTerminal), -1 when the file is missing or cannot be read (the number keeps its value).
int ReadTanmatuNumberIfPresent(Session& session);

// Writes `lines` as a new terminal settings file, creating C:\LX4LENV. True when written.
bool WriteTanmatuSet(const QStringList& lines);

// Saves the codes the terminal settings program edited: one line per code 0..99 that has a value, each field
// followed by a comma, at most ten fields, ending at the first empty field. Under the lock "ltanmatu" (lock
// mode above 0) the file is read again and only the codes whose line differs between `loaded` (as read at
// start) and `codes` are changed, so codes another program of this PC wrote meanwhile stay. 0 written, -999
// lock not obtained, -1 failure.
int SaveTanmatuSettings(Session& session, const QMap<int, QStringList>& loaded, const QMap<int, QStringList>& codes);

// For programs that own a few codes: replaces the line of each code in `codeLines` (code -> whole line) or
// appends it, keeping every other line; an empty line takes the code's line out. Under the lock "ltanmatu"
// (lock mode above 0) from the read to the write. A missing file is created with just these lines, or, when
// `setWhenMissing` is given, from that set with these lines replaced (`wasMissing` tells which happened).
// 0 written, -999 lock not obtained, -1 failure.
int ReplaceTanmatuLines(Session& session, const QMap<int, QString>& codeLines,
                        const QStringList& setWhenMissing = {}, bool* wasMissing = nullptr);

}  // namespace lx::frame
