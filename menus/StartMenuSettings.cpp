/*
 * Reads the terminal settings into a grid, repairs it, derives the start menu's options and writes
 * changed lines back. LoadStartMenuSettings fills the grid cells and savedLines together;
 * SaveStartMenuOptions later compares each row's LineOf with savedLines to find what to write. The
 * same grid must therefore be kept from loading to saving.
 */
#include "menus/StartMenuSettings.h"

#include <QFileInfo>
#include <QMap>

#include "frame/TanmatuSettings.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::menus {
namespace {
using platform::FieldInt;

// Fills in only an empty value. Column 0 is set as well, because LineOf treats a row without it as
// empty.
void Repair(TanmatuGrid& grid, int code, StartMenuOptions& o) {
  if (!grid.At(code, 1).isEmpty()) return;
  grid.At(code, 0) = QString::number(code);
  grid.At(code, 1) = QStringLiteral("0");
  o.changed = true;
}

// Monday comes first, so index d belongs to grid column d + 1, in step with dayOfWeek.
const char* const kDayNames[7] = {"月 ", "火 ", "水 ", "木 ", "金 ", "土 ", "日 "};
}  // namespace

QString BackupSetName(int set) {
  static const char* const names[6] = {"しない", "セット１", "セット２", "セット３", "セット４", "セット５"};
  return set >= 0 && set <= 5 ? QString::fromUtf8(names[set]) : QString();
}

int LoadStartMenuSettings(frame::Session& session, int mode, int startArgument, TanmatuGrid& grid,
                          StartMenuOptions& o, const std::function<bool(QChar)>& driveExists) {
  const int weekday = platform::Today().dayOfWeek();  // Monday 1 .. Sunday 7
  const QString folder = platform::MapPath(kLocalSettingsFolder);
  if (!QFileInfo(folder).isDir()) {
    platform::MakeFolders(folder);
    // A folder just created holds no settings yet, so this is reported like a missing file.
    return -1;
  }
  QStringList lines;
  const frame::TanmatuFile read = frame::ReadTanmatuFile(lines);
  if (read == frame::TanmatuFile::Missing) return -1;
  o.fileUnreadable = read == frame::TanmatuFile::Unreadable;
  // Happens in mode 0 too, so a grid in use must not be passed just to get the terminal number.
  grid.Clear();
  if (mode == 0) {
    for (const QString& line : lines) {
      const QStringList f = platform::SplitCommaText(line);
      if (f.size() < 2 || FieldInt(f[0]) != 0) continue;
      o.terminalNumber = FieldInt(f[1]);
      return 0;
    }
    return 0;
  }
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const int code = FieldInt(f[0]);
    // At does no range check, so codes outside the 200 rows must be dropped here.
    if (code < 0 || code >= kGridRows) continue;
    grid.At(code, 0) = f[0];
    // Keeps the raw text, not the split fields. A line "19,1" differs from LineOf's "19,1," and so
    // counts as changed at the next save.
    if (code < 100) grid.savedLines[static_cast<size_t>(code)] = line;
    for (int i = 1; i < f.size() && i < kGridColumns; ++i) {
      // Values end at the first empty field, the same rule by which LineOf writes them.
      if (f[i].isEmpty()) break;
      grid.At(code, i) = f[i];
    }
  }
  o.changed = false;
  // A missing number stays missing: a file re-created without one is never the main terminal.
  for (int code : {19, 21}) Repair(grid, code, o);
  if (!grid.At(22, 2).isEmpty() && grid.At(22, 2) != QLatin1String("0")) {
    o.backupVersionMessage = true;
    grid.At(22, 1) = QStringLiteral("0");
  }
  if (grid.At(22, 1).isEmpty()) {
    o.backupSet = 0;
    grid.At(22, 1) = QStringLiteral("0");
  } else {
    o.backupSet = FieldInt(grid.At(22, 1));
    // A set outside 1 to 5 turns the backup off: "7" becomes "0".
    if (o.backupSet < 1 || o.backupSet > 5) {
      o.backupSet = 0;
      grid.At(22, 1) = QStringLiteral("0");
    }
  }
  grid.At(22, 0) = QStringLiteral("22");
  // Set whatever the file held; SaveStartMenuOptions still writes nothing when no line differs.
  o.changed = true;
  for (int code : {23, 24, 25}) Repair(grid, code, o);

  // Backup plan of today.
  o.backupDue = false;
  o.backupDrive = QChar();
  o.backupSchedule.clear();
  o.backupDriveLabel.clear();
  if (o.backupSet == 0) {
    o.backupLabel = QStringLiteral("バックアップ ") + BackupSetName(0);
  } else {
    // Set 1 has row 62 and set 5 row 66. The weekday is the column, so Wednesday under set 3 is
    // row 64, column 3.
    const int row = 61 + o.backupSet;
    for (int d = 0; d < 7; ++d)
      o.backupSchedule += QString::fromUtf8(kDayNames[d]) + grid.At(row, d + 1) + (d < 6 ? QStringLiteral(":/") : QStringLiteral(":"));
    const QString today = grid.At(row, weekday);
    o.backupDriveLabel = today + QLatin1Char(':');
    QString suffix;
    // Tests the text before taking its first character, and a missing driveExists means no backup
    // today.
    if (!today.isEmpty() && today != QLatin1String("0") && driveExists && driveExists(today[0])) {
      o.backupDue = true;
      o.backupDrive = today[0];
      suffix = QStringLiteral(" ﾄﾞﾗｲﾌﾞ ") + today + QLatin1Char(':');
    } else {
      suffix = QStringLiteral(" 本日なし");
    }
    o.backupLabel = QStringLiteral("バックアップ ") + BackupSetName(o.backupSet) + suffix;
  }

  o.terminalNumber = grid.At(0, 1).isEmpty() ? frame::kUnnumberedTerminal : FieldInt(grid.Value(0));
  o.touchMode = FieldInt(grid.Value(19));

  const int n = FieldInt(grid.Value(21));
  int top = n;
  int tab = 1;
  // A two-digit value holds page kind and tab: 13 gives top 1 and tab 3. A single digit, such as
  // 2, is the page kind alone.
  if (n > 10) {
    tab = n % 10;
    top = n / 10;
  }
  // Arguments 1 to 8 are the numbers of currentPage: 4 gives top 1 and tab 3, which below becomes
  // page 4 again.
  if (startArgument > 0) {
    if (startArgument == 1) top = 0;
    else if (startArgument <= 7) { top = 1; tab = startArgument - 1; }
    else if (startArgument == 8) top = 2;
    else top = 0;
  }
  // Checked after both sources, so neither the file nor the argument can lead to a page that does
  // not exist.
  if (top < 0 || top > 2) top = 0;
  if (tab < 1 || tab > 6) tab = 1;
  o.topPage = top;
  o.categoryTab = tab;
  o.currentPage = top == 0 ? 1 : (top == 1 ? tab + 1 : 8);

  o.terminalAuthentication = frame::TanmatuLoginOn(read, lines);
  for (int k = 1; k <= 12; ++k) {
    // Stays -1 for an empty value or one outside 0 to 699. Code k fills entry k - 1.
    int m = -1;
    if (!grid.Value(k).isEmpty()) {
      const int v = FieldInt(grid.Value(k));
      if (v >= 0 && v <= 699) m = v;
    }
    o.buttons[static_cast<size_t>(k - 1)] = m;
  }
  o.clockAtStart = grid.Value(61) == QLatin1String("1");
  // A file that could not be read is left as it is.
  o.saveResult = o.changed && !o.fileUnreadable ? SaveStartMenuOptions(session, grid) : 0;
  return 0;
}

// Writes the row number, not the text of column 0, and ends with a comma: row 21 with value 13
// gives "21,13,".
QString TanmatuGrid::LineOf(int row) const {
  if (At(row, 0).isEmpty()) return QString();
  QString line = QString::number(row) + QLatin1Char(',');
  for (int col = 1; col <= 10; ++col) {
    if (At(row, col).isEmpty()) break;
    line += At(row, col) + QLatin1Char(',');
  }
  return line;
}

QStringList StartMenuSettingsLines(const TanmatuGrid& grid) {
  QStringList lines;
  for (int row = 0; row < 100; ++row)
    if (!grid.At(row, 0).isEmpty()) lines.append(grid.LineOf(row));
  return lines;
}

int SaveStartMenuOptions(frame::Session& session, TanmatuGrid& grid) {
  QMap<int, QString> changed;
  for (int row = 0; row < 100; ++row) {
    if (row == kLoginSwitchCode) continue;
    const QString line = grid.LineOf(row);
    // A row that has been emptied gives an empty text here, which differs from its saved line and
    // is passed on as a change.
    if (line != grid.savedLines[static_cast<size_t>(row)]) changed.insert(row, line);
  }
  if (changed.isEmpty()) return 0;
  const int r = frame::ReplaceTanmatuLines(session, changed);
  // Remembered only after success, so that rows of a failed save still count as changed next time.
  if (r == 0)
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) grid.savedLines[static_cast<size_t>(it.key())] = it.value();
  return r;
}

// Matches the decoding in LoadStartMenuSettings: page 3 gives "12", read back as top 1 and tab 2,
// which is page 3.
QString TopPageCodeValue(int page) {
  if (page >= 2 && page <= 7) return QString::number(9 + page);
  if (page == 8) return QStringLiteral("2");
  return QStringLiteral("0");
}

}  // namespace lx::menus
