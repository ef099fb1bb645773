#pragma once
// Control hints written "short|long": the short part is the control's tool tip, the long part shows in the
// status bar while the mouse is over the control. A hint without "|" is both.
#include <QString>

class QLabel;
class QMainWindow;
class QStatusBar;
class QWidget;

namespace lx::ui {

QString ShortHint(const QString& hint);
QString LongHint(const QString& hint);

void SetHint(QWidget* control, const QString& hint);

// A main window shows the long hints in its own status bar by itself; any other form shows them in `bar`
// after this call.
void ShowHintsIn(QWidget* form, QStatusBar* bar);

// A main window whose long hints are longer than it is wide: they show in a word-wrapping label of its status
// bar ("SBhint", room for two lines kept, so the window does not move when a hint shows) rather than on the
// bar's one line, cut at the window's edge. The label.
QLabel* ShowHintsWrapped(QMainWindow* window);

}  // namespace lx::ui
