// The barcode-format and update-history panels of the counter's main window.
#include "windows/counter/TMenuPanels.h"

#include <algorithm>
#include <iterator>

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
#include "ui/HistoryPanel.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/PanelDrag.h"
#include "ui/WindowChecks.h"

namespace lx::counterwindow {

using namespace lx::circulation;

namespace circ = lx::circulation;

namespace {

// The format fields of the panel: the label's name and caption, and the field it shows (index from field 2
// of the settings line, so 1 is the total digits).
struct FormatLabel {
  // Doubles as the value label's object name, the key ShowFormatTexts finds it by, so a name must
  // stay unique within the panel.
  const char* name;
  const char* caption;
  int field;
};
// Start positions and lengths come in pairs after the total digits: the type code takes 2 and 3, a
// second pair 4 and 5, and so on up to 11.
constexpr FormatLabel kUserLabels[] = {
    {"Luzenketa", "全桁数：", 1},         {"Lusyust", "種別コード開始位置：", 2}, {"Lusyulen", "種別コード桁数：", 3},
    {"Lusikist", "種別コード開始位置：", 4}, {"Lusikilen", "種別コード桁数：", 5},  {"Lukanst", "館番号開始位置：", 6},
    {"Lukanlen", "館番号桁数：", 7},       {"Lunenst", "年度開始位置：", 8},      {"Lunenlen", "年度桁数：", 9},
    {"Lunumst", "利用者番号開始位置：", 10}, {"Lunumlen", "利用者番号桁数：", 11}};
// These go on the sub-panel shown in custom mode only. Field 13 has no label, so the indices jump
// from 12 to 14.
constexpr FormatLabel kUserCustomLabels[] = {
    {"Lucustum", "カスタム番号：", 12}, {"Lusseito", "生徒：", 14}, {"Lussyoku", "職員：", 15}, {"Lusippan", "一般徒：", 16}};
// The item line has its own numbering: field 6 is the start of the item number here but the start
// of the library number in kUserLabels, so a table must be paired with the texts of its own kind.
constexpr FormatLabel kItemLabels[] = {
    {"Lszenketa", "全桁数：", 1},       {"Lssyust", "種別コード開始位置：", 2}, {"Lssyulen", "種別コード桁数：", 3},
    {"Lskanst", "館番号開始位置：", 4}, {"Lskanlen", "館番号桁数：", 5},        {"Lsnumst", "資料番号開始位置：", 6},
    {"Lsnumlen", "資料番号桁数：", 7}};
constexpr FormatLabel kItemCustomLabels[] = {{"Lscustum", "カスタム番号：", 8}, {"Lbksikibetu", "資料識別：", 9}};

// Rows of caption and value labels into `g` from `row`, in columns `column` and `column` + 1.
int AddFormatLabels(QWidget* parent, QGridLayout* g, int row, int column, const FormatLabel* labels, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    g->addWidget(new QLabel(QString::fromUtf8(labels[i].caption), parent), row, column);
    auto* value = new QLabel(parent);
    // The value label starts empty; the name is the only link to it, as no pointer is kept.
    value->setObjectName(QLatin1String(labels[i].name));
    // The caption above used the same row; the increment here moves both columns on for the next
    // label.
    g->addWidget(value, row++, column + 1);
  }
  // The first free row, which lets the caller place what follows without counting the table.
  return row;
}

// Both sizes are deduced, so each table is checked against the length of its own text array. A
// field at or past M shows an empty text instead of reading outside the array, and a name with no
// label is skipped.
template <size_t N, size_t M>
void ShowFormatTexts(QWidget* panel, const FormatLabel (&labels)[N], const std::array<QString, M>& texts) {
  for (const FormatLabel& l : labels)
    if (auto* value = panel->findChild<QLabel*>(QLatin1String(l.name)))
      value->setText(static_cast<size_t>(l.field) < M ? texts[static_cast<size_t>(l.field)] : QString());
}

}  // namespace

// Both panels and this object are children of `parent` and are deleted with it, so the member
// pointers own nothing. `program` and `links` are held by reference and must outlive this object.
// `window` is kept apart from `parent` because N8Click searches the whole window and the message
// box belongs to it.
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
  // User fields fill columns 0 and 1, item fields columns 2 and 3, both from row 3 under the
  // headings and mode names.
  const int userEnd = AddFormatLabels(Pbarcodeformat, g, 3, 0, kUserLabels, std::size(kUserLabels));
  const int itemEnd = AddFormatLabels(Pbarcodeformat, g, 3, 2, kItemLabels, std::size(kItemLabels));
  // The custom fields sit in a widget of their own so that one setVisible hides captions and
  // values together.
  Puscustum = new QWidget(Pbarcodeformat);
  Puscustum->setObjectName(QStringLiteral("Puscustum"));
  auto* uc = new QGridLayout(Puscustum);
  uc->setContentsMargins(0, 0, 0, 0);
  AddFormatLabels(Puscustum, uc, 0, 0, kUserCustomLabels, std::size(kUserCustomLabels));
  Pbkcustum = new QWidget(Pbarcodeformat);
  Pbkcustum->setObjectName(QStringLiteral("Pbkcustum"));
  auto* ic = new QGridLayout(Pbkcustum);
  ic->setContentsMargins(0, 0, 0, 0);
  AddFormatLabels(Pbkcustum, ic, 0, 0, kItemCustomLabels, std::size(kItemCustomLabels));
  // The longer column decides: 11 user rows end at row 14 and 7 item rows at row 10, so the custom
  // panels go in row 14 and the tail-rule box in row 15.
  const int customRow = std::max(userEnd, itemEnd);
  g->addWidget(Puscustum, customRow, 0, 1, 2);
  g->addWidget(Pbkcustum, customRow, 2, 1, 2);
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
  // Nothing to register yet; a click on either box enables it through TailRuleBoxClicked.
  Bbkforceok->setEnabled(false);
  t->addWidget(Bbkforceok);
  g->addWidget(tail, customRow + 1, 0, 1, 4);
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
  // The history is filled in once here; N33Click only shows it again.
  Mrireki->setReadOnly(true);
  Mrireki->setPlainText(history);
  r->addWidget(Mrireki, 1);
  LclosePrireki = new QPushButton(QStringLiteral("このパネルを閉じる"), Pkousinrireki);
  LclosePrireki->setFlat(true);
  LclosePrireki->setCursor(Qt::PointingHandCursor);
  r->addWidget(LclosePrireki);
  Pkousinrireki->resize(560, 400);
  Pkousinrireki->hide();
  ui::OpenAsHistoryWindow(Pkousinrireki);

  connect(Bbfclose, &QPushButton::clicked, this, &TMenuPanels::BbfcloseClick);
  // `clicked` comes from the user's click and not from setChecked, so code that sets a box must
  // call the handler itself, as ShowBarcodeSettings does.
  connect(CBbkawsnum, &QCheckBox::clicked, this, &TMenuPanels::CBbkawsnumClick);
  connect(CBbkawsnum2, &QCheckBox::clicked, this, &TMenuPanels::CBbkawsnum2Click);
  connect(Bbkforceok, &QPushButton::clicked, this, &TMenuPanels::BbkforceokClick);
  connect(LclosePrireki, &QPushButton::clicked, this, &TMenuPanels::LclosePrirekiClick);
  LX_NAME_CONTROLS(Bbfclose, Lubarmode, Lsbarmode, Puscustum, Pbkcustum, CBbkawsnum,
                   CBbkawsnum2, Bbkforceok, Mrireki, LclosePrireki);
}

// Must run after the barcode settings have been read into program_.desk.barcode. It copies them
// into the labels, so a later change shows only after another call.
void TMenuPanels::ShowBarcodeSettings() {
  const circ::BarcodeSettings& b = program_.desk.barcode;
  Lubarmode->setText(UserDigitModeName(b.userDigitMode));
  Lsbarmode->setText(ItemDigitModeName(b.itemDigitMode));
  // Every mode shows its positions and lengths as the system settings give them.
  ShowFormatTexts(Pbarcodeformat, kUserLabels, b.userFormatTexts);
  ShowFormatTexts(Pbarcodeformat, kItemLabels, b.itemFormatTexts);
  // The custom labels are grandchildren of the panel; findChild searches all depths, so the same
  // call reaches them.
  ShowFormatTexts(Pbarcodeformat, kUserCustomLabels, b.userFormatTexts);
  ShowFormatTexts(Pbarcodeformat, kItemCustomLabels, b.itemFormatTexts);
  // The custom mode has a different number for each kind of code: 3 for users, 4 for items.
  Puscustum->setVisible(b.userDigitMode == 3);
  Pbkcustum->setVisible(b.itemDigitMode == 4);
  // The rule read at start checks its box; the check runs the box's handler as a click would.
  const int rule = b.tailRule;
  // Any rule other than 6 or 5 leaves both boxes as they stand.
  if (rule == 6) {
    CBbkawsnum->setChecked(true);
    CBbkawsnumClick();
  } else if (rule == 5) {
    CBbkawsnum2->setChecked(true);
    CBbkawsnum2Click();
  }
  // The handler called above enables the button as after a click, but the rule came from the
  // settings, so there is no change to register. This line must stay after those calls.
  Bbkforceok->setEnabled(false);
}

void TMenuPanels::N8Click() {
  // The panel opens over the window's top left, over whatever the window shows there, until it is closed
  // or dragged away: the controls it lies over are named once, at its first opening.
  if (!Pbarcodeformat->property(ui::kLiesOverProperty).isValid()) {
    QStringList under;
    // The search covers all depths. Controls without a name cannot be listed, and the panel and
    // its own children do not count as lying under it.
    for (const QWidget* w : window_->findChildren<QWidget*>())
      if (!w->objectName().isEmpty() && w != Pbarcodeformat && !Pbarcodeformat->isAncestorOf(w)) under << w->objectName();
    ui::MarkLiesOver(Pbarcodeformat, under);
    // The tail-rule box is a widget inside the panel and gets the same list under its own mark.
    if (auto* tail = Pbarcodeformat->findChild<QWidget*>(QStringLiteral("Panel1"))) ui::MarkLiesOver(tail, under);
  }
  Pbarcodeformat->show();
  // Brings the panel above its siblings, also when it was already open but covered.
  Pbarcodeformat->raise();
}

void TMenuPanels::BbfcloseClick() {
  Pbarcodeformat->hide();
  // The page's scan field takes the focus again.
  if (links_.barcodePanelClosed) links_.barcodePanelClosed();
}

// `six` tells which box was clicked and `checked` its state after the click, since Qt toggles a
// check box before it emits `clicked`. The core decides what both boxes show; this method only
// carries the answer back.
void TMenuPanels::TailRuleBoxClicked(bool six, bool checked) {
  const TailRuleBoxes now =
      ClickTailRuleBox(program_, six, checked, TailRuleBoxes{CBbkawsnum->isChecked(), CBbkawsnum2->isChecked()});
  // setChecked would emit `toggled` for each box while the pair is half updated; the blockers hold
  // signals back until the method returns.
  const QSignalBlocker b1(CBbkawsnum), b2(CBbkawsnum2);
  CBbkawsnum->setChecked(now.six);
  CBbkawsnum2->setChecked(now.five);
  // Enabled after every click, even one that brings the boxes back to the registered rule.
  Bbkforceok->setEnabled(true);
}

void TMenuPanels::CBbkawsnumClick() { TailRuleBoxClicked(true, CBbkawsnum->isChecked()); }
void TMenuPanels::CBbkawsnum2Click() { TailRuleBoxClicked(false, CBbkawsnum2->isChecked()); }

void TMenuPanels::BbkforceokClick() {
  Bbkforceok->setEnabled(false);
  // WriteTailRule runs first, as an argument, and the text it returns is what the box shows, so
  // the write is over before the user answers.
  ui::ShowMessage(window_, WriteTailRule(program_, TailRuleBoxes{CBbkawsnum->isChecked(), CBbkawsnum2->isChecked()}));
}

void TMenuPanels::N33Click() {
  Pkousinrireki->show();
  Pkousinrireki->raise();
}

// Only hidden, so the text and the panel are there for the next N33Click.
void TMenuPanels::LclosePrirekiClick() { Pkousinrireki->hide(); }

}  // namespace lx::counterwindow
