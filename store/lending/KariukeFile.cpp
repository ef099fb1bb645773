#include "store/lending/KariukeFile.h"

#include <QList>

#include <vector>

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingPaths.h"

namespace lx::store::lending {
namespace {

// A value of a register field: a comma would add a field, a line break a line.
QString Field(QString v) {
  v.replace(QLatin1Char(','), QChar(0xFF0C));
  v.replace(QLatin1Char('\r'), QLatin1Char(' '));
  v.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return v;
}

int FirstFree(const QStringList& lines) {
  std::vector<bool> used(kKariukeMaxNumber + 1, false);
  for (const QString& l : lines) {
    const int n = KariukeNumberOf(l);
    if (n >= 1 && n <= kKariukeMaxNumber) used[static_cast<size_t>(n)] = true;
  }
  for (int n = 1; n <= kKariukeMaxNumber; ++n)
    if (!used[static_cast<size_t>(n)]) return n;
  return 0;
}

}  // namespace

QString KariukeFolder(bool moved) { return LendingRoot(moved) + QStringLiteral("\\SOUGO"); }
QString KariukePath(bool moved) { return KariukeFolder(moved) + QStringLiteral("\\KARIUKE.txt"); }

int KariukeNumberOf(const QString& line) {
  QString f0 = line.section(QLatin1Char(','), 0, 0).trimmed();
  if (f0.startsWith(QLatin1Char('*'))) f0 = f0.mid(1);
  return static_cast<int>(platform::FieldInt(f0));
}

int NextKariukeNumber(bool moved) {
  QStringList lines;
  if (platform::LoadTextLines(KariukePath(moved), lines) != 0) return 0;
  return FirstFree(lines);
}

int AddKariukeEntry(frame::Session& session, bool moved, const KariukeRequest& r) {
  EnsureFolder(KariukeFolder(moved));
  frame::ScopedHaitaLock lock(session, QStringLiteral("kariuke"), frame::kLockSettings);
  if (!lock.held()) return -999;
  QStringList lines;
  platform::LoadTextLines(KariukePath(moved), lines);  // a missing register starts empty
  const int n = FirstFree(lines);
  if (n == 0) return -1;
  const QString material = r.materialNumber.isEmpty() ? QString::number(6000000000LL + n) : r.materialNumber;
  const QString school = r.schoolNumber + QLatin1Char(':') + r.schoolName;
  const QString line = QStringList{QString::number(n), Field(r.date), Field(material), Field(r.jan), Field(r.title),
                                   Field(r.classNumber), Field(school), QString(), QString()}
                           .join(QLatin1Char(','));
  qsizetype at = 0;
  while (at < lines.size() && (lines[at].trimmed().isEmpty() || KariukeNumberOf(lines[at]) < n)) ++at;
  lines.insert(at, line);
  return platform::SaveTextLines(KariukePath(moved), lines) == 0 ? n : -2;
}

}  // namespace lx::store::lending
