/*
 * Shows one code table at a time in an editable grid and lets the user change and save it or, for
 * the region table, exchange it with the group's server. The rows live twice, as text in the
 * widget's cells and in program_.grid: ShowGrid copies them out and TakeGrid brings them back
 * before the grid is worked on. A table is opened by the start number or from the choice list;
 * OpenTable then loads it, shows it and prepares the next entry. Switching, cancelling and closing
 * release the lock while program_.table still names the table.
 */
#include "U_kobetuenv.h"

#include <algorithm>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/ShellOpen.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::kobetuenv {

namespace {
constexpr int kWideGrid = 555;
constexpr int kNarrowGrid = 265;
}  // namespace

TMainForm::TMainForm(CKobetuenv& program, int tableNumber, QWidget* parent)
    : QMainWindow(parent), program_(program) {
  program_.table = tableNumber;
  program_.startedWithNumber = tableNumber > 0;
  setWindowTitle(kKobetuCaption);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  Lheading = new QLabel(kHeadingText, central);
  Ltitle = new QLabel(central);
  CBkoumoku = new QComboBox(central);
  // The item index is the table number minus 1, which CBkoumokuChange relies on. Table 9 is left
  // out and opens by start number alone.
  for (int t = 1; t <= 8; ++t) CBkoumoku->addItem(TableTextByNumber(t)->title);
  // Setting the index from code does not emit activated, so no table is opened here; the gestures
  // and ChoiceState use the same property.
  CBkoumoku->setCurrentIndex(-1);
  CBkoumoku->setToolTip(QStringLiteral("設定する個別館情報の種類を指定します。"));
  Pexp = new QWidget(central);
  auto* expLayout = new QVBoxLayout(Pexp);
  Lexp = new QLabel(Pexp);
  Lexp->setWordWrap(true);
  expLayout->addWidget(Lexp);
  PexpMise = new QLabel(QStringLiteral("割引率の％は入力しません。（数値のみ入力）\n"
                                       "計算式は、表示されるリストをクリックして設定します。\n"
                                       "割引計算式は、端数処理を割引計算・税計算の後で一括して処理する場合は、"
                                       "「一括処理」を指定します。割引計算後に端数処理する場合は、「切り捨て」"
                                       "または「四捨五入」を指定します。\n"
                                       "税計算の端数処理は、「一括処理」にも適用されます。"),
                        central);
  PexpMise->setWordWrap(true);
  PexpMise->hide();
  // The heading is no widget row here, so grid row r is widget row r - 1; item and setCurrentCell
  // take the widget's number.
  SGdata = new QTableWidget(kGridRows - 1, kGridCols, central);
  LBsekisan = new QListWidget(central);
  LBsekisan->addItems(SekisanItems());
  LBsekisan->hide();
  LBsiki = new QListWidget(central);
  LBsiki->addItems(SikiItems());
  LBsiki->hide();
  Lsetumei = new QLabel(QStringLiteral("セルをクリックして、直接入力して下さい。"), central);
  Lsetumei->hide();
  Lhaita = new QLabel(QStringLiteral("排他有効"), central);
  Lhaita->setToolTip(QStringLiteral("排他処理の状態を表示します。"));
  Lidhttp = new QLabel(QStringLiteral("◇"), central);
  Pkousinrireki = new QWidget(central);
  auto* pl = new QVBoxLayout(Pkousinrireki);
  pl->addWidget(new QLabel(QStringLiteral("このメニューの更新履歴"), Pkousinrireki));
  pl->addWidget(new QLabel(QStringLiteral("各BLDでの主な変更点を説明します。"), Pkousinrireki));
  auto* LclosePrireki = ui::Named(new QPushButton(QStringLiteral("このパネルを閉じる"), Pkousinrireki), "LclosePrireki");
  pl->addWidget(LclosePrireki);
  Pkousinrireki->hide();

  Bloadserver = new QPushButton(QStringLiteral("サーバーから取得"), central);
  Bloadlocal = new QPushButton(QStringLiteral("ローカルから取得"), central);
  Bsaveserver = new QPushButton(QStringLiteral("サーバーに転送"), central);
  LwebgroupREF = new QLabel(central);
  Ltiiki = new QLabel(central);
  Ltiiki2 = new QLabel(central);
  Lwebtiikiexp = new QLabel(central);
  for (QWidget* w : std::initializer_list<QWidget*>{Bloadserver, Bloadlocal, Bsaveserver, LwebgroupREF, Ltiiki,
                                                    Ltiiki2, Lwebtiikiexp})
    w->hide();
  for (QLabel* l : {Ltiiki, Ltiiki2, Lwebtiikiexp}) l->setWordWrap(true);
  Bsave = new QPushButton(QStringLiteral("設定を保存"), central);
  Bsave->setToolTip(QStringLiteral("変更したデータを保存します。"));
  Bsave->setEnabled(false);
  Bcan = new QPushButton(QStringLiteral("中止"), central);
  Bcan->setToolTip(QStringLiteral("設定を保存しないで、現在の設定を終了します。"));
  Bcan->hide();
  BdelClass = new QPushButton(QStringLiteral("クラス情報を削除"), central);
  BdelClass->hide();
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);

  auto* top = new QHBoxLayout;
  top->addWidget(Lheading);
  top->addStretch();
  top->addWidget(Lhaita);
  top->addWidget(Lidhttp);
  layout->addLayout(top);
  layout->addWidget(Ltitle);
  layout->addWidget(CBkoumoku);
  layout->addWidget(Pexp);
  layout->addWidget(PexpMise);
  auto* mid = new QHBoxLayout;
  mid->addWidget(SGdata);
  mid->addWidget(LBsekisan);
  mid->addWidget(LBsiki);
  // The grid takes the window's height; before a table is open the texts stay at the top.
  layout->addLayout(mid, 1);
  layout->addWidget(Lsetumei);
  Image1 = ui::GestureHintPicture(central, QStringLiteral("Windows Touch&Gesture のスペースです。Gesture=↓ ↑  動作＝グリッドのスクロール／"
                                                        "Gesture=チェック 動作=フォームを閉じる"));
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->hide();
  layout->addWidget(Image1);
  layout->addWidget(LwebgroupREF);
  layout->addWidget(Ltiiki);
  layout->addWidget(Ltiiki2);
  layout->addWidget(Lwebtiikiexp);
  auto* regionButtons = new QHBoxLayout;
  regionButtons->addWidget(Bloadserver);
  regionButtons->addWidget(Bloadlocal);
  regionButtons->addWidget(Bsaveserver);
  regionButtons->addStretch();
  layout->addLayout(regionButtons);
  layout->addWidget(Pkousinrireki);
  layout->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(BdelClass);
  bottom->addStretch();
  bottom->addWidget(Bsave);
  bottom->addWidget(Bcan);
  bottom->addWidget(BBclose);
  layout->addLayout(bottom);
  setCentralWidget(central);

  frame_ = new frame::ProgramFrame(this, program_.session, program_.info);
  frame_->AttachLabels(Lhaita, nullptr, Lidhttp);
  QMenu* N1 = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "N1");
  connect(ui::Named(N1->addAction(QStringLiteral("このメニューを終了する")), "N10"), &QAction::triggered, this, &QWidget::close);
  QMenu* help = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "Mhelp");
  QAction* N7 = ui::Named(new QAction(QStringLiteral("このメニューの更新情報"), help), "N7");
  connect(N7, &QAction::triggered, this, &TMainForm::N7Click);
  frame_->AddHelpItems(help, {N7});

  connect(SGdata, &QTableWidget::cellClicked, this,
          [this](int row, int col) { SGdataClick(row + 1, col); });
  // Qt's delegate sends SubmitModelCache when Enter ends an editor, after handing the text to the
  // cell. Tab, Escape and loss of focus carry other hints and do not run the step.
  connect(SGdata->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            if (hint == QAbstractItemDelegate::SubmitModelCache) SGdataKeyPress();
          });
  SGdata->installEventFilter(this);
  central->installEventFilter(this);
  connect(LBsekisan, &QListWidget::itemClicked, this, &TMainForm::LBsekisanClick);
  connect(LBsiki, &QListWidget::itemClicked, this, &TMainForm::LBsikiClick);
  connect(Bsave, &QPushButton::clicked, this, [this] { BsaveClick(); });
  connect(Bcan, &QPushButton::clicked, this, &TMainForm::BcanClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  connect(BdelClass, &QPushButton::clicked, this, &TMainForm::BdelClassClick);
  // Both slots hang on activated and run in the order they are connected: the first shows the
  // cancel button, the second opens the table. Choosing the open table again also emits it, so
  // that table is read anew.
  connect(CBkoumoku, &QComboBox::activated, this, &TMainForm::CBkoumokuClick);
  connect(CBkoumoku, &QComboBox::activated, this, &TMainForm::CBkoumokuChange);
  connect(Bloadserver, &QPushButton::clicked, this, [this] { BloadserverClick(); });
  connect(Bloadlocal, &QPushButton::clicked, this, &TMainForm::BloadlocalClick);
  connect(Bsaveserver, &QPushButton::clicked, this, [this] { BsaveserverClick(); });
  connect(LclosePrireki, &QPushButton::clicked, Pkousinrireki, &QWidget::hide);

  creationSize_ = size();
  Gestures = new ui::GestureArea(this, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiLeft, ui::sgiRight, ui::sgiDown,
                                        ui::sgiUp, ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  connect(Gestures, &ui::GestureArea::Gesture, this, &TMainForm::FormGesture);
  new ui::FormScaler(this, size());
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  LX_NAME_CONTROLS(Ltitle, Lheading, Pexp, Lexp, CBkoumoku, SGdata, Bsave, Bcan, BBclose, BdelClass, LBsekisan,
                   LBsiki, PexpMise, Lsetumei, Lhaita, Lidhttp, Pkousinrireki, Bloadserver, Bloadlocal, Bsaveserver,
                   LwebgroupREF, Ltiiki, Ltiiki2, Lwebtiikiexp);
}

void TMainForm::ShowTableTexts() {
  const TableText* t = TableTextByNumber(program_.table);
  CBkoumoku->setVisible(!program_.startedWithNumber);
  if (!t) {
    Ltitle->setText(kChooseTitle);
    Lexp->setText(kChooseExplanation);
    Pexp->show();
    return;
  }
  Ltitle->setText(t->title);
  Lexp->setText(t->explanation);
  Pexp->setVisible(program_.table != 9);
  BdelClass->setVisible(program_.table == 7);
  PexpMise->setVisible(program_.table == 1);
}

void TMainForm::FormCreate() {
  ShowTableTexts();
  if (!frame_->FormCreate()) return;  // the update was chosen: the program ends
  // FormCloseQuery looks at this flag: while it is false the window closes without a question, a
  // lock release or the frame's closing steps.
  started_ = true;
  Gestures->setActive(program_.session.touchMode == 1);
  Image1->setVisible(program_.session.touchMode == 1);
  ReadWebPriority(program_);
  if (program_.table == 9) StartRegionTable();
  else if (program_.table >= 1 && program_.table <= 8) OpenTable();
}

void TMainForm::SetUpGrid() {
  const TableText* t = TableTextByNumber(program_.table);
  QStringList headings{QStringLiteral("コード"), t ? t->heading : QString()};
  if (program_.table == 1)
    headings << QStringLiteral("　割引率") << QStringLiteral(" 割引計算処理") << QStringLiteral("税計算処理");
  SGdata->setHorizontalHeaderLabels(headings);
  // Hidden columns still travel through ShowGrid and TakeGrid. A file line with a filled third
  // field therefore keeps it after a save even in a two-column table, and column 5 is carried in
  // the same way for the bookshops.
  for (int c = 0; c < kGridCols; ++c) SGdata->setColumnHidden(c, c >= headings.size());
  SGdata->setMinimumWidth(program_.table == 1 ? kWideGrid : kNarrowGrid);
}

void TMainForm::OpenTable() {
  SetUpGrid();
  // Results -1 and -2 raise no message: a missing or empty file is simply an empty table to fill
  // in. After -999 the table is shown empty too, but SaveCodeTable refuses to write it.
  const int rc = LoadCodeTable(program_);
  if (rc == -999) ui::ShowMessage(this, kLockRefusedText);
  ShowGrid();
  SGdata->show();
  ShowNextEntry(1);
  Lsetumei->show();
  // Counted in loaded, not in the grid, because ShowNextEntry has just put a proposed code into
  // the grid, which would add a line.
  int lines = 0;
  for (int r = 1; r < kGridRows; ++r)
    if (!program_.loaded[static_cast<size_t>(r)][0].isEmpty() || !program_.loaded[static_cast<size_t>(r)][1].isEmpty())
      lines = r;
  ShowTableEnd(lines);
}

void TMainForm::ShowTableEnd(int lines) {
  // The top row is the line count minus 6.
  lines = std::min(lines, kGridRows - 1);
  if (lines > 10) {
    SGdata->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    SGdata->scrollToItem(SGdata->item(lines - 7, 0), QAbstractItemView::PositionAtTop);
    // Remembered because FormActivate sets the current cell again, which can scroll the grid; in
    // per-item mode this row number is also the scroll bar's value.
    topRowAfterLoad_ = lines - 7;
  } else {
    topRowAfterLoad_ = -1;
  }
}

void TMainForm::StartRegionTable() {
  const frame::Session& s = program_.session;
  const bool hasService = !s.school.webAddress.isEmpty();
  Bloadlocal->show();
  Lwebtiikiexp->show();
  // With server priority the shared copy is tried first, and a failure, an empty copy included,
  // falls back to the local file through OpenTable, which also takes the lock where the lock mode
  // asks for it. Otherwise the local file is opened at once and the server is left to the buttons.
  if (hasService && program_.webPriority) {
    Ltiiki->setText(QStringLiteral("地域名を編集した場合は、設定を保存（ローカル）するだけでなく、サーバーにファイルを"
                                   "転送して下さい。編集しなかった場合は、転送の必要はありません。"));
    Ltiiki2->setText(QStringLiteral("地域ファイルは、相互貸借を行うグループ館で同じ内容を保持する必要があります。"
                                    "サーバーの地域情報を常に最新にすることで共通化が可能になります。"));
    Ltiiki->show();
    Ltiiki2->show();
    Bsaveserver->show();
    Bsaveserver->setEnabled(false);
    LwebgroupREF->setText(QStringLiteral("WEBの地域データを優先する"));
    LwebgroupREF->show();
    SetUpGrid();
    if (ShowDownload() != 0) {
      OpenTable();
      Lwebtiikiexp->setText(QStringLiteral("地域データをグループサーバーから取得できませんでした。\nローカルデータを使って"
                                           "編集できますが、他館の地域データと不整合が生じる恐れがあります。"));
    } else {
      Lwebtiikiexp->setText(QStringLiteral("地域データをグループサーバーから取得しました。\nローカルデータを使って編集"
                                           "する場合は、＜ローカルから取得＞をクリックして下さい。"));
    }
    return;
  }
  Ltiiki2->setText(QStringLiteral("地域データをローカル（このコンピュータ）から取得しました。内容を変更した場合は、"
                                  "他校にも同じ変更が必要となります。"));
  Ltiiki2->show();
  Lwebtiikiexp->setText(QStringLiteral("地域ファイルは、相互貸借を行うグループ館で同じ内容を保持する必要があります。"
                                       "ローカルの地域ファイルで運用する場合は、他校と同じファイル内容を保持して下さい。"));
  LwebgroupREF->setText(QStringLiteral("ローカルの地域データを優先する"));
  LwebgroupREF->show();
  if (hasService) {
    Bsaveserver->show();
    Bsaveserver->setEnabled(false);
    Bloadserver->show();
  }
  OpenTable();
}

int TMainForm::ShowDownload() {
  int lines = 0;
  const int rc = DownloadGroupRegions(program_, &lines);
  if (rc == -9) {
    ui::ShowMessage(this, kNoGroupText);
    return rc;
  }
  // Replaces an earlier -999 as well. The downloaded rows are held without a lock, and
  // SaveCodeTable takes it when they are saved.
  program_.lastLoad = rc == 0 ? 0 : -1;
  ShowGrid();
  SGdata->show();
  if (rc == 0) ShowNextEntry(1);
  ShowTableEnd(lines);
  return rc;
}

int TMainForm::BloadserverClick() {
  const int rc = ShowDownload();
  if (rc != 0 && rc != -9) ui::ShowMessage(this, QStringLiteral("WEBから地域データを取得できませんでした！"));
  return rc;
}

void TMainForm::BloadlocalClick() {
  ReleaseTableLock(program_);
  LoadCodeTable(program_);
  if (program_.lastLoad == -999) ui::ShowMessage(this, kLockRefusedText);
  ShowGrid();
  SGdata->show();
  Lsetumei->show();
  // Row 1 unless a table was read: then the first empty name below the top visible row.
  rowToSelect_ = 1;
  if (program_.lastLoad == 0) {
    // rowAt(0) is the widget row at the top edge, or -1 when there is none. Top row 0 is grid row
    // 1, so the search starts at grid row 2; the result waits in rowToSelect_ for the next
    // FormActivate.
    const int topRow = std::max(0, SGdata->rowAt(0));
    for (int r = topRow + 2; r < kGridRows; ++r)
      if (program_.grid[static_cast<size_t>(r)][1].isEmpty()) {
        rowToSelect_ = r;
        break;
      }
  }
}

int TMainForm::BsaveserverClick() {
  TakeGrid();
  const int rc = PrepareRegionUpload(program_);
  if (rc == -9) ui::ShowMessage(this, kNoGroupText);
  else if (rc == -1) ui::ShowMessage(this, QStringLiteral("転送するデータはありません！"));
  else if (rc == -2) ui::ShowMessage(this, QStringLiteral("アップロードフォルダーに地域ファイルがありません！"));
  if (rc != 0) return rc;
  // No data is sent from here: the work file is left in place and the upload page is opened. The
  // button then rests until the next edit.
  platform::OpenAddress(RegionUploadAddress(program_.session));
  Bsaveserver->setEnabled(false);
  return rc;
}

void TMainForm::ShowGrid() {
  // While the cells are written SGdataKeyPress returns at once. The first pass creates an item for
  // each cell and later passes reuse them, which is why SGdataClick can use the items of the fixed
  // rows without a test.
  filling_ = true;
  for (int r = 1; r < kGridRows; ++r)
    for (int c = 0; c < kGridCols; ++c) {
      const QString& v = program_.grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
      QTableWidgetItem* item = SGdata->item(r - 1, c);
      if (!item) SGdata->setItem(r - 1, c, new QTableWidgetItem(v));
      else if (item->text() != v) item->setText(v);
    }
  filling_ = false;
}

void TMainForm::TakeGrid() {
  for (int r = 1; r < kGridRows; ++r)
    for (int c = 0; c < kGridCols; ++c) {
      const QTableWidgetItem* item = SGdata->item(r - 1, c);
      // Typed text is cleaned on the way in, so the next ShowGrid shows the user the full-width
      // forms that will be saved.
      program_.grid[static_cast<size_t>(r)][static_cast<size_t>(c)] = item ? CleanCellText(item->text()) : QString();
    }
}

void TMainForm::ShowNextEntry(int from) {
  int row = 1;
  // No code is proposed for a table whose lock was refused. If the grid has no unnamed row left,
  // PrepareNextEntry gives 0 and the cursor goes to row 1.
  if (program_.lastLoad != -999) {
    TakeGrid();
    const int next = PrepareNextEntry(program_.grid, from);
    ShowGrid();
    if (next > 0) row = next;
  }
  SGdata->setCurrentCell(row - 1, 1);
}

void TMainForm::FormActivate() {
  frame_->FormActivate();
  // The grid is shown (empty while no table is open) and the next entry prepared at every activation: the
  // first row without a name gets the highest code + 1; row 1 when no table was read.
  SGdata->setEnabled(true);
  SGdata->show();
  if (program_.lastLoad == 0) ShowNextEntry(1);
  else SGdata->setCurrentCell(0, 1);
  if (rowToSelect_ > 0) {
    SGdata->setCurrentCell(rowToSelect_ - 1, 1);
    rowToSelect_ = -1;
  }
  if (topRowAfterLoad_ >= 0) {
    // Comes last, because setCurrentCell scrolls the chosen cell into view and could undo it.
    SGdata->verticalScrollBar()->setValue(topRowAfterLoad_);
    topRowAfterLoad_ = -1;
  }
}

void TMainForm::FormGesture(int id) {
  QScrollBar* down = SGdata->verticalScrollBar();
  switch (id) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: close(); break;
    case ui::sgiLeft:
    case ui::sgiRight: {
      // Only the choice's selection moves, wrapping between its first and eighth item.
      const int n = std::min(8, int(CBkoumoku->count()));
      if (n <= 0) break;
      const int at = CBkoumoku->currentIndex();
      // From the eighth item, right gives (7 + 1) % 8 = 0; from the first, left gives (0 + 7) % 8
      // = 7. With nothing chosen either gesture picks the first.
      CBkoumoku->setCurrentIndex(at < 0 ? 0 : (at + (id == ui::sgiRight ? 1 : n - 1)) % n);
      break;
    }
    case ui::sgiDown: down->setValue(std::min(down->value() + 12, std::min(487, down->maximum()))); break;
    case ui::sgiUp: down->setValue(std::max(0, down->value() - 12)); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, creationSize_); break;
    default: break;
  }
}

void TMainForm::MarkChanged() {
  program_.changed = true;
  Bsave->setEnabled(true);
}

void TMainForm::SGdataClick(int row, int col) {
  const QStringList fixed = FixedNames(program_.table);
  // The row is the grid's number, counted from 1. In table 8 rows 1 to 3 are refused in whichever
  // column is clicked, and the name is written back in case it had been altered.
  if (row >= 1 && row <= fixed.size()) {
    ui::ShowMessage(this, kFixedRowText);
    SGdata->item(row - 1, 1)->setText(fixed[row - 1]);
    return;
  }
  if (program_.table == 1 && col == 3) {
    LBsekisan->show();
    LBsiki->hide();
  } else if (program_.table == 1 && col == 4) {
    LBsiki->show();
    LBsekisan->hide();
  } else {
    LBsekisan->hide();
    LBsiki->hide();
  }
  // The editor opens even where a list is shown, so a mode can be typed as a digit or picked from
  // the list.
  if (QTableWidgetItem* item = SGdata->item(row - 1, col)) SGdata->editItem(item);
  for (int i = 0; i < fixed.size(); ++i) SGdata->item(i, 1)->setText(fixed[i]);
}

void TMainForm::LBsekisanClick() {
  // The click that opened the list also made the mode cell current, so the choice lands there. No
  // Enter is involved, hence the explicit MarkChanged.
  if (QTableWidgetItem* item = SGdata->currentItem(); item && LBsekisan->currentItem())
    item->setText(LBsekisan->currentItem()->text());
  LBsekisan->hide();
  MarkChanged();
}

void TMainForm::LBsikiClick() {
  if (QTableWidgetItem* item = SGdata->currentItem(); item && LBsiki->currentItem())
    item->setText(LBsiki->currentItem()->text());
  LBsiki->hide();
  MarkChanged();
}

// Runs after Enter, on the grid or at the end of an editor, and counts it as a change even if the
// text stayed the same. In the bookshop table the cursor goes from name to rate to the two modes
// and then to the name of the next row; other tables move down one row in the same column.
void TMainForm::SGdataKeyPress() {
  if (filling_ || program_.table < 1) return;
  int row = SGdata->currentRow();
  int col = SGdata->currentColumn();
  if (row < 0) return;
  if (program_.table == 1) {
    QTableWidgetItem* item = SGdata->item(row, col);
    const QString v = item ? item->text() : QString();
    // A typed 2 becomes the third list text, the form NormalizeMiseRows would also give it; other
    // text stays until saving.
    if (col == 3 && (v == QLatin1String("0") || v == QLatin1String("1") || v == QLatin1String("2")))
      item->setText(SekisanItems()[v.toInt()]);
    if (col == 4 && (v == QLatin1String("0") || v == QLatin1String("1"))) item->setText(SikiItems()[v.toInt()]);
    if (col >= 4) {
      col = 1;
      row = std::min(row + 1, kGridRows - 2);
    } else {
      ++col;
    }
  } else {
    row = std::min(row + 1, kGridRows - 2);
  }
  MarkChanged();
  if (program_.table == 9) Bsaveserver->setEnabled(true);
  const int topRow = std::max(0, SGdata->rowAt(0));
  TakeGrid();
  // topRow + 2 is the grid row just under the top visible one, so a new code is proposed from the
  // rows in view downwards and gaps above are passed over.
  PrepareNextEntry(program_.grid, topRow + 2);
  ShowGrid();
  SGdata->setCurrentCell(row, col);
}

// To be called after the lock is released, because clearing the table number takes away the name
// ReleaseTableLock looks up. program_.loaded is not cleared here; LoadCodeTable does that.
void TMainForm::ChoiceState() {
  Ltitle->setText(kChoiceStateTitle);
  LBsekisan->hide();
  LBsiki->hide();
  // No table open: the grid is emptied and hidden; the next activation shows it, empty.
  for (auto& row : program_.grid)
    for (QString& cell : row) cell.clear();
  ShowGrid();
  SGdata->hide();
  CBkoumoku->setCurrentIndex(-1);
  Lexp->setText(kChoiceStateExplanation);
  PexpMise->hide();
  BdelClass->hide();
  program_.table = 0;
}

// Table 9 is excluded: its window stays open after a save, so the table can still be sent to the
// server. The answer has to be taken before ChoiceState, which sets the number to 0.
bool TMainForm::EndsAfterSave() const {
  return program_.startedWithNumber && program_.table >= 1 && program_.table <= 8;
}

int TMainForm::SaveAndTell() {
  TakeGrid();
  const int rc = SaveCodeTable(program_);
  // A save may have merged another terminal's rows and rewritten modes, so the cells are filled
  // again, also after a failure.
  ShowGrid();
  if (EndsAfterSave() && rc == 0) return rc;
  if (rc == -999) ui::ShowMessage(this, kLockRefusedText);
  else if (rc != 0) ui::ShowMessage(this, QStringLiteral("更新できませんでした！ errno=%1").arg(rc));
  else ui::ShowMessage(this, kSavedText);
  return rc;
}

int TMainForm::BsaveClick() {
  const int rc = SaveAndTell();
  if (EndsAfterSave() && rc == 0) {
    // Cleared before close(), or FormCloseQuery would ask about saving again.
    program_.changed = false;
    ended_ = true;
    close();
    return rc;
  }
  if (rc != 0) return rc;  // the grid keeps the entries
  if (program_.table != 9) ChoiceState();
  program_.changed = false;
  Bcan->hide();
  Bsave->setEnabled(false);
  return rc;
}

void TMainForm::BcanClick() {
  ReleaseTableLock(program_);
  program_.changed = false;
  ChoiceState();
  Bcan->hide();
  Bsave->setEnabled(false);
  frame::AppendOpLog(program_.session, 0, frame::EventCode(7, 3), QStringLiteral("変更中止"), kChoiceStateTitle);
}

void TMainForm::CBkoumokuClick() {
  LBsiki->hide();
  Bcan->show();
}

void TMainForm::CBkoumokuChange(int index) {
  if (index < 0 || index >= 8) return;
  // The save uses program_.table, so the old table is saved and its lock released before the new
  // number is set. Answering No drops the edits, as OpenTable loads over them.
  if (program_.changed && program_.table >= 1 &&
      ui::AskYesNo(this, kSaveCaption, kSaveQuestion) == ui::Answer::Yes)
    SaveAndTell();
  ReleaseTableLock(program_);
  program_.changed = false;
  Bsave->setEnabled(false);
  Lexp->clear();
  BdelClass->hide();
  PexpMise->hide();
  program_.table = index + 1;
  CBkoumoku->setCurrentIndex(index);
  ShowTableTexts();
  OpenTable();
  frame::AppendOpLog(program_.session, 0, frame::EventCode(7, 2), QStringLiteral("個別館項目選択"),
                     TableTextByNumber(program_.table)->title);
}

void TMainForm::BdelClassClick() {
  if (program_.table != 7) return;
  // Brings in the codes as shown, since column 0 survives the deletion. The file goes at once,
  // without the save button.
  TakeGrid();
  if (DeleteClassTable(program_) == -999) {
    ui::ShowMessage(this, kLockRefusedText);
    return;
  }
  ShowGrid();
}

void TMainForm::N7Click() { Pkousinrireki->show(); }

bool TMainForm::FormCloseQuery() {
  if (!started_) return true;
  // Saving comes before the release so that it still runs under the lock held since loading.
  if (program_.changed && ui::AskYesNo(this, kSaveCaption, kSaveQuestion) == ui::Answer::Yes) SaveAndTell();
  ReleaseTableLock(program_);
  frame_->FormClose();
  started_ = false;
  return true;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SGdata && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // In a cell's editor, Enter ends the editing, and its end runs the step once the typed text is in the
      // cell; here only an Enter on the grid itself runs it.
      const QWidget* focus = QApplication::focusWidget();
      if (!focus || focus == SGdata || !SGdata->isAncestorOf(focus)) SGdataKeyPress();
      // Returning true ends the event here, so the view does not handle the same Enter a second
      // time.
      return true;
    }
  }
  if (watched == centralWidget() && event->type() == QEvent::MouseButtonPress) {
    // A click on the form outside the grid hides both lists.
    LBsekisan->hide();
    LBsiki->hide();
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace lx::kobetuenv
