#pragma once
// Deleting the index lines of a range of material numbers from every index word file.
//
// Each existing file \LXBASEIDX\<i>\<j>\<k> (i, j, k 0..127) is read; a line split as comma text (commas and
// blanks separate, double quotes group) into fewer than two or more than three fields is removed, and so is
// a line whose first field (its leading digits, else 0) lies in start..end. The remaining lines are written
// back in ascending list order (a file left without lines stays as an empty file). Folders are neither
// made nor removed. No lock is taken: the other terminals are stopped.
#include <QString>

#include <functional>

#include "frame/Session.h"

namespace lx::index {

struct RangeDeleteProgress {
  std::function<void(const QString&)> folder;   // "\LXBASEIDX\<i>\<j>"
  std::function<void(int, int)> removed;         // number of the removed line, count so far
};

// Logs 408005 "インデックス個別削除" "<start>/<end>". Returns the number of lines removed, or -1 when a
// file could not be read or written (the files done so far stay rewritten; *removedSoFar tells the count).
int DeleteIndexRange(frame::Session& session, int start, int end, const RangeDeleteProgress& progress = {},
                     int* removedSoFar = nullptr);

}  // namespace lx::index
