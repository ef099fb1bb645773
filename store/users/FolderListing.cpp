#include "store/users/FolderListing.h"

#include <QDir>

#include "platform/Paths.h"

namespace lx::store::users {
namespace {

bool MatchFrom(const QString& p, qsizetype pi, const QString& n, qsizetype ni) {
  // Iterative glob with one back-track point for the last '*'.
  qsizetype star = -1, starName = 0;
  while (ni < n.size()) {
    if (pi < p.size() && p[pi] == QLatin1Char('*')) {
      star = pi++;
      starName = ni;
    } else if (pi < p.size() && (p[pi] == QLatin1Char('?') || p[pi].toCaseFolded() == n[ni].toCaseFolded())) {
      ++pi;
      ++ni;
    } else if (star >= 0) {
      pi = star + 1;
      ni = ++starName;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == QLatin1Char('*')) ++pi;
  return pi == p.size();
}

}  // namespace

QStringList ListPlainFiles(const QString& folderPath, bool* exists) {
  const QDir dir(platform::MapPath(folderPath));
  const bool there = dir.exists();
  if (exists) *exists = there;
  if (!there) return {};
  return dir.entryList(QDir::Files, QDir::Unsorted);
}

bool MatchesFindPattern(const QString& pattern, const QString& name) {
  if (MatchFrom(pattern, 0, name, 0)) return true;
  if (pattern.endsWith(QLatin1String(".*")) && !name.contains(QLatin1Char('.')))
    return MatchFrom(pattern.left(pattern.size() - 2), 0, name, 0);
  return false;
}

QSet<QString> UpperNameSet(const QStringList& names) {
  QSet<QString> set;
  set.reserve(names.size());
  for (const QString& n : names) set.insert(n.toUpper());
  return set;
}

}  // namespace lx::store::users
