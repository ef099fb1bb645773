#pragma once
// Lines added to both order files at once (the order import): under the lock "hatdata", whenever the lock
// mode asks for any lock, both files are read again and written whole with the new lines after the lines
// they hold, each through a new file renamed over it; when the second file cannot be written the first is
// put back, so the files never hold an order without its date line. Lines written meanwhile by the order
// book's save or a receipt stay.
#include <QStringList>

#include "frame/Session.h"

namespace lx::store {

// 0 written; -999 the lock was not obtained; -3 a file could not be read (nothing written); -4 a file could
// not be written (both stay as they were).
int AppendOrderLines(frame::Session& session, const QStringList& dataLines, const QStringList& dateLines);

}  // namespace lx::store
