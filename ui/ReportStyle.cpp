#include "ui/ReportStyle.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>

namespace lx::ui {

QColor ColourOfValue(int value, bool background) {
  if (value < 0) return background ? QColor(Qt::white) : QColor(Qt::black);
  return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

int ValueOfColour(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

QFont ResolveFont(const QString& name, double pointSize, bool bold) {
  QString family = name.trimmed();
  if (family.isEmpty() || !QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
    const bool mincho = family.contains(QStringLiteral("明朝")) || family.contains(QLatin1String("Mincho"), Qt::CaseInsensitive);
    family = mincho ? QStringLiteral("IPAPMincho") : QStringLiteral("IPAPGothic");
  }
  QFont f(family);
  // Sized in report pixels (96 to the inch), so a page drawn in report pixels scales it with the page.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround((pointSize > 0 ? pointSize : 9) * 96.0 / 72.0))));
  f.setBold(bold);
  return f;
}

}  // namespace lx::ui
