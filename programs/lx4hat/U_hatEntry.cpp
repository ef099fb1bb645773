// The entry panel: adding, changing, deleting and clearing an order, the Enter order of the fields, the
// ISBN step (catalogue lookup and duplicate check) and the title step.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "OpacLookup.h"
#include "U_hat.h"
#include "U_zyuuhuku.h"
#include "ui/MessageBox.h"

namespace lx::hat {

void TMainForm::FocusByMode() {
  if (program_.settings.inputMode == 3) Eisbn->setFocus();
  else Etitle->setFocus();
}

void TMainForm::ClearLookedUpFields() {
  for (QLineEdit* e : {Eisbn, Etitle, Esr, Ewriter, Epubc, Epuby, Eteika, Ebunrui}) e->clear();
  LsyosiID->clear();
  Lzenkoku->clear();
}

OrderEntry TMainForm::EntryFromPanel() {
  // Title, series, author and publisher hold no blank or comma: the field shows what is stored.
  for (QLineEdit* e : {Etitle, Esr, Ewriter, Epubc}) {
    QString t = e->text();
    if (CleanEntryText(t)) e->setText(t);
  }
  OrderEntry o;
  o.number = Ehnum->text();
  o.status = CBstate->currentText();
  o.bookshop = CBmise->currentText();
  o.isbn = Eisbn->text();
  o.title = Etitle->text();
  o.series = Esr->text();
  o.author = Ewriter->text();
  o.publisher = Epubc->text();
  o.year = Epuby->text();
  o.price = Eteika->text();
  o.himoku = CBhimoku->currentText();
  o.siryou = CBsiryou->currentText();
  o.bunrui = Ebunrui->text();
  o.syosiId = LsyosiID->text();
  o.orderDate = Lhatdate->text();
  o.acceptDate = Lukedate->text();
  return o;
}

void TMainForm::SetEditButtons(bool picked) {
  CBstate->setEnabled(picked);
  Bkousin->setEnabled(picked);
  Bdel->setEnabled(picked);
  if (N35) N35->setEnabled(picked);
  Bukeire->setVisible(picked);
  if (picked) Badd->setEnabled(false);
}

void TMainForm::BaddClick() {
  CHat& p = program_;
  lookupBusy_ = false;
  const QString noted = Ehnum->text();
  if (Ehnum->text().isEmpty()) Ehnum->setText(QString::number(store::LastOrderNumber(p.book) + 1));
  if (CBstate->currentText().isEmpty()) CBstate->setCurrentIndex(0);
  if (CBmise->currentText().isEmpty()) {
    CBmise->setFocus();
    return;
  }
  if (Etitle->text().isEmpty()) {
    Etitle->setFocus();
    return;
  }
  if (p.book.rows.size() >= kOrderGridRows) {
    ui::ShowMessage(this, kGridFullText);
    return;
  }
  HatLog(p.session, 0, 2, QStringLiteral("データ追加"), noted);
  AddOrder(p.book, EntryFromPanel());
  ++p.nextOrderNumber;
  Ehnum->setText(QString::number(p.nextOrderNumber));
  ClearLookedUpFields();
  MarkChanged();
  Badd->setEnabled(false);
  RefreshGrid();
  FocusByMode();
}

void TMainForm::BkousinClick() {
  CHat& p = program_;
  const int row = pickedRow();
  if (row < 0) return;
  lookupBusy_ = false;
  HatLog(p.session, 0, 4, QStringLiteral("データ変更"), Ehnum->text());
  ChangeOrder(p.book, row, EntryFromPanel());
  Ehnum->setText(QString::number(p.nextOrderNumber));
  ClearLookedUpFields();
  MarkChanged();
  for (QWidget* w : std::initializer_list<QWidget*>{CBstate, Bkousin, Badd, Bdel}) w->setEnabled(false);
  RefreshGrid();
  FocusByMode();
}

void TMainForm::BdelClick() {
  CHat& p = program_;
  const int row = pickedRow();
  if (row < 0) return;
  lookupBusy_ = false;
  HatLog(p.session, 0, 3, QStringLiteral("データ削除"), Ehnum->text());
  // The order stays in the table as deleted; it leaves the files with a save that removes deleted orders.
  p.book.rows[row].cells[store::kOrderStatus] = store::kOrderDeleted;
  Ehnum->setText(QString::number(p.nextOrderNumber));
  ClearLookedUpFields();
  MarkChanged();
  // The panel no longer shows the order: "更新" would write the emptied fields over it.
  pickedId_ = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{CBstate, Bdel, Bkousin}) w->setEnabled(false);
  RefreshGrid();
  FocusByMode();
}

void TMainForm::BcanClick() { ClearEntryPanel(); }

void TMainForm::ClearEntryPanel() {
  lookupBusy_ = false;
  pickedId_ = 0;
  Ehnum->setText(QString::number(program_.nextOrderNumber));
  ClearLookedUpFields();
  CBhimoku->setCurrentIndex(-1);
  CBhimoku->setEditText(QString());
  CBsiryou->setCurrentIndex(-1);
  CBsiryou->setEditText(QString());
  CBstate->setCurrentIndex(-1);
  CBstate->setEditText(QString());
  SetEditButtons(false);
  Badd->setEnabled(false);
  // The dates stay and go into the next add or change; only their texts are hidden.
  Lhatdate->hide();
  Lukedate->hide();
  FocusByMode();
  QApplication::restoreOverrideCursor();
}

void TMainForm::EtitleChange() { Badd->setEnabled(true); }

void TMainForm::CBmiseChange() {
  if (program_.settings.inputMode == 3) Eisbn->setFocus();
  else Etitle->setFocus();
}

void TMainForm::BisbnenterClick() { IsbnStep(); }

void TMainForm::DTPhatChange() {
  Lhatdate->setText(DTPhat->date().toString(QStringLiteral("yyyy/MM/dd")));
  Lhatdate->show();
}

void TMainForm::DTPukeChange() {
  Lukedate->setText(DTPuke->date().toString(QStringLiteral("yyyy/MM/dd")));
  Lukedate->show();
}

void TMainForm::CBdelmodeClick() { ClearEntryPanel(); }
void TMainForm::CBdeldelClick() { Bsave->setEnabled(true); }

void TMainForm::EnterIn(QWidget* field) {
  const int mode = program_.settings.inputMode;
  if (field == Eisbn) {
    IsbnStep();
  } else if (field == Etitle) {
    TitleStep();
  } else if (field == Esr) {
    Ewriter->setFocus();
  } else if (field == Ewriter) {
    Epubc->setFocus();
  } else if (field == Epubc) {
    if (mode == 1 || mode == 3) Badd->setFocus();
    else Epuby->setFocus();
  } else if (field == Epuby) {
    if (mode == 0) Badd->setFocus();
    else Ebunrui->setFocus();
  } else if (field == Ebunrui) {
    Eteika->setFocus();
  } else if (field == Eteika) {
    Eisbn->setFocus();
  } else if (field == CBhimoku || field == CBhimoku->lineEdit()) {
    CBsiryou->setFocus();
  }
}

void TMainForm::ShowLookupFields() {
  const LookedUpBook& b = program_.lookedUp;
  Etitle->setText(b.title);
  Epubc->setText(b.publisher);
  Epuby->setText(b.year);
  Esr->setText(b.series);
  // A record page without an ISBN row keeps the ISBN that was looked up.
  if (!b.isbn.isEmpty()) Eisbn->setText(b.isbn);
  Eteika->setText(b.price);
  Lzenkoku->setText(b.zenkoku);
  LsyosiID->setText(b.syosiId);
  Ewriter->setText(b.author);
  Ebunrui->setText(b.bunrui);
}

bool TMainForm::RunDuplicateDialog() {
  ZyuuhukuDialog->continueEntry = false;
  ZyuuhukuDialog->ShowLists(program_.duplicates);
  ZyuuhukuDialog->exec();
  return ZyuuhukuDialog->continueEntry;
}

void TMainForm::IsbnStep() {
  CHat& p = program_;
  if (lookupBusy_) {
    ui::ShowMessage(this, kRepeatLookupText);
    lookupBusy_ = false;
    return;
  }
  lookupBusy_ = true;
  p.duplicates.Clear();
  if (Eisbn->text().isEmpty()) {
    Etitle->setFocus();
    return;
  }
  if (p.settings.lookupOn) {
    p.duplicates.Clear();
    QString isbn = Eisbn->text();
    if (const qsizetype x = isbn.indexOf(u'x'); x >= 0) isbn[x] = u'X';
    p.lookedUp = {};
    LsyosiID->clear();
    Lzenkoku->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString message;
    const int rc = LookupOpacByIsbn(p.http, p.web, isbn, p.lookedUp, &message);
    QApplication::restoreOverrideCursor();
    if (!message.isEmpty()) ui::ShowMessage(this, message);
    if (rc >= 0) ShowLookupFields();
  }
  if (!Etitle->text().isEmpty()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int byIsbn = FindOrdersByIsbn(p.book, Eisbn->text(), p.duplicates);
    const int byTitle = byIsbn <= 0 ? FindOrdersByTitle(p.book, Etitle->text(), p.duplicates) : 0;
    const int holdings = FindHoldingsByTitle(Etitle->text(), p.words, p.duplicates);
    QApplication::restoreOverrideCursor();
    if ((byIsbn > 0 || byTitle > 0 || holdings > 0) && !RunDuplicateDialog()) {
      ClearEntryPanel();
      return;
    }
  }
  CBhimoku->setFocus();
}

void TMainForm::TitleStep() {
  CHat& p = program_;
  p.duplicates.Clear();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  int byIsbn = 0, byTitle = 0, holdings = 0;
  if (!Eisbn->text().isEmpty()) byIsbn = FindOrdersByIsbn(p.book, Eisbn->text(), p.duplicates);
  if (byIsbn <= 0 && !Etitle->text().isEmpty()) byTitle = FindOrdersByTitle(p.book, Etitle->text(), p.duplicates);
  if (!Etitle->text().isEmpty()) holdings = FindHoldingsByTitle(Etitle->text(), p.words, p.duplicates);
  QApplication::restoreOverrideCursor();
  if ((byIsbn > 0 || byTitle > 0 || holdings > 0) && !RunDuplicateDialog()) {
    ClearEntryPanel();
    return;
  }
  switch (p.settings.inputMode) {
    case 0: Ewriter->setFocus(); break;
    case 2: Esr->setFocus(); break;
    default: Epubc->setFocus(); break;
  }
}

}  // namespace lx::hat
