#pragma once
// Where the headings of a window's heading strips stand, for form tests: "text@column" for each shown heading,
// with " off" added when its text does not lie over its column.
#include <QString>
#include <QStringList>
#include <QWidget>

#include "ui/ColumnHeadings.h"

namespace lx::ui::testing {

inline QStringList HeadingsPlaced(const QWidget* root) {
  QStringList out;
  for (const HeadingPlacement& p : HeadingPlacements(root))
    out << QStringLiteral("%1@%2%3").arg(p.text).arg(p.column).arg(p.overColumn() ? "" : " off");
  return out;
}

}  // namespace lx::ui::testing
