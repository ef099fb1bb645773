/*
 * Shows the user and rights grids and turns typing, clicks and buttons into calls of the rule
 * functions on the shared CNinsyou. The grids hold no data of their own: a handler changes the
 * rows, enables or disables buttons by the result and redraws from the rows. The constructor
 * builds the widgets, then the program frame, then the connections, and runs FormCreate(), which
 * asks for the login before it loads anything. started_ is set at its end, and the activate and
 * close handlers do nothing without it. Closing offers to save each side that was changed.
 */
#include "U_ninsyou.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "frame/TanmatuSettings.h"
#include "windows/frame/ProgramWindow.h"
#include "menus/Login.h"
#include "menus/MakerPages.h"
#include "platform/ShellOpen.h"
#include "ui/HeaderFit.h"
#include "ui/FormEvents.h"
#include "ui/LoginDialog.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::ninsyou {
namespace {

// Caption of both questions asked when the form closes with unsaved changes.
const QString kSaveCaption = QStringLiteral("保存の確認");
const QColor kTint(237, 254, 253);
const QString kBlue = QStringLiteral("color: blue;");
// Red marks the legend of the level-setting mode now in force; blue is the normal colour of the
// clickable labels.
const QString kRed = QStringLiteral("color: red;");

// The in-place editor of the user grid. The password column edits in a masked field that starts empty: a
// stored password is never put back into an edit. What was typed goes to the form as one Enter.
class TUserCellDelegate : public QStyledItemDelegate {
 public:
  // The form is kept as a plain pointer, not owned; it has to outlive the delegate, which is a
  // child of the user grid.
  TUserCellDelegate(TMainForm* form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    // Without an editor a cell cannot be edited. The level name and the mark follow from other
    // values, so they get none.
    if (index.column() > kUserLevel) return nullptr;
    if (index.row() >= kSavedUserRows) {
      // No editor opens past row 49, but the form still gets a key press with empty text, so that
      // EnterUserCell answers -2 and the user is told about the limit. The call is queued so that
      // the message box does not open while the view is still starting the edit.
      QMetaObject::invokeMethod(form_, [f = form_, r = index.row(), c = index.column()] { f->SGuserKeyPress(r, c, QString()); },
                                Qt::QueuedConnection);
      return nullptr;
    }
    auto* edit = new QLineEdit(parent);
    if (index.column() == kUserPassword) edit->setEchoMode(QLineEdit::Password);
    return edit;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* edit = static_cast<QLineEdit*>(editor);
    // Other columns start with the text shown. In the password column that text is a mask of
    // asterisks, which would otherwise be taken for a new password.
    edit->setText(index.column() == kUserPassword ? QString() : index.data().toString());
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    // Copied by value along with the row and column, because the editor and the index may no
    // longer be valid when the queued call runs. The model itself is not written here; ShowUsers()
    // does that from the rows.
    const QString text = static_cast<QLineEdit*>(editor)->text();
    const int row = index.row(), col = index.column();
    // After the editor is gone: the form redraws the grid from its rows.
    QMetaObject::invokeMethod(form_, [f = form_, row, col, text] { f->SGuserKeyPress(row, col, text); },
                              Qt::QueuedConnection);
  }

 private:
  TMainForm* form_;
};

// Makes a grid with an item in every cell, which ShowUsers() and ShowRights() rely on: they use
// item(r, c) without a null test. Widths are given in column order, one for each header.
QTableWidget* Grid(int rows, const QStringList& headers, const QList<int>& widths, QWidget* parent) {
  auto* g = new QTableWidget(rows, static_cast<int>(headers.size()), parent);
  g->setHorizontalHeaderLabels(headers);
  for (int c = 0; c < widths.size(); ++c) g->setColumnWidth(c, widths[c]);
  ui::WidenColumnsToHeader(g);  // "番号：" and "設定値：" need more than their design widths
  g->verticalHeader()->setDefaultSectionSize(18);
  g->verticalHeader()->hide();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < headers.size(); ++c) g->setItem(r, c, new QTableWidgetItem);
  return g;
}

// A QLabel has no clicked signal, so the caller must also install the form as event filter;
// eventFilter() then acts on the mouse release.
QLabel* Legend(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(kBlue);
  l->setCursor(Qt::PointingHandCursor);
  return l;
}

}  // namespace

// FormCreate() runs from here, so every widget it touches, and frame_, must exist before that
// call. New controls used at start belong above it.
TMainForm::TMainForm(CNinsyou& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kNinsyouCaption);
  resize(900, 560);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* halves = new QHBoxLayout;

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("◆ユーザーの設定◆"), central));
  SGuser = Grid(kUserRows, {QStringLiteral("ユーザー名："), QStringLiteral("パスワード："), QStringLiteral("設定値："),
                            QStringLiteral("権限："), QString()},
                {124, 114, 53, 52, 37}, central);
  SGuser->setToolTip(QStringLiteral("ユーザーの追加や修正は、ここをゆっくり２回クリックして、セルに直接入力して下さい。"));
  // A view does not take ownership of its delegate; the grid as parent deletes it.
  SGuser->setItemDelegate(new TUserCellDelegate(this, SGuser));
  // After Enter the cursor moves on to the next cell, where typing goes on at once (a key opens the editor).
  SGuser->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed);
  left->addWidget(SGuser, 1);
  left->addWidget(new QLabel(QStringLiteral("追加変更はセルをゆっくり２回クリックして直接入力します。"), central));
  auto* ul = new QHBoxLayout;
  const QStringList userLegends = {QStringLiteral("0=無効"), QStringLiteral("1=生徒"), QStringLiteral("2=職員"),
                                   QStringLiteral("3=管理者")};
  for (int i = 0; i < 4; ++i) {
    // The index is the level itself: eventFilter() passes it on as the mode and ShowLegends()
    // compares it with the mode.
    Luser[static_cast<size_t>(i)] = Legend(userLegends[i], central);
    // The labels of the array are not in the LX_NAME_CONTROLS list further down, so they get their
    // names here.
    Luser[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Luser%1").arg(i));
    Luser[static_cast<size_t>(i)]->installEventFilter(this);
    ul->addWidget(Luser[static_cast<size_t>(i)]);
  }
  Lumcan = Legend(QStringLiteral("中　止"), central);
  Lumcan->installEventFilter(this);
  ul->addWidget(Lumcan);
  left->addLayout(ul);
  auto* ub = new QHBoxLayout;
  BdelU = new QPushButton(QStringLiteral("削除"), central);
  BdelU->setToolTip(QStringLiteral("選択したユーザーを削除します。画面表示を消した後で\n＜ユーザーの更新＞をクリックして下さい。"));
  BhenkouU = new QPushButton(QStringLiteral("設定値変更"), central);
  BBsaveU = new QPushButton(QStringLiteral("ユーザーの更新"), central);
  // Nothing is marked or changed yet. A marked row enables the first two, a change the save
  // button.
  for (QPushButton* b : {BdelU, BhenkouU, BBsaveU}) {
    b->setEnabled(false);
    ub->addWidget(b);
  }
  left->addLayout(ub);
  halves->addLayout(left);

  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("◆認証の設定◆"), central));
  SGninsyou = Grid(kRightsRows, {QStringLiteral("番号："), QStringLiteral("メニュー名："), QStringLiteral("設定値："),
                                 QStringLiteral("状態："), QString()},
                   {37, 177, 51, 87, 32}, central);
  // No typing here: levels change by a click in level-setting mode or by the buttons, and numbers
  // and names stay as read.
  SGninsyou->setEditTriggers(QAbstractItemView::NoEditTriggers);
  right->addWidget(SGninsyou, 1);
  right->addWidget(new QLabel(
      QStringLiteral("設定した認証レベルより上位のユーザーが全て認証されます。（１を設定すると２・３も認証される）"), central));
  auto* nl = new QHBoxLayout;
  const QStringList menuLegends = {QStringLiteral("0=なし"), QStringLiteral("1=生徒"), QStringLiteral("2=職員"),
                                   QStringLiteral("3=管理者")};
  for (int i = 0; i < 4; ++i) {
    Lnin[static_cast<size_t>(i)] = Legend(menuLegends[i], central);
    Lnin[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Lnin%1").arg(i));
    Lnin[static_cast<size_t>(i)]->installEventFilter(this);
    nl->addWidget(Lnin[static_cast<size_t>(i)]);
  }
  right->addLayout(nl);
  auto* nb = new QHBoxLayout;
  Bhenkou = new QPushButton(QStringLiteral("設定値変更"), central);
  Bhenkou->setEnabled(false);
  // Stays enabled, since it starts from row 0 and needs no marked row.
  Bhenkouall = new QPushButton(QStringLiteral("すべて変更"), central);
  BBsaveN = new QPushButton(QStringLiteral("認証の更新"), central);
  BBsaveN->setEnabled(false);
  for (QPushButton* b : {Bhenkou, Bhenkouall, BBsaveN}) nb->addWidget(b);
  right->addLayout(nb);
  halves->addLayout(right);
  layout->addLayout(halves, 1);
  // Each grid as wide as its columns: no column under the edge of its view.
  for (QTableWidget* g : {SGuser, SGninsyou}) {
    // Frame on both sides, scroll bar and the real column widths, read after Grid() may have
    // widened them. For the user grid the design widths alone come to 124 + 114 + 53 + 52 + 37 =
    // 380.
    int width = 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < g->columnCount(); ++c) width += g->columnWidth(c);
    g->setMinimumWidth(width);
  }

  Phelp = new QFrame(central);
  Phelp->setFrameShape(QFrame::Panel);
  auto* hv = new QHBoxLayout(Phelp);
  Bwebman = new QPushButton(QStringLiteral("WEBマニュアルを見る"), Phelp);
  Bupload = new QPushButton(QStringLiteral("このメニューの最新版をダウンロードする"), Phelp);
  Bver = new QPushButton(QStringLiteral("バージョン情報"), Phelp);
  Bwindowstate = new QPushButton(QStringLiteral("起動時のウィンドウ表示"), Phelp);
  Lphelpclose = Legend(QStringLiteral("閉じる"), Phelp);
  Lphelpclose->installEventFilter(this);
  for (QWidget* w : std::initializer_list<QWidget*>{Bwebman, Bupload, Bver, Bwindowstate, Lphelpclose}) hv->addWidget(w);
  Phelp->hide();
  layout->addWidget(Phelp);
  Pwindowstate = new QFrame(central);
  auto* wv = new QHBoxLayout(Pwindowstate);
  BwindowNO = new QPushButton(QStringLiteral("オリジナルに戻す"), Pwindowstate);
  BwindowYES = new QPushButton(QStringLiteral("終了時の状態を保存"), Pwindowstate);
  wv->addWidget(BwindowNO);
  wv->addWidget(BwindowYES);
  // Hidden like the help panel above; the window state button there opens it.
  Pwindowstate->hide();
  layout->addWidget(Pwindowstate);

  auto* bottom = new QHBoxLayout;
  Lhaita = new QLabel(central);
  Lhaitawait = new QLabel(central);
  Lidhttp = new QLabel(central);
  Lhelp = Legend(QStringLiteral(" ヘルプ "), central);
  Lhelp->installEventFilter(this);
  for (QLabel* l : {Lhaita, Lhaitawait, Lidhttp, Lhelp}) bottom->addWidget(l);
  bottom->addStretch();
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  bottom->addWidget(BBclose);
  layout->addLayout(bottom);
  setCentralWidget(central);
  statusBar();

  // Created before the connections and FormCreate(), which use it. It works on the session inside
  // program_, the same one the saves take their locks with.
  frame_ = new frame::ProgramFrame(this, program_.session, NinsyouProgramInfo());
  frame_->AttachLabels(Lhaita, Lhaitawait, Lidhttp);

  connect(SGuser, &QTableWidget::cellClicked, this, &TMainForm::SGuserClick);
  connect(SGninsyou, &QTableWidget::cellClicked, this, &TMainForm::SGninsyouClick);
  connect(BdelU, &QPushButton::clicked, this, &TMainForm::BdelUClick);
  connect(BhenkouU, &QPushButton::clicked, this, &TMainForm::BhenkouUClick);
  connect(Bhenkou, &QPushButton::clicked, this, &TMainForm::BhenkouClick);
  connect(Bhenkouall, &QPushButton::clicked, this, &TMainForm::BhenkouallClick);
  connect(BBsaveU, &QPushButton::clicked, this, &TMainForm::BBsaveUClick);
  connect(BBsaveN, &QPushButton::clicked, this, &TMainForm::BBsaveNClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  connect(Bwebman, &QPushButton::clicked, this, &TMainForm::BwebmanClick);
  connect(Bupload, &QPushButton::clicked, this, &TMainForm::BuploadClick);
  connect(Bver, &QPushButton::clicked, this, &TMainForm::BverClick);
  connect(Bwindowstate, &QPushButton::clicked, this, &TMainForm::BwindowstateClick);
  connect(BwindowNO, &QPushButton::clicked, this, &TMainForm::BwindowNOClick);
  connect(BwindowYES, &QPushButton::clicked, this, &TMainForm::BwindowYESClick);

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  // The event helper asks this function whether the form may close, and FormCloseQuery() does its
  // saving there.
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  LX_NAME_CONTROLS(SGuser, SGninsyou, Lumcan, BdelU, BhenkouU, Bhenkou, Bhenkouall, BBsaveU, BBsaveN, BBclose, Lhelp,
                   Phelp, Bwebman, Bupload, Bver, Bwindowstate, Pwindowstate, BwindowNO, BwindowYES, Lphelpclose,
                   Lhaita, Lhaitawait, Lidhttp);
}

// Lets the user in when the checker returns 1 for the wanted level. The checker is a local
// captured by reference, so the callback must not be kept beyond this call. An askLogin set in
// program_ is passed on to stand in for the dialog.
bool TMainForm::AskStartLogin(int level) {
  const auto check = menus::LoginChecker(program_.session, NinsyouProgramInfo().code);
  return ui::AskLoginTries(
      this, QStringLiteral("認証設定を開くには、ユーザー名とパスワードを入力して下さい。"),
      [level, &check](const QString& user, const QString& password) { return check(level, user, password) == 1; },
      program_.askLogin);
}

// The order is the point: the login is settled first, then the frame starts, then the files are
// loaded and shown. An early return leaves started_ false, so activating and closing the form then
// do nothing.
void TMainForm::FormCreate() {
  bool givenTwice = false;
  // Three outcomes: a level above 0 asks for a login, the unreadable value leads to the reset, and
  // otherwise the program simply goes on.
  const int level = menus::ToolLoginLevel(NinsyouProgramInfo().code, &givenTwice);
  if (givenTwice) ui::ShowMessage(this, menus::kNinsyouGivenTwiceText);
  if (level == menus::kLoginFilesUnreadable) {
    // The way back when a login file is lost: on the main terminal only, to set the login again.
    frame::ReadTanmatuNumberIfPresent(program_.session);
    // Terminal 0 is the main one. Its number had to be read separately just above, because
    // frame_->FormCreate(), which loads the terminal settings, has not run yet.
    if (program_.session.terminalNumber != 0) {
      ui::ShowMessage(this, kLoginResetMainOnlyText);
      ui::TerminateApplication();
      return;
    }
    ui::ShowMessage(this, kLoginResetText);
    // Makes the next user save drop the lines of the old file, see MergeLoginUsers().
    program_.resettingLogin = true;
  } else if (level > 0 && !AskStartLogin(level)) {
    // Not let in: the program ends before it reads, logs or records anything.
    ui::TerminateApplication();
    return;
  }
  // Log settings and the start line, system and terminal settings, the build check with its update offer,
  // the launch record, the window state.
  if (!frame_->FormCreate()) return;
  // Reached only when no login was needed, the login succeeded or it is being reset, and the frame
  // has started.
  LoadLoginUsers(program_);
  program_.rightsLoadResult = LoadMenuRights(program_);
  // -1 means that the file and its template are both missing. An unreadable file, -2, is left to
  // the second try in FormActivate().
  if (program_.rightsLoadResult == -1) RightsLoadFailedAtStart();
  ShowUsers();
  ShowRights();
  if (program_.resettingLogin) {
    // Only the login is set here now: the web management stays closed.
    Bwebman->setEnabled(false);
    Bupload->setEnabled(false);
  }
  // The star tells that the window state is being remembered; BwindowYESClick() and
  // BwindowNOClick() keep it in step.
  BwindowYES->setText(frame_->mainWindowState().remember ? QStringLiteral("＊終了時の状態を保存")
                                                         : QStringLiteral("終了時の状態を保存"));
  // Set last, so an activation during the start, for instance after a message box, finds the form
  // not ready.
  started_ = true;
}

void TMainForm::RightsLoadFailedAtStart() {
  ui::ShowMessage(this, kTemplateMissingText);
  // Opens the address for the missing file; once it has been put in place, the retry on the first
  // activation can pick it up.
  platform::OpenAddress(menus::MakerFileAddress(QStringLiteral("ninsyou.lxi")));
}

void TMainForm::FormActivate() {
  // Activation can come before FormCreate() is through, or after it gave up.
  if (!started_) return;
  frame_->FormActivate();
  if (activatedOnce_) return;
  // Set before the message box below, because closing that box activates the form again and would
  // otherwise come back here.
  activatedOnce_ = true;
  // Covers both -1 and -2. A rights file that was loaded or is merely empty is not read again, so
  // edits in the grid are not lost.
  if (program_.rightsLoadResult < 0 && !program_.rightsRetried) {
    program_.rightsRetried = true;
    program_.rightsLoadResult = LoadMenuRights(program_);
    if (program_.rightsLoadResult < 0) ui::ShowMessage(this, kRightsUnavailableText);
    ShowRights();
  }
}

// Asks for each side on its own, so users can be saved and rights dropped. It returns true on
// every path, so the questions decide about saving and not about closing.
bool TMainForm::FormCloseQuery() {
  if (!started_) return true;
  if (program_.usersChanged &&
      ui::AskYesNo(this, kSaveCaption, QStringLiteral("ユーザー設定の変更を保存しますか？")) == ui::Answer::Yes)
    SaveUsers();
  if (program_.rightsChanged &&
      ui::AskYesNo(this, kSaveCaption, QStringLiteral("認証設定の変更を保存しますか？")) == ui::Answer::Yes)
    SaveRights();
  frame_->FormClose();
  // A further close request finds the form finished and asks nothing again.
  started_ = false;
  return true;
}

// Writes all rows into the grid, whatever was changed. Call it after each change of
// program_.users, or the cells keep the old text.
void TMainForm::ShowUsers() {
  // Blocks the grid's signals for the length of the redraw, so setting the texts does not set off
  // handlers.
  const QSignalBlocker block(SGuser);
  QFont bold = SGuser->font();
  bold.setBold(true);
  for (int r = 0; r < kUserRows; ++r) {
    const UserRow& u = program_.users[static_cast<size_t>(r)];
    // The order must match UserColumn. The password comes from PasswordText(), so neither a hash
    // nor a typed password reaches a cell.
    const QString cells[] = {u.name, u.PasswordText(), u.level, u.levelName, u.mark};
    const bool marked = u.mark == QLatin1String("*");
    for (int c = 0; c < 5; ++c) {
      QTableWidgetItem* item = SGuser->item(r, c);
      item->setText(cells[c]);
      item->setFont(marked ? bold : SGuser->font());
      // Row 0 stands out in magenta on a tint, but turns black while marked. Both colours are set
      // on each redraw, so an earlier state does not linger.
      if (r == 0) {
        item->setBackground(kTint);
        item->setForeground(marked ? QColor(Qt::black) : QColor(Qt::magenta));
      } else {
        item->setForeground(QColor(Qt::black));
      }
    }
  }
}

void TMainForm::ShowRights() {
  const QSignalBlocker block(SGninsyou);
  QFont bold = SGninsyou->font();
  bold.setBold(true);
  for (int r = 0; r < kRightsRows; ++r) {
    const RightsRow& row = program_.rights[static_cast<size_t>(r)];
    // The order must match RightsColumn.
    const QString cells[] = {row.number, row.name, row.level, row.levelName, row.mark};
    for (int c = 0; c < 5; ++c) {
      QTableWidgetItem* item = SGninsyou->item(r, c);
      item->setText(cells[c]);
      item->setFont(row.mark == QLatin1String("*") ? bold : SGninsyou->font());
      // Tints rows 0, 2, 4 and so on. The tint never changes, so odd rows need no reset.
      if (r % 2 == 0) item->setBackground(kTint);
    }
  }
}

void TMainForm::ShowLegends() {
  // A mode of -1 equals no index, so all four labels of that side turn blue.
  for (int i = 0; i < 4; ++i) {
    Luser[static_cast<size_t>(i)]->setStyleSheet(program_.userMode == i ? kRed : kBlue);
    Lnin[static_cast<size_t>(i)]->setStyleSheet(program_.rightsMode == i ? kRed : kBlue);
  }
}

// Receives what the cell editor was left with, or an empty text for a row that cannot be saved.
void TMainForm::SGuserKeyPress(int row, int col, const QString& text) {
  // Preset to the present cell, because EnterUserCell() leaves both untouched when it refuses the
  // row.
  int nextRow = row, nextCol = col;
  const int rc = EnterUserCell(program_, row, col, text, nextRow, nextCol);
  if (rc == 0) BBsaveU->setEnabled(true);
  if (rc == -2) ui::ShowMessage(this, kUserCapacityText);
  // Redrawn on a refusal too, so the cell shows what the row holds and not what was typed.
  ShowUsers();
  // Comes after the redraw. A level accepted in row 4 moves the cursor to the name in row 5, a
  // refused one leaves it where it was; the limit keeps the column inside the grid.
  SGuser->setCurrentCell(nextRow, std::min(nextCol, static_cast<int>(kUserMark)));
}

void TMainForm::SGuserClick(int row, int col) {
  const int rc = ClickUserRow(program_, row, col);
  // 1 and 0 are the marked and unmarked results, so the same value switches both buttons. 2 is a
  // level set by the mode: that is a change to save and leaves the mark alone.
  if (rc == 0 || rc == 1) {
    BdelU->setEnabled(rc == 1);
    BhenkouU->setEnabled(rc == 1);
  } else if (rc == 2) {
    BBsaveU->setEnabled(true);
  }
  ShowUsers();
}

void TMainForm::SGninsyouClick(int row, int col) {
  const int rc = ClickRightsRow(program_, row, col);
  // Same results as on the user side, but a mark here enables just the one cycle button.
  if (rc == 0 || rc == 1) Bhenkou->setEnabled(rc == 1);
  else if (rc == 2) BBsaveN->setEnabled(true);
  ShowRights();
}

// Serves all four user legends, not only the first; the level says which one was clicked.
void TMainForm::Luser0Click(int level) {
  LegendClick(program_.userMode, level);
  ShowLegends();
}

void TMainForm::Lnin0Click(int level) {
  LegendClick(program_.rightsMode, level);
  ShowLegends();
}

// Ends the mode of the user side only. The rights side has no such label; there a second click on
// the red legend ends it.
void TMainForm::LumcanClick() {
  program_.userMode = -1;
  ShowLegends();
}

void TMainForm::BdelUClick() {
  DeleteMarkedUsers(program_);
  // Deleting replaced the mark with "=", so no row is marked any more and both buttons have
  // nothing to act on.
  BdelU->setEnabled(false);
  BhenkouU->setEnabled(false);
  BBsaveU->setEnabled(true);
  ShowUsers();
}

void TMainForm::BhenkouUClick() {
  // Works on the grid's current row, which the marking click has also selected. Without a current
  // cell this is -1, and CycleUserLevel() ignores it.
  CycleUserLevel(program_, SGuser->currentRow());
  BBsaveU->setEnabled(true);
  ShowUsers();
}

void TMainForm::BhenkouClick() {
  // Takes the current row as well, with the same guard against -1 in CycleMenuLevel().
  CycleMenuLevel(program_, SGninsyou->currentRow());
  BBsaveN->setEnabled(true);
  ShowRights();
}

void TMainForm::BhenkouallClick() {
  // Needs no current or marked row, and rows without a number are left out.
  CycleAllMenus(program_);
  BBsaveN->setEnabled(true);
  ShowRights();
}

// Used by the button and by the closing question. A failed write and a failed hash give the same
// message; only the lock refusal has its own text.
void TMainForm::SaveUsers() {
  const int rc = SaveLoginUsers(program_);
  if (rc == -1) ui::ShowMessage(this, kLockRefusedText);
  else if (rc < 0) ui::ShowMessage(this, QStringLiteral("ユーザーファイルを書き込めませんでした！"));
  if (rc == 0) BBsaveU->setEnabled(false);
  // After a save the rows come fresh from the file: deleted users are gone, and typed passwords
  // show the fixed mask.
  ShowUsers();
}

void TMainForm::SaveRights() {
  const int rc = SaveMenuRights(program_);
  if (rc == -1) ui::ShowMessage(this, kLockRefusedText);
  else if (rc < 0) ui::ShowMessage(this, QStringLiteral("認証ファイルを書き込めませんでした！"));
  if (rc == 0) {
    // The reload after a save drops the mark, so the cycle button has no row to act on.
    Bhenkou->setEnabled(false);
    BBsaveN->setEnabled(false);
  }
  ShowRights();
}

// A save that wrote nothing keeps its side marked as changed, so that closing still asks.
void TMainForm::BBsaveUClick() { SaveUsers(); }
// Goes through the same SaveRights() as the closing question, so messages and buttons behave
// alike.
void TMainForm::BBsaveNClick() { SaveRights(); }

// The help label opens the panel and closes it again.
void TMainForm::LhelpClick() { Phelp->setVisible(!Phelp->isVisible()); }

void TMainForm::BwebmanClick() {
  frame_->Web1Click();
  Phelp->hide();
}

void TMainForm::BuploadClick() { frame_->N29Click(); }

void TMainForm::BverClick() {
  Phelp->hide();
  frame_->N7Click();
}

// Toggles its own panel and leaves the help panel open, since the button sits in it.
void TMainForm::BwindowstateClick() { Pwindowstate->setVisible(!Pwindowstate->isVisible()); }

void TMainForm::BwindowNOClick() {
  frame_->N33Click();
  // Takes the star off again, as the state is no longer remembered.
  BwindowYES->setText(QStringLiteral("終了時の状態を保存"));
  LphelpcloseClick();
}

void TMainForm::BwindowYESClick() {
  frame_->N34Click();
  BwindowYES->setText(QStringLiteral("＊終了時の状態を保存"));
  LphelpcloseClick();
}

// Closes both panels, because the window state panel is opened from the help panel and should not
// stay behind alone. The two window state buttons end here too.
void TMainForm::LphelpcloseClick() {
  Phelp->hide();
  Pwindowstate->hide();
}

// Gives the labels their click. A new clickable label needs both installEventFilter() in the
// constructor and a branch here.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int i = 0; i < 4; ++i) {
      if (watched == Luser[static_cast<size_t>(i)]) Luser0Click(i);
      if (watched == Lnin[static_cast<size_t>(i)]) Lnin0Click(i);
    }
    if (watched == Lumcan) LumcanClick();
    if (watched == Lhelp) LhelpClick();
    if (watched == Lphelpclose) LphelpcloseClick();
  }
  // The event is passed on even when a label has acted on it, so the label still gets its normal
  // handling.
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace lx::ninsyou
