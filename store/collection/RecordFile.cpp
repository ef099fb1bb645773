/*
 * Reads and writes byte ranges, scattered records and whole files, with negative result codes for
 * failures. Calls taking a native path open it directly, while the ...Of calls take a suite path
 * and go through DataFile or OpenForReading. The raw loops pass the offset with every pread or
 * pwrite, so they do not depend on the descriptor's file position. Ownership of a descriptor
 * differs: ReadRangeOpen, WriteAllAt and ReadRecordsAt leave it open, whereas WriteRangeOpen,
 * ReadWholeOpen and ReadOpenFileAt close it. The folder listing at the end finds which numbered
 * files there are to open.
 */
#include "store/collection/RecordFile.h"

#include <algorithm>

#include "platform/ClosesBehind.h"
#include "platform/WriteOpen.h"
#include "platform/DataFile.h"
#include "platform/Files.h"
#include "platform/FolderListings.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lx::store {

// Repeats pread until the range is full, because one call may return less than asked or be
// interrupted by a signal. The end of the file and a read error both end the loop and give -4.
int ReadRangeOpen(int fd, qint64 offset, int size, QByteArray& out) {
  if (offset < 0) return -4;
  out.resize(size);
  qint64 got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, out.data() + got, static_cast<size_t>(size - got), offset + got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += n;
  }
  // Leaves only bytes really read in `out`. ReadRecordsAt ignores the result code and relies on
  // this size to tell which records arrived whole.
  out.truncate(got);
  return got == size ? 0 : -4;
}

bool WriteAllAt(int fd, qint64 offset, const QByteArray& bytes) {
  // Asked before the first byte, so a refusal leaves the file as it was. A failure inside the loop
  // below is different: pieces written before it stay in the file.
  if (!platform::MayWriteData()) return false;
  for (qint64 done = 0; done < bytes.size();) {
    const ssize_t n = ::pwrite(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), offset + done);
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 is a failure too; going on would repeat the same call without progress.
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

// Groups neighbouring records into one span, then hands them out from it. With size 1000 and
// records 0, 3 and 9, record 3 starts 2000 bytes after the end of record 0 and joins its read of
// 4000 bytes. Record 9 starts 5000 bytes after the end of record 3, more than kPage, and gets a
// read of its own.
void ReadRecordsAt(int fd, int size, const QList<int>& records, const std::function<void(qsizetype, const char*)>& record) {
  constexpr qint64 kPage = 4096;
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);  // the pages asked for, none after them
  QByteArray span;
  for (qsizetype a = 0; a < records.size();) {
    const qint64 from = qint64(records[a]) * size;
    qint64 end = from + size;
    qsizetype b = a + 1;
    // The gap runs from the end of the last record taken to the start of the next, so the numbers
    // must ascend. The product is formed in 64 bits because number × size can pass the int range.
    for (; b < records.size() && qint64(records[b]) * size - end < kPage; ++b) end = qint64(records[b]) * size + size;
    ReadRangeOpen(fd, from, static_cast<int>(end - from), span);
    for (qsizetype k = a; k < b; ++k) {
      const qint64 at = qint64(records[k]) * size - from;
      // A record cut off by the end of the file is skipped without a call. The pointer leads into
      // `span`, which the next group overwrites, so the callback must copy what it wants to keep.
      if (at + size <= span.size()) record(k, span.constData() + at);
    }
    a = b;
  }
}

namespace {

// WriteRange on an open file, which it closes.
int WriteRangeOpen(int fd, qint64 offset, const QByteArray& bytes) {
  struct stat st {};
  // pwrite past the end would extend the file, so the range is checked against the present size
  // first. In a file of 4096 bytes, 96 bytes at offset 4000 are accepted and 97 are refused.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && offset >= 0 && offset + bytes.size() <= st.st_size;
  ok = ok && WriteAllAt(fd, offset, bytes);
  // The close stands first in the condition so that it also runs after a failed check or write.
  ok = ::close(fd) == 0 && ok;
  return ok ? 0 : -4;
}

// Reads errno, so it has to be called straight after the failed open, before another call can
// change it. A path whose folder part is no folder counts as missing.
int OpenError() { return errno == ENOENT || errno == ENOTDIR ? -1 : -3; }

}  // namespace

int ReadRange(const QString& nativePath, qint64 offset, int size, QByteArray& out) {
  const int fd = ::open(QFile::encodeName(nativePath).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return OpenError();
  const int rc = ReadRangeOpen(fd, offset, size, out);
  platform::CloseReadOnly(fd);
  return rc;
}

int ReadRangeOf(const QString& suitePath, qint64 offset, int size, QByteArray& out) {
  // Through DataFile: a file a commit opened ahead is read with no open and close of its own, and from what
  // was read of it ahead (platform/FilesAhead.h).
  const platform::DataFile file(suitePath, platform::DataFile::kRead);
  if (!file.isOpen()) return file.missing() ? -1 : -3;
  if (offset < 0) return -4;
  return file.ReadAt(offset, size, out) && out.size() == size ? 0 : -4;
}

// Both through DataFile: a file a commit opened ahead is read and written on its own descriptor, with no copy
// of it and no close (platform/FilesAhead.h); any other file is opened and closed here, its close's error
// reported as the write's.
int WriteRangeOf(const QString& suitePath, qint64 offset, const QByteArray& bytes) {
  platform::DataFile file(suitePath, platform::DataFile::kReadWrite);
  if (!file.isOpen()) return file.missing() ? -1 : -3;
  const qint64 size = file.Size();
  // WriteAt comes last in the chain and is reached only when the size is known and the range lies
  // inside the file.
  bool ok = size >= 0 && offset >= 0 && offset + bytes.size() <= size && file.WriteAt(offset, bytes);
  ok = file.Close() && ok;
  return ok ? 0 : -4;
}

// Runs `change` only on a completely read range. Result 1 means that `change` declined; it stays 1
// even if the close then fails, as nothing was written.
int UpdateRangeOf(const QString& suitePath, qint64 offset, int size, const std::function<bool(QByteArray&)>& change) {
  platform::DataFile file(suitePath, platform::DataFile::kReadWrite);
  if (!file.isOpen()) return file.missing() ? -1 : -3;
  QByteArray bytes;
  int rc = offset >= 0 && file.ReadAt(offset, size, bytes) && bytes.size() == size ? 0 : -4;
  if (rc == 0 && !change(bytes)) rc = 1;
  // `change` may alter the bytes but not their number: a different length would leave old bytes
  // behind or run over what follows, so it is refused with -4.
  if (rc == 0 && (bytes.size() != size || !file.WriteAt(offset, bytes))) rc = -4;
  if (!file.Close() && rc == 0) rc = -4;
  return rc;
}

namespace {

// Reads the open file `fd` whole and closes it.
int ReadWholeOpen(int fd, QByteArray& out) {
  // To its real end (platform/Files.h): a writer that rewrites what it read never loses the rest of the file.
  const bool ok = platform::ReadOpenToEnd(fd, out);
  platform::CloseReadOnly(fd);
  return ok ? 0 : -3;
}

}  // namespace

int ReadWhole(const QString& nativePath, QByteArray& out) {
  const int fd = ::open(QFile::encodeName(nativePath).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? -1 : -3;
  return ReadWholeOpen(fd, out);
}

int OpenForReading(const QString& suitePath) { return platform::OpenDataFile(suitePath, O_RDONLY); }

int ReadWholeOf(const QString& suitePath, QByteArray& out) {
  const int fd = OpenForReading(suitePath);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? -1 : -3;
  return ReadWholeOpen(fd, out);
}

// Only the pointer to the prefix is kept, so the string must outlive the opener, as a literal
// does.
NumberedFileOpener::NumberedFileOpener(const QString& suiteFolder, const char* prefix)
    : suiteFolder_(suiteFolder), prefix_(prefix) {
  spelt_ = QFile::encodeName(platform::SpeltPath(suiteFolder)) + '/' + prefix;
}

// Builds the path in a stack buffer, which spares string allocations when many files are opened.
// The digits come out lowest first and are copied backwards: 105 is collected as 5, 0, 1 and
// written as "105".
int NumberedFileOpener::Open(int number) const {
  char path[4096];
  const qsizetype n = spelt_.size();
  // Sixteen spare bytes hold the ten digits an int can have and the closing zero. A negative
  // number or a very long folder path takes the slower way below.
  if (number >= 0 && n + 16 < qsizetype(sizeof path)) {
    std::memcpy(path, spelt_.constData(), static_cast<size_t>(n));
    char digits[12];
    int d = 0;
    // The test d == 0 lets the loop run once for number 0, which gives "0" instead of an empty
    // name.
    for (unsigned v = static_cast<unsigned>(number); d == 0 || v > 0; v /= 10) digits[d++] = static_cast<char>('0' + v % 10);
    char* p = path + n;
    while (d > 0) *p++ = digits[--d];
    *p = '\0';
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    // Only a missing name goes on to the lookup of letter case. Another error, such as denied
    // access, is returned at once with its errno intact.
    if (fd >= 0 || (errno != ENOENT && errno != ENOTDIR)) return fd;
  }
  return OpenForReading(suiteFolder_ + QLatin1Char('\\') + QLatin1String(prefix_) + QString::number(number));
}

// `out` grows but is not shrunk, so after a short read it may still hold older bytes behind the
// new ones. Callers must go by the returned count, not by out.size().
qsizetype ReadOpenFileAt(int fd, qint64 offset, qsizetype want, QByteArray& out) {
  if (out.size() < want) out.resize(want);
  qsizetype got = 0;
  while (got < want) {
    const ssize_t n = ::pread(fd, out.data() + got, static_cast<size_t>(want - got), offset + got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return -1;
    }
    if (n == 0) break;
    got += n;
  }
  ::close(fd);
  return got;
}

int WriteRange(const QString& nativePath, qint64 offset, const QByteArray& bytes) {
  const int fd = platform::OpenForWrite(nativePath, O_RDWR);  // a link in the file's place is refused
  if (fd < 0) return OpenError();
  return WriteRangeOpen(fd, offset, bytes);
}

bool FileExists(const QString& nativePath) { return QFileInfo::exists(nativePath); }

int CreateFileNoReplace(const QString& nativePath, const QByteArray& bytes) {
  return platform::CreateFileExclusive(nativePath, bytes);
}

QHash<int, QString> ListNumberedFiles(const QString& nativeFolder, const QString& prefix) {
  QHash<int, QString> out;
  // The folder's shared listing, in the order of names whatever the case (the first of two spellings counts).
  QList<platform::ListedEntry> entries;
  platform::ListEntries(nativeFolder, entries);
  std::stable_sort(entries.begin(), entries.end(), [](const platform::ListedEntry& a, const platform::ListedEntry& b) {
    return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
  });
  for (const platform::ListedEntry& e : entries) {
    if (e.kind == platform::EntryKind::Folder) continue;
    const QString& name = e.name;
    // Also drops a name that is the prefix alone, so that digits[0] below exists.
    if (name.size() <= prefix.size() || !name.startsWith(prefix, Qt::CaseInsensitive)) continue;
    const QStringView digits = QStringView(name).mid(prefix.size());
    // Accepts "0" and "12" but not "007" or "12345", so a number has one spelling only.
    if (digits.size() > 4 || (digits.size() > 1 && digits[0] == QLatin1Char('0'))) continue;
    bool ok = false;
    const int n = digits.toInt(&ok);
    // toInt accepts a sign, so "+5" would pass as 5 without the look at the first character.
    if (!ok || n < 0 || digits[0] == QLatin1Char('+') || digits[0] == QLatin1Char('-')) continue;
    if (!out.contains(n)) out.insert(n, name);
  }
  return out;
}

// A QHash has no fixed order, hence the sort. ListNumberedFiles also returns four-digit numbers;
// those from 1000 up are left out here.
QList<int> PresentFileNumbers(const QString& nativeFolder, const QString& prefix) {
  QList<int> numbers;
  const QHash<int, QString> files = ListNumberedFiles(nativeFolder, prefix);
  for (auto it = files.cbegin(); it != files.cend(); ++it)
    if (it.key() >= 0 && it.key() <= 999) numbers.append(it.key());
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

}  // namespace lx::store
