/*
 * Shows the program's user rows in one of two grids, for pupils or staff, and lets the user sort,
 * scroll, save, print or pick one. The rows live in the main window's program, not here: headings
 * have them refilled in a new order, ShowRows copies them into the grid, and a click passes the
 * row number back to fetch the entry. Which grid is in use is not stored but read from the
 * visibility of the staff panel, so Open must set that before anything else. Column widths are
 * measured once at construction and serve as the base for later scaling.
 */
#include "U_itiran.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <tuple>

#include "U_kuser.h"
#include "platform/ShellOpen.h"
#include "store/users/UserIndex.h"
#include "ui/CellWidth.h"
#include "ui/ClickLabel.h"
#include "ui/ColumnHeadings.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/SpreadsheetPrint.h"

namespace lx::kuser {

namespace {
// The grids' design size and the design widths of their data columns, chosen so that every data column lies
// inside the 413-pixel grid beside the vertical scroll bar: pupils 番号, ID, 年, 組, 席, 氏名, 状態; staff 番号,
// ID, 所属コード, 所属, 氏名, 状態.
constexpr int kGridWidth = 413, kGridHeight = 441;
// These add up to 390, as do the staff widths below, which leaves 23 of the 413 pixels for the
// scroll bar and frame. Widening one column here means narrowing another.
const int kPupilWidths[] = {36, 84, 32, 32, 32, 122, 52};
const int kStaffWidths[] = {36, 84, 44, 96, 88, 42};

// Makes a read-only grid of 1010 rows that selects whole rows. Only the leading columns named in
// `widths` are sized; the others keep Qt's default width. The hidden vertical header still governs
// the row height, which is why 18 is set on it.
QTableWidget* MakeGrid(QWidget* parent, int columns, std::initializer_list<int> widths) {
  auto* g = new QTableWidget(1010, columns, parent);
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  g->verticalHeader()->setDefaultSectionSize(18);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setFixedSize(kGridWidth, kGridHeight);
  int c = 0;
  for (const int w : widths) g->setColumnWidth(c++, w);
  return g;
}

// Clickable headings over the columns of `grid` that sort the list by `order`, in a strip above it.
ui::ColumnHeadings* SortHeadings(QTableWidget* grid, QWidget* parent,
                                 std::initializer_list<std::tuple<const char*, const char*, int, int>> heads,
                                 const std::function<void(int)>& click) {
  auto* strip = new ui::ColumnHeadings(grid, parent);
  for (const auto& [text, name, column, order] : heads) {
    auto* l = new ui::ClickLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setLinkStyle();
    // `order` is copied through an initializer because a structured binding cannot be captured by
    // name before C++20. Several headings may carry the same order: grade, class and seat all pass
    // 1 and so give the same sort.
    QObject::connect(l, &ui::ClickLabel::clicked, parent, [click, order = order] { click(order); });
    strip->Add(l, column);
  }
  return strip;
}
// The four arrows "∧∧", "∧", "∨", "∨∨" in a column beside a grid, named Ltop, Lup, Ldown, Lbtm + suffix.
QVBoxLayout* ArrowColumn(QWidget* parent, const QString& suffix, const std::function<void(int)>& click) {
  auto* column = new QVBoxLayout;
  const std::pair<const char*, const char*> arrows[] = {{"∧∧", "Ltop"}, {"∧", "Lup"}, {"∨", "Ldown"}, {"∨∨", "Lbtm"}};
  // The position in the table is the code passed on: 0 for the top arrow, then 1, 2 and 3 for the
  // bottom one. ArrowClick hands it to ListTopRow, so reordering the table changes what the arrows
  // do.
  for (int a = 0; a < 4; ++a) {
    auto* l = new ui::ClickLabel(QString::fromUtf8(arrows[a].first), parent);
    l->setLinkStyle();
    l->setObjectName(QString::fromLatin1(arrows[a].second) + suffix);
    QObject::connect(l, &ui::ClickLabel::clicked, parent, [click, a] { click(a); });
    column->addWidget(l);
  }
  column->addStretch(1);
  return column;
}
}  // namespace

TItiranDialog::TItiranDialog(TMainForm& main) : QDialog(&main), main_(main) {
  setWindowTitle(QStringLiteral("登録者一覧"));
  resize(480, 600);
  creationSize_ = size();
  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  Ltitle = new QLabel(this);
  Ltourokunum = new QLabel(this);
  Image1 = ui::GestureHintPicture(
      this, QStringLiteral("Windows Touch&Gesture のスペースです。Gesture=↓↑　動作＝グリッドの垂直スクロール／"
                           "Gesture=← →　動作＝グリッドの水平スクロール／Gesture=チェック　動作＝フォームを閉じる"));
  head->addWidget(Ltitle, 1);
  head->addWidget(Image1);
  head->addWidget(new QLabel(QStringLiteral("登録数："), this));
  head->addWidget(Ltourokunum);
  layout->addLayout(head);

  // Pupils.
  pupils_ = new QWidget(this);
  auto* pupils = pupils_;
  auto* pl = new QVBoxLayout(pupils);
  SGsdata = MakeGrid(pupils, 30, {kPupilWidths[0], kPupilWidths[1], kPupilWidths[2], kPupilWidths[3],
                                   kPupilWidths[4], kPupilWidths[5], kPupilWidths[6]});
  // "年：　組：  席：" heads the three columns of grade, class and seat, one label over each of them.
  pl->addWidget(SortHeadings(SGsdata, pupils,
                             {{"ＩＤ：", "LidS", 1, 0}, {"年：", "Lgcn", 2, 1}, {"組：", "Lgcn2", 3, 1},
                              {"席：", "Lgcn3", 4, 1}, {"氏名：", "LnmS", 5, 2}},
                             [this](int order) { HeadingClick(1, order); }));
  auto* pg = new QHBoxLayout;
  pg->addWidget(SGsdata, 1);
  pg->addLayout(ArrowColumn(pupils, QString(), [this](int a) { ArrowClick(a); }));
  pl->addLayout(pg, 1);
  pl->addWidget(new QLabel(QStringLiteral("「*未更新」と表示された利用者は、入学年度から判断して、未更新と思われる利用者です。"), pupils));
  layout->addWidget(pupils, 1);
  // Staff.
  Psyokuin = new QWidget(this);
  auto* tl = new QVBoxLayout(Psyokuin);
  SGtdata = MakeGrid(Psyokuin, 30, {kStaffWidths[0], kStaffWidths[1], kStaffWidths[2], kStaffWidths[3],
                                     kStaffWidths[4], kStaffWidths[5]});
  tl->addWidget(SortHeadings(SGtdata, Psyokuin, {{"ＩＤ：", "LidT", 1, 0}, {"所属：", "Lsyo", 3, 1}, {"氏名：", "LnmT", 4, 2}},
                             [this](int order) { HeadingClick(2, order); }));
  auto* tg = new QHBoxLayout;
  tg->addWidget(SGtdata, 1);
  tg->addLayout(ArrowColumn(Psyokuin, QStringLiteral("2"), [this](int a) { ArrowClick(a); }));
  tl->addLayout(tg, 1);
  layout->addWidget(Psyokuin, 1);
  // With the staff panel hidden, Kind() answers 1 until Open chooses otherwise.
  Psyokuin->hide();

  auto* out = new QHBoxLayout;
  Bfile = new QPushButton(QStringLiteral("ファイル出力"), this);
  Bprint = new QPushButton(QStringLiteral("書式印刷"), this);
  CBbar = new QCheckBox(QStringLiteral("バーコード付き"), this);
  CBpre = new QCheckBox(QStringLiteral("プレビューを表示"), this);
  auto* Lmacrodown = new ui::ClickLabel(QStringLiteral("印刷用マクロをダウンロード"), this);
  Lmacrodown->setLinkStyle();
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  for (QWidget* w : std::initializer_list<QWidget*>{Bfile, Bprint, CBbar, CBpre, Lmacrodown, close}) out->addWidget(w);
  layout->addLayout(out);

  connect(Bfile, &QPushButton::clicked, this, &TItiranDialog::BfileClick);
  connect(Bprint, &QPushButton::clicked, this, &TItiranDialog::BprintClick);
  connect(Lmacrodown, &ui::ClickLabel::clicked, this, &TItiranDialog::LmacrodownClick);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Both grids report to the same handler with the row alone, since the column clicked does not
  // matter and only one panel is shown at a time.
  for (QTableWidget* g : {SGsdata, SGtdata})
    connect(g, &QTableWidget::cellClicked, this, [this](int row, int) { GridClick(row); });
  auto* gestures = new ui::GestureArea(this, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiLeft, ui::sgiRight, ui::sgiUp,
                                               ui::sgiDown, ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  // Touch mode is read once, here; a change during the dialog's life does not switch the gestures
  // on or off.
  gestures->setActive(main_.program().session.touchMode == 1);
  connect(gestures, &ui::GestureArea::Gesture, this, &TItiranDialog::FormGesture);
  // The name columns take the longest name the user index keeps (ten full-width characters each side of the
  // blank), the staff's affiliation the longest the suite gives ("教科不明（未設定）"); the grids and the dialog
  // grow by what they gained. Again whenever the fonts grow (a zoom, before the grids are rescaled).
  for (QTableWidget* g : {SGsdata, SGtdata}) ui::WidenAgainOnChange(g, [this] { KeepListValuesWhole(); });
  // The larger gain of the two grids is used for both, so they stay equally wide. If the pupils'
  // name grew from 122 to 150 (28) and the staff columns from 96 to 110 and 88 to 116 (42), grown
  // is 42: the grids become 455 wide and the dialog 42 wider.
  const int grown = std::max(SGsdata->columnWidth(5) - kPupilWidths[5],
                             SGtdata->columnWidth(3) - kStaffWidths[3] + SGtdata->columnWidth(4) - kStaffWidths[4]);
  gridWidth_ = kGridWidth + grown;
  for (QTableWidget* g : {SGsdata, SGtdata}) g->setFixedWidth(gridWidth_);
  resize(width() + grown, height());
  // The design widths of the first 15 columns of both grids, taken when the dialog is made.
  for (QTableWidget* g : {SGsdata, SGtdata})
    for (int c = 0; c < 15; ++c) designWidths_.push_back(g->columnWidth(c));
  // The scaler takes the dialog size after the widening above, so that its factors relate to the
  // same layout as gridWidth_ and designWidths_.
  auto* ResizeKit1 = new ui::FormScaler(this, size());
  connect(ResizeKit1, &ui::FormScaler::ExitResize, this, &TItiranDialog::ResizeKit1ExitResize);
  place_.Load(this, QStringLiteral("lxz_kuser_4"));
  connect(this, &QDialog::finished, this, [this] { place_.Save(false); });
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TItiranDialog::FormActivate);
  LX_NAME_CONTROLS(Ltitle, Ltourokunum, Image1, SGsdata, Psyokuin, SGtdata, Bfile, Bprint, CBbar, CBpre, Lmacrodown,
                   ResizeKit1);
}

// isVisibleTo tells whether the panel would show if the dialog did. Plain isVisible would be false
// before exec, and Open, which fills the grid before that, would then treat staff as pupils.
int TItiranDialog::Kind() const { return Psyokuin->isVisibleTo(this) ? 2 : 1; }

QTableWidget* TItiranDialog::Grid() const { return Kind() == 2 ? SGtdata : SGsdata; }

// The order matters: the panel is switched first because ShowRows picks its grid and column count
// through Kind(), and exec comes last because it blocks until the dialog closes.
void TItiranDialog::Open(int kind, const QString& title) {
  // The staff panel's visibility decides the grid in use.
  Psyokuin->setVisible(kind == 2);
  pupils_->setVisible(kind != 2);
  Ltitle->setText(title);
  ShowRows();
  exec();
}

void TItiranDialog::FormActivate() {
  if (main_.program().session.touchMode == 1) Image1->show();
  ui::ApplyLabelDialogWindowState(place_);
}

// Blanks old text in both grids, then writes the current rows from the top. Without the blanking,
// a list of 30 shown after one of 50 would keep 20 stale lines below it. Each row needs at least 7
// values for pupils or 6 for staff, as they are read by index unchecked.
void TItiranDialog::ShowRows() {
  const auto& rows = main_.program().rows;
  for (QTableWidget* g : {SGsdata, SGtdata})
    for (int r = 0; r < 1005; ++r)
      for (int c = 0; c < 10; ++c)
        if (QTableWidgetItem* item = g->item(r, c)) item->setText(QString());
  QTableWidget* grid = Grid();
  const int columns = Kind() == 2 ? 6 : 7;
  for (size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < columns; ++c)
      grid->setItem(static_cast<int>(r), c, new QTableWidgetItem(rows[r][static_cast<size_t>(c)]));
  Ltourokunum->setText(QString::number(rows.size()));
}

// The program's rows are refilled in the new order before the redraw, which keeps a grid row and
// the row of the same number in the program in step; GridClick relies on that.
void TItiranDialog::HeadingClick(int kind, int order) {
  FillListGrids(main_.program(), kind, order);
  ShowRows();
}

// With Qt's scrolling by item, the bar's value is the number of the row at the top, so ListTopRow
// can work in rows. setValue clamps a result outside the bar's range.
void TItiranDialog::ArrowClick(int arrow) {
  QScrollBar* bar = Grid()->verticalScrollBar();
  bar->setValue(ListTopRow(arrow, bar->value(), static_cast<int>(main_.program().rows.size())));
}

// Hands the clicked user to the main window. The entry there is cleared before the row is read, so
// a nonzero result leaves it empty, shows a message and keeps the list open; only 0 fills the
// entry and closes the dialog.
void TItiranDialog::GridClick(int row) {
  EntryFields entry;
  main_.ClearEntry();
  if (TakeListRow(main_.program(), row, entry) != 0) {
    ui::ShowMessage(this, kBadListRowMessage);
    return;
  }
  main_.ShowEntry(entry);
  accept();
}

void TItiranDialog::BfileClick() {
  ui::FileDialogOptions o;
  o.defaultExt = QStringLiteral("csv");
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
  const ui::FileChoice c = ui::SaveFileDialog(this, o);
  // Cancelling the file choice ends here with nothing written and no message.
  if (!c.ok) return;
  const int result = SaveUserListFile(main_.program(), Kind(), c.path, Ltitle->text());
  if (result != 0) ui::ShowMessage(this, QStringLiteral(" 保存できませんでした！　err=") + QString::number(result));
  else ui::ShowMessage(this, c.path + QStringLiteral(" に保存しました。"));
}

// The workbook is opened only after its data file was written with result 0. On failure the code
// is appended to the message and the workbook stays closed.
void TItiranDialog::BprintClick() {
  const int result = WriteUserPrintData(main_.program(), Kind(), kPrintDataPath, Ltitle->text(), CBbar->isChecked(),
                                        CBpre->isChecked());
  if (result != 0) {
    ui::ShowMessage(this, kPrintDataFailedText + QString::number(result));
    return;
  }
  ui::OpenPrintWorkbookAfterNote(this, kPrintWorkbook, main_.program().session.spreadsheet);
}

void TItiranDialog::LmacrodownClick() {
  // The address depends on the spreadsheet set in the session, and is kept in openedAddress so it
  // can be read after the click.
  openedAddress = MacroDownloadAddress(main_.program().session.spreadsheet);
  platform::OpenAddress(openedAddress);
}

// Sizes are computed from the design values, not the current ones, so rounding does not build up
// over repeated zooms. At a factor of 1.5 both ways, a 32-pixel grade column becomes 48, a row 27,
// and the height 441 becomes 662. KeepListValuesWhole has to come last, as setting the widths
// would undo its widening.
void TItiranDialog::ResizeKit1ExitResize(double horizontal, double vertical) {
  QTableWidget* const grids[] = {SGsdata, SGtdata};
  for (int g = 0; g < 2; ++g) {
    QTableWidget* grid = grids[g];
    grid->setFixedSize(qRound(gridWidth_ * horizontal), qRound(kGridHeight * vertical));
    for (int c = 0; c < 15; ++c) grid->setColumnWidth(c, qRound(designWidths_[static_cast<size_t>(g * 15 + c)] * horizontal));
    grid->verticalHeader()->setDefaultSectionSize(qRound(18 * vertical));
  }
  KeepListValuesWhole();
}

// Each call passes a sample text for the column to hold, such as ten digits for an ID. The column
// numbers follow the order of the width tables, so moving a column there means changing its number
// here.
void TItiranDialog::KeepListValuesWhole() {
  for (QTableWidget* g : {SGsdata, SGtdata}) ui::KeepColumnFor(g, 1, QStringLiteral("0000000000"));
  ui::KeepColumnFor(SGsdata, 5, store::users::kWidestIndexedName);
  ui::KeepColumnFor(SGsdata, 6, QStringLiteral("*未更新"));
  ui::KeepColumnFor(SGtdata, 3, QStringLiteral("教科不明（未設定）"));
  ui::KeepColumnFor(SGtdata, 4, store::users::kWidestIndexedName);
}

// Each scroll step is held between 0 and the smaller of a fixed limit and the bar's own maximum.
// One step right from 0 aims for 5 but stops at 4, and one step left returns to 0. Down moves 22
// rows and stops at 988, which is 1010 rows less one step: from 980 it lands on 988, not 1002.
void TItiranDialog::FormGesture(int gesture) {
  QTableWidget* g = Grid();
  QScrollBar* across = g->horizontalScrollBar();
  QScrollBar* down = g->verticalScrollBar();
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: accept(); break;
    case ui::sgiRight: across->setValue(std::min(across->value() + 5, std::min(4, across->maximum()))); break;
    case ui::sgiLeft: across->setValue(std::max(0, across->value() - 5)); break;
    case ui::sgiDown: down->setValue(std::min(down->value() + 22, std::min(988, down->maximum()))); break;
    case ui::sgiUp: down->setValue(std::max(0, down->value() - 22)); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, creationSize_); break;
    default: break;
  }
}

}  // namespace lx::kuser
