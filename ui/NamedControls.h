#pragma once
// Controls made with their names (the Part's control names), so that input scripts and tests find them.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <initializer_list>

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

// Names each object by the text given for it: `names` lists them separated by commas, in the order of
// `objects` (LX_NAME_CONTROLS writes that list from the variables).
inline void NameByList(const char* names, std::initializer_list<QObject*> objects) {
  const QStringList list = QString::fromLatin1(names).split(QLatin1Char(','));
  qsizetype i = 0;
  for (QObject* o : objects) {
    if (o && i < list.size()) o->setObjectName(list[i].trimmed());
    ++i;
  }
}

}  // namespace lx::ui

// Names the controls of a form by their variables, which carry the suite's control names:
// LX_NAME_CONTROLS(Bkensaku, Ekeyword, SGdata) names them "Bkensaku", "Ekeyword" and "SGdata".
#define LX_NAME_CONTROLS(...) ::lx::ui::NameByList(#__VA_ARGS__, {__VA_ARGS__})
