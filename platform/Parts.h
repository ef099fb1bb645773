#pragma once
// Work split into a few parts run side by side: reads scattered over many files of the shared folder, whose
// time goes to system calls and network round trips rather than to the processor.
#include <cstddef>
#include <functional>

#include <QString>
#include <vector>

namespace lx::platform {

// Where the first of several parts runs: on the calling thread (which may then tell a progress bar), or on
// the pool like the others while the caller waits, so that the many small strings the parts make are made,
// and later given back, in the pool threads' heaps: a caller's next allocation does not first sort thousands
// of small blocks a large result left in its own heap.
enum class FirstPart { OnCaller, OnPool };

// Runs part(0) .. part(parts - 1) and returns when all have ended: part 0 on the calling thread (or, for
// several parts and FirstPart::OnPool, on the pool too), the others on free threads of the application's
// thread pool, any part that finds no free thread on the calling thread (so that a caller on a pool thread
// never waits for a thread that will not come).
void RunInParts(std::size_t parts, const std::function<void(std::size_t)>& part, FirstPart first = FirstPart::OnCaller);

// How many parts `items` pieces of work make at `perPart` pieces a part, at least 1 and at most `maxParts`
// and the processors there are.
std::size_t PartsFor(std::size_t items, std::size_t perPart, std::size_t maxParts);

// True when `nativeFolder` lies on a network file system (SMB, NFS, or a user-space file system such as a
// share's stand-in), where small reads are round trips and reading several files side by side pays even for
// a few of them. Asked once per folder and thread; a folder not there yet is answered by the nearest folder
// above it, and asked again once it is there.
bool OnNetworkFolder(const QString& nativeFolder);

// Cuts [0, n) into `parts` ranges of about as many items each, never between two items of one file
// (sameFile(i): item i lies in the file of item i - 1): the boundaries, from 0 to n.
std::vector<std::size_t> PartCuts(std::size_t n, std::size_t parts, const std::function<bool(std::size_t)>& sameFile);

}  // namespace lx::platform
