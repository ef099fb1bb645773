#pragma once
// Folder listing by a Windows wildcard ("\LXBASEGYO\KASIDASI\KASI_*", "\LXBASEGYO\YOYAKU\Y*.txt", "????.*").
//
// Names match as on Windows, whatever the letter case:
//   *      any run of characters, dots included ("*.*" matches every name, also one without a dot);
//   ?      one character, or none at the end of the name or before a dot ("????.*" matches "ab.txt" and "abcd",
//          not "abcde.txt");
//   *.     a star before a dot runs up to the name's last dot ("Y*.txt" matches "Y1.2.txt", not "Y1.txt.bak");
//   .      before "*" or "?", a dot also matches the end of a name without one.
// (Windows also matches the short 8.3 names of long names; there are none here.)
// Hidden entries (names starting with a dot) are never listed, as the suite's listings never showed hidden files.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace lx::platform {

bool MatchesWildcard(const QString& name, const QString& pattern);

enum class ListKind { Files, Folders, FilesAndFolders };

struct FolderEntry {
  QString name;  // as found on disk
  bool isFolder = false;
  qint64 size = 0;
  QDateTime modified;
};

// One listing of the folder of `patternPath` (a suite path or a native path whose last component is the
// pattern), sorted by name case-insensitively. A missing folder gives an empty list.
QList<FolderEntry> ListFolder(const QString& patternPath, ListKind kind = ListKind::Files);
// The names only.
QStringList ListNames(const QString& patternPath, ListKind kind = ListKind::Files);

}  // namespace lx::platform
