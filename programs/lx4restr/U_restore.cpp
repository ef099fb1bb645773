#include "U_restore.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "backup/BackupDrive.h"
#include "windows/backup/DrivePanel.h"
#include "windows/backup/ToolGate.h"
#include "frame/KidouRecord.h"
#include "windows/frame/ProgramWindow.h"
#include "frame/TanmatuSettings.h"
#include "platform/Launch.h"
#include "ui/ClickLabel.h"
#include "ui/FormEvents.h"
#include "ui/HistoryPanel.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::restore {
namespace {

QFrame* Panel(QWidget* parent) {
  auto* p = new QFrame(parent);
  p->setFrameShape(QFrame::Box);
  return p;
}


}  // namespace

TMainForm::TMainForm(CRestore& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kRestoreCaption);
  resize(760, 520);
  auto* central = new QWidget(this);
  auto* root = new QVBoxLayout(central);
  auto* top = new QHBoxLayout;
  Lnote = new QLabel(QStringLiteral("データの復帰はシステムに負荷をかけます。他の業務を終了して必ずメイン端末で実行して下さい。"), central);
  top->addWidget(Lnote, 1);
  Lidhttp = new QLabel(central);
  top->addWidget(Lidhttp);
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  top->addWidget(BBclose);
  root->addLayout(top);

  Pcaution = Panel(central);
  auto* caution = new QVBoxLayout(Pcaution);
  caution->addWidget(new QLabel(QStringLiteral("重要な注意"), Pcaution));
  caution->addWidget(new QLabel(QStringLiteral(
      "不完全なバックアップからデータを復帰すると、現在の正しいデータが失われます。\n"
      "復帰の前に、現在のデータを別のバックアップとして保存しておくことをお勧めします。\n"
      "排他制御ファイルと起動情報は復帰しません。"), Pcaution));
  Bpclose = new QPushButton(QStringLiteral("このパネルを閉じる"), Pcaution);
  caution->addWidget(Bpclose);
  root->addWidget(Pcaution);

  for (const QString& step : {QStringLiteral("①復帰させるデータの種類を指定して下さい。"),
                              QStringLiteral("②バックアップしたデータを指定して下さい。")}) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(step, central), 1);
    auto* b = new QPushButton(QStringLiteral("設定"), central);
    b->setEnabled(false);
    row->addWidget(b);
    (Bstep1 ? Bstep2 : Bstep1) = b;
    root->addLayout(row);
  }

  Pdrive = new backupwindow::DrivePanel(
      {QStringLiteral("イメージデータ復帰元ドライブ"), QStringLiteral("復帰元ドライブを指定して下さい。"),
       QStringLiteral("復帰元を保存"), QStringLiteral("データ復帰元ドライブ"), kDriveUnreadableText},
      program_.drive, program_.changeCount, central);
  Pdrive->enableItems = [this](bool on) { EnableItems(on); };
  Pdrive->hidesWhenSaved = true;
  root->addWidget(Pdrive);
  root->addStretch();
  Prireki = ui::UpdateHistoryPanel(central, QString());
  root->addWidget(Prireki);
  setCentralWidget(central);
  statusBar();

  Mmenu = menuBar()->addMenu(QStringLiteral("メニュー"));
  N7 = Mmenu->addAction(QStringLiteral("*バックアップ"));
  N2 = Mmenu->addAction(QStringLiteral("このメニューを終了する"));
  Mrestore = menuBar()->addMenu(QStringLiteral("イメージバックアップの復帰"));
  Mmode = Mrestore->addMenu(QStringLiteral("復帰モード　更新ファイルのみ"));
  auto* modes = new QActionGroup(this);
  N19 = Mmode->addAction(QStringLiteral("更新ファイルのみ"));
  N20 = Mmode->addAction(QStringLiteral("全ファイル"));
  for (QAction* a : {N19, N20}) {
    a->setCheckable(true);
    modes->addAction(a);
  }
  N19->setChecked(true);
  N10 = Mrestore->addAction(QStringLiteral("一括復帰"));
  N11 = Mrestore->addAction(QStringLiteral("LXBASEDATフォルダー"));
  N12 = Mrestore->addAction(QStringLiteral("LXBASEGYOフォルダー"));
  N13 = Mrestore->addAction(QStringLiteral("C:\\LX4LENVフォルダー"));
  N15 = Mrestore->addAction(QStringLiteral("データ復帰元ドライブ"));
  N16 = Mrestore->addAction(QStringLiteral("イメージバックアップの復帰について"));
  Mhelp = menuBar()->addMenu(QStringLiteral("ヘルプ"));
  EnableItems(false);
  Pdrive->AttachMenuItem(N15);

  frame_ = new frame::ProgramFrame(this, program_.session, RestoreProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  frame_->AddHelpItems(Mhelp);
  ui::Named(Mhelp->addAction(QStringLiteral("このメニューの更新情報"), Prireki, &QWidget::show), "N101");

  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  connect(Bpclose, &QPushButton::clicked, this, &TMainForm::BpcloseClick);
  connect(N7, &QAction::triggered, this, &TMainForm::N7Click);
  connect(N2, &QAction::triggered, this, &QWidget::close);
  connect(N19, &QAction::triggered, this, &TMainForm::N19Click);
  connect(N20, &QAction::triggered, this, &TMainForm::N20Click);
  connect(N10, &QAction::triggered, this, &TMainForm::N10Click);
  connect(N11, &QAction::triggered, this, &TMainForm::N11Click);
  connect(N12, &QAction::triggered, this, &TMainForm::N12Click);
  connect(N13, &QAction::triggered, this, &TMainForm::N13Click);
  connect(N16, &QAction::triggered, this, &TMainForm::N16Click);

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  LX_NAME_CONTROLS(Lnote, Pcaution, Bpclose, BBclose, Bstep1, Bstep2, Lidhttp, Mmenu, Mrestore, Mmode, Mhelp, N7, N2,
                   N19, N20, N10, N11, N12, N13, N15, N16, Pdrive, Prireki);
}

void TMainForm::FormCreate() {
  if (!backupwindow::PassMainTerminalStart(this, program_.session, kRestoreCode, QStringLiteral("データ復帰"),
                                           program_.askLogin) ||
      !frame_->FormCreate()) {
    closed_ = true;
    return;
  }
  Pdrive->FillDrives();
  started_ = true;
}

void TMainForm::FormActivate() {
  if (!started_ || closed_) return;
  frame_->FormActivate();
  LoadBackupDriveIntoList();
  program_.changeCount = 0;
  statusBar()->showMessage(kRestoreNoticeText);
}

bool TMainForm::FormCloseQuery() {
  if (!closed_) {
    closed_ = true;
    frame_->FormClose();
  }
  return true;
}

int TMainForm::LoadBackupDriveIntoList() { return Pdrive->LoadBackupDriveIntoList(); }

void TMainForm::EnableItems(bool on) {
  for (QAction* a : {N10, N11, N12, N13}) a->setEnabled(on);
}

void TMainForm::BpcloseClick() { Pcaution->hide(); }
void TMainForm::N15Click() { Pdrive->Toggle(); }
void TMainForm::N16Click() { Pcaution->setVisible(!Pcaution->isVisible()); }

void TMainForm::N19Click() {
  N19->setChecked(true);
  program_.newerOnly = true;
  Mmode->setTitle(kModeNewerCaption);
}

void TMainForm::N20Click() {
  N20->setChecked(true);
  program_.newerOnly = false;
  Mmode->setTitle(kModeAllCaption);
}

void TMainForm::N7Click() {
  const int r = frame::HandOverInPlace(program_.session, kRestoreCode, kRestoreCaption, [this] {
    return program_.startBackup ? program_.startBackup()
                                : platform::StartProgram(QStringLiteral("lx4bkup"), QString(), platform::StartKind::InPlace);
  });
  if (r >= 0 && program_.startBackup) {
    closed_ = true;
    close();
  }
}

void TMainForm::N10Click() { RunItem(RestoreItem::All); }
void TMainForm::N11Click() { RunItem(RestoreItem::Dat); }
void TMainForm::N12Click() { RunItem(RestoreItem::Gyo); }
void TMainForm::N13Click() { RunItem(RestoreItem::Lenv); }

void TMainForm::RunItem(RestoreItem item) {
  if (ui::AskYesNo(this, kRestoreStartCaption, kRestoreStartQuestion) != ui::Answer::Yes) return;
  setCursor(Qt::WaitCursor);
  QString message;
  RunRestoreItem(program_, item, message);
  unsetCursor();
  ui::ShowMessage(this, message);
}

}  // namespace lx::restore
