// The overdue program main window's smaller services: the copy list of a copy group's hold, the detail
// grid's column scrolling, the download links of the print workbooks, the narrowing of the reservation
// warning, and the touch gestures of its pages.
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "overdue/LoanReaders.h"
#include "windows/overdue/ListOutput.h"
#include "windows/overdue/LoanGridView.h"
#include "U_tien.h"
#include "platform/CommaText.h"
#include "platform/ShellOpen.h"
#include "ui/FixedCells.h"
#include "ui/Gestures.h"
#include "ui/NamedControls.h"

namespace lx::tien {
using namespace lx::overdue;
namespace {

// The form layout (at any depth under `root`) that holds `w`.
QFormLayout* FormLayoutOf(QLayout* root, QWidget* w) {
  if (!root) return nullptr;
  if (auto* f = qobject_cast<QFormLayout*>(root); f && f->indexOf(w) >= 0) return f;
  for (int i = 0; i < root->count(); ++i)
    if (QFormLayout* f = FormLayoutOf(root->itemAt(i)->layout(), w)) return f;
  return nullptr;
}

}  // namespace

void TMainForm::BuildExtras() {
  // The copies of a copy group whose hold file is shown; a copy's lending record shows when it is chosen.
  CBhukunum = new QComboBox(Lhhikiatenum->parentWidget());
  Lhukunum = new QLabel(QStringLiteral("複本の予約です。個々の資料の貸出データは、上のリストをクリックして表示させます。"),
                        Lhhikiatenum->parentWidget());
  Lhukunum->setWordWrap(true);
  if (QFormLayout* form = FormLayoutOf(Lhhikiatenum->parentWidget()->layout(), Lhhikiatenum)) {
    form->addRow(QStringLiteral("複本："), CBhukunum);
    form->addRow(Lhukunum);
  }
  HideCopyList();
  connect(CBhukunum, &QComboBox::textActivated, this, &TMainForm::CBhukunumClick);

  // Column scrolling of the detail grid.
  auto* scroll = new QHBoxLayout;
  Bsleftside = new QPushButton(QStringLiteral("＜＜"));
  Bsleft = new QPushButton(QStringLiteral("＜"));
  Bsright = new QPushButton(QStringLiteral("＞"));
  Bsrightside = new QPushButton(QStringLiteral("＞＞"));
  for (QPushButton* b : {Bsleftside, Bsleft, Bsright, Bsrightside}) scroll->addWidget(b);
  scroll->addStretch();
  if (auto* p4 = qobject_cast<QBoxLayout*>(SGsyousai->parentWidget()->layout()))
    p4->insertLayout(p4->indexOf(SGsyousai) + 1, scroll);
  connect(Bsleft, &QPushButton::clicked, this, &TMainForm::BsleftClick);
  connect(Bsright, &QPushButton::clicked, this, &TMainForm::BsrightClick);
  connect(Bsleftside, &QPushButton::clicked, this, [this] { SetDetailFirstColumn(1); });
  connect(Bsrightside, &QPushButton::clicked, this, [this] { SetDetailFirstColumn(995); });

  // The macro workbooks' download links of the two output panels.
  Lfpdown1 = new QPushButton(QStringLiteral("印刷書式マクロをダウンロード"), Pout1);
  Lfpdown2 = new QPushButton(QStringLiteral("印刷書式マクロをダウンロード"), Pout2);
  for (QPushButton* b : {Lfpdown1, Lfpdown2}) b->setFlat(true);
  Pout1->layout()->addWidget(Lfpdown1);
  Pout2->layout()->addWidget(Lfpdown2);
  Pout1->adjustSize();
  Pout2->adjustSize();
  connect(Lfpdown1, &QPushButton::clicked, this, [this] { LfpdownClick(kTienWorkbook); });
  connect(Lfpdown2, &QPushButton::clicked, this, [this] { LfpdownClick(kTokuWorkbook); });

  // The reservation warning can be narrowed out of the way.
  Lchsize = new QPushButton(QStringLiteral("パネルを縮小する"), Pyonumerr);
  Lchsize->setFlat(true);
  Pyonumerr->layout()->addWidget(Lchsize);
  connect(Lchsize, &QPushButton::clicked, this, &TMainForm::LchsizeClick);

  const std::initializer_list<int> strokes = {ui::sgiCheck, ui::sgiChevronDown, ui::sgiLeft, ui::sgiRight, ui::sgiUp,
                                              ui::sgiDown, ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight};
  for (QWidget* target : {static_cast<QWidget*>(SGdata), static_cast<QWidget*>(SGuserkasi),
                          static_cast<QWidget*>(SGsyousai), static_cast<QWidget*>(PCkasidasi)}) {
    auto* area = new ui::GestureArea(target, strokes);
    gestureAreas_.append(area);
    connect(area, &ui::GestureArea::Gesture, this, [this, target](int g) { PageGesture(target, g); });
  }
  LX_NAME_CONTROLS(CBhukunum, Lhukunum, Bsleftside, Bsleft, Bsright, Bsrightside, Lfpdown1, Lfpdown2, Lchsize);
}

void TMainForm::ActivateGestures() {
  if (creationSize_.isEmpty()) creationSize_ = size();
  for (ui::GestureArea* a : gestureAreas_) a->setActive(program_.session.touchMode == 1);
}

void TMainForm::HideCopyList() {
  CBhukunum->clear();
  CBhukunum->hide();
  Lhukunum->hide();
}

void TMainForm::ShowCopyGroup(int group) {
  QStringList copies;
  if (ReadHukuhonStatus(program_.rootMoved, group, &copies) < 0) return;
  CBhukunum->clear();
  CBhukunum->addItems(copies);
  CBhukunum->setCurrentIndex(-1);
  CBhukunum->show();
  Lhukunum->show();
}

void TMainForm::CBhukunumClick(const QString& text) {
  // The reservation panel and the copy list stay; the lending panel shows the chosen copy.
  ClearItemPanel();
  EtourokuNUM->setText(text);
  const int n = platform::FieldInt(text);
  if (n >= 1) ShowItem(n);
}

void TMainForm::SetDetailFirstColumn(int column) { syousaiFixed_->setLeftCol(std::clamp(column, 1, 995)); }

int TMainForm::DetailFirstColumn() const { return syousaiFixed_->leftCol(); }

void TMainForm::BsleftClick() {
  const int c = DetailFirstColumn();
  SetDetailFirstColumn(c <= 10 ? 1 : c - 10);
}

void TMainForm::BsrightClick() { SetDetailFirstColumn(std::min(DetailFirstColumn() + 10, 995)); }

void TMainForm::LfpdownClick(const QString& workbook) {
  openedAddress = overduewindow::WorkbookDownloadAddress(workbook, program_.session.spreadsheet);
  platform::OpenAddress(openedAddress);
}

void TMainForm::LchsizeClick() {
  if (Pyonumerr->width() > 150) {
    Pyonumerr->setFixedWidth(150);
    Lchsize->setText(QStringLiteral("パネルを元に戻す"));
  } else {
    Pyonumerr->setFixedWidth(916);
    Lchsize->setText(QStringLiteral("パネルを縮小する"));
  }
}

void TMainForm::PageGesture(QWidget* target, int gesture) {
  if (gesture == ui::sgiSemiCircleRight) return ui::ZoomWindowIn(this);
  if (gesture == ui::sgiSemiCircleLeft) return ui::ZoomWindowOut(this, creationSize_);
  if (target == PCkasidasi) {
    // Right: list → per user → reservations → list; from the detail page right gives the list, left the
    // reservations.
    const int page = PCkasidasi->currentIndex();
    if (gesture == ui::sgiRight) PCkasidasi->setCurrentIndex(page >= 2 ? 0 : page + 1);
    if (gesture == ui::sgiLeft) PCkasidasi->setCurrentIndex(page == 0 ? 2 : page == 3 ? 2 : page - 1);
    if (gesture == ui::sgiCheck || gesture == ui::sgiChevronDown) close();
    return;
  }
  if (gesture == ui::sgiCheck || gesture == ui::sgiChevronDown) {
    close();
    return;
  }
  auto* grid = qobject_cast<QTableWidget*>(target);
  const overduewindow::GridSwipeSteps steps = grid == SGdata       ? overduewindow::GridSwipeSteps{10, 0, 4, 15, 20, 1, 20, 4990}
                                              : grid == SGuserkasi ? overduewindow::GridSwipeSteps{5, 0, 5, 147, 17, 1, 17, 1993}
                                                                   : overduewindow::GridSwipeSteps{10, 1, 10, 995, 20, 1, 20, 30};
  overduewindow::ScrollGridBySwipe(grid, gesture, steps);
}

}  // namespace lx::tien
