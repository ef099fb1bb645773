#pragma once
// Where the headings of a window's heading strips stand, for form tests: "text@column" for each shown heading
// ("text@r<row>" for a row label), with " off" added when its text does not lie over its column or beside its row.
#include <QString>
#include <QStringList>
#include <QWidget>

#include "ui/ColumnHeadings.h"

namespace lx::ui::testing {

inline QStringList HeadingsPlaced(const QWidget* root) {
  QStringList out;
  for (const HeadingPlacement& p : HeadingPlacements(root))
    out << QStringLiteral("%1@%2%3")
               .arg(p.text, p.row >= 0 ? QStringLiteral("r%1").arg(p.row) : QString::number(p.column),
                    p.placed() ? QString() : QStringLiteral(" off"));
  return out;
}

}  // namespace lx::ui::testing
