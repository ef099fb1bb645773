/*
 * Keeps the terminal settings as a table of text cells and moves them between the settings file,
 * the form and the save. ReadCommandLine has to run before ReadTanmatuTable, because the start
 * code picks the default set that a missing file is created with. ReadTanmatuTable keeps a second
 * copy in `loaded`; SaveTanmatuTable hands both copies over and renews the second one after a
 * successful write. The functions below them are rules without any window code: they turn stored
 * values into list items, weekday cells, gesture actions and window bounds, and back again.
 */
#include "C_tanmatu.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "menus/Login.h"
#include "menus/MenuCatalogue.h"
#include "platform/CommaText.h"
#include "platform/Drives.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

extern const char kLxBuildText[];

namespace lx::tanmatu {

const frame::ProgramInfo& TanmatuProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 6;
    i.fileName = QStringLiteral("lx4tanmatu");
    i.caption = kTanmatuCaption;
    i.mutexName = QStringLiteral("lx4tanmatu006");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_tanmatu_1")};
    // The program reads and creates the terminal settings file itself, before the frame's start order.
    i.tanmatuReader = frame::TanmatuReader::None;
    i.readsSchoolSettings = false;
    i.readsReadonlyFlag = true;
    i.logsLocallyWhenReadOnly = true;
    i.skipsLocksWhenReadOnly = true;
    i.startEvent = 1;
    i.startDetail = QStringLiteral("***");
    i.endEvent = 999;
    i.updateAtStartEvent = 2;
    i.updateFromMenuEvent = 3;
    return i;
  }();
  return info;
}

int TanmatuTable::Int(int code) const { return platform::FieldInt(At(code, 0)); }

void TanmatuTable::Clear() {
  for (auto& row : cells)
    for (QString& c : row) c.clear();
}

// Element 0 is the program itself, so the start code is element 1, or 0 when there is none. The
// folder is taken now because the form sets it back before it starts the login program.
void CTanmatu::ReadCommandLine(const QStringList& arguments) {
  startCode = arguments.size() > 1 ? platform::FieldInt(arguments[1]) : 0;
  startFolder = QDir::currentPath();
}

QStringList TanmatuDefaultSet(int startCode) {
  // 110 is a numbered terminal with the full menu: "0,1" and all twelve slots. 111 gives "0,2" and
  // the short set, which fills slots 1, 2, 5, 6 and 9 and leaves the others without a line.
  const bool readOnlySet = startCode == 101 || startCode == 111;
  QStringList lines;
  lines << (startCode == 111 ? QStringLiteral("0,2")
                             : (startCode == 101 || startCode == 110 ? QStringLiteral("0,1") : QStringLiteral("0,0")));
  if (readOnlySet) {
    lines << QStringLiteral("1,102") << QStringLiteral("2,502") << QStringLiteral("5,501") << QStringLiteral("6,603")
          << QStringLiteral("9,6");
  } else {
    static const int menus[12] = {101, 102, 103, 105, 501, 502, 6, 401, 201, 202, 204, 7};
    for (int slot = 1; slot <= 12; ++slot)
      lines << QString::number(slot) + QLatin1Char(',') + QString::number(menus[slot - 1]);
  }
  // "20,1": a file made for a PC without one never turns the login off.
  lines << QStringList{"19,0",  "20,1", "21,0", "22,0,0,0", "23,0,0,0,0", "24,0", "25,0", "31,0",
                       "32,1",  "34,1", "35,1", "36,0",     "33,0",       "40,1", "41,0", "42,0",
                       "43,0",  "44,0", "45,0", "46,0",     "47,0",       "48,0", "49,0"};
  return lines;
}

void ParseTanmatuLines(const QStringList& lines, TanmatuTable& table) {
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    // Ten fields are a code and nine values, which fill cells 0..8. A longer line is skipped
    // whole, not cut, so the cell index below stays inside the row.
    if (f.size() < 2 || f.size() > kTableCells) continue;
    bool ok = false;
    const int code = f[0].toInt(&ok);
    if (!ok || code < 0 || code >= kTableRows) continue;
    // "24,1,0" puts "1" into cell 0 and "0" into cell 1 of row 24. A later, shorter line of the
    // same code leaves the further cells of the earlier one standing.
    for (qsizetype i = 1; i < f.size(); ++i) table.At(code, static_cast<int>(i - 1)) = f[i];
  }
}

int ReadTanmatuTable(CTanmatu& program, QString& createdMessage) {
  program.table.Clear();
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  QStringList lines;
  int result = 0;
  // A start that names the PC's situation (101, 110, 111) gives its terminal number; a plain start makes no
  // PC the main terminal: the file made names none until the librarian chooses one in 端末番号.
  const bool situation = program.startCode == 101 || program.startCode == 110 || program.startCode == 111;
  const auto defaults = [&program, situation] {
    const QStringList set = TanmatuDefaultSet(program.startCode);
    return situation ? set : frame::NewTerminalSet(set);
  };
  const frame::TanmatuFile read = frame::ReadTanmatuFile(lines);
  if (read == frame::TanmatuFile::Unreadable) {
    // Present but unreadable: never overwrite it with a default set.
    result = -1;
    lines = defaults();
  } else if (read == frame::TanmatuFile::Missing) {
    lines = defaults();
    result = frame::WriteTanmatuSet(lines) ? 1 : -1;
    createdMessage = program.session.readOnly ? kSubTerminalInitialisedText : frame::kTanmatuInitialisedText;
  }
  ParseTanmatuLines(lines, program.table);
  // The login switch as every program reads it: a file without a valid code 20 shows (and keeps) it on.
  program.table.At(20, 0) = frame::TanmatuLoginOn(read, lines) ? QStringLiteral("1") : QStringLiteral("0");
  // Copied after code 20 was normalised, so that step alone makes no difference between the two
  // tables. After a failure the copy is emptied, and the default rows then count as differing at
  // the next save.
  program.loaded = program.table;
  if (result == -1) program.loaded.Clear();
  program.session.terminalNumber = frame::TanmatuTerminalNumber(lines);
  return result;
}

int CheckAuthenticationState(CTanmatu& program) {
  AuthenticationState& a = program.authentication;
  a.loginUserFile = QFileInfo::exists(platform::MapPath(kLoginUserPath));
  a.menuRightsFile = QFileInfo::exists(platform::MapPath(kMenuRightsPath));
  // The login's own reading: a missing file or record keeps the login on, as the tools find it.
  a.systemSwitch = menus::SystemLoginOn();
  // Starts from 0, so that a lock mode from before this call does not stay behind when the
  // settings cannot be read.
  program.session.lockMode = 0;
  if (frame::ReadSystemSettings(program.session) != 0) return -2;
  return 0;
}

static QMap<int, QStringList> SavedCodes(const TanmatuTable& table) {
  QMap<int, QStringList> codes;
  for (int code = 0; code < 100; ++code) {
    QStringList values;
    // Stops at the first empty cell: a row holding "1", "", "5" yields just "1", and a row with an
    // empty first cell yields no entry.
    for (int cell = 0; cell < kTableCells && !table.At(code, cell).isEmpty(); ++cell) values << table.At(code, cell);
    if (!values.isEmpty()) codes.insert(code, values);
  }
  return codes;
}

int SaveTanmatuTable(CTanmatu& program) {
  const int rc = frame::SaveTanmatuSettings(program.session, SavedCodes(program.loaded), SavedCodes(program.table));
  if (rc == -999) return -1;
  if (rc != 0) return -2;
  // Reached after a successful write. After a refused lock or a failed write `loaded` keeps the
  // old state, so a second try still sees the same differences.
  program.loaded = program.table;
  return 0;
}

QStringList LoadQuickMenuList() {
  QStringList lines;
  QStringList entries;
  if (menus::LoadMenuListLines(lines) != 0) return entries;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() > 2 && f[0] == QLatin1String("+")) entries << f[1] + QLatin1Char(',') + f[2];
  }
  return entries;
}

// The comparison is of texts, so the number in the list must be written without leading zeros. The
// first match wins and comes back whole, number and name together.
QString MenuSlotCaption(const QStringList& entries, int menuNumber) {
  const QString number = QString::number(menuNumber);
  for (const QString& e : entries)
    if (e.section(QLatin1Char(','), 0, 0) == number) return e;
  return QString();
}

void AssignMenuSlot(TanmatuTable& table, int slot, const QString& entry) {
  if (slot < 1 || slot > 12) return;
  table.At(slot, 0) = entry.section(QLatin1Char(','), 0, 0);
}

// 1 is turned into 11 first and both give item 3; 16 gives item 8, the last one. The subtraction
// of 8 depends on the order of kTopPageItems.
int TopPageItem(const QString& value) {
  int v = platform::FieldInt(value);
  if (v == 1) v = 11;
  if (v == 0) return 0;
  if (v == 2) return 2;
  if (v >= 11 && v <= 16) return v - 8;
  return 0;
}

// Applies the same step from 1 to 11 as TopPageItem. Numbers such as 3 or 17 give an empty text,
// on which CBtoppageClick leaves the table alone.
QString TopPageValue(const QString& itemText) {
  int v = platform::FieldInt(itemText);
  if (v == 1) v = 11;
  if (v == 0 || v == 2 || (v >= 11 && v <= 16)) return QString::number(v);
  return QString();
}

QStringList BackupDriveItems() {
  // The text stays at index 0: the form takes an index above 0 as a drive letter.
  QStringList items{QStringLiteral("バックアップしない")};
  for (QChar letter : platform::PresentDriveLetters())
    if (letter >= QLatin1Char('C') && letter <= QLatin1Char('Z')) items << QString(letter);
  return items;
}

WeekdayCells BackupSetDrives(const TanmatuTable& table, int set) {
  WeekdayCells cells;
  if (set < 1 || set > 5) return cells;
  for (int day = 0; day < 7; ++day) {
    // Set 1 is row 62 and set 5 is row 66.
    const QString& v = table.At(61 + set, day);
    cells[static_cast<size_t>(day)] = v == QLatin1String("0") ? QString() : v;
  }
  return cells;
}

// Apart from pattern 0, a pattern touches just its own days, so several choices add up: Monday on
// D followed by Tuesday on E keeps both. An empty `drive` clears the days of the pattern.
void FillWeekdayPattern(WeekdayCells& cells, int pattern, const QString& drive) {
  if (pattern < 0 || pattern > 10) pattern = 0;
  auto put = [&](int day) { cells[static_cast<size_t>(day)] = drive; };
  switch (pattern) {
    case 0: cells.fill(QString()); break;
    case 1: for (int d = 0; d < 7; ++d) put(d); break;
    case 2: put(0); put(2); put(4); break;
    case 3: put(1); put(3); put(5); break;
    // 4..10 are the single days: pattern 6 is day 2, Wednesday.
    default: put(pattern - 4); break;
  }
}

void ApplyBackupSet(TanmatuTable& table, int set, const WeekdayCells& cells) {
  table.At(22, 0) = QString::number(set);
  if (set < 1 || set > 5) return;
  for (int day = 0; day < 7; ++day) {
    const QString& c = cells[static_cast<size_t>(day)];
    // An empty cell would end the row in SavedCodes and lose the later days. Monday and Wednesday
    // on D are stored as D,0,D,0,0,0,0.
    table.At(61 + set, day) = c.isEmpty() ? QStringLiteral("0") : c;
  }
}

int ShownBackupSet(TanmatuTable& table) {
  bool ok = false;
  // A stored "7" or a text that is no number is shown as set 0, while the cell itself keeps its
  // value until a set is applied.
  int set = table.At(22, 0).toInt(&ok);
  if (!ok || set < 0 || set > 5) set = 0;
  if (set == 0) {
    table.At(22, 1) = QStringLiteral("0");
    table.At(22, 2) = QStringLiteral("0");
  }
  return set;
}

GestureAction TabPageGesture(int gesture, int currentTab, int tabCount) {
  GestureAction a;
  switch (gesture) {
    case kGestureCheck:
    case kGestureChevronDown: a.close = true; break;
    case kGestureRight: a.tab = tabCount > 0 ? (currentTab + 1) % tabCount : -1; break;
    // Adding tabCount first keeps the dividend from going negative: from page 0 of 5, (0 + 5 - 1)
    // % 5 is 4, the last page. Without pages the result is -1, which also avoids a division by
    // zero.
    case kGestureLeft: a.tab = tabCount > 0 ? (currentTab + tabCount - 1) % tabCount : -1; break;
    case kGestureSemicircleRight: a.scale = 1.2; break;
    case kGestureSemicircleLeft: a.scale = 0.8; break;
    default: break;
  }
  return a;
}

frame::Bounds ScaledAroundCentre(const frame::Bounds& b, double scale, int minWidth, int minHeight) {
  // Adding 0.5 rounds to the nearest pixel. 1000 x 700 at (100, 100) with scale 0.8 and a minimum
  // of 760 x 560 becomes 800 x 560 at (200, 170). The position uses the limited size, so the
  // centre holds even when the minimum applies.
  const int w = std::max(minWidth, static_cast<int>(b.width * scale + 0.5));
  const int h = std::max(minHeight, static_cast<int>(b.height * scale + 0.5));
  return frame::Bounds{w, h, b.left + (b.width - w) / 2, b.top + (b.height - h) / 2};
}

}  // namespace lx::tanmatu
