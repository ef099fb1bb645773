#include "menus/MenuCatalogue.h"

#include <QFileInfo>

#include "menus/BuildMarker.h"
#include "menus/ProgramFiles.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::menus {
namespace {

using platform::FieldAt;
using platform::FieldInt;
using platform::SplitCommaText;

// The fields of a menu list line a reader uses; a longer line is not split further.
constexpr qsizetype kMenuListFields = 8;

bool Exists(const QString& suitePath) { return QFileInfo::exists(platform::MapPath(suitePath)); }

void SetIfGiven(QString& cell, const QString& value) {
  if (!value.isEmpty()) cell = value;
}

// Fills a row from a menu line of at least eight fields; the state column is the caller's.
void FillRow(ProgramRow& row, const QStringList& f, bool numberAsWritten) {
  SetIfGiven(row.number, numberAsWritten ? f[1] : QString::number(FieldInt(f[1])));
  SetIfGiven(row.name, f[2]);
  SetIfGiven(row.file, f[3]);
  SetIfGiven(row.explanation, f[5]);
  SetIfGiven(row.latestBuild, f[4]);
  SetIfGiven(row.installedBuild, f[7]);
}

// A value of a list line as the menu check writes it: quoted only when it holds a separator, so that the
// line reads back into the same fields.
QString ListValue(const QString& v) {
  for (QChar c : v) {
    if (c.unicode() <= 0x20 || c == QLatin1Char(',') || c == QLatin1Char('"')) {
      QString q = v;
      q.replace(QLatin1String("\""), QLatin1String("\"\""));
      return QLatin1Char('"') + q + QLatin1Char('"');
    }
  }
  return v;
}

}  // namespace

int LoadMenuListLines(QStringList& lines) {
  return platform::LoadBoundedTextLines(kMenuListPath, lines, kMaxMenuListFileBytes, kMaxMenuListFileLines) == 0 ? 0
                                                                                                                 : -1;
}

int LoadProgramNames(std::vector<QString>& names) {
  names.assign(1000, QString());
  QStringList lines;
  if (LoadMenuListLines(lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line, 4);
    if (f.size() <= 3 || f[1].isEmpty() || f[2].isEmpty()) continue;
    const int n = platform::FieldInt(f[1]);
    if (n >= 0 && n < 1000) names[static_cast<size_t>(n)] = f[2];
  }
  return 0;
}

int MenuListDate(const QString& firstLine) {
  const QString text = firstLine + QStringLiteral("**********");
  const qsizetype s1 = text.indexOf(QLatin1Char('/'));
  if (s1 < 0) return -2;
  const int year = FieldInt(text.left(s1));
  const QString rest = text.mid(s1 + 1);
  const qsizetype s2 = rest.indexOf(QLatin1Char('/'));
  if (s2 < 0) return -2;
  const int month = FieldInt(rest.left(s2));
  const int day = FieldInt(rest.mid(s2 + 1, 2));  // two characters: -9..99
  // A year or month no date has is no date (and would overflow the yyyymmdd number).
  if (year < 0 || year > 9999 || month < 0 || month > 99) return -2;
  return year * 10000 + month * 100 + day;
}

int LoadMenuIndex(MenuCatalogue& catalogue, bool skipPurposeIndex) {
  if (!skipPurposeIndex) {
    QStringList index;
    if (Exists(kMenuIndexPath) && platform::LoadTextLines(kMenuIndexPath, index) == 0) {
      catalogue.purposeIndex = index;
      catalogue.purposeIndexLoaded = true;
    } else {
      catalogue.purposeIndexLoaded = false;
    }
  }
  QStringList lines;
  const bool present = LoadMenuListLines(lines) == 0;
  catalogue.menuListPresent = present;
  if (present) {
    catalogue.assignmentList.clear();
    if (lines.isEmpty()) return -1;
    catalogue.listDate = MenuListDate(lines.first());
    for (const QString& line : lines) {
      const QStringList f = SplitCommaText(line, kMenuListFields);
      if (f.size() < 8 || f[0] == QLatin1String("*") || f[0] == QLatin1String("-") || FieldInt(f[7]) <= 0) continue;
      catalogue.assignmentList.append(QStringList{f[1], f[2], f[6], f[7]}.join(QLatin1Char(',')));
    }
  }
  for (ProgramRow& row : catalogue.rows) row = ProgramRow();
  if (!present) return -1;
  for (const QString& line : lines) {
    const QStringList f = SplitCommaText(line, kMenuListFields);
    if (f.size() < 8 || f[3].isEmpty()) continue;
    const int n = FieldInt(f[1]);
    if (n < 1 || n >= kProgramTableRows) continue;
    ProgramRow& row = catalogue.rows[static_cast<size_t>(n)];
    FillRow(row, f, false);
    row.state = f[0].isEmpty() ? QStringLiteral("*") : f[0];
  }
  return 0;
}

int RefreshMenuFiles(MenuCatalogue& catalogue, bool* writeFailed) {
  if (writeFailed) *writeFailed = false;
  const QSet<QString> programs = ListProgramFiles();
  QStringList lines;
  if (LoadMenuListLines(lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = SplitCommaText(line, kMenuListFields);
    if (f.size() < 8) continue;
    if (f[2].isEmpty()) break;
    const int n = FieldInt(f[1]);
    if (n < 1 || n >= kProgramTableRows) continue;
    FillRow(catalogue.rows[static_cast<size_t>(n)], f, true);
  }
  catalogue.assignmentList.clear();
  QStringList summary;
  for (int n = 1; n < kProgramTableRows; ++n) {
    ProgramRow& row = catalogue.rows[static_cast<size_t>(n)];
    if (row.file.isEmpty()) {
      row.state = QStringLiteral("0");
      continue;
    }
    // Present files (exact letter case, with or without ".exe") are "2"; only those can carry a marker.
    if (ProgramListed(programs, row.file)) row.state = QStringLiteral("2");
    const int build = row.state == QLatin1String("2") ? ScanBuildMarker(ProgramFilePath(row.file)) : -1;
    row.latestBuild = build > 0 ? QString::number(build) : QStringLiteral("0");
    if (row.state.isEmpty()) row.state = QStringLiteral("1");
    if (row.state == QLatin1String("2"))
      catalogue.assignmentList.append(QStringList{row.number, row.name, row.file}.join(QLatin1Char(',')));
    summary.append(QStringList{row.number, row.name, row.file, row.state, row.explanation, row.latestBuild,
                               row.installedBuild}.join(QLatin1Char(',')));
  }
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI")));
  const bool ok1 = platform::SaveTextLines(kSelectedMenuPath, catalogue.assignmentList) == 0;
  const bool ok2 = platform::SaveTextLines(kMenuIndexSummaryPath, summary) == 0;
  if (writeFailed) *writeFailed = !(ok1 && ok2);
  return 0;
}

QStringList MenuCheckLines(const QStringList& listLines) {
  QStringList out;
  for (qsizetype i = 0; i < listLines.size(); ++i) {
    if (out.size() >= kMenuCheckLines) break;
    const QString& line = listLines[i];
    const QStringList f = SplitCommaText(line, 6);
    // The head line ("2026/12/21,000": the list's date and download place) stays as it stands, however
    // short: the program list reads the list's date from it.
    if (i == 0 && f.size() < 5) {
      out.append(line);
      continue;
    }
    if (f.size() < 5) continue;
    QStringList values = f.mid(0, 5);
    values.append(FieldAt(f, 5));
    values.append(QString::number(FieldInt(f[4])));
    values.append(QString::number(ScanInstalledBuild(f[3])));
    QString text;
    for (const QString& v : values) text += ListValue(v) + QLatin1Char(',');
    out.append(text);
  }
  while (out.size() < kMenuCheckLines) out.append(QStringLiteral(",,,,,,,,"));
  return out;
}

int BuildMenuBuildList(bool readOnly) {
  QStringList lines;
  if (LoadMenuListLines(lines) != 0) return -1;
  const QStringList out = MenuCheckLines(lines);
  if (readOnly) return 0;
  return platform::SaveTextLines(kMenuListPath, out) == 0 ? 0 : -3;
}

QString MenuExplanation(const MenuCatalogue& catalogue, int menuNumber) {
  const ProgramRow* row = menuNumber > 0 ? catalogue.Row(menuNumber) : nullptr;
  if (!row) return QStringLiteral("BLD=\n");
  return QStringLiteral("BLD=") + row->installedBuild + QLatin1Char('\n') + row->explanation;
}

}  // namespace lx::menus
