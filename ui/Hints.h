#pragma once
// Control hints written "short|long": the short part is the control's tool tip, the long part shows in the
// status bar while the mouse is over the control. A hint without "|" is both.
#include <QString>
#include <QStringList>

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

// Whether the status tips of `control` show where a person sees them: in the status bar of its main window, or
// in the bar or label of a form above it that ShowHintsIn or ShowHintsWrapped set up.
bool ShowsStatusTips(const QWidget* control);

// What a person sees of a control's hints when the mouse rests on it: its tool tip, and, where its status tip
// shows in no status bar (a dialog has none), the status tip with it.
QString SeenHint(const QWidget* control);

// Every hint seen, for every window of the application: a control on a window that shows no status tips shows
// its status tip as its tool tip (SeenHint). Every application of the suite gets it once, at its start.
void ShowHintsEverywhere();

// The controls of `window` (itself included) whose status tip a person does not see: each control with one is
// asked for its tool tip, as the mouse resting on it asks, and is listed (by its object name) when the
// tip shown is not SeenHint and no status bar shows its status tip.
QStringList UnseenHints(QWidget* window);

}  // namespace lx::ui
