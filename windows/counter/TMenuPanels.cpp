// The barcode-format and update-history panels of the counter's main window.
#include "windows/counter/TMenuPanels.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "circulation/CounterBarcodePanel.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/PanelDrag.h"

namespace lx::counterwindow {

using namespace lx::circulation;

namespace circ = lx::circulation;

namespace {

// The positions and lengths of the standard ten-digit codes; the other modes show only their total.
struct CodeLayout {
  const char* caption;
  int start, length;
};
constexpr CodeLayout kUserLayout[] = {
    {"種別コード", 1, 1}, {"館番号", 2, 3}, {"年度", 5, 2}, {"利用者番号", 7, 4}};
constexpr CodeLayout kItemLayout[] = {{"種別コード", 1, 1}, {"館番号", 2, 3}, {"資料番号", 5, 6}};

int UserTotalDigits(int mode) { return mode == 0 ? 10 : mode == 1 ? 7 : mode == 2 ? 6 : 0; }
int ItemTotalDigits(int mode) { return mode == 0 || mode == 2 ? 10 : mode == 1 ? 7 : mode == 3 ? 6 : 0; }

}  // namespace

TMenuPanels::TMenuPanels(circulation::CounterState& program, CounterWindowLinks& links, QWidget* window,
                         QWidget* parent, const QString& history)
    : QObject(parent), program_(program), links_(links), window_(window) {
  Pbarcodeformat = new QWidget(parent);
  Pbarcodeformat->setObjectName(QStringLiteral("Pbarcodeformat"));
  Pbarcodeformat->setAutoFillBackground(true);
  Pbarcodeformat->setCursor(Qt::SizeAllCursor);
  Pbarcodeformat->setToolTip(QStringLiteral(
      "現在の資料バーコードの形式設定値です。変更は、｛学校設定｝から｛システム設定｝で行います。"));
  auto* g = new QGridLayout(Pbarcodeformat);
  Bbfclose = new QPushButton(QStringLiteral("×"), Pbarcodeformat);
  Bbfclose->setToolTip(QStringLiteral("このパネルを閉じる"));
  g->addWidget(new QLabel(QStringLiteral("バーコード形式："), Pbarcodeformat), 0, 0);
  g->addWidget(Bbfclose, 0, 3, Qt::AlignRight);
  g->addWidget(new QLabel(QStringLiteral("＜利用者バーコード＞"), Pbarcodeformat), 1, 0, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("＜資料バーコード＞"), Pbarcodeformat), 1, 2, 1, 2);
  Lubarmode = new QLabel(Pbarcodeformat);
  Lsbarmode = new QLabel(Pbarcodeformat);
  g->addWidget(Lubarmode, 2, 0, 1, 2);
  g->addWidget(Lsbarmode, 2, 2, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("全桁数："), Pbarcodeformat), 3, 0);
  Luzenketa = new QLabel(Pbarcodeformat);
  g->addWidget(Luzenketa, 3, 1);
  g->addWidget(new QLabel(QStringLiteral("全桁数："), Pbarcodeformat), 3, 2);
  Lszenketa = new QLabel(Pbarcodeformat);
  g->addWidget(Lszenketa, 3, 3);
  int row = 4;
  for (const CodeLayout& l : kUserLayout) {
    auto* v = new QLabel(QStringLiteral("%1開始位置：%2　%1桁数：%3")
                             .arg(QString::fromUtf8(l.caption)).arg(l.start).arg(l.length), Pbarcodeformat);
    v->setObjectName(QStringLiteral("user_") + QString::fromUtf8(l.caption));
    g->addWidget(v, row++, 0, 1, 2);
  }
  row = 4;
  for (const CodeLayout& l : kItemLayout) {
    auto* v = new QLabel(QStringLiteral("%1開始位置：%2　%1桁数：%3")
                             .arg(QString::fromUtf8(l.caption)).arg(l.start).arg(l.length), Pbarcodeformat);
    v->setObjectName(QStringLiteral("item_") + QString::fromUtf8(l.caption));
    g->addWidget(v, row++, 2, 1, 2);
  }
  Puscustum = new QLabel(QStringLiteral("カスタム番号：　生徒：　職員：　一般徒："), Pbarcodeformat);
  Pbkcustum = new QLabel(QStringLiteral("カスタム番号：　資料識別："), Pbarcodeformat);
  g->addWidget(Puscustum, 8, 0, 1, 2);
  g->addWidget(Pbkcustum, 8, 2, 1, 2);
  auto* tail = new QWidget(Pbarcodeformat);
  tail->setObjectName(QStringLiteral("Panel1"));
  tail->setToolTip(QStringLiteral(
      "資料の登録番号を正規のバーコード桁数ではなく、資料番号のみで入力する場合に指定します。（例：　1　と入力すれば資料番号1番を呼び出す）"));
  auto* t = new QVBoxLayout(tail);
  CBbkawsnum = new QCheckBox(QStringLiteral("規定外のバーコードスキャンは、末尾6桁を登録番号とする"), tail);
  CBbkawsnum2 = new QCheckBox(QStringLiteral("規定外のバーコードスキャンは、末尾5桁を登録番号とする"), tail);
  t->addWidget(CBbkawsnum);
  t->addWidget(new QLabel(QStringLiteral("（6桁以下を含む）"), tail));
  t->addWidget(CBbkawsnum2);
  t->addWidget(new QLabel(QStringLiteral("（5桁以下を含む）"), tail));
  auto* note = new QLabel(QStringLiteral("※この設定を有効にすると、他館資料の識別は行いません。"), tail);
  note->setStyleSheet(QStringLiteral("color: red"));
  t->addWidget(note);
  Bbkforceok = new QPushButton(QStringLiteral("設定登録"), tail);
  Bbkforceok->setToolTip(QStringLiteral("変更した設定をシステムに登録します。登録しなければ、今回のみ有効です。"));
  Bbkforceok->setEnabled(false);
  t->addWidget(Bbkforceok);
  g->addWidget(tail, 9, 0, 1, 4);
  Pbarcodeformat->resize(566, 478);
  Pbarcodeformat->move(6, 8);
  Pbarcodeformat->hide();
  ui::DragWithMouse(Pbarcodeformat);

  Pkousinrireki = new QWidget(parent);
  Pkousinrireki->setObjectName(QStringLiteral("Pkousinrireki"));
  Pkousinrireki->setAutoFillBackground(true);
  auto* r = new QVBoxLayout(Pkousinrireki);
  r->addWidget(new QLabel(QStringLiteral("このメニューの更新履歴"), Pkousinrireki));
  r->addWidget(new QLabel(QStringLiteral("各BLDでの主な変更点を説明します。"), Pkousinrireki));
  Mrireki = new QPlainTextEdit(Pkousinrireki);
  Mrireki->setReadOnly(true);
  Mrireki->setPlainText(history);
  r->addWidget(Mrireki, 1);
  LclosePrireki = new QPushButton(QStringLiteral("このパネルを閉じる"), Pkousinrireki);
  LclosePrireki->setFlat(true);
  LclosePrireki->setCursor(Qt::PointingHandCursor);
  r->addWidget(LclosePrireki);
  Pkousinrireki->resize(560, 400);
  Pkousinrireki->move(6, 8);
  Pkousinrireki->hide();

  connect(Bbfclose, &QPushButton::clicked, this, &TMenuPanels::BbfcloseClick);
  connect(CBbkawsnum, &QCheckBox::clicked, this, &TMenuPanels::CBbkawsnumClick);
  connect(CBbkawsnum2, &QCheckBox::clicked, this, &TMenuPanels::CBbkawsnum2Click);
  connect(Bbkforceok, &QPushButton::clicked, this, &TMenuPanels::BbkforceokClick);
  connect(LclosePrireki, &QPushButton::clicked, this, &TMenuPanels::LclosePrirekiClick);
  LX_NAME_CONTROLS(Bbfclose, Lubarmode, Lsbarmode, Luzenketa, Lszenketa, Puscustum, Pbkcustum, CBbkawsnum,
                   CBbkawsnum2, Bbkforceok, Mrireki, LclosePrireki);
}

void TMenuPanels::ShowBarcodeSettings() {
  const circ::BarcodeSettings& b = program_.desk.barcode;
  Lubarmode->setText(UserDigitModeName(b.userDigitMode));
  Lsbarmode->setText(ItemDigitModeName(b.itemDigitMode));
  const int u = UserTotalDigits(b.userDigitMode), s = ItemTotalDigits(b.itemDigitMode);
  Luzenketa->setText(u ? QString::number(u) : QStringLiteral("－"));
  Lszenketa->setText(s ? QString::number(s) : QStringLiteral("－"));
  for (QLabel* l : Pbarcodeformat->findChildren<QLabel*>()) {
    if (l->objectName().startsWith(QLatin1String("user_"))) l->setVisible(b.userDigitMode == 0);
    if (l->objectName().startsWith(QLatin1String("item_"))) l->setVisible(b.itemDigitMode == 0 || b.itemDigitMode == 2);
  }
  Puscustum->setVisible(b.userDigitMode == 3);
  Pbkcustum->setVisible(b.itemDigitMode == 4);
  // The rule read at start checks its box; the check runs the box's handler as a click would.
  const int rule = b.tailRule;
  if (rule == 6) {
    CBbkawsnum->setChecked(true);
    CBbkawsnumClick();
  } else if (rule == 5) {
    CBbkawsnum2->setChecked(true);
    CBbkawsnum2Click();
  }
  Bbkforceok->setEnabled(false);
}

void TMenuPanels::N8Click() {
  Pbarcodeformat->show();
  Pbarcodeformat->raise();
}

void TMenuPanels::BbfcloseClick() {
  Pbarcodeformat->hide();
  // The page's scan field takes the focus again.
  if (links_.barcodePanelClosed) links_.barcodePanelClosed();
}

void TMenuPanels::TailRuleBoxClicked(bool six, bool checked) {
  const TailRuleBoxes now =
      ClickTailRuleBox(program_, six, checked, TailRuleBoxes{CBbkawsnum->isChecked(), CBbkawsnum2->isChecked()});
  const QSignalBlocker b1(CBbkawsnum), b2(CBbkawsnum2);
  CBbkawsnum->setChecked(now.six);
  CBbkawsnum2->setChecked(now.five);
  Bbkforceok->setEnabled(true);
}

void TMenuPanels::CBbkawsnumClick() { TailRuleBoxClicked(true, CBbkawsnum->isChecked()); }
void TMenuPanels::CBbkawsnum2Click() { TailRuleBoxClicked(false, CBbkawsnum2->isChecked()); }

void TMenuPanels::BbkforceokClick() {
  Bbkforceok->setEnabled(false);
  ui::ShowMessage(window_, WriteTailRule(program_, TailRuleBoxes{CBbkawsnum->isChecked(), CBbkawsnum2->isChecked()}));
}

void TMenuPanels::N33Click() {
  Pkousinrireki->show();
  Pkousinrireki->raise();
}

void TMenuPanels::LclosePrirekiClick() { Pkousinrireki->hide(); }

}  // namespace lx::counterwindow
