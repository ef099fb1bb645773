/*
 * Builds the lock manager's window and turns its clicks and timer ticks into listing, deleting and
 * releasing lock files and saving the lock settings. The constructor lays out and connects the
 * controls, then runs FormCreate, which checks login and terminal before any list is read. Relist
 * fills rows_ and DrawGrid copies it to the table, so grid row r shows rows_[r], and a click
 * relies on that. Delete and release both end in a new Relist, and Tanime repeats it while
 * checking is on. closed_ bars activation and closing work once the start was refused or the
 * window closed.
 */
#include "U_haitakanri.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "frame/LockFolder.h"
#include "store/collection/IndexWordFile.h"
#include "windows/frame/ProgramWindow.h"
#include "frame/TanmatuSettings.h"
#include "menus/Login.h"
#include "menus/MenuCatalogue.h"
#include "platform/ShellOpen.h"
#include "ui/ClickLabel.h"
#include "ui/ColumnHeadings.h"
#include "ui/FormEvents.h"
#include "ui/LoginDialog.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::haitakanri {

TMainForm::TMainForm(CHaitakanri& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kHaitakanriCaption);
  resize(860, 600);
  auto* central = new QWidget(this);
  auto* root = new QVBoxLayout(central);
  root->addWidget(new QLabel(menus::kMainTerminalOnlyText, central));
  root->addWidget(new QLabel(QStringLiteral("現在有効な排他制御ファイルの一覧です。このメニューでは、排他制御の有効・無効の変更や、個別の排他制御ファイルの削除ができます。"), central));

  auto* settings = new QHBoxLayout;
  settings->addWidget(new QLabel(QStringLiteral("現在の排他制御の設定："), central));
  CBhaita = new QComboBox(central);
  // The item index is the stored lock mode: FormCreate selects by it and BsavehaitaClick saves it.
  // The third item is mode 2, so reordering the items would change what is saved.
  CBhaita->addItems({QStringLiteral("単端末運用"), QStringLiteral("排他制御しない・多端末運用"),
                     QStringLiteral("自動排他制御・多端末運用"), QStringLiteral("排他制御する・多端末運用")});
  // Nothing is chosen until FormCreate has read the settings. It stays so when the settings file
  // is missing, as the mode is then still -1.
  CBhaita->setCurrentIndex(-1);
  CBhaita->setStatusTip(QStringLiteral("システム設定の「排他制御レベル」を変更します。"));
  settings->addWidget(CBhaita);
  settings->addWidget(new QLabel(QStringLiteral("現在の待ち時間の設定："), central));
  Ehaitawait = new QLineEdit(central);
  Ehaitawait->setMaximumWidth(60);
  Ehaitawait->setStatusTip(QStringLiteral("排他制御時の待ち時間を、秒で指定します。（１秒から10秒）"));
  settings->addWidget(Ehaitawait);
  settings->addWidget(new QLabel(QStringLiteral("秒"), central));
  Bsavehaita = new QPushButton(QStringLiteral("排他制御の設定を変更"), central);
  Bsavehaita->setStatusTip(QStringLiteral("排他制御のシステム設定値を変更します。"));
  settings->addWidget(Bsavehaita);
  settings->addStretch();
  root->addLayout(settings);

  SGdata = new QTableWidget(kLockRows, 5, central);
  SGdata->horizontalHeader()->hide();
  SGdata->verticalHeader()->hide();
  SGdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGdata->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGdata->setStatusTip(QStringLiteral("無効な制御ファイルは、クリックして選択し、強制的に削除することができます。"));
  // In the order DrawGrid fills the cells: number, name, holder, status, menus.
  const int widths[] = {37, 146, 45, 55, 440};
  for (int c = 0; c < 5; ++c) SGdata->setColumnWidth(c, widths[c]);
  // The labels over the name, holder, status and menus columns (the number column has none).
  auto* headings = new ui::ColumnHeadings(SGdata, central);
  int column = 1;
  for (const QString& h : {QStringLiteral("排他制御ファイル名："), QStringLiteral("制御獲得端末番号："),
                           QStringLiteral("端末起動状況："), QStringLiteral("起動中メニュー：")})
    headings->Add(new QLabel(h), column++);
  root->addWidget(headings);
  // DrawGrid calls item(r, c)->setText without a null test, so each of the 500 x 5 cells needs its
  // item before the first Relist.
  for (int r = 0; r < kLockRows; ++r)
    for (int c = 0; c < 5; ++c) SGdata->setItem(r, c, new QTableWidgetItem);
  root->addWidget(SGdata, 1);
  root->addWidget(new QLabel(QStringLiteral("表示された「排他制御ファイル名」が、制御獲得した端末の「起動中メニュー」によって作成されたものでない場合は、その排他制御は無効と考えられます。"), central));
  root->addWidget(new QLabel(QStringLiteral("選択した排他制御ﾌｧｲﾙの説明："), central));
  Lhaitaexp = new QLabel(central);
  Lhaitaexp->setWordWrap(true);
  root->addWidget(Lhaitaexp);

  auto* buttons = new QHBoxLayout;
  Bdelhaita = new QPushButton(QStringLiteral("指定排他制御ファイル削除"), central);
  // A click on a row with a lock enables it, and BdelhaitaClick disables it again whatever the
  // answer was.
  Bdelhaita->setEnabled(false);
  Bdelhaita->setStatusTip(QStringLiteral("選択した排他制御ファイルを強制的に削除します。必ず、この制御ファイルが無効であることを確認して下さい。"));
  Ballkaizyo = new QPushButton(QStringLiteral("排他ロックを全て解除"), central);
  Ballkaizyo->setStatusTip(QStringLiteral("全ての排他制御ファイルを、強制的に削除して「排他抑制を解除」します。"));
  Btimer = new QPushButton(QStringLiteral("連続検査を有効にする"), central);
  Btimer->setStatusTip(QStringLiteral("有効にすると、30秒毎に排他制御の状態をチェックします。"));
  Lanime = new QLabel(QStringLiteral("／"), central);
  Lanime->hide();
  Lhelp = new ui::ClickLabel(QStringLiteral(" ヘルプ "), central);
  Lhelp->setLinkStyle();
  Lidhttp = new QLabel(central);
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  for (QWidget* w : std::initializer_list<QWidget*>{Bdelhaita, Ballkaizyo, Btimer, Lanime}) buttons->addWidget(w);
  buttons->addStretch();
  for (QWidget* w : std::initializer_list<QWidget*>{Lhelp, Lidhttp, BBclose}) buttons->addWidget(w);
  root->addLayout(buttons);

  Phelp = new QFrame(central);
  Phelp->setFrameShape(QFrame::Box);
  auto* help = new QHBoxLayout(Phelp);
  Bwebman = new QPushButton(QStringLiteral("WEBマニュアルを見る"), Phelp);
  Bupload = new QPushButton(QStringLiteral("このメニューの最新版をダウンロードする"), Phelp);
  Bver = new QPushButton(QStringLiteral("バージョン情報"), Phelp);
  for (QWidget* w : std::initializer_list<QWidget*>{Bwebman, Bupload, Bver}) help->addWidget(w);
  Phelp->hide();
  root->addWidget(Phelp);
  setCentralWidget(central);
  statusBar();

  Tanime = new QTimer(this);
  // One tick is 200 ms: the indicator moves five times a second, and TanimeTimer counts the same
  // ticks towards the next listing.
  Tanime->setInterval(200);

  frame_ = new frame::ProgramFrame(this, program_.session, HaitakanriProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);

  connect(SGdata, &QTableWidget::cellClicked, this, &TMainForm::SGdataClick);
  connect(Bdelhaita, &QPushButton::clicked, this, &TMainForm::BdelhaitaClick);
  connect(Ballkaizyo, &QPushButton::clicked, this, &TMainForm::BallkaizyoClick);
  connect(Bsavehaita, &QPushButton::clicked, this, &TMainForm::BsavehaitaClick);
  connect(Btimer, &QPushButton::clicked, this, &TMainForm::BtimerClick);
  connect(Tanime, &QTimer::timeout, this, &TMainForm::TanimeTimer);
  connect(Lhelp, &ui::ClickLabel::clicked, this, &TMainForm::LhelpClick);
  connect(Bwebman, &QPushButton::clicked, this, &TMainForm::BwebmanClick);
  connect(Bupload, &QPushButton::clicked, this, &TMainForm::BuploadClick);
  connect(Bver, &QPushButton::clicked, this, &TMainForm::BverClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  // Must follow the layout and frame_, since it fills the controls and calls the frame. A refused
  // start still leaves a constructed form, so callers have to ask started().
  FormCreate();
  LX_NAME_CONTROLS(CBhaita, Ehaitawait, Bsavehaita, SGdata, Lhaitaexp, Bdelhaita, Ballkaizyo, Btimer, Lanime, Lhelp,
                   Phelp, Bwebman, Bupload, Bver, BBclose, Lidhttp);
}

void TMainForm::FormCreate() {
  // Deleting locks can let two terminals write one file: the login of this menu's line, then the main
  // terminal only, as the window says.
  const menus::ToolStart gate = menus::CheckToolStart(
      program_.session, kHaitakanriCode, true,
      ui::StartLoginAsker(this, QStringLiteral("排他制御管理"), menus::LoginChecker(program_.session, kHaitakanriCode),
                          program_.askLogin));
  // Two refusals have a message of their own; any other, such as a login the user gave up, ends
  // the program without one from here.
  if (gate != menus::ToolStart::Passed) {
    if (gate == menus::ToolStart::NotMainTerminal) ui::ShowMessage(this, menus::kMainTerminalOnlyText);
    if (gate == menus::ToolStart::LoginUnavailable) ui::ShowMessage(this, menus::kLoginFilesUnreadableText);
    // With this set, FormActivate does nothing and FormCloseQuery skips FormClose, which would
    // otherwise run on a frame whose FormCreate was never called.
    closed_ = true;
    ui::TerminateApplication();
    return;
  }
  if (!frame_->FormCreate()) {
    closed_ = true;
    return;
  }
  LockSettings settings;
  ReadLockSettings(settings);
  CBhaita->setCurrentIndex(settings.mode);
  // A missing settings file leaves the wait at -1; the field then stays empty instead of showing a
  // negative number.
  if (settings.wait >= 0) Ehaitawait->setText(QString::number(settings.wait));
  // Both lists must be loaded before Relist: names_ gives the program names for the menus column,
  // nameList_ the lock numbers.
  menus::LoadProgramNames(names_);
  nameList_ = LoadHaitaNameList();
  Relist();
  // Set last, so that FormActivate starts the timer only on a form whose lists are loaded.
  started_ = true;
}

void TMainForm::FormActivate() {
  if (!started_ || closed_) return;
  frame_->FormActivate();
  CheckingOn();
}

// Does the closing work once: a second query finds closed_ set and just agrees. The answer is true
// on both paths, so the form itself never holds back a close.
bool TMainForm::FormCloseQuery() {
  if (!closed_) {
    closed_ = true;
    Tanime->stop();
    frame_->FormClose();
  }
  return true;
}

// The terminal table is built first because the lock listing takes it as input for status and
// menus. Both are read anew, so a program started or ended since the last listing shows up.
void TMainForm::Relist() {
  rows_ = ListHaitaFiles(nameList_, ListRunningMenus(names_), program_.session.terminalNumber);
  DrawGrid();
}

// Writes all 500 rows, not just the filled ones: rows past the end of rows_ get empty text, which
// wipes locks shown earlier. When 5 locks shrink to 2, rows 2 to 4 turn blank.
void TMainForm::DrawGrid() {
  for (int r = 0; r < kLockRows; ++r) {
    const LockRow* row = r < rows_.size() ? &rows_[r] : nullptr;
    const QString cells[] = {row ? row->number : QString(), row ? row->name : QString(),
                             row ? row->holder : QString(), row ? row->status : QString(),
                             row ? row->menus : QString()};
    for (int c = 0; c < 5; ++c) SGdata->item(r, c)->setText(cells[c]);
  }
}

void TMainForm::SGdataClick(int row, int) {
  Lhaitaexp->clear();
  // A row without a lock is taken as chosen too: the button keeps its state, and a delete then finds no file
  // (never the lock chosen before, which the grid no longer shows chosen).
  selected_ = row >= 0 && row < rows_.size() ? row : -1;
  // With 2 locks listed, a click on row 5 gives -1 and stops here, with the explanation already
  // cleared.
  if (selected_ < 0) return;
  Lhaitaexp->setText(LockExplanation(nameList_, rows_[row].number));
  Bdelhaita->setEnabled(true);
}

void TMainForm::BdelhaitaClick() {
  // The lock as it is now: a holder that took it since the listing is asked about by name; one gone since, or
  // a row without a lock, gets the plain question and deletes nothing.
  LockRow row;
  if (selected_ >= 0 && selected_ < rows_.size()) {
    row = rows_[selected_];
    row.file = frame::ReadHaitaLockFile(row.name);
    row.live = frame::HaitaLockLive(row.file, frame::ReadAllKidouRecords(), program_.session.terminalNumber,
                                    kHaitakanriCode);
  }
  // Yes is the default answer for a stale lock, No for a live one. The test for the file comes
  // after the question, so a vanished lock is still asked about and then skipped.
  if (ui::AskYesNo(this, kDeleteCaption, DeleteQuestion(row), ui::AfterBox::KeepActive,
                   row.live ? ui::Answer::No : ui::Answer::Yes) == ui::Answer::Yes &&
      row.file.present) {
    // A negative result is a failed delete. The user is told which lock it was, and the listing
    // below then shows what is really there.
    if (frame::DeleteHaitaLockFile(row.file, row.live, index::RepairIndexLockFolders) < 0)
      ui::ShowMessage(this, row.name + QStringLiteral(" を削除できませんでした！"));
  }
  // Relist replaces rows_, so the old index could point at a different lock afterwards; a new
  // delete needs a new click.
  selected_ = -1;
  Bdelhaita->setEnabled(false);
  Relist();
}

void TMainForm::BallkaizyoClick() {
  if (ui::AskYesNo(this, kReleaseCaption, kReleaseQuestion) == ui::Answer::Yes) {
    // Live locks stay in the folder and are named in this text, for example counter1_H.txt（端末1）
    // for one held by terminal 1. An empty text means there is nothing to report, and no box
    // appears.
    const QString undone = frame::LockFolderReleaseText(
        frame::ResetLockFolder(program_.session.terminalNumber, kHaitakanriCode, index::RepairIndexLockFolders));
    if (!undone.isEmpty()) ui::ShowMessage(this, undone);
  }
  // The listing that follows is fresh, so the count to the next periodic one starts over, after a
  // No as well.
  count_ = 0;
  Relist();
}

void TMainForm::BsavehaitaClick() {
  // Any result but 0 gets the same message, be it a lock not obtained (-99), no type-3 line (-2)
  // or a failed write (-1). The fields are not read back and keep what was entered.
  const int r = SaveLockSettings(program_.session, CBhaita->currentIndex(), Ehaitawait->text());
  ui::ShowMessage(this, r == 0 ? kSavedText : kNotSavedText);
}

// May be called while checking already runs: start() restarts an active QTimer and count_ returns
// to 0, so a full interval passes before the next listing.
void TMainForm::CheckingOn() {
  count_ = 0;
  Lanime->show();
  Btimer->setText(QStringLiteral("連続検査を無効にする"));
  Tanime->start();
}

void TMainForm::CheckingOff() {
  Tanime->stop();
  Lanime->hide();
  Btimer->setText(QStringLiteral("連続検査を有効にする"));
}

// The running timer is itself the on/off state, so no separate flag can disagree with it.
void TMainForm::BtimerClick() {
  if (Tanime->isActive()) {
    CheckingOff();
    return;
  }
  CheckingOn();
  // Lists at once; otherwise the first new listing would come only some 30 seconds after switching
  // on.
  Relist();
}

void TMainForm::TanimeTimer() {
  Lanime->setText(NextAnimeText(Lanime->text()));
  // Counts before it compares: ticks 1 to 150 only move the indicator and the 151st lists again,
  // after 151 x 200 ms = 30.2 seconds.
  if (++count_ > 150) {
    count_ = 0;
    Relist();
  }
}

void TMainForm::LhelpClick() { Phelp->setVisible(!Phelp->isVisible()); }

void TMainForm::BwebmanClick() {
  Phelp->hide();
  frame_->Web1Click();
}

// The window closes once the offer is accepted, so nothing of the form is touched after this call.
void TMainForm::BuploadClick() { frame_->N29Click(); }

void TMainForm::BverClick() {
  Phelp->hide();
  frame_->N7Click();
}

}  // namespace lx::haitakanri
