/*
 * Turns the user files of one folder into comma-separated list lines, picks and sorts them by
 * kind, and writes finished lists to disk. ReadUserFolder lists the folder, loads the matching
 * files and fills `working` with pupil and staff lines. ListFolderUsers then works from those
 * lines alone, so another sort order needs no new reading of the folder. The two are tied by field
 * counts: a pupil line has seven fields and a staff line five, and a line of another length is
 * left out of the sorted list.
 */
#include "store/users/SimpleUserList.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/users/FolderListing.h"
#include "store/users/UserFile.h"
#include "store/users/UserPaths.h"

namespace lx::store::users {

int ReadUserFileFields(const QStringList& lines, SimpleUserFields& f) {
  // Emptied first, so a struct used for several files carries no value from one user to the next.
  f = SimpleUserFields{};
  int kind = -1;
  for (const QString& line : lines) {
    const QStringList v = platform::SplitCommaText(line);
    if (v.size() < 2) continue;
    switch (platform::FieldInt(v[0])) {
      case 3:
        f.kind = v[1];
        kind = platform::FieldInt(v[1]);
        break;
      case 4:
        // A staff line of one value, such as "4,3:英語", also lands in grade; ReadUserFolder splits
        // it there, once the kind is known.
        if (v.size() == 2) f.grade = v[1];
        else f.affiliation = v[1] + QLatin1Char(',') + v[2];
        break;
      case 5: f.className = v[1]; break;
      case 6: f.seat = v[1]; break;
      case 7: f.name = v[1]; break;
      default: break;
    }
  }
  return kind;
}

QString FolderYearText(const QString& folderName) {
  return folderName.size() >= 5 ? folderName.mid(3, 2) : folderName.mid(1, 2);
}

int ReadUserFolder(const QString& folderName, const QString& school3, int folderGrade, QStringList& working) {
  working.clear();
  bool exists = false;
  const QString folderPath = UserFolderPath(folderName);
  const QStringList names = folderPath.isEmpty() ? QStringList() : ListPlainFiles(folderPath, &exists);
  // An empty folder path skips the listing and leaves `exists` false, so it ends here as well.
  if (!exists) return -1;
  const QString prefix = (folderName.startsWith(QLatin1Char('T'), Qt::CaseInsensitive) ? QStringLiteral("2")
                                                                                        : QStringLiteral("1")) +
                         school3 + FolderYearText(folderName);
  // The numbers 0001..2999 of this prefix that the listing holds, in number order.
  std::vector<int> numbers;
  for (const QString& n : names) {
    // One kind digit, three of the school, two of the year and four of the number make ten
    // characters, so the number starts at index 6.
    if (n.size() != 10 || !n.startsWith(prefix)) continue;
    bool ok = false;
    const int number = n.mid(6).toInt(&ok);
    if (ok && number >= 1 && number <= 2999 && n.mid(6).size() == 4) numbers.push_back(number);
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  for (const int number : numbers) {
    // Adding 10000 keeps the leading zeros: 7 becomes 10007, whose last four digits are "0007".
    const QString id = prefix + QString::number(number + 10000).right(4);
    QStringList lines;
    // A file that cannot be loaded is left out and the rest are still listed; the result stays 0.
    if (LoadUserFile(UserFilePathIn(folderName, id), lines) != 0) continue;
    SimpleUserFields f;
    const int kind = ReadUserFileFields(lines, f);
    if (kind == 1) {
      const QString mark = platform::FieldInt(f.grade) < folderGrade ? kMarkUpdatedNotAdvanced : kMarkNone;
      working << QStringList{f.kind, id, f.grade, f.className, f.seat, f.name, mark}.join(QLatin1Char(','));
    } else if (kind == 2) {
      // An affiliation of one value ("3:英語", as the user programs write the affiliation list's entries, or
      // the counter's bare number) is split at its colon, so that every staff member is listed.
      QString affiliation = f.affiliation;
      if (affiliation.isEmpty()) {
        const qsizetype colon = f.grade.indexOf(QLatin1Char(':'));
        // Both branches give exactly two values, code and name, which makes the five fields
        // ListFolderUsers expects: "3:英語" becomes "3,英語" and "3" becomes "3,".
        affiliation = colon < 0 ? f.grade + QLatin1Char(',') : f.grade.left(colon) + QLatin1Char(',') + f.grade.mid(colon + 1);
      }
      working << QStringList{f.kind, id, affiliation, f.name}.join(QLatin1Char(','));
    }
  }
  return 0;
}

QStringList ListFolderUsers(const QStringList& working, int kind, int order) {
  std::vector<std::pair<QString, QString>> sorted;
  for (const QString& line : working) {
    const QStringList f = platform::SplitCommaText(line);
    QString key;
    if (kind == 2) {
      if (f.size() != 5) continue;
      key = order == 2 ? f[4] : order == 1 ? f[2] : f[1];
    } else {
      if (f.size() != 7) continue;
      // Grade 2, class 3, seat 15 gives 20000 + 300 + 15, the key "20315".
      key = order == 2   ? f[5]
            : order == 1 ? QString::number(static_cast<qint64>(platform::FieldInt(f[2])) * 10000 +
                                           platform::FieldInt(f[3]) * 100 + platform::FieldInt(f[4]))
                         : f[1];
    }
    sorted.emplace_back(key, line);
  }
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList out;
  for (const auto& [key, line] : sorted) out << line;
  return out;
}

int WriteSimpleListFile(const QString& path, const QStringList& lines) {
  const QString native = platform::MapPath(path);
  platform::MakeFolders(QFileInfo(native).path());
  if (platform::SaveTextLines(native, lines) != 0) return -1;
  return QFileInfo::exists(native) ? 0 : -1;
}

}  // namespace lx::store::users
