#include "store/collection/SyosiFilesRead.h"

#include <algorithm>

#include "platform/FileWork.h"
#include "platform/Paths.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/SyosiRecords.h"

namespace lx::store {

// The basic folder stands for both kinds: they lie side by side in the data folder.
SyosiFilesRead::SyosiFilesRead(QList<SyosiFileRef> files, int round)
    : files_(std::move(files)),
      reads_(files_.size()),
      round_(std::max(1, round)),
      work_(platform::MapPath(BsyosiFolder())) {}

void SyosiFilesRead::ReadRound(qsizetype from) {
  QList<qsizetype> due;
  for (qsizetype i = from; i < files_.size() && due.size() < round_; ++i)
    if (!reads_[i].done) due.append(i);
  // Plain pointers taken here: a list shared with the caller would copy itself on a lane's first write
  // access, on every lane at once. Each lane writes its own item.
  Read* const reads = reads_.data();
  const SyosiFileRef* const files = files_.constData();
  const qsizetype* const index = due.constData();
  work_.Run(due.size(), [=](qsizetype k) {
    Read& r = reads[index[k]];
    const SyosiFileRef& f = files[index[k]];
    r.count = ReadSyosiFileBytes(f.kind, f.placeFile, r.bytes, &r.status);
  });
  for (const qsizetype i : due) {
    reads_[i].done = true;
    bytesRead_ += reads_[i].bytes.size();
  }
}

int SyosiFilesRead::Take(qsizetype i, QByteArray& buffer, int* status) {
  // Past the list, or taken already (its bytes handed out): no records, as for a file that is not there.
  if (i < 0 || i >= files_.size() || reads_[i].taken) {
    buffer.clear();
    *status = -1;
    return 0;
  }
  if (!reads_[i].done) ReadRound(i);
  Read& r = reads_[i];
  buffer.swap(r.bytes);
  r.bytes = QByteArray();
  r.taken = true;
  *status = r.status;
  return r.count;
}

}  // namespace lx::store
