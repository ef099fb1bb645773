#include "store/users/SchoolYearPreparation.h"

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "store/users/FolderListing.h"
#include "store/users/UserFile.h"
#include "store/users/UserPaths.h"

namespace lx::store::users {
namespace {

const QString kNotUpdatedLine = QStringLiteral("0,2,未更新");

enum class Verdict { NotCurrent, Skip, Faulty, Mark };

// Looks at the lines of one pupil file; `stateLine` receives the index of its "0,1" line.
Verdict Judge(const QStringList& lines, int newGrade, int& stateLine) {
  stateLine = -1;
  int grade = -1;
  bool gradeSeen = false;
  for (int i = 0; i < lines.size() && (stateLine < 0 || !gradeSeen); ++i) {
    const QStringList f = platform::SplitCommaText(lines[i]);
    if (f.size() < 2) continue;
    if (stateLine < 0 && f[0] == QLatin1String("0") && f[1] == QLatin1String("1")) stateLine = i;
    else if (!gradeSeen && f[0] == QLatin1String("4")) {
      gradeSeen = true;
      grade = platform::FieldInt(f[1]);
    }
  }
  if (stateLine < 0) return Verdict::NotCurrent;
  if (!gradeSeen) return Verdict::Faulty;
  return grade == newGrade ? Verdict::Skip : Verdict::Mark;
}

bool IsPupilFileOf(const QString& name, const QString& prefix) {
  if (name.size() != prefix.size() + 4 || !name.startsWith(prefix)) return false;
  for (int i = prefix.size(); i < name.size(); ++i)
    if (name[i] < QLatin1Char('0') || name[i] > QLatin1Char('9')) return false;
  return true;
}

}  // namespace

int MarkUsersNotUpdated(frame::Session& session, int year, int grades, const QString& schoolNumberText,
                        SchoolYearCounts* counts) {
  SchoolYearCounts c;
  for (int i = 1; i < grades; ++i) {
    const QString yy = QStringLiteral("%1").arg((year - i) % 100, 2, 10, QLatin1Char('0'));
    const QString folder = QStringLiteral("S") + yy;
    const QString prefix = QStringLiteral("1") + schoolNumberText + yy;
    bool exists = false;
    const QStringList names = ListPlainFiles(UserFolderPath(folder), &exists);
    if (!exists) continue;
    for (const QString& name : names) {
      if (!IsPupilFileOf(name, prefix)) continue;
      const QString path = UserFilePathIn(folder, name);
      if (path.isEmpty()) continue;
      QStringList lines;
      if (LoadUserFile(path, lines) != 0) continue;
      int stateLine = -1;
      Verdict v = Judge(lines, i + 1, stateLine);
      if (v == Verdict::NotCurrent) continue;
      ++c.examined;
      if (v == Verdict::Skip) {
        ++c.skipped;
        continue;
      }
      if (v == Verdict::Faulty) {
        ++c.faulty;
        continue;
      }
      // Another terminal may be writing this pupil's file: read it again under its lock and mark it only
      // when it still needs the mark.
      frame::ScopedHaitaLock lock(session, name, frame::kLockFull);
      if (!lock.held()) {
        ++c.failed;
        continue;
      }
      if (LoadUserFile(path, lines) != 0 || Judge(lines, i + 1, stateLine) != Verdict::Mark) continue;
      lines[stateLine] = kNotUpdatedLine;
      if (SaveUserFile(path, lines) == 0) ++c.marked;
      else ++c.failed;
    }
  }
  if (counts) *counts = c;
  if (c.faulty > 0) return -1;
  if (c.failed > 0) return -2;
  return c.marked;
}

}  // namespace lx::store::users
