#pragma once
// Message boxes.
//
// One call shows one modal box over its owner's window and returns the button the user chose. Every box is
// scriptable (Script.h): in tests and unattended runs it is answered without being shown.
//
// After a box, the owner form's Activate event (FormEvents.h) either fires again or does not, as each
// program's behaviour needs: AfterBox::Reactivate makes it fire once more (posted, so it runs when the
// handler that showed the box returns to the event loop); AfterBox::KeepActive (the default) does not.
//
// Texts are shown as given: several lines are separated by "\n".
#include <QString>

#include "ui/Script.h"

class QMessageBox;
class QWidget;

namespace lx::ui {

enum class AfterBox { KeepActive, Reactivate };

struct BoxSpec {
  QString caption;
  QString text;
  BoxIcon icon = BoxIcon::None;
  BoxButtons buttons = BoxButtons::OK;
  Answer defaultAnswer = Answer::None;  // None: the first button (OK, Yes)
  AfterBox after = AfterBox::KeepActive;
};

// Shows the box over `owner`'s window (nullptr: the program's active window) and returns the answer (an empty
// caption is the program's title):
// always one of the box's buttons. Closing a box with the window's close button or Escape answers Cancel
// (OK/Cancel), No (Yes/No) or OK.
Answer ShowBox(QWidget* owner, const BoxSpec& spec);

// Makes a box at least as wide as its caption with the title bar's icon and buttons beside it (a short text
// under a long caption: "LXBASEV4・B書誌検索" is read whole). Every box ShowBox shows gets it.
void WidenToTitle(QMessageBox& box);

// The program's title, the caption of its plain message boxes and of a box given no caption: its Japanese name
// as the frame describes the program ("LXBASEV4・カウンター"), once the program entry has set it; until then the
// application's display name (the program file's name).
void SetProgramTitle(const QString& title);
QString ProgramTitle();

// The kinds the programs use.
// OK without an icon; the caption is the program's title.
void ShowMessage(QWidget* owner, const QString& text, AfterBox after = AfterBox::KeepActive);
// OK with the information, warning or error icon.
void ShowInformation(QWidget* owner, const QString& caption, const QString& text,
                     AfterBox after = AfterBox::KeepActive);
void ShowWarning(QWidget* owner, const QString& caption, const QString& text,
                 AfterBox after = AfterBox::KeepActive);
void ShowError(QWidget* owner, const QString& caption, const QString& text, AfterBox after = AfterBox::KeepActive);
// Yes/No with the question icon; returns Answer::Yes or Answer::No.
Answer AskYesNo(QWidget* owner, const QString& caption, const QString& text,
                AfterBox after = AfterBox::KeepActive, Answer defaultAnswer = Answer::Yes);
// OK/Cancel without an icon; returns Answer::OK or Answer::Cancel.
Answer AskOkCancel(QWidget* owner, const QString& caption, const QString& text,
                   AfterBox after = AfterBox::KeepActive, Answer defaultAnswer = Answer::OK);

}  // namespace lx::ui
