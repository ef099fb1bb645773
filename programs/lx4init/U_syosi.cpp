/*
 * Shows a range of material numbers in a fixed grid and initialises the rows the user marks. The
 * rows and their marks live in list_; the grid is only a drawn copy, so a handler changes list_
 * first, then redraws and lets MarkingDone refresh the count and the run button. Control passes
 * from two numbers confirmed with Enter to extraction, marking and the guarded run, and each stage
 * enables the button of the next. The folder backup stands apart from this path and touches
 * neither list_ nor the grid.
 */
#include "ui/CellWidth.h"
#include "U_syosi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "InitDialogs.h"
#include "frame/OpLog.h"
#include "ui/ClickLabel.h"
#include "ui/FormScaler.h"
#include "ui/GridPainter.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::init {
namespace {

// One width per grid column: the constructor indexes this list up to kSyosiColumns, so a new
// column needs an entry here and a header label in FormActivate.
const QList<int> kDesignWidths{15, 55, 88, 156, 94, 96, 99, 64, 64, 64};
constexpr int kDesignRowHeight = 18;
const QSize kDesignGrid(683, 221);

// The four collection folders of the backup, in the order they are copied.
const QStringList kSyosiFolders{QStringLiteral("\\LXBASEDAT\\ZBDATA"), QStringLiteral("\\LXBASEDAT\\ZLDATA"),
                                QStringLiteral("\\LXBASEDAT\\ZENTORY"), QStringLiteral("\\LXBASEDAT\\SENTORY")};

// The label belongs to parent, which deletes it. An empty hint, as the two select links pass,
// shows no tooltip.
ui::ClickLabel* Link(const QString& text, const QString& hint, QWidget* parent) {
  auto* l = new ui::ClickLabel(text, parent);
  l->setLinkStyle();
  l->setToolTip(hint);
  return l;
}

}  // namespace

// program is kept by reference and must outlive the dialog. remembering is kept as a function and
// asked again at each show and each finish, so a flag changed in between takes effect.
TSyosiDialog::TSyosiDialog(CInit& program, QWidget* parent, std::function<bool()> remembering)
    : QDialog(parent), program_(program), remembering_(std::move(remembering)) {
  setWindowTitle(QStringLiteral("初期化・蔵書書誌データ"));
  auto* root = new QVBoxLayout(this);
  root->addWidget(new QLabel(QStringLiteral("初期化を行う前に、他の端末を休止して下さい。"), this));
  LbkSyosi = Link(QStringLiteral("バックアップを実行"),
                  QStringLiteral("ZBDATA、ZLDATA、ZENTORY、SENTORY フォルダーを指定した場所にバックアップします。"), this);
  root->addWidget(LbkSyosi);

  auto* range = new QHBoxLayout;
  Estnum = new QLineEdit(this);
  Eednum = new QLineEdit(this);
  Bchdata = new QPushButton(QStringLiteral("データ抽出"), this);
  Bselagain = new QPushButton(QStringLiteral("再抽出"), this);
  range->addWidget(new QLabel(QStringLiteral("資料番号："), this));
  range->addWidget(Estnum);
  range->addWidget(new QLabel(QStringLiteral("～"), this));
  range->addWidget(Eednum);
  range->addWidget(Bchdata);
  range->addWidget(Bselagain);
  range->addStretch(1);
  root->addLayout(range);

  auto* counts = new QHBoxLayout;
  Lcyusyutu = new QLabel(this);
  Ltaisyou = new QLabel(this);
  Lselallkihon = Link(QStringLiteral("全て選択"), QString(), this);
  Ldelallkihon = Link(QStringLiteral("全て解除"), QString(), this);
  counts->addWidget(Lcyusyutu);
  counts->addWidget(Ltaisyou);
  counts->addStretch(1);
  counts->addWidget(Lselallkihon);
  counts->addWidget(Ldelallkihon);
  root->addLayout(counts);

  SGsyosi = new QTableWidget(kSyosiRows, kSyosiColumns, this);
  SGsyosi->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGsyosi->setSelectionMode(QAbstractItemView::SingleSelection);
  SGsyosi->verticalHeader()->hide();
  SGsyosi->verticalHeader()->setDefaultSectionSize(kDesignRowHeight);
  for (int c = 0; c < kSyosiColumns; ++c) SGsyosi->setColumnWidth(c, kDesignWidths[c]);
  // Must follow the width loop, which would otherwise put column 2 back to its design width of 88.
  KeepResultsWhole();
  SGsyosi->setColumnHidden(7, true);  // never filled
  // Every cell gets its item here because DrawRow writes through item() without a null check, and
  // QTableWidget returns null for a cell that was never set.
  for (int r = 0; r < kSyosiRows; ++r)
    for (int c = 0; c < kSyosiColumns; ++c) SGsyosi->setItem(r, c, new QTableWidgetItem);
  SGsyosi->setMinimumSize(kDesignGrid);
  root->addWidget(SGsyosi, 1);

  auto* run = new QGridLayout;
  Binitsyosi = new QPushButton(QStringLiteral("選択した書誌データを初期化"), this);
  Lsyori = new QLabel(this);
  Lerror = new QLabel(this);
  CBlog = new QComboBox(this);
  CBlog->setMinimumContentsLength(30);
  Bclose = new QPushButton(QStringLiteral("閉じる"), this);
  run->addWidget(Binitsyosi, 0, 0);
  run->addWidget(Lsyori, 0, 1);
  run->addWidget(Lerror, 0, 2);
  run->addWidget(CBlog, 0, 3);
  run->addWidget(Bclose, 0, 4);
  run->setColumnStretch(3, 1);
  root->addLayout(run);

  connect(Estnum, &QLineEdit::returnPressed, this, &TSyosiDialog::EstnumKeyPress);
  connect(Eednum, &QLineEdit::returnPressed, this, &TSyosiDialog::EednumKeyPress);
  connect(Bchdata, &QPushButton::clicked, this, &TSyosiDialog::BchdataClick);
  connect(Bselagain, &QPushButton::clicked, this, &TSyosiDialog::BselagainClick);
  // The column is dropped, so a click on any visible cell toggles the whole row.
  connect(SGsyosi, &QTableWidget::cellClicked, this, [this](int row, int) { SGsyosiClick(row); });
  connect(Lselallkihon, &ui::ClickLabel::clicked, this, &TSyosiDialog::LselallkihonClick);
  connect(Ldelallkihon, &ui::ClickLabel::clicked, this, &TSyosiDialog::LdelallkihonClick);
  connect(Binitsyosi, &QPushButton::clicked, this, &TSyosiDialog::BinitsyosiClick);
  connect(LbkSyosi, &ui::ClickLabel::clicked, this, &TSyosiDialog::LbkSyosiClick);
  connect(Bclose, &QPushButton::clicked, this, &QDialog::accept);
  // Enter in a number field belongs to that field, not to a default button of the dialog.
  for (QPushButton* b : {Bchdata, Bselagain, Binitsyosi, Bclose}) b->setAutoDefault(false);

  // Sets the starting state through the same path as the button. It draws rows and writes labels,
  // so all widgets and grid items must exist by now.
  BselagainClick();
  windowState_.Load(this, QStringLiteral("lxz_init_2"));
  // QDialog emits finished for accept and reject alike, so leaving with Escape saves the window
  // state just as the close button does.
  connect(this, &QDialog::finished, this, [this] {
    if (remembering_()) windowState_.Save(true);
  });
  auto* scaler = new ui::FormScaler(this);
  connect(scaler, &ui::FormScaler::ExitResize, this, &TSyosiDialog::ResizeKit1ExitResize);
  LX_NAME_CONTROLS(Estnum, Eednum, Bchdata, Bselagain, SGsyosi, Lselallkihon, Ldelallkihon, Binitsyosi, LbkSyosi,
                   Bclose, Lcyusyutu, Ltaisyou, Lsyori, Lerror, CBlog);
}

void TSyosiDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (remembering_()) ui::ApplyLabelDialogWindowState(windowState_);
  FormActivate();
}

void TSyosiDialog::FormActivate() {
  SGsyosi->setHorizontalHeaderLabels({QString(), QStringLiteral("番号"), QStringLiteral("登録状態"),
                                      QStringLiteral("タイトル"), QStringLiteral("購入書店"), QStringLiteral("受入費目"),
                                      QStringLiteral("受入年月日"), QString(), QString(), QString()});
}

void TSyosiDialog::ResetWindowState() { windowState_.Reset(); }

// The design sizes are passed in, not the current widths, so one resize does not build on the
// rounded result of the last. The state column is widened again afterwards, since scaling down
// could cut its text.
void TSyosiDialog::ResizeKit1ExitResize(double horizontal, double vertical) {
  ui::RescaleGrid(SGsyosi, kDesignGrid, kDesignWidths, kDesignRowHeight, horizontal, vertical,
                  ui::ScaleRounding::Nearest);
  KeepResultsWhole();
}

// The state column shows a row's result whole, the longest refusal too ("貸出データ読込失敗のため中止").
void TSyosiDialog::KeepResultsWhole() { ui::KeepColumnFor(SGsyosi, 2, LongestSyosiResultText()); }

// value and otherValue refer to startValue_ and endValue_, where 0 means not entered yet. Example:
// 500 entered as start finds the end at 0 and moves the focus there; 200 entered as end is below
// 500, so texts and values are swapped and the range becomes 200 to 500.
void TSyosiDialog::NumberEntered(QLineEdit* field, int& value, QLineEdit* other, const int& otherValue) {
  // Switched off first, so that each way out below leaves extraction disabled unless both numbers
  // prove usable.
  Bchdata->setEnabled(false);
  bool ok = false;
  value = field->text().trimmed().toInt(&ok);
  if (!ok) value = 0;
  if (otherValue == 0) {
    other->setFocus();
    return;
  }
  if (endValue_ < startValue_) {
    const QString text = Estnum->text();
    Estnum->setText(Eednum->text());
    Eednum->setText(text);
    std::swap(startValue_, endValue_);
  }
  // Text that is no number has become 0 and a negative number stays negative; either one keeps the
  // button off here.
  if (startValue_ >= 1 && endValue_ >= 1) {
    Bchdata->setEnabled(true);
    Bchdata->setFocus();
  }
}

void TSyosiDialog::EstnumKeyPress() { NumberEntered(Estnum, startValue_, Eednum, endValue_); }
void TSyosiDialog::EednumKeyPress() { NumberEntered(Eednum, endValue_, Estnum, startValue_); }

void TSyosiDialog::DrawRow(int index) {
  const SyosiRow& r = list_.row(index);
  for (int c = 0; c < kSyosiColumns; ++c) SGsyosi->item(index, c)->setText(r.cell(c));
}

// Painting is held back while all cells change, so the grid is repainted once and not cell by
// cell.
void TSyosiDialog::DrawRows() {
  SGsyosi->setUpdatesEnabled(false);
  for (int i = 0; i < kSyosiRows; ++i) DrawRow(i);
  SGsyosi->setUpdatesEnabled(true);
}

void TSyosiDialog::BchdataClick() {
  setCursor(Qt::WaitCursor);
  list_.Extract(startValue_, endValue_);
  unsetCursor();
  DrawRows();
  Lcyusyutu->setText(QStringLiteral("抽出数：") + QString::number(list_.extracted()));
  MarkingDone();
}

// The values must return to 0 together with the fields: NumberEntered takes a nonzero value as
// already entered and would not lead the user to the other field.
void TSyosiDialog::BselagainClick() {
  Estnum->clear();
  Eednum->clear();
  startValue_ = endValue_ = 0;
  list_.Clear();
  DrawRows();
  Lcyusyutu->setText(QStringLiteral("抽出数：0"));
  Ltaisyou->setText(QStringLiteral("初期化対象数：0"));
  Lsyori->setText(QStringLiteral("処理数：0"));
  Lerror->setText(QStringLiteral("エラー：0"));
  CBlog->clear();
  Bchdata->setEnabled(false);
  Binitsyosi->setEnabled(false);
  Estnum->setFocus();
}

// To be called after every change to the marks, because the target count and the run button are
// brought in line with list_ only here and in the reset.
void TSyosiDialog::MarkingDone() {
  Ltaisyou->setText(QStringLiteral("初期化対象数：") + QString::number(list_.marked()));
  Binitsyosi->setEnabled(list_.marked() >= 1);
}

void TSyosiDialog::SGsyosiClick(int row) {
  list_.Toggle(row);
  DrawRow(row);
  MarkingDone();
}

void TSyosiDialog::LselallkihonClick() {
  list_.SelectAll();
  DrawRows();
  MarkingDone();
}

void TSyosiDialog::LdelallkihonClick() {
  list_.DeselectAll();
  DrawRows();
  MarkingDone();
}

// The order matters: warning, question and login all come before the log entry and the first
// change to data, so stopping at any of them leaves list_ and the files as they were.
void TSyosiDialog::BinitsyosiClick() {
  ui::ShowMessage(this, kSyosiWarningText);
  if (ui::AskYesNo(this, kSyosiQuestionCaption, kSyosiQuestion) != ui::Answer::Yes) return;
  // The items' records are gone for good: the login of this menu's line again.
  if (!PassInitLogin(this, program_)) return;
  const QString event = frame::EventCode(kInitCode, 20);
  // Logged before the run, so the attempt is on record whatever the run then returns.
  frame::AppendOpLog(program_.session, 0, event, QStringLiteral("書誌ﾃﾞｰﾀ初期化"), QString());
  setCursor(Qt::WaitCursor);
  const QList<SyosiRowResult> results = list_.Initialise(program_.session);
  unsetCursor();
  int errors = 0;
  // Each result names its own row, which supplies the number for the log line and tells which grid
  // row to redraw.
  for (const SyosiRowResult& r : results) {
    CBlog->addItem(SyosiLogLine(list_.row(r.row).number, r));
    if (r.failed()) ++errors;
    DrawRow(r.row);
  }
  Lsyori->setText(QStringLiteral("処理数：") + QString::number(results.size()));
  Lerror->setText(QStringLiteral("エラー：") + QString::number(errors));
  if (errors > 0)
    frame::AppendOpLog(program_.session, 1, event, QStringLiteral("書誌ﾃﾞｰﾀ初期化失敗"),
                       QStringLiteral("処理数=%1　エラー=%2").arg(results.size()).arg(errors));
  // Off even if rows are still marked; the next change of marks decides again through MarkingDone.
  Binitsyosi->setEnabled(false);
}

// A cancelled choice ends here without a message. Otherwise the outcome comes back in message, so
// one box serves success and failure.
void TSyosiDialog::LbkSyosiClick() {
  QString listPath;
  if (!ChooseBackupList(this, listPath)) return;
  setCursor(Qt::WaitCursor);
  QString message;
  RunInitFolderBackup(program_, listPath, 0, kSyosiFolders, message);
  unsetCursor();
  ui::ShowMessage(this, message);
}

}  // namespace lx::init
