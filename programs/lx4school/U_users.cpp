#include "U_users.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "U_web.h"
#include "menus/MakerPages.h"
#include "platform/ChosenFile.h"
#include "platform/CommaText.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/ShellOpen.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::school {
namespace {

const QString kAllRegions = QStringLiteral("0,全地域");
const QString kChooseServer = QStringLiteral("共用サーバーから選択して下さい。");
const QString kNotSet = QStringLiteral("未設定");
const QString kGroupFilter = QStringLiteral("テキストデータ|*.txt|CSVデータ|*.csv|グループデータ(*.grp)|*.grp");

QPushButton* Link(const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setFlat(true);
  b->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline; text-align: left;"));
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

frame::Bounds BoundsOf(const QWidget* w) { return frame::Bounds{w->width(), w->height(), w->x(), w->y()}; }

}  // namespace

TUserDialog::TUserDialog(CSchool& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("LXBASEV4・相互貸借/学校グループ設定"));
  resize(900, 600);
  auto* outer = new QHBoxLayout(this);

  // 16.WEBの学校グループを利用
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("16.WEBの学校グループを利用"), this));
  RBwebgroupNO = new QRadioButton(QStringLiteral("利用しない"), this);
  RBwebgroupOK = new QRadioButton(QStringLiteral("利用する"), this);
  RBwebgroupNO->setChecked(true);
  auto* choice = new QHBoxLayout;
  choice->addWidget(RBwebgroupNO);
  choice->addWidget(RBwebgroupOK);
  left->addLayout(choice);
  auto* groupRow = new QHBoxLayout;
  groupRow->addWidget(new QLabel(QStringLiteral("14.学校グループ名"), this));
  Eusergroup = new QLineEdit(this);
  Eusergroup->setToolTip(QStringLiteral("全角（日本語）文字は使用できません。"));
  Lgroupset = new QLabel(kNotSet, this);
  groupRow->addWidget(Eusergroup);
  groupRow->addWidget(Lgroupset);
  left->addLayout(groupRow);
  Pserver = new QFrame(this);
  Pserver->setFrameShape(QFrame::Panel);
  auto* ps = new QGridLayout(Pserver);
  ps->addWidget(new QLabel(QStringLiteral("13.管理サーバー"), Pserver), 0, 0, 1, 2);
  CBserver = new QComboBox(Pserver);
  CBserver->addItem(QString());
  CBserver->addItems(PresetServers());
  Eserver = new QLineEdit(Pserver);
  Btest = new QPushButton(QStringLiteral("接続テスト"), Pserver);
  ps->addWidget(new QLabel(QStringLiteral("共用サーバー："), Pserver), 1, 0);
  ps->addWidget(CBserver, 1, 1);
  ps->addWidget(new QLabel(QStringLiteral("URL:"), Pserver), 2, 0);
  ps->addWidget(Eserver, 2, 1);
  ps->addWidget(Btest, 3, 1);
  left->addWidget(Pserver);
  Bsaveschool = new QPushButton(QStringLiteral("登　録"), this);
  Bsaveschool->setEnabled(false);
  left->addWidget(Bsaveschool);
  Bgroupdown = new QPushButton(QStringLiteral("WEBのグループデータをダウンロード"), this);
  Bsavegroup = new QPushButton(QStringLiteral("WEBのグループデータを更新"), this);
  Bloadwebtiiki = new QPushButton(QStringLiteral("WEBの地域データをダウンロード"), this);
  Bsavetiiki = new QPushButton(QStringLiteral("WEBの地域データを更新"), this);
  Bsavetiiki->setEnabled(false);  // the region list is sent by the region editor
  LloadTiiki = Link(QStringLiteral("ローカルの地域プファイルを読み込む"), this);
  LsaveTiiki = Link(QStringLiteral("ローカルの学校地域ファイルを更新"), this);
  Lsendfile = Link(QStringLiteral("WEBサーバーへのファイル送信手順"), this);
  Btiiki = new QPushButton(QStringLiteral("地域設定"), this);
  Lnote = new QLabel(QStringLiteral("WEBの更新が可能なら、WEBデータも更新して下さい。"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{Bgroupdown, Bsavegroup, Bloadwebtiiki, Bsavetiiki, LloadTiiki,
                                                    LsaveTiiki, Lsendfile, Btiiki, Lnote})
    left->addWidget(w);
  webControls_ = {Pserver, Bgroupdown, Bsavegroup, Bloadwebtiiki, Bsavetiiki, LloadTiiki, LsaveTiiki,
                  Lsendfile, Btiiki, Lnote};
  left->addStretch();
  auto* detail = new QPushButton(QStringLiteral(" 詳細 "), this);
  detail->setObjectName(QStringLiteral("Bdetail"));
  left->addWidget(detail);
  Pdetail = new QFrame(this);
  Pdetail->setFrameShape(QFrame::Panel);
  auto* pd = new QVBoxLayout(Pdetail);
  auto* help = new QLabel(QStringLiteral("学校グループファイル：\\LXBASEGYO\\LXI\\<グループ名>.txt\n"
                                         "　学校番号,学校名,地域番号,地域名,\n"
                                         "地域ファイル：\\LXBASEGYO\\LXI\\<グループ名>_TIIKI.txt\n"
                                         "　地域番号,地域名,\n"
                                         "グループの全ての学校が、同じ二つのファイルを持つ必要があります。"),
                          Pdetail);
  help->setWordWrap(true);
  pd->addWidget(help);
  auto* closeDetail = Link(QStringLiteral("このパネルを閉じる"), Pdetail);
  pd->addWidget(closeDetail);
  Pdetail->hide();
  left->addWidget(Pdetail);
  outer->addLayout(left, 1);

  // The school list.
  auto* right = new QGridLayout;
  LBuser = new QListWidget(this);
  LBuser->setSortingEnabled(true);
  right->addWidget(LBuser, 0, 0, 1, 4);
  CBtiiki = new QComboBox(this);
  Eusernum = new QLineEdit(this);
  Eusername = new QLineEdit(this);
  right->addWidget(new QLabel(QStringLiteral("学校地域："), this), 1, 0);
  right->addWidget(CBtiiki, 1, 1, 1, 3);
  right->addWidget(new QLabel(QStringLiteral("学校番号："), this), 2, 0);
  right->addWidget(Eusernum, 2, 1);
  right->addWidget(new QLabel(QStringLiteral("追加･修正する学校名："), this), 3, 0);
  right->addWidget(Eusername, 3, 1, 1, 3);
  Badd = new QPushButton(QStringLiteral("追加"), this);
  Bkousin = new QPushButton(QStringLiteral("更新"), this);
  Bdel = new QPushButton(QStringLiteral("削除"), this);
  Bkaizyo = new QPushButton(QStringLiteral("キャンセル"), this);
  for (QPushButton* b : {Badd, Bkousin, Bdel, Bkaizyo}) b->setEnabled(false);
  right->addWidget(Badd, 4, 0);
  right->addWidget(Bkousin, 4, 1);
  right->addWidget(Bdel, 4, 2);
  right->addWidget(Bkaizyo, 4, 3);
  Bzikou = new QPushButton(QStringLiteral("選択校を自校に設定"), this);
  Bzikou->setEnabled(false);
  Bsavezikou = new QPushButton(QStringLiteral("自校データを更新"), this);
  Bsavezikou->hide();
  right->addWidget(Bzikou, 5, 0, 1, 2);
  right->addWidget(Bsavezikou, 5, 2, 1, 2);
  LloadGroup = Link(QStringLiteral("ローカルのグループファイルを読み込む"), this);
  LsaveGroup = Link(QStringLiteral("ローカルのグループファイルを更新"), this);
  Lexport = Link(QStringLiteral("エクスポート"), this);
  Limport = Link(QStringLiteral("インポート"), this);
  right->addWidget(LloadGroup, 6, 0, 1, 2);
  right->addWidget(LsaveGroup, 6, 2, 1, 2);
  right->addWidget(Lexport, 7, 0);
  right->addWidget(Limport, 7, 1);
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  right->addWidget(BBclose, 8, 3);
  outer->addLayout(right, 1);

  connect(RBwebgroupOK, &QRadioButton::clicked, this, &TUserDialog::RBwebgroupOKClick);
  connect(RBwebgroupNO, &QRadioButton::clicked, this, &TUserDialog::RBwebgroupNOClick);
  connect(Eusergroup, &QLineEdit::textEdited, this, &TUserDialog::SettingEdited);
  connect(Eserver, &QLineEdit::textEdited, this, &TUserDialog::SettingEdited);
  connect(CBserver, &QComboBox::activated, this, &TUserDialog::CBserverClick);
  connect(Btest, &QPushButton::clicked, this, &TUserDialog::BtestClick);
  connect(Bsaveschool, &QPushButton::clicked, this, &TUserDialog::BsaveschoolClick);
  connect(LBuser, &QListWidget::itemClicked, this, &TUserDialog::LBuserClick);
  connect(Eusername, &QLineEdit::textEdited, this, &TUserDialog::EusernameChange);
  connect(Eusername, &QLineEdit::returnPressed, this, &TUserDialog::BaddClick);
  connect(Eusernum, &QLineEdit::returnPressed, this, &TUserDialog::EusernumEnter);
  connect(Eusernum, &QLineEdit::editingFinished, this, &TUserDialog::EusernumExit);
  connect(CBtiiki, &QComboBox::activated, this, &TUserDialog::CBtiikiClick);
  connect(Badd, &QPushButton::clicked, this, &TUserDialog::BaddClick);
  connect(Bkousin, &QPushButton::clicked, this, &TUserDialog::BkousinClick);
  connect(Bdel, &QPushButton::clicked, this, &TUserDialog::BdelClick);
  connect(Bkaizyo, &QPushButton::clicked, this, &TUserDialog::BkaizyoClick);
  connect(Bzikou, &QPushButton::clicked, this, &TUserDialog::BzikouClick);
  connect(Bsavezikou, &QPushButton::clicked, this, &TUserDialog::BsavezikouClick);
  connect(LloadGroup, &QPushButton::clicked, this, &TUserDialog::LloadGroupClick);
  connect(LsaveGroup, &QPushButton::clicked, this, &TUserDialog::LsaveGroupClick);
  connect(LloadTiiki, &QPushButton::clicked, this, &TUserDialog::LloadTiikiClick);
  connect(LsaveTiiki, &QPushButton::clicked, this, &TUserDialog::LsaveTiikiClick);
  connect(Bgroupdown, &QPushButton::clicked, this, &TUserDialog::BgroupdownClick);
  connect(Bsavegroup, &QPushButton::clicked, this, &TUserDialog::BsavegroupClick);
  connect(Bloadwebtiiki, &QPushButton::clicked, this, &TUserDialog::BloadwebtiikiClick);
  connect(Btiiki, &QPushButton::clicked, this, &TUserDialog::BtiikiClick);
  connect(Lsendfile, &QPushButton::clicked, this,
          [] { platform::OpenAddress(menus::MakerManualAddress(QStringLiteral("websvsendfile"))); });
  connect(Lexport, &QPushButton::clicked, this, &TUserDialog::LexportClick);
  connect(Limport, &QPushButton::clicked, this, &TUserDialog::LimportClick);
  connect(detail, &QPushButton::clicked, Pdetail, [this] { Pdetail->setVisible(!Pdetail->isVisible()); });
  connect(closeDetail, &QPushButton::clicked, Pdetail, &QWidget::hide);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::accept);

  // Creation: the choice, the group name and the server as the school settings hold them.
  const SchoolTable& t = program_.table;
  const bool useWeb = t.Value(16) == QLatin1String("1");
  RBwebgroupOK->setChecked(useWeb);
  RBwebgroupNO->setChecked(!useWeb);
  ShowWebControls(useWeb);
  groupSetAtCreation_ = !t.Value(14).isEmpty();
  Lgroupset->setText(groupSetAtCreation_ ? QStringLiteral("設定済み") : kNotSet);
  serverSetAtCreation_ = !t.Value(13).isEmpty();
  if (serverSetAtCreation_) {
    CBserver->setItemText(0, QStringLiteral("設定済み"));
    Eserver->setText(t.Value(13));
  } else {
    Eserver->setText(kChooseServer);
  }
  windowState.name = QStringLiteral("lxz_school_2");
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize desktop = screen ? screen->size() : QSize(1920, 1080);
  frame::LoadWindowState(windowState, BoundsOf(this), desktop.width(), desktop.height());
  LX_NAME_CONTROLS(RBwebgroupNO, RBwebgroupOK, Eusergroup, Lgroupset, Pserver, CBserver, Eserver, Btest, Bsaveschool,
                   Bgroupdown, Bsavegroup, Bloadwebtiiki, Bsavetiiki, Btiiki, Lnote, Pdetail, LBuser, CBtiiki,
                   Eusernum, Eusername, Badd, Bkousin, Bdel, Bkaizyo, Bzikou, Bsavezikou, BBclose);
  LX_NAME_CONTROLS(LloadGroup, LsaveGroup, Lexport, Limport, LloadTiiki, LsaveTiiki, Lsendfile);
  closeDetail->setObjectName(QStringLiteral("LclosePdetail"));
}

void TUserDialog::ShowWebControls(bool on) {
  for (QWidget* w : webControls_) w->setVisible(on);
}

QStringList TUserDialog::Schools() const {
  QStringList out;
  for (int i = 0; i < LBuser->count(); ++i) out << LBuser->item(i)->text();
  return out;
}

QStringList TUserDialog::Regions() const {
  QStringList out;
  for (int i = 0; i < CBtiiki->count(); ++i) out << CBtiiki->itemText(i);
  return out;
}

void TUserDialog::SetSchools(const QStringList& lines) {
  LBuser->clear();
  LBuser->addItems(lines);
}

void TUserDialog::SetRegions(const QStringList& lines) {
  CBtiiki->clear();
  CBtiiki->addItems(lines);
}

QString TUserDialog::ServerText() const {
  // The prompt of an empty server field is no address.
  return Eserver->text() == kChooseServer ? QString() : CleanSettingValue(Eserver->text());
}

int TUserDialog::RunDownloadRegionList() {
  QStringList regions = Regions();
  const int rc = DownloadRegionList(program_, Eusergroup->text(), regions);
  if (rc == -9) ui::ShowMessage(this, QStringLiteral("ユーザーグループ名は不明です!"));
  if (rc == -3)
    ui::ShowMessage(this, QStringLiteral("Webから地域データを取得することができませんでした！\nこの画面で地域データファイルを作成して下さい。"));
  if (rc == 0) SetRegions(regions);
  return rc;
}

int TUserDialog::RunDownloadGroupList() {
  QStringList schools = Schools();
  const int rc = DownloadGroupList(program_, Eusergroup->text(), schools);
  if (rc == -3)
    ui::ShowMessage(this, QStringLiteral("Webからユーザー一覧を取得することができませんでした！\nこの画面でユーザー一覧ファイルを作成して下さい。"));
  if (rc == 0) SetSchools(schools);
  return rc;
}

void TUserDialog::FormActivate() {
  const bool first = !activatedOnce_;
  activatedOnce_ = true;
  const QString group = program_.groupName.isEmpty() ? kNotSet : program_.groupName;
  {
    const QSignalBlocker b(Eusergroup);
    Eusergroup->setText(group);
  }
  if (group == kNotSet) {
    ui::ShowMessage(this, QStringLiteral("相互貸借を行うには、学校グループ名を設定して\n学校グループファイルを作成する必要があります。"));
    Bgroupdown->setEnabled(false);
    Eusergroup->setFocus();
  }
  const bool fromWeb = first && RBwebgroupOK->isChecked() && groupSetAtCreation_ && serverSetAtCreation_;
  QStringList regions;
  if (fromWeb) {
    if (RunDownloadRegionList() != 0) {
      if (LoadLocalRegionFile(Eusergroup->text(), regions) == 0) SetRegions(regions);
      else ui::ShowMessage(this, QStringLiteral("WEBに地域データがありませんでした！\n地域データを作成して下さい。"));
    }
  } else if (LoadLocalRegionFile(Eusergroup->text(), regions) == 0) {
    SetRegions(regions);
  } else {
    ui::ShowMessage(this, QStringLiteral("地域データを作成して下さい。"));
  }
  if (RBwebgroupNO->isChecked()) {
    SetRegions({kAllRegions});
    CBtiiki->setCurrentIndex(0);
  }
  if (first) {
    bool local = false;
    QStringList schools;
    if (!fromWeb || RunDownloadGroupList() != 0) {
      if (LoadLocalGroupFile(Eusergroup->text(), schools) == 0) {
        SetSchools(schools);
        local = !schools.isEmpty();
      }
    }
    if (LBuser->count() == 0) ui::ShowMessage(this, QStringLiteral("学校グループデータを作成して下さい！"));
    else if (local) ui::ShowMessage(this, QStringLiteral("ローカルの学校グループデータをロードしました。"));
    if (remembering && remembering()) {
      const frame::Bounds b = frame::ApplyWindowState(windowState, BoundsOf(this));
      resize(b.width, b.height);
      move(b.left, b.top);
    }
  }
}

void TUserDialog::FormClose() {
  if (remembering && remembering()) frame::SaveWindowState(windowState, BoundsOf(this), true);
}

void TUserDialog::RBwebgroupOKClick() {
  Bsaveschool->setEnabled(true);
  ShowWebControls(true);
  QStringList regions;
  if (LoadLocalRegionFile(Eusergroup->text(), regions) == 0) SetRegions(regions);
  else ui::ShowMessage(this, QStringLiteral("地域データを作成して下さい。"));
}

void TUserDialog::RBwebgroupNOClick() {
  Bsaveschool->setEnabled(true);
  ShowWebControls(false);
  SetRegions({kAllRegions});
  CBtiiki->setCurrentIndex(0);
}

void TUserDialog::SettingEdited() { Bsaveschool->setEnabled(true); }

void TUserDialog::CBserverClick() {
  if (CBserver->currentIndex() > 0) {
    Eserver->setText(CBserver->currentText());
    Bsaveschool->setEnabled(true);
  }
}

void TUserDialog::BtestClick() { platform::OpenAddress(Eserver->text() + QStringLiteral("youkoso.html")); }

void TUserDialog::BsaveschoolClick() {
  SchoolTable& t = program_.table;
  t.Set(13, ServerText());
  t.Set(14, CleanSettingValue(Eusergroup->text()));
  t.Set(16, RBwebgroupOK->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  program_.serverAddress = t.Value(13);
  program_.groupName = t.Value(14);
  const int rc = SaveSchoolSettings(program_, true);
  if (rc != 0) {
    ui::ShowMessage(this, rc == -3 ? kLockRefusedText : kSaveFailedText);
    return;
  }
  ui::ShowMessage(this, kSchoolSavedText);
  Bsaveschool->setEnabled(false);
}

void TUserDialog::LBuserClick() {
  QListWidgetItem* item = LBuser->currentItem();
  if (!item) return;
  const QStringList f = platform::SplitCommaText(item->text());
  Eusernum->setText(platform::FieldAt(f, 0));
  Eusername->setText(platform::FieldAt(f, 1));
  const QString region = platform::FieldAt(f, 2);
  for (int i = 0; i < CBtiiki->count(); ++i) {
    if (CBtiiki->itemText(i).contains(region)) {
      CBtiiki->setCurrentIndex(i);
      break;
    }
  }
  Badd->setEnabled(false);
  for (QPushButton* b : {Bkousin, Bdel, Bzikou, Bkaizyo}) b->setEnabled(true);
}

void TUserDialog::EusernameChange() {
  if (Eusernum->text().isEmpty()) return;
  for (QPushButton* b : {Badd, Bkaizyo, Bzikou}) b->setEnabled(true);
}

void TUserDialog::EusernumEnter() {
  const int n = platform::FieldInt(Eusernum->text());
  if (n >= 1 && n <= 999) Eusername->setFocus();
}

void TUserDialog::EusernumExit() {
  QString out;
  if (!NormaliseSchoolNumber(Eusernum->text(), out)) {
    ui::ShowMessage(this, kSchoolNumberRangeText);
    return;
  }
  if (out != Eusernum->text()) Eusernum->setText(out);
}

void TUserDialog::CBtiikiClick() { Eusernum->setFocus(); }

void TUserDialog::ClearEntry() {
  Eusernum->clear();
  Eusername->clear();
}

void TUserDialog::BaddClick() {
  LBuser->addItem(GroupLine(Eusernum->text(), Eusername->text(), CBtiiki->currentText()));
  ClearEntry();
  Badd->setEnabled(false);
  Bkaizyo->setEnabled(false);
  Eusernum->setFocus();
}

void TUserDialog::BkousinClick() {
  QListWidgetItem* item = LBuser->currentItem();
  if (item) {
    item->setText(GroupLine(Eusernum->text(), Eusername->text(), CBtiiki->currentText()));
    LBuser->sortItems();
  }
  ClearEntry();
  for (QPushButton* b : {Bkousin, Bdel, Bkaizyo}) b->setEnabled(false);
}

void TUserDialog::BdelClick() {
  delete LBuser->currentItem();
  ClearEntry();
  Bdel->setEnabled(false);
  Bkaizyo->setEnabled(false);
}

void TUserDialog::BkaizyoClick() {
  ClearEntry();
  Bdel->setEnabled(false);
  Bkaizyo->setEnabled(false);
}

void TUserDialog::BzikouClick() {
  const int n = platform::FieldInt(Eusernum->text());
  if (n < 1 || n > 999) {
    Eusernum->setFocus();
    return;
  }
  if (Eusername->text().isEmpty()) {
    Eusername->setFocus();
    return;
  }
  QString number;
  NormaliseSchoolNumber(Eusernum->text(), number);
  if (setOwnSchool) setOwnSchool(number, CleanSettingValue(Eusername->text()));
  Bzikou->setEnabled(false);
  Bsavezikou->show();
}

void TUserDialog::BsavezikouClick() {
  QString number;
  NormaliseSchoolNumber(Eusernum->text(), number);
  if (!number.isEmpty()) program_.table.Set(0, number);
  const QString name = CleanSettingValue(Eusername->text());
  if (!name.isEmpty()) program_.table.Set(1, name);
  const int rc = SaveSchoolSettings(program_, true);
  if (rc != 0) {
    ui::ShowMessage(this, rc == -3 ? kLockRefusedText : kSaveFailedText);
    return;
  }
  ui::ShowMessage(this, kSchoolSavedText);
  Bsavezikou->hide();
  if (ownSchoolSaved) ownSchoolSaved();
}

void TUserDialog::LloadGroupClick() {
  QStringList schools;
  if (LoadLocalGroupFile(Eusergroup->text(), schools) != 0) {
    ui::ShowMessage(this, QStringLiteral("グループファイルが見つかりませんでした！"));
    return;
  }
  SetSchools(schools);
}

void TUserDialog::LsaveGroupClick() {
  if (SaveLocalGroupFile(program_, Eusergroup->text(), Schools()) == 0)
    ui::ShowMessage(this, QStringLiteral("グループファイルを保存しました。"));
}

void TUserDialog::LloadTiikiClick() {
  QStringList regions;
  if (LoadLocalRegionFile(Eusergroup->text(), regions) != 0) {
    ui::ShowMessage(this, QStringLiteral("地域ファイルが見つかりませんでした！"));
    return;
  }
  SetRegions(regions);
  ui::ShowMessage(this, QStringLiteral("地域データをローカルから読み込みました。"));
}

void TUserDialog::LsaveTiikiClick() {
  if (SaveLocalRegionFile(Eusergroup->text(), Regions()) == 0)
    ui::ShowMessage(this, QStringLiteral("地域ファイルを保存しました。"));
  else
    ui::ShowMessage(this, QStringLiteral("地域ファイルを保存できませんでした！"));
}

void TUserDialog::BgroupdownClick() { RunDownloadGroupList(); }

void TUserDialog::BsavegroupClick() {
  const int rc = PrepareGroupUpload(program_, Eusergroup->text(), Schools());
  if (rc == -1) ui::ShowMessage(this, QStringLiteral("学校グループ名が設定されていません！"));
  else if (rc == -2) ui::ShowMessage(this, QStringLiteral("転送するデータはありません！"));
  else ui::ShowMessage(this, QStringLiteral("転送しました。"));
}

void TUserDialog::BloadwebtiikiClick() {
  if (RunDownloadRegionList() < 0)
    ui::ShowMessage(this, QStringLiteral("WEBサーバーから地域データをダウンロードできませんでした！"));
  else
    ui::ShowMessage(this, QStringLiteral("WEBサーバーから地域データをダウンロードしました！"));
}

void TUserDialog::BtiikiClick() {
  platform::WaitHooks hooks;
  hooks.beforeWait = [this] { showMinimized(); };
  hooks.afterWait = [this] {
    showNormal();
    raise();
  };
  platform::StartProgram(QStringLiteral("lx4kobetuenv"), QStringLiteral("9"), platform::StartKind::Wait, hooks);
  QStringList regions;
  if (LoadRegionTable(regions) == 0) SetRegions(regions);
}

void TUserDialog::LexportClick() {
  if (ui::AskYesNo(this, QStringLiteral("エクスポートの確認"),
                   QStringLiteral("表示されているグループ校データをエクスポートします、よろしいか?")) != ui::Answer::Yes)
    return;
  ui::FileDialogOptions o;
  o.title = QStringLiteral("保存先フォルダーは変更しないで下さい。");
  o.filter = kGroupFilter;
  o.defaultExt = QStringLiteral("txt");
  o.initialDir = kLxiFolder;
  const ui::FileChoice c = ui::SaveFileDialog(this, o);
  if (!c.ok) return;
  if (platform::SaveTextLines(c.path, Schools()) != 0) ui::ShowMessage(this, QStringLiteral("エクスポートできませんでした！"));
}

void TUserDialog::LimportClick() {
  if (ui::AskYesNo(this, QStringLiteral("インポートの確認"),
                   QStringLiteral("外部ファイルからグループ校データをインポートします、よろしいか?")) != ui::Answer::Yes)
    return;
  ui::FileDialogOptions o;
  o.filter = kGroupFilter;
  o.defaultExt = QStringLiteral("txt");
  o.initialDir = kLxiFolder;
  const ui::FileChoice c = ui::OpenFileDialog(this, o);
  if (!c.ok) return;
  QStringList lines;
  if (const int read = platform::LoadChosenTextFile(c.path, lines); read != 0) {
    if (read == -2) ui::ShowMessage(this, platform::kChosenFileTooLargeText);
    return;
  }
  lines.removeAll(QString());
  SetSchools(lines);
  ui::ShowMessage(this, QStringLiteral("インポートデータは、画面のリストに反映されますが\n「ローカルのグループファイルを更新」しなければ有効になりません。"));
}

}  // namespace lx::school
