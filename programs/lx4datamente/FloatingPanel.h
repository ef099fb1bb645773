#pragma once
// The dialogs' floating panels: child panels that lie over the dialog outside its layout, hidden until used,
// and are moved with the left mouse button.
#include <QPoint>
#include <QSize>

class QWidget;

namespace lx::datamente {

// Takes `panel` out of any layout, places it at `at` (with `size`, or its own size hint when empty), hides it
// and lets the mouse drag it.
void FloatPanel(QWidget* panel, QPoint at, QSize size = {});

// Shows the panel above the dialog's other controls, moved back inside the dialog where it lies past its edge.
void ShowPanel(QWidget* panel);

}  // namespace lx::datamente
