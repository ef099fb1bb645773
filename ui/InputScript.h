#pragma once
// The input script of whole-program runs: touches, clicks, typing and gestures that nobody makes.
//
// When LX_UI_INPUT names a file, the program entry starts the script once its main form is shown. A line
// "@<program>" begins steps that only that program runs (so that the programs a walked program starts do not
// run its steps, and one it hands over to in its own place goes on with a section of its own). Each
// line is one step, run in order, one step every kStepMs milliseconds of the event loop (also while a
// modal dialog is shown, so a step can act in the dialog that the step before opened). Empty lines and
// lines starting with "#" are skipped. A control is named by its object name (the suite's control name);
// it is looked up in the active modal dialog, then in the active window, then in every visible window.
//
//   focus <control>                 the control takes the focus, as a person's click into a field gives it
//                                   (a combo box's list is not opened)
//   click <control>                 a click (a button is pressed; any other control gets a mouse press and
//                                   release at its centre, a scroll area at its view's centre)
//   dblclick <control>              a double click at the control's centre
//   press <caption>                 a click on the visible button whose caption begins with <caption>
//   menu <caption>                  the enabled menu item of a shown window whose caption is <caption>
//   type <control> <text>           the text typed key by key into the control (the rest of the line, spaces
//                                   included)
//   key <control> <key>             one key: Enter, Escape, Backspace, Tab, Up, Down, Left, Right
//   row <control> <n> [<c>]         a click on row n (from 0) of a list or grid (in its column c, from 0); of a
//                                   combo box, its list opened and row n clicked in it
//   tab <control> <caption>         a click on the tab of that caption of a page control (or tab bar)
//   cell <control> <n> <c> <text>   the editor of a grid's cell (row n, column c, from 0) opened by a click
//                                   (or a double click, or F2, when the click opens none), the text typed
//                                   key by key into it and Enter ending the edit
//   gesture <control> <gesture>     a gesture (Gestures.h: left, right, up, down, check, semicircleleft,
//                                   semicircleright, chevrondown, or the id) on the control's gesture area
//   stroke <control> <x,y> <x,y> ...  a finger (or mouse) stroke through the points, in the control's pixels:
//                                   press at the first, moves, release at the last (the gesture areas
//                                   recognise it as a hand's stroke, in touch mode only)
//   show <control> [<row>]          appends what the control shows to the LX_UI_LOG file: the line
//                                   "[show] <control>" TAB text TAB "-" (a window: its caption; a label, an
//                                   edit or a button: its text; a page control: its page's caption; a list
//                                   or grid: its row count, or with <row> the cells of that row joined by
//                                   " | "; a progress bar: "<position>/<maximum>")
//   wait <ms>                       nothing for that long
//   until <control> <text>          waits until the control shows the text (as "show" reads it; at most a
//                                   minute, then the step fails), for work that takes its time
//   move <control> <x>,<y>          the control's window dragged by its title bar: its frame's top-left
//                                   corner to x,y
//   close [<control>]               closes the control's window, or the active window
//                                   (or, when that is a popup, the shown main window)
//   sweep                           opens in turn what a person can open in the program (ui/Sweep.h); the
//                                   steps after it wait, and the screen is checked meanwhile
//
// A step that names a control that is not there, or that cannot be done, writes the line
// "[input] <step>" TAB reason TAB "-" to the log and the script goes on. A step that clicks (click, dblclick,
// press, row, tab, cell, menu) presses only where a hand's press reaches its control: a control lying under
// another one (a panel over it) at that point, or in a window a modal dialog keeps from the mouse, is not
// pressed, and the step names the one on top; nor does a function key ("key") work the menu items of a window
// a modal dialog keeps the keys from.
//
// Before each step every shown window is checked for what a person sees (headless too; CheckScreen): an edit
// field, a label, a control or a grid cell whose text is cut ("[input] field|text|cell <window> <control>",
// CutText.h; a cell at every size the window takes: no step drags a window's size, so each is one the program
// set), a named control its window or panels cut off ("[input] outside ..."), a panel lying over another
// control ("[input] over ..."), a heading beside the wrong column or a grid's headings amiss ("[input] heading
// ..."), a radio group with none ticked when the window is first seen ("[input] radio ..."), a window opened from
// a modal dialog that the dialog keeps from the mouse ("[input] blocked <window>"; WindowChecks.h), and on a
// desktop a main window standing elsewhere than where it was put, by the window manager or a "move" step
// ("[input] moved <window>", MovedByItself). The windows' pending layouts run before the check; then a finding
// counts at the first check that sees it, and is written once.
//
// On a real display (QT_QPA_PLATFORM other than offscreen or minimal: an X server with a window manager) the
// steps are a person's hands: a step waits (at most kReadyLimitMs) until its control's window is mapped and
// active; "type" and "key" (but function keys) need the keyboard's focus at their control: the keys go
// where the focus is, and a control without it fails the step ("the control has no focus", naming the
// control the keys went to), so a walk puts the focus into a field ("focus", or a click) before it types
// into it where a person would click it first; a
// button is clicked with the mouse. Every shown window must lie within the screen, its frame included, and
// its least size with its frame must fit the screen: one that leaves it, or cannot be made to fit it, writes
// "[input] window <name> [<caption>]" TAB what it covers TAB "-".
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace lx::ui {

inline constexpr int kStepMs = 150;
inline constexpr int kReadyLimitMs = 6000;  // a loaded machine may map and activate a window late

// Starts the script named by LX_UI_INPUT; nothing when it is unset or the file cannot be read. Starts the
// name report of LX_NAME_REPORT as well (NameReport.h).
void StartInputScript();

// Runs one step now. 0 done, -1 unknown step, -2 no such control, -3 the control cannot take the step, -5 the
// control is not shown (hidden, or its window is not open) or, on a desktop, cut off by its window, -6 a
// hand's press would not reach it (another control, or on a desktop another window, lies over the point the
// step presses; `onTop` then names it).
int RunInputStep(const QString& line, QString* onTop = nullptr);

// The check made before each step, now: every shown window, once their pending layouts have run. Each finding
// not in `reported` is written to the LX_UI_LOG file and added there; the findings written are returned.
QStringList CheckScreen(QSet<QString>& reported);

// A key pressed and let go on `target`, as a hand types it (`text` the character it gives, if any).
void SendKey(QWidget* target, int key, const QString& text = QString());

// The control of that object name (see above), or nullptr.
QWidget* FindControl(const QString& name);

// A step line without its leading and trailing ASCII blanks, tabs and line ends: a full-width space ending a
// caption or a typed text ("図書貸出統計　") stays part of it.
QString TrimStepLine(const QString& line);

}  // namespace lx::ui
