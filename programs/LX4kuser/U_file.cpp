/*
 * Builds the dialog that registers users in bulk from a roster file and runs the registration.
 * Most controls come from the base class RosterFileDialog; the constructor arranges them, adds a
 * start number row and the result log row, and wires the clicks. Work goes from loading a file
 * into LBkari, through picking lines and mapping fields in SGtaiou, to BtourokuClick, which
 * gathers the control values into one run and hands it over with the listed lines. The flag
 * endNext_ is passed to the line clicks and to both range buttons, so these share one state.
 */
#include "U_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "U_kuser.h"
#include "platform/CommaText.h"
#include "windows/users/RosterSteps.h"
#include "ui/FormEvents.h"
#include "ui/MappingGrid.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::kuser {

namespace su = store::users;

TFileDialog::TFileDialog(TMainForm& main)
    : RosterFileDialog(&main, main.program().state, QStringLiteral("入学年度：")), main_(main) {
  Lv3 = new QLabel(QStringLiteral("（前バージョンから出力した利用者ファイル）"), this);
  // The label is made here but also handed to the base class through v3Note_, so that code there
  // can reach it.
  v3Note_ = Lv3;
  kindRow_->addWidget(CBv3);
  kindRow_->addWidget(Lv3);
  layout_->addWidget(LBkari, 1);
  layout_->addLayout(userforms::RosterRangeRow(this, Estartnum, Bst, Eendnum, Bed));
  layout_->addWidget(new QLabel(QStringLiteral("④登録に使用するデータ項目の対応を指定します。"), this));
  layout_->addWidget(SGtaiou);
  auto* map = new QHBoxLayout;
  Bcan->setText(QStringLiteral("取り消し再設定"));
  auto* Lhyouziexp = new QPushButton(QStringLiteral("説明を表示"), this);
  Lhyouziexp->setFlat(true);
  for (QWidget* w : std::initializer_list<QWidget*>{Bcan, Bclearset, Lhyouziexp}) map->addWidget(w);
  layout_->addLayout(map);
  auto* ids = new QHBoxLayout;
  ids->addWidget(new QLabel(QStringLiteral("開始利用者番号："), this));
  ids->addWidget(Estartid);
  ids->addWidget(CBuwagaki);
  layout_->addLayout(ids);
  layout_->addWidget(new QLabel(QStringLiteral("⑤＜登録ボタン＞をクリックすると、作業を開始します。"), this));
  auto* run = new QHBoxLayout;
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  run->addWidget(Btouroku);
  run->addWidget(new QLabel(QStringLiteral("結果ログ："), this));
  run->addWidget(CBkekka, 1);
  run->addWidget(close);
  layout_->addLayout(run);

  connect(Bfile, &QPushButton::clicked, this, &TFileDialog::BfileClick);
  connect(LBkari, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { LBkariClick(LBkari->row(item)); });
  connect(Bst, &QPushButton::clicked, this, &TFileDialog::BstClick);
  connect(Bed, &QPushButton::clicked, this, &TFileDialog::BedClick);
  connect(Lhyouziexp, &QPushButton::clicked, this, [this] { main_.N5Click(1); });
  connect(Btouroku, &QPushButton::clicked, this, &TFileDialog::BtourokuClick);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  place_.Load(this, QStringLiteral("lxz_kuser_2"));
  connect(this, &QDialog::finished, this, [this] { place_.Save(false); });
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TFileDialog::FormActivate);
  LX_NAME_CONTROLS(CBusersyubetu, Pseito, CBgakunen, Enendo, CBv3, Lv3, Bfile, LBkari, Estartnum, Eendnum, Bst, Bed,
                   SGtaiou, Bcan, Bclearset, Lhyouziexp, Estartid, CBuwagaki, Btouroku, CBkekka);
  OrderTabsByLayout();
}

// Both handlers are called directly because setCurrentIndex emits no change signal when the index
// is already 0, and they have to run on every activation.
void TFileDialog::FormActivate() {
  CBusersyubetu->setCurrentIndex(0);
  CBgakunen->setCurrentIndex(0);
  CBgakunenClick();
  CBusersyubetuClick();
  ui::ApplyLabelDialogWindowState(place_);
}

void TFileDialog::BfileClick() { LoadRoster(QString()); }

// The start user number follows the clicked line only when PickRosterLine returns true. Rows count
// from 0 and user numbers from 1, so clicking row 4 writes 5 into Estartid.
void TFileDialog::LBkariClick(int position) {
  if (position < 0) return;
  if (userforms::PickRosterLine(position, LBkari, SGtaiou, Estartnum, Eendnum, endNext_))
    Estartid->setText(QString::number(position + 1));
}

void TFileDialog::BstClick() { userforms::AskRosterStartAgain(Estartnum, nullptr, endNext_); }

void TFileDialog::BedClick() { userforms::AskRosterEndAgain(Eendnum, nullptr, endNext_); }

void TFileDialog::BtourokuClick() {
  CBkekka->clear();
  su::RosterRegistration run = userforms::RegistrationRunOf(CBusersyubetu, Enendo, Estartnum, Eendnum, 0, SGtaiou,
                                                            CBuwagaki->isChecked());
  // RegistrationRunOf is not given Estartid, so the start number is filled in separately, before
  // the run goes to RegisterFromFile.
  run.startNumber = platform::FieldInt(Estartid->text());
  const su::RosterOutcome o = RegisterFromFile(main_.program(), userforms::ListLines(LBkari), run);
  CBkekka->addItems(o.log);
  for (const QString& text : RegistrationDoneMessages(o)) ui::ShowMessage(this, text);
}

}  // namespace lx::kuser
