// The order list: drawing, picking a row in each mode, scrolling and gestures, the sorts, the renumberings
// and receiving (the receive list and the hand-off to holdings registration).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "OrderSheets.h"
#include "U_denpyou.h"
#include "U_hat.h"
#include "frame/KidouRecord.h"
#include "frame/ProgramStart.h"
#include "platform/Launch.h"
#include "ui/CellWidth.h"
#include "ui/ClickLabel.h"
#include "ui/GridPainter.h"
#include "ui/GridScroll.h"
#include "ui/Gestures.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"

namespace lx::hat {

namespace {

const QList<int> kListWidths{62, 73, 95, 97, 161, 111, 75, 83, 53, 54, 96, 97, 61, 98, 99, 98, 99, 98, 64, 64};

// Striped rows (the first order row tinted), a deleted order's status in red.
class OrderCellPainter : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString text = index.data().toString();
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? option.palette.highlight()
                                            : QBrush(index.row() % 2 == 0 ? ui::kListShade : QColor(Qt::white)));
    const bool deleted = index.column() == store::kOrderStatus && text.startsWith(u'9');
    painter->setPen(deleted ? QColor(Qt::red) : (selected ? option.palette.highlightedText().color() : QColor(Qt::black)));
    painter->drawText(option.rect.adjusted(ui::kPlainCellOffset, ui::kPlainCellOffset, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return ui::PlainCellSize(option, index.data().toString());
  }
};

ui::ClickLabel* ScrollLabel(const QString& text, const QString& hint, QWidget* parent) {
  auto* l = new ui::ClickLabel(text, parent);
  l->setCursor(Qt::PointingHandCursor);
  ui::SetHint(l, hint);
  return l;
}

}  // namespace

void TMainForm::BuildList(QWidget* parent) {
  auto* box = new QGroupBox(QStringLiteral("発注帳簿一覧"), parent);
  auto* v = new QVBoxLayout(box);
  auto* head = new QHBoxLayout;
  CBdelmode = new QCheckBox(QStringLiteral("削除モード"), box);
  CBdelmode->setObjectName(QStringLiteral("CBdelmode"));
  ui::SetHint(CBdelmode, QStringLiteral("チェックを付けると「削除モード」になり、クリックした発注データは、直ちに削除データとなります。再度クリックすると、解除されます。"));
  Breturn = new QPushButton(QStringLiteral("伝票画面に戻る"), box);
  Breturn->setObjectName(QStringLiteral("Breturn"));
  Breturn->hide();
  Lsortmode = new QLabel(SortModeLabel(0), box);
  Lsortmode->setObjectName(QStringLiteral("Lsortmode"));
  Lsortmode->setStyleSheet(QStringLiteral("color:red;"));
  head->addWidget(CBdelmode);
  head->addWidget(Breturn);
  head->addStretch();
  head->addWidget(Lsortmode);
  v->addLayout(head);
  auto* mid = new QHBoxLayout;
  SGdata = new QTableView(box);
  SGdata->setObjectName(QStringLiteral("SGdata"));
  SGmodel = new OrderGridModel(program_.book, SGdata);
  SGdata->setModel(SGmodel);
  SGdata->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGdata->setSelectionMode(QAbstractItemView::SingleSelection);
  SGdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGdata->setItemDelegate(new OrderCellPainter(SGdata));
  SGdata->verticalHeader()->setDefaultSectionSize(18);
  SGdata->verticalHeader()->hide();
  for (int c = 0; c < kListWidths.size(); ++c) SGdata->setColumnWidth(c, kListWidths[c]);
  ui::KeepColumnFor(SGdata, store::kOrderIsbn, kLongestIsbn);
  designWidths_ = kListWidths;
  ui::SetHint(SGdata, QStringLiteral("データをクリックすると、画面上の編集領域にデータ抽出され「変更」「削除」が可能になります。"));
  mid->addWidget(SGdata, 1);
  auto* side = new QVBoxLayout;
  Ltoprow = ScrollLabel(QStringLiteral("＝∧"), QStringLiteral("グリッドの表示を、先頭に移動します。"), box);
  Luprow = ScrollLabel(QStringLiteral("∧"), QStringLiteral("ページアップ"), box);
  Ldownrow = ScrollLabel(QStringLiteral("∨"), QStringLiteral("ページダウン"), box);
  Lbtmrow = ScrollLabel(QStringLiteral("∨＝"), QStringLiteral("グリッドの表示を、最後尾に移動します。"), box);
  for (QWidget* w : std::initializer_list<QWidget*>{Ltoprow, Luprow, Ldownrow, Lbtmrow}) side->addWidget(w);
  side->addStretch();
  mid->addLayout(side);
  receiveRoom_ = mid;
  v->addLayout(mid, 1);
  auto* bottom = new QHBoxLayout;
  Lleft = ScrollLabel(QStringLiteral("≪"), QStringLiteral("グリッドの表示を、左橋に移動します。"), box);
  Lright = ScrollLabel(QStringLiteral("≫"), QStringLiteral("グリッドの表示を、右端に移動します。"), box);
  Bsave = new QPushButton(QStringLiteral("変更を保存"), box);
  Bsave->setObjectName(QStringLiteral("Bsave"));
  ui::SetHint(Bsave, QStringLiteral("発注データを保存します。右のチェックボックスにチェックを付けると、指定項目を除外して保存します。"));
  CBdeldel = new QCheckBox(QStringLiteral("削除データを除去して保存"), box);
  CBdeldel->setObjectName(QStringLiteral("CBdeldel"));
  ui::SetHint(CBdeldel, QStringLiteral("削除指定したデータは、ここにチェックを付けて保存しなければ、実際には削除されません。"));
  CBdeluke = new QCheckBox(QStringLiteral("受入済データを除去して保存"), box);
  CBdeluke->setObjectName(QStringLiteral("CBdeluke"));
  ui::SetHint(CBdeluke, QStringLiteral("受入済みのデータを、発注帳簿から削除する場合にチェックを付けて下さい。"));
  BBclose = new QPushButton(QStringLiteral("閉じる"), box);
  BBclose->setObjectName(QStringLiteral("BBclose"));
  bottom->addWidget(Lleft);
  bottom->addWidget(Lright);
  bottom->addStretch();
  bottom->addWidget(Bsave);
  bottom->addWidget(CBdeldel);
  bottom->addWidget(CBdeluke);
  bottom->addStretch();
  bottom->addWidget(BBclose);
  v->addLayout(bottom);
  static_cast<QVBoxLayout*>(parent->layout())->addWidget(box, 1);

  connect(SGdata, &QTableView::clicked, this, [this] { SGdataClick(); });
  connect(Ltoprow, &ui::ClickLabel::clicked, this, &TMainForm::LtoprowClick);
  connect(Luprow, &ui::ClickLabel::clicked, this, &TMainForm::LuprowClick);
  connect(Ldownrow, &ui::ClickLabel::clicked, this, &TMainForm::LdownrowClick);
  connect(Lbtmrow, &ui::ClickLabel::clicked, this, &TMainForm::LbtmrowClick);
  connect(Lleft, &ui::ClickLabel::clicked, this, &TMainForm::LleftClick);
  connect(Lright, &ui::ClickLabel::clicked, this, &TMainForm::LrightClick);
  connect(Bsave, &QPushButton::clicked, this, &TMainForm::BsaveClick);
  connect(CBdeldel, &QCheckBox::clicked, this, &TMainForm::CBdeldelClick);
  connect(CBdeluke, &QCheckBox::clicked, this, &TMainForm::CBdeldelClick);
  connect(CBdelmode, &QCheckBox::clicked, this, &TMainForm::CBdelmodeClick);
  connect(BBclose, &QPushButton::clicked, this, [this] { close(); });
  connect(Breturn, &QPushButton::clicked, this, &TMainForm::BreturnClick);
}

void TMainForm::FillPanelFromRow(int row) {
  const OrderEntry e = OrderEntry::FromCells(program_.book.rows[row].cells);
  Ehnum->setText(e.number);
  CBstate->setEditText(e.status);
  CBmise->setEditText(e.bookshop);
  Eisbn->setText(e.isbn);
  Etitle->setText(e.title);
  Esr->setText(e.series);
  Ewriter->setText(e.author);
  Epubc->setText(e.publisher);
  Epuby->setText(e.year);
  Eteika->setText(e.price);
  CBhimoku->setEditText(e.himoku);
  CBsiryou->setEditText(e.siryou);
  Ebunrui->setText(e.bunrui);
  LsyosiID->setText(e.syosiId);
  Lhatdate->setText(e.orderDate);
  Lukedate->setText(e.acceptDate);
  Lhatdate->show();
  Lukedate->show();
}

void TMainForm::UpdateReceiveCount() {
  Lukeirecount->setText(QString::number(LBukeire->count()) + QStringLiteral(" 件"));
}

void TMainForm::SGdataClick() {
  CHat& p = program_;
  const int r = SGdata->currentIndex().row();
  const bool isOrder = r >= 0 && r < p.book.rows.size();
  if (CBdelmode->isChecked()) {
    // A row without an order is not part of the table: nothing to mark there.
    if (isOrder) {
      QString& status = p.book.rows[r].cells[store::kOrderStatus];
      status = ToggledDeleteStatus(status);
    }
    p.changed = true;
    for (QWidget* w : std::initializer_list<QWidget*>{CBstate, Bkousin, Badd, Bdel}) w->setEnabled(false);
    Bsave->setEnabled(true);
    RefreshGrid();
    return;
  }
  if (!isOrder || p.book.rows[r].cells[store::kOrderNumber].isEmpty()) {
    if (CBmise->currentText().isEmpty()) CBmise->setFocus();
    else Eisbn->setFocus();
    return;
  }
  const QStringList& cells = p.book.rows[r].cells;
  if (sheetPick_) {
    DenpyouDialog->AddPickLine(PickSheetLine(cells));
    return;
  }
  FillPanelFromRow(r);
  pickedId_ = p.book.rows[r].id;
  const QString line = OrderReceiveLine(cells);
  if (receiveSelection_) {
    QStringList items;
    for (int i = 0; i < LBukeire->count(); ++i) items << LBukeire->item(i)->text();
    InsertSorted(items, line);
    DropRepeatedLines(items);
    LBukeire->clear();
    LBukeire->addItems(items);
    UpdateReceiveCount();
    return;
  }
  LBukeire->clear();
  LBukeire->addItem(line);
  SetEditButtons(true);
}

// ---- scrolling, gestures, rescaling -------------------------------------------------------------------

void TMainForm::LtoprowClick() { ui::SetTopRow(SGdata, 0); }
void TMainForm::LuprowClick() { ui::SetTopRow(SGdata, std::max(0, ui::TopRow(SGdata) - 12)); }
void TMainForm::LdownrowClick() { ui::SetTopRow(SGdata, std::min(ui::TopRow(SGdata) + 12, 2989)); }

void TMainForm::LbtmrowClick() {
  const int orders = int(program_.book.rows.size());
  if (orders >= kOrderGridRows) return;  // every row holds an order: the view stays
  ui::SetTopRow(SGdata, std::max(0, orders - 8));
}

void TMainForm::LleftClick() { ui::SetLeftCol(SGdata, 0); }
void TMainForm::LrightClick() { ui::SetLeftCol(SGdata, 5); }

void TMainForm::FormGesture(int g) {
  if (g == ui::sgiCheck || g == ui::sgiChevronDown) close();
  if (g == ui::sgiLeft) ui::SetLeftCol(SGdata, std::max(0, ui::LeftCol(SGdata) - 6));
  if (g == ui::sgiRight) ui::SetLeftCol(SGdata, std::min(ui::LeftCol(SGdata) + 6, 13));
  if (g == ui::sgiDown) ui::SetTopRow(SGdata, std::min(ui::TopRow(SGdata) + 11, 2987));
  if (g == ui::sgiUp) ui::SetTopRow(SGdata, std::max(0, ui::TopRow(SGdata) - 11));
  if (g == ui::sgiSemiCircleRight) ui::ZoomWindowIn(this);
  if (g == ui::sgiSemiCircleLeft) ui::ZoomWindowOut(this, designSize_);
}

void TMainForm::ResizeKit1ExitResize(double x, double y) {
  ui::RescaleGrid(SGdata, QSize(1005, 268), designWidths_, 18, x, y, ui::ScaleRounding::Nearest);
  ui::KeepColumnFor(SGdata, store::kOrderIsbn, kLongestIsbn);
}

// ---- sorts and renumbering -------------------------------------------------------------------------------

void TMainForm::N23Click(int mode) {
  for (int m = 0; m < 8; ++m) Sort[m]->setChecked(m == mode);
  sortMode_ = mode;
  Lsortmode->setText(SortModeLabel(mode));
  SortOrderTable(program_.book, mode);
  RefreshGrid();
}

void TMainForm::N52Click() {
  RenumberOrders(program_.book);
  ui::ShowMessage(this, QStringLiteral("発注番号を１番からの連番に再指定しました。\n以前の番号は、旧番号欄を見て下さい。\n＜変更を保存＞で有効となります。"));
  MarkChanged();
  RefreshGrid();
}

void TMainForm::N53Click() {
  program_.nextOrderNumber = RenumberRemoving(program_.book, false);
  Ehnum->setText(QString::number(program_.nextOrderNumber));
  ui::ShowMessage(this, QStringLiteral("削除データを消去し、発注番号を１番からの連番に再指定しました。\n以前の番号は、旧番号欄を見て下さい。\n＜変更を保存＞で有効となります。"));
  MarkChanged();
  RefreshGrid();
}

void TMainForm::N54Click() {
  program_.nextOrderNumber = RenumberRemoving(program_.book, true);
  Ehnum->setText(QString::number(program_.nextOrderNumber));
  ui::ShowMessage(this, QStringLiteral("削除データと受入済みデータを消去し、発注番号を１番からの連番に再指定しました。\n以前の番号は、旧番号欄を見て下さい。\n＜変更を保存＞で有効となります。"));
  MarkChanged();
  RefreshGrid();
}

// ---- receiving -------------------------------------------------------------------------------------------

void TMainForm::N36Click() {
  receiveSelection_ = true;
  LBukeire->clear();
  Lukeirecount->setText(QStringLiteral("0"));
  Pukeire->show();
}

void TMainForm::BsbcloseClick() {
  receiveSelection_ = false;
  Pukeire->hide();
  ClearEntryPanel();
}

void TMainForm::LBukeireClick() { Bseldel->setEnabled(true); }

void TMainForm::BseldelClick() {
  delete LBukeire->takeItem(LBukeire->currentRow());
  Bseldel->setEnabled(false);
  UpdateReceiveCount();
}

void TMainForm::BukeireallClick() {
  CHat& p = program_;
  if (p.changed && SaveOrders() != 0) {
    // Registration would record receipts for orders this terminal could not store: stop here.
    ui::ShowMessage(this, kHandoffNotSavedText);
    return;
  }
  QStringList lines;
  for (int i = 0; i < LBukeire->count(); ++i) lines << LBukeire->item(i)->text();
  const auto afterFailure = [this, &p] {
    Ehnum->setText(QString::number(p.nextOrderNumber));
    ClearLookedUpFields();
    for (QWidget* w : std::initializer_list<QWidget*>{Bkousin, Bdel, Badd}) w->setEnabled(false);
    Eisbn->setFocus();
    Bukeire->hide();
  };
  if (WriteReceiveHandoff(lines) != 0) {
    ui::ShowMessage(this, QStringLiteral("発注仮データを出力できませんでした！"));
    HatLog(p.session, 1, 6, QStringLiteral("書誌登録呼出失敗"), QStringLiteral("-1"));
    afterFailure();
    return;
  }
  HatLog(p.session, 0, 999, QStringLiteral("終了"), frame::kNoDetail);
  HatLog(p.session, 0, 5, QStringLiteral("書誌登録呼出"), frame::kNoDetail);
  if (!p.startFolder.isEmpty()) QDir::setCurrent(p.startFolder);
  // Registration takes this program's place: its launch-record line goes first, and comes back if the
  // start fails.
  frame::UpdateKidouRecord(p.session, p.session.terminalNumber, 302, 0, QString());
  const int rc = platform::StartProgram(QStringLiteral("lx4ztouroku"), QStringLiteral("z"), platform::StartKind::InPlace);
  frame::UpdateKidouRecord(p.session, p.session.terminalNumber, 302, 1, kHatCaption);
  ui::ShowMessage(this, QStringLiteral("｛書誌登録｝を起動できませんでした！"));
  HatLog(p.session, 1, 6, QStringLiteral("書誌登録起動失敗"), QString::number(rc));
  afterFailure();
}

}  // namespace lx::hat
