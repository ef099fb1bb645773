/*
 * Reads, creates and updates the settings file of this PC. Readers go through ReadTanmatuFile,
 * whose result keeps a missing file apart from one that is there but unreadable; only a missing
 * one may be created. LoadTanmatuLines builds on it and hands back usable lines in each case, so
 * the session readers can go on with defaults. Those defaults pass through NewTerminalSet before
 * use. Updates take the file's lock: SaveTanmatuSettings merges an edited map, ReplaceTanmatuLines
 * swaps the lines of given codes.
 */
#include "frame/TanmatuSettings.h"

#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "frame/SettingsRewrite.h"
#include "frame/SystemSettings.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::frame {
namespace {

void Notify(Session& session, const QString& text) {
  if (session.showMessage) session.showMessage(text);
}

}  // namespace

// Not to be written as it stands: "0,0" would make the PC the main terminal and "20,0" would turn
// its login off. NewTerminalSet changes both.
QStringList TanmatuFullDefaultSet() {
  return QStringList{
      "0,0",   "1,101", "2,102",   "3,103",     "4,407", "5,7",  "6,502", "7,509", "8,503",
      "9,2",   "10,3",  "11,401",  "12,302",    "19,0",  "20,0", "21,0",  "22,0,0,0", "23,0,0,0,0",
      "24,0",  "25,0",  "31,0",    "32,1",      "34,1",  "35,1", "36,0",  "33,0",  "40,1",
      "41,0",  "42,0",  "43,0",    "44,0",      "45,0",  "46,0", "47,0",  "48,0",  "49,0"};
}

QStringList TanmatuMinimalDefaultSet() {
  return QStringList{"0,0", "20,0", "21,0", "22,0,0", "23,0,0,0,0", "31,1"};
}

bool WriteTanmatuSet(const QStringList& lines) {
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  return platform::SaveTextLines(kTanmatuSettingsPath, lines) == 0;
}

// The minimal set becomes "20,1", "21,0", "22,0,0", "23,0,0,0,0", "31,1". Repeated code 20 lines
// shrink to one in the place of the first, and a set without one, even an empty set, gets it at
// the end.
QStringList NewTerminalSet(const QStringList& defaults) {
  QStringList lines;
  bool login = false;
  for (const QString& line : defaults) {
    const QString code = platform::FieldAt(platform::SplitCommaText(line), 0);
    if (code == QLatin1String("0")) continue;
    if (code == QLatin1String("20")) {
      if (!login) lines.append(QStringLiteral("20,1"));
      login = true;
      continue;
    }
    lines.append(line);
  }
  if (!login) lines.append(QStringLiteral("20,1"));
  return lines;
}

TanmatuFile ReadTanmatuFile(QStringList& lines) {
  const int rc = platform::LoadBoundedTextLines(kTanmatuSettingsPath, lines, kTanmatuMaxBytes, kTanmatuMaxBytes);
  if (rc == 0) return TanmatuFile::Read;
  // Drops whatever a failed load may have left, so callers do not take part of a file for its
  // contents.
  lines.clear();
  // A link to nothing counts as there: it is never replaced.
  const QFileInfo info(platform::MapPath(kTanmatuSettingsPath));
  return rc == -2 || info.exists() || info.isSymLink() ? TanmatuFile::Unreadable : TanmatuFile::Missing;
}

TanmatuFile LoadTanmatuLines(QStringList& lines, const QStringList& defaults) {
  const TanmatuFile got = ReadTanmatuFile(lines);
  if (got == TanmatuFile::Read) return got;
  lines = NewTerminalSet(defaults);
  // This return has to come before the write, or a file that merely could not be read would be
  // replaced by defaults.
  if (got == TanmatuFile::Unreadable) return got;
  WriteTanmatuSet(lines);
  return TanmatuFile::Created;
}

TanmatuFile LoadTanmatuLines(Session& session, QStringList& lines, const QStringList& defaults,
                             const QString& createdText) {
  const TanmatuFile got = LoadTanmatuLines(lines, defaults);
  if (got == TanmatuFile::Created) Notify(session, createdText);
  if (got == TanmatuFile::Unreadable) Notify(session, kTanmatuUnreadableText);
  return got;
}

// The code is compared as text, so "0,3" gives 3 while "00,3" is passed over. A newly created set
// has no code 0 line and gives kUnnumberedTerminal.
int TanmatuTerminalNumber(const QStringList& lines) {
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (!f.isEmpty() && f[0] == QLatin1String("0")) return platform::FieldInt(platform::FieldAt(f, 1));
  }
  return kUnnumberedTerminal;
}

bool TanmatuLoginSwitch(const QStringList& lines) {
  int switches = 0;
  bool off = false;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line, 3);
    if (f.isEmpty() || f[0] != QLatin1String("20")) continue;
    // A second switch makes the file ambiguous, and doubt keeps the login on: "20,0" alone is off,
    // "20,0" twice is on. This is why the loop cannot stop at the first match.
    if (++switches > 1) return true;
    off = platform::FieldAt(f, 1) == QLatin1String("0");
  }
  return !off;
}

bool TanmatuLoginOn(TanmatuFile read, const QStringList& lines) {
  return read != TanmatuFile::Read || TanmatuLoginSwitch(lines);
}

bool TanmatuLoginOn() {
  QStringList lines;
  // Uses the plain reading, so that asking for the switch neither creates the file nor shows a
  // message.
  const TanmatuFile read = ReadTanmatuFile(lines);
  return TanmatuLoginOn(read, lines);
}

int ReadTanmatuSettings(Session& session) {
  QStringList lines;
  // With a file that was read but has no code 49 line, the spreadsheet choice keeps the session's
  // earlier value; touch mode does the same without code 19.
  if (LoadTanmatuLines(session, lines, TanmatuFullDefaultSet()) != TanmatuFile::Read) session.spreadsheet = 0;
  session.terminalNumber = TanmatuTerminalNumber(lines);
  bool seen19 = false, seen49 = false;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.isEmpty()) continue;
    const int value = platform::FieldInt(platform::FieldAt(f, 1));
    if (f[0] == QLatin1String("19") && !seen19) {
      session.touchMode = value;
      seen19 = true;
    } else if (f[0] == QLatin1String("49") && !seen49) {
      session.spreadsheet = value;
      seen49 = true;
    }
    // Stopping early is harmless to the terminal number, which was taken from the whole list
    // before this loop. The first line of each code counts.
    if (seen19 && seen49) break;
  }
  return 0;
}

void ReadTanmatuNumber(Session& session) {
  QStringList lines;
  LoadTanmatuLines(session, lines, TanmatuMinimalDefaultSet());
  session.terminalNumber = TanmatuTerminalNumber(lines);
}

int ReadTanmatuNumberIfPresent(Session& session) {
  QStringList lines;
  if (ReadTanmatuFile(lines) != TanmatuFile::Read) return -1;
  session.terminalNumber = TanmatuTerminalNumber(lines);
  return 0;
}

namespace {
// The limit of ten counts the values and not the code, so a code with twelve values is written
// with its first ten. Keys outside 0..99 are left out.
QStringList CodeLines(const QMap<int, QStringList>& codes) {
  QStringList lines;
  for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
    if (it.key() < 0 || it.key() > 99) continue;
    const QString line = FormatSettingsLine(it.key(), it.value(), 10);
    if (!line.isEmpty()) lines.append(line);
  }
  return lines;
}
}  // namespace

int SaveTanmatuSettings(Session& session, const QMap<int, QStringList>& loaded, const QMap<int, QStringList>& codes) {
  // RewriteChangedLines creates no folder, so on a PC without one it must exist before the save.
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  return RewriteChangedLines(session, kTanmatuSettingsPath, QString::fromLatin1(kTanmatuSettingsLock), kLockSettings,
                             CodeLines(loaded), CodeLines(codes));
}

int ReplaceTanmatuLines(Session& session, const QMap<int, QString>& codeLines, const QStringList& setWhenMissing,
                        bool* wasMissing) {
  ScopedHaitaLock lock(session, QString::fromLatin1(kTanmatuSettingsLock), kLockSettings);
  if (!lock.held()) return -999;
  QStringList lines;
  // Set only once the lock is held; after -999 the caller's variable still has its old value.
  if (wasMissing) *wasMissing = false;
  const TanmatuFile read = ReadTanmatuFile(lines);
  if (read == TanmatuFile::Unreadable) return -1;
  if (read == TanmatuFile::Missing) {
    lines = NewTerminalSet(setWhenMissing);
    if (wasMissing) *wasMissing = true;
  }
  // A working copy from which each code is struck once its line is met; what remains has no line
  // in the file yet. With 19 -> "19,1" and 49 -> "", the lines "0,2", "19,0", "49,0" become "0,2",
  // "19,1".
  QMap<int, QString> pending = codeLines;
  QStringList kept;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    bool removed = false;
    QString replaced = line;
    if (!f.isEmpty()) {
      for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (f[0] == QString::number(it.key())) {
          removed = it.value().isEmpty();
          replaced = it.value();
          // Erasing invalidates the iterator, so both values are taken from it beforehand and the
          // loop is left at once.
          pending.erase(it);
          break;
        }
      }
    }
    if (!removed) kept.append(replaced);
  }
  // A remaining empty entry asked for the removal of a code that was not there, so nothing is
  // appended for it.
  for (auto it = pending.cbegin(); it != pending.cend(); ++it)
    if (!it.value().isEmpty()) kept.append(it.value());
  return WriteTanmatuSet(kept) ? 0 : -1;
}

}  // namespace lx::frame
