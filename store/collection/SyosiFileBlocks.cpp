/*
 * Scans a record file front to back in blocks. Open resets the counters, each Next moves first_
 * past the block before and fills the buffer again, and Close derives the status from how far the
 * scan came. A scan stopped early therefore closes with -2, just as a damaged file does.
 */
#include "store/collection/SyosiFileBlocks.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"

namespace lx::store {

SyosiFileBlocks::SyosiFileBlocks(RecordKind kind, int blockRecords)
    : recordSize_((kind == RecordKind::Basic ? kBsyosiUnits : kLsyosiUnits) * 2),
      blockRecords_(std::clamp(blockRecords, 1, kSlotsPerFile)),
      opener_(kind == RecordKind::Basic ? BsyosiFolder() : LsyosiFolder(), kind == RecordKind::Basic ? "BSYOSI" : "LSYOSI") {}

SyosiFileBlocks::~SyosiFileBlocks() { Close(); }

int SyosiFileBlocks::Open(int placeFile) {
  Close();
  first_ = count_ = failed_ = 0;
  atEnd_ = false;
  if (placeFile < 0 || placeFile > kMaxFileNumber) return -1;
  fd_ = opener_.Open(placeFile);
  if (fd_ < 0) return errno == ENOENT || errno == ENOTDIR ? -1 : -3;
  return 0;
}

int SyosiFileBlocks::Next() {
  first_ += count_;
  count_ = 0;
  if (fd_ < 0 || failed_ || atEnd_ || first_ >= kSlotsPerFile) return failed_;
  const qsizetype want = qsizetype(std::min(blockRecords_, kSlotsPerFile - first_)) * recordSize_;
  if (buffer_.size() < want) buffer_.resize(want);
  qsizetype got = 0;
  while (got < want) {
    const ssize_t n = ::read(fd_, buffer_.data() + got, static_cast<size_t>(want - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Set before Close, which returns it; later calls of Next and Close give the same code until
      // the next Open.
      failed_ = -3;
      Close();
      return failed_;
    }
    if (n == 0) {
      atEnd_ = true;
      break;
    }
    got += n;
  }
  // Only whole records count: 2.5 records read give 2.
  count_ = static_cast<int>(got / recordSize_);
  if (count_ == 0) atEnd_ = true;
  return count_;
}

int SyosiFileBlocks::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (failed_) return failed_;
  return first_ + count_ < kSlotsPerFile ? -2 : 0;
}

QStringView RecordUnitsView(const char* record, int units, QString& copy) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  Q_UNUSED(copy);
  // The view is good only as long as the bytes of `record` stay in place.
  const QStringView all(reinterpret_cast<const char16_t*>(record), units);
  const qsizetype zero = all.indexOf(QChar(0));
  return zero < 0 ? all : all.left(zero);
#else
  copy = RecordUnitsText(record, units);
  return copy;
#endif
}

}  // namespace lx::store
