#pragma once
// Controls made with their names (the Part's control names), so that input scripts and tests find them.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace lx::ui {

template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}
inline QPushButton* NamedButton(const QString& text, const char* name, QWidget* parent) {
  return Named(new QPushButton(text, parent), name);
}
inline QLabel* NamedLabel(const QString& text, const char* name, QWidget* parent) {
  return Named(new QLabel(text, parent), name);
}
inline QLineEdit* NamedEdit(const char* name, QWidget* parent) { return Named(new QLineEdit(parent), name); }
inline QCheckBox* NamedCheck(const QString& text, const char* name, QWidget* parent) {
  return Named(new QCheckBox(text, parent), name);
}

}  // namespace lx::ui
