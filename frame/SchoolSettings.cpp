/*
 * Loads the school's values and the code tables from comma-text files, and rewrites one table
 * under its lock. The list loaders put their built-in items in first and then append the file's
 * lines, so a missing or empty file still leaves a usable list beside the negative result. Reading
 * takes no lock here; only replacing a table does.
 */
#include "frame/SchoolSettings.h"

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::frame {
namespace {

constexpr CodeTableInfo kTables[] = {
    {1, "MISE.csv", "mise"},     {2, "SYUBETU.csv", "syubetu"}, {3, "HIMOKU.csv", "himoku"},
    {4, "BETU.csv", "betu"},     {5, "TANA.csv", "tana"},       {6, "KYOUKA.csv", "kyouka"},
    {7, "KUMI.csv", "kumi"},     {8, "SIRYOU.csv", "siryou"},   {9, "TIIKI.txt", "tiiki"},
};

}  // namespace

int ReadSchoolSettings(Session& session) {
  QStringList lines;
  if (platform::LoadTextLines(kSchoolSettingsPath, lines, session.settingsFiles) != 0) return -1;
  // Nothing is reset first: a code the file does not hold keeps its earlier value, and of two
  // lines with the same code the later one wins.
  SchoolValues& s = session.school;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const QString& value = f[1];
    switch (platform::FieldInt(f[0])) {
      case 0:
        s.schoolNumberText = value;
        s.schoolNumber = platform::FieldInt(value);
        break;
      case 1: s.schoolName = value; break;
      case 2: s.grades = platform::FieldInt(value); break;
      case 3: s.classesPerGrade = platform::FieldInt(value); break;
      case 4: s.pupilsPerClass = platform::FieldInt(value); break;
      case 11: s.webMode = value; break;
      case 12:
        s.webId = value;
        // Set even when the value is empty, so a line present without a value can be told from no
        // line.
        s.webIdPresent = true;
        break;
      case 13:
        s.webAddress = value;
        s.webAddressPresent = true;
        break;
      case 14:
        s.groupName = value;
        s.groupNamePresent = true;
        break;
      case 15: s.webConfirm = platform::FieldInt(value); break;
      default: break;
    }
  }
  return 0;
}

const CodeTableInfo* CodeTableByNumber(int table) {
  for (const CodeTableInfo& t : kTables) {
    if (t.table == table) return &t;
  }
  return nullptr;
}

QString CodeTablePath(const QString& file) { return platform::JoinPath(QStringLiteral("\\LXBASEGYO\\LXI"), file); }

int ReadCodeTable(const QString& file, QList<QStringList>& lines) {
  lines.clear();
  QStringList text;
  if (platform::LoadTextLines(CodeTablePath(file), text) != 0) return -1;
  for (const QString& line : text) lines << platform::SplitCommaText(line);
  // Counts lines, not fields: a file of one blank line gives 0.
  return lines.isEmpty() ? -2 : 0;
}

QString CodeTableEntry(const QStringList& fields, QChar separator) {
  // value(1) gives an empty name when the field is absent, so the single field "5" becomes "5:".
  return fields.isEmpty() ? QString() : fields[0] + separator + fields.value(1);
}

int ReplaceCodeTable(Session& session, int table, const QStringList& lines) {
  const CodeTableInfo* info = CodeTableByNumber(table);
  if (!info) return -1;
  // Held until the return, so the save below runs entirely under the lock.
  ScopedHaitaLock lock(session, QString::fromLatin1(info->lock), kLockAutomatic);
  if (!lock.held()) return -999;
  return platform::SaveTextLines(CodeTablePath(QString::fromLatin1(info->file)), lines) == 0 ? 0 : -2;
}

int LoadMiseTable(MiseTable& table) {
  table.list = QStringList{QStringLiteral("0:書店未設定")};
  QList<QStringList> lines;
  const int rc = ReadCodeTable(QStringLiteral("MISE.csv"), lines);
  if (rc != 0) return rc;
  for (const QStringList& f : lines) {
    if (f.size() < 2) continue;
    table.list.append(CodeTableEntry(f, QLatin1Char(':')));
    const int code = platform::FieldInt(f[0]);
    // A code outside 0..500 has no array slot: bookshop 501 is listed but gets no rates.
    if (code < 0 || code > kMaxBookshopCode) continue;
    const auto set = [&f](qsizetype i, int& entry) {
      if (i >= f.size()) return;  // absent: the entry keeps its value
      // A field that is present but empty sets 0. Fields 7, A, empty, 1 give bookshop 7 rate 0 and
      // discount computation 1, and leave its tax computation alone.
      entry = 0;
      if (!f[i].isEmpty()) entry = platform::FieldInt(f[i]);
    };
    set(2, table.discountRate[code]);
    set(3, table.discountComputation[code]);
    set(4, table.taxComputation[code]);
  }
  return 0;
}

int LoadCodeTables(int n, QStringList& list) {
  // Indexed by n - 1, and numbered apart from kTables: SIRYOU.csv is list 6 here but table 8
  // there.
  static const char* const kFiles[] = {"SYUBETU.csv", "HIMOKU.csv", "BETU.csv", "TANA.csv", "KYOUKA.csv",
                                       "SIRYOU.csv"};
  list.clear();
  // The list is already cleared, so a number out of range leaves it without even the built-in
  // item.
  if (n < 1 || n > 6) return -1;
  if (n == 5) {
    // The subject table's built-in items keep their historic spelling, the first with a semicolon.
    list << QStringLiteral("0a;図書館・開架") << QStringLiteral("0b:図書館・閉架");
  } else {
    list << QStringLiteral("0:未設定");
  }
  QList<QStringList> lines;
  const int rc = ReadCodeTable(QString::fromLatin1(kFiles[n - 1]), lines);
  if (rc != 0) return rc;
  for (const QStringList& f : lines)
    if (f.size() >= 2) list.append(CodeTableEntry(f, QLatin1Char(':')));
  return 0;
}

}  // namespace lx::frame
