#pragma once
// Folder listings kept while the folder is unchanged, one memo per thread. On a school's share a listing is
// several round trips (open, a read or two, close), and one start asks for the same folder in several ways:
// its hidden writer files, its sub-folders, its files by a wildcard, a name spelt in another letter case.
// One listing, with each entry's kind, serves them all.
//
// A listing is used again while the folder's stamp (FileMemo.h: inode and times) is as it was, since adding,
// removing or renaming an entry changes the folder's times; that costs one stat, which the share's client
// answers from its cache for a second. File times move in clock ticks of a few milliseconds, so an entry
// made in the tick of a listing could leave the folder's times as listed: a folder changed in the last two
// seconds is listed again each time it is asked for.
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>

namespace lx::platform {

enum class EntryKind : unsigned char { File, Folder, Other };

struct ListedEntry {
  QString name;  // as found on disk
  EntryKind kind = EntryKind::File;
  bool hidden() const { return name.startsWith(QLatin1Char('.')); }
};

// The entries of the native folder as it is now ("." and ".." left out, hidden ones kept), in no order; a
// symbolic link counts as what it points to (Other when it points nowhere). False when the folder is not
// there or cannot be read (`entries` empty).
bool ListEntries(const QString& nativeFolder, QList<ListedEntry>& entries);
// The same; with `recentToo` a listing is kept while the folder's stamp is as it was however lately it
// changed: for a folder where an entry missed for a moment costs only a short wait (the locks' wait marks,
// which their writers renew every second).
bool ListEntriesKept(const QString& nativeFolder, QList<ListedEntry>& entries, bool recentToo);
// The names of the plain files, or of the folders, not hidden, sorted by name whatever the letter case.
QStringList ListedFiles(const QString& nativeFolder);
QStringList ListedFolders(const QString& nativeFolder);
// Lists the folders side by side in `parts` parts on the application's thread pool (0: eight on a network
// folder, one otherwise) and keeps their listings in this thread's memo, so that the listings asked for next
// cost a stat each. The listings, in the folders' order (a missing folder's empty).
QList<QList<ListedEntry>> ListFoldersAhead(const QStringList& nativeFolders, std::size_t parts = 0);
// One reading of the folder's entries now, kept in no memo: for a folder read once and then changed at once
// (a clearing that removes what it lists). False when the folder cannot be opened.
bool ReadFolderEntries(const QString& nativeFolder, QList<ListedEntry>& entries);
// Forgets the listings of this thread.
void ForgetListings();

}  // namespace lx::platform
