/*
 * Lays out the upper part of the roster registration dialog and creates the remaining controls
 * unplaced, for the derived class to add to the same layout. Choices of kind, grade and V3 import
 * go to the shared roster steps together with the controls they act on. The tab order is taken
 * from the finished layout, and the height is fitted on show.
 */
#include "windows/users/RosterFileDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/MappingGrid.h"
#include "windows/users/RosterSteps.h"

namespace lx::userforms {

namespace {

// The widgets of `layout` and of the layouts and widgets within it, in the order they are laid out.
void CollectLaidOut(const QLayout* layout, QList<QWidget*>& out) {
  // A container comes before its contents, which keep its place in the order. Spacers are neither
  // widget nor layout and are passed over.
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (QWidget* w = item->widget()) {
      out << w;
      if (w->layout()) CollectLaidOut(w->layout(), out);
    } else if (const QLayout* inner = item->layout()) {
      CollectLaidOut(inner, out);
    }
  }
}

}  // namespace

RosterFileDialog::RosterFileDialog(QWidget* parent, const store::users::UserProgramState& state,
                                   const QString& yearCaption)
    : QDialog(parent), state_(state) {
  setWindowTitle(QStringLiteral("〈利用者管理〉　ファイルを利用して利用者を登録する"));
  layout_ = new QVBoxLayout(this);
  layout_->addWidget(new QLabel(QStringLiteral("①登録する利用者種別を指定して下さい。"), this));
  kindRow_ = new QHBoxLayout;
  const RosterKindControls kinds = AddRosterKindRow(this, kindRow_, yearCaption);
  CBusersyubetu = kinds.kind;
  Pseito = kinds.Pseito;
  CBgakunen = kinds.grade;
  Enendo = kinds.year;
  layout_->addLayout(kindRow_);
  layout_->addWidget(new QLabel(QStringLiteral("②利用者ファイルを読み込みます。"), this));
  Bfile = new QPushButton(QStringLiteral("ファイルを選択"), this);
  layout_->addWidget(Bfile);
  layout_->addWidget(new QLabel(QStringLiteral("③次のリストボックスから、登録に使用する先頭データをクリックして下さい。"), this));

  // The dialog owns these controls, but no layout holds them yet: one left unplaced would sit in
  // the dialog's top left corner.
  LBkari = new QListWidget(this);
  Estartnum = new QLineEdit(this);
  Eendnum = new QLineEdit(this);
  Bst = new QPushButton(QStringLiteral("再設定"), this);
  Bed = new QPushButton(QStringLiteral("再設定"), this);
  SGtaiou = new ui::MappingGrid(RosterRegistrationItems(), this);
  Bcan = new QPushButton(this);
  Bclearset = new QPushButton(QStringLiteral("設定をやり直す"), this);
  CBv3 = new QCheckBox(QStringLiteral("V3形式利用者インポート"), this);
  Estartid = new QLineEdit(QStringLiteral("1"), this);
  CBuwagaki = new QCheckBox(QStringLiteral("既登録IDは上書きする"), this);
  Btouroku = new QPushButton(QStringLiteral("登　録"), this);
  CBkekka = new QComboBox(this);
  CBgakunen->addItems(RosterGradeItems(state_));

  // These signals follow the user's action, not setCurrentIndex or setChecked, so code that
  // changes a choice must call the handler itself.
  connect(CBusersyubetu, &QComboBox::activated, this, &RosterFileDialog::CBusersyubetuClick);
  connect(CBgakunen, &QComboBox::activated, this, &RosterFileDialog::CBgakunenClick);
  connect(Bcan, &QPushButton::clicked, SGtaiou, &ui::MappingGrid::RemovePicked);
  connect(Bclearset, &QPushButton::clicked, SGtaiou, [this] { SGtaiou->ClearMappings(); });
  connect(CBv3, &QCheckBox::clicked, this, &RosterFileDialog::CBv3Click);
}

void RosterFileDialog::CBusersyubetuClick() {
  // v3Note_ is null until the derived class sets it, and is read afresh at each call.
  ShowRosterKind(CBusersyubetu->currentIndex(), Pseito, CBv3, v3Note_);
}

void RosterFileDialog::CBgakunenClick() {
  Enendo->setText(AdmissionYearOfGrade(state_, CBgakunen->currentIndex()));
}

void RosterFileDialog::CBv3Click() { ApplyV3Mapping(SGtaiou, CBusersyubetu->currentIndex(), CBv3->isChecked()); }

bool RosterFileDialog::LoadRoster(const QString& filter) {
  // A failed load returns before the mapping is touched.
  if (!LoadRosterIntoList(this, LBkari, filter)) return false;
  SGtaiou->SetMapping(1, 0);
  return true;
}

void RosterFileDialog::OrderTabsByLayout() {
  QList<QWidget*> widgets;
  CollectLaidOut(layout_, widgets);
  QWidget* previous = nullptr;
  for (QWidget* w : widgets) {
    // Skipped widgets do not break the chain: for a field, a label and a button, the field is
    // linked straight to the button.
    if (w->focusPolicy() == Qt::NoFocus) continue;
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
}

void RosterFileDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The need depends on the width, as narrower captions wrap onto more lines. With a minimum of
  // 400 and a need of 520, the minimum becomes 520; a larger minimum is never lowered.
  const int need = layout_->hasHeightForWidth() ? layout_->minimumHeightForWidth(width()) : 0;
  if (need > minimumHeight()) setMinimumHeight(need);
  if (need > height()) resize(width(), need);
}

}  // namespace lx::userforms
