#pragma once
// Small builders the batch correction's windows share.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/ClickLabel.h"
#include "ui/NamedControls.h"

namespace lx::ikkatu {

using ui::Named;
using ui::NamedButton;
using ui::NamedCheck;
using ui::NamedEdit;
using ui::NamedLabel;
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
