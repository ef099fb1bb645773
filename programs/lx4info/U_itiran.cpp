/*
 * Shows a list of records in a sortable, scrollable grid and opens a clicked row in the detail
 * dialog. The opener hands the records to SetRecords, which passes them to the model; sorting
 * replaces the model's list with a reordered copy, and the grid reads its text from the model cell
 * by cell. Each record carries its file and record number in columns 8 and 9, so a row can still
 * be opened after any sort. The detail dialog must have been set, by the constructor or
 * SetSyousai, before a filled row is clicked. Buttons, labels and gestures scroll through
 * SetTopRow, SetLeftCol or the vertical scroll bar.
 */
#include "U_itiran.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "U_syousai.h"
#include "kiosk/KioskLoan.h"
#include "platform/CommaText.h"
#include "platform/TextCompare.h"
#include "search/KioskRecords.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "ui/ClickLabel.h"
#include "ui/ColumnHeadings.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/GridPainter.h"
#include "ui/MessageBox.h"
#include "ui/WindowPlace.h"

namespace lx::info {

namespace {
// Column widths in pixels at the 1002 x 583 design size, one for each of the kItiranColumns
// columns. The constructor indexes this list up to kItiranColumns - 1, so both must change
// together. ResizeKit1ExitResize scales from the same values.
const QList<int> kDesignWidths = {32, 79, 227, 173, 114, 57, 62, 72, 32, 32, 32, 32};
}

int ItiranModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // At least ten empty rows follow the last record: 200 records give 5010 rows, 5005 records give
  // 5015. The fixed minimum also keeps the range in SetTopRow valid when the list is empty.
  return std::max(kItiranMinimumRows, static_cast<int>(records_.size()) + 10);
}

int ItiranModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kItiranColumns; }

// Column c > 0 reads field c - 1 of the record. QList::value gives an empty string for a field the
// record lacks, so short records and the columns after the ninth show blank. An empty column 0
// therefore means that the row holds no record, and SGitiranClick relies on this.
QString ItiranModel::Cell(int row, int column) const {
  if (row < 0 || row >= records_.size() || column < 0 || column >= kItiranColumns) return QString();
  if (column == 0) return QString::number(row + 1);
  return records_[row].value(column - 1);
}

QVariant ItiranModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole) return QVariant();
  return Cell(index.row(), index.column());
}

// The reset tells the attached view that all indexes and the row count may have changed; replacing
// records_ without it would leave the view with stale rows.
void ItiranModel::SetRecords(const QList<ItiranRecord>& records) {
  beginResetModel();
  records_ = records;
  endResetModel();
}

// Each key is the chosen field, a comma and the whole joined record, paired with the record's old
// position. For column 2 the key starts with field 1, the title, and equal titles are then ordered
// by the rest of the key. Only the keys are sorted, and the records are copied once at the end by
// position. Descending order is the ascending result reversed, so records with equal keys change
// places too.
QList<ItiranRecord> SortItiranRecords(const QList<ItiranRecord>& records, int column, bool ascending) {
  QList<std::pair<QString, qsizetype>> keys;
  keys.reserve(records.size());
  for (qsizetype i = 0; i < records.size(); ++i)
    keys.append({records[i].value(column - 1) + QLatin1Char(',') + records[i].join(QLatin1Char(',')), i});
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return platform::CompareListText(a.first, b.first) < 0; });
  if (!ascending) std::reverse(keys.begin(), keys.end());
  QList<ItiranRecord> out;
  out.reserve(records.size());
  for (const auto& k : keys) out.append(records[k.second]);
  return out;
}

// Creates a ClickLabel and registers it under its name, which is how the text setters find it
// later. The constructor's static_casts to ClickLabel hold only because this method creates
// nothing else. The label has no parent yet; adding it to a layout or to the headings has to
// follow.
QLabel* TItiranDialog::Label(const QString& name, const QString& text) {
  auto* l = new ui::ClickLabel(text);
  l->setObjectName(name);
  labels_.insert(name, l);
  return l;
}

TItiranDialog::TItiranDialog(CInfo& program, TSyousaiDialog* syousai, QWidget* parent)
    : QDialog(parent), program_(program), syousai_(syousai) {
  setObjectName(QStringLiteral("TItiranDialog"));
  setWindowTitle(QStringLiteral("インフォメーション・検索一覧"));
  resize(1002, 583);
  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(Label(QStringLiteral("Ltitle"), QStringLiteral("資料一覧")));
  head->addWidget(Label(QStringLiteral("Lkey"), QStringLiteral("検索キー：")));
  head->addWidget(Lkeyword = Label(QStringLiteral("Lkeyword"), QStringLiteral("＊＊＊")));
  head->addStretch();
  head->addWidget(Lhitnum = Label(QStringLiteral("Lhitnum"), QStringLiteral("0")));
  head->addWidget(Label(QStringLiteral("Lsatu"), QStringLiteral("冊")));
  head->addWidget(Label(QStringLiteral("Lmitukari"), QStringLiteral("見つかりました。")));
  head->addWidget(Image1 = Label(QStringLiteral("Image1"), QStringLiteral("↓↑")));
  head->addWidget(Image2 = Label(QStringLiteral("Image2"), QStringLiteral("← →")));
  for (QLabel* image : {Image1, Image2}) {
    image->setToolTip(QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= ↓↑　動作＝グリッドの垂直スクロール"));
    image->hide();
  }
  head->addWidget(BBclose = new QPushButton(QStringLiteral("閉じる")));
  BBclose->setObjectName(QStringLiteral("BBclose"));
  top->addLayout(head);

  auto* middle = new QHBoxLayout;
  model_ = new ItiranModel(this);
  SGitiran = new QTableView;
  SGitiran->setObjectName(QStringLiteral("SGitiran"));
  SGitiran->setModel(model_);
  SGitiran->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGitiran->setSelectionMode(QAbstractItemView::SingleSelection);
  SGitiran->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGitiran->horizontalHeader()->hide();
  SGitiran->verticalHeader()->hide();
  SGitiran->verticalHeader()->setDefaultSectionSize(20);
  SGitiran->setToolTip(QStringLiteral("ヒットしている資料の一覧です。"));
  for (int c = 0; c < kItiranColumns; ++c) SGitiran->setColumnWidth(c, kDesignWidths[c]);
  ui::PaintRowsShaded(SGitiran, ui::ShadedRows::Odd);
  connect(SGitiran, &QTableView::clicked, this, [this](const QModelIndex& i) { SGitiranClick(i.row()); });
  auto* titles = new ui::ColumnHeadings(SGitiran, this);
  // Captions and hints are matched by position with grid columns 0 to 7. The columns after them
  // have no heading, among them 8 and 9 with the place of the record.
  const QStringList captions = {QStringLiteral("番号："),     QStringLiteral("登録番号："), QStringLiteral("タイトル："),
                                QStringLiteral("シリーズ："), QStringLiteral("著者："),     QStringLiteral("分類番号："),
                                QStringLiteral("出版年："),   QStringLiteral("受入年月日：")};
  const QStringList hints = {QStringLiteral("ばんごう"), QStringLiteral("とうろくばんごう|登録番号でソートします。（昇順・降順）"),
                             QStringLiteral("本のなまえ|書名でソートします。（昇順・降順）"),
                             QStringLiteral("シリーズでソートします。（昇順・降順）"),
                             QStringLiteral("ちょしゃ、本をかいた人|著者でソートします。（昇順・降順）"),
                             QStringLiteral("ぶんるいばんごう|分類番号でソートします。（昇順・降順）"),
                             QStringLiteral("しゅっぱんねん|出版年でソートします。（昇順・降順）"),
                             QStringLiteral("うけいれねんがっぴ、この本をかった日|受入年月日でソートします。（昇順・降順）")};
  for (int c = 0; c < 8; ++c) {
    auto* l = static_cast<ui::ClickLabel*>(Label(c == 0 ? QStringLiteral("Lban") : QStringLiteral("Ls%1").arg(c), captions[c]));
    // Only the part of the hint before the bar becomes the tooltip; a hint without a bar is used
    // whole.
    l->setToolTip(hints[c].section(QLatin1Char('|'), 0, 0));
    if (c > 0) {
      l->setCursor(Qt::PointingHandCursor);
      // Heading c sorts grid column c, but Ls1Click counts from 0: Ls1 over column 1 passes 0, Ls7
      // passes 6. The running number in column 0 belongs to the row, not the record, so it has no
      // sort.
      connect(l, &ui::ClickLabel::clicked, this, [this, c] { Ls1Click(c - 1); });
    }
    titles->Add(l, c);
  }

  top->addWidget(titles);
  middle->addWidget(SGitiran);
  auto* scroll = new QVBoxLayout;
  const std::pair<const char*, const char*> scrolls[] = {{"Ltop", "〓"}, {"Lup", "▲"}, {"Ldown", "▼"}, {"Lbtm", "〓"}};
  for (const auto& [name, text] : scrolls) {
    auto* l = static_cast<ui::ClickLabel*>(Label(QString::fromLatin1(name), QString::fromUtf8(text)));
    l->setCursor(Qt::PointingHandCursor);
    scroll->addWidget(l);
  }
  scroll->addStretch();
  connect(static_cast<ui::ClickLabel*>(labels_.value(QStringLiteral("Ltop"))), &ui::ClickLabel::clicked, this, &TItiranDialog::LtopClick);
  connect(static_cast<ui::ClickLabel*>(labels_.value(QStringLiteral("Lup"))), &ui::ClickLabel::clicked, this, &TItiranDialog::LupClick);
  connect(static_cast<ui::ClickLabel*>(labels_.value(QStringLiteral("Ldown"))), &ui::ClickLabel::clicked, this, &TItiranDialog::LdownClick);
  connect(static_cast<ui::ClickLabel*>(labels_.value(QStringLiteral("Lbtm"))), &ui::ClickLabel::clicked, this, &TItiranDialog::LbtmClick);
  middle->addLayout(scroll);
  top->addLayout(middle);

  connect(BBclose, &QPushButton::clicked, this, &QDialog::close);
  gestures = new ui::GestureArea(this, {ui::sgiDown, ui::sgiUp, ui::sgiRight, ui::sgiLeft, ui::sgiChevronDown,
                                        ui::sgiSemiCircleRight, ui::sgiSemiCircleLeft, ui::sgiCheck});
  connect(gestures, &ui::GestureArea::Gesture, this, &TItiranDialog::FormGesture);
  auto* scaler = new ui::FormScaler(this, QSize(1002, 583));
  connect(scaler, &ui::FormScaler::ExitResize, this, &TItiranDialog::ResizeKit1ExitResize);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TItiranDialog::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  // The size before any scaling is kept as the reference for the zoom gesture in FormGesture.
  design_ = size();
  ui::CenterOnScreen(this);
}

void TItiranDialog::SetRecords(const QList<ItiranRecord>& records, const QString& keyword) {
  model_->SetRecords(records);
  Lkeyword->setText(keyword);
  // The number of real records is kept apart because the model's row count includes the empty
  // rows; LbtmClick needs the real end of the list.
  hitCount = static_cast<int>(records.size());
  Lhitnum->setText(QString::number(hitCount));
  SetTopRow(0);
}

// rowAt gives -1 when no row lies at the top edge, which is reported as row 0.
int TItiranDialog::TopRow() const { return SGitiran->rowAt(0) < 0 ? 0 : SGitiran->rowAt(0); }
void TItiranDialog::SetTopRow(int row) {
  row = std::clamp(row, 0, model_->rowCount() - 1);
  SGitiran->verticalScrollBar()->setValue(row);
  SGitiran->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtTop);
}
int TItiranDialog::LeftCol() const { return SGitiran->columnAt(0) < 0 ? 0 : SGitiran->columnAt(0); }
void TItiranDialog::SetLeftCol(int column) {
  column = std::clamp(column, 0, kItiranColumns - 1);
  SGitiran->scrollTo(model_->index(TopRow(), column), QAbstractItemView::PositionAtTop);
  SGitiran->horizontalScrollBar()->setValue(SGitiran->columnViewportPosition(column) + SGitiran->horizontalScrollBar()->value());
}

void TItiranDialog::FormActivate() {
  const bool touch = program_.session.touchMode == 1;
  if (touch) {
    Image1->show();
    Image2->show();
  }
  // Set on every activation, so the gesture area follows the session's touch mode as it is now.
  gestures->setActive(touch);
  PlaceKioskWindow(program_.windows, kItiranWindow, this);
}

bool TItiranDialog::FormCloseQuery() {
  // The kiosk's common leaving step receives the closed callback. This handler returns true in
  // every case, so it does not hold the dialog open.
  LeaveKioskDialog(program_, kItiranWindow, this, closed);
  return true;
}

void TItiranDialog::FormGesture(int gesture) {
  if (CloseOnGesture(this, gesture)) return;
  switch (gesture) {
    case ui::sgiLeft:
      SetLeftCol(std::max(0, LeftCol() - 5));
      return;
    case ui::sgiRight:
      // Five columns per gesture, with column 6 as the furthest left edge: from 0 the steps go to
      // 5 and then 6, and back from 6 to 1 and then 0.
      SetLeftCol(std::min(6, LeftCol() + 5));
      return;
    default:
      // 20 rows on or back, down to the last screenful of rows whatever the list's length; and the zoom.
      ui::ZoomOrRowGesture(this, gesture, design_, SGitiran->verticalScrollBar(), 20, model_->rowCount() - 21);
  }
}

int TItiranDialog::SGitiranClick(int row) {
  // Clicks on the empty rows below the records end here, before any file is read.
  if (model_->Cell(row, 0).isEmpty()) return 1;
  // The place comes from the row's own fields, not from the row number, which changes with each
  // sort.
  const int f = platform::FieldInt(model_->Cell(row, 8));
  const int r = platform::FieldInt(model_->Cell(row, 9));
  QString basic;
  // The basic record is read before the detail fields are cleared, so a failed read leaves the
  // detail dialog as it was.
  if (store::ReadBsyosiRecord(f, r, basic) != 0) {
    ui::ShowMessage(this, QStringLiteral("指定の書誌エントリーから書誌データをリードできませんでした！"));
    return -1;
  }
  syousai_->ClearSyousaiFields();
  search::KioskDetail detail;
  search::ShowBsyosiDetail(store::RecordBody(basic), detail);
  search::DetailFields holdingFields;
  QString holding;
  // A holding record that cannot be read is not an error: holdingFields stays empty and the detail
  // opens without it.
  if (store::ReadLsyosiRecord(f, r, holding) == 0) search::ShowLsyosiDetail(store::RecordBody(holding), 0, holdingFields);
  syousai_->ShowDetail(detail, holdingFields);
  syousai_->Lznum->setText(model_->Cell(row, 1));
  syousai_->Lkeyword->setText(Lkeyword->text());
  // File and record number are joined into one number: file 2, record 15 gives 2015.
  syousai_->Lsentory->setText(QString::number(f * 1000 + r));
  // The current opener has to be remembered before it is overwritten with 4, otherwise it would be
  // lost.
  program_.rememberedOpener = program_.openerPage;
  program_.openerPage = 4;
  kiosk::KioskLending lending(program_.session);
  lending.lending.rootMoved = program_.kasiDirMarker;
  store::lending::KasiRecord record;
  const int s = kiosk::ReadKioskKasiRecord(lending.lending, f, r, &record);
  syousai_->Lkasidasi->setText(kiosk::KioskLendingStatusText(s, record));
  // Runs modally, so 0 is returned only after the detail dialog has closed.
  syousai_->exec();
  return 0;
}

void TItiranDialog::Ls1Click(int k) {
  if (k < 0 || k > 6) return;
  // Each title keeps its own direction. From 0 the first click makes it 1 and sorts ascending, the
  // next one descending; the other titles' tags stay as they are.
  sortTags[static_cast<size_t>(k)] = sortTags[static_cast<size_t>(k)] == 0 ? 1 : 0;
  model_->SetRecords(SortItiranRecords(model_->records(), k + 1, sortTags[static_cast<size_t>(k)] == 1));
}

void TItiranDialog::LtopClick() { SetTopRow(0); }
void TItiranDialog::LupClick() { SetTopRow(std::max(0, TopRow() - 20)); }
void TItiranDialog::LdownClick() { SetTopRow(TopRow() + 20); }
// Leaves the last 18 records in view: 100 hits put row 82 at the top, and fewer than 18 start at
// row 0.
void TItiranDialog::LbtmClick() { SetTopRow(std::max(0, hitCount - 18)); }

void TItiranDialog::ResizeKit1ExitResize(double x, double y) {
  // The grid size, column widths and row height passed here are the unscaled design values, so
  // repeated resizing does not add up rounding errors.
  ui::RescaleGrid(SGitiran, QSize(845, 441), kDesignWidths, 20, x, y);
}

void TItiranDialog::SetDefaultItiranTexts() {
  for (const ScreenText& t : ItiranTexts()) {
    // An entry without a control name stands for the window title. Names found neither here nor in
    // labels_ give a null pointer and are skipped.
    if (t.control.isEmpty()) setWindowTitle(t.jr);
    else if (t.control == QLatin1String("BBclose")) BBclose->setText(t.jr);
    else if (QLabel* l = labels_.value(t.control)) l->setText(t.jr);
  }
}

// Walks the same entries as the default texts but takes each caption from the table by the entry's
// code. The window title keeps the built-in text.
void TItiranDialog::SetCustomItiranTexts(const SettingsTable& table) {
  for (const ScreenText& t : ItiranTexts()) {
    if (t.control.isEmpty()) setWindowTitle(t.jr);
    else if (t.control == QLatin1String("BBclose")) BBclose->setText(table.value(t.code));
    else if (QLabel* l = labels_.value(t.control)) l->setText(table.value(t.code));
  }
}

}  // namespace lx::info
