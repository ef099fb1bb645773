#pragma once
// The sweep of a program's windows: the input script's step "sweep" opens, one after another, what a person
// can open in the program, so that the screen checks of the input script see every window, panel, tab and box.
//
// On a desktop the main window is first moved aside, as a person moves it (from then on the checks count any
// move it makes by itself). In the shown main window, and once more in each window that opens from it, the
// sweep triggers in turn every
// enabled menu item, every tab, and every button and link label whose caption says it opens something (a
// setting, a list, a detail, a help or a calendar; one that registers, deletes, prints, saves, runs or ends is
// left alone). A message box is closed with Escape once the checks have seen it; Qt's file, print, page and
// colour dialogs are cancelled; a window that opens from a window of the second level is closed at once. When
// all is done the main window is closed (and its question, if it asks one, answered with its default button).
//
// LX_SWEEP_RULES may name a UTF-8 file of rules, one a line, each naming a control by its object name or its
// caption (a menu item by its caption):
//   skip <name>    never triggered (it runs a job, or waits for something no one gives)
//   press <name>   triggered though its caption does not say that it opens something
//   last <name>    triggered after everything else, for an item that ends the program or hands it over
//   also <name>    left out, for a second run of its own in which LX_SWEEP_ONLY names it: that item is then
//                  the one triggered (a further item that ends the program)
//   step <step>    an input step (InputScript.h) done in the main window before the sweep opens anything, so
//                  that what a window shows only on data (a scan, a card) is opened and looked at too
//   in <window> <step>   an input step done in the window of that name (as the log names it) once it has
//                  opened, before the sweep triggers its items (a row chosen in a dialog's grid)
//   word <word> <why>     a Latin word the program's boxes say on purpose
//   failure <name> <why>  an item (or a step) whose box tells of a failure, error code and all, as the
//                  program's answer there
//   zoom <step>    with LX_SWEEP_ZOOM set (a zoom run, in touch mode): a step that opens a further window to zoom
// Each box's text is read (WindowChecks.h BoxTextFaults): an error code or a Latin word the rules do not give is
// an "[input] box" finding. In a zoom run the sweep only zooms in, three times, each window it meets (the main
// window, and what the zoom steps open) by its gesture area's semicircle right, and closes it.
//
// The sweep writes to LX_UI_LOG one line a thing it did or saw: "[sweep] act <what>", "[sweep] window
// <name>", "[sweep] box <caption>", "[sweep] dialog <Qt dialog class>", "[sweep] panel <name>", "[sweep] tab
// <control> <caption>", then "[sweep] seen" with the object names of every window and panel it saw shown, and
// "[sweep] done".
//
// "sweep end" only ends the program (closing its windows): what a program started by the swept one does at its
// start (StartSweepIfSwept), so that the swept one goes on.
#include <QString>

namespace lx::ui {

// Starts the sweep ("" for a sweep, "end" to end the program); returns at once.
void StartSweep(const QString& how);

// In a program started by a swept one (or coming back in its place): StartSweep("end"). The input script
// calls it at its start.
void StartSweepIfSwept();

// Whether a sweep started by StartSweep is still going on (the input script holds its next steps meanwhile).
bool SweepRunning();

// Whether a button or link label of that caption opens something, by the words of its caption alone.
bool CaptionOpens(const QString& caption);
// Whether an item of that caption ends the program or its window (終了, 閉じる, 戻る, …).
bool CaptionEnds(const QString& caption);

}  // namespace lx::ui
