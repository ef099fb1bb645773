/*
 * Empties a rectangle of cells, clipped to the grid so that callers may pass larger bounds.
 */
#include "TallyGrid.h"

#include <algorithm>

namespace lx::ztoukei {

void TallyGrid::Clear(int r0, int r1, int c0, int c1) {
  for (int r = std::max(r0, 0); r <= std::min(r1, rows_ - 1); ++r)
    for (int c = std::max(c0, 0); c <= std::min(c1, cols_ - 1); ++c) at(r, c).clear();
}

}  // namespace lx::ztoukei
