#pragma once
// Small builders the batch correction's windows share.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/ClickLabel.h"

namespace lx::ikkatu {

template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(QLatin1String(name));
  return w;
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
inline ui::ClickLabel* NamedLink(const QString& text, const char* name, QWidget* parent) {
  auto* l = Named(new ui::ClickLabel(text, parent), name);
  l->setLinkStyle();
  return l;
}
inline QComboBox* NamedChoice(const QStringList& items, const char* name, QWidget* parent, bool editable = true) {
  auto* c = Named(new QComboBox(parent), name);
  c->setEditable(editable);
  c->addItems(items);
  c->setCurrentIndex(-1);
  return c;
}
// A floating panel over the window: framed, raised, hidden until shown.
inline QFrame* NamedPanel(const char* name, QWidget* parent) {
  auto* p = Named(new QFrame(parent), name);
  p->setFrameShape(QFrame::Panel);
  p->setFrameShadow(QFrame::Raised);
  p->setAutoFillBackground(true);
  p->hide();
  return p;
}
// The text of a combo box (its edit text when editable).
inline QString ChoiceText(const QComboBox* c) { return c->currentText(); }
// Shows a list field's text and item without firing the box's handlers.
void ShowChoice(QComboBox* box, const QString& text, int index);

}  // namespace lx::ikkatu
