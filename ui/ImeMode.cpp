#include "ui/ImeMode.h"

#include <QVariant>
#include <QWidget>

namespace lx::ui {

void SetImeMode(QWidget* field, ImeMode mode) {
  field->setProperty("imeMode", static_cast<int>(mode));
  Qt::InputMethodHints hints = field->inputMethodHints();
  hints &= ~(Qt::ImhPreferLatin | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
  if (mode == ImeMode::Off) hints |= Qt::ImhPreferLatin | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText;
  field->setInputMethodHints(hints);
}

ImeMode ImeModeOf(const QWidget* field) {
  const QVariant v = field->property("imeMode");
  return v.isValid() ? static_cast<ImeMode>(v.toInt()) : ImeMode::Hiragana;
}

}  // namespace lx::ui
