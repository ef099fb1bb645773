#pragma once
// What a person sees of a window, checked by the input script after each step (InputScript.h): controls
// cut off by the panels around them, panels lying over other controls, headings beside the wrong column, radio
// groups with none ticked, windows opened from a modal dialog that the dialog keeps from the mouse, what a
// message box says, and where a hand's press lands.
#include <QPoint>
#include <QStringList>

class QWidget;

namespace lx::ui {

// One line per shown control of `window` that carries its form's name and that the window and the panels
// around it cut, tab-separated as CutLabels: its name, its class, "<rect> shown <rect>" (window
// coordinates). What lies over a control is PanelsOver's finding, not this one's; nor does a border a
// pixel over its panel's edge count, nor a panel sliding open or shut and what it holds. Controls inside a scroll
// area of the form (a grid, a list, a scroll box) are
// left out; those of the scroll area a dialog too large for the screen is given are not, at its opening
// place (not scrolled).
QStringList ControlsOutside(const QWidget& window);

// One line per shown panel of `window` (a named control holding other controls, not a scroll area, page
// control or compound control) that lies over shown named controls of the window other than its own, or over
// another panel, by three pixels or more each way: its name, the outermost of the controls it covers, and
// "<rect> over <rect>" (window coordinates, the first covered control's). A panel opened in a panel's place
// should replace it; one that floats over a control by design names that control with MarkLiesOver, and what it
// covers of it is left out. Panels sliding open or shut are left out.
QStringList PanelsOver(const QWidget& window);
inline constexpr char kLiesOverProperty[] = "lxLiesOver";
void MarkLiesOver(QWidget* panel, const QStringList& controls);

// What a message box's text says that a person should not read there: an error code ("ercode=", "code=", a
// negative number) and Latin words (two letters or more; file names, paths, addresses and names with digits in
// them are values, not words). A word of `words` (letter case aside) is one the program's texts use on purpose. One line a fault:
// "error code <code>" or "Latin <word> <word>...". Empty when the text says neither.
QStringList BoxTextFaults(const QString& text, const QStringList& words);

// One line per fault of the headings of `window`'s grids: a heading or row label that does not stand over
// its column or beside its row (ColumnHeadings.h), a shown heading row that mixes set headings with Qt's
// numbers for the columns that have none, and a grid that cannot scroll sideways whose shown columns are
// wider than its view.
QStringList HeadingFaults(const QWidget& window);

// One line per group of radio buttons of `window` (the auto-exclusive ones of one parent, or those of one
// exclusive button group) of which two or more are shown, one at least can be ticked (enabled), and none is
// ticked. A group whose parent (or button
// group) carries kUserChoiceProperty is left out: a choice the user must make before a step that changes data
// (which of two differing values to mend), none ticked on purpose.
inline constexpr char kUserChoiceProperty[] = "lxUserChoice";
QStringList UntickedRadioGroups(const QWidget& window);

// Whether a main window (a window of its own that is no dialog and has no owner) stands where it was put.
// Where it was put is the place it keeps at two checks in a row once placed (WindowPlace.h: on a desktop,
// once the window manager has framed it), taken at the second; a person's move (ForgetPutPlace, as the input
// step "move" does) and hiding the window forget it, and it is taken again. Empty while it stands there (or
// has no such place yet, is minimised or is no main window); otherwise "<x>,<y>" TAB "<x>,<y>": where it stands now, its
// frame's corner, and where it was put.
QString MovedByItself(QWidget& window);
void ForgetPutPlace(QWidget& window);

// The modal dialog that keeps the mouse from `window` while it is open (Qt gives the window no press): the
// modal window shown last, unless it is the window or one the window was opened from, or it is modal to its
// own windows only and `window` is none of them. Null when none does.
QWidget* ModalDialogOver(const QWidget* window);

// From now on each window is marked at its showing with the modal dialog that then keeps the mouse from it.
// OpenedUnderModalDialog gives that dialog while it still does: a window a person sees opened from a dialog
// (a help, a list) but cannot use until the dialog is closed. A window shown before the dialog (the main
// window under its box) is not marked.
void WatchWindowsOpenedUnderModalDialogs();
QWidget* OpenedUnderModalDialog(const QWidget& window);

// The widget a hand's press at `at` (in `control`'s coordinates) would reach in place of `control`: the
// modal dialog that keeps the press from the control's window, the widget Qt gives the press to when it is
// neither the control nor one of its parts, or (with `desktop`) the window over the point. Null when the
// press reaches the control.
QWidget* WidgetOnTop(QWidget* control, const QPoint& at, bool desktop);

}  // namespace lx::ui
