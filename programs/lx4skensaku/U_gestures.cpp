// Touch gestures of the catalogue search's windows (active in the terminal's touch mode), the result list's
// scroll buttons and its shaded rows.
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include "U_itiran.h"
#include "U_skensaku.h"
#include "U_syousai.h"
#include "ui/Gestures.h"
#include "ui/GridPainter.h"
#include "ui/NamedControls.h"

namespace lx::skensaku {
namespace {

// The scroll bar's value is a row index as long as the view scrolls by item, not by pixel.
int TopRow(const QAbstractItemView* view) { return view->verticalScrollBar()->value(); }
// Stops at the first row: moving up 30 from row 12 gives -18, which becomes 0. The lower end is
// left to the scroll bar, which holds a value within its own maximum.
void SetTopRow(QAbstractItemView* view, int row) { view->verticalScrollBar()->setValue(std::max(0, row)); }

}  // namespace

// ---- main window ----

void TMainForm::BuildGestures() {
  gestures_ = new ui::GestureArea(this, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiLeft, ui::sgiRight, ui::sgiUp,
                                         ui::sgiDown, ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  connect(gestures_, &ui::GestureArea::Gesture, this, &TMainForm::FormGesture);
  // The hint picture is given the central widget, so that has to be in place before this method
  // runs.
  Image2 = ui::GestureHintPicture(centralWidget(), QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= ← →　動作＝検索モードの変更"));
  Image2->move(8, 8);
}

void TMainForm::ActivateGestures() {
  // Touch mode is read anew at each call, so a changed setting takes effect the next time this
  // runs.
  gestures_->setActive(program_.session.touchMode == 1);
  Image2->setVisible(program_.session.touchMode == 1);
  // Taken at the first call only. Later calls must not replace it, or ZoomWindowOut would be given
  // an already zoomed size.
  if (creationSize_.isEmpty()) creationSize_ = size();
}

void TMainForm::FormGesture(int gesture) {
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: close(); break;
    case ui::sgiLeft:
    // Both directions do the same, as there are just two modes: with RBauto checked a swipe
    // selects RBzenbun, otherwise it selects RBauto.
    case ui::sgiRight: (RBauto->isChecked() ? RBzenbun : RBauto)->setChecked(true); break;
    case ui::sgiDown: SetTopRow(LBitiran, TopRow(LBitiran) + 30); break;
    case ui::sgiUp: SetTopRow(LBitiran, TopRow(LBitiran) - 30); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, creationSize_); break;
    default: break;
  }
}

// ---- record detail dialog ----

void TSyousaiDialog::BuildGestures() {
  // Captured while building, so the dialog must already have its initial size here; ZoomWindowOut
  // is given this size later.
  creationSize_ = size();
  gestures_ = new ui::GestureArea(this, {ui::sgiLeft, ui::sgiRight, ui::sgiChevronDown, ui::sgiSemiCircleRight,
                                         ui::sgiSemiCircleLeft, ui::sgiCheck});
  connect(gestures_, &ui::GestureArea::Gesture, this, &TSyousaiDialog::FormGesture);
  Image1 = ui::GestureHintPicture(this, QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= ← →　動作＝タブページの切り替え"));
}

void TSyousaiDialog::ActivateGestures() {
  gestures_->setActive(program_.session.touchMode == 1);
  Image1->setVisible(program_.session.touchMode == 1);
}

void TSyousaiDialog::FormGesture(int gesture) {
  const int page = PCbase->currentIndex();
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: close(); break;
    // The three record tabs in a cycle; the web holdings tab takes no swipe.
    case ui::sgiRight:
      if (page < 3) PCbase->setCurrentIndex((page + 1) % 3);
      break;
    case ui::sgiLeft:
      // Adding 2 is one step back modulo 3 without going negative: page 0 goes to 2, page 2 to 1.
      if (page < 3) PCbase->setCurrentIndex((page + 2) % 3);
      break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, creationSize_); break;
    default: break;
  }
}

// ---- result list dialog ----

void TItiranDialog::BuildScrollAndGestures(QHBoxLayout* bottom) {
  // The constructor calls this after its resize, so the size kept for ZoomWindowOut is 907 by 560.
  creationSize_ = size();
  Bup = new QPushButton(QStringLiteral("▲"));
  Bdown = new QPushButton(QStringLiteral("▼"));
  for (QPushButton* b : {Bup, Bdown}) {
    b->setToolTip(QStringLiteral("リストをスクロールします。"));
    b->setFixedWidth(36);
  }
  // Both buttons go in at position 3, so the second insert pushes Bdown to the right and Bup
  // stands before it. Position 3 follows Psort, the stretch and Bfile, which puts the pair between
  // Bfile and Bprint; a change to the constructor's bottom row moves them.
  bottom->insertWidget(3, Bdown);
  bottom->insertWidget(3, Bup);
  connect(Bup, &QPushButton::clicked, this, &TItiranDialog::BupClick);
  connect(Bdown, &QPushButton::clicked, this, &TItiranDialog::BdownClick);
  // The even rows (0, 2, 4, ...) are shaded.
  ui::PaintRowsShaded(SGitiran, ui::ShadedRows::Even);
  gestures_ = new ui::GestureArea(this, {ui::sgiLeft, ui::sgiRight, ui::sgiUp, ui::sgiDown, ui::sgiCheck,
                                         ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight, ui::sgiChevronDown});
  connect(gestures_, &ui::GestureArea::Gesture, this, &TItiranDialog::FormGesture);
  Image1 = ui::GestureHintPicture(this, QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= ↓↑　動作＝グリッドの垂直スクロール"));
  Image2 = ui::GestureHintPicture(this, QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= ← →　動作＝グリッドの水平スクロール"));
  // Shifted to the right so that it doesn't cover Image1, which belongs to the same dialog.
  Image2->move(40, 0);
  LX_NAME_CONTROLS(Bup, Bdown);
}

void TItiranDialog::ActivateGestures() {
  gestures_->setActive(program_.session.touchMode == 1);
  Image1->setVisible(program_.session.touchMode == 1);
  Image2->setVisible(program_.session.touchMode == 1);
}

int TItiranDialog::topRow() const { return TopRow(SGitiran); }

void TItiranDialog::BupClick() { SetTopRow(SGitiran, TopRow(SGitiran) - 20); }

void TItiranDialog::BdownClick() {
  const int next = TopRow(SGitiran) + 20;
  // A target above 1000 is replaced by 995: from row 980 the list goes to 1000, from row 985 the
  // sum 1005 becomes 995.
  SetTopRow(SGitiran, next > 1000 ? 995 : next);
}

void TItiranDialog::FormGesture(int gesture) {
  QScrollBar* across = SGitiran->horizontalScrollBar();
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: close(); break;
    // Moves by four steps of the horizontal scroll bar; here the right end is limited by the
    // scroll bar itself.
    case ui::sgiRight: across->setValue(across->value() + 4); break;
    case ui::sgiLeft: across->setValue(std::max(0, across->value() - 4)); break;
    // The vertical swipes go through the button handlers, so they share their step of 20 rows and
    // their limits.
    case ui::sgiDown: BdownClick(); break;
    case ui::sgiUp: BupClick(); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, creationSize_); break;
    default: break;
  }
}

}  // namespace lx::skensaku
