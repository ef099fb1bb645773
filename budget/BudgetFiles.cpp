/*
 * Keeps the yearly budget, class and bookshop files, the planned purchase number and the class
 * targets on disk as text lines, and loads the code tables. A caller hands the lines it got from
 * ReadYearFile back to WriteYearFile as `seen`; that call merges the window's lines with the
 * file's present ones, matched by LineLabel, under the lock of that file and year. The targets are
 * saved under a lock as well, the planned number without one. Outcomes are returned as codes, and
 * MapPath turns the suite's paths into real ones just before the disk is used.
 */
#include "budget/BudgetFiles.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>

#include "budget/AmountText.h"
#include "frame/HaitaLock.h"
#include "frame/SchoolSettings.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::budget {

// January to March count to the year before: 31 March 2024 gives 2023, 1 April 2024 gives 2024.
int FiscalYearOf(const QDate& date) { return date.month() <= 3 ? date.year() - 1 : date.year(); }

QString YearFolder(int year) { return kKaikeiFolder + QLatin1Char('\\') + QString::number(year); }

QString YearFilePath(YearFile kind, int year) {
  const char* name = kind == YearFile::Yosan ? "yosan" : kind == YearFile::Bunrui ? "bunrui" : "mise";
  return YearFolder(year) + QLatin1Char('\\') + QString::fromLatin1(name) + QString::number(year) +
         QStringLiteral(".csv");
}

QString YearFileLock(YearFile kind, int year) {
  const char* name = kind == YearFile::Yosan ? "yosan" : kind == YearFile::Bunrui ? "bunrui" : "mise";
  return QString::fromLatin1(name) + QString::number(year);
}

QString KounyuYoteiPath(int currentYear) { return YearFolder(currentYear) + QStringLiteral("\\購入予定.txt"); }

void MakeBudgetFolders(int currentYear) {
  platform::MakeFolders(platform::MapPath(YearFolder(0)));
  platform::MakeFolders(platform::MapPath(YearFolder(currentYear)));
}

namespace {

// 0 read; -1 missing; -2 no line; -3 unreadable.
int ReadLines(const QString& suitePath, QStringList& lines) {
  lines.clear();
  const QString path = platform::MapPath(suitePath);
  if (!QFileInfo(path).isFile()) return -1;
  if (platform::LoadTextLines(path, lines) != 0) return -3;
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  // Empty lines at the end are gone by now, so a file holding nothing else counts as having no
  // line.
  return lines.isEmpty() ? -2 : 0;
}

}  // namespace

int ReadYearFile(YearFile kind, int year, QStringList& lines) {
  if (kind == YearFile::Yosan) platform::MakeFolders(platform::MapPath(YearFolder(year)));
  const int rc = ReadLines(YearFilePath(kind, year), lines);
  // An unreadable file is reported like a missing one. WriteYearFile calls ReadLines itself
  // because it has to tell the two apart.
  return rc == -3 ? -1 : rc;
}

// "1,図書費,150000,0,150000,0" has the label "1,図書費". The name is part of the label, so a renamed
// item no longer matches its former line.
QString LineLabel(YearFile kind, const QString& line) {
  const QStringList f = platform::SplitCommaText(line);
  if (f.isEmpty()) return QString();
  if (kind == YearFile::Bunrui || f[0] == kUnknownItemLabel || f[0] == kUnknownShopLabel || f.size() < 2)
    return f[0];
  return f[0] + QLatin1Char(',') + f[1];
}

int WriteYearFile(frame::Session& session, YearFile kind, int year, const QStringList& lines, const QStringList& seen) {
  if (lines.isEmpty()) return -2;
  platform::MakeFolders(platform::MapPath(YearFolder(year)));
  // Held until the function returns, so that reading, merging and saving happen under one lock.
  frame::ScopedHaitaLock lock(session, YearFileLock(kind, year), frame::kLockSettings);
  if (!lock.held()) return -999;
  QStringList file;
  // A file that is there but cannot be read stops the save, because its lines could not be merged
  // and would be lost. A missing or empty file just leaves nothing to merge.
  if (ReadLines(YearFilePath(kind, year), file) == -3) return -3;
  QHash<QString, QString> seenByLabel, fileByLabel;
  for (const QString& l : seen) seenByLabel.insert(LineLabel(kind, l), l);
  for (const QString& l : file) fileByLabel.insert(LineLabel(kind, l), l);
  QStringList out;
  QHash<QString, bool> written;
  // If the window read a budget of 100000 and left the line alone while another terminal saved
  // 120000, the line with 120000 is written. If the window changed the line, its own version wins.
  for (const QString& l : lines) {
    const QString label = LineLabel(kind, l);
    const auto s = seenByLabel.constFind(label);
    const auto f = fileByLabel.constFind(label);
    // A line the window left as it read it takes the file's line as it is now.
    out << (s != seenByLabel.cend() && *s == l && f != fileByLabel.cend() ? *f : l);
    written.insert(label, true);
  }
  // Lines of the file the window does not know (another terminal's) stay, before the unidentified item line.
  QStringList others;
  for (const QString& l : file)
    if (!written.contains(LineLabel(kind, l))) others << l;
  if (!others.isEmpty()) {
    qsizetype at = out.size();
    // PlaceYosan assigns item rows by line position, so added lines go behind the window's items,
    // in file order, and the unidentified line stays last.
    if (kind == YearFile::Yosan && LineLabel(kind, out.last()) == kUnknownItemLabel) at = out.size() - 1;
    for (const QString& o : others) out.insert(at++, o);
  }
  return platform::SaveTextLines(platform::MapPath(YearFilePath(kind, year)), out) == 0 ? 0 : -3;
}

namespace {

// A code table read by its owner's reader, one entry per line so that each keeps its row: code and name
// joined by a comma. `needName`: a line without a name gives an empty entry.
int LoadTable(const char* file, QStringList& list, bool needName) {
  list.clear();
  QList<QStringList> lines;
  const int rc = frame::ReadCodeTable(QString::fromLatin1(file), lines);
  if (rc != 0) return rc;
  for (const QStringList& f : lines)
    list << (needName && f.size() < 2 ? QString() : frame::CodeTableEntry(f, QLatin1Char(',')));
  return 0;
}

}  // namespace

int LoadItemTable(QStringList& list) { return LoadTable("HIMOKU.csv", list, false); }
int LoadShopTable(QStringList& list) { return LoadTable("MISE.csv", list, true); }
int LoadMaterialTable(QStringList& list) { return LoadTable("SIRYOU.csv", list, false); }
int LoadAcquisitionTable(QStringList& list) { return LoadTable("SYUBETU.csv", list, false); }

QString ReadKounyuYotei(int currentYear) {
  QStringList lines;
  // Missing, empty and unreadable files all give the empty text, which ComputePurchasePlan treats
  // as no plan entered.
  return ReadLines(KounyuYoteiPath(currentYear), lines) == 0 ? lines.first() : QString();
}

int SaveKounyuYotei(int currentYear, const QString& text) {
  const QString path = platform::MapPath(KounyuYoteiPath(currentYear));
  platform::MakeFolders(QFileInfo(path).absolutePath());
  return platform::SaveTextLines(path, {text}) == 0 ? 0 : -1;
}

int LoadHaibunFile(std::array<int, 10>& targets) {
  QStringList lines;
  const int rc = ReadLines(kHaibunPath, lines);
  if (rc == -1 || rc == -3) {
    targets = kDefaultTargets;
    return -1;
  }
  if (rc == -2) return -2;
  // With fewer than ten lines the remaining targets keep the values the caller passed in.
  for (int j = 0; j < 10 && j < lines.size(); ++j) targets[j] = static_cast<int>(LeadingInteger(lines[j]));
  return 0;
}

int SaveHaibunFile(frame::Session& session, const QStringList& cells, std::array<int, 10>& targets) {
  frame::ScopedHaitaLock lock(session, QStringLiteral("haibun"), frame::kLockSettings);
  if (!lock.held()) return -999;
  QStringList lines;
  // Collected apart and copied to `targets` only after the save, so a refused lock or a failed
  // write leaves the caller's values unchanged.
  std::array<int, 10> t{};
  for (int c = 0; c < 10; ++c) {
    // value() gives an empty text for an absent cell, so a short list is filled up with "0" and
    // the file gets ten lines.
    const QString cell = cells.value(c).trimmed().isEmpty() ? QStringLiteral("0") : cells.value(c).trimmed();
    t[c] = static_cast<int>(LeadingInteger(cell));
    lines << cell;
  }
  const QString path = platform::MapPath(kHaibunPath);
  platform::MakeFolders(QFileInfo(path).absolutePath());
  if (platform::SaveTextLines(path, lines) != 0) return -2;
  targets = t;
  return 0;
}

}  // namespace lx::budget
