/*
 * Holds the shared base of the layout dialogs, a text box paired with a spin box, and two painted
 * samples. Closing a visible dialog runs FormClose before the dialog hides, which refreshes the
 * main window's samples and, if states are remembered, saves the placement. In AdjustBox a spin
 * change rewrites the text, while changes from code or Enter block that signal so the two values
 * may differ. The samples store what they are given and draw it at the next paint.
 */
#include "Widgets.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QStatusBar>

#include "C_barset.h"
#include "barcodes/BarlabelRecord.h"
#include "platform/CommaText.h"
#include "U_barset.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/Nw7.h"

namespace lx::barcode {

LayoutDialog::LayoutDialog(TMainForm* main, QWidget* parent) : QDialog(parent), main_(main) {}

void LayoutDialog::ApplyPlace() {
  if (main_ && main_->remembering()) ui::ApplyLabelDialogWindowState(place);
}

void LayoutDialog::FormClose() {
  if (!main_) return;
  main_->RefreshSamples();
  if (main_->remembering()) place.Save(true);
}

// Bclose is wired here but Bsave is not. The returned row has no parent yet, so the caller must
// add it to a layout.
QHBoxLayout* LayoutDialog::SaveCloseButtons() {
  auto* buttons = new QHBoxLayout;
  Bsave = new QPushButton(QStringLiteral("設定を保存"), this);
  Bclose = new QPushButton(QStringLiteral("閉じる"), this);
  buttons->addStretch();
  buttons->addWidget(Bsave);
  buttons->addWidget(Bclose);
  connect(Bclose, &QPushButton::clicked, this, &QDialog::close);
  LX_NAME_CONTROLS(Bsave, Bclose);
  return buttons;
}

// Every way of closing a modal dialog (the close box, Escape, "閉じる") ends here.
QStatusBar* LayoutDialog::HintBar() {
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  ui::ShowHintsIn(this, StatusBar1);
  LX_NAME_CONTROLS(StatusBar1);
  return StatusBar1;
}

void LayoutDialog::done(int r) {
  // QDialog::done hides the dialog, so this check must come first; a repeated call on a hidden
  // dialog then skips FormClose.
  if (isVisible()) FormClose();
  QDialog::done(r);
}

AdjustBox::AdjustBox(int maximum, const QString& stem, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("P") + stem);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  edit = new QLineEdit(QStringLiteral("0"), this);
  edit->setMaximumWidth(60);
  spin = new QSpinBox(this);
  spin->setRange(0, maximum);
  spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  spin->setMaximumWidth(70);
  edit->setObjectName(QStringLiteral("E") + stem);
  spin->setObjectName(QStringLiteral("UD") + stem);
  row->addWidget(edit);
  row->addWidget(spin);
  connect(edit, &QLineEdit::returnPressed, this, &AdjustBox::EnterPressed);
  connect(spin, &QSpinBox::valueChanged, this, [this](int v) { edit->setText(QString::number(v)); });
}

void AdjustBox::Set(const QString& text, int position) {
  // Unblocked, valueChanged would replace the text with the position. With text "140" and position
  // 100 both stay, and the next step up writes "101".
  const QSignalBlocker block(spin);
  edit->setText(text);
  spin->setValue(position);
}

void AdjustBox::EnterPressed() {
  int value = platform::FieldInt(edit->text());
  if (wholeNumbers) {
    bool ok = false;
    value = WholeNumber(edit->text(), &ok);
    if (!ok) {
      ui::ShowMessage(this, QStringLiteral("'%1' は整数ではありません。").arg(edit->text()));
      // A refused text stays in the box and the adjuster keeps its old position.
      return;
    }
  }
  // The typed text survives: "55mm" read as 55 moves the adjuster to 55 and the box still shows
  // "55mm".
  const QSignalBlocker block(spin);
  spin->setValue(std::clamp(value, spin->minimum(), spin->maximum()));
}

BarcodeSample::BarcodeSample(QWidget* parent) : QWidget(parent) { setMinimumHeight(20); }

void BarcodeSample::SetText(const QString& text) {
  text_ = text;
  update();
}

void BarcodeSample::SetBarHeight(int pixels) {
  // Replaces the minimum of 20 from the constructor, so heights from 8 up are possible; 5 becomes
  // 8.
  setFixedHeight(std::max(8, pixels));
  update();
}

void BarcodeSample::SetPattern(int pattern) {
  pattern_ = pattern;
  update();
}

void BarcodeSample::paintEvent(QPaintEvent*) {
  QPainter p(this);
  ui::PaintNw7(p, QRectF(rect()), text_, barcodes::BarNarrowLimit(height(), pattern_));
}

CardSample::CardSample(QWidget* parent) : QWidget(parent) {
  // Gives paintEvent a design to draw even before the first SetRecord.
  design_ = barcodes::ApplyCardDesign(barcodes::BarcardRecord());
}

void CardSample::SetRecord(const barcodes::BarcardRecord& record) {
  design_ = barcodes::ApplyCardDesign(record);
  update();
}

void CardSample::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  barcodes::PaintCardSample(p, design_, QRectF(rect()));
}

}  // namespace lx::barcode
