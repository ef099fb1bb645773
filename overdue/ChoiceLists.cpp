/*
 * Reads two comma-separated settings files into the values offered as choices, passing over lines
 * with fewer than two fields.
 */
#include "overdue/ChoiceLists.h"

#include "platform/CommaText.h"
#include "platform/SettingsText.h"

namespace lx::overdue {

int LoadSchoolGrades(QString& schoolName, int& gradeCount) {
  QStringList lines;
  if (platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const int code = platform::FieldInt(f[0]);
    // Other codes are ignored, and a code that is absent leaves the caller's value as it was.
    if (code == 1) schoolName = f[1];
    if (code == 2) gradeCount = platform::FieldInt(f[1]);
  }
  return 0;
}

int LoadMaterialKinds(QStringList& entries) {
  // Set before the file is read, so the caller has this one choice even when -1 or -2 is returned.
  entries = QStringList{QStringLiteral("全資料")};
  QStringList lines;
  if (platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\SIRYOU.csv"), lines) != 0) return -1;
  if (lines.isEmpty()) return -2;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() >= 2) entries << f[0] + QLatin1Char(':') + f[1];
  }
  return 0;
}

}  // namespace lx::overdue
