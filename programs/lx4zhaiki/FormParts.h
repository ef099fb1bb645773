#pragma once
// Small builders the discarding windows share.
#include <QLabel>
#include <QPushButton>

namespace lx::zhaiki {

// A button with its control name.
inline QPushButton* NamedButton(const QString& text, const char* name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  return b;
}

// An empty label with its control name.
inline QLabel* NamedLabel(const char* name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

}  // namespace lx::zhaiki
