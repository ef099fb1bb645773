#include "U_kidoutan.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "frame/BuildCheck.h"
#include "frame/KidouRecord.h"
#include "windows/frame/ProgramWindow.h"
#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "platform/Paths.h"
#include "ui/ClickLabel.h"
#include "ui/FormEvents.h"
#include "ui/ColumnHeadings.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::kidoutan {
namespace {

}  // namespace

TMainForm::TMainForm(frame::Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
  setWindowTitle(kKidoutanCaption);
  resize(900, 560);
  auto* central = new QWidget(this);
  auto* root = new QVBoxLayout(central);
  root->addWidget(new QLabel(QStringLiteral("このメニューはメイン端末のみで起動可能です。"), central));
  root->addWidget(new QLabel(QStringLiteral("現在起動中のメニューの一覧です。メニューの重複起動に関する確認や、他の端末で起動中のメニューの管理を行います。"), central));
  root->addWidget(new QLabel(QStringLiteral("メニューを停止させるには、コマンド受信端末で「多機能時計」が起動している必要があります。"), central));

  auto* body = new QHBoxLayout;
  SGdata = new QTableWidget(kGridRows, kTerminals, central);
  // Left of the grid, beside the rows they name: the header row, the status row and the first program row.
  auto* captions = new ui::RowHeadings(SGdata, central);
  const char* const kRowCaptions[] = {"端末番号：", "状態または", "起動中のメニュー："};
  for (int r = 0; r < 3; ++r) captions->Add(new QLabel(QString::fromUtf8(kRowCaptions[r])), r);
  body->addWidget(captions);
  SGdata->horizontalHeader()->hide();
  SGdata->verticalHeader()->hide();
  SGdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGdata->setStatusTip(QStringLiteral("起動していないのにリストに表示される場合は、クリック選択して＜起動情報削除＞後に＜更新＞して下さい。"));
  for (int r = 0; r < kGridRows; ++r)
    for (int c = 0; c < kTerminals; ++c) SGdata->setItem(r, c, new QTableWidgetItem);
  body->addWidget(SGdata, 1);
  root->addLayout(body, 1);

  auto* buttons = new QHBoxLayout;
  Bclosetan = new QPushButton(QStringLiteral("指定端末のメニュー停止"), central);
  Bclosetan->setStatusTip(QStringLiteral("選択したメニューを終了するように、該当の端末にコマンドを送信します。（終了できない場合もあります。）"));
  BclsKidou = new QPushButton(QStringLiteral("起動情報削除"), central);
  BclsKidou->setStatusTip(QStringLiteral("選択したメニューが、実際には稼動していない場合、起動情報を削除します。"));
  Bagain = new QPushButton(QStringLiteral("更　新"), central);
  Bagain->setStatusTip(QStringLiteral("削除を有効にするために、起動情報リストを更新します。"));
  Bagain->hide();
  Btimer = new QPushButton(QStringLiteral("連続検査を有効にする"), central);
  Btimer->setStatusTip(QStringLiteral("有効にすると、5秒毎に全ての端末でのメニュー稼動状態をチェックします。"));
  Lanime = new QLabel(QStringLiteral("／"), central);
  Lanime->hide();
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  for (QWidget* w : {static_cast<QWidget*>(Bclosetan), static_cast<QWidget*>(BclsKidou), static_cast<QWidget*>(Bagain),
                     static_cast<QWidget*>(Btimer), static_cast<QWidget*>(Lanime)})
    buttons->addWidget(w);
  buttons->addStretch();
  Lhelp = ui::LinkLabel(QStringLiteral(" ヘルプ "), central);
  Lhelp->setStatusTip(QStringLiteral("ヘルプメニューを表示します。（マニュアル／最新版ダウンロード／バージョン情報）"));
  Lidhttp = new QLabel(central);
  buttons->addWidget(Lhelp);
  buttons->addWidget(Lidhttp);
  buttons->addWidget(BBclose);
  root->addLayout(buttons);

  Phelp = new QFrame(central);
  Phelp->setFrameShape(QFrame::Box);
  auto* help = new QHBoxLayout(Phelp);
  Bwebman = new QPushButton(QStringLiteral("WEBマニュアルを見る"), Phelp);
  Bupload = new QPushButton(QStringLiteral("このメニューの最新版をダウンロードする"), Phelp);
  Bver = new QPushButton(QStringLiteral("バージョン情報"), Phelp);
  LhpClose = ui::LinkLabel(QStringLiteral("このパネルを閉じる"), Phelp);
  help->addWidget(Bwebman);
  help->addWidget(Bupload);
  help->addWidget(Bver);
  help->addWidget(LhpClose);
  Phelp->hide();
  root->addWidget(Phelp);
  setCentralWidget(central);
  statusBar();  // SBhelp: the hints

  Ttimer = new QTimer(this);
  Ttimer->setInterval(5000);
  Tanime = new QTimer(this);
  Tanime->setInterval(200);

  frame_ = new frame::ProgramFrame(this, session_, KidoutanProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);

  connect(SGdata, &QTableWidget::cellClicked, this, &TMainForm::SGdataClick);
  connect(Bclosetan, &QPushButton::clicked, this, &TMainForm::BclosetanClick);
  connect(BclsKidou, &QPushButton::clicked, this, &TMainForm::BclsKidouClick);
  connect(Bagain, &QPushButton::clicked, this, &TMainForm::BagainClick);
  connect(Btimer, &QPushButton::clicked, this, &TMainForm::BtimerClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  connect(Ttimer, &QTimer::timeout, this, &TMainForm::TtimerTimer);
  connect(Tanime, &QTimer::timeout, this, &TMainForm::TanimeTimer);
  connect(Bwebman, &QPushButton::clicked, this, &TMainForm::BwebmanClick);
  connect(Bupload, &QPushButton::clicked, this, &TMainForm::BuploadClick);
  connect(Bver, &QPushButton::clicked, this, &TMainForm::BverClick);
  connect(Lhelp, &ui::ClickLabel::clicked, this, &TMainForm::LhelpClick);
  connect(LhpClose, &ui::ClickLabel::clicked, this, &TMainForm::LhpCloseClick);

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  LX_NAME_CONTROLS(SGdata, Bclosetan, BclsKidou, Bagain, Btimer, BBclose, Lanime, Lhelp, Lidhttp, Phelp, LhpClose,
                   Bwebman, Bupload, Bver);
}

void TMainForm::FormCreate() {
  EnableButtons(false);
  session_.programCode = kKidoutanCode;
  frame::ReadSystemSettings(session_);
  if (!QFileInfo::exists(platform::MapPath(frame::kTanmatuSettingsPath))) {
    frame::WriteTanmatuSet(frame::NewTerminalSet(KidoutanTanmatuDefaultSet()));
    ui::ShowMessage(this, kTanmatuCreatedText);
  }
  frame::ReadTanmatuNumberIfPresent(session_);  // the number is not used: the monitor records itself on 0
  LoadMenuNames(names_);
  if (frame::UpdateKidouRecord(session_, kOwnTerminal, kKidoutanCode, 1, kKidoutanCaption) == -999)
    ui::ShowMessage(this, kNotRecordedText);
  RefreshTerminalGrid();
  if (!session_.makerWebDisabled && !session_.buildCheckDisabled) {
    frame::CheckMenuBuild(session_, kKidoutanCode, frame::OwnBuild(KidoutanProgramInfo()));
    if (session_.updateAvailable &&
        ui::AskYesNo(this, frame::kUpdateCaption, frame::kUpdateOfferText) == ui::Answer::Yes) {
      ui::ShowMessage(this, frame::kUpdateRunningText);
      ui::TerminateApplication();
      closed_ = true;
      return;
    }
  }
  windowState_.name = KidoutanProgramInfo().windowStateNames.first();
  if (QFileInfo::exists(platform::MapPath(kStartWindowStatePath))) {
    rememberWindow_ = true;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize desktop = screen ? screen->size() : QSize(1920, 1080);
    frame::LoadWindowState(windowState_, CurrentBounds(), desktop.width(), desktop.height());
  }
  started_ = true;
}

void TMainForm::FormActivate() {
  CheckingOn();
  Lidhttp->setText(session_.makerWebDisabled ? frame::kWebDisabledMark : frame::kWebAllowedMark);
  if (rememberWindow_ && windowState_.applyPending) {
    const frame::Bounds b = frame::ApplyWindowState(windowState_, CurrentBounds());
    resize(b.width, b.height);
    move(b.left, b.top);
  }
}

bool TMainForm::FormCloseQuery() {
  if (closed_) return true;
  closed_ = true;
  Ttimer->stop();
  Tanime->stop();
  if (rememberWindow_) frame::SaveWindowState(windowState_, CurrentBounds(), true);
  frame::UpdateKidouRecord(session_, kOwnTerminal, kKidoutanCode, 0, QString());
  return true;
}

void TMainForm::RefreshTerminalGrid() {
  grid_ = ReadTerminalGrid();
  DrawGrid();
}

void TMainForm::DrawGrid() {
  for (int c = 0; c < kTerminals; ++c)
    for (int r = 0; r < kGridRows; ++r) SGdata->item(r, c)->setText(CellText(grid_, names_, c, r));
}

void TMainForm::EnableButtons(bool on) {
  Bclosetan->setEnabled(on);
  BclsKidou->setEnabled(on);
}

void TMainForm::SGdataClick(int row, int column) {
  switch (ClickCell(grid_, names_, column, row, selection_)) {
    case ClickResult::Cleared: EnableButtons(false); break;
    case ClickResult::MainTerminal:
      ui::ShowMessage(this, kMainTerminalText);
      EnableButtons(false);
      break;
    case ClickResult::Unchanged: break;
    case ClickResult::Selected: EnableButtons(true); break;
  }
}

void TMainForm::BclosetanClick() {
  const int rc = SendSelectedRequest(session_, selection_);
  EnableButtons(false);
  // A request that did not reach the file is reported as such, never as sent.
  ui::ShowMessage(this, rc == 0 ? RequestSentText(selection_) : kRequestNotWrittenText);
}

void TMainForm::BclsKidouClick() {
  Ttimer->stop();
  const int column = SGdata->currentColumn();
  const int row = SGdata->currentRow();
  if (column >= 0 && column < grid_.size() && row >= kFirstProgramRow &&
      row - kFirstProgramRow < grid_[column].entries.size()) {
    grid_[column].entries[row - kFirstProgramRow].blanked = true;
    SGdata->item(row, column)->setText(QString());
  }
  Bagain->show();
  EnableButtons(false);
}

void TMainForm::BagainClick() {
  RewriteKidouRecords(session_, grid_);
  RefreshTerminalGrid();
  Bagain->hide();
  Ttimer->start();
}

bool TMainForm::checking() const { return Ttimer->isActive() || Tanime->isActive(); }

void TMainForm::CheckingOn() {
  Btimer->setText(QStringLiteral("連続検査を無効にする"));
  Ttimer->start();
  Lanime->setText(QStringLiteral("／"));
  Lanime->show();
  Tanime->start();
}

void TMainForm::BtimerClick() {
  if (Tanime->isActive()) {
    Btimer->setText(QStringLiteral("連続検査を有効にする"));
    Ttimer->stop();
    Tanime->stop();
    Lanime->hide();
  } else {
    CheckingOn();
  }
}

void TMainForm::TtimerTimer() { RefreshTerminalGrid(); }
void TMainForm::TanimeTimer() { Lanime->setText(NextAnimeText(Lanime->text())); }
void TMainForm::LhelpClick() { Phelp->setVisible(!Phelp->isVisible()); }
void TMainForm::LhpCloseClick() { Phelp->hide(); }

void TMainForm::BwebmanClick() {
  Phelp->hide();
  frame_->Web1Click();
}

void TMainForm::BuploadClick() {
  Phelp->hide();
  frame_->N29Click();
}

void TMainForm::BverClick() {
  Phelp->hide();
  frame_->N7Click();
}

frame::Bounds TMainForm::CurrentBounds() const { return frame::Bounds{width(), height(), x(), y()}; }

}  // namespace lx::kidoutan
