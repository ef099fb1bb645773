/*
 * Moves a lending record between its view and a set of input widgets. MakeKasiRecordFields creates
 * the widgets, Show fills them, Read collects them and Clear empties them; the struct holds only
 * pointers, which is why these methods can be const and still change what is displayed.
 */
#include "KasiRecordFields.h"

#include <QComboBox>
#include <QLineEdit>

namespace lx::tien {
namespace {

QComboBox* ChoiceList(QWidget* parent, const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->addItems(items);
  c->setCurrentIndex(-1);
  return c;
}

// A list with no choice has index -1 and empty text, and reads as 0. After Clear, Read therefore
// gives 0 for all four lists.
int Position(const QComboBox* c) { return c->currentText().isEmpty() ? 0 : qMax(0, c->currentIndex()); }

}  // namespace

void KasiRecordFields::Show(const KasiRecordView& v) const {
  lent->setCurrentIndex(v.lent);
  mark->setCurrentIndex(v.mark);
  relend->setCurrentIndex(v.relend);
  userKind->setCurrentIndex(v.userKind);
  timesLent->setText(v.timesLent);
  timesReserved->setText(v.timesReserved);
  userId->setText(v.userId);
  lendDate->setText(v.lendDate);
  dueDate->setText(v.dueDate);
  lastLendDate->setText(v.lastLendDate);
}

// The texts are taken as typed; nothing is checked or converted here.
KasiRecordView KasiRecordFields::Read() const {
  KasiRecordView v;
  v.lent = Position(lent);
  v.mark = Position(mark);
  v.relend = Position(relend);
  v.userKind = Position(userKind);
  v.timesLent = timesLent->text();
  v.timesReserved = timesReserved->text();
  v.userId = userId->text();
  v.lendDate = lendDate->text();
  v.dueDate = dueDate->text();
  v.lastLendDate = lastLendDate->text();
  return v;
}

void KasiRecordFields::Clear() const {
  for (QComboBox* c : {lent, mark, relend, userKind}) c->setCurrentIndex(-1);
  for (QLineEdit* e : {timesLent, timesReserved, userId, lendDate, dueDate, lastLendDate}) e->clear();
}

// The parent owns the widgets and deletes them, so copies of the struct are valid only as long as
// the parent lives.
KasiRecordFields MakeKasiRecordFields(QWidget* parent) {
  KasiRecordFields f;
  f.lent = ChoiceList(parent, LentFlagItems());
  f.mark = ChoiceList(parent, ReservationMarkItems());
  f.relend = ChoiceList(parent, RelendFlagItems());
  f.userKind = ChoiceList(parent, UserKindItems());
  f.timesLent = new QLineEdit(parent);
  f.timesReserved = new QLineEdit(parent);
  f.userId = new QLineEdit(parent);
  f.lendDate = new QLineEdit(parent);
  f.dueDate = new QLineEdit(parent);
  f.lastLendDate = new QLineEdit(parent);
  return f;
}

}  // namespace lx::tien
