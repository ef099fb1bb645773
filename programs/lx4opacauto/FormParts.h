#pragma once
// Small helpers the main window's files share while they build their controls.
#include <QButtonGroup>
#include <QLayout>
#include <QRadioButton>
#include <QString>

namespace lx::opacauto {

template <typename T>
T* Named(T* w, const QString& name) {
  w->setObjectName(name);
  return w;
}

inline QRadioButton* Radio(QButtonGroup* g, QLayout* l, const QString& name, const QString& caption, int id) {
  auto* r = Named(new QRadioButton(caption), name);
  g->addButton(r, id);
  l->addWidget(r);
  return r;
}

}  // namespace lx::opacauto
