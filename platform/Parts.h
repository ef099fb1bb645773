#pragma once
// Work split into a few parts run side by side: reads scattered over many files of the shared folder, whose
// time goes to system calls and network round trips rather than to the processor.
#include <cstddef>
#include <functional>

namespace lx::platform {

// Runs part(0) .. part(parts - 1) and returns when all have ended: part 0 on the calling thread, the others
// on free threads of the application's thread pool, any part that finds no free thread on the calling thread
// too (so that a caller on a pool thread never waits for a thread that will not come).
void RunInParts(std::size_t parts, const std::function<void(std::size_t)>& part);

// How many parts `items` pieces of work make at `perPart` pieces a part, at least 1 and at most `maxParts`
// and the processors there are.
std::size_t PartsFor(std::size_t items, std::size_t perPart, std::size_t maxParts);

}  // namespace lx::platform
