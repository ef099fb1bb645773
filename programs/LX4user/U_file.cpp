/*
 * Takes the user from a roster file to a batch registration, step by step on one dialog.
 * BfileClick fills the list and proposes a first user number, clicks in the list then set the
 * start and end of the range in turn, guided by endNext_, and BtourokuClick gathers the controls
 * into a RosterRegistration for RegisterFromRoster. The base class supplies the shared controls,
 * so the constructor mainly arranges them in rows and connects the handlers. startNumber_ follows
 * the Estartid field through its textChanged signal, and the run takes the number from there.
 */
#include "U_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/MappingGrid.h"
#include "U_user.h"
#include "platform/CommaText.h"
#include "store/users/NameRoutines.h"
#include "ui/FormEvents.h"
#include "windows/users/RosterSteps.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::luser {

namespace su = store::users;

TFileDialog::TFileDialog(TMainForm& main) : RosterFileDialog(&main, main.program().state, QString()), main_(main) {
  CBusersyubetu->setToolTip(QStringLiteral("利用者種別は、「生徒」「職員」「一般」の３区分があります。"));
  CBgakunen->setObjectName(QStringLiteral("CBgakunen"));
  CBgakunen->setToolTip(QStringLiteral("登録する学年と入学年度の対応を確認して下さい。"));
  Lizitaimode = new QLabel(QStringLiteral("異字体を標準字体で置換"), this);
  Lizitaimode->setObjectName(QStringLiteral("Lizitaimode"));
  Lizitaimode->setToolTip(QStringLiteral("氏名が異字体の場合、標準字体に置換した氏名も登録します。"));
  Lizitaimode->hide();
  kindRow_->addWidget(Lizitaimode);
  layout_->addWidget(ui::NamedLabel(QStringLiteral("同様に、次のリストボックスから、登録に使用する最終データをクリックして下さい。"),
                                    "Lsaisyu", this));
  layout_->addWidget(LBkari, 1);
  auto* range = new QHBoxLayout;
  Lsted = new QLabel(this);
  Bstedend = new QPushButton(QStringLiteral("設定終了"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{Estartnum, Bst, Eendnum, Bed, Bstedend, Lsted}) range->addWidget(w);
  layout_->addLayout(range);
  layout_->addWidget(ui::NamedLabel(QStringLiteral("※自動的に取得した最終データが正しければ、最終データの指定は必要ありません。"),
                                    "Lsaisyuauto", this));
  layout_->addWidget(new QLabel(QStringLiteral("④登録に使用するデータ項目の対応を指定します。"), this));
  layout_->addWidget(SGtaiou);
  QLabel* Ltaiouhint = ui::NamedLabel(
      QStringLiteral("１行目の項目名をクリックした直後に、３行目のデータからその項目に対応するデータをクリックして下さい。"),
      "Ltaiouhint", this);
  Ltaiouhint->setWordWrap(true);
  layout_->addWidget(Ltaiouhint);
  auto* map = new QHBoxLayout;
  Bcan->setText(QStringLiteral("再設定"));
  Lv3setumei = new QLabel(
      QStringLiteral("VERIZED3.2以前の利用者エクスポートデータを使用する場合は、③の作業の後に、チェックを付けて下さい。"), this);
  Lv3setumei->setWordWrap(true);
  // The V3 handling lives in the base class, which reaches this label, made here, through v3Note_.
  v3Note_ = Lv3setumei;
  for (QWidget* w : std::initializer_list<QWidget*>{Bcan, Bclearset, CBv3, Lv3setumei}) map->addWidget(w);
  layout_->addLayout(map);
  layout_->addWidget(new QLabel(QStringLiteral("⑤登録する利用者に割り当てるIDの開始番号を指定してます。"), this));
  auto* ids = new QHBoxLayout;
  Estartid->setToolTip(QStringLiteral("IDの末尾4桁の利用者番号を指定して下さい。（１～1999）"));
  Llastid = new QLabel(QStringLiteral("---"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{Estartid, Llastid, CBuwagaki}) ids->addWidget(w);
  layout_->addLayout(ids);
  layout_->addWidget(new QLabel(QStringLiteral("⑥＜登録ボタン＞をクリックすると、作業を開始します。"), this));
  auto* run = new QHBoxLayout;
  Bsavelog = new QPushButton(QStringLiteral("保存"), this);
  auto* Lhyouziexp = new QPushButton(QStringLiteral("説明を表示"), this);
  Lhyouziexp->setFlat(true);
  connect(Lhyouziexp, &QPushButton::clicked, this, [this] { main_.N5Click(1); });
  run->addWidget(Lhyouziexp);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  for (QWidget* w : std::initializer_list<QWidget*>{Btouroku, CBkekka, Bsavelog, close}) run->addWidget(w);
  layout_->addLayout(run);

  connect(Bfile, &QPushButton::clicked, this, &TFileDialog::BfileClick);
  connect(LBkari, &QListWidget::currentRowChanged, this, &TFileDialog::LBkariClick);
  connect(Bst, &QPushButton::clicked, this, &TFileDialog::BstClick);
  connect(Bed, &QPushButton::clicked, this, &TFileDialog::BedClick);
  connect(Bstedend, &QPushButton::clicked, this, &TFileDialog::BstedendClick);
  connect(Estartid, &QLineEdit::textChanged, this, &TFileDialog::EstartidChange);
  connect(CBuwagaki, &QCheckBox::clicked, this, &TFileDialog::CBuwagakiClick);
  connect(Btouroku, &QPushButton::clicked, this, &TFileDialog::BtourokuClick);
  connect(Bsavelog, &QPushButton::clicked, this, &TFileDialog::BsavelogClick);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  place_.Load(this, QStringLiteral("lxz_user_2"));
  // QDialog emits finished for accept, reject and the window's close button alike, so the
  // placement is saved whichever way the dialog ends.
  connect(this, &QDialog::finished, this, [this] { place_.Save(false); });
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TFileDialog::FormActivate);
  LX_NAME_CONTROLS(CBusersyubetu, Pseito, CBgakunen, Enendo, Lizitaimode, Bfile, LBkari, Estartnum, Eendnum, Lsted,
                   Bst, Bed, Bstedend, SGtaiou, Bcan, Bclearset, CBv3, Lv3setumei, Estartid, Llastid, CBuwagaki,
                   Btouroku,
                   CBkekka, Bsavelog, Lhyouziexp);
  OrderTabsByLayout();
}

void TFileDialog::FormActivate() {
  ui::ApplyLabelDialogWindowState(place_);
  CBusersyubetu->setCurrentIndex(0);
  CBgakunen->setCurrentIndex(0);
  // Called directly because setCurrentIndex(0) sends no change signal when the index is already 0;
  // whatever depends on the grade is brought up to date in both cases.
  CBgakunenClick();
  Pseito->show();
  Lizitaimode->setVisible(main_.program().state.variantMode);
}

void TFileDialog::BfileClick() {
  // When the load returns false, the hint, the click state and the proposed first number all stay
  // as they were.
  if (!LoadRoster(QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt"))) return;
  Lsted->setText(QStringLiteral("開始データをクリック"));
  Lsted->show();
  endNext_ = false;
  const int k = CBusersyubetu->currentIndex();
  // Kind 3 skips MakeImportUserId: no last ID is shown and the numbering simply starts at 1.
  if (k == 3) {
    Llastid->setText(QStringLiteral("---"));
    Estartid->setText(QStringLiteral("1"));
    return;
  }
  int start = 1;
  // Kind 0 passes the last two digits of the year, so a text of "2024" gives "24"; kinds other
  // than 0 that get here pass "00". The call also receives start, which holds 1 beforehand and
  // supplies the number put into Estartid.
  Llastid->setText(su::MakeImportUserId(k, k == 0 ? Enendo->text().mid(2, 2) : QStringLiteral("00"),
                                        main_.program().state.school3, &start));
  // A changed text fires textChanged, and EstartidChange then carries the number into
  // startNumber_.
  Estartid->setText(QString::number(start));
}

void TFileDialog::LBkariClick(int position) {
  // The list reports row -1 when it has no current line, for example after being cleared for a new
  // file.
  if (position < 0) return;
  // The result tells which end is asked for next: true prompts for the end line, false for the
  // start line.
  Lsted->setText(userforms::PickRosterLine(position, LBkari, SGtaiou, Estartnum, Eendnum, endNext_)
                     ? QStringLiteral("終了データをクリックして下さい。")
                     : QStringLiteral("開始データをクリックして下さい。"));
}

void TFileDialog::BstClick() {
  Estartnum->clear();
  // The next click in the list is taken as the start again; an end number already set is kept.
  endNext_ = false;
  Lsted->setText(QStringLiteral("開始データをクリックして下さい。"));
}

void TFileDialog::BedClick() {
  Eendnum->clear();
  endNext_ = true;
  Lsted->setText(QStringLiteral("終了データをクリックして下さい。"));
}

void TFileDialog::BstedendClick() {
  // The start is tested first, so with both fields empty just the start message appears. The hint
  // disappears once both have a text.
  if (Estartnum->text().isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("開始データを指定して下さい。"));
    Lsted->setText(QStringLiteral("開始データをクリックして下さい。"));
  } else if (Eendnum->text().isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("終了データを指定して下さい。"));
    Lsted->setText(QStringLiteral("終了データをクリックして下さい。"));
  } else {
    Lsted->hide();
  }
}

void TFileDialog::EstartidChange() { startNumber_ = platform::FieldInt(Estartid->text()); }

void TFileDialog::CBuwagakiClick() {
  ui::ShowMessage(this, QStringLiteral("⑤のID開始番号を確認して下さい。表示の番号以降のIDが割り当てられます。"));
}

void TFileDialog::BtourokuClick() {
  CBkekka->clear();
  RosterRegistration run = userforms::RegistrationRunOf(CBusersyubetu, Enendo, Estartnum, Eendnum, -1, SGtaiou,
                                                        CBuwagaki->isChecked());
  // The start number is not among the values handed to RegistrationRunOf, so it has to be filled
  // in before the run.
  run.startNumber = startNumber_;
  const RosterOutcome o = RegisterFromRoster(main_.program(), userforms::ListLines(LBkari), run);
  // The log goes into the combo box for result 0 alone, while the closing messages are shown for
  // whatever outcome came back.
  if (o.result == 0) CBkekka->addItems(o.log);
  for (const QString& text : su::RegistrationDoneMessages(o)) ui::ShowMessage(this, text);
}

void TFileDialog::BsavelogClick() { userforms::SaveRunLog(this, CBkekka); }

}  // namespace lx::luser
