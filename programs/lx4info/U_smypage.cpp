#include "U_smypage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "kiosk/KioskMypageAdmin.h"
#include "store/users/MypageFile.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"

namespace lx::info {

namespace {

const QString kChoiceHint =
    QStringLiteral("この操作を行う場合にチェックを付け、操作を中止する場合は、チェックを外してください。");
const QString kPlanned = QStringLiteral(" 件削除予定です。");

QPushButton* Button(const QString& name, const QString& text) {
  auto* b = new QPushButton(text);
  b->setObjectName(name);
  return b;
}

QCheckBox* Choice(const QString& name) {
  auto* c = new QCheckBox;
  c->setObjectName(name);
  ui::SetHint(c, kChoiceHint);
  return c;
}

}  // namespace

TSmypage::TSmypage(CInfo& program, QWidget* parent) : QWidget(parent), program_(program) {
  setObjectName(QStringLiteral("TSmypage"));
  auto* v = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("◇マイページの操作◇"));
  QFont f = title->font();
  f.setBold(true);
  title->setFont(f);
  v->addWidget(title);
  auto* note = new QLabel(QStringLiteral("マイページの情報はプライバシーを保護する為暗号化されています。管理者が操作できるのは、「パスワードの初期化」と「マイページの削除」のみです。"));
  note->setWordWrap(true);
  v->addWidget(note);
  v->addWidget(new QLabel(QStringLiteral("最初に、実行する処理にチェックを付けて下さい。")));

  auto* g = new QGridLayout;
  int row = 0;
  Emyid = new QLineEdit;
  Emyid->setObjectName(QStringLiteral("Emyid"));
  Emyid->installEventFilter(this);
  g->addWidget(new QLabel(QStringLiteral("利用者ID：")), row, 0);
  g->addWidget(Emyid, row, 1);
  g->addWidget(new QLabel(QStringLiteral("エンター")), row++, 2);
  Eacount = new QLineEdit;
  Eacount->setObjectName(QStringLiteral("Eacount"));
  g->addWidget(new QLabel(QStringLiteral("アカウント名：")), row, 0);
  g->addWidget(Eacount, row++, 1);
  Lusername = new QLabel;
  Lusername->setObjectName(QStringLiteral("Lusername"));
  g->addWidget(new QLabel(QStringLiteral("生徒氏名：")), row, 0);
  g->addWidget(Lusername, row++, 1);

  CBmyinit = Choice(QStringLiteral("CBmyinit"));
  g->addWidget(new QLabel(QStringLiteral("パスワードの初期化：")), row, 0);
  g->addWidget(CBmyinit, row, 1);
  BmypageINI = Button(QStringLiteral("BmypageINI"), QStringLiteral("初期化実行"));
  g->addWidget(BmypageINI, row++, 2);
  g->addWidget(new QLabel(QStringLiteral("利用者IDを指定して、利用者が設定したパスワードを初期化します。\n"
                                         "（初期化すると、パスワードはアカウント名と同じにセットされます。）")),
               row++, 1, 1, 2);

  CBmydel = Choice(QStringLiteral("CBmydel"));
  g->addWidget(new QLabel(QStringLiteral("マイページの削除（個別）：")), row, 0);
  g->addWidget(CBmydel, row, 1);
  BmypageDEL = Button(QStringLiteral("BmypageDEL"), QStringLiteral("削除実行"));
  g->addWidget(BmypageDEL, row++, 2);
  g->addWidget(new QLabel(QStringLiteral("利用者IDを指定して、利用者のマイページを削除しますす。")), row++, 1, 1, 2);
  Pmydel = new QWidget;
  Pmydel->setObjectName(QStringLiteral("Pmydel"));
  auto* pd = new QHBoxLayout(Pmydel);
  pd->setContentsMargins(0, 0, 0, 0);
  RBmyinitDT = new QRadioButton(QStringLiteral("読書記録のみ削除"));
  RBmyinitDT->setObjectName(QStringLiteral("RBmyinitDT"));
  RBmyinitAC = new QRadioButton(QStringLiteral("アカウントとマイページを削除"));
  RBmyinitAC->setObjectName(QStringLiteral("RBmyinitAC"));
  RBmyinitDT->setChecked(true);
  pd->addWidget(RBmyinitDT);
  pd->addWidget(RBmyinitAC);
  pd->addStretch();
  g->addWidget(Pmydel, row++, 1, 1, 2);

  CBmyall = Choice(QStringLiteral("CBmyall"));
  g->addWidget(new QLabel(QStringLiteral("マイページの削除（一括）：")), row, 0);
  g->addWidget(CBmyall, row++, 1);
  g->addWidget(new QLabel(QStringLiteral("指定した入学年度のマイページアカウント・マイページを一括して削除します。")), row++, 1, 1, 2);
  CBmynendo = new QComboBox;
  CBmynendo->setObjectName(QStringLiteral("CBmynendo"));
  g->addWidget(new QLabel(QStringLiteral("入学年度：")), row, 0);
  g->addWidget(CBmynendo, row, 1);
  BmypageALL = Button(QStringLiteral("BmypageALL"), QStringLiteral("削除実行"));
  g->addWidget(BmypageALL, row++, 2);
  v->addLayout(g);

  // The year's pupils, over the tab.
  Pdelall = new QWidget(this);
  Pdelall->setObjectName(QStringLiteral("Pdelall"));
  Pdelall->setAutoFillBackground(true);
  auto* pa = new QVBoxLayout(Pdelall);
  auto* warn = new QLabel(QStringLiteral("チェックが付いている利用者の「マイページデータとマイページアカウント」を一括削除します。削除の確認はありませんので、注意してください。"));
  warn->setWordWrap(true);
  pa->addWidget(warn);
  auto* count = new QHBoxLayout;
  count->addWidget(new QLabel(QStringLiteral("登録されている利用者：")));
  Lusernum = new QLabel;
  Lusernum->setObjectName(QStringLiteral("Lusernum"));
  count->addWidget(Lusernum, 1);
  pa->addLayout(count);
  CLBuser = new QListWidget;
  CLBuser->setObjectName(QStringLiteral("CLBuser"));
  CLBuser->setFlow(QListView::TopToBottom);
  CLBuser->setWrapping(true);
  pa->addWidget(CLBuser, 1);
  Lallkekka = new QLabel;
  Lallkekka->setObjectName(QStringLiteral("Lallkekka"));
  pa->addWidget(Lallkekka);
  Lallclose = Button(QStringLiteral("Lallclose"), QStringLiteral("閉じる"));
  Lallclose->setEnabled(false);
  pa->addWidget(Lallclose, 0, Qt::AlignRight);
  Pdelall->setGeometry(20, 140, 820, 380);
  Pdelall->hide();

  Lusfnm = new QLabel(this);
  Lusfnm->setObjectName(QStringLiteral("Lusfnm"));
  Lusfnm->hide();
  Lmyfnm = new QLabel(this);
  Lmyfnm->setObjectName(QStringLiteral("Lmyfnm"));
  Lmyfnm->hide();
  v->addStretch();

  for (QWidget* w : {static_cast<QWidget*>(Emyid), static_cast<QWidget*>(Eacount), static_cast<QWidget*>(BmypageINI),
                     static_cast<QWidget*>(BmypageDEL), static_cast<QWidget*>(BmypageALL), Pmydel,
                     static_cast<QWidget*>(CBmynendo)})
    w->setEnabled(false);

  connect(CBmyinit, &QCheckBox::clicked, this, &TSmypage::CBmyinitClick);
  connect(CBmydel, &QCheckBox::clicked, this, &TSmypage::CBmydelClick);
  connect(CBmyall, &QCheckBox::clicked, this, &TSmypage::CBmyallClick);
  connect(BmypageINI, &QPushButton::clicked, this, &TSmypage::BmypageINIClick);
  connect(BmypageDEL, &QPushButton::clicked, this, &TSmypage::BmypageDELClick);
  connect(CBmynendo, &QComboBox::activated, this, &TSmypage::CBmynendoClick);
  connect(CLBuser, &QListWidget::itemChanged, this, &TSmypage::CLBuserClickCheck);
  connect(BmypageALL, &QPushButton::clicked, this, &TSmypage::BmypageALLClick);
  connect(Lallclose, &QPushButton::clicked, Pdelall, &QWidget::hide);
}

bool TSmypage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Emyid && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      EmyidEnter();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

int TSmypage::ListMypageYears() {
  CBmynendo->clear();
  CBmynendo->addItems(kiosk::ListMypageYears());
  CBmynendo->setCurrentIndex(-1);
  return 0;
}

// ---- choosing the operation ----

void TSmypage::DisableRunButtons() {
  for (QPushButton* b : {BmypageINI, BmypageDEL, BmypageALL}) b->setEnabled(false);
}

void TSmypage::EmptyPupil() {
  Emyid->clear();
  Eacount->clear();
  Lusername->clear();
  Lusfnm->clear();
  Lmyfnm->clear();
}

void TSmypage::CBmyinitClick() {
  DisableRunButtons();
  Pmydel->setEnabled(false);
  CBmynendo->setEnabled(false);
  if (CBmyinit->isChecked()) {
    Emyid->setEnabled(true);
    Emyid->setFocus();
    CBmydel->setEnabled(false);
    CBmyall->setEnabled(false);
  } else {
    EmptyPupil();
    Emyid->setEnabled(false);
    Eacount->setEnabled(false);
    CBmydel->setEnabled(true);
    CBmyall->setEnabled(true);
  }
}

void TSmypage::CBmydelClick() {
  DisableRunButtons();
  CBmynendo->setEnabled(false);
  if (CBmydel->isChecked()) {
    Pmydel->setEnabled(true);
    Emyid->setEnabled(true);
    Emyid->setFocus();
    CBmyinit->setEnabled(false);
    CBmyall->setEnabled(false);
  } else {
    EmptyPupil();
    Emyid->setEnabled(false);
    Eacount->setEnabled(false);
    Pmydel->setEnabled(false);
    CBmyinit->setEnabled(true);
    CBmyall->setEnabled(true);
  }
}

void TSmypage::CBmyallClick() {
  DisableRunButtons();
  Emyid->setEnabled(false);
  Eacount->setEnabled(false);
  Pmydel->setEnabled(false);
  if (CBmyall->isChecked()) {
    CBmynendo->setEnabled(true);
    CBmyinit->setEnabled(false);
    CBmydel->setEnabled(false);
  } else {
    CBmynendo->setCurrentIndex(-1);
    CBmynendo->setEnabled(false);
    CBmyinit->setEnabled(true);
    CBmydel->setEnabled(true);
  }
}

// ---- one pupil ----

void TSmypage::EmyidEnter() {
  kiosk::MypagePupil pupil;
  QString message;
  const int r = kiosk::LookUpMypagePupil(Emyid->text(), pupil, message);
  if (r == -1 || r == -2 || r == -3) {
    ui::ShowMessage(this, message);
    return;
  }
  Lusfnm->setText(pupil.userFile);
  Lusername->setText(pupil.name);
  if (r == 0) {
    Eacount->setText(pupil.account);
    Lmyfnm->clear();
    Eacount->setEnabled(true);
    if (CBmyinit->isChecked()) BmypageINI->setEnabled(true);
    else if (CBmydel->isChecked()) BmypageDEL->setEnabled(true);
    return;
  }
  ui::ShowMessage(this, message);
  Lusername->clear();
  Emyid->clear();
  Emyid->setFocus();
}

void TSmypage::BmypageINIClick() {
  const QString id = Emyid->text(), account = Eacount->text();
  Lmyfnm->setText(store::users::MypageFilePath(account, id));
  const int r = kiosk::EditAndSaveMypage(program_.session, 0, id, account);
  if (r == -8 || r == -9) ui::ShowMessage(this, store::users::kMypageMissingMessage);
  else if (r == 0) ui::ShowMessage(this, QStringLiteral("初期化しました。"));
  else if (r == -6 || r == -999 || r == -3) ui::ShowMessage(this, QStringLiteral("初期化できませんでした！"));
  else ui::ShowMessage(this, kiosk::kAdminBadId);
  BmypageINI->setEnabled(false);
  Emyid->clear();
  Eacount->clear();
  Lusername->clear();
  Lmyfnm->clear();
  Emyid->setFocus();
}

void TSmypage::BmypageDELClick() {
  const QString id = Emyid->text(), account = Eacount->text();
  Lmyfnm->setText(store::users::MypageFilePath(account, id));
  if (RBmyinitDT->isChecked()) {
    const int r = kiosk::EditAndSaveMypage(program_.session, 1, id, account);
    if (r == -8 || r == -9) ui::ShowMessage(this, store::users::kMypageMissingMessage);
    else if (r >= 0) ui::ShowMessage(this, QStringLiteral("読書記録を削除しました。"));
    else if (r == -6 || r == -999) ui::ShowMessage(this, QStringLiteral("削除できませんでした！"));
    else ui::ShowMessage(this, kiosk::kAdminBadId);
  } else {
    int page = 0;
    const int r = kiosk::DeleteMypageAndAccount(program_.session, id, account, Lusfnm->text(), &page);
    if (page == -9 || page == -8) ui::ShowMessage(this, store::users::kMypageMissingMessage);
    if (page == 0 || page == -8 || page == -9)
      ui::ShowMessage(this, r == 0 ? QStringLiteral("マイページ（アカウント）を削除しました。") : QStringLiteral("マイページのみ削除しました。"));
    else if (page == -7)
      ui::ShowMessage(this, QStringLiteral("削除できませんでした！"));
    else
      ui::ShowMessage(this, kiosk::kAdminBadId);
  }
  BmypageDEL->setEnabled(false);
  EmptyPupil();
  Emyid->setFocus();
}

// ---- one year ----

int TSmypage::CBmynendoClick() {
  const QSignalBlocker quiet(CLBuser);
  CLBuser->clear();
  Lusernum->clear();
  Lallkekka->clear();
  BmypageALL->setEnabled(true);
  const QStringList files = store::users::ListUserFolderFiles(CBmynendo->currentText());
  for (const QString& name : files) {
    auto* item = new QListWidgetItem(name, CLBuser);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  const int n = static_cast<int>(files.size());
  if (n < 1) {
    ui::ShowMessage(this, QStringLiteral("この年度には利用者は登録されていません。"));
    return n;
  }
  Lusernum->setText(QString::number(n) + kPlanned);
  Pdelall->show();
  Pdelall->raise();
  return n;
}

void TSmypage::CountChecked() {
  int checked = 0;
  for (int i = 0; i < CLBuser->count(); ++i) checked += CLBuser->item(i)->checkState() == Qt::Checked ? 1 : 0;
  Lusernum->setText(QString::number(checked) + kPlanned);
}

void TSmypage::CLBuserClickCheck() { CountChecked(); }

void TSmypage::BmypageALLClick() {
  QStringList entries;
  QList<bool> checked;
  for (int i = 0; i < CLBuser->count(); ++i) {
    entries << CLBuser->item(i)->text();
    checked << (CLBuser->item(i)->checkState() == Qt::Checked);
  }
  const kiosk::YearDeletion done = kiosk::DeleteMypagesOfYear(
      program_.session, entries, checked,
      [this](const QString&) { ui::ShowMessage(this, store::users::kMypageMissingMessage); });
  {
    const QSignalBlocker quiet(CLBuser);
    for (int i : done.removedEntries) delete CLBuser->takeItem(i);  // from the last to the first
  }
  Lallkekka->setText(QString::number(done.deleted) + QStringLiteral(" 件削除しました。") + QString::number(done.withoutPage) +
                     QStringLiteral(" 件マイページ未作成でした。"));
  Lallclose->setEnabled(true);
  BmypageALL->setEnabled(false);
  CBmynendo->setCurrentIndex(-1);
  CBmynendo->setEnabled(true);
  EmptyPupil();
}

}  // namespace lx::info
