/*
 * Builds the barcode explanation panel, keeps the user's choice about showing it again, and
 * handles the class number field and the class-name list. The stored choice is read when a window
 * is set up and written when the panel is closed, so both steps need the same panel and check box.
 */
#include "windows/users/EntrySteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Launch.h"
#include "ui/NamedControls.h"

namespace lx::userforms {

namespace su = store::users;

ExplanationControls BuildExplanationPanel(QGroupBox* panel) {
  ExplanationControls c;
  auto* row = new QHBoxLayout(panel);
  // The text wraps, so that the panel never makes its window wider than the window's own size.
  auto* text = new QLabel(QStringLiteral("このメニューで作成する利用者IDは標準10桁形式です。"
                                         "他の形式のバーコードは、読み取った時に標準形式に変換されます。"),
                          panel);
  text->setWordWrap(true);
  row->addWidget(text, 1);
  c.Lbmode = new QLabel(panel);
  c.CBexpnoagain = new QCheckBox(QStringLiteral("次回から表示しない"), panel);
  c.Bcloseexp = new QPushButton(QStringLiteral("閉じる"), panel);
  row->addWidget(c.Lbmode);
  row->addWidget(c.CBexpnoagain);
  row->addWidget(c.Bcloseexp);
  ui::NameByList("Lbmode, CBexpnoagain, Bcloseexp", {c.Lbmode, c.CBexpnoagain, c.Bcloseexp});
  return c;
}

void ApplyExplanationSwitch(QGroupBox* panel, QCheckBox* neverAgain) {
  // A panel still to be shown keeps its box as it was; a hidden one gets the tick so that box and
  // stored choice agree.
  if (su::ExplanationPanelShown()) return;
  neverAgain->setChecked(true);
  panel->hide();
}

void CloseExplanationPanel(QGroupBox* panel, const QCheckBox* neverAgain) {
  su::SaveExplanationSwitch(neverAgain->isChecked());
  panel->hide();
}

void ShowDialogOverPanel(QGroupBox* panel, QDialog* dialog) {
  // The switch is not saved here, so the stored choice stays as it was.
  panel->hide();
  dialog->exec();
}

void CheckClassField(QLineEdit* field) {
  if (su::IsClassNumberText(field->text())) return;
  field->clear();
  field->setFocus();
}

bool EditClassNames(su::UserProgramState& state, QComboBox* choice) {
  // Without the wait, the names could be read before the editor has changed them.
  platform::StartProgram(QStringLiteral("lx4kobetuenv.exe"), QStringLiteral("7"), platform::StartKind::Wait);
  su::LoadClassNames(state);
  // Emptied first, or a second run would list the names twice.
  choice->clear();
  choice->addItems(state.classNames);
  return !state.classNames.isEmpty();
}

}  // namespace lx::userforms
