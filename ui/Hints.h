#pragma once
// Control hints written "short|long": the short part is the control's tool tip, the long part shows in the
// status bar while the mouse is over the control. A hint without "|" is both.
#include <QString>

class QStatusBar;
class QWidget;

namespace lx::ui {

QString ShortHint(const QString& hint);
QString LongHint(const QString& hint);

void SetHint(QWidget* control, const QString& hint);

// A main window shows the long hints in its own status bar by itself; any other form shows them in `bar`
// after this call.
void ShowHintsIn(QWidget* form, QStatusBar* bar);

}  // namespace lx::ui
