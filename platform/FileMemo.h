#pragma once
// Whole files a reader keeps between its reads: the files every operation of a terminal reads (the
// settings, the lending conditions, the calendars) are read again only when they have changed, which costs
// one call (stat) when they have not, instead of an open, a read and a close on the server each time.
//
// A file is taken as unchanged while its stamp is: size, inode and device, and the modification and status
// change times to the nanosecond. The suite rewrites such files through a new file renamed over the old one
// (a new inode), and any write in place changes the status change time, so a rewrite of the same size within
// the same second is seen; the stamp kept is the one of the descriptor the bytes were read from.
#include <QByteArray>
#include <QHash>
#include <QString>

namespace lx::platform {

struct FileStamp {
  qint64 size = -1;
  quint64 inode = 0, device = 0;
  qint64 modified = 0, changed = 0;  // nanoseconds since the epoch
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `nativePath`; false when there is none (missing or not reachable).
bool StampOf(const QString& nativePath, FileStamp& stamp);
// The same for a folder (its times change when an entry is added, removed or renamed).
bool FolderStampOf(const QString& nativePath, FileStamp& stamp);

class FileMemo {
 public:
  // The bytes of the file as it is now. 1 read from the file, 0 the bytes kept (unchanged since), -1 missing,
  // -2 cannot be read. A missing or unreadable file is forgotten.
  int Read(const QString& nativePath, QByteArray& bytes);
  // Forgets every file (the next read of each reads it).
  void Clear() { kept_.clear(); }

 private:
  struct Kept {
    FileStamp stamp;
    QByteArray bytes;
  };
  QHash<QString, Kept> kept_;
};

}  // namespace lx::platform
