/*
 * Edits the variant-character table in a dialog, one comma-separated entry per row with the
 * standard form first. The constructor reads the file into opened_ and a sorted working copy
 * entries_; the buttons change only entries_, AfterChange cleans and shows it again, and
 * BsavezisyoClick writes it. The input field shows an entry without its commas, and
 * MakeVariantEntry puts them back. The dialog object outlives its openings, so entries_ carries
 * over from one to the next.
 */
#include "U_izitai.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QPushButton>
#include <QStatusBar>

#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"
#include "store/users/IzitaiTable.h"
#include "ui/Hints.h"
#include "ui/ImeMode.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::dictionary {

// Sorts first, so the tidying step receives the entries in order.
void CleanVariantList(QStringList& list) {
  platform::SortListText(list);
  store::users::TidyIzitaiTable(list);
}

// Turns typed characters into an entry by putting a comma between them, up to the first star:
// 崎埼碕*x gives 崎,埼,碕. The search starts at index 1, so a star in first place is kept as a
// character. Empty input gives an empty entry.
QString MakeVariantEntry(const QString& input) {
  const qsizetype star = input.indexOf(QLatin1Char('*'), 1);
  const QString used = star < 0 ? input : input.left(star);
  QString out;
  for (qsizetype i = 0; i < used.size(); ++i) {
    if (i > 0) out += QLatin1Char(',');
    out += used[i];
  }
  return out;
}

TIzitaiDialog::TIzitaiDialog(CDictionary& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("異字体辞書の編集"));
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("異字体辞書"), this), 0, 0);
  LBzisyo = new QListWidget(this);
  // Wide enough for an entry of a standard form and several variants, beside the scroll bar.
  LBzisyo->setMinimumWidth(LBzisyo->fontMetrics().horizontalAdvance(QStringLiteral("崎,埼,碕,﨑,嵜,﨑,埼,碕")) +
                           LBzisyo->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * LBzisyo->frameWidth() + 8);
  g->addWidget(LBzisyo, 1, 0, 8, 1);
  Lcount = new QLabel(this);
  g->addWidget(Lcount, 9, 0);
  Eword = new QLineEdit(this);
  QFont big = Eword->font();
  big.setPointSize(big.pointSize() * 2);
  Eword->setFont(big);
  ui::SetImeMode(Eword, ui::ImeMode::Hiragana);
  g->addWidget(Eword, 1, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("入力形式：　標準字体 異字体 異字体 異字体・・・\n例：　崎 埼 碕 﨑\n"
                                         "標準字体を先頭に、続けて異字体を入力して下さい。"), this), 2, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("氏名などに使われる異字体は、学年更新や利用者検索、書誌検索で目的のデータが"
                                         "見つからない原因になります。この辞書で表記を統一します。"), this), 3, 1, 1, 3);
  Badd = new QPushButton(QStringLiteral("追加"), this);
  Bkousin = new QPushButton(QStringLiteral("変更"), this);
  Bdel = new QPushButton(QStringLiteral("削除"), this);
  Bcan = new QPushButton(QStringLiteral("中止"), this);
  Bsavezisyo = new QPushButton(QStringLiteral("辞書の更新"), this);
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  g->addWidget(Badd, 4, 1);
  g->addWidget(Bkousin, 4, 2);
  g->addWidget(Bdel, 5, 1);
  g->addWidget(Bcan, 5, 2);
  g->addWidget(Bsavezisyo, 6, 1, 1, 2);
  g->addWidget(BBclose, 9, 3);
  // Nothing is selected, typed or changed yet. Bsavezisyo is enabled by AfterChange, the others by
  // a click on a row or by typing.
  for (QPushButton* b : {Badd, Bkousin, Bdel, Bcan, Bsavezisyo}) b->setEnabled(false);
  // The hint of the control under the mouse.
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  g->addWidget(StatusBar1, 10, 0, 1, 4);
  ui::ShowHintsIn(this, StatusBar1);

  connect(LBzisyo, &QListWidget::itemClicked, this, &TIzitaiDialog::LBzisyoClick);
  connect(Eword, &QLineEdit::textChanged, this, &TIzitaiDialog::EwordChange);
  connect(Badd, &QPushButton::clicked, this, &TIzitaiDialog::BaddClick);
  connect(Bkousin, &QPushButton::clicked, this, &TIzitaiDialog::BkousinClick);
  connect(Bdel, &QPushButton::clicked, this, &TIzitaiDialog::BdelClick);
  connect(Bcan, &QPushButton::clicked, this, &TIzitaiDialog::BcanClick);
  connect(Bsavezisyo, &QPushButton::clicked, this, &TIzitaiDialog::BsavezisyoClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::accept);

  // Read once, at program start; the list stays as it is between openings.
  if (platform::LoadTextLines(store::users::kIzitaiZisyoPath, opened_) != 0) opened_.clear();
  // opened_ keeps the order of the file for the save to compare with; only the working copy is
  // sorted.
  entries_ = opened_;
  platform::SortListText(entries_);
  ShowList();
  LX_NAME_CONTROLS(LBzisyo, Lcount, Eword, Badd, Bkousin, Bdel, Bcan, Bsavezisyo, BBclose, StatusBar1);
}

// Fills the box again at each opening from entries_, which includes changes not yet saved.
void TIzitaiDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ShowList();
}

// Row n of the box must be entries_[n], because the handlers use currentRow as the index.
void TIzitaiDialog::ShowList() {
  LBzisyo->clear();
  LBzisyo->addItems(entries_);
  Lcount->setText(QStringLiteral("登録語数：") + QString::number(entries_.size()));
}

void TIzitaiDialog::LBzisyoClick() {
  const int row = LBzisyo->currentRow();
  if (row < 0) return;
  const bool wasSelected = selected_;
  Eword->blockSignals(true);
  // value() returns a copy, so removing the commas for the field leaves the entry itself intact:
  // 崎,埼,碕 is shown as 崎埼碕.
  Eword->setText(entries_.value(row).remove(QLatin1Char(',')));
  Eword->blockSignals(false);
  // Called by hand, as the signal was blocked, and before selected_ is set, so it sees the
  // previous state. The first click on a row leaves Badd enabled, so the entry can also be added
  // as a new one; a click while a row is already selected disables it.
  EwordChange();
  selected_ = true;
  Bkousin->setEnabled(true);
  Bdel->setEnabled(true);
  Bcan->setEnabled(true);
  if (!wasSelected) Badd->setEnabled(true);
}

// With a selected row, typing means changing that entry; without one, it means adding.
void TIzitaiDialog::EwordChange() {
  Badd->setEnabled(!selected_);
  Bkousin->setEnabled(selected_);
  Bdel->setEnabled(true);
  Bcan->setEnabled(true);
}

// Common end of add, change and delete: the list is cleaned before it is shown, so that rows and
// entries agree. Signals are blocked while the field is cleared, or EwordChange would enable Bdel
// and Bcan again.
void TIzitaiDialog::AfterChange() {
  CleanVariantList(entries_);
  selected_ = false;
  Eword->blockSignals(true);
  Eword->clear();
  Eword->blockSignals(false);
  for (QPushButton* b : {Badd, Bkousin, Bdel, Bcan}) b->setEnabled(false);
  Bsavezisyo->setEnabled(true);
  ShowList();
}

void TIzitaiDialog::BaddClick() {
  entries_.append(MakeVariantEntry(Eword->text()));
  AfterChange();
}

void TIzitaiDialog::BkousinClick() {
  const int row = LBzisyo->currentRow();
  if (row >= 0 && row < entries_.size()) entries_[row] = MakeVariantEntry(Eword->text());
  AfterChange();
}

void TIzitaiDialog::BdelClick() {
  const int row = LBzisyo->currentRow();
  // Bdel is also enabled by typing without a selection; then no entry is removed and only the
  // input is cleared.
  if (selected_ && row >= 0 && row < entries_.size()) entries_.removeAt(row);
  AfterChange();
}

// Resets the input and the buttons only. entries_ is not returned to opened_, and the next change
// enables saving again.
void TIzitaiDialog::BcanClick() {
  selected_ = false;
  Eword->blockSignals(true);
  Eword->clear();
  Eword->blockSignals(false);
  for (QPushButton* b : {Badd, Bkousin, Bdel, Bcan, Bsavezisyo}) b->setEnabled(false);
}

void TIzitaiDialog::BsavezisyoClick() {
  // A copy is handed to the save, so after a failure entries_ still holds the edits for another
  // try. After success the copy becomes both the new starting state and the displayed list.
  QStringList edited = entries_;
  const int rc = store::users::SaveIzitaiZisyo(program_.session, opened_, edited);
  if (rc == 0) {
    opened_ = edited;
    entries_ = edited;
    ShowList();
    return;
  }
  // -2 means a read-only terminal and -3 a lock held by another terminal; any other non-zero
  // result is reported as a write error with the path.
  ui::ShowError(this, QStringLiteral("確認"),
                rc == -2   ? QStringLiteral("この端末は読み取り専用です。辞書は更新できません。")
                : rc == -3 ? QStringLiteral("他の端末が辞書を更新中です。しばらくしてからもう一度更新して下さい。")
                           : QStringLiteral("辞書ファイルに書き込めませんでした！\n") + store::users::kIzitaiZisyoPath);
}

}  // namespace lx::dictionary
