/*
 * Shows the program's daily and setup logs in a window with a file list beside a grid. The list is
 * filled for the kind that setup_ selects; picking a file loads its lines into lines_, LogRows
 * turns those into sorted rows, and ShowRows keeps them in rows_ and paints the grid. Sorting
 * starts again from lines_, while narrowing works on rows_, so the two keep separate state.
 * FormCreate has to succeed before activation or closing does anything with the frame, which
 * started_ records.
 */
#include "U_logeturan.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "U_menulog.h"
#include "frame/OpLog.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/Paths.h"
#include "ui/CellWidth.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/GridPainter.h"
#include "ui/GridScroll.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::logs {

namespace {

// The menu number column ("code:name"; a setup log's event there) and the place column (the message) as wide
// as the longest of the menu list, of the installer's events and of the messages the suite logs; the time and
// code columns as a time and a six-digit code.
inline constexpr int kMenuColumn = 1;
inline constexpr int kPlaceColumn = 2;
inline constexpr int kTimeColumn = 0;
inline constexpr int kCodeColumn = 3;
const QString kWidestTime = QStringLiteral("00:00:00");
const QString kWidestCode = QStringLiteral("000000");  // the program code and the event's number
const QString kLongestMenu = QStringLiteral("402:データメンテナンス");
const QString kLongestSetupEvent = QStringLiteral("LXBASE上書きインストール完了！");
const QString kLongestPlace = QStringLiteral("システム設定ファイルを初期化しました。");

}  // namespace

// Everything is built and connected before FormCreate runs near the end, because FormCreate writes
// into the heading cells and uses frame_, the three pictures and both gesture areas.
TMainForm::TMainForm(CLogs& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kLogsCaption);
  // SGlogs does not exist yet at this point. Qt holds back the resize event of a hidden widget
  // until it is shown, so resizeEvent does not reach KeepLongestTextsWhole before the grid is
  // there.
  resize(980, 600);
  auto* central = new QWidget(this);
  auto* root = new QHBoxLayout(central);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("ログファイル一覧："), central));
  LBlog = new QListWidget(central);
  LBlog->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LBlog->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  LBlog->setStatusTip(QStringLiteral("表示するログファイル（ファイル名が日付）をクリックして選択します。"));
  left->addWidget(LBlog, 1);
  Image1 = ui::GestureHintPicture(central, QStringLiteral(
      "Windows Touch&Gesture のスペースです。Gesture=↓↑  動作＝ログ一覧の垂直スクロール"));
  left->addWidget(Image1);
  Llogtype = new ui::ClickLabel(QStringLiteral("セットアップログを表示"), central);
  Llogtype->setLinkStyle();
  Llogtype->setStatusTip(QStringLiteral("LXBASEV4のインストールセットアップピロセスのログを表示します。"));
  left->addWidget(Llogtype);
  Bdel = new QPushButton(QStringLiteral("削除"), central);
  Bdel->setEnabled(false);
  Bdel->setStatusTip(QStringLiteral("現在選択中のログファイルを削除します。削除したログファイルは、復活できないので注意して下さい。"));
  Bexport = new QPushButton(QStringLiteral("ファイル出力"), central);
  Bexport->setEnabled(false);
  left->addWidget(Bdel);
  left->addWidget(Bexport);
  root->addLayout(left);

  auto* right = new QVBoxLayout;
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("LXBASE・ログ"), central));
  Llogfile = new QLabel(QStringLiteral("--------"), central);
  top->addWidget(Llogfile);
  top->addStretch();
  top->addWidget(new QLabel(QStringLiteral("ソート："), central));
  CBsort = new QComboBox(central);
  // The index of an entry is the column handed to LogRows, so the entries have to stay in the
  // order of the grid's first seven columns: index 3 sorts by column 3, the code.
  CBsort->addItems({QStringLiteral("時刻"), QStringLiteral("メニュー"), QStringLiteral("位置"), QStringLiteral("コード"),
                    QStringLiteral("コメント"), QStringLiteral("端末名"), QStringLiteral("ユーザー名")});
  CBsort->setStatusTip(QStringLiteral("ログを指定項目で並べ替えます。"));
  top->addWidget(CBsort);
  Lidhttp = new QLabel(central);
  top->addWidget(Lidhttp);
  Image2 = ui::GestureHintPicture(central, QStringLiteral(
      "Windows Touch&Gesture のスペースです。Gesture=↓↑  動作＝グリッドの垂直スクロール／Gesture=チェック 動作=フォームを閉じる"));
  Image3 = ui::GestureHintPicture(central, QStringLiteral(
      "Windows Touch&Gesture のスペースです。Gesture=← →  動作＝グリッドの水平スクロール"));
  top->addWidget(Image2);
  top->addWidget(Image3);
  BBterm = new QPushButton(QStringLiteral("終　　了"), central);
  top->addWidget(BBterm);
  right->addLayout(top);
  // Row 0 carries the headings as ordinary cells, since the table's own headers are hidden; log
  // rows therefore start at row 1. Columns 7 to 9 get no text from SetHeadings or ShowRows.
  SGlogs = new QTableWidget(kLogGridRows, 10, central);
  SGlogs->horizontalHeader()->hide();
  SGlogs->verticalHeader()->hide();
  SGlogs->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGlogs->setStatusTip(QStringLiteral("項目をクリック（選択）して、指定項目でデータ抽出を行います。ログ分析に利用します。"));
  const int widths[] = {64, 132, 48, 53, 147, 100, 84, 64, 64, 64};  // the codes whole in 53
  for (int c = 0; c < 10; ++c) SGlogs->setColumnWidth(c, widths[c]);
  // Runs before the widths are recorded, so that designWidths_, the base for later rescaling,
  // holds the columns as adjusted to their longest texts and not the bare numbers above.
  KeepLongestTextsWhole();
  for (int c = 0; c < 10; ++c) designWidths_ << SGlogs->columnWidth(c);
  SGlogs->verticalHeader()->setDefaultSectionSize(18);
  // A QTableWidget cell has no item until one is set, and item() then returns null. SetHeadings,
  // ClearGrid and ShowRows call setText on the cells without a check, so the grid is filled with
  // empty items once, here.
  for (int r = 0; r < kLogGridRows; ++r)
    for (int c = 0; c < 10; ++c) SGlogs->setItem(r, c, new QTableWidgetItem);
  right->addWidget(SGlogs, 1);
  right->addWidget(new QLabel(QStringLiteral("時刻以外のデータをクリックすると、選択したデータのみを抽出します。"), central));
  right->addWidget(new QLabel(QStringLiteral("元のログに戻す場合は、ログ一覧から対象のログファイルをクリックして下さい。"), central));
  root->addLayout(right, 1);
  setCentralWidget(central);
  statusBar();

  Mmenu = menuBar()->addMenu(QStringLiteral("メニュー"));
  QAction* quit = ui::Named(Mmenu->addAction(QStringLiteral("このメニューを終了する")), "N101");
  QAction* settings = ui::Named(menuBar()->addAction(QStringLiteral("ログの設定")), "N102");
  Mhelp = menuBar()->addMenu(QStringLiteral("ヘルプ"));

  frame_ = new frame::ProgramFrame(this, program_.session, LogsProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  frame_->AddHelpItems(Mhelp);
  // The dialog is given a function and not a value, so it asks the frame at the moment it opens or
  // closes and follows a setting changed in between.
  menuDialog_ = new TMenuDialog(program_, this, [this] { return frame_->remembering(); });
  connect(frame_, &frame::ProgramFrame::WindowStatesReset, menuDialog_, &TMenuDialog::ResetWindowState);

  connect(quit, &QAction::triggered, this, &QWidget::close);
  connect(settings, &QAction::triggered, this, &TMainForm::N3Click);
  // itemClicked also comes for the line that is already current, so clicking the same file again
  // reloads it and brings back the rows that narrowing had taken out.
  connect(LBlog, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { LBlogClick(LBlog->row(it)); });
  // activated comes only from a choice by the user, even of the same entry again. The
  // setCurrentIndex in LlogtypeClick therefore does not start a sort.
  connect(CBsort, &QComboBox::activated, this, &TMainForm::CBsortChange);
  connect(SGlogs, &QTableWidget::cellClicked, this, &TMainForm::SGlogsClick);
  connect(Llogtype, &ui::ClickLabel::clicked, this, &TMainForm::LlogtypeClick);
  connect(Bdel, &QPushButton::clicked, this, &TMainForm::BdelClick);
  connect(Bexport, &QPushButton::clicked, this, &TMainForm::BexportClick);
  connect(BBterm, &QPushButton::clicked, this, &QWidget::close);

  gestures = new ui::GestureArea(this, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiLeft, ui::sgiRight, ui::sgiUp,
                                        ui::sgiDown, ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  // The picture under the file list has its own area, so up and down there move the list, while
  // the same gestures on the window move the grid.
  image1Gestures = new ui::GestureArea(Image1, {ui::sgiUp, ui::sgiDown});
  connect(gestures, &ui::GestureArea::Gesture, this, &TMainForm::FormGesture);
  connect(image1Gestures, &ui::GestureArea::Gesture, this, &TMainForm::Image1Gesture);
  auto* scaler = new ui::FormScaler(this, size());
  connect(scaler, &ui::FormScaler::ExitResize, this, &TMainForm::ResizeKit1ExitResize);

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  LX_NAME_CONTROLS(LBlog, Llogfile, CBsort, SGlogs, Llogtype, Bdel, Bexport, BBterm, Lidhttp, Mmenu, Mhelp, Image1,
                   Image2, Image3, gestures, image1Gestures);
}

// When the frame refuses to start, the function returns with started_ still false, and
// FormActivate and FormCloseQuery then leave the frame alone. started() lets the caller see this.
void TMainForm::FormCreate() {
  SetHeadings();
  if (!frame_->FormCreate()) return;
  const bool touch = program_.session.touchMode == 1;
  for (QLabel* image : {Image1, Image2, Image3}) image->setVisible(touch);
  gestures->setActive(touch);
  image1Gestures->setActive(touch);
  // The names have to be in program_.names before the first rows are built, as ShowLogLines passes
  // them to LogRows; the first rows come in FormActivate.
  LoadMenuNames(program_);
  started_ = true;
}

// Each run lists the files again. That clears the list's current line but not selected_, lines_ or
// the grid, so the log on display stays although no line is marked.
void TMainForm::FormActivate() {
  if (!started_) return;
  // Taken again at each activation, so ZoomWindowOut is given the window's size at the latest one
  // and not the size it was built with.
  activationSize_ = size();
  frame_->FormActivate();
  // The files of the kind the switch shows: its caption and the headings stay as they are.
  List();
  if (firstActivation_) {
    // Cleared before loading, so the newest file is looked up once only, whether or not there is
    // one. No list line is chosen here, and the delete and export buttons wait for a click in the
    // list.
    firstActivation_ = false;
    const QString newest = NewestLogFile(ListLogFiles(false));
    if (!newest.isEmpty()) {
      selected_ = newest;
      Llogfile->setText(newest);
      LoadLogFile(newest, false, lines_);
      ShowLogLines(0);
    }
  }
}

// Never refuses the close; it only gives the frame its closing step, and that only if the start
// had succeeded.
bool TMainForm::FormCloseQuery() {
  if (started_) frame_->FormClose();
  return true;
}

void TMainForm::List() {
  LBlog->clear();
  LBlog->addItems(ListLogFiles(setup_));
}

// A setup log has its event text in column 1 and nothing to name in columns 2 and 3, hence the two
// empty headings. Both lists need seven entries, because the loop indexes them up to 6.
void TMainForm::SetHeadings() {
  const QStringList daily{QStringLiteral("時刻"), QStringLiteral("メニュー番号"), QStringLiteral("位置"), QStringLiteral("コード"),
                          QStringLiteral("コメント"), QStringLiteral("端末"), QStringLiteral("ユーザー")};
  const QStringList setup{QStringLiteral("時刻"), QStringLiteral("内容"), QString(), QString(),
                          QStringLiteral("コメント"), QStringLiteral("端末"), QStringLiteral("ユーザー")};
  for (int c = 0; c < 7; ++c) SGlogs->item(0, c)->setText((setup_ ? setup : daily)[c]);
}

// Empties the texts and keeps the items, since ShowRows writes into them. It starts at row 1 to
// spare the headings.
void TMainForm::ClearGrid() {
  for (int r = 1; r < kLogGridRows; ++r)
    for (int c = 0; c < 9; ++c) SGlogs->item(r, c)->setText(QString());
}

// rows_ takes the whole list, while the grid shows only as many rows as fit under the heading:
// rows[0] goes to grid row 1, and the last one shown is rows[kLogGridRows - 2]. Narrowing is given
// rows_, so it also covers rows that did not fit. value(c) gives an empty text where a row has
// fewer than seven fields.
void TMainForm::ShowRows(const QList<QStringList>& rows) {
  rows_ = rows;
  ClearGrid();
  for (int r = 0; r < rows.size() && r < kLogGridRows - 1; ++r)
    for (int c = 0; c < 7; ++c) SGlogs->item(r + 1, c)->setText(rows[r].value(c));
}

// Builds the rows from the loaded lines each time, so a new sort order also undoes any narrowing.
void TMainForm::ShowLogLines(int sortColumn) { ShowRows(LogRows(lines_, setup_, sortColumn, program_.names)); }

void TMainForm::LBlogClick(int row) {
  if (row < 0 || row >= LBlog->count()) return;
  // Needed when the function is called with a row that is not current; BdelClick later reads
  // currentRow. The signals are blocked so that the move is not reported as a change by the user.
  if (LBlog->currentRow() != row) {
    const QSignalBlocker block(LBlog);
    LBlog->setCurrentRow(row);
  }
  Bdel->setEnabled(true);
  Bexport->setEnabled(true);
  selected_ = LBlog->item(row)->text();
  Llogfile->setText(selected_);
  QStringList lines;
  // On failure the grid, rows_ and lines_ are emptied together; otherwise a later sort or
  // narrowing would bring back rows of the previous file under the new file's name.
  if (LoadLogFile(selected_, setup_, lines) != 0) {
    ClearGrid();
    rows_.clear();
    lines_.clear();
    ui::ShowMessage(this, kLogMissingText);
    return;
  }
  lines_ = lines;
  SGlogs->scrollToTop();
  ShowLogLines(0);
}

// An index of -1, Qt's value for no choice, is taken as column 0, the time.
void TMainForm::CBsortChange(int index) { ShowLogLines(std::max(0, index)); }

// Leaves out the heading row, the time column and the columns past 6. Each click narrows what the
// last one left: a click on a menu number and then on a code keeps the rows that have both.
// Sorting or picking the file again starts over from the whole log.
void TMainForm::SGlogsClick(int row, int column) {
  if (column == 0 || row < 1 || column > 6) return;
  ShowRows(NarrowRows(rows_, column, SGlogs->item(row, column)->text()));
}

void TMainForm::LlogtypeClick() {
  // Switched first, because SetHeadings, List and the caption below all read it. The caption names
  // the kind of log that the next click leads to.
  setup_ = !setup_;
  SetHeadings();
  List();
  Llogtype->setText(setup_ ? QStringLiteral("通常ログを表示") : QStringLiteral("セットアップログを表示"));
  // Setup logs are shown in the order of index 0 only, so the box is set back to it before it is
  // locked.
  if (setup_) CBsort->setCurrentIndex(0);
  CBsort->setEnabled(!setup_);
  ClearGrid();
  rows_.clear();
}

void TMainForm::BdelClick() {
  const int row = LBlog->currentRow();
  // The name is copied before the list line is deleted below. Without a current line, as after the
  // list was filled again, the file on display is meant.
  const QString name = row >= 0 ? LBlog->item(row)->text() : selected_;
  if (name.isEmpty()) return;
  Bdel->setEnabled(false);
  // takeItem hands the item over to the caller, so it has to be deleted here.
  if (row >= 0) delete LBlog->takeItem(row);
  if (!QFileInfo::exists(platform::MapPath(frame::kLogFolder + QLatin1Char('\\') + name))) return;
  if (ui::AskYesNo(this, kDeleteCaption, kDeleteQuestion) != ui::Answer::Yes) return;
  if (DeleteLogFile(program_.session, name) < 0) ui::ShowMessage(this, name + QStringLiteral(" を削除できませんでした！"));
}

void TMainForm::BexportClick() {
  if (selected_.isEmpty()) return;
  ui::FileDialogOptions o;
  o.fileName = selected_;
  o.defaultExt = QStringLiteral("txt");
  o.filter = QStringLiteral("テキストファイル|*.txt|CSVファイル|*.csv");
  const ui::FileChoice choice = ui::SaveFileDialog(this, o);
  if (!choice.ok) return;
  // Exports lines_, the whole file as loaded, without regard to the sorting or narrowing in the
  // grid. Success is reported only if the export returns 0 and the file is really there
  // afterwards.
  if (ExportLog(choice.path, selected_, lines_) == 0 && QFileInfo::exists(choice.path))
    ui::ShowMessage(this, choice.path + QStringLiteral(" に保存しました。"));
  else
    ui::ShowMessage(this, choice.path + QStringLiteral(" に保存できませんでした！"));
}

void TMainForm::FormGesture(int gesture) {
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: close(); break;
    // Sideways steps are 6 columns and vertical ones 17 rows. Steps back are held at 0: from
    // column 4, 4 - 6 gives -2 and so column 0.
    case ui::sgiLeft: ui::SetLeftCol(SGlogs, std::max(0, ui::LeftCol(SGlogs) - 6)); break;
    case ui::sgiRight: ui::SetLeftCol(SGlogs, std::min(15, ui::LeftCol(SGlogs) + 6)); break;
    case ui::sgiDown: ui::SetTopRow(SGlogs, ui::TopRow(SGlogs) + 17); break;
    case ui::sgiUp: ui::SetTopRow(SGlogs, std::max(0, ui::TopRow(SGlogs) - 17)); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, activationSize_); break;
    default: break;
  }
}

void TMainForm::Image1Gesture(int gesture) {
  // The list scrolls per item, so the bar counts files, not pixels, and a step of 20 is twenty
  // files.
  QScrollBar* bar = LBlog->verticalScrollBar();
  if (gesture == ui::sgiDown) bar->setValue(bar->value() + 20);
  else if (gesture == ui::sgiUp) bar->setValue(std::max(0, bar->value() - 20));
}

void TMainForm::ResizeKit1ExitResize(double horizontal, double vertical) {
  // The recorded widths and the row height of 18 are passed in every time, not the present ones,
  // so rounding from one resize is not carried into the next.
  ui::RescaleGrid(SGlogs, QSize(683, 221), designWidths_, 18, horizontal, vertical, ui::ScaleRounding::Nearest);
  // Has to follow the rescaling, which sets the columns by the factors alone and knows nothing of
  // the longest texts.
  KeepLongestTextsWhole();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  KeepLongestTextsWhole();
}

void TMainForm::KeepLongestTextsWhole() {
  ui::KeepColumnFor(SGlogs, kTimeColumn, kWidestTime);
  ui::KeepColumnFor(SGlogs, kCodeColumn, kWidestCode);
  // The same column holds menu names for daily logs and event texts for setup logs, so it is
  // fitted to both.
  ui::KeepColumnFor(SGlogs, kMenuColumn, kLongestMenu);
  ui::KeepColumnFor(SGlogs, kMenuColumn, kLongestSetupEvent);
  ui::KeepColumnFor(SGlogs, kPlaceColumn, kLongestPlace);
}

void TMainForm::N3Click() {
  // The dialog is built once and used again, so its list and panel are loaded anew before each
  // opening.
  menuDialog_->FormActivate();
  menuDialog_->exec();
}

}  // namespace lx::logs
