#include "U_kousin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/MappingGrid.h"
#include "U_user.h"
#include "frame/OpLog.h"
#include "platform/CommaText.h"
#include "store/users/UserIds.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "windows/users/RosterSteps.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::luser {

TKousinDialog::TKousinDialog(TMainForm& main) : QDialog(&main), main_(main) {
  setWindowTitle(QStringLiteral("〈利用者管理〉　ファイルを利用して在籍生徒を更新する"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  CBinnendo = new QComboBox(this);
  Bfile = new QPushButton(QStringLiteral("ファイルを選択"), this);
  Lizitaimode = new QLabel(QStringLiteral("異字体を標準字体で置換"), this);
  Lizitaimode->hide();
  top->addWidget(CBinnendo);
  top->addWidget(Bfile);
  top->addWidget(Lizitaimode);
  layout->addLayout(top);
  LBfiledata = new QListWidget(this);
  layout->addWidget(LBfiledata, 1);
  auto* range = new QHBoxLayout;
  Estartnum = new QLineEdit(this);
  Eendnum = new QLineEdit(this);
  Lsted = new QLabel(this);
  for (QWidget* w : std::initializer_list<QWidget*>{Estartnum, Eendnum, Lsted}) range->addWidget(w);
  layout->addLayout(range);
  SGtaiou = new MappingGrid(userforms::RosterUpdateItems(), this);
  layout->addWidget(SGtaiou);
  auto* map = new QHBoxLayout;
  Bcan = new QPushButton(QStringLiteral("再設定"), this);
  Bclearset = new QPushButton(QStringLiteral("設定をやり直す"), this);
  Lsavetaiou = new QPushButton(QStringLiteral("設定を保存"), this);
  Lloadtaiou = new QPushButton(QStringLiteral("設定を読込"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{Bcan, Bclearset, Lsavetaiou, Lloadtaiou}) map->addWidget(w);
  layout->addLayout(map);
  auto* id = new QHBoxLayout;
  Lgetid = new QLabel(this);
  Eaddid = new QLineEdit(this);
  Baddid = new QPushButton(QStringLiteral("付加"), this);
  CBnameTikan = new QCheckBox(QStringLiteral("氏名を置換"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{new QLabel(QStringLiteral("読み込んだファイルのID番号："), this), Lgetid,
                                                    new QLabel(QStringLiteral("付加番号："), this), Eaddid, Baddid, CBnameTikan})
    id->addWidget(w);
  layout->addLayout(id);
  auto* run = new QHBoxLayout;
  Btouroku = new QPushButton(QStringLiteral("更　　新"), this);
  Btouroku->setToolTip(QStringLiteral("画面の設定に従って、更新を開始します。開始後、途中で止めることはできません。"));
  CBerrlist = new QComboBox(this);
  CBerrlist->setEditable(true);
  CBerrlist->setEditText(QStringLiteral("更新ログ"));
  auto* Lhyouziexp = new QPushButton(QStringLiteral("説明を表示"), this);
  Lhyouziexp->setFlat(true);
  connect(Lhyouziexp, &QPushButton::clicked, this, [this] { main_.N5Click(2); });
  run->addWidget(Lhyouziexp);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  for (QWidget* w : std::initializer_list<QWidget*>{Btouroku, CBerrlist, close}) run->addWidget(w);
  layout->addLayout(run);

  CBinnendo->addItem(QStringLiteral("IDで更新"));
  CBinnendo->addItems(main_.program().folders);
  CBinnendo->setCurrentIndex(0);

  connect(Bfile, &QPushButton::clicked, this, &TKousinDialog::BfileClick);
  connect(LBfiledata, &QListWidget::currentRowChanged, this, &TKousinDialog::LBfiledataClick);
  connect(SGtaiou, &QTableWidget::cellClicked, this, &TKousinDialog::SGtaiouClick);
  connect(Bcan, &QPushButton::clicked, SGtaiou, &MappingGrid::RemovePicked);
  connect(Bclearset, &QPushButton::clicked, SGtaiou, [this] { SGtaiou->ClearMappings(); });
  connect(Baddid, &QPushButton::clicked, this, &TKousinDialog::BaddidClick);
  connect(Lsavetaiou, &QPushButton::clicked, this, &TKousinDialog::LsavetaiouClick);
  connect(Lloadtaiou, &QPushButton::clicked, this, &TKousinDialog::LloadtaiouClick);
  connect(Btouroku, &QPushButton::clicked, this, &TKousinDialog::BtourokuClick);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  place_.Load(this, QStringLiteral("lxz_user_3"));
  connect(this, &QDialog::finished, this, [this] { place_.Save(false); });
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TKousinDialog::FormActivate);
  LX_NAME_CONTROLS(CBinnendo, Bfile, Lizitaimode, LBfiledata, Estartnum, Eendnum, Lsted, SGtaiou, Bcan, Bclearset,
                   Lsavetaiou, Lloadtaiou, Lgetid, Eaddid, Baddid, CBnameTikan, Btouroku, CBerrlist, Lhyouziexp);
}

void TKousinDialog::FormActivate() {
  ui::ApplyLabelDialogWindowState(place_);
  Lizitaimode->setVisible(main_.program().state.variantMode);
}

void TKousinDialog::BfileClick() {
  if (!userforms::LoadRosterIntoList(this, LBfiledata, QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt"))) return;
  endNext_ = false;
  Lsted->setText(QStringLiteral("開始データをクリックして下さい。"));
  Lsted->show();
}

void TKousinDialog::LBfiledataClick(int position) {
  if (position < 0) return;
  if (userforms::PickRosterLine(position, LBfiledata, SGtaiou, Estartnum, Eendnum, endNext_))
    Lsted->setText(QStringLiteral("終了データをクリックして下さい。"));
  else
    Lsted->hide();
}

void TKousinDialog::SGtaiouClick(int row, int column) {
  if (row != 2 || SGtaiou->selectedItem() != 1 || column <= 0) return;
  const QString id = SGtaiou->Cell(2, column);
  Lgetid->setText(id);
  if (store::users::CheckUserIdLength(id, main_.program().state.idFormat) != 0) {
    ui::ShowMessage(this, QStringLiteral("ファイルのIDデータの形式が、設定形式と異なります！"));
    frame::AppendOpLog(main_.program().session, 0, QStringLiteral("204018"), QStringLiteral("更新：ID形式不正"), id);
  }
}

void TKousinDialog::BaddidClick() { addedNumber_ = Eaddid->text().toLongLong(); }

void TKousinDialog::LsavetaiouClick() { userforms::SaveUpdateMapping(this, SGtaiou); }

void TKousinDialog::LloadtaiouClick() { userforms::LoadUpdateMapping(this, SGtaiou); }

void TKousinDialog::BtourokuClick() {
  CBerrlist->clear();
  KousinRun run;
  run.method = CBinnendo->currentText();
  run.start = Estartnum->text().isEmpty() ? -1 : platform::FieldInt(Estartnum->text());
  run.end = Eendnum->text().isEmpty() ? -1 : platform::FieldInt(Eendnum->text());
  for (int c = 1; c <= 5; ++c) run.field[static_cast<size_t>(c)] = SGtaiou->Mapping(c);
  run.addedNumber = addedNumber_;
  run.replaceNames = CBnameTikan->isChecked();
  const KousinOutcome o = UpdateFromRoster(main_.program(), userforms::ListLines(LBfiledata), run);
  if (o.result != 0) {
    ui::ShowMessage(this, o.message);
    return;
  }
  for (int i = 0; i < o.marked.size() && i < LBfiledata->count(); ++i) LBfiledata->item(i)->setText(o.marked[i]);
  CBerrlist->addItems(o.log);
  ShowHandledFiles(main_.program(), o.handled);
  main_.RefreshGrid();
  CBerrlist->setEditText(QString::number(o.log.size()) + QStringLiteral(" 件のエラーログ"));
  ui::ShowMessage(this, KousinDoneMessage(o.updated));
}

}  // namespace lx::luser
