#pragma once
// A file of the data folder (a suite path) opened once for the reads and writes of one operation.
//
// On a network share every call is a round trip, so the file is opened as spelt (SpeltPath: the folders as
// found before, the name as given) with no look at it first; only when nothing lies there is the path
// looked up case-insensitively (MapPath) and opened again. Reads and writes go to offsets of the one
// descriptor: reading a record and writing it back costs one open, one read, one write and one close.
#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace lx::platform {

class CallLanes;

// Opens a suite path with open(2) flags (O_CLOEXEC added) as described above; O_CREAT is added only for the
// second open, after the lookup, so a file spelt otherwise on disk is never made twice. A file this thread
// opened ahead with the same flags (FilesAhead.h) is given as a copy of its descriptor, without a round trip. The descriptor, or
// -1 with errno set. *native (when given) gets the path opened or, on failure, the path looked up.
int OpenDataFile(const QString& suitePath, int flags, QString* native = nullptr);

class DataFile {
 public:
  enum Mode { kRead, kReadWrite };
  DataFile() = default;
  DataFile(const QString& suitePath, Mode mode) { Open(suitePath, mode); }
  ~DataFile() { Close(); }
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // Opens an existing file (one this thread opened ahead, FilesAhead.h, without a round trip). False when it
  // is missing (missing()) or cannot be opened.
  bool Open(const QString& suitePath, Mode mode);
  // The same, as spelt only (SpeltPath) with no lookup after it: for a writer that makes a missing file
  // through the path spelt (and so learns then whether its folder is there).
  bool OpenSpelt(const QString& suitePath, Mode mode);
  bool isOpen() const { return fd_ >= 0; }
  // The last open found no such file (nor its folder).
  bool missing() const;
  // The native path opened, or the one looked up when the open failed.
  const QString& native() const { return native_; }
  // Reads `size` bytes at `offset` into `out`, fewer only at the end of the file (resized to what was read).
  // False on a read error. A file opened ahead answers from what was read of it with its open when that
  // holds the range (FilesAhead.h); its writes are made there too.
  bool ReadAt(qint64 offset, qsizetype size, QByteArray& out) const;
  // Reads the whole file into `out`. False on a read error. A file opened ahead and read to its end with its
  // open answers from those bytes.
  bool ReadAll(QByteArray& out) const;
  // Writes all of `bytes` at `offset`. False when not all was written.
  bool WriteAt(qint64 offset, const QByteArray& bytes) const;
  // The size of the open file, -1 when it cannot be told.
  qint64 Size() const;
  // Closes the file; false when the close reported an error (a write the share did not take). A file opened
  // only for reading is closed behind on a share (ClosesBehind.h).
  bool Close();

 private:
  int fd_ = -1;
  bool borrowed_ = false;  // a file opened ahead (FilesAhead.h): its close leaves it open
  bool readOnly_ = false;  // opened only for reading: closed behind on a share (ClosesBehind.h)
  int error_ = 0;
  QString native_;
};

// Appends `bytes` to a file of the data folder, creating it, and its folder, when missing: one open, one
// write and one close when the file is there. False on failure, and when the name is a symbolic link (which
// is never followed).
bool AppendToDataFile(const QString& suitePath, const QByteArray& bytes);
// Appends the bytes of each of `appends` to its file (a suite path) as AppendToDataFile does: the files this
// thread opened ahead (FilesAhead.h) side by side on `lanes` (on a share each append is a round trip of its
// own), the others after them, one after another. Per append, whether it was written.
QList<bool> AppendToDataFiles(CallLanes& lanes, const QList<std::pair<QString, QByteArray>>& appends);

}  // namespace lx::platform
