/*
 * Builds the budget window of the program and drives it: the figures live in the program object's
 * tables, the handlers change them there, and ShowTables copies them into the grids, so a grid is
 * a picture of the tables and not a source, apart from the targets row, which is typed into
 * directly. Choosing a year reads that year's figures; a tally replaces them on a worker thread
 * and then shows the allocation, the result panel and the save button. Entries of the budget panel
 * change the tables first and reach the disk with a separate save. FormCreate runs inside the
 * constructor, after the widgets and before the panel slides exist.
 */
#include "U_yosan.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>

#include "U_kaikei.h"
#include "frame/KidouRecord.h"
#include "frame/OpLog.h"
#include "windows/frame/ProgramWindow.h"
#include "menus/MakerPages.h"
#include "platform/Files.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"
#include "platform/ShellOpen.h"
#include "ui/HistoryPanel.h"
#include "ui/CellWidth.h"
#include "ui/EnterKey.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/ColumnHeadings.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/GridPainter.h"
#include "ui/GridScroll.h"
#include "ui/LongJob.h"
#include "ui/MessageBox.h"
#include "ui/PanelDrag.h"
#include "ui/PanelSlide.h"
#include "ui/SpreadsheetPrint.h"
#include "ui/WaitCursor.h"
#include "ui/NamedControls.h"

namespace lx::yosan {
namespace {

const QColor kPale(237, 254, 253);

// Takes a panel out of its window's layout the first time the left button goes down on it, leaving a place
// holder of its height, so that a drag moves it and no later layout pass puts it back. Installed after the
// drag, it sees the press first.
class UndockOnPress : public QObject {
 public:
  // The filter is a child of the panel and goes with it. The layout pointer doubles as the "not
  // yet undocked" flag: once it is null, the filter lets events pass untouched.
  UndockOnPress(QWidget* panel, QBoxLayout* layout) : QObject(panel), panel_(panel), layout_(layout) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The type is tested before the cast, so only a real mouse press is read as a QMouseEvent. The
    // layout test makes the undocking happen once for the life of the panel.
    if (watched != panel_ || !layout_ || event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
      return false;
    // The place is taken before the layout lets go of the panel, and set again further down, so
    // the panel does not jump under the pointer at the first press.
    const QRect at = panel_->geometry();
    // The empty widget keeps the height the panel had, so the plan row and the allocation grid
    // below do not move up when the panel leaves the layout.
    auto* place = new QWidget(panel_->parentWidget());
    place->setFixedHeight(at.height());
    layout_->replaceWidget(panel_, place);
    layout_ = nullptr;
    // Free of the window's layout, the panel follows its own content (the body sliding open and shut).
    if (panel_->layout()) panel_->layout()->setSizeConstraint(QLayout::SetFixedSize);
    panel_->setGeometry(at);
    panel_->raise();
    // False passes the press on. Returning true would swallow it, and the drag filter installed
    // earlier on the same panel would not see the press that begins the drag.
    return false;
  }

 private:
  QWidget* panel_;
  QBoxLayout* layout_;
};

using ui::WaitCursor;

// The common look of the tables: one selected cell, no editing, rows 18 pixels high and, unless
// asked for, no header row. The hidden horizontal header still holds the column widths, which the
// width helpers here read through its length. A grid that takes typing has to switch its edit
// triggers on again, as the targets row does.
QTableWidget* GridWidget(QWidget* parent, int rows, int columns, bool header = false) {
  auto* g = new QTableWidget(rows, columns, parent);
  if (!header) g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  g->verticalHeader()->setDefaultSectionSize(18);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  return g;
}

// A scroll button whose one-character caption needs no more than a narrow button: the row of four under a
// table asks no more room than the table.
void AddArrowButton(QHBoxLayout* row, QPushButton* b) {
  b->setMinimumWidth(24);
  row->addWidget(b);
}

// Sets the first columns only, as many as the list has entries; the columns after them keep the
// default width, which matters little where they are hidden.
void SetWidths(QTableWidget* g, const QList<int>& widths) {
  for (int c = 0; c < widths.size(); ++c) g->setColumnWidth(c, widths[c]);
}

// The count columns show a count of six characters whole (the tally writes counts six wide).
// The count column of the item table and its total rows, and of the class and bookshop tables.
inline constexpr int kItemCountColumn = 4;
inline constexpr int kCountColumn = 1;
const QString kWidestCount = QStringLiteral("999999");

// The allocation grid's row headings stand whole in column 0, a year's "<year>年度受入数" among them.
void KeepHaibunHeadings(QTableWidget* g) {
  // The three texts are samples of the longest headings; the zeros hold the room of a four-digit
  // year. A resize or a rescale can make column 0 narrow again, so this is called after both.
  for (const QString& heading : {QStringLiteral("本年度購入計画数"), QStringLiteral("　推奨購入配分％"), QStringLiteral("0000年度受入数")})
    ui::KeepColumnFor(g, 0, heading);
}

// A table at least as wide as its shown columns beside its vertical scroll bar: no column lies behind a
// sideways scroll bar.
void WideEnoughForItsColumns(QTableWidget* g) {
  g->setMinimumWidth(g->horizontalHeader()->length() + g->verticalScrollBar()->sizeHint().width() + 2 * g->frameWidth());
}

// A grid of one row under the item table's columns: as high and as wide as its cells, so that no scroll bar
// covers them.
void FitOneRow(QTableWidget* g) {
  // The frame is counted on both sides: with a frame 1 pixel wide, a row of 18 gives a fixed
  // height of 20. The height is fixed from the present row height, so the call must be repeated
  // after the row height changes, as ResizeKit1ExitResize does.
  const int frame = 2 * g->frameWidth();
  g->setFixedHeight(g->rowHeight(0) + frame);
  g->setMinimumWidth(g->horizontalHeader()->length() + frame);
}

// Draws `cells` into the grid: pale even rows (when `pale`), red text on a row whose mark column holds "*".
void Draw(QTableWidget* g, const Grid& cells, int markColumn, bool pale = true, int paleFrom = 0) {
  // Stops at the shorter of grid and data, so rows of the grid beyond the data keep what they
  // showed before. Cells are read with value(), which gives an empty text for a column the row
  // does not have.
  for (int r = 0; r < g->rowCount() && r < cells.size(); ++r) {
    // A mark column of -1 means the table has no marks, and every row is drawn in black.
    const bool marked = markColumn >= 0 && cells[r].value(markColumn) == QLatin1String("*");
    for (int c = 0; c < g->columnCount(); ++c) {
      QTableWidgetItem* item = g->item(r, c);
      // Items are made at the first drawing and used again afterwards; the table owns them.
      if (!item) g->setItem(r, c, item = new QTableWidgetItem);
      item->setText(cells[r].value(c));
      item->setForeground(marked ? Qt::red : Qt::black);
      // Colours are set anew at each drawing, so a row that lost its mark turns black again. With
      // paleFrom 0 the rows 0, 2, 4 and so on are pale; with paleFrom 7, as for the allocation
      // grid, rows 0 to 6 stay plain and each row from 7 on is pale.
      item->setBackground(pale && r >= paleFrom && (paleFrom > 0 || r % 2 == 0) ? QBrush(kPale) : QBrush());
    }
  }
}

// Puts a caption and a value into one row of the result panel and returns the value label. The
// dash means that no tally has run for the chosen year; ResetResultPanel puts it back.
QLabel* Result(QWidget* parent, QGridLayout* g, int row, const QString& caption) {
  g->addWidget(new QLabel(caption, parent), row, 0);
  auto* l = new QLabel(QStringLiteral("-"), parent);
  g->addWidget(l, row, 1);
  return l;
}

// Starts hidden and paints its own background, so that nothing behind it shows through when it is
// raised.
QFrame* Panel(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::Panel);
  f->setAutoFillBackground(true);
  f->hide();
  return f;
}

// A panel in a layout that slides open: as large as its sliding size (its maximum) allows.
class SlidingPanel : public QFrame {
 public:
  using QFrame::QFrame;
  QSize sizeHint() const override { return maximumSize(); }
  // The same size as the hint, so the layout cannot squeeze the panel below the size the slide has
  // reached at a step.
  QSize minimumSizeHint() const override { return maximumSize(); }
};

// One row of ten target percentages for each preset link, in the order 0, 1, 2 that PresetClick
// receives. Each row adds up to 100, and its last figure is the remainder SGmokuhyouKeyPress would
// work out: in the first row the nine figures before it make 74, which leaves 26. Keep that sum
// when a figure is changed.
const int kPresets[3][10] = {{6, 2, 18, 9, 15, 6, 5, 9, 4, 26}, {6, 3, 17, 10, 15, 6, 5, 8, 5, 25},
                             {6, 9, 15, 11, 16, 6, 5, 7, 6, 19}};

}  // namespace

// Works in a fixed order: widgets, frame and menus, connections, design widths, scaler and
// gestures, then FormCreate with the data, and last the slides and the control names. The design
// widths must be taken while the columns still have their unscaled widths, and FormCreate needs
// the grids, the labels and frame_ to exist.
TMainForm::TMainForm(CYosan& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kYosanCaption);
  resize(1000, 680);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("年度："), central));
  CBnendo = new QComboBox(central);
  CBnendo->setMaxVisibleItems(11);
  CBnendo->setPlaceholderText(QStringLiteral("年度を指定"));
  CBnendo->setToolTip(QStringLiteral("集計、予算設定をする年度を指定します。"));
  {
    // "年度を指定" is the list's text, in the list's text colour (a greyed text reads as a disabled list).
    QPalette palette = CBnendo->palette();
    palette.setColor(QPalette::PlaceholderText, palette.color(QPalette::Text));
    CBnendo->setPalette(palette);
  }
  top->addWidget(CBnendo);
  top->addWidget(new QLabel(QStringLiteral("登録最終番号："), central));
  Llastzn = new QLabel(central);
  top->addWidget(Llastzn);
  Bselect = new QPushButton(QStringLiteral("集計実行"), central);
  Bsave = new QPushButton(QStringLiteral("年度集計を保存"), central);
  // Stays hidden until a tally has finished, since before that there is nothing new to save;
  // BselectClick shows it and BsaveClick hides it.
  Bsave->hide();
  PBsel = new QProgressBar(central);
  PBsel->hide();
  top->addWidget(Bselect);
  top->addWidget(Bsave);
  top->addWidget(PBsel);
  top->addStretch();
  Lhaita = new QLabel(central);
  Lhaitawait = new QLabel(QStringLiteral("＊"), central);
  Lhaitawait->setStyleSheet(QStringLiteral("color: red;"));
  Lhaitawait->hide();
  Lidhttp = new QLabel(QStringLiteral("◇"), central);
  top->addWidget(Lhaita);
  top->addWidget(Lhaitawait);
  top->addWidget(Lidhttp);
  layout->addLayout(top);

  auto* tables = new QHBoxLayout;
  tables->setSpacing(4);  // the three tables close together: with six-character counts they fill 1000 px
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("費目別受入："), central));
  SGhimoku = GridWidget(central, kItemRows, kItemColumns);
  // The hidden columns still carry data: column 6 holds the "*" of the selected item, which
  // SGhimokuClick sets and Draw turns into red text.
  SGhimoku->setColumnHidden(5, true);
  SGhimoku->setColumnHidden(6, true);
  const int itemWidths[5] = {150, 80, 80, 80, 44};
  for (int c = 0; c < 5; ++c) SGhimoku->setColumnWidth(c, itemWidths[c]);
  ui::KeepColumnFor(SGhimoku, kItemCountColumn, kWidestCount);
  // Wide enough for its five columns beside its vertical scroll bar: "冊数" is never cut.
  WideEnoughForItsColumns(SGhimoku);
  // The headings over the item table's columns.
  itemHeadings_ = new ui::ColumnHeadings(SGhimoku, central);
  auto* itemHeadings = itemHeadings_;
  int column = 0;
  for (const char16_t* h : {u"予算費目：", u"予算金額：", u"執行金額：", u"予算残：", u"冊数："})
    itemHeadings->Add(new QLabel(QString::fromUtf16(h)), column++);
  left->addWidget(itemHeadings);
  auto* itemRow = new QHBoxLayout;
  itemRow->addWidget(SGhimoku, 1);
  Pgesture2 = new QFrame(central);
  Pgesture2->setFrameShape(QFrame::Panel);
  Pgesture2->setFixedWidth(24);
  Pgesture2->hide();
  itemRow->addWidget(Pgesture2);
  left->addLayout(itemRow, 1);
  Image1 = ui::GestureHintPicture(central, QStringLiteral(
      "Windows Touch&Gesture のスペースです。Gesture= ↑↓ 動作＝費目別・書店別の表の上下スクロール"));
  left->addWidget(Image1);
  SGhhumei = GridWidget(central, 1, kTotalRowColumns);
  SGhkei = GridWidget(central, 1, kTotalRowColumns);
  for (QTableWidget* g : {SGhhumei, SGhkei}) {
    g->setColumnHidden(5, true);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < 5; ++c) g->setColumnWidth(c, itemWidths[c]);
    // Copies the width the item table ended up with and not the 44 of the list, since
    // KeepColumnFor may have widened that column; otherwise the counts in the total rows would
    // stand out of line with those above.
    g->setColumnWidth(kItemCountColumn, SGhimoku->columnWidth(kItemCountColumn));
    FitOneRow(g);
    left->addWidget(g);
  }
  auto* itemButtons = new QHBoxLayout;
  Bhtop = new QPushButton(QStringLiteral("▲"), central);
  Bhup = new QPushButton(QStringLiteral("↑"), central);
  Bhdown = new QPushButton(QStringLiteral("↓"), central);
  Bhbtm = new QPushButton(QStringLiteral("▼"), central);
  for (QPushButton* b : {Bhtop, Bhup, Bhdown, Bhbtm}) AddArrowButton(itemButtons, b);
  left->addLayout(itemButtons);
  tables->addLayout(left, 3);
  auto* middle = new QVBoxLayout;
  middle->addWidget(new QLabel(QStringLiteral("分類別受入："), central));
  SGbunrui = GridWidget(central, kClassRows, kClassColumns);
  SGbunrui->setColumnHidden(3, true);
  SetWidths(SGbunrui, {80, 44, 80});
  ui::KeepColumnFor(SGbunrui, kCountColumn, kWidestCount);
  // Its twelve rows (分類不明, 0 to 9, 分類合計) show whole at every scale: no vertical scroll bar takes room
  // from the columns, so that the wider count column keeps the window at its design width.
  SGbunrui->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Room for the columns and the frame alone. Unlike the two tables beside it, no scroll bar width
  // is added, because this table has none.
  SGbunrui->setMinimumWidth(SGbunrui->horizontalHeader()->length() + 2 * SGbunrui->frameWidth());
  middle->addWidget(SGbunrui, 1);
  tables->addLayout(middle, 2);
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("書店別受入："), central));
  SGmise = GridWidget(central, kShopRows, kShopColumns);
  SGmise->setColumnHidden(3, true);
  // Column 4 holds the "*" of the selected bookshop, the counterpart of column 6 in the item
  // table.
  SGmise->setColumnHidden(4, true);
  SetWidths(SGmise, {150, 44, 80});
  ui::KeepColumnFor(SGmise, kCountColumn, kWidestCount);
  WideEnoughForItsColumns(SGmise);
  auto* shopRow = new QHBoxLayout;
  shopRow->addWidget(SGmise, 1);
  Pgesture1 = new QFrame(central);
  Pgesture1->setFrameShape(QFrame::Panel);
  Pgesture1->setFixedWidth(24);
  Pgesture1->hide();
  shopRow->addWidget(Pgesture1);
  right->addLayout(shopRow, 1);
  auto* shopButtons = new QHBoxLayout;
  Bmtop = new QPushButton(QStringLiteral("▲"), central);
  Bmup = new QPushButton(QStringLiteral("↑"), central);
  Bmdown = new QPushButton(QStringLiteral("↓"), central);
  Bmbtm = new QPushButton(QStringLiteral("▼"), central);
  for (QPushButton* b : {Bmtop, Bmup, Bmdown, Bmbtm}) AddArrowButton(shopButtons, b);
  right->addLayout(shopButtons);
  tables->addLayout(right, 2);
  layout->addLayout(tables, 3);

  // The budget entry panel: its heading is always shown, its body while open.
  Pyosan = new QFrame(central);
  Pyosan->setFrameShape(QFrame::Panel);
  auto* py = new QVBoxLayout(Pyosan);
  Label26 = new ui::ClickLabel(QStringLiteral("年度予算の設定"), Pyosan);
  Label26->setCursor(Qt::PointingHandCursor);
  py->addWidget(Label26);
  PyosanBody = new QFrame(Pyosan);
  auto* pb = new QGridLayout(PyosanBody);
  Ehimoku = new QLineEdit(PyosanBody);
  Eyosan = new QLineEdit(PyosanBody);
  Esiyou = new QLineEdit(PyosanBody);
  Lzan = new QLabel(PyosanBody);
  pb->addWidget(new QLabel(QStringLiteral("予算費目："), PyosanBody), 0, 0);
  pb->addWidget(Ehimoku, 0, 1);
  pb->addWidget(new QLabel(QStringLiteral("予算金額："), PyosanBody), 0, 2);
  pb->addWidget(Eyosan, 0, 3);
  pb->addWidget(new QLabel(QStringLiteral("執行金額："), PyosanBody), 0, 4);
  pb->addWidget(Esiyou, 0, 5);
  pb->addWidget(new QLabel(QStringLiteral("予算残："), PyosanBody), 0, 6);
  pb->addWidget(Lzan, 0, 7);
  Bhhenkou = new QPushButton(QStringLiteral("反映"), PyosanBody);
  Bhtouroku = new QPushButton(QStringLiteral("更新登録"), PyosanBody);
  Bhcan = new QPushButton(QStringLiteral("設定中止"), PyosanBody);
  Bhinit = new QPushButton(QStringLiteral("費目初期化"), PyosanBody);
  // Both buttons follow the state of the entry: 反映 opens when a field has been left or Enter
  // pressed in it, 更新登録 only after an entry has been taken into the table.
  Bhhenkou->setEnabled(false);
  Bhtouroku->setEnabled(false);
  int col = 0;
  for (QPushButton* b : {Bhhenkou, Bhtouroku, Bhcan, Bhinit}) pb->addWidget(b, 1, col++);
  Lhazimete = new QLabel(QStringLiteral("この年度の予算額が設定されていません！"), PyosanBody);
  Lhazimete->setStyleSheet(QStringLiteral("color: red;"));
  Lhazimete->hide();
  pb->addWidget(Lhazimete, 1, 4, 1, 4);
  PyosanBody->hide();
  py->addWidget(PyosanBody);
  layout->addWidget(Pyosan);

  // The collection balance and purchase plan.
  auto* plan = new QHBoxLayout;
  plan->addWidget(new QLabel(QStringLiteral("購入計画冊数："), central));
  Ebuyyotei = new QLineEdit(central);
  Ebuyyotei->setToolTip(QStringLiteral("今年度購入予定の冊数を入力して下さい。理想配分に近づける為の購入予定資料の配分数を計算します。"));
  plan->addWidget(Ebuyyotei);
  PhaibunB = new QPushButton(QStringLiteral("設定→"), central);
  plan->addWidget(PhaibunB);
  plan->addStretch();
  Bfile = new QPushButton(QStringLiteral("ファイル出力"), central);
  Bfile->setToolTip(QStringLiteral("表示の統計データをファイル出力します。出力したデータは、Excelで編集可能です。"));
  Bprint = new QPushButton(QStringLiteral("書式印刷"), central);
  Bprint->setToolTip(QStringLiteral("表示の統計データを印刷します。印刷は、Excekマクロを呼び出して行いますので、Excelが必要です。"));
  CBpreview = new QCheckBox(QStringLiteral("プレビューを表示"), central);
  Lfpdownload = ui::LinkLabel(QStringLiteral("印刷マクロのダウンロード"), central);
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  for (QWidget* w : std::initializer_list<QWidget*>{Bfile, Bprint, CBpreview, Lfpdownload, BBclose}) plan->addWidget(w);
  layout->addLayout(plan);
  SGhaibun = GridWidget(central, kHaibunRows, kHaibunColumns);
  SGhaibun->setToolTip(QStringLiteral("蔵書構成の適正配分を表示します。％計算の端数に誤差が生じる場合があります。"));
  SGhaibun->setColumnWidth(0, 110);
  KeepHaibunHeadings(SGhaibun);
  // The targets panel opens between the plan row and the allocation grid, in the grid's room: it lies over
  // nothing, and the grid keeps its first rows (holdings, shares, targets) in view above its scrolling.
  auto* allocation = new QVBoxLayout;
  layout->addLayout(allocation, 2);

  Phaibun = new SlidingPanel(central);
  Phaibun->setFrameShape(QFrame::Panel);
  Phaibun->setAutoFillBackground(true);
  Phaibun->hide();
  {
    auto* p = new QVBoxLayout(Phaibun);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("目標配分％"), Phaibun));
    Lsyougaku = ui::LinkLabel(QStringLiteral("小学校基準値"), Phaibun);
    Ltyuugaku = ui::LinkLabel(QStringLiteral("中学校基準値"), Phaibun);
    Lkoukou = ui::LinkLabel(QStringLiteral("高校基準値"), Phaibun);
    Lslaurl = ui::LinkLabel(QStringLiteral("SLAの標準配分比率"), Phaibun);
    Lhpclose = ui::LinkLabel(QStringLiteral("<<"), Phaibun);
    for (QWidget* w : std::initializer_list<QWidget*>{Lsyougaku, Ltyuugaku, Lkoukou, Lslaurl, Lhpclose}) head->addWidget(w);
    p->addLayout(head);
    SGmokuhyou = GridWidget(Phaibun, 1, 11);
    // Turns editing back on, which GridWidget switches off: this row is typed into by the user.
    SGmokuhyou->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The ten targets side by side in the panel: no sideways scroll bar takes the row's room.
    SGmokuhyou->setFixedHeight(26);
    SGmokuhyou->setColumnHidden(10, true);
    SGmokuhyou->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGmokuhyou->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The ten cells share the grid's width, also while the panel slides open.
    SGmokuhyou->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Gives every cell an item, the hidden eleventh included. SGmokuhyouKeyPress, PresetClick and
    // BmokuhyousaveClick use item(0, c) without a null test and rely on this.
    for (int c = 0; c < 11; ++c) SGmokuhyou->setItem(0, c, new QTableWidgetItem);
    p->addWidget(SGmokuhyou);
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("エンターで連続して入力できます。"), Phaibun));
    Bmokuhyousave = new QPushButton(QStringLiteral("更新"), Phaibun);
    foot->addWidget(Bmokuhyousave);
    p->addLayout(foot);
    // The same 660 by 110 as the full size in SlideTargetPanel; as the panel's size hint is its
    // maximum, the two figures have to be changed together.
    Phaibun->setMaximumSize(660, 110);
  }
  allocation->addWidget(Phaibun, 0, Qt::AlignLeft);
  allocation->addWidget(SGhaibun, 1);
  ui::DragWithMouse(Phaibun);
  ui::DragWithMouse(Pyosan);
  // Must stay after DragWithMouse: Qt calls the event filter installed last first, and the panel
  // has to be out of the layout before the drag begins to move it.
  Pyosan->installEventFilter(new UndockOnPress(Pyosan, layout));

  Pkekka = Panel(central);
  {
    auto* g = new QGridLayout(Pkekka);
    Llastznum = Result(Pkekka, g, 0, QStringLiteral("最終抽出番号："));
    Ltotal = Result(Pkekka, g, 1, QStringLiteral("抽出総冊数："));
    Lhhumei = Result(Pkekka, g, 2, QStringLiteral("費目不明："));
    Luhumei = Result(Pkekka, g, 3, QStringLiteral("受入不明："));
    Lbhumei = Result(Pkekka, g, 4, QStringLiteral("分類不明："));
    Lmhumei = Result(Pkekka, g, 5, QStringLiteral("書店不明："));
    CBselect = new QComboBox(Pkekka);
    CBhhumei = new QComboBox(Pkekka);
    CBuhumei = new QComboBox(Pkekka);
    CBbhumei = new QComboBox(Pkekka);
    CBmhumei = new QComboBox(Pkekka);
    BoutSel = new QPushButton(QStringLiteral("出力"), Pkekka);
    BoutHhumei = new QPushButton(QStringLiteral("出力"), Pkekka);
    BoutUhumei = new QPushButton(QStringLiteral("出力"), Pkekka);
    BoutBhumei = new QPushButton(QStringLiteral("出力"), Pkekka);
    BoutMhumei = new QPushButton(QStringLiteral("出力"), Pkekka);
    BikkatuH = new QPushButton(QStringLiteral("一括書誌変更"), Pkekka);
    BikkatuU = new QPushButton(QStringLiteral("一括書誌変更"), Pkekka);
    BikkatuB = new QPushButton(QStringLiteral("一括書誌変更"), Pkekka);
    BikkatuM = new QPushButton(QStringLiteral("一括書誌変更"), Pkekka);
    // The three arrays run in step, one index for one kind of list. The first entry of the bulk
    // buttons is null because the list of extracted numbers has no bulk change, only a file
    // output.
    QComboBox* lists[5] = {CBselect, CBhhumei, CBuhumei, CBbhumei, CBmhumei};
    QPushButton* outs[5] = {BoutSel, BoutHhumei, BoutUhumei, BoutBhumei, BoutMhumei};
    QPushButton* bulk[5] = {nullptr, BikkatuH, BikkatuU, BikkatuB, BikkatuM};
    const char16_t* captions[5] = {u"抽出番号", u"不明番号", u"不明番号", u"不明番号", u"不明番号"};
    for (int i = 0; i < 5; ++i) {
      // Index i goes to grid row i + 1, beside its count: index 0 stands next to 抽出総冊数 in row 1,
      // index 4 next to 書店不明 in row 5. Row 0, the highest number, has no list.
      g->addWidget(new QLabel(QString::fromUtf16(captions[i]), Pkekka), i + 1, 2);
      g->addWidget(lists[i], i + 1, 3);
      g->addWidget(outs[i], i + 1, 4);
      if (bulk[i]) g->addWidget(bulk[i], i + 1, 5);
    }
    Bcallztouroku = new QPushButton(QStringLiteral("書誌登録を起動"), Pkekka);
    g->addWidget(Bcallztouroku, 6, 0, 1, 2);
    Lpkekkaclose = ui::LinkLabel(QStringLiteral("閉じる"), Pkekka);
    g->addWidget(Lpkekkaclose, 6, 5);
    Pkekka->adjustSize();
  }
  // The result and the extraction conditions open as small windows of their own in front of the window, over
  // none of its tables; the conditions are still dragged by their body. The result comes up without taking
  // the keys from the window, where the work goes on.
  ui::OpenAsWindow(Pkekka, QStringLiteral("抽出結果"));
  Pkekka->setAttribute(Qt::WA_ShowWithoutActivating);

  Pselset = Panel(central);
  {
    auto* p = new QVBoxLayout(Pselset);
    p->addWidget(new QLabel(QStringLiteral("抽出・集計条件の設定"), Pselset));
    CBznumNE = new QCheckBox(QStringLiteral("基本書誌に登録番号が無ければ未登録とする"), Pselset);
    CBtitleBNE = new QCheckBox(QStringLiteral("基本書誌にタイトルが無ければ未登録とする"), Pselset);
    CBukeireNP = new QCheckBox(QStringLiteral("不完全な受入年月日を補完して抽出"), Pselset);
    // On from the start, so a tally completes partial acceptance dates unless the user takes the
    // check off; BselectClick reads the box at each run.
    CBukeireNP->setChecked(true);
    RBhaibun0 = new QRadioButton(QStringLiteral("標準配分にゆっくり近づける"), Pselset);
    RBhaubun1 = new QRadioButton(QStringLiteral("標準配分への回復を急ぐ"), Pselset);
    // The two radio buttons share a parent, so checking one clears the other. RunPurchasePlan
    // therefore asks only RBhaubun1 and takes the slow way for anything else.
    RBhaibun0->setChecked(true);
    auto* close = ui::Named(ui::LinkLabel(QStringLiteral("このパネルを閉じる"), Pselset), "LcloseSelset");
    for (QWidget* w : std::initializer_list<QWidget*>{CBznumNE, CBtitleBNE, CBukeireNP, RBhaibun0, RBhaubun1, close})
      p->addWidget(w);
    connect(close, &ui::ClickLabel::clicked, Pselset, &QWidget::hide);
    Pselset->adjustSize();
  }
  ui::OpenAsWindow(Pselset, QStringLiteral("抽出・集計条件の設定"));
  ui::DragWithMouse(Pselset);
  Pkousinrireki = Panel(central);
  {
    auto* p = new QVBoxLayout(Pkousinrireki);
    p->addWidget(new QLabel(QStringLiteral("このメニューの更新履歴"), Pkousinrireki));
    p->addWidget(new QLabel(QStringLiteral("各BLDでの主な変更点を説明します。"), Pkousinrireki));
    auto* text = ui::Named(new QPlainTextEdit(UpdateHistoryText(), Pkousinrireki), "Mrireki");
    text->setReadOnly(true);
    p->addWidget(text);
    auto* close = ui::Named(ui::LinkLabel(QStringLiteral("このパネルを閉じる"), Pkousinrireki), "LclosePrireki");
    p->addWidget(close);
    connect(close, &ui::ClickLabel::clicked, Pkousinrireki, &QWidget::hide);
    Pkousinrireki->resize(520, 200);
    ui::OpenAsHistoryWindow(Pkousinrireki);
  }
  setCentralWidget(central);
  setStatusBar(new QStatusBar(this));

  frame_ = new frame::ProgramFrame(this, program_.session, YosanProgramInfo());
  frame_->AttachLabels(Lhaita, Lhaitawait, Lidhttp);
  QMenu* menu = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "N1");
  N13 = menu->addAction(QStringLiteral("*蔵書統計の再集計"));
  N14 = menu->addAction(QStringLiteral("*書誌一括修正"));
  menu->addSeparator();
  QAction* N2 = ui::Named(menu->addAction(QStringLiteral("このメニューを終了する")), "N2");
  N9 = menuBar()->addAction(QStringLiteral("抽出条件"));
  N3 = menuBar()->addAction(QStringLiteral("年度会計処理"));
  QMenu* help = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "N6");
  QAction* about = ui::Named(new QAction(QStringLiteral("このメニューについて"), help), "N5");
  N15 = new QAction(QStringLiteral("このメニューの更新情報"), help);
  frame_->AddHelpItems(help, {about, N15});

  // The activated signal comes from a choice by the user and not from a change in code, so filling
  // the list and setting its index in FormCreate does not start CBnendoChange.
  connect(CBnendo, &QComboBox::activated, this, &TMainForm::CBnendoChange);
  connect(Label26, &ui::ClickLabel::clicked, this, &TMainForm::Label26Click);
  connect(SGhimoku, &QTableWidget::cellClicked, this, [this](int r, int) { SGhimokuClick(r); });
  connect(SGmise, &QTableWidget::cellClicked, this, [this](int r, int) { SGmiseClick(r); });
  // editingFinished comes when the field loses the focus or Enter is pressed, not while typing,
  // and not from setText.
  connect(Ehimoku, &QLineEdit::editingFinished, this, [this] { Bhhenkou->setEnabled(true); });
  connect(Eyosan, &QLineEdit::editingFinished, this, &TMainForm::EyosanExit);
  connect(Esiyou, &QLineEdit::editingFinished, this, &TMainForm::EyosanExit);
  // Enter leads through the entry from item to budget to amount spent and on to the 反映 button, so
  // an entry can be made without the mouse.
  ui::OnEnter(Ehimoku, [this] { Eyosan->setFocus(); });
  ui::OnEnter(Eyosan, [this] { Esiyou->setFocus(); });
  ui::OnEnter(Esiyou, [this] { Bhhenkou->setFocus(); });
  ui::OnEnter(Ebuyyotei, [this] { EbuyyoteiKeyPress(); });
  ui::OnEnter(SGmokuhyou, [this] {
    // A target typed into a cell reaches the cell only as the cell's editor closes: it is closed first (the
    // focus back on the grid), so that the sum counts what was typed.
    SGmokuhyou->setFocus();
    SGmokuhyouKeyPress(SGmokuhyou->currentColumn());
  });
  connect(Bhhenkou, &QPushButton::clicked, this, &TMainForm::BhhenkouClick);
  connect(Bhtouroku, &QPushButton::clicked, this, &TMainForm::BhtourokuClick);
  connect(Bhcan, &QPushButton::clicked, this, &TMainForm::BhcanClick);
  connect(Bhinit, &QPushButton::clicked, this, &TMainForm::BhinitClick);
  connect(Bselect, &QPushButton::clicked, this, &TMainForm::BselectClick);
  connect(Bsave, &QPushButton::clicked, this, &TMainForm::BsaveClick);
  connect(PhaibunB, &QPushButton::clicked, this, &TMainForm::PhaibunBClick);
  connect(Lhpclose, &ui::ClickLabel::clicked, this, [this] { SlideTargetPanel(false); });
  connect(Lsyougaku, &ui::ClickLabel::clicked, this, [this] { PresetClick(0); });
  connect(Ltyuugaku, &ui::ClickLabel::clicked, this, [this] { PresetClick(1); });
  connect(Lkoukou, &ui::ClickLabel::clicked, this, [this] { PresetClick(2); });
  connect(Lslaurl, &ui::ClickLabel::clicked, this,
          [] { platform::OpenAddress(QStringLiteral("https://www.j-sla.or.jp/material/kijun/post-37.html")); });
  connect(Bmokuhyousave, &QPushButton::clicked, this, &TMainForm::BmokuhyousaveClick);
  for (QPushButton* b : {BoutSel, BoutHhumei, BoutUhumei, BoutBhumei, BoutMhumei})
    connect(b, &QPushButton::clicked, this, [this, b] { BoutUhumeiClick(b); });
  for (QPushButton* b : {BikkatuH, BikkatuU, BikkatuB, BikkatuM})
    connect(b, &QPushButton::clicked, this, [this, b] { BikkatuUClick(b); });
  connect(Bcallztouroku, &QPushButton::clicked, this, &TMainForm::BcallztourokuClick);
  connect(Lpkekkaclose, &ui::ClickLabel::clicked, Pkekka, &QWidget::hide);
  connect(N13, &QAction::triggered, this, &TMainForm::N13Click);
  connect(N14, &QAction::triggered, this, &TMainForm::N14Click);
  connect(N2, &QAction::triggered, this, &QWidget::close);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  connect(N9, &QAction::triggered, this, [this] { Pselset->setVisible(!Pselset->isVisible()); });
  connect(N3, &QAction::triggered, this, &TMainForm::N3Click);
  connect(N15, &QAction::triggered, Pkousinrireki, [this] {
    Pkousinrireki->show();
    Pkousinrireki->raise();
  });
  connect(Bfile, &QPushButton::clicked, this, &TMainForm::BfileClick);
  connect(Bprint, &QPushButton::clicked, this, &TMainForm::BprintClick);
  connect(Lfpdownload, &ui::ClickLabel::clicked, this,
          [] { platform::OpenAddress(menus::MakerFileAddress(QStringLiteral("LX4fpyosan.xls"))); });
  QPushButton* itemScroll[4] = {Bhtop, Bhup, Bhdown, Bhbtm};
  QPushButton* shopScroll[4] = {Bmtop, Bmup, Bmdown, Bmbtm};
  for (int i = 0; i < 4; ++i) {
    connect(itemScroll[i], &QPushButton::clicked, this, [this, i] { ScrollItems(i); });
    connect(shopScroll[i], &QPushButton::clicked, this, [this, i] { ScrollShops(i); });
  }

  // Copies each tool tip into the status bar text, leaving a status text that is already set. It
  // reaches the widgets that exist at this moment, so a widget with a tool tip must be made before
  // this loop.
  for (QWidget* w : findChildren<QWidget*>())
    if (!w->toolTip().isEmpty() && w->statusTip().isEmpty()) w->setStatusTip(w->toolTip());
  // The order fixes the indexes used in ResizeKit1ExitResize: 0 items, 1 total rows, 2 classes, 3
  // bookshops, 4 allocation. SGhhumei is left out because it shares the widths of SGhkei. A grid
  // put in the middle would shift the indexes after it.
  for (QTableWidget* g : {SGhimoku, SGhkei, SGbunrui, SGmise, SGhaibun}) {
    QList<int> widths;
    for (int c = 0; c < g->columnCount(); ++c) widths << g->columnWidth(c);
    designWidths_ << widths;
  }
  auto* scaler = new ui::FormScaler(this, size());
  connect(scaler, &ui::FormScaler::ExitResize, this, &TMainForm::ResizeKit1ExitResize);
  auto* gestures = new ui::GestureArea(this, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiSemiCircleLeft,
                                              ui::sgiSemiCircleRight});
  auto* strip1 = new ui::GestureArea(Pgesture1, {ui::sgiUp, ui::sgiDown});
  auto* strip2 = new ui::GestureArea(Pgesture2, {ui::sgiUp, ui::sgiDown});
  connect(gestures, &ui::GestureArea::Gesture, this, &TMainForm::FormGesture);
  connect(strip1, &ui::GestureArea::Gesture, this, &TMainForm::Pgesture1Gesture);
  connect(strip2, &ui::GestureArea::Gesture, this, &TMainForm::Pgesture2Gesture);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  // The size before any zoom, handed to ZoomWindowOut by the gesture handler.
  startSize_ = size();
  FormCreate();
  // The touch setting is applied to the three gesture areas, the two strips and the hint picture
  // together, so that a strip is not visible without reacting.
  const bool touch = program_.session.touchMode == 1;
  for (ui::GestureArea* g : {gestures, strip1, strip2}) g->setActive(touch);
  Pgesture1->setVisible(touch);
  Pgesture2->setVisible(touch);
  Image1->setVisible(touch);
  // The slides are made after FormCreate, so nothing that FormCreate calls may open or close a
  // panel; SlideBudgetPanel and SlideTargetPanel use these objects without a test.
  budgetSlide_ = new ui::PanelSlide(PyosanBody, 3, 1);
  targetSlide_ = new ui::PanelSlide(Phaibun, 4, 1);
  // Stands after FormCreate because KaikeiDialog gets its value there.
  LX_NAME_CONTROLS(CBnendo, Lhaita, Lhaitawait, Lidhttp, Llastzn, SGhimoku, SGhhumei, SGhkei, SGbunrui, SGmise,
                   SGhaibun, SGmokuhyou, Bhtop, Bhup, Bhdown, Bhbtm, Bmtop, Bmup, Bmdown, Bmbtm, Pyosan, PyosanBody,
                   Image1, Label26, Ehimoku, Eyosan, Esiyou, Lzan, Lhazimete, Bhhenkou, Bhtouroku, Bhcan, Bhinit,
                   Bselect, Bsave, Bfile, Bprint, BBclose, CBpreview, Lfpdownload, PBsel, Ebuyyotei, PhaibunB,
                   Bmokuhyousave, Phaibun, Lsyougaku, Ltyuugaku, Lkoukou, Lhpclose, Lslaurl, Pkekka, Llastznum,
                   Ltotal, Lhhumei, Luhumei, Lbhumei, Lmhumei, CBselect, CBhhumei, CBuhumei, CBbhumei, CBmhumei,
                   BoutSel, BoutHhumei, BoutUhumei, BoutBhumei, BoutMhumei, BikkatuH, BikkatuU, BikkatuB, BikkatuM,
                   Bcallztouroku, Lpkekkaclose, Pselset, Pkousinrireki, CBznumNE, CBtitleBNE, CBukeireNP, RBhaibun0,
                   RBhaubun1, N3, N9, N13, N14, N15, KaikeiDialog, Pgesture1, Pgesture2);
}

void TMainForm::FormGesture(int gesture) {
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: close(); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, startSize_); break;
    default: break;
  }
}

// Moves the item table nine rows at a gesture and keeps the top row between 0 and 90: from 85 a
// downward gesture goes to 90 and not 94, and from 3 an upward one goes to 0.
void TMainForm::Pgesture2Gesture(int gesture) {
  const int top = ui::TopRow(SGhimoku);
  if (gesture == ui::sgiDown) ui::SetTopRow(SGhimoku, qMin(90, top + 9));
  else if (gesture == ui::sgiUp) ui::SetTopRow(SGhimoku, qMax(0, top - 9));
}

// The same for the bookshop table, which moves twelve rows at a time within the same limits.
void TMainForm::Pgesture1Gesture(int gesture) {
  const int top = ui::TopRow(SGmise);
  if (gesture == ui::sgiDown) ui::SetTopRow(SGmise, qMin(90, top + 12));
  else if (gesture == ui::sgiUp) ui::SetTopRow(SGmise, qMax(0, top - 12));
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The grid is tested because a resize may reach the window while the grid has not been built.
  if (SGhaibun) KeepHaibunHeadings(SGhaibun);
}

// Scales the grids from their design sizes and widths, not from the present ones, so that repeated
// resizing does not add up rounding errors. Each entry gives the grid, its design size, the index
// into designWidths_ and the design row height.
void TMainForm::ResizeKit1ExitResize(double horizontal, double vertical) {
  struct Design {
    QTableWidget* grid;
    QSize size;
    int widths;
    int rowHeight;
  };
  const Design designs[] = {{SGhimoku, {438, 173}, 0, 18}, {SGhkei, {422, 23}, 1, 18}, {SGhhumei, {422, 23}, 1, 18},
                            {SGbunrui, {222, 232}, 2, 18}, {SGmise, {294, 232}, 3, 18}, {SGhaibun, {602, 156}, 4, 16}};
  for (const Design& d : designs)
    ui::RescaleGrid(d.grid, d.size, designWidths_.value(d.widths), d.rowHeight, horizontal, vertical,
                    ui::ScaleRounding::Nearest);
  // Scaling down can make the count columns narrower than six digits, so they are widened again
  // after it. The one-row grids are fitted next, since they measure the scaled rows and columns,
  // and the headings come last, when the item table's columns are settled.
  for (QTableWidget* g : {SGhimoku, SGhkei, SGhhumei}) ui::KeepColumnFor(g, kItemCountColumn, kWidestCount);
  for (QTableWidget* g : {SGbunrui, SGmise}) ui::KeepColumnFor(g, kCountColumn, kWidestCount);
  for (QTableWidget* g : {SGhkei, SGhhumei}) FitOneRow(g);
  KeepHaibunHeadings(SGhaibun);
  itemHeadings_->FitColumnsToHeadings();
}

void TMainForm::FormCreate() {
  // When the frame refuses, the window stays without data: the year list is empty, KaikeiDialog is
  // not made and started_ is not set. N3Click tests the dialog for this reason.
  if (!frame_->FormCreate()) return;
  CYosan& p = program_;
  p.Prepare();
  CBnendo->addItems(p.yearEntries);
  // Qt selects the first entry when an empty list is filled. Index -1 takes that back, so the list
  // shows its placeholder and Label26Click can tell that no year has been chosen.
  CBnendo->setCurrentIndex(-1);
  if (p.lastNumberResult == 0) Llastzn->setText(QString::number(p.lastMaterialNumber));
  // Must come before RunPurchasePlan, which saves the text of this field: run first, it would
  // write the still empty field over the stored number.
  Ebuyyotei->setText(ReadKounyuYotei(p.tables.currentYear));
  {
    QStringList lines;
    // The allocation is worked out at the start from the class file of year 0. If that file does
    // not read, the step is left out without a message.
    if (ReadYearFile(YearFile::Bunrui, 0, lines) == 0) {
      PlaceBunrui(p.tables, 0, lines);
      ShowMessageOf(ComputeAllocation(p.tables, 0));
    }
  }
  CBnendo->setPlaceholderText(QStringLiteral("年度を指定"));
  if (p.ReadYear(p.tables.currentYear) != 0) {
    Lhazimete->show();
    ui::ShowMessage(this, kNoBudgetAtStartText);
  } else {
    // The placeholder now names the current year whose figures are shown, though nothing is
    // selected. BfileClick and BprintClick take this text as the year of the report while the list
    // has no choice.
    CBnendo->setPlaceholderText(QString::number(p.tables.currentYear));
    UpdateBudgetTotals(p.tables, p.tables.currentYear);
  }
  p.ReadClassesAndShops(p.tables.currentYear);
  RunPurchasePlan();
  ShowTables();
  KaikeiDialog = new TKaikeiDialog(*this);
  started_ = true;
}

void TMainForm::FormActivate() {
  if (!program_.session.makerWebDisabled) Lidhttp->setText(QStringLiteral("◆"));
  frame_->FormActivate();
}

// Lets the frame do its closing work and then agrees to the close; the window does not ask about
// changes that have not been saved.
bool TMainForm::FormCloseQuery() {
  frame_->FormClose();
  return true;
}

// Draws the whole set of tables from the program's data and is called after each change to them.
// The last figures of the calls are the mark columns, 6 for items and 4 for bookshops, with -1
// where a table has no selection.
void TMainForm::ShowTables() {
  BudgetTables& t = program_.tables;
  Draw(SGhimoku, t.himoku, 6);
  Draw(SGhhumei, Grid{t.hhumei}, -1, false);
  Draw(SGhkei, Grid{t.hkei}, -1, false);
  Draw(SGbunrui, t.bunrui, -1);
  Draw(SGmise, t.mise, 4);
  Draw(SGhaibun, t.haibun, -1, true, 7);
}

// Only -1 and -2 have a message; any other result of ComputeAllocation passes in silence.
void TMainForm::ShowMessageOf(int allocationResult) {
  if (allocationResult == -1) ui::ShowMessage(this, kZeroTotalText);
  else if (allocationResult == -2) ui::ShowMessage(this, kNoKnownClassText);
}

// The tables are drawn after the message and also when the allocation failed, so the grids match
// the data in either case.
void TMainForm::RunAllocation(int year) {
  ShowMessageOf(ComputeAllocation(program_.tables, year));
  ShowTables();
}

void TMainForm::RunPurchasePlan() {
  CYosan& p = program_;
  // The number is stored for the current year, whichever year is selected, and is stored even if
  // the plan then proves too small to compute.
  SaveKounyuYotei(p.tables.currentYear, Ebuyyotei->text());
  if (ComputePurchasePlan(p.tables, Ebuyyotei->text(), RBhaubun1->isChecked()) == -1)
    ui::ShowMessage(this, kPlanTooSmallText);
  ShowTables();
}

void TMainForm::ResetResultPanel() {
  // Brings the panel back to its state before a tally, so that numbers extracted for one year
  // cannot be written out or handed on under another.
  for (QLabel* l : {Llastznum, Ltotal, Lhhumei, Luhumei, Lbhumei, Lmhumei}) l->setText(QStringLiteral("-"));
  for (QComboBox* c : {CBselect, CBhhumei, CBuhumei, CBbhumei, CBmhumei}) c->clear();
  for (QPushButton* b : {BoutSel, BoutHhumei, BoutUhumei, BoutBhumei, BoutMhumei, BikkatuH, BikkatuU, BikkatuB, BikkatuM})
    b->setEnabled(false);
}

void TMainForm::ShowResultPanel() {
  const TallyResult& r = program_.tally;
  Llastznum->setText(QString::number(r.highestNumber));
  Ltotal->setText(QString::number(r.counted));
  Lhhumei->setText(QString::number(r.unknownItems.size()));
  Luhumei->setText(QString::number(r.unknownDates.size()));
  Lbhumei->setText(QString::number(r.unknownClasses.size()));
  Lmhumei->setText(QString::number(r.unknownShops.size()));
  const std::pair<QComboBox*, const QStringList*> lists[5] = {{CBselect, &r.numbers}, {CBhhumei, &r.unknownItems},
                                                             {CBuhumei, &r.unknownDates}, {CBbhumei, &r.unknownClasses},
                                                             {CBmhumei, &r.unknownShops}};
  QPushButton* outs[5] = {BoutSel, BoutHhumei, BoutUhumei, BoutBhumei, BoutMhumei};
  QPushButton* bulk[5] = {nullptr, BikkatuH, BikkatuU, BikkatuB, BikkatuM};
  for (int i = 0; i < 5; ++i) {
    // A copy is sorted, so the order of the lists in the tally result is left as it is. The list
    // box is cleared first, because addItems appends and a second tally would otherwise add to the
    // numbers of the first.
    QStringList entries = *lists[i].second;
    platform::SortListText(entries);
    lists[i].first->clear();
    lists[i].first->addItems(entries);
    // An empty list has nothing to write or to hand on, so its buttons stay off.
    outs[i]->setEnabled(!entries.isEmpty());
    if (bulk[i]) bulk[i]->setEnabled(!entries.isEmpty());
  }
  // As large as the figures now shown need (it was sized on "-").
  Pkekka->adjustSize();
  Pkekka->show();
  Pkekka->raise();
}

void TMainForm::CBnendoChange(int index) {
  CYosan& p = program_;
  // The results of the earlier tally go first, before the selected year changes under them.
  ResetResultPanel();
  p.tables.selectedYear = p.YearOfEntry(index);
  const int year = p.tables.selectedYear;
  const int rc = p.ReadYear(year);
  // Year 0 has no budget of its own to ask for: the result of ReadYear is not looked at, no
  // message appears and the entry panel stays as it is. For another year a missing budget resets
  // the table and opens the entry panel.
  if (year != 0) {
    if (rc == 0) {
      UpdateBudgetTotals(p.tables, year);
    } else {
      ResetBudgetTable(p.tables);
      // Drawn before the message, so that the window behind it no longer shows the figures of the
      // year chosen before.
      ShowTables();
      ui::ShowMessage(this, kNoBudgetText);
      SlideBudgetPanel(true);
    }
    p.ReadClassesAndShops(year);
  } else {
    p.ReadClassesAndShops(0);
  }
  ShowTables();
}

// The entry panel's body grows from nothing to its full size, 3 pixels in width and 1 in height a step,
// and shrinks back the same way; closing a closed panel does nothing.
void TMainForm::SlideBudgetPanel(bool open) {
  if (!open && !panelOpen_) return;
  panelOpen_ = open;
  // Starts from the size the body has now, so that a click during a slide turns it round from
  // where it stands instead of jumping to an end.
  const QSize from = PyosanBody->isVisible() ? PyosanBody->size() : QSize(0, 0);
  if (open) {
    budgetSlide_->Open(from, PyosanBody->sizeHint(), [this] {
      PyosanBody->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);  // the layout takes it over again
    });
  } else {
    budgetSlide_->Close(from, QSize(0, 0), true);
  }
}

// The targets panel grows by 4 pixels in width and 1 in height a step to its design size, focus on the
// first target; it shrinks by 3 and 1 and is hidden.
void TMainForm::SlideTargetPanel(bool open) {
  const QSize full(660, 110);
  if (open) {
    // A panel that is open and at rest is left alone. While a slide is running the call goes on,
    // so a panel that is just closing opens again from its present size.
    if (Phaibun->isVisible() && !targetSlide_->running()) return;
    targetSlide_->setSteps(4, 1);
    // From 6 to 660 at 4 pixels a step takes 164 steps in width, against 104 steps from 6 to 110
    // in height. The focus moves to the first target only at the end of the slide, when the cells
    // have their full width.
    targetSlide_->Open(Phaibun->isVisible() ? Phaibun->size() : QSize(6, 6), full, [this] {
      SGmokuhyou->setCurrentCell(0, 0);
      SGmokuhyou->setFocus();
    });
  } else if (Phaibun->isVisible()) {
    targetSlide_->setSteps(3, 1);
    targetSlide_->Close(Phaibun->size(), QSize(6, 6), true);
  }
}

void TMainForm::Label26Click() {
  // Index -1 means nothing chosen, and the first entry of the list, index 0, is turned away too:
  // the panel opens by hand only for an entry after it.
  if (CBnendo->currentIndex() <= 0) {
    ui::ShowMessage(this, kChooseYearText);
    return;
  }
  SlideBudgetPanel(!panelOpen_);
}

// Finds the selected item by its mark in the table data, not by the grid's own current cell. The
// click handler leaves at most one mark, so the first one found is the selection; -1 means there
// is none.
int TMainForm::currentItemRow() const {
  for (int r = 0; r < kItemRows; ++r)
    if (program_.tables.himoku[r][6] == QLatin1String("*")) return r;
  return -1;
}

int TMainForm::currentShopRow() const {
  for (int r = 0; r < kShopRows; ++r)
    if (program_.tables.mise[r][4] == QLatin1String("*")) return r;
  return -1;
}

// Cells 0 to 3 are the item name, the budget, the amount spent and the balance. The amounts are
// parsed and written back as plain numbers, the form that EyosanExit reads again.
void TMainForm::FillEntryPanel(int row) {
  const QStringList& cells = program_.tables.himoku[row];
  Ehimoku->setText(cells[0]);
  Eyosan->setText(QString::number(ParseAmount(cells[1], 0)));
  Esiyou->setText(QString::number(ParseAmount(cells[2], 0)));
  Lzan->setText(QString::number(ParseAmount(cells[3], 0)));
  Eyosan->setFocus();
}

void TMainForm::SGhimokuClick(int row) {
  Grid& g = program_.tables.himoku;
  if (row < 0 || row >= g.size()) return;
  // A click on the marked row takes the mark away, and a click on another row moves it there, so
  // one row at most is marked. The entry panel is filled only while it is open and only when a
  // mark is set.
  if (g[row][6] == QLatin1String("*")) {
    g[row][6].clear();
  } else {
    for (QStringList& r : g) r[6].clear();
    g[row][6] = QStringLiteral("*");
    if (panelOpen_) FillEntryPanel(row);
  }
  ShowTables();
}

void TMainForm::EyosanExit() {
  // The balance shown is budget less amount spent, 500000 and 120000 giving 380000; it turns
  // negative when more is spent than budgeted. This is display only, the table is untouched until
  // 反映 is clicked.
  Lzan->setText(QString::number(LeadingInteger(Eyosan->text()) - LeadingInteger(Esiyou->text())));
  Bhhenkou->setEnabled(true);
}

void TMainForm::BhhenkouClick() {
  // A negative result means that no row took the entry. The fields then keep their text, so that
  // the user can correct the item name and try again.
  if (ApplyBudgetEntry(program_.tables, Ehimoku->text(), Eyosan->text(), Esiyou->text()) < 0) {
    ui::ShowMessage(this, kNoItemMatchText);
    return;
  }
  for (QLineEdit* e : {Ehimoku, Eyosan, Esiyou}) e->clear();
  Lzan->clear();
  Bhhenkou->setEnabled(false);
  // The entry is now in the tables in memory; it is written to the disk by BhtourokuClick, which
  // this button starts. Several entries can be taken in before one save.
  Bhtouroku->setEnabled(true);
  ShowTables();
}

void TMainForm::BhtourokuClick() {
  if (program_.SaveYosan(program_.tables.selectedYear) == -999) ui::ShowMessage(this, kLockRefusedText);
  Bhtouroku->setEnabled(false);
  SlideBudgetPanel(false);
}

// Closes the panel and nothing more: entries already taken over with 反映 stay in the tables.
void TMainForm::BhcanClick() { SlideBudgetPanel(false); }

void TMainForm::BhinitClick() {
  // The reset happens in memory alone; nothing is written to the year's file by this button.
  ResetBudgetTable(program_.tables);
  Lhazimete->show();
  Eyosan->setFocus();
  ShowTables();
}

void TMainForm::BselectClick() {
  CYosan& p = program_;
  PBsel->show();
  // The check boxes are read here, on the window's thread, because Qt widgets may not be used from
  // another one. The job gets its own copy of the options, so changing a box during the run has no
  // effect on it.
  TallyOptions o;
  o.needNumber = CBznumNE->isChecked();
  o.needTitle = CBtitleBNE->isChecked();
  o.completeDates = CBukeireNP->isChecked();
  // The tally reads every holding record, seconds on a share: it runs off the window's thread, which paints
  // under the wait cursor meanwhile (ui/LongJob.h).
  ui::LongJob::Of(this).Run([&p, o](ui::LongJob&) { p.Tally(p.tables.selectedYear, o); },
                            [this, &p] {
                              PBsel->hide();
                              // Runs when the tally has ended. The allocation comes first because
                              // it also draws the tables with the new counts, and the result panel
                              // then opens over figures that are up to date.
                              RunAllocation(p.tables.selectedYear);
                              ShowResultPanel();
                              Bsave->show();
                            });
}

void TMainForm::BsaveClick() {
  CYosan& p = program_;
  const int year = p.tables.selectedYear;
  // The three saves run in this order, and a failure of one does not keep the next from being
  // tried. Each refused lock, -999, gets its own message in the loop below; the general failure
  // text appears only when none of the three was refused.
  const int results[3] = {p.SaveYosan(year), p.SaveBunrui(year), p.SaveMise(year)};
  bool ok = true;
  for (const int rc : results) {
    if (rc == -999) ui::ShowMessage(this, kLockRefusedText);
    ok = ok && rc == 0;
  }
  if (ok) ui::ShowMessage(this, kSavedTalliesText);
  else if (results[0] != -999 && results[1] != -999 && results[2] != -999)
    ui::ShowMessage(this, QStringLiteral("集計結果を保存できませんでした！"));
  // Goes away whatever the outcome was; the next tally brings the button back.
  Bsave->hide();
}

void TMainForm::SGmiseClick(int row) {
  Grid& g = program_.tables.mise;
  if (row < 0 || row >= g.size()) return;
  // Moves the mark to the clicked bookshop. Unlike the item table, a second click on the same row
  // does not take it away, so after the first click one bookshop stays marked.
  for (QStringList& r : g) r[4].clear();
  g[row][4] = QStringLiteral("*");
  N3->setEnabled(true);
  ShowTables();
}

void TMainForm::N3Click() {
  if (KaikeiDialog) KaikeiDialog->Open();
}

void TMainForm::EbuyyoteiKeyPress() { RunPurchasePlan(); }

void TMainForm::PhaibunBClick() { SlideTargetPanel(!Phaibun->isVisible()); }

// Runs at Enter in the targets row. It adds up the first nine targets, puts what is left to 100
// into the tenth and goes on to the next cell. With the nine figures at 74 the tenth becomes 26;
// with nine figures over 100 it becomes negative.
void TMainForm::SGmokuhyouKeyPress(int column) {
  qint64 sum = 0;
  for (int c = 0; c < 9; ++c) sum += LeadingInteger(SGmokuhyou->item(0, c)->text());
  SGmokuhyou->item(0, 9)->setText(QString::number(100 - sum));
  // From column 8 the cursor goes to 9, and from 9 back to 0. A current column of -1, no cell
  // chosen, also leads to 0.
  const int next = column + 1 > 9 ? 0 : column + 1;
  SGmokuhyou->setCurrentCell(0, next);
  if (next == 0) ui::SetTopRow(SGmokuhyou, 0);
}

void TMainForm::PresetClick(int preset) {
  for (int c = 0; c < 10; ++c) SGmokuhyou->item(0, c)->setText(QString::number(kPresets[preset][c]));
}

void TMainForm::BmokuhyousaveClick() {
  CYosan& p = program_;
  QStringList cells;
  // Reads the ten visible targets; the hidden eleventh cell is not part of what is saved.
  for (int c = 0; c < 10; ++c) cells << SGmokuhyou->item(0, c)->text();
  if (SaveHaibunFile(p.session, cells, p.tables.targets) == -999) ui::ShowMessage(this, kLockRefusedText);
  else ShowTargets(p.tables);
  // Both calculations run again, the allocation before the plan as at the start, also when the
  // lock was refused and the message has been shown.
  RunAllocation(p.tables.selectedYear);
  RunPurchasePlan();
  Phaibun->hide();
}

// Leads from an output or bulk button to the list beside it, so that one handler serves each group
// of buttons. A button not named here falls to the bookshop list, which is meant for BoutMhumei
// and BikkatuM.
QComboBox* TMainForm::ListOf(QPushButton* b) const {
  if (b == BoutSel) return CBselect;
  if (b == BoutHhumei || b == BikkatuH) return CBhhumei;
  if (b == BoutUhumei || b == BikkatuU) return CBuhumei;
  if (b == BoutBhumei || b == BikkatuB) return CBbhumei;
  return CBmhumei;
}

namespace {

// Takes all entries of the list, not just the chosen one, in the sorted order ShowResultPanel gave
// them.
QStringList Entries(const QComboBox* c) {
  QStringList e;
  for (int i = 0; i < c->count(); ++i) e << c->itemText(i);
  return e;
}

}  // namespace

void TMainForm::BoutUhumeiClick(QPushButton* sender) {
  const QString name = sender == BoutSel      ? QStringLiteral("抽出番号")
                       : sender == BoutHhumei ? QStringLiteral("費目不明")
                       : sender == BoutUhumei ? QStringLiteral("受入年月日不明")
                       : sender == BoutBhumei ? QStringLiteral("分類不明")
                                              : QStringLiteral("書店不明");
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("CSVﾌｧｲﾙ|*.csv|テキストﾌｧｲﾙ|*.txt");
  o.defaultExt = QStringLiteral("CSV");
  // The kind of list is the suggested file name; the user may change it or cancel, in which case
  // nothing is written.
  o.fileName = name;
  const ui::FileChoice c = ui::SaveFileDialog(this, o);
  if (!c.ok) return;
  if (platform::SaveTextLines(c.path, Entries(ListOf(sender))) != 0)
    ui::ShowMessage(this, QStringLiteral("ファイルを作成できませんでした！ ercode=-1"));
}

void TMainForm::BikkatuUClick(QPushButton* sender) {
  // The argument tells the other program which kind of list it receives: 1 unknown dates, 2
  // unknown classes, 3 unknown bookshops and 4 unknown items. The numbering does not follow the
  // order of the buttons on the panel.
  const QString argument = sender == BikkatuU   ? QStringLiteral("1")
                           : sender == BikkatuB ? QStringLiteral("2")
                           : sender == BikkatuM ? QStringLiteral("3")
                                                : QStringLiteral("4");
  const QString path = platform::MapPath(kHandOffPath);
  platform::MakeFolders(QFileInfo(path).absolutePath());
  // The old list is removed first, so that a failed write cannot leave the numbers of an earlier
  // run to be taken for these. The test for the file after the write rests on this removal.
  QFile::remove(path);
  if (platform::SaveTextLines(path, Entries(ListOf(sender))) != 0 || !QFileInfo::exists(path)) {
    ui::ShowMessage(this, QStringLiteral("仮ファイルを作成できませんでした！"));
    return;
  }
  if (ui::AskYesNo(this, QStringLiteral("{一括書誌修正}起動の確認"),
                   QStringLiteral("このメニューを中断して{一括書誌修正}を起動します。")) != ui::Answer::Yes)
    return;
  platform::StartProgram(QStringLiteral("lx4ikkatusyosi"), argument, platform::StartKind::Wait);
}

void TMainForm::BcallztourokuClick() {
  if (ui::AskYesNo(this, QStringLiteral("{書誌登録}起動の確認"),
                   QStringLiteral("{書誌登録}を起動します。\nリストの登録番号を参照して\n書誌を修正して下さい。")) !=
      ui::Answer::Yes)
    return;
  // No list is handed over here: the user reads the numbers from the result panel, which can stay
  // open beside the other program.
  platform::StartProgram(QStringLiteral("lx4ztouroku"), QStringLiteral("yk"), platform::StartKind::GoOn);
}

namespace {

// Ends this program by another in its place. The program logs its end and leaves the launch record only when
// the other program is there to start; a start that fails puts the line back and the window goes on.
void ReplaceBy(frame::Session& session, const QString& program) {
  // Tested before anything is written: with no program to start, the log and the launch record
  // stay as they are and the window goes on.
  if (platform::FindProgram(program).isEmpty()) return;
  frame::AppendOpLog(session, 0, QStringLiteral("301999"), QStringLiteral("終了"), QStringLiteral("－"));
  frame::UpdateKidouRecord(session, session.terminalNumber, 301, 0, kYosanCaption);
  platform::StartProgram(program, QString(), platform::StartKind::InPlace);
  frame::UpdateKidouRecord(session, session.terminalNumber, 301, 1, kYosanCaption);
}

}  // namespace

void TMainForm::N13Click() {
  frame::Session& s = program_.session;
  frame::AppendOpLog(s, 0, QStringLiteral("301015"), QStringLiteral("蔵書統計集計コール"), QString());
  ui::ShowMessage(this, QStringLiteral("蔵書統計を再集計後、このメニューは再起動されます。"));
  platform::StartProgram(QStringLiteral("lx4ztksyuukei"), QString(), platform::StartKind::Wait);
  // This program is replaced by a new run of itself, so that FormCreate reads the figures afresh
  // after the recount.
  ReplaceBy(s, QStringLiteral("lx4yosan"));
}

void TMainForm::N14Click() { ReplaceBy(program_.session, QStringLiteral("lx4ikkatusyosi")); }

void TMainForm::BfileClick() {
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
  o.defaultExt = QStringLiteral("csv");
  // The open dialog is used for an output file, so a name that does not exist yet has to be
  // accepted.
  o.mustExist = false;
  const ui::FileChoice c = ui::OpenFileDialog(this, o);
  if (!c.ok) return;
  int rc;
  {
    // The inner block ends the wait cursor before the message appears, which is then answered
    // under the normal pointer.
    WaitCursor wait;
    rc = WriteLines(0, c.path, BudgetReportLines(program_.tables, CBnendo->currentText().isEmpty()
                                                                      ? CBnendo->placeholderText()
                                                                      : CBnendo->currentText(),
                                                 false, false));
  }
  ui::ShowMessage(this, rc == 0 ? c.path + QStringLiteral(" に出力しました。")
                                : QStringLiteral("ファイルを作成できませんでした！ ercode=%1").arg(rc));
}

void TMainForm::BprintClick() {
  int rc;
  {
    WaitCursor wait;
    const QString year = CBnendo->currentText().isEmpty() ? CBnendo->placeholderText() : CBnendo->currentText();
    rc = WriteLines(1, QString(), BudgetReportLines(program_.tables, year, true, CBpreview->isChecked()));
  }
  // The workbook is opened only after the lines for it have been written; otherwise it would print
  // the data of an earlier run or none.
  if (rc != 0) {
    ui::ShowMessage(this, QStringLiteral("仮ﾌｧｲﾙを作成できませんでした！ ercode=%1").arg(rc));
    return;
  }
  ui::OpenPrintWorkbook(this, QStringLiteral("LX4fpyosan"), program_.session.spreadsheet);
}

// Buttons 0 to 3 are top, up, down and bottom; for 0 the row stays at its initial 0. Up and down
// move nine rows, the same step as the gestures.
void TMainForm::ScrollItems(int button) {
  const int top = ui::TopRow(SGhimoku);
  int row = 0;
  if (button == 1) row = qMax(0, top - 9);
  else if (button == 2) row = top + 9 > 92 ? 91 : top + 9;
  else if (button == 3) {
    const int empty = ItemRowCount(program_.tables);
    // The bottom button stops five rows before the count, so that the last filled rows are in
    // view: a count of 30 puts row 25 at the top. A count of 4 or less, or of 100 and more, goes
    // to the first row.
    row = empty >= 100 || empty <= 4 ? 0 : empty - 5;
  }
  ui::SetTopRow(SGhimoku, row);
}

// Works like ScrollItems with steps of twelve rows; the down button stops at row 88, so from 80 it
// goes to 88 and not to 92.
void TMainForm::ScrollShops(int button) {
  const int top = ui::TopRow(SGmise);
  int row = 0;
  if (button == 1) row = qMax(0, top - 12);
  else if (button == 2) row = qMin(88, top + 12);
  else if (button == 3) {
    const int empty = ShopRowCount(program_.tables);
    row = empty >= 100 || empty <= 4 ? 0 : empty - 5;
  }
  ui::SetTopRow(SGmise, row);
}

}  // namespace lx::yosan
