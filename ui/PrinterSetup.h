#pragma once
// The printer set-up dialog: the user chooses the default printer and its options. Scriptable like a box
// (Script.h): "OK" or "Cancel"; it is recorded as a box with the caption "プリンターの設定" and the text
// "[printer]".
class QWidget;

namespace lx::ui {

// True when the user confirmed the dialog.
bool ShowPrinterSetup(QWidget* owner);

}  // namespace lx::ui
