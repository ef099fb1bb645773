#pragma once
// A page of a help dialog's tabs: one wrapped text from the top left.
#include <QString>

class QWidget;

namespace lx::ui {

QWidget* HelpTextPage(const QString& text, QWidget* parent);

}  // namespace lx::ui
