// The registration window: the lookup panel, the several-hits panel, the source marks and the record page
// buttons.
#include "U_ztouroku.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "store/registration/FormRecordText.h"
#include "ui/MessageBox.h"

namespace lx::ztouroku {

// ---- lookup panel ------------------------------------------------------------------------------------

void TMainForm::EjanKeyPress() {
  CZtouroku& p = program_;
  ControlsToForm();
  const QString code = !Ejan->text().isEmpty() ? Ejan->text() : edit(QStringLiteral("Eisbn"))->text();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString message = RunWebLookup(p, code);
  QApplication::restoreOverrideCursor();
  FormToControls();
  if (!message.isEmpty()) Show(message);
  const bool on = !p.HandoffMode();
  for (QAction* a : {N3, N4, N10, N30, N5, WEB2, N9, N2}) a->setEnabled(on);
  Btouroku->setEnabled(on);
  Bwebtouroku->setEnabled(true);
  Bjanenter->setEnabled(false);
  Bopaccan->setEnabled(false);
  edit(QStringLiteral("EbookN"))->setFocus();
  p.lookupRunning = false;
}

void TMainForm::EjanExit() {
  CZtouroku& p = program_;
  if (p.mode == EntryMode::WebHandoff || !Psyosi->isEnabled()) return;
  if (p.cancelPending) {
    p.cancelPending = false;
    return;
  }
  const bool on = !p.HandoffMode();
  for (QAction* a : {N3, N4, N10, N30, N5, N2}) a->setEnabled(on);
  Btouroku->setEnabled(on);
  Bwebtouroku->setEnabled(true);
  p.lookupRunning = false;
}

void TMainForm::BopaccanClick() {
  CZtouroku& p = program_;
  ControlsToForm();
  p.unsavedEntry = true;
  if (p.options.autoLoad) LoadKobetuSettings(p, 2);
  else if (p.rememberedTaxRate >= 0) p.form.Eszei = QString::number(p.rememberedTaxRate);
  FormToControls();
  Bjanenter->setEnabled(false);
  Bopaccan->setEnabled(false);
  edit(QStringLiteral("EbookN"))->setFocus();
}

// ---- record page buttons ------------------------------------------------------------------------

void TMainForm::BndlagainClick() {
  ControlsToForm();
  const int depth = program_.webSearchDepth;
  program_.webSearchDepth = 3;  // the most detailed lookup
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString message = RunWebLookup(program_, edit(QStringLiteral("Eisbn"))->text());
  QApplication::restoreOverrideCursor();
  program_.webSearchDepth = depth;
  FormToControls();
  if (!message.isEmpty()) Show(message);
}

void TMainForm::EisbnChange() { Bndlagain->setVisible(!edit(QStringLiteral("Eisbn"))->text().isEmpty()); }

void TMainForm::BndlsaiClick() {
  ControlsToForm();
  MarkNdlResearch(program_.form);
  program_.unsavedEntry = true;
  FormToControls();
}

void TMainForm::BkihonclearClick() {
  ControlsToForm();
  store::SwitchEntryPage(program_.form, program_.state, 1);
  FormToControls();
  edit(QStringLiteral("EbookN"))->setFocus();
}

void TMainForm::BkobetuclearClick() {
  ControlsToForm();
  store::SwitchEntryPage(program_.form, program_.state, 0);
  FormToControls();
  list(QStringLiteral("CBmise"))->setFocus();
}

void TMainForm::SeparatorFieldExit(const QString& field) {
  QLineEdit* e = edit(field);
  const QString t = NormalizeSeparator(field, e->text());
  if (t != e->text()) e->setText(t);
}

}  // namespace lx::ztouroku
