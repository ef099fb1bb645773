/*
 * Turns the lines of the system settings file into a table of texts, indexed by record type and
 * field, and picks the records that go back to the file. Loading runs through ParseSystemLines;
 * SavedRecords chooses the cells for both the save and SystemTableLines. CSysset holds two tables,
 * the edited one and the one last known from disk, and SaveSystemTable hands both over. The
 * barcode layout functions work on field texts alone and touch no table.
 */
#include "C_sysset.h"

#include <QFileInfo>
#include <QMap>

#include <algorithm>

#include "frame/SystemSettings.h"
#include "menus/Login.h"
#include "menus/MakerPages.h"
#include "menus/MakerWebGet.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

extern const char kLxBuildText[];

namespace lx::sysset {

const frame::ProgramInfo& SyssetProgramInfo() {
  // Built once, at the first call. CSysset copies it, so a run can alter its own copy without
  // changing this one.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i = menus::ToolProgramInfo(5, QStringLiteral("lx4sysset"), kSyssetCaption,
                                                  QStringLiteral("lx4system005"), {QStringLiteral("lxz_system_1")},
                                                  kLxBuildText);
    i.tanmatuReader = frame::TanmatuReader::Number;
    i.readsSchoolSettings = false;
    return i;
  }();
  return info;
}

void SettingsTable::Clear() {
  for (auto& row : cells)
    for (QString& c : row) c.clear();
}

// `get` works over `web`, so `web` has to stay declared before it in CSysset: members are built in
// the order of their declaration.
CSysset::CSysset() : info(SyssetProgramInfo()), get(menus::MakerWebGet(web)) {}

// A second line of the same type overwrites only the cells it has items for; further cells filled
// by the earlier line stay.
void ParseSystemLines(const QStringList& lines, SettingsTable& table) {
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    const QStringList f = platform::SplitCommaText(line);
    if (f.isEmpty()) continue;
    const int type = platform::FieldInt(f[0]);
    if (type < 0 || type >= kTableRows) continue;
    // The "0" for an empty item keeps the record whole: SavedRecords stops at the first empty
    // cell, so an empty one here would cut off the fields behind it at the next save.
    for (qsizetype k = 1; k < f.size() && k <= kTableCells; ++k)
      table.At(type, static_cast<int>(k - 1)) = f[k].isEmpty() ? QStringLiteral("0") : f[k];
  }
}

int LoadSystemTable(SettingsTable& table) {
  // Emptied before the read, so that a failure hands back an empty table, which
  // TMainForm::FormCreate fills with the default set.
  table.Clear();
  QStringList lines;
  if (platform::LoadTextLines(frame::kSystemSettingsPath, lines) != 0)
    return QFileInfo::exists(platform::MapPath(frame::kSystemSettingsPath)) ? -1 : -2;
  ParseSystemLines(lines, table);
  // The login switch as every program reads it: a missing, malformed or doubled record 1 shows (and keeps)
  // the login on, so that a save of other settings never turns it off.
  table.At(1, 0) = menus::SystemLoginSwitch(lines) ? QStringLiteral("1") : QStringLiteral("0");
  return 0;
}

// Cells "2", "5", "", "7" give the fields 2 and 5: what stands behind a gap is not saved. The four
// kinds in cells 13..16 of row 5 therefore reach the file only while cells 0..12 are filled.
static QMap<int, QStringList> SavedRecords(const SettingsTable& table) {
  QMap<int, QStringList> records;
  for (int type = 0; type < kSavedRows; ++type) {
    if (table.At(type, 0).isEmpty()) continue;
    QStringList fields;
    for (int j = 0; j < kSavedCells && !table.At(type, j).isEmpty(); ++j) fields << table.At(type, j);
    records.insert(type, fields);
  }
  return records;
}

QStringList SystemTableLines(const SettingsTable& table) {
  QStringList lines;
  const QMap<int, QStringList> records = SavedRecords(table);
  for (auto it = records.cbegin(); it != records.cend(); ++it) lines << frame::FormatSettingsLine(it.key(), it.value());
  return lines;
}

int SaveSystemTable(CSysset& program) {
  // Both tables pass through SavedRecords, so they are compared in the same form. `loaded` moves
  // on only after a successful write; after a refused or failed one the differences are still
  // there for the next try.
  const int rc = frame::SaveSystemSettings(program.session, SavedRecords(program.loaded), SavedRecords(program.table));
  if (rc == 0) program.loaded = program.table;
  return rc;
}

int WriteDefaultSystemFile() { return frame::WriteSystemSettingsDefault(); }

int LookupDepthItem(const QString& field0) {
  if (field0 == QLatin1String("0") || field0 == QLatin1String("1") || field0 == QLatin1String("2") ||
      field0 == QLatin1String("3"))
    return field0.toInt();
  if (field0 == QLatin1String("4")) return 0;
  return 2;
}

// "45" gives 30, and a text that reads as 0 gives 1.
int ChosenWaitCount(const QString& text) { return std::clamp(platform::FieldInt(text), 1, 30); }

namespace {

QStringList Texts(std::initializer_list<int> values) {
  QStringList out;
  for (int v : values) out << QString::number(v);
  return out;
}

// One part of a layout, with the characters that draw it in the pattern and in the sample.
struct Part {
  int startIndex;  // index of the start in the layout list (the length follows)
  QChar letter;
  QChar digit;
};

// Draws the parts in list order over a row of '*', so where two overlap the later one shows. The
// registration layout 8, 1, 1, 0, 0, 2, 5 gives "Azzzzz**" and "911111**": s has length 0 and is
// skipped, and positions 7 and 8 belong to no part. `example` is untouched when the result is
// false.
bool CustomExample(const QStringList& layout, const std::initializer_list<Part>& parts, FormatExample& example) {
  const int total = platform::FieldInt(platform::FieldAt(layout, 0));
  if (total < 5) return false;
  QString pattern(total, QLatin1Char('*'));
  QString sample(total, QLatin1Char('*'));
  for (const Part& p : parts) {
    const int start = platform::FieldInt(platform::FieldAt(layout, p.startIndex));
    const int length = platform::FieldInt(platform::FieldAt(layout, p.startIndex + 1));
    if (length <= 0) continue;
    for (int pos = start; pos < start + length; ++pos) {
      // Positions count from 1. A part reaching beyond either end is clipped, which keeps the
      // index inside both strings.
      if (pos < 1 || pos > total) continue;
      pattern[pos - 1] = p.letter;
      sample[pos - 1] = p.digit;
    }
  }
  example = FormatExample{pattern, sample};
  return true;
}

}  // namespace

QStringList RegistrationModeLayout(int mode) {
  switch (mode) {
    // Total 10, A at 1 for 1, s at 2 for 3, z at 5 for 6: the "Assszzzzzz" of
    // RegistrationModeExample. The two functions have to be changed together.
    case 0: return Texts({10, 1, 1, 2, 3, 5, 6});
    case 1: return Texts({7, 1, 1, 0, 0, 2, 6});
    case 2: return Texts({10, 5, 1, 1, 4, 6, 5});
    case 3: return Texts({6, 1, 1, 0, 0, 2, 5});
    default: return QStringList{QString()} + Texts({0, 0, 0, 0, 0, 0});
  }
}

QStringList UserIdModeLayout(int mode) {
  switch (mode) {
    // The kind and the identification share position 1 here; s follows at 2 for 3, y at 5 for 2
    // and u at 7 for 4.
    case 0: return Texts({10, 1, 1, 1, 1, 2, 3, 5, 2, 7, 4});
    case 1: return Texts({7, 1, 1, 1, 1, 0, 0, 2, 2, 4, 4});
    case 2: return Texts({6, 1, 1, 2, 2, 0, 0, 2, 2, 4, 3});
    default: return Texts({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  }
}

FormatExample RegistrationModeExample(int mode) {
  switch (mode) {
    case 0: return {QStringLiteral("Assszzzzzz"), QStringLiteral("0009123456")};
    case 1: return {QStringLiteral("Azzzzzz"), QStringLiteral("0123456")};
    case 2: return {QStringLiteral("ssssAzzzzz"), QStringLiteral("0045012345")};
    case 3: return {QStringLiteral("Azzzzz"), QStringLiteral("012345")};
    default: return {};
  }
}

FormatExample UserIdModeExample(int mode) {
  switch (mode) {
    case 0: return {QStringLiteral("Asssyyuuuu"), QStringLiteral("1009001234")};
    case 1: return {QStringLiteral("Ayyuuuu"), QStringLiteral("1001234")};
    case 2: return {QStringLiteral("Ayyuuu"), QStringLiteral("911123")};
    default: return {};
  }
}

bool RegistrationCustomExample(const QStringList& layout, FormatExample& example) {
  return CustomExample(layout, {{1, QLatin1Char('A'), QLatin1Char('9')}, {3, QLatin1Char('s'), QLatin1Char('3')},
                                {5, QLatin1Char('z'), QLatin1Char('1')}},
                       example);
}

bool UserIdCustomExample(const QStringList& layout, FormatExample& example) {
  // The user number of a custom layout is drawn with z, as the registration number's serial.
  return CustomExample(layout, {{1, QLatin1Char('A'), QLatin1Char('9')}, {3, QLatin1Char('x'), QLatin1Char('8')},
                                {5, QLatin1Char('s'), QLatin1Char('3')}, {7, QLatin1Char('y'), QLatin1Char('8')},
                                {9, QLatin1Char('z'), QLatin1Char('1')}},
                       example);
}

// The text is compared exactly, so "01" is not mode 1 but falls to mode 0.
int RegistrationModeOf(const QString& field0) {
  for (int m = 1; m <= 4; ++m)
    if (field0 == QString::number(m)) return m;
  return 0;
}

int UserIdModeOf(const QString& field0) {
  for (int m = 1; m <= 3; ++m)
    if (field0 == QString::number(m)) return m;
  return 0;
}

int RunConnectionTest(const menus::HttpGet& get) {
  if (!get) return platform::kHttpNoConnection;
  QByteArray body;
  const int status = get(menus::MakerFileAddress(QStringLiteral("qvnwebtest.txt")), body);
  if (status < 0) return status;
  // A 404 becomes -7, so that a caller need only test for 0.
  return status >= 200 && status <= 299 ? 0 : -7;
}

}  // namespace lx::sysset
