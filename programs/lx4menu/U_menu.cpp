/*
 * Shows the menu list grid in a Qt window and carries out its commands on a MenuGrid. The
 * constructor builds the controls, connects them and runs FormCreate, which loads the local list,
 * merges the web list when one was fetched, recounts and draws. Most handlers then follow one
 * path: change grid_ through the C_menu functions and call ShowGrid, which repaints the table, the
 * summary and the update panel from it. grid_ is the source of truth and the table only a picture
 * of it: grid row r is table row r - 1. Leaving goes through closeEvent, directly or by EndAtOnce.
 */
#include "U_menu.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "windows/frame/ProgramWindow.h"
#include "menus/MakerWebGet.h"
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "platform/Paths.h"
#include "ui/CellWidth.h"
#include "ui/ClickLabel.h"
#include "ui/FormEvents.h"
#include "ui/HistoryPanel.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/GridPainter.h"
#include "ui/GridScroll.h"
#include "ui/HeaderFit.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::menu {
namespace {

const QString kWebFetched = QStringLiteral("QVNのWEBサイトから、メニューリストの最新版を取得しました。");
const QString kWebNotFetched = QStringLiteral(
    "通常、このメニューを開くと自動的にWEBから最新のメニューリストを取得しますが、プロキシなどの設定により、"
    "自動的には取得できない場合があります。その場合は、メニューバーの＜メニューリストの更新＞をクリックして下さい。");
// Design widths of the 30 columns; 20 to 29 hold nothing and take no room.
const QList<int> kWidths{62, 72, 130, 130, 145, 145, 39, 39, 38, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64,
                         0,  0,  0,   0,   0,   0,   0,  0,  0,  0};
constexpr int kRowHeight = 21;
const QString kGestureNotTranslated = QStringLiteral("Could not translate gesture identifier");
// Narrow UTF-8 literals, so they must pass through QString::fromUtf8 before Qt shows them.
const char* const kHeadings[8] = {" 状態", "メニュー番号", "　メニュー名", "　実行ファイル",
                                  "　最新BLD", "　ｲﾝｽﾄｰﾙBLD", "更新", "実行"};

// The columns that hold values: the eight headed ones and the working columns 8 to 19.
inline constexpr int kValueColumns = 20;

// The drive the start folder lies on, named as the extraction target: "D:" for a lettered drive ("C:" for
// this PC's own folder); the data drive, which has no letter here, is named by its folder.
QString StartDrive(const QString& startFolder) {
  // A lettered folder needs no lookup: "d:\LX4\Bin" gives "D:".
  if (startFolder.size() >= 2 && startFolder[1] == u':') return startFolder.left(1).toUpper() + QLatin1Char(':');
  const QString folder = QDir::cleanPath(startFolder);
  // The added slash keeps a sibling such as "/data2" from counting as inside "/data". An empty
  // root is refused first, because its prefix would be a bare "/" and match every absolute path.
  const auto within = [&folder](const QString& root) {
    const QString r = QDir::cleanPath(root);
    return !root.isEmpty() && (folder == r || folder.startsWith(r + QLatin1Char('/')));
  };
  // The first letter whose root holds the folder wins, and letters are tried before the data root.
  // C is looked up through LocalRoot instead of DriveRoot.
  for (const QChar letter : platform::PresentDriveLetters())
    if (within(letter == u'C' ? platform::LocalRoot() : platform::DriveRoot(letter))) return QString(letter) + QLatin1Char(':');
  if (within(platform::DataRoot())) return QDir::toNativeSeparators(QDir::cleanPath(platform::DataRoot()));
  // Under no known root, the whole folder stands in for the drive.
  return QDir::toNativeSeparators(folder);
}

QLabel* Text(const QString& t, QWidget* parent) {
  auto* l = new QLabel(t, parent);
  l->setWordWrap(true);
  return l;
}

}  // namespace

// `program` is held by reference and must outlive the window. FormCreate runs from in here, so the
// window is already filled, or already set to end, when the constructor returns.
TMainForm::TMainForm(CMenu& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kMenuCaption);
  resize(980, 680);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* top = new QVBoxLayout(central);

  auto* head = new QGridLayout;
  head->addWidget(new QLabel(QStringLiteral("現在のメニューリストの日付："), central), 0, 0);
  Ldate = new QLabel(central);
  head->addWidget(Ldate, 0, 1);
  Label2 = new ui::ClickLabel(QStringLiteral("現在のメニューリストの内容："), central);
  head->addWidget(Label2, 1, 0);
  Bchagain = new QPushButton(QStringLiteral("再検査"), central);
  Bchagain->setToolTip(QStringLiteral("メニューBldを再検査します。"));
  head->addWidget(Bchagain, 1, 1);
  Lweb = Text(QString(), central);
  head->addWidget(Lweb, 2, 0, 1, 2);
  Lsummary = new QLabel(central);
  head->addWidget(Lsummary, 3, 0, 1, 2);
  top->addLayout(head);

  auto* mid = new QHBoxLayout;
  // One row fewer than the grid: grid row 0 is the heading line, which the table shows as its
  // header, leaving 199 program rows.
  SGmenu = new QTableWidget(kGridRows - 1, kGridColumns, central);
  SGmenu->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGmenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGmenu->setToolTip(QStringLiteral("更新を行うメニューをクリックして「実行」状態にして下さい。再度クリックすると、解除されます。"));
  SGmenu->verticalHeader()->hide();
  mid->addWidget(SGmenu, 1);
  auto* scroll = new QVBoxLayout;
  Lup = new ui::ClickLabel(QStringLiteral("∧"), central);
  Lup->setToolTip(QStringLiteral("１画面上へ"));
  Ldown = new ui::ClickLabel(QStringLiteral("∨"), central);
  Ldown->setToolTip(QStringLiteral("１画面下へ"));
  scroll->addWidget(Lup);
  scroll->addStretch();
  scroll->addWidget(Ldown);
  mid->addLayout(scroll);
  top->addLayout(mid, 1);

  Pupdate = new QFrame(central);
  auto* up = new QVBoxLayout(Pupdate);
  up->addWidget(Text(QStringLiteral("UPdateメニューにこのメニュー｛メニュー管理｝が含まれる場合は、実行中の為に自身を更新することはできません。"), Pupdate));
  up->addWidget(Text(QStringLiteral("Update実行をクリックすると、同期の為のメッセージボックスが開きます。＜OK＞をクリックすると、ダウンロードダイアログが開きますが、背景に隠れる場合があります。タスクバーで確認して下さい。"), Pupdate));
  up->addWidget(Text(QStringLiteral("ダウンロードダイアログが開いたら＜保存＞を選び、ダウンロード先を指定して下さい。"), Pupdate));
  auto* folder = new QHBoxLayout;
  folder->addWidget(new QLabel(QStringLiteral("ファイルのダウンロード先（保存先）："), Pupdate));
  Lfolder = new QLabel(Pupdate);
  folder->addWidget(Lfolder, 1);
  up->addLayout(folder);
  up->addWidget(Text(QStringLiteral("アップデートするメニューをクリックして実行欄を「実行」にして＜UPdate実行＞をクリックして下さい。"), Pupdate));
  auto* run = new QHBoxLayout;
  Lselall = new ui::ClickLabel(QStringLiteral("全てアップデートする"), Pupdate);
  Lselall->setLinkStyle();
  run->addWidget(Lselall);
  Lexecnum = new QLabel(Pupdate);
  run->addWidget(Lexecnum);
  Bupdate = new QPushButton(QStringLiteral("UPdate実行"), Pupdate);
  Bupdate->setToolTip(QStringLiteral("「実行」状態にしたメニューを、アップデートします。"));
  Bupdate->setEnabled(false);
  run->addWidget(Bupdate);
  // Not kept as a member; it can be found only by its object name.
  auto* close2 = ui::Named(new QPushButton(QStringLiteral("閉じる"), Pupdate), "Bupdateclose");
  run->addWidget(close2);
  up->addLayout(run);
  top->addWidget(Pupdate);

  Prireki = ui::UpdateHistoryPanel(this, QStringLiteral("Bld.082：ログ設定ファイルが無い場合にも、開始日を取得するようにしました。"));

  auto* foot = new QHBoxLayout;
  Lidhttp = new QLabel(central);
  foot->addWidget(Lidhttp);
  Image1 = ui::GestureHintPicture(central, QStringLiteral("Windows Touch&Gesture のスペースです。"));
  foot->addWidget(Image1);
  foot->addStretch();
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  foot->addWidget(BBclose);
  top->addLayout(foot);
  statusBar();
  Ldate->setObjectName(QStringLiteral("Ldate"));
  Label2->setObjectName(QStringLiteral("Label2"));
  Bchagain->setObjectName(QStringLiteral("Bchagain"));
  Lweb->setObjectName(QStringLiteral("Lweb"));
  Lsummary->setObjectName(QStringLiteral("Lsummary"));
  SGmenu->setObjectName(QStringLiteral("SGmenu"));
  Lselall->setObjectName(QStringLiteral("Lselall"));
  Bupdate->setObjectName(QStringLiteral("Bupdate"));
  BBclose->setObjectName(QStringLiteral("BBclose"));

  QMenu* m = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "N1");
  ui::Named(m->addAction(QStringLiteral("このメニューを閉じる"), this, &QWidget::close), "N101");
  ui::Named(menuBar()->addAction(QStringLiteral("メニューリストの更新"), this, &TMainForm::N6Click), "N102");
  ui::Named(menuBar()->addAction(QStringLiteral("一括更新"), this, &TMainForm::N9Click), "N103");
  ui::Named(menuBar()->addAction(QStringLiteral("全ファイル更新"), this, &TMainForm::N7Click), "N104");
  QMenu* help = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "herupu1");

  // FormCreate calls the frame, so it has to exist before then. Started with "w", the program
  // information is asked for without the build check.
  frame_ = new frame::ProgramFrame(this, program_.session, MenuProgramInfo(!program_.webMode));
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  auto* site = ui::Named(new QAction(QStringLiteral("LXBASEV4メニュー更新サイト(iDiskサイト)"), help), "N105");
  connect(site, &QAction::triggered, this, [this] {
    if (program_.openAddress) program_.openAddress(SharingPageAddress());
  });
  auto* history = ui::Named(new QAction(QStringLiteral("このメニューの更新情報"), help), "N106");
  connect(history, &QAction::triggered, Prireki, &QWidget::show);
  frame_->AddHelpItems(help, {site, history});

  // The signal counts table rows from 0 and SGmenuClick takes a grid row, so a click on the
  // topmost row arrives as 1.
  connect(SGmenu, &QTableWidget::cellClicked, this, [this](int row, int) { SGmenuClick(row + 1); });
  connect(Lselall, &ui::ClickLabel::clicked, this, &TMainForm::LselallClick);
  connect(Bchagain, &QPushButton::clicked, this, &TMainForm::BchagainClick);
  connect(Bupdate, &QPushButton::clicked, this, &TMainForm::BupdateClick);
  connect(Label2, &ui::ClickLabel::doubleClicked, this, &TMainForm::Label2DblClick);
  connect(Lup, &ui::ClickLabel::clicked, this, &TMainForm::LupClick);
  connect(Ldown, &ui::ClickLabel::clicked, this, &TMainForm::LdownClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  connect(close2, &QPushButton::clicked, this, &QWidget::close);
  const std::initializer_list<int> standard{ui::sgiUp, ui::sgiDown, ui::sgiChevronDown, ui::sgiCheck,
                                            ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight, ui::sgiLeft, ui::sgiRight};
  // Both areas know the same gestures but answer differently: those on the form scroll, zoom or
  // close, while those on Image1 only have their name shown.
  gestures = new ui::GestureArea(this, standard);
  image1Gestures = new ui::GestureArea(Image1, standard);
  connect(gestures, &ui::GestureArea::Gesture, this, &TMainForm::FormGesture);
  connect(image1Gestures, &ui::GestureArea::Gesture, this, &TMainForm::Image1Gesture);
  // size() is still the 980 x 680 set above, which becomes the base the scaler starts from.
  auto* scaler = new ui::FormScaler(this, size());
  connect(scaler, &ui::FormScaler::ExitResize, this, &TMainForm::ResizeKit1ExitResize);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);

  // Kept after all the building above, since it uses the frame, the labels, the table and both
  // gesture areas.
  FormCreate();
  LX_NAME_CONTROLS(Ldate, Label2, Bchagain, Lweb, Lsummary, SGmenu, Lup, Ldown, Pupdate, Lfolder, Lselall, Lexecnum,
                   Bupdate, BBclose, Lidhttp, Prireki, Image1, gestures, image1Gestures);
}

TMainForm::~TMainForm() {
  // Without this the CMenu, which lives longer, would keep a callable pointing at the destroyed
  // http_. Emptying it also lets the next window install its own; a `get` supplied by the caller
  // is left in place.
  if (ownGet_) program_.get = nullptr;  // it fetched through this window's session
}

// Runs the start in a fixed order: the fetch function, the frame's start steps, the table's
// layout, the web fetch, the merge, the recount, then the drawing.
void TMainForm::FormCreate() {
  CMenu& p = program_;
  if (p.startFolder.isEmpty()) p.startFolder = QDir::currentPath();
  if (!p.get) {
    p.get = menus::MakerWebGet(http_, p.httpTimeoutMs);
    ownGet_ = true;
  }
  // The settings, the log settings, the start line, the launch record and the build check at start.
  const bool ended = !frame_->FormCreate();
  // Set even when the frame asks to end, so that closeEvent still runs the frame's FormClose for
  // the start steps already taken.
  started_ = true;
  if (ended) {
    EndAtOnce();
    return;
  }
  startSize_ = size();
  const bool touch = p.session.touchMode == 1;
  Image1->setVisible(touch);
  gestures->setActive(touch);
  image1Gestures->setActive(touch);
  Lfolder->setText(QDir::toNativeSeparators(p.startFolder));
  for (int c = 0; c < kGridColumns; ++c) SGmenu->setColumnWidth(c, kWidths.value(c));
  SGmenu->verticalHeader()->setDefaultSectionSize(kRowHeight);
  QStringList headings;
  // The blank headings from column 8 on are needed: a column without a heading item would show its
  // number.
  for (int c = 0; c < kGridColumns; ++c) headings << (c < 8 ? QString::fromUtf8(kHeadings[c]) : QString());
  SGmenu->setHorizontalHeaderLabels(headings);
  for (int c = kValueColumns; c < kGridColumns; ++c) SGmenu->setColumnHidden(c, true);  // always empty
  // The grid is still empty here, so only the headings can widen a column; ShowGrid fits again
  // once there are values.
  FitColumns();
  QStringList web;
  int fetched = 0;
  if (!p.webMode) {
    // Both a failed fetch (0) and a disabled maker web (-1) become 0, which makes the merge below
    // use the local list alone and the label report that nothing was fetched.
    fetched = FetchWebMenuList(p.get, p.session.makerWebDisabled, web) == 1 ? 1 : 0;
    webLabel_ = fetched == 1 ? 1 : 2;
    Lweb->setText(fetched == 1 ? kWebFetched : kWebNotFetched);
  }
  // Called even with nothing fetched, because this is the call that loads and fills the grid.
  if (MergeWebMenuList(grid_, fetched, web) != 0)
    ui::ShowMessage(this, QStringLiteral("比較用メニューリストを書き込めませんでした！"));
  // The fill counts every row it filled, the recount only those before the first row without a
  // state. A list with four marked rows, two of them after such a row, goes from 4 to 2.
  RecountUpdates(grid_);
  ShowGrid();
}

void TMainForm::FormActivate() {
  frame_->FormActivate();
  ShowCount();
}

// Closes through the event loop because callers are still inside the constructor or a menu
// handler. Setting ending_ only suppresses the return to the start menu; closeEvent still runs the
// frame's FormClose.
void TMainForm::EndAtOnce() {
  ending_ = true;
  QTimer::singleShot(0, this, &QWidget::close);
}

void TMainForm::closeEvent(QCloseEvent* e) {
  // Puts the start folder back before the frame's closing steps and the start menu's start,
  // whatever the current folder has become meanwhile.
  QDir::setCurrent(program_.startFolder);
  if (started_) {
    // Cleared before the call, so a second close event cannot run the frame's closing steps again.
    started_ = false;
    frame_->FormClose();
  }
  // Skipped when ending at once and when the start menu started this program with "w". Otherwise a
  // return page of 3 starts "lx4start.exe" with the argument "3".
  if (!ending_ && !program_.webMode && program_.startInPlace)
    program_.startInPlace(QStringLiteral("lx4start.exe"), QString::number(program_.returnPage));
  e->accept();
}

// Rewrites every cell from grid_, so a handler needs no bookkeeping of which rows it changed. The
// items are created on the first run and reused afterwards.
void TMainForm::ShowGrid() {
  Ldate->setText(grid_.listDate);
  const QColor odd(0xFD, 0xFE, 0xED);
  for (int r = 1; r < kGridRows; ++r) {
    const GridRow& row = grid_.rows[size_t(r)];
    const bool chosen = row[7] == kChosen, needed = row[6] == kNeeded, named = !row[1].isEmpty();
    for (int c = 0; c < kGridColumns; ++c) {
      QTableWidgetItem* item = SGmenu->item(r - 1, c);
      if (!item) {
        item = new QTableWidgetItem;
        SGmenu->setItem(r - 1, c, item);
      }
      item->setText(row[size_t(c)]);
      item->setBackground(r % 2 ? QBrush(odd) : QBrush(Qt::white));
      QFont f = item->font();
      f.setBold(named && (chosen || needed));
      item->setFont(f);
      // The order decides the colour: a chosen row normally carries "必要" as well, and has to turn
      // green instead of staying red. With "終了" in column 6 and column 7 cleared it goes back to
      // plain black.
      item->setForeground(!named ? Qt::black : chosen ? Qt::darkGreen : needed ? Qt::red : Qt::black);
    }
  }
  FitColumns();
  ShowCount();
  ShowChosen();
}

// Uses the stored count and does not look at the rows. Rows set to "終了" by a run are therefore
// still included, and the panel stays open, until the next recount.
void TMainForm::ShowCount() {
  if (grid_.updateCount <= 0) {
    Lsummary->setText(QStringLiteral("更新が必要なメニューは、ありません。"));
    Pupdate->hide();
  } else {
    Lsummary->setText(QStringLiteral("更新が必要なメニューは　%1　あります。").arg(grid_.updateCount));
    Pupdate->show();
  }
}

// Counts the chosen rows afresh each time, so the run button is enabled exactly while at least one
// row is chosen.
void TMainForm::ShowChosen() {
  const int n = CountChosenUpdates(grid_);
  Lexecnum->setText(QStringLiteral("実行数：%1件").arg(n));
  Lexecnum->setVisible(n > 0);
  Bupdate->setEnabled(n > 0);
}

void TMainForm::SGmenuClick(int row) {
  // The result is not needed, as the redraw is the same for a row that cannot be chosen.
  ToggleChoice(grid_, row);
  ShowGrid();
}

void TMainForm::LselallClick() {
  // selallTag_ 0 means this click chooses all, 1 that it releases all; the label then names what
  // the next click will do. Only clicks here move the tag, not choices made on single rows.
  MarkAllUpdates(grid_, selallTag_ == 0);
  selallTag_ = selallTag_ == 0 ? 1 : 0;
  Lselall->setText(selallTag_ ? QStringLiteral("全て解除する") : QStringLiteral("全てアップデートする"));
  ShowGrid();
}

void TMainForm::BchagainClick() {
  // Works on the list already in the grid, without a new fetch. A row left at "終了" whose program
  // file is still old reads "必要" again and can be chosen once more.
  RecountUpdates(grid_);
  ShowGrid();
}

// Opens the download address of each chosen row in turn, with a message box before each one so
// that the user can finish one download before the next begins.
void TMainForm::BupdateClick() {
  // A download place the list head does not know ends the run before any address is opened, once.
  if (grid_.downloadIndex < 0 || grid_.downloadIndex > 3) {
    ui::ShowMessage(this, QStringLiteral("ダウンロード先を決められません（配布先の番号が正しくありません）。"));
    return;
  }
  for (int r = 1, end = grid_.PassEnd(); r < end; ++r) {
    if (grid_.At(r, 7) != kChosen) continue;
    const QString address = ProgramDownloadAddress(grid_.downloadIndex, grid_.At(r, 3));
    if (address.isEmpty()) {
      ui::ShowMessage(this, QStringLiteral("ダウンロード先を決められません（ファイル名が正しくありません）。"));
      // The row keeps its "実行", and the remaining chosen rows are still handled.
      continue;
    }
    ui::ShowMessage(this, QStringLiteral("このメッセージボックスは、同期の為に１つのファイルを\nダウンロードする度に表示されます。\n"
                                         "＜OK＞をクリックした後、ダウンロードダイアログから\nダウンロードを実行して下さい。"));
    // "終了" only when the browser was started.
    if (program_.openAddress && program_.openAddress(address) == 0) grid_.At(r, 6) = kDone;
    // Cleared whether or not the browser started. After a failed start the row still says "必要" but
    // must be chosen again before another run.
    grid_.At(r, 7).clear();
  }
  ShowGrid();
}

void TMainForm::N6Click() {
  const int rc = DownloadMenuList(program_.get);
  ui::ShowMessage(this, rc == 0 ? QStringLiteral("最新のメニューリストをダウンロードしました。")
                                : QStringLiteral("ダウンロードできませんでした！"));
  // Done after a failure too: the grid is reloaded from the local list on disk, without the web
  // values merged at the start. The recount must follow, since the reload fills the count anew.
  MergeWebMenuList(grid_, 0, {});
  RecountUpdates(grid_);
  ShowGrid();
}

// Both boxes come before the address is opened because the program ends right after it, and does
// so whatever opening the address returned. The start menu is not started again.
void TMainForm::N7Click() {
  ui::ShowMessage(this, QStringLiteral("全ファイル更新を実行する為に、LXBASEは自動的に終了します。\nダイアログが開いたら 開く(実行)を選んで下さい。\n　（保存ではありません。）"));
  ui::ShowMessage(this, QStringLiteral("実行を選んだ後、ファイルの解凍先表示の画面で、解凍先を\n　　") +
                            StartDrive(program_.startFolder) + QStringLiteral("\nに指定して下さい。"));
  if (program_.openAddress) program_.openAddress(FullInstallAddress());
  EndAtOnce();
}

// Same course as N7Click, with the address of the collected update instead of the full
// installation.
void TMainForm::N9Click() {
  ui::ShowMessage(this, QStringLiteral("一括更新を実行する為に、LXBASEは自動的に終了します。\nダイアログが開いたら 開く(実行)を選んで下さい。\n　（保存ではありません。）"));
  ui::ShowMessage(this, QStringLiteral("実行を選んだ後、ファイルの解凍先表示の画面で、解凍先を\n　　") +
                            StartDrive(program_.startFolder) + QStringLiteral("\nに指定して下さい。"));
  if (program_.openAddress) program_.openAddress(PackAllAddress());
  EndAtOnce();
}

void TMainForm::Label2DblClick() {
  // The capital MM is the month in Qt's format (mm would be minutes), giving for example
  // "2026/12/27".
  const QString today = platform::Today().toString(QStringLiteral("yyyy/MM/dd"));
  // The build list goes to the folder current at this moment, which need not be startFolder.
  // Either failure code, -1 or -2, leads to the same message below.
  const int rc = RebuildMenuList(grid_, today, QDir::currentPath());
  ShowGrid();
  ui::ShowMessage(this, rc == 0 ? QStringLiteral("メニューリストを更新しました。")
                                : QStringLiteral("メニューリストを書き込めませんでした！"));
}

void TMainForm::LupClick() {
  // rowAt counts from 0, so adding 1 gives the grid row at the top. From grid row 20 the target is
  // 11, table row 10; from grid row 3 the maximum holds it at 1, table row 0.
  const int top = SGmenu->rowAt(0) + 1;
  SGmenu->scrollToItem(SGmenu->item(std::max(1, top - 9) - 1, 0), QAbstractItemView::PositionAtTop);
}

void TMainForm::LdownClick() {
  const int top = SGmenu->rowAt(0) + 1;
  // From grid row 20 this goes to 29, table row 28. The bound of 190 keeps the target inside the
  // 199 rows, where ShowGrid has created an item for every cell.
  SGmenu->scrollToItem(SGmenu->item(std::min(190, top + 9) - 1, 0), QAbstractItemView::PositionAtTop);
}

// The grid's rows count from its first program row (the headings are its header).
void TMainForm::FormGesture(int gesture) {
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: close(); break;
    // Steps are held at the first column: from column 3 the result is max(0, -3), so 0.
    case ui::sgiLeft: ui::SetLeftCol(SGmenu, std::max(0, ui::LeftCol(SGmenu) - 6)); break;
    case ui::sgiRight: ui::SetLeftCol(SGmenu, std::min(24, ui::LeftCol(SGmenu) + 6)); break;
    case ui::sgiDown: ui::SetTopRow(SGmenu, ui::TopRow(SGmenu) + 7); break;
    case ui::sgiUp: ui::SetTopRow(SGmenu, std::max(0, ui::TopRow(SGmenu) - 7)); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    // startSize_ is the floor, so shrinking a window still at its start size changes nothing.
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, startSize_); break;
    default: break;
  }
}

void TMainForm::Image1Gesture(int gesture) {
  const QString name = ui::GestureIdent(gesture);
  // A known gesture shows its identifier, such as "sgiCheck"; an empty name, as for the number 99,
  // shows the fallback text.
  ui::ShowMessage(this, name.isEmpty() ? kGestureNotTranslated : name);
}

void TMainForm::ResizeKit1ExitResize(double horizontal, double vertical) {
  // Starts from the design widths each time, so repeated resizing does not add up rounding errors.
  // At 1.5 a width of 39 becomes 58.5 and rounds to 59; at 2.0 the row height of 21 becomes 42.
  // Fitting has to follow, because the rescale can leave a column too narrow for its text.
  ui::RescaleGrid(SGmenu, QSize(787, 235), kWidths, kRowHeight, horizontal, vertical, ui::ScaleRounding::Nearest);
  FitColumns();
}

void TMainForm::FitColumns() {
  // A column is at least as wide as its heading ("メニュー番号" needs more than its design width of 72) and
  // as its widest value (file names, menu names, dates), in the bold of a marked row; it never narrows.
  ui::WidenColumnsToHeader(SGmenu);
  QFont bold = SGmenu->font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  for (int c = 0; c < kValueColumns; ++c) {
    // Points into grid_, which does not change during the loop. It stays null for a column without
    // text, which then keeps the width its heading gave it.
    const QString* widest = nullptr;
    int width = 0;
    for (int r = 1; r < kGridRows; ++r) {
      // Reads the grid and not the table items, so the fit also works before the first ShowGrid
      // has created any.
      const QString& text = grid_.rows[size_t(r)][size_t(c)];
      if (const int w = metrics.horizontalAdvance(text); w > width) {
        width = w;
        widest = &text;
      }
    }
    if (widest) ui::KeepColumnFor(SGmenu, c, *widest, true);
  }
}

}  // namespace lx::menu
