#pragma once
// Enter in the suite's dialogs, for every program at once: a field that takes scans or typed numbers handles
// its own Enter, and that Enter goes no further. Push buttons in dialogs are not auto-default, so the Enter
// that ends a scan never presses a button that happens to follow the field (the inventory window's key-lock
// release, a dialog's close button). Enter on a focused push button still presses that button; a button the
// dialog makes its default (setDefault) is still pressed by Enter from its fields. In the main windows, too,
// Enter on a focused push button presses it (Qt would leave it unanswered there).
//
// Installed on the application when it is created: every binary that links the window layer gets it.
// Qt's own dialogs (message boxes, file, colour, font, print and input dialogs) keep Qt's keys.

class QDialog;

namespace lx::ui {

// True when `dialog` is one of the suite's dialogs that this rule covers.
bool KeepsEnterInFields(const QDialog* dialog);

// Puts the rule on the application; done when the application is created (nothing to call).
void InstallDialogEnter();

}  // namespace lx::ui
