/*
 * Sorting and single comparisons share one order.
 */
#include "platform/TextCompare.h"

#include <algorithm>

namespace lx::platform {

int CompareListText(const QString& a, const QString& b) {
  const int c = QString::compare(a, b, Qt::CaseInsensitive);
  if (c != 0) return c;
  // "A" (65) comes before "a" (97) here; only identical texts give 0.
  return QString::compare(a, b, Qt::CaseSensitive);
}

void SortListText(QStringList& list) { std::stable_sort(list.begin(), list.end(), ListTextLess); }

}  // namespace lx::platform
