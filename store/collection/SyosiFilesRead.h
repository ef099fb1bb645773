#pragma once
// Whole basic and holding record files for a pass over the collection (public files, tallies): read a round
// of files at a time, the files of a round side by side where the record folders lie on a share (each
// file's open, reads and close are round trips; side by side the transfers of one file go on while the others
// wait for their answers), one after another on local disk. The files are handed out in the order given,
// each read once. Whole files, though a pass may need only the used head of each fixed-size record: a
// share's client reads whole pages and ahead of them, so reading the heads alone moves the same bytes over
// the link and adds a round trip per record (measured on the share stand-in: 82 MB moved for 10 MB of heads,
// 50 times slower than the whole files).
#include <QByteArray>
#include <QList>

#include "platform/FileWork.h"
#include "store/collection/RecordText.h"

namespace lx::store {

struct SyosiFileRef {
  RecordKind kind;
  int placeFile;
};

class SyosiFilesRead {
 public:
  // `round`: the files read together (their bytes are held until taken).
  SyosiFilesRead(QList<SyosiFileRef> files, int round);

  // files[i] as ReadSyosiFileBytes gives it: its bytes into `buffer`, the number of whole records in it, and
  // *status. Each file is taken once, in any order (a round is read from the first file not read yet); a file
  // taken again, or one past the list, gives no records and status -1.
  int Take(qsizetype i, QByteArray& buffer, int* status);
  // The bytes read from the record files so far.
  qint64 bytesRead() const { return bytesRead_; }

 private:
  struct Read {
    QByteArray bytes;
    int count = 0;
    int status = 0;
    bool done = false;
    bool taken = false;
  };
  void ReadRound(qsizetype from);
  QList<SyosiFileRef> files_;
  QList<Read> reads_;
  int round_;
  platform::FileWork work_;
  qint64 bytesRead_ = 0;
};

}  // namespace lx::store
