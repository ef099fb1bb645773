#include "U_mypage.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/CommaText.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"

namespace lx::info {

namespace {

QPushButton* Button(QWidget* parent, const QString& name, const QString& text, const QRect& at) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(at);
  return b;
}

}  // namespace

TMypageDialog::TMypageDialog(CInfo& program, QWidget* parent) : QDialog(parent), program_(program) {
  setObjectName(QStringLiteral("TMypageDialog"));
  setWindowTitle(QStringLiteral("マイページ"));
  resize(900, 560);
  Lusername = new QLabel(this);
  Lusername->setObjectName(QStringLiteral("Lusername"));
  Lusername->setGeometry(20, 10, 600, 30);
  LBkiroku = new QListWidget(this);
  LBkiroku->setObjectName(QStringLiteral("LBkiroku"));
  LBkiroku->setGeometry(20, 50, 560, 420);
  Bdel = Button(this, QStringLiteral("Bdel"), QStringLiteral("削除"), QRect(20, 480, 120, 40));
  ui::SetHint(Bdel, QStringLiteral("選択した読書記録を削除します。削除が有効になるのは、＜保存＞してからです。"));
  Bdel->setEnabled(false);
  Pmemo = new QWidget(this);
  Pmemo->setObjectName(QStringLiteral("Pmemo"));
  Pmemo->setGeometry(590, 50, 300, 300);
  Ltitle = new QLabel(Pmemo);
  Ltitle->setObjectName(QStringLiteral("Ltitle"));
  Ltitle->setGeometry(0, 0, 300, 30);
  Mmemo = new QPlainTextEdit(Pmemo);
  Mmemo->setObjectName(QStringLiteral("Mmemo"));
  Mmemo->setGeometry(0, 35, 300, 200);
  Bmemook = Button(Pmemo, QStringLiteral("Bmemook"), QStringLiteral("追加・変更"), QRect(0, 245, 95, 40));
  Bmemocan = Button(Pmemo, QStringLiteral("Bmemocan"), QStringLiteral("中　止"), QRect(100, 245, 95, 40));
  Bzdel = Button(Pmemo, QStringLiteral("Bzdel"), QStringLiteral("消去"), QRect(200, 245, 95, 40));
  Pmemo->hide();
  Pfirst = new QWidget(this);
  Pfirst->setObjectName(QStringLiteral("Pfirst"));
  Pfirst->setGeometry(590, 360, 300, 110);
  Lfirst = new QLabel(QStringLiteral("ようこそマイページへ。　このページには、あなたの貸出記録が保存されます。このページのプライバシーを守る為に、まずパスワードを変更して下さい。"), Pfirst);
  Lfirst->setObjectName(QStringLiteral("Lfirst"));
  Lfirst->setWordWrap(true);
  Lfirst->setGeometry(0, 0, 300, 110);
  Pfirst->hide();
  // The nickname and password panels.
  auto* Lnickhenkou = Button(this, QStringLiteral("Lnickhenkou"), QStringLiteral("変更"), QRect(630, 10, 80, 30));
  ui::SetHint(Lnickhenkou, QStringLiteral("ニックネームを変更します。"));
  auto* Lphenkou = Button(this, QStringLiteral("Lphenkou"), QStringLiteral("パスワード変更"), QRect(720, 10, 160, 30));
  ui::SetHint(Lphenkou, QStringLiteral("パスワードを変更します。"));
  Pnickname = new QWidget(this);
  Pnickname->setObjectName(QStringLiteral("Pnickname"));
  Pnickname->setGeometry(590, 50, 300, 100);
  Enickname = new QLineEdit(Pnickname);
  Enickname->setObjectName(QStringLiteral("Enickname"));
  Enickname->setGeometry(0, 0, 300, 30);
  Bnickok = Button(Pnickname, QStringLiteral("Bnickok"), QStringLiteral("登録"), QRect(0, 40, 95, 40));
  auto* Bnickcan = Button(Pnickname, QStringLiteral("Bnickcan"), QStringLiteral("中止"), QRect(100, 40, 95, 40));
  Pnickname->hide();
  Ppass = new QWidget(this);
  Ppass->setObjectName(QStringLiteral("Ppass"));
  Ppass->setGeometry(590, 50, 300, 180);
  Eoldpass = new QLineEdit(Ppass);
  Enewpass1 = new QLineEdit(Ppass);
  Enewpass2 = new QLineEdit(Ppass);
  int y = 0;
  for (auto [e, name] : {std::pair{Eoldpass, "Eoldpass"}, std::pair{Enewpass1, "Enewpass1"}, std::pair{Enewpass2, "Enewpass2"}}) {
    e->setObjectName(QString::fromLatin1(name));
    e->setEchoMode(QLineEdit::Password);
    e->setGeometry(0, y, 300, 30);
    e->installEventFilter(this);
    y += 40;
  }
  Bpassok = Button(Ppass, QStringLiteral("Bpassok"), QStringLiteral("変更"), QRect(0, 125, 95, 40));
  Bpassok->setEnabled(false);
  auto* Bpasscan = Button(Ppass, QStringLiteral("Bpasscan"), QStringLiteral("中止"), QRect(100, 125, 95, 40));
  Ppass->hide();
  connect(Lnickhenkou, &QPushButton::clicked, this, [this] {
    Enickname->clear();
    Pnickname->show();
  });
  connect(Bnickcan, &QPushButton::clicked, Pnickname, &QWidget::hide);
  connect(Bnickok, &QPushButton::clicked, this, &TMypageDialog::BnickokClick);
  connect(Lphenkou, &QPushButton::clicked, this, [this] {
    Ppass->show();
    Eoldpass->setFocus();
  });
  connect(Bpasscan, &QPushButton::clicked, this, [this] {
    Bpassok->setEnabled(false);
    Pfirst->hide();
    Ppass->hide();
  });
  connect(Bpassok, &QPushButton::clicked, this, &TMypageDialog::BpassokClick);

  Bsaveexit = Button(this, QStringLiteral("Bsaveexit"), QStringLiteral("保存してログアウト"), QRect(590, 480, 180, 40));
  BBclose = Button(this, QStringLiteral("BBclose"), QStringLiteral("ログアウト"), QRect(780, 480, 110, 40));
  ui::SetHint(BBclose, QStringLiteral("変更などがあっても、保存しないでログアウトします。"));

  connect(LBkiroku, &QListWidget::itemClicked, this, &TMypageDialog::LBkirokuClick);
  connect(Bmemook, &QPushButton::clicked, this, &TMypageDialog::BmemookClick);
  connect(Bmemocan, &QPushButton::clicked, this, [this] {
    Mmemo->clear();
    Pmemo->hide();
  });
  connect(Bzdel, &QPushButton::clicked, Mmemo, &QPlainTextEdit::clear);
  connect(Bdel, &QPushButton::clicked, this, &TMypageDialog::BdelClick);
  connect(Bsaveexit, &QPushButton::clicked, this, &TMypageDialog::BsaveexitClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::close);
}

void TMypageDialog::SetPage(const kiosk::KioskMypage& page, const QString& first) {
  page_ = page;
  mypageChanged_ = false;
  Lusername->setText(page.nickname + QStringLiteral("さんのマイページ"));
  Lfirst->setText(first);
  Pfirst->setVisible(!first.isEmpty());
  Pmemo->hide();
  Bdel->setEnabled(false);
  ShowRecords();
}

void TMypageDialog::ShowRecords() {
  LBkiroku->clear();
  LBkiroku->addItems(page_.records);
}

void TMypageDialog::LBkirokuClick() {
  Mmemo->clear();
  const int row = LBkiroku->currentRow();
  if (row < 0 || row >= page_.records.size()) return;
  const QStringList f = platform::SplitCommaText(page_.records[row]);
  if (f.size() <= 3) {
    ui::ShowMessage(this, QStringLiteral("この記録は変更できません！"));
    return;
  }
  Ltitle->setText(f[3]);
  if (f.size() > 4) Mmemo->setPlainText(kiosk::MypageMemoShown(f));
  Bdel->setEnabled(true);
  Pmemo->show();
  Mmemo->setFocus();
}

void TMypageDialog::BmemookClick() {
  const int row = LBkiroku->currentRow();
  if (row < 0 || row >= page_.records.size()) return;
  const QStringList f = platform::SplitCommaText(page_.records[row]);
  if (f.size() < 4) return;
  page_.records[row] = f[0] + QLatin1Char(',') + f[1] + QLatin1Char(',') + f[2] + QLatin1Char(',') + f[3] +
                       QLatin1Char(',') + kiosk::MypageMemoForm(Mmemo->toPlainText());
  LBkiroku->item(row)->setText(page_.records[row]);
  mypageChanged_ = true;
}

void TMypageDialog::BdelClick() {
  const int row = LBkiroku->currentRow();
  if (row >= 0 && row < page_.records.size()) {
    page_.records.removeAt(row);
    delete LBkiroku->takeItem(row);
  }
  Pmemo->hide();
  Bdel->setEnabled(false);
}

void TMypageDialog::BsaveexitClick() {
  kiosk::SaveMypagePage(program_.session, page_);
  mypageChanged_ = false;
  close();
}

bool TMypageDialog::FormCloseQuery() {
  if (mypageChanged_ &&
      ui::AskYesNo(this, QStringLiteral("更新の確認"), QStringLiteral("マイページを更新しますか？")) == ui::Answer::Yes)
    kiosk::SaveMypagePage(program_.session, page_);
  mypageChanged_ = false;
  page_ = kiosk::KioskMypage{};
  program_.idleTicks = 0;
  return true;
}

void TMypageDialog::BnickokClick() {
  ui::ShowMessage(this, QStringLiteral("ニックネームの変更は、このページを保存しなければ有効になりません。"));
  // Typed commas, blanks and quotes become full-width, so that the nickname stays one field.
  page_.nickname = kiosk::MypageFieldText(Enickname->text());
  Lusername->setText(page_.nickname + QStringLiteral("さんのマイページ"));
  mypageChanged_ = true;
  Pfirst->hide();
  Pnickname->hide();
}

void TMypageDialog::PassFieldEnter(int field) {
  // The old password is checked against the one the pupil logged in with (kept in memory only).
  if (field != 1 && Eoldpass->text() != page_.password) {
    ui::ShowMessage(this, QStringLiteral("現在のパスワードが不正です！"));
    Eoldpass->clear();
    Eoldpass->setFocus();
    return;
  }
  if (field == 0) {
    Enewpass1->setFocus();
  } else if (field == 1) {
    Enewpass2->setFocus();
  } else if (Enewpass1->text() != Enewpass2->text() || Enewpass1->text().isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("パスワードが一致しません！"));
  } else {
    Bpassok->setEnabled(true);
    Bpassok->setFocus();
  }
}

void TMypageDialog::BpassokClick() {
  page_.newPassword = Enewpass1->text();
  page_.password = page_.newPassword;
  ui::ShowMessage(this, QStringLiteral("パスワードの変更は、このページを保存しなければ有効になりません。"));
  mypageChanged_ = true;
  for (QLineEdit* e : {Eoldpass, Enewpass1, Enewpass2}) e->clear();
  Pfirst->hide();
  Bpassok->setEnabled(false);
  Ppass->hide();
}

bool TMypageDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == Eoldpass) PassFieldEnter(0);
      else if (watched == Enewpass1) PassFieldEnter(1);
      else if (watched == Enewpass2) PassFieldEnter(2);
      else return QDialog::eventFilter(watched, event);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TMypageDialog::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
}

}  // namespace lx::info
