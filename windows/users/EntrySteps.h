#pragma once
// Steps of the user programs' main windows that work alike: the barcode explanation panel ("利用者バーコードに
// ついて", with its switch "次回から表示しない") and the class field of a pupil's entry with its class-name choice.
#include "store/users/UserProgramState.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lx::userforms {

// The explanation panel's controls: the barcode mode, "次回から表示しない", "閉じる".
struct ExplanationControls {
  QLabel* Lbmode = nullptr;
  QCheckBox* CBexpnoagain = nullptr;
  QPushButton* Bcloseexp = nullptr;
};
// Fills `panel` with the explanation text and the controls, in a row.
ExplanationControls BuildExplanationPanel(QGroupBox* panel);
// At window creation: the panel hidden, its switch ticked, when it was last closed with the switch ticked.
void ApplyExplanationSwitch(QGroupBox* panel, QCheckBox* neverAgain);
// "閉じる": the switch saved, the panel hidden.
void CloseExplanationPanel(QGroupBox* panel, const QCheckBox* neverAgain);

// A menu item's dialog: the explanation panel hidden, then the dialog shown modally.
void ShowDialogOverPanel(QGroupBox* panel, QDialog* dialog);

// The class field left: a text other than a class number is emptied and the field keeps the focus.
void CheckClassField(QLineEdit* field);
// "設定" of the class names: their editor (lx4kobetuenv 7) waited for, the names read again into `state` and
// `choice`. True when there are class names (the choice is shown then).
bool EditClassNames(store::users::UserProgramState& state, QComboBox* choice);

}  // namespace lx::userforms
