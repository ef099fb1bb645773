#pragma once
// The name report of whole-program runs: the interactive controls of every shown window that carry no object
// name, so that a check from outside the program lists what an input script, a test or a person's own tool
// cannot reach.
//
// When LX_NAME_REPORT names a file, every window and modal dialog the program shows is looked through when it
// is shown and again when it is hidden (controls made while it was open count too), and every window the
// program has made, shown or not (the dialogs made at start to be shown later), when the report starts and
// when the program quits. Each control found without
// an object name appends one UTF-8 line (LF ended, reported once per run):
//
//   program <TAB> window <TAB> kind <TAB> place <TAB> caption
//
// window: the window's object name, or its class, then its caption in brackets; kind: the control's class; place:
// the object names of the control's named ancestors inside the window, joined by "/"; caption: what the control
// shows (a button's text, a field's text or placeholder, a menu item's caption). Buttons, check and radio boxes,
// fields, text boxes, spin and date boxes, lists, grids, trees, combo boxes, page controls, clickable labels and
// menu items (also those of a window's menus not yet opened) count, and so do the labels the program writes to
// as it runs (showing another text than when the window was first looked at: messages, counts);
// the parts Qt makes inside a compound
// control (a combo box's field, a grid's corner button, a page control's tab bar) and the scripted message
// boxes and file dialogs do not. A menu item that carries the name of another item of its window is reported
// too (its caption, then " = " and the name): a script would reach only one of them.
#include <QString>
#include <QStringList>

class QWidget;

namespace lx::ui {

// Starts the report named by LX_NAME_REPORT; nothing when it is unset. Called once a program's main form exists
// (StartInputScript does it).
void StartNameReport();

// The report lines of `window`'s unnamed controls, as above (the program column left out).
QStringList UnnamedControls(const QWidget& window);

}  // namespace lx::ui
