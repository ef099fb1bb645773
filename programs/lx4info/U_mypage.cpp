#include "U_mypage.h"

#include <QCloseEvent>
#include <QLabel>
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

void TMypageDialog::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
}

}  // namespace lx::info
