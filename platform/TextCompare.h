#pragma once
// The suite-wide order of sorted lists (sorted list boxes and sorted string lists): case-insensitive, and a
// word sorts directly before the words it begins. Texts equal but for case keep a stable order by their
// exact units.
#include <QString>
#include <QStringList>

namespace lx::platform {

int CompareListText(const QString& a, const QString& b);
inline bool ListTextLess(const QString& a, const QString& b) { return CompareListText(a, b) < 0; }
void SortListText(QStringList& list);

}  // namespace lx::platform
