#pragma once
// When this PC first read each busy lock file as it stands, for the take-over of a dead writer's locks.
//
// A lock is old once its file has not changed for kShortLockSeconds since a process of this PC first read it
// (HaitaLock.h), measured on the PC's steady clock (platform::SteadyMs), which every process of the PC shares.
// What one process saw is noted for the others in C:\LX4LENV\haitaseen.txt, so that a program started after
// another one waited (the start, then the counter) does not wait anew. Its lines (Latin-1, LF), one per lock
// file seen:
//   <first look, steady ms> <size> <inode> <device> <modified ns> <changed ns> <MD5 of the bytes, hex> <native path>
// The note is a help, not a lock: two processes that write it at once may lose a line, and then a lock is
// only aged from a later look. Lines older than an hour are dropped.
#include <QByteArray>
#include <QString>

#include "platform/FileMemo.h"

namespace lx::frame {

// How long lock file `native`, as it stands now (`bytes`, `stamp`), has stood unchanged since this PC first
// read it so, in ms: 0 at the first look, which is noted.
qint64 MsSeenUnchanged(const QString& native, const QByteArray& bytes, const platform::FileStamp& stamp);

}  // namespace lx::frame
