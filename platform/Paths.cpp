#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/FileMemo.h"
#include "platform/FolderListings.h"

namespace lx::platform {
namespace {

QString EnvPath(const char* name) {
  // The cleaned path of the last value seen, per variable and thread: a root is asked for on every path,
  // so the lookup makes no text of its own.
  struct Seen {
    QByteArray name;
    QByteArray value;
    QString path;
  };
  thread_local std::vector<Seen> seen;
  const char* raw = std::getenv(name);
  if (!raw || !*raw) return {};
  auto s = std::find_if(seen.begin(), seen.end(), [name](const Seen& k) { return qstrcmp(k.name.constData(), name) == 0; });
  if (s == seen.end()) s = seen.insert(seen.end(), Seen{QByteArray(name), {}, {}});
  if (s->value != raw) {
    s->value = raw;
    s->path = QDir::cleanPath(QString::fromLocal8Bit(s->value));
  }
  return s->path;
}

// <root>/LX4/Bin when the running program lies there, else empty.
QString InstalledRoot() {
  if (!QCoreApplication::instance()) return {};
  QDir bin(QCoreApplication::applicationDirPath());
  if (bin.dirName().compare(QStringLiteral("Bin"), Qt::CaseInsensitive) != 0) return {};
  if (!bin.cdUp() || bin.dirName().compare(QStringLiteral("LX4"), Qt::CaseInsensitive) != 0) return {};
  if (!bin.cdUp()) return {};
  return bin.absolutePath();
}

QString HomeBase() { return QDir::homePath() + QStringLiteral("/.local/share/lxbase"); }

}  // namespace

QString DataRoot() {
  QString v = EnvPath("LX_DATA_ROOT");
  if (!v.isEmpty()) return v;
  v = InstalledRoot();
  if (!v.isEmpty()) return v;
  return HomeBase() + QStringLiteral("/data");
}

QString LocalRoot() {
  QString v = EnvPath("LX_LOCAL_ROOT");
  if (!v.isEmpty()) return v;
  v = InstalledRoot();
  if (!v.isEmpty()) return QDir::cleanPath(v + QStringLiteral("/../local"));
  return HomeBase() + QStringLiteral("/local");
}

QString DriveRoot(QChar letter) {
  letter = letter.toUpper();
  if (letter == QLatin1Char('C')) return LocalRoot();
  const QByteArray var = "LX_DRIVE_" + QByteArray(1, char(letter.unicode()));
  QString v = EnvPath(var.constData());
  if (!v.isEmpty()) return v;
  return QStringLiteral("/mnt/") + letter.toLower();
}

namespace {

// A name none of whose characters has another case (digits, marks, kana, kanji): the only entry of a folder
// spelt like it but for letter case is the name itself.
bool Caseless(const QString& name) {
  for (const QChar c : name) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
      if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')) return false;
    } else if (u < 0x3000 || c.isSurrogate() || c.toUpper() != c || c.toLower() != c || c.toCaseFolded() != c) {
      return false;
    }
  }
  return true;
}

// The entry of `dir` spelt like `name` but for letter case, or an empty text. *listed tells whether the
// folder could be read at all. For a caseless name the only such entry is the name itself, which every
// caller takes when nothing is found, so it needs no listing (on a share a listing is several round trips).
// The folder's listing is the one every reader of it shares (FolderListings.h).
QString FindCaseInsensitive(const QString& nativeFolder, const QString& name, bool* listed) {
  if (Caseless(name)) {
    FileStamp stamp;
    *listed = FolderStampOf(nativeFolder, stamp);
    return {};
  }
  QList<ListedEntry> entries;
  *listed = ListEntries(nativeFolder, entries);
  if (!*listed) {  // a folder there that cannot be read
    FileStamp stamp;
    *listed = FolderStampOf(nativeFolder, stamp);
  }
  for (const ListedEntry& e : entries)
    if (e.name.compare(name, Qt::CaseInsensitive) == 0) return e.name;
  return {};
}

// Folders resolved before, by the root and the folder components as they were spelt (one cache per
// thread). An entry is used only while the folder still exists: a lookup that finds it gone drops it and
// resolves the path again, component by component.
struct FolderCache {
  QHash<QString, QString> folders;
};
FolderCache& Cache() {
  thread_local FolderCache cache;
  return cache;
}
constexpr qsizetype kMaxCachedFolders = 4096;

// Resolves parts[0..count) below root component by component; *complete tells whether every component
// exists.
QString Walk(const QString& root, const QStringList& parts, qsizetype count, bool* complete) {
  QString out = root;
  *complete = true;
  for (qsizetype i = 0; i < count; ++i) {
    const QString folder = out.isEmpty() ? QStringLiteral("/") : out;
    const QString candidate = out + QLatin1Char('/') + parts[i];
    if (QFileInfo::exists(candidate)) {
      out = candidate;
      continue;
    }
    // A caseless component not there as spelt is missing: no listing, and no look at the folder.
    bool listed = false;
    const QString found = Caseless(parts[i]) ? QString() : FindCaseInsensitive(folder, parts[i], &listed);
    if (found.isEmpty()) {
      // Nothing below a missing component exists: the rest keeps the spelling it was given.
      *complete = false;
      for (qsizetype j = i; j < count; ++j) out += QLatin1Char('/') + parts[j];
      return out;
    }
    out += QLatin1Char('/') + found;
  }
  return out;
}

}  // namespace

QString ResolveComponent(const QString& nativeFolder, const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return name;
  const QString exact = nativeFolder + QLatin1Char('/') + name;
  if (QFileInfo::exists(exact)) return name;
  bool listed = false;
  const QString found = FindCaseInsensitive(nativeFolder, name, &listed);
  return found.isEmpty() ? name : found;
}

namespace {

// The root of a suite path and the rest below it; false for a relative path (left to the caller's folder).
bool SplitSuiteRoot(const QString& suitePath, QString& root, QStringView& rest) {
  if (suitePath.size() >= 2 && suitePath[1] == QLatin1Char(':') && suitePath[0].isLetter()) {
    root = DriveRoot(suitePath[0]);
    rest = QStringView(suitePath).mid(2);
  } else if (suitePath.startsWith(QLatin1Char('\\'))) {
    root = DataRoot();
    rest = suitePath;
  } else if (suitePath.startsWith(QLatin1Char('/'))) {
    // Already native (a file chosen in a dialog, or a path mapped before): resolve below the filesystem root.
    root = QString();
    rest = suitePath;
  } else {
    return false;
  }
  return true;
}

bool IsSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

// Calls take(component) for each component of `rest`, separators of either kind, empty components and "."
// left out.
template <typename Take>
void ForEachComponent(QStringView rest, Take take) {
  const qsizetype n = rest.size();
  for (qsizetype i = 0; i < n;) {
    while (i < n && IsSeparator(rest[i])) ++i;
    qsizetype j = i;
    while (j < n && !IsSeparator(rest[j])) ++j;
    if (j > i && !(j - i == 1 && rest[i] == QLatin1Char('.'))) take(rest.mid(i, j - i));
    i = j;
  }
}

// The root and the components of a suite path; false for a relative path (left to the caller's folder).
bool SplitSuitePath(const QString& suitePath, QString& root, QStringList& parts) {
  QStringView rest;
  if (!SplitSuiteRoot(suitePath, root, rest)) return false;
  ForEachComponent(rest, [&](QStringView c) { parts.append(c.toString()); });
  return true;
}

}  // namespace

QString SpeltPath(const QString& suitePath) {
  // One text built in one pass: readers ask for this before every open.
  QString root;
  QStringView rest;
  if (!SplitSuiteRoot(suitePath, root, rest)) return suitePath;
  QString exact;
  exact.reserve(root.size() + rest.size() + 1);
  exact += root;
  qsizetype lastAt = -1;  // where the last component starts in `exact`
  ForEachComponent(rest, [&](QStringView c) {
    exact += QLatin1Char('/');
    lastAt = exact.size();
    exact += c;
  });
  if (lastAt < 0) return root.isEmpty() ? QStringLiteral("/") : root;
  // A folder that MapPath found spelt otherwise on disk is taken as found: the cache of folders MapPath
  // keeps is shared by every routine of the thread, so a reader that opens this first finds such a folder
  // at once too.
  const QHash<QString, QString>& folders = Cache().folders;
  if (folders.isEmpty()) return exact;
  QString key;
  key.reserve(lastAt);
  key += root;
  key += QLatin1Char('|');
  key += QStringView(exact).mid(root.size(), lastAt - 1 - root.size());
  const auto hit = folders.constFind(key);
  if (hit == folders.cend()) return exact;
  QString found = *hit;
  found += QStringView(exact).mid(lastAt - 1);
  return found;
}

namespace {

// MapPath; `missing` is a native path already found missing (no look at it again), or empty.
QString MapPathPast(const QString& suitePath, const QString& missing) {
  QString root;
  QStringList parts;
  if (!SplitSuitePath(suitePath, root, parts)) return suitePath;
  if (parts.isEmpty()) return root.isEmpty() ? QStringLiteral("/") : root;
  // The common case, a path spelt as it lies on disk, costs one lookup.
  const QString exact = root + QLatin1Char('/') + parts.join(QLatin1Char('/'));
  if (exact != missing && QFileInfo::exists(exact)) return exact;

  // The folder part from the cache, then the last component inside it.
  const QString& last = parts.last();
  const qsizetype folderParts = parts.size() - 1;
  const QString key = root + QLatin1Char('|') + exact.mid(root.size(), exact.size() - root.size() - last.size() - 1);
  QHash<QString, QString>& folders = Cache().folders;
  const auto hit = folders.constFind(key);
  if (hit != folders.cend()) {
    const QString folder = *hit;
    const QString candidate = folder + QLatin1Char('/') + last;
    if (folder + QLatin1Char('/') != exact.left(folder.size() + 1) && QFileInfo::exists(candidate)) return candidate;
    bool listed = false;
    const QString found = FindCaseInsensitive(folder.isEmpty() ? QStringLiteral("/") : folder, last, &listed);
    if (listed) return folder + QLatin1Char('/') + (found.isEmpty() ? last : found);
    folders.remove(key);  // the folder is gone: resolve again
  }
  bool complete = false;
  const QString folder = Walk(root, parts, folderParts, &complete);
  if (!complete) return folder + QLatin1Char('/') + last;
  if (folders.size() >= kMaxCachedFolders) folders.clear();
  folders.insert(key, folder);
  bool listed = false;
  const QString found = FindCaseInsensitive(folder.isEmpty() ? QStringLiteral("/") : folder, last, &listed);
  return folder + QLatin1Char('/') + (found.isEmpty() ? last : found);
}

}  // namespace

QString MapPath(const QString& suitePath) { return MapPathPast(suitePath, QString()); }

QString MapMissingPath(const QString& suitePath, const QString& missingNative) { return MapPathPast(suitePath, missingNative); }

QString JoinPath(const QString& folder, const QString& name) {
  if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))) return folder + name;
  return folder + QLatin1Char('\\') + name;
}

bool IsSafeName(const QString& name) {
  if (name.isEmpty() || name.size() > 255) return false;
  if (name == QLatin1String(".") || name == QLatin1String("..")) return false;
  for (QChar c : name) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7f) return false;
    if (u == u'/' || u == u'\\' || u == u':' || u == u'*' || u == u'?' || u == u'"' || u == u'<' || u == u'>'
        || u == u'|')
      return false;
  }
  if (name.contains(QLatin1String(".."))) return false;
  return true;
}

}  // namespace lx::platform
