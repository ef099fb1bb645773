#pragma once
// Whole basic or holding record files read block by block (the full scans): one buffer kept from file to
// file, each block of records handed over while it still lies in the processor's cache, so every byte is
// read from memory once. A file is one open, one read per block and one close: no look at it before the
// open, no size asked, nothing read past its 1000th record.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include "store/collection/RecordFile.h"
#include "store/collection/RecordText.h"

namespace lx::store {

class SyosiFileBlocks {
 public:
  // `blockRecords`: the records one read asks for (1..1000; 1000 reads the file in one go).
  SyosiFileBlocks(RecordKind kind, int blockRecords);
  ~SyosiFileBlocks();
  SyosiFileBlocks(const SyosiFileBlocks&) = delete;
  SyosiFileBlocks& operator=(const SyosiFileBlocks&) = delete;

  // Opens place file f (closing one still open): 0; -1 missing, or no such place; -3 cannot be opened.
  int Open(int placeFile);
  // Reads the next block: the number of whole records in it; 0 past the last one (the file's end or its
  // 1000th record); -3 when the file cannot be read.
  int Next();
  // The place record number of the block's first record, and the bytes of its i-th record (kept after
  // Close, until the next Next).
  int first() const { return first_; }
  const char* Record(int i) const { return buffer_.constData() + qsizetype(i) * recordSize_; }
  // Closes the file; its status as ReadSyosiFile gives it: 0 all 1000 records read; -2 damaged (fewer
  // whole records); -3 a read failed.
  int Close();

 private:
  int recordSize_;
  int blockRecords_;
  NumberedFileOpener opener_;
  QByteArray buffer_;
  int fd_ = -1;
  int first_ = 0;   // of the block read last
  int count_ = 0;   // whole records in it
  int failed_ = 0;  // -3 once a read failed
  bool atEnd_ = false;
};

// The units of a record up to its first zero unit (the place stamp included): a view into `record` on a
// little-endian machine, else a copy kept in `copy`.
QStringView RecordUnitsView(const char* record, int units, QString& copy);

}  // namespace lx::store
