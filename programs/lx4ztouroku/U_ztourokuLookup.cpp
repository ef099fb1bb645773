// The registration window: the lookup panel, the several-hits panel, the source marks and the record page
// buttons.
#include "U_ztouroku.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "store/registration/FormRecordText.h"
#include "ui/MessageBox.h"
#include "ui/PanelDrag.h"

namespace lx::ztouroku {

// ---- lookup panel ------------------------------------------------------------------------------------

void TMainForm::BuildLookupPanels(QWidget* parent, QBoxLayout* layout) {
  // On the search panel: the search range and the not-found notice.
  auto* op = static_cast<QBoxLayout*>(Popac->layout());
  // Popac must already have a box layout by now, because the static cast above does not check for
  // one.
  Lndltype = new QLabel(Popac);
  Lndlnodata = new QLabel(QStringLiteral("データが見つかりません！"), Popac);
  Lndlnodata->setStyleSheet(QStringLiteral("color: red;"));
  Lndlnodata->hide();
  op->addWidget(Lndltype);
  op->addWidget(Lndlnodata);

  // Which sources answered.
  Pndluse = Panel(parent);
  auto* pu = new QHBoxLayout(Pndluse);
  // The order is fixed: index i here is also the index into lookup.asked and lookup.marks, so a
  // caption that moved would label another source's mark.
  static const char* const captions[] = {"NDLサーチ１：", "WCPM:", "NDLサーチ２：", "NDL-OPAC："};
  for (size_t i = 0; i < 4; ++i) {
    LrtCaption[i] = new QLabel(QString::fromUtf8(captions[i]), Pndluse);
    Lrt[i] = new QLabel(weblookup::kMarkNotAsked, Pndluse);
    Lrt[i]->setObjectName(QStringLiteral("Lrt%1").arg(i + 1));
    pu->addWidget(LrtCaption[i]);
    pu->addWidget(Lrt[i]);
  }
  pu->addStretch(1);
  Pndluse->hide();
  layout->addWidget(Pndluse);

  // The several-hits panel.
  Pndllist = Panel(parent);
  auto* pl = new QVBoxLayout(Pndllist);
  pl->addWidget(new QLabel(QStringLiteral("複数の書誌が見つかりました"), Pndllist));
  // Builds five rows to match the five SruHitRows that ShowLookupOutcome reads. The index counts
  // from 0 but the object names from 1, so i = 0 gives Pndl1, Lndl1Title and Bndl1OK.
  for (size_t i = 0; i < 5; ++i) {
    const QString r = QString::number(i + 1);
    Pndl[i] = Panel(Pndllist);
    Pndl[i]->setObjectName(QStringLiteral("Pndl") + r);
    auto* row = new QGridLayout(Pndl[i]);
    // Captures by reference, which is fine because it is called only within this pass of the loop.
    const auto label = [&](const QString& suffix) {
      auto* l = new QLabel(Pndl[i]);
      l->setObjectName(QStringLiteral("Lndl") + r + suffix);
      return l;
    };
    LndlTitle[i] = label(QStringLiteral("Title"));
    LndlSir[i] = label(QStringLiteral("Sir"));
    LndlWriter[i] = label(QStringLiteral("Writer"));
    LndlPubn[i] = label(QStringLiteral("Pubn"));
    LndlPuby[i] = label(QStringLiteral("Puby"));
    BndlOK[i] = new QPushButton(QStringLiteral("この書誌を利用"), Pndl[i]);
    BndlOK[i]->setObjectName(QStringLiteral("Bndl") + r + QStringLiteral("OK"));
    row->addWidget(LndlTitle[i], 0, 0, 1, 2);
    row->addWidget(BndlOK[i], 0, 2);
    row->addWidget(LndlSir[i], 1, 0, 1, 3);
    row->addWidget(LndlWriter[i], 2, 0);
    row->addWidget(LndlPubn[i], 2, 1);
    row->addWidget(LndlPuby[i], 2, 2);
    Pndl[i]->hide();
    pl->addWidget(Pndl[i]);
    // i is captured by value, as the click comes long after the loop has ended. The handler takes
    // a row number from 1 to 5, hence the + 1.
    connect(BndlOK[i], &QPushButton::clicked, this, [this, i] { Bndl1OKClick(static_cast<int>(i) + 1); });
  }
  CBndlNO = new QCheckBox(QStringLiteral("書誌が複数ある場合は、他のサーバーは参照しない"), Pndllist);
  Lpndllistclose = new QPushButton(QStringLiteral("このパネルを閉じる"), Pndllist);
  Lpndllistclose->setFlat(true);
  pl->addWidget(CBndlNO);
  pl->addWidget(Lpndllistclose);
  Pndllist->hide();
  layout->addWidget(Pndllist);
  // Named as the suite names them, for the input script of whole runs.
  for (auto [w, name] : {std::pair<QWidget*, const char*>{Pndllist, "Pndllist"}, {Pndluse, "Pndluse"},
                         {CBndlNO, "CBndlNO"}, {Lpndllistclose, "Lpndllistclose"}, {Lndltype, "Lndltype"}})
    w->setObjectName(QLatin1String(name));
  connect(Lpndllistclose, &QPushButton::clicked, this, &TMainForm::LpndllistcloseClick);
  ui::DragWithMouse(Pndllist);
}

// Shows the result held in program_.lookup. It opens the hits panel but does not close it, so
// callers hide an older one before they search.
void TMainForm::ShowLookupOutcome() {
  const CZtouroku& p = program_;
  const weblookup::CascadeOutcome& o = p.lookup;
  // A source that was not asked keeps the mark it showed.
  for (size_t i = 0; i < 4; ++i)
    if (o.asked[i]) Lrt[i]->setText(o.marks[i]);
  Bndlsai->setVisible(p.showNdlResearch);
  Lndlnodata->setVisible(o.kind == weblookup::CascadeOutcome::kNothingFound);
  if (o.kind != weblookup::CascadeOutcome::kSeveralHits) return;
  // The rows of this answer; a row the answer did not list stays hidden.
  for (size_t i = 0; i < 5; ++i) {
    const weblookup::SruHitRow& hit = p.web.SruHitRows[i];
    LndlTitle[i]->setText(hit.title);
    LndlSir[i]->setText(hit.series);
    LndlWriter[i]->setText(hit.writer);
    LndlPubn[i]->setText(hit.publisher);
    LndlPuby[i]->setText(hit.date);
    // Hidden rows get their texts as well, so no text of an earlier answer stays behind in them.
    Pndl[i]->setVisible(hit.visible);
  }
  Pndllist->show();
  BndlOK[0]->setFocus();
}

// The rows are hidden one by one too, so that an old row does not reappear when the panel is next
// shown.
void TMainForm::HideHitsPanel() {
  for (QFrame* row : Pndl) row->hide();
  Pndllist->hide();
}

void TMainForm::EjanKeyPress() {
  CZtouroku& p = program_;
  ControlsToForm();
  // A code typed in Ejan takes precedence; the Eisbn field is used only when Ejan is empty.
  const QString code = !Ejan->text().isEmpty() ? Ejan->text() : edit(QStringLiteral("Eisbn"))->text();
  HideHitsPanel();
  Psyosi->setEnabled(true);
  PCbase->setCurrentIndex(0);
  PCkobetu->setCurrentIndex(0);
  // The hourglass covers the lookup alone and is taken off before the message, so the box appears
  // with the normal cursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString message = RunWebLookup(p, code, LookupDepth(p));
  QApplication::restoreOverrideCursor();
  // The form is shown before the outcome, since the outcome may open the hits panel and move the
  // focus to it.
  FormToControls();
  ShowLookupOutcome();
  if (!message.isEmpty()) Show(message);
  const bool on = !p.HandoffMode();
  for (QAction* a : {N3, N4, N10, N30, N5, WEB2, N9, N2}) a->setEnabled(on);
  Btouroku->setEnabled(on);
  Bwebtouroku->setEnabled(true);
  // The number has been looked up, so both ways of leaving the lookup panel close. A click in Ejan
  // turns Bjanenter on again through EjanClick.
  Bjanenter->setEnabled(false);
  Bopaccan->setEnabled(false);
  // Several hits wait for the operator's choice on the panel.
  if (p.lookup.kind == weblookup::CascadeOutcome::kSeveralHits) return;
  edit(QStringLiteral("EbookN"))->setFocus();
  // With several hits this line is not reached; Bndl1OKClick, EjanExit or a cancel command lowers
  // the flag instead.
  p.lookupRunning = false;
}

// row counts from 1, as in the button names. The fields are read first so that typed text is in
// the form when the hit is applied.
void TMainForm::Bndl1OKClick(int row) {
  CZtouroku& p = program_;
  ControlsToForm();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString message = UseLookupHit(p, row, CBndlNO->isChecked());
  QApplication::restoreOverrideCursor();
  FormToControls();
  // The panel stays open for another choice; only the marks and notices change.
  for (size_t i = 0; i < 4; ++i)
    if (p.lookup.asked[i]) Lrt[i]->setText(p.lookup.marks[i]);
  Bndlsai->setVisible(p.showNdlResearch);
  Lndlnodata->setVisible(p.lookup.kind == weblookup::CascadeOutcome::kNothingFound);
  if (!message.isEmpty()) Show(message);
  // Only a found record moves the operator on to CBmise. With other outcomes the lookup buttons
  // keep their state, so the number can be tried again.
  if (p.lookup.kind == weblookup::CascadeOutcome::kFound) {
    Bjanenter->setEnabled(false);
    Bopaccan->setEnabled(false);
    list(QStringLiteral("CBmise"))->setFocus();
  }
  p.lookupRunning = false;
}

// Closes the panel without taking a hit: neither the form nor the lookup outcome changes.
void TMainForm::LpndllistcloseClick() {
  Pndllist->hide();
  edit(QStringLiteral("EbookN"))->setFocus();
}

void TMainForm::EjanClick() { Bjanenter->setEnabled(true); }

void TMainForm::EjanExit() {
  CZtouroku& p = program_;
  // Nothing is turned on in the web hand-off, which registers with its own button, nor while the
  // record panel is disabled because no entry is open.
  if (p.mode == EntryMode::WebHandoff || !Psyosi->isEnabled()) return;
  // The flag covers one exit only. Leaving Ejan on the way to a cancel must not turn the register
  // commands on, but the next ordinary exit does so again.
  if (p.cancelPending) {
    p.cancelPending = false;
    return;
  }
  const bool on = !p.HandoffMode();
  for (QAction* a : {N3, N4, N10, N30, N5, WEB2, N9, N2}) a->setEnabled(on);
  Btouroku->setEnabled(on);
  Bwebtouroku->setEnabled(true);
  p.lookupRunning = false;
}

// Goes on with the entry without a lookup and marks it as unsaved.
void TMainForm::BopaccanClick() {
  CZtouroku& p = program_;
  ControlsToForm();
  p.unsavedEntry = true;
  // The saved settings take precedence over the remembered tax rate. Without autoLoad a rate of 10
  // puts "10" in Eszei, while a negative one means that none is remembered and leaves the field as
  // it is.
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
  HideHitsPanel();
  PCbase->setCurrentIndex(0);
  PCkobetu->setCurrentIndex(0);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Searches by Eisbn at the fixed depth 3, where EjanKeyPress takes its depth from LookupDepth.
  // Unlike there, the register commands keep their state.
  const QString message = RunWebLookup(program_, edit(QStringLiteral("Eisbn"))->text(), 3);  // the most detailed
  QApplication::restoreOverrideCursor();
  FormToControls();
  ShowLookupOutcome();
  if (!message.isEmpty()) Show(message);
}

// BndlagainClick searches by this field, so its button is offered only while there is text in it.
void TMainForm::EisbnChange() { Bndlagain->setVisible(!edit(QStringLiteral("Eisbn"))->text().isEmpty()); }

void TMainForm::BndlsaiClick() {
  ControlsToForm();
  // The mark is set in the form, so it has to sit between the two copies: earlier it could be
  // overwritten by the controls, later it would not be shown.
  MarkNdlResearch(program_.form);
  program_.unsavedEntry = true;
  FormToControls();
}

void TMainForm::BkihonclearClick() {
  ControlsToForm();
  // The page argument selects what is switched: 1 here, 0 in BkobetuclearClick and N4Click, 2 in
  // N3Click and OrderNext.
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
  // The text is set only when it differs, because setText moves the cursor to the end and clears
  // the undo history even for equal text. The form gets the new text with the next ControlsToForm.
  if (t != e->text()) e->setText(t);
}

}  // namespace lx::ztouroku
