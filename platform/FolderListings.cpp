/*
 * Lists folders and remembers each listing per thread, together with the stamp the folder had just
 * before it was read. A lookup stamps the folder first, hands back the remembered entries when the
 * stamps match, and otherwise reads the folder and stores the result if it may be kept. Sorted
 * name lists are filtered out of such listings. Listing ahead spreads the stamping and reading
 * over several parts, but touches the memo only on the calling thread, before and after they run.
 */
#include "platform/FolderListings.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include "platform/FileMemo.h"
#include "platform/Parts.h"

namespace lx::platform {
namespace {

struct Listing {
  FileStamp stamp;
  QList<ListedEntry> entries;
};

QHash<QString, Listing>& Listings() {
  thread_local QHash<QString, Listing> listings;
  return listings;
}
constexpr qsizetype kMaxListedFolders = 256;
constexpr qint64 kSettledNs = 2000000000;  // a folder unchanged this long keeps its listing

EntryKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::File;
  if (S_ISDIR(mode)) return EntryKind::Folder;
  return EntryKind::Other;
}

}  // namespace

bool ReadFolderEntries(const QString& nativeFolder, QList<ListedEntry>& entries) {
  entries.clear();
  DIR* dir = ::opendir(QFile::encodeName(nativeFolder).constData());
  if (!dir) return false;
  const int fd = ::dirfd(dir);
  while (const dirent* e = ::readdir(dir)) {
    const char* n = e->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    EntryKind kind = EntryKind::Other;
    switch (e->d_type) {
      case DT_REG: kind = EntryKind::File; break;
      case DT_DIR: kind = EntryKind::Folder; break;
      case DT_LNK:
      // Neither type tells what the name leads to, so it takes a stat; flags 0 make it follow a
      // symbolic link. When the stat fails, as for a dangling link, the kind stays Other.
      case DT_UNKNOWN: {
        struct stat st;
        if (::fstatat(fd, n, &st, 0) == 0) kind = KindOf(st.st_mode);
        break;
      }
      default: break;
    }
    entries.append(ListedEntry{QFile::decodeName(n), kind});
  }
  ::closedir(dir);
  return true;
}

namespace {

bool Settled(const FileStamp& stamp) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const qint64 nowNs = static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
  return nowNs - std::max(stamp.modified, stamp.changed) >= kSettledNs;
}

void Keep(const QString& nativeFolder, const FileStamp& stamp, const QList<ListedEntry>& entries, bool recentToo) {
  QHash<QString, Listing>& listings = Listings();
  if (!recentToo && !Settled(stamp)) {
    listings.remove(nativeFolder);
    return;
  }
  // A full memo is emptied whole, so no record of age or use is needed; the cost is one fresh
  // reading per folder asked for again.
  if (listings.size() >= kMaxListedFolders) listings.clear();
  listings.insert(nativeFolder, Listing{stamp, entries});
}

QStringList SortedNames(const QString& nativeFolder, EntryKind kind) {
  QList<ListedEntry> entries;
  ListEntries(nativeFolder, entries);
  QStringList names;
  for (const ListedEntry& e : entries)
    if (e.kind == kind && !e.hidden()) names.append(e.name);
  // Names that differ only in letter case compare as equal, and the stable sort leaves them in the
  // order the folder gave them.
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return names;
}

}  // namespace

bool ListEntries(const QString& nativeFolder, QList<ListedEntry>& entries) {
  return ListEntriesKept(nativeFolder, entries, false);
}

bool ListEntriesKept(const QString& nativeFolder, QList<ListedEntry>& entries, bool recentToo) {
  FileStamp stamp;
  QHash<QString, Listing>& listings = Listings();
  // The stamp must come before the reading. An entry added in between then leaves an older stamp
  // beside the newer listing, so the next lookup sees a difference and reads again; in the other
  // order a new stamp could vouch for an old listing.
  if (!FolderStampOf(nativeFolder, stamp)) {
    listings.remove(nativeFolder);
    entries.clear();
    return false;
  }
  const auto it = listings.constFind(nativeFolder);
  if (it != listings.cend() && it->stamp == stamp) {
    entries = it->entries;
    return true;
  }
  if (!ReadFolderEntries(nativeFolder, entries)) {
    listings.remove(nativeFolder);
    return false;
  }
  Keep(nativeFolder, stamp, entries, recentToo);
  return true;
}

QStringList ListedFiles(const QString& nativeFolder) { return SortedNames(nativeFolder, EntryKind::File); }

QStringList ListedFolders(const QString& nativeFolder) { return SortedNames(nativeFolder, EntryKind::Folder); }

QList<QList<ListedEntry>> ListFoldersAhead(const QStringList& nativeFolders, std::size_t parts) {
  QList<QList<ListedEntry>> out(nativeFolders.size());
  if (nativeFolders.isEmpty()) return out;
  // The first folder decides for the whole list, so a mixed list is treated as its first folder
  // is.
  if (parts == 0) parts = OnNetworkFolder(nativeFolders.first()) ? 8 : 1;
  parts = std::min<size_t>(parts, static_cast<size_t>(nativeFolders.size()));
  if (parts <= 1) {
    for (qsizetype i = 0; i < nativeFolders.size(); ++i) ListEntries(nativeFolders[i], out[i]);
    return out;
  }
  // The stamps and listings are read on the pool, the memo of this thread filled here.
  struct Read {
    bool stamped = false, listed = false;
    FileStamp stamp;
    QList<ListedEntry> entries;
  };
  std::vector<Read> reads(static_cast<size_t>(nativeFolders.size()));
  // The listings kept already: those whose folders are still as they were need no listing.
  const QHash<QString, Listing>& listings = Listings();
  // Stamps are copied out here because the memo is thread_local: Listings() called on a pool
  // thread would give that thread's own memo.
  std::vector<FileStamp> kept(reads.size());
  for (size_t i = 0; i < reads.size(); ++i) {
    const auto it = listings.constFind(nativeFolders[static_cast<qsizetype>(i)]);
    if (it != listings.cend()) {
      kept[i] = it->stamp;
      out[static_cast<qsizetype>(i)] = it->entries;
    }
  }
  const auto keptAsIs = [&](size_t i) { return kept[i].size >= 0 && kept[i] == reads[i].stamp; };
  RunInParts(parts, [&](size_t p) {
    // With 3 parts and 8 folders, part 0 takes 0, 3 and 6, part 1 takes 1, 4 and 7, part 2 takes 2
    // and 5. No two parts write the same element of reads, so it needs no lock.
    for (size_t i = p; i < reads.size(); i += parts) {
      const QString& folder = nativeFolders[static_cast<qsizetype>(i)];
      Read& r = reads[i];
      r.stamped = FolderStampOf(folder, r.stamp);
      if (!r.stamped || keptAsIs(i)) continue;
      r.listed = ReadFolderEntries(folder, r.entries);
    }
  });
  for (size_t i = 0; i < reads.size(); ++i) {
    const QString& folder = nativeFolders[static_cast<qsizetype>(i)];
    const Read& r = reads[i];
    if (r.listed) {
      out[static_cast<qsizetype>(i)] = r.entries;
      Keep(folder, r.stamp, r.entries, false);
    } else if (!r.stamped || !keptAsIs(i)) {
      Listings().remove(folder);
      out[static_cast<qsizetype>(i)].clear();
    }
  }
  return out;
}

void ForgetListings() { Listings().clear(); }

}  // namespace lx::platform
