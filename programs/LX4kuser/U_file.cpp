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

TFileDialog::TFileDialog(TMainForm& main) : QDialog(&main), main_(main) {
  setWindowTitle(QStringLiteral("〈利用者管理〉　ファイルを利用して利用者を登録する"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("①登録する利用者種別を指定して下さい。"), this));
  auto* kind = new QHBoxLayout;
  const userforms::RosterKindControls kinds = userforms::AddRosterKindRow(this, kind, QStringLiteral("入学年度："));
  CBusersyubetu = kinds.kind;
  Pseito = kinds.Pseito;
  CBgakunen = kinds.grade;
  Enendo = kinds.year;
  CBv3 = new QCheckBox(QStringLiteral("V3形式利用者インポート"), this);
  Lv3 = new QLabel(QStringLiteral("（前バージョンから出力した利用者ファイル）"), this);
  kind->addWidget(CBv3);
  kind->addWidget(Lv3);
  layout->addLayout(kind);
  layout->addWidget(new QLabel(QStringLiteral("②利用者ファイルを読み込みます。"), this));
  Bfile = new QPushButton(QStringLiteral("ファイルを選択"), this);
  layout->addWidget(Bfile);
  layout->addWidget(new QLabel(QStringLiteral("③次のリストボックスから、登録に使用する先頭データをクリックして下さい。"), this));
  LBkari = new QListWidget(this);
  layout->addWidget(LBkari, 1);
  Estartnum = new QLineEdit(this);
  Eendnum = new QLineEdit(this);
  Bst = new QPushButton(QStringLiteral("再設定"), this);
  Bed = new QPushButton(QStringLiteral("再設定"), this);
  layout->addLayout(userforms::RosterRangeRow(this, Estartnum, Bst, Eendnum, Bed));
  layout->addWidget(new QLabel(QStringLiteral("④登録に使用するデータ項目の対応を指定します。"), this));
  SGtaiou = new ui::MappingGrid(userforms::RosterRegistrationItems(), this);
  layout->addWidget(SGtaiou);
  auto* map = new QHBoxLayout;
  Bcan = new QPushButton(QStringLiteral("取り消し再設定"), this);
  Bclearset = new QPushButton(QStringLiteral("設定をやり直す"), this);
  auto* Lhyouziexp = new QPushButton(QStringLiteral("説明を表示"), this);
  Lhyouziexp->setFlat(true);
  for (QWidget* w : std::initializer_list<QWidget*>{Bcan, Bclearset, Lhyouziexp}) map->addWidget(w);
  layout->addLayout(map);
  auto* ids = new QHBoxLayout;
  Estartid = new QLineEdit(QStringLiteral("1"), this);
  CBuwagaki = new QCheckBox(QStringLiteral("既登録IDは上書きする"), this);
  ids->addWidget(new QLabel(QStringLiteral("開始利用者番号："), this));
  ids->addWidget(Estartid);
  ids->addWidget(CBuwagaki);
  layout->addLayout(ids);
  layout->addWidget(new QLabel(QStringLiteral("⑤＜登録ボタン＞をクリックすると、作業を開始します。"), this));
  auto* run = new QHBoxLayout;
  Btouroku = new QPushButton(QStringLiteral("登　録"), this);
  CBkekka = new QComboBox(this);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  run->addWidget(Btouroku);
  run->addWidget(new QLabel(QStringLiteral("結果ログ："), this));
  run->addWidget(CBkekka, 1);
  run->addWidget(close);
  layout->addLayout(run);

  CBgakunen->addItems(userforms::RosterGradeItems(main_.program().state));

  connect(CBusersyubetu, &QComboBox::activated, this, &TFileDialog::CBusersyubetuClick);
  connect(CBgakunen, &QComboBox::activated, this, &TFileDialog::CBgakunenClick);
  connect(Bfile, &QPushButton::clicked, this, &TFileDialog::BfileClick);
  connect(LBkari, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { LBkariClick(LBkari->row(item)); });
  connect(Bst, &QPushButton::clicked, this, &TFileDialog::BstClick);
  connect(Bed, &QPushButton::clicked, this, &TFileDialog::BedClick);
  connect(Bcan, &QPushButton::clicked, SGtaiou, &ui::MappingGrid::RemovePicked);
  connect(Bclearset, &QPushButton::clicked, SGtaiou, [this] { SGtaiou->ClearMappings(); });
  connect(CBv3, &QCheckBox::clicked, this, &TFileDialog::CBv3Click);
  connect(Lhyouziexp, &QPushButton::clicked, this, [this] { main_.N5Click(1); });
  connect(Btouroku, &QPushButton::clicked, this, &TFileDialog::BtourokuClick);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  place_.Load(this, QStringLiteral("lxz_kuser_2"));
  connect(this, &QDialog::finished, this, [this] { place_.Save(false); });
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TFileDialog::FormActivate);
  LX_NAME_CONTROLS(CBusersyubetu, Pseito, CBgakunen, Enendo, CBv3, Lv3, Bfile, LBkari, Estartnum, Eendnum, Bst, Bed,
                   SGtaiou, Bcan, Bclearset, Lhyouziexp, Estartid, CBuwagaki, Btouroku, CBkekka);
}

void TFileDialog::FormActivate() {
  CBusersyubetu->setCurrentIndex(0);
  CBgakunen->setCurrentIndex(0);
  CBgakunenClick();
  CBusersyubetuClick();
  ui::ApplyLabelDialogWindowState(place_);
}

void TFileDialog::CBusersyubetuClick() {
  userforms::ShowRosterKind(CBusersyubetu->currentIndex(), Pseito, CBv3, Lv3);
}

void TFileDialog::CBgakunenClick() {
  Enendo->setText(userforms::AdmissionYearOfGrade(main_.program().state, CBgakunen->currentIndex()));
}

void TFileDialog::BfileClick() {
  if (!userforms::LoadRosterIntoList(this, LBkari, QString())) return;
  SGtaiou->SetMapping(1, 0);
}

void TFileDialog::LBkariClick(int position) {
  if (position < 0) return;
  if (userforms::PickRosterLine(position, LBkari, SGtaiou, Estartnum, Eendnum, endNext_))
    Estartid->setText(QString::number(position + 1));
}

void TFileDialog::BstClick() { userforms::AskRosterStartAgain(Estartnum, nullptr, endNext_); }

void TFileDialog::BedClick() { userforms::AskRosterEndAgain(Eendnum, nullptr, endNext_); }

void TFileDialog::CBv3Click() {
  userforms::ApplyV3Mapping(SGtaiou, CBusersyubetu->currentIndex(), CBv3->isChecked());
}

void TFileDialog::BtourokuClick() {
  CBkekka->clear();
  su::RosterRegistration run = userforms::RegistrationRunOf(CBusersyubetu, Enendo, Estartnum, Eendnum, 0, SGtaiou,
                                                            CBuwagaki->isChecked());
  run.startNumber = platform::FieldInt(Estartid->text());
  const su::RosterOutcome o = RegisterFromFile(main_.program(), userforms::ListLines(LBkari), run);
  CBkekka->addItems(o.log);
  for (const QString& text : RegistrationDoneMessages(o)) ui::ShowMessage(this, text);
}

}  // namespace lx::kuser
