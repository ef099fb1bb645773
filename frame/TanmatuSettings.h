#pragma once
// The terminal settings file C:\LX4LENV\ltanmatu.txt of this PC.
//
// A settings text file (CP932, CR LF) of comma-text lines, one per code 0..99: field 0 the code, then its
// values. Readers compare field 0 as text ("0", "19", "49": a code written "00" is not code 0).
//   0   terminal number (0 main terminal, 1..9 further terminals)
//   19  touch mode (1 shows the touch panels)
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

// The full default set (36 lines) and the minimal default set (6 lines); both make the PC the main terminal.
QStringList TanmatuFullDefaultSet();
QStringList TanmatuMinimalDefaultSet();

// Reads codes 0, 19 and 49 into the session (stops once all three were seen). When the file is missing it
// writes the full default set, sets the spreadsheet program to 0 and shows kTanmatuInitialisedText. Returns 0.
int ReadTanmatuSettings(Session& session);
// Reads code 0 into the terminal number. When the file is missing it writes the minimal default set and
// shows kTanmatuInitialisedText.
void ReadTanmatuNumber(Session& session);

// Reads code 0 into the terminal number without creating a missing file. 0 read (also when the file has no
// code-0 line; the number keeps its value), -1 when the file is missing.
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
