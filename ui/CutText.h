#pragma once
// Texts a person cannot read whole: a shown label whose text needs more room than the label has (wider than
// it, or more lines than it is high), also where a panel or window around it cuts the label off (what lies over
// it is a finding of its own, WindowChecks.h PanelsOver); in a scroll area only the label's own room counts (the
// view shows a part of what it holds). A label of which nothing is shown is not cut, nor one in a panel sliding
// open or shut.
#include <QStringList>

class QLineEdit;
class QObject;
class QWidget;

namespace lx::ui {

// A control's object name, or its class where it has none, for the checks' reports.
QString ControlName(const QObject* o);

// One line per such label of `window` (the labels of windows of their own left out), tab-separated: the label's
// object name (its class when it has none), its text (line breaks as blanks) and "<needed width>x<height> in
// <shown width>x<height>". Empty when every label's text is shown whole.
QStringList CutLabels(const QWidget& window);

// A control that shows a value of free length (a title, a name, a path) in the width its form gives it is
// marked so; the checks of cut texts leave its text out (a label or field of it the panels around it cut off
// is still cut). A grid's column of such values is marked with its column (from 0): CutCells leaves its cells
// out.
inline constexpr char kFreeLengthProperty[] = "lxFreeLength";
inline constexpr char kFreeLengthColumnsProperty[] = "lxFreeLengthColumns";
void MarkFreeLength(QWidget* control);
void MarkFreeLength(QWidget* grid, int column);

// One line per shown control of `window` other than labels and edit fields whose text the style gives too
// little room, in the same form as CutLabels: a push button's, check box's or radio button's text (with its
// icon) against the style's contents rectangle, a combo box's current text or a spin box's value (prefix and
// suffix included) against its edit field, a tab's caption against its tab, a group box's title against the
// box, a grid heading's text against its section less the header's margins. Controls marked free-length, and
// the controls of Qt's own dialogs, are left out.
QStringList CutControls(const QWidget& window);

// One line per column of a shown grid of `window` (a table or tree view) in which a cell of the rows in view is
// not shown whole: its text with the style's cell margins (as the grid's own painter measures it) needs more
// room than the cell has. Hidden columns and rows, columns and grids marked free-length and Qt's own views are
// left out. In the form of CutLabels: "<grid>:column <n>", the widest cut text, its size against the cell's.
QStringList CutCells(const QWidget& window);

// One line per shown edit field of `window` that a person cannot read whole, in the same form as CutLabels:
// its text (its placeholder while empty) needs more room than the field's text area has, or the panels and
// the window around it cut its frame off. Fields in a scroll area, in a panel that is sliding open or shut,
// the fields of combo boxes, spin boxes and grid cells (their own controls show them), and those of Qt's own
// dialogs are left out; a field of which nothing is shown is cut.
QStringList CutLineEdits(const QWidget& window);

// The least width at which `e` shows `sample` whole (its frame and margins with the style in use included),
// for a field sized to the longest value it takes.
int LineEditWidthFor(const QLineEdit& e, const QString& sample);

// Sizes `e` to show `sample` whole (exactly that wide with `fixed`, at least that wide otherwise), again in
// every font it is given later (a form that scales its fonts with its size).
void KeepWidthFor(QLineEdit* e, const QString& sample, bool fixed);

}  // namespace lx::ui
