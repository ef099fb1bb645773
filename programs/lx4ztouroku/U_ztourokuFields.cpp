// The registration window: prices, classification and authority search, the field chain and the readings.
#include "U_ztouroku.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "platform/Launch.h"
#include "platform/ShellOpen.h"
#include "store/collection/Prices.h"
#include "store/registration/FormRecordText.h"
#include "ui/MessageBox.h"

namespace lx::ztouroku {

// ---- prices ------------------------------------------------------------------------------------------

void TMainForm::CBmiseKeyPress() {
  ControlsToForm();
  // A negative result means the code was refused: only the list's text is emptied, the form is not
  // shown again and the focus does not move on.
  if (SelectMiseByCode(program_) < 0) {
    list(QStringLiteral("CBmise"))->setEditText(QString());
    return;
  }
  FormToControls();
  edit(QStringLiteral("Ekprice"))->setFocus();
}

void TMainForm::CBmiseClick() { CBmiseKeyPress(); }

// Applies the code typed in a list and moves along the chain: CBsyubetu or CBsiryou to CBhimoku
// and then Eukey; CBbetu to CBtana, CBkyouka and CBsyozou. Only CBbetu, CBtana and CBkyouka mark
// the entry as unsaved here.
void TMainForm::CodeListEnter(const QString& name) {
  ControlsToForm();
  store::RegistrationForm& f = program_.form;
  QString next;
  int rc = 0;
  if (name == QLatin1String("CBsyubetu") || name == QLatin1String("CBsiryou")) {
    // Each list applies its own code (the material kind list too).
    rc = SelectListByCode(name == QLatin1String("CBsyubetu") ? f.CBsyubetu : f.CBsiryou);
    next = QStringLiteral("CBhimoku");
  } else if (name == QLatin1String("CBhimoku")) {
    rc = SelectListByCode(f.CBhimoku);
    next = QStringLiteral("Eukey");
  } else if (name == QLatin1String("CBbetu")) {
    rc = SelectListByCode(f.CBbetu, true);
    next = QStringLiteral("CBtana");
    program_.unsavedEntry = true;
  } else if (name == QLatin1String("CBtana")) {
    next = QStringLiteral("CBkyouka");
    program_.unsavedEntry = true;
  } else if (name == QLatin1String("CBkyouka")) {
    KyoukaEnter(f.CBkyouka);
    next = QStringLiteral("CBsyozou");
    program_.unsavedEntry = true;
  }
  FormToControls();
  if (rc < 0) return;  // refused: the text is emptied and the focus stays
  // The next control may be a line edit or a list, so the name is tried as an edit first. A name
  // that matches neither leaves the focus alone.
  if (QWidget* w = edit(next)) w->setFocus();
  else if (QWidget* l = list(next)) l->setFocus();
}

void TMainForm::CodeTableButtonClick(const QString& name) {
  const CodeTableButton* b = CodeTableButtonOf(name);
  if (!b) return;
  // Without this the FormToControls at the end would put older form values over what was typed.
  ControlsToForm();
  // The editor is waited for; when it cannot be started the list is reloaded all the same.
  platform::StartProgram(QStringLiteral("lx4kobetuenv"), QLatin1String(b->argument), platform::StartKind::Wait);
  ReloadCodeTable(program_, name);
  FormToControls();
}

// Exit handlers here read the controls, compute in the form and show the result. Eteika and Ewari
// compute from Teika, Ekprice and Eszei from Kprice; mixing the two would overwrite the price just
// typed.
void TMainForm::EteikaExit() {
  ControlsToForm();
  ComputePricesFromTeika(program_.form);
  FormToControls();
}

void TMainForm::EkpriceExit() {
  ControlsToForm();
  ComputePricesFromKprice(program_.form);
  FormToControls();
}

// The key is still to change the field: only the computed prices are shown again, so that the field keeps
// its cursor and selection.
void TMainForm::EszeiKeyPress() {
  ControlsToForm();
  // The form holds the text from before this key, so the up-down control and the prices follow
  // that text. EszeiExit sets the control again from the finished text.
  SetUpDown(UDzei, program_.form.Eszei);
  ComputePricesFromKprice(program_.form);
  ShowComputedPrices();
}

void TMainForm::EwariKeyPress() {
  ControlsToForm();
  SetUpDown(UDwari, program_.form.Ewari);
  ComputePricesFromTeika(program_.form);
  ShowComputedPrices();
}

void TMainForm::ShowComputedPrices() {
  edit(QStringLiteral("Ekprice"))->setText(program_.form.Ekprice);
  edit(QStringLiteral("Ezprice"))->setText(program_.form.Ezprice);
}

void TMainForm::UDzeiClick(int position) {
  // The position goes through the edit because ControlsToForm would overwrite a value set in the
  // form alone. Position 10 becomes the text "10", then form.Eszei, and then enters the price
  // computation.
  edit(QStringLiteral("Eszei"))->setText(QString::number(position));
  ControlsToForm();
  ComputePricesFromKprice(program_.form);
  FormToControls();
}

void TMainForm::UDwariClick(int position) {
  edit(QStringLiteral("Ewari"))->setText(QString::number(position));
  ControlsToForm();
  ComputePricesFromTeika(program_.form);
  FormToControls();
}

// Only brings the up-down control in line with the text; no price is computed on this exit.
void TMainForm::EszeiExit() { SetUpDown(UDzei, edit(QStringLiteral("Eszei"))->text()); }

void TMainForm::EwariExit() { SetUpDown(UDwari, edit(QStringLiteral("Ewari"))->text()); }

void TMainForm::BpsaikeisanClick() { EteikaExit(); }

// Changes the control alone; the form receives the date with the next ControlsToForm.
void TMainForm::BtodayClick() { edit(QStringLiteral("Eukey"))->setText(store::MakeTodayText()); }

void TMainForm::CBzyosekiClick() {
  store::RegistrationForm& f = program_.form;
  // Cycles 0, 1, 2 and back to 0. A value outside that range also goes to 0.
  f.CBzyoseki = f.CBzyoseki == 0 ? 1 : f.CBzyoseki == 1 ? 2 : 0;
  registrationwindow::FieldControls::ShowZyoseki(CBzyoseki, f.CBzyoseki);
  program_.unsavedEntry = true;
}

// ---- classification, authority search, record pages ----------------------------------------------

void TMainForm::EbunruiExit() {
  ControlsToForm();
  // The callback lets BunruiExit ask its questions through this window. It returns true when the
  // field was emptied, and the focus then goes back there for a new entry.
  const bool emptied = BunruiExit(program_, [this](const QString& caption, const QString& question) {
    return ui::AskYesNo(this, caption, question) == ui::Answer::Yes;
  });
  // The two options are shown again because BunruiExit is given the whole program state, options
  // included.
  CBbunE->setChecked(program_.options.bunE);
  CBbunC->setChecked(program_.options.bunC);
  FormToControls();
  if (emptied) edit(QStringLiteral("Ebunrui"))->setFocus();
}

void TMainForm::BtenkyoWriterClick(int n) {
  static const char* const fields[] = {"EwriterN", "Ewriter2N", "Ewriter3N"};
  // n runs from 1 to 3 and is not checked: 1 reads EwriterN, 2 reads Ewriter2N.
  const QString address = program_.web.NdlAuthorityAddress(edit(QLatin1String(fields[n - 1]))->text());
  if (!address.isEmpty()) platform::OpenAddress(address);
}

void TMainForm::BtenkyokClick() {
  const QStringList terms = SubjectAuthorityTerms(edit(QStringLiteral("EkenmeiN"))->text());
  CBtenkyokenmei->clear();
  CBtenkyokenmei->addItems(terms);
  // Without terms the list stays empty, nothing is opened and its visibility is left as it was.
  // Otherwise all terms are listed but only the first is searched.
  if (terms.isEmpty()) return;
  const QString address = program_.web.NdlAuthorityAddress(terms.first());
  if (!address.isEmpty()) platform::OpenAddress(address);
  CBtenkyokenmei->show();
}

void TMainForm::BkihonsetClick() {
  ControlsToForm();
  // A true result reports an overflow. The message is shown first, and the form is displayed
  // afterwards all the same.
  if (store::BuildBsyosiFromForm(program_.form, program_.state, program_.values)) Show(store::kRecordOverflowMessage);
  FormToControls();
}

void TMainForm::BkobetusetClick() {
  ControlsToForm();
  if (store::BuildLsyosiFromForm(program_.form, program_.state, program_.values)) Show(store::kRecordOverflowMessage);
  FormToControls();
}

// ---- field chain ---------------------------------------------------------------------------------

void TMainForm::FieldEnterKey(const QString& field) {
  if (field == QLatin1String("EwriterY")) ReadingFieldExit(field);
  const QString next = NextFieldOnEnter(field);
  // The next field may be an edit or a list, and may lie on a page that is not in front, which is
  // why both page controls are handed over below.
  QWidget* w = edit(next);
  if (!w) w = list(next);
  if (w) registrationwindow::FocusOnItsPage(w, {PCbase, PCkobetu});
}

// ---- readings ----------------------------------------------------------------------------------------

void TMainForm::NameFieldEnter(const QString&) {
  // Recording starts only with the hurigana option on. Without it reading_ is normally inactive on
  // exit and NameFieldExit passes an empty reading.
  if (program_.options.hurigana) reading_->Begin();
}

void TMainForm::NameFieldExit(const QString& field) {
  const QString reading = reading_->active() ? reading_->Finish() : QString();
  ControlsToForm();
  // The qualified name is needed: inside the class the plain name finds this member, which hides
  // the free function that does the work.
  lx::ztouroku::NameFieldExit(program_.form, field, reading);
  FormToControls();
}

void TMainForm::ReadingFieldExit(const QString& field) {
  ControlsToForm();
  lx::ztouroku::ReadingFieldExit(program_, field);
  FormToControls();
}

}  // namespace lx::ztouroku
