#include "U_bkup.h"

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
#include "platform/Paths.h"
#include "ui/ClickLabel.h"
#include "ui/FormEvents.h"
#include "ui/HistoryPanel.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::bkup {
namespace {

QFrame* Panel(QWidget* parent) {
  auto* p = new QFrame(parent);
  p->setFrameShape(QFrame::Box);
  return p;
}

ui::ClickLabel* Link(const QString& text, QWidget* parent) {
  auto* l = new ui::ClickLabel(text, parent);
  l->setLinkStyle();
  return l;
}

}  // namespace

TMainForm::TMainForm(CBkup& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kBkupCaption);
  resize(760, 520);
  auto* central = new QWidget(this);
  auto* root = new QVBoxLayout(central);
  auto* top = new QHBoxLayout;
  Lnote = new QLabel(QStringLiteral("バックアップはシステムに負荷をかけます。必ずメイン端末で実行して下さい。"), central);
  top->addWidget(Lnote, 1);
  Lidhttp = new QLabel(central);
  top->addWidget(Lidhttp);
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  top->addWidget(BBclose);
  root->addLayout(top);

  Pcaution = Panel(central);
  auto* caution = new QVBoxLayout(Pcaution);
  caution->addWidget(new QLabel(QStringLiteral("重要な注意"), Pcaution));
  caution->addWidget(new QLabel(QStringLiteral("バックアップの間は、他の端末の業務を終了して下さい。\nバックアップ先には、いつも同じUSBメモリーなどを使うと、更新されたファイルだけがコピーされるので短時間で終わります。"), Pcaution));
  Bpclose = new QPushButton(QStringLiteral("このパネルを閉じる"), Pcaution);
  caution->addWidget(Bpclose);
  root->addWidget(Pcaution);

  Pexplain = Panel(central);
  auto* explain = new QVBoxLayout(Pexplain);
  explain->addWidget(new QLabel(QStringLiteral("データ移動用バックアップについて"), Pexplain));
  explain->addWidget(new QLabel(QStringLiteral(
      "WEB接続できるパソコンで登録したデータを、図書館のパソコンに移動するなど、２台のパソコンのデータを同じにする場合に利用します。\n"
      "更新されたファイルだけがコピーされるので、いつも同じメディア（USBメモリー）を使うことをお勧めします。\n"
      "データの復帰は「データ復帰」メニューで行います。"), Pexplain));
  auto* closeExplain = ui::Named(Link(QStringLiteral("このパネルを閉じる"), Pexplain), "Lcloseexplain");
  explain->addWidget(closeExplain);
  Pexplain->hide();
  root->addWidget(Pexplain);

  Pdrive = new backupwindow::DrivePanel(
      {QStringLiteral("イメージバックアップ先ドライブ"), QStringLiteral("バックアップ先ドライブを指定して下さい。"),
       QStringLiteral("バックアップ先を保存"), QStringLiteral("バックアップ先ドライブ"), kDriveUnreadableText},
      program_.drive, program_.changeCount, central);
  Pdrive->enableItems = [this](bool on) { EnableItems(on); };
  root->addWidget(Pdrive);

  auto* single = Panel(central);
  auto* singleLayout = new QVBoxLayout(single);
  singleLayout->addWidget(new QLabel(QStringLiteral("個別バックアップ"), single));
  singleLayout->addWidget(new QLabel(QStringLiteral("データをまとめてバックアップする場合は、イメージバックアップを利用して下さい。"), single));
  auto* fileRow = new QHBoxLayout;
  DCBfile = new QComboBox(single);
  fileRow->addWidget(DCBfile);
  Lfilefree = new QLabel(single);
  fileRow->addWidget(Lfilefree);
  Bkobetu = new QPushButton(QStringLiteral("バックアップ実行"), single);
  Bkobetu->setEnabled(false);
  fileRow->addWidget(Bkobetu);
  singleLayout->addLayout(fileRow);
  root->addWidget(single);
  root->addStretch();
  Prireki = ui::UpdateHistoryPanel(central, QString());
  root->addWidget(Prireki);
  setCentralWidget(central);
  statusBar();

  Mmenu = menuBar()->addMenu(QStringLiteral("メニュー"));
  N8 = Mmenu->addAction(QStringLiteral("*データ復帰"));
  N2 = Mmenu->addAction(QStringLiteral("このメニューを終了する"));
  Mbackup = menuBar()->addMenu(QStringLiteral("イメージバックアップ"));
  BKALL = Mbackup->addAction(QStringLiteral("一括バックアップ"));
  Mmove = Mbackup->addMenu(QStringLiteral("データ移動用バックアップ"));
  MOVEDAT = Mmove->addAction(QStringLiteral("LXBASEDATフォルダー"));
  MOVEGYO = Mmove->addAction(QStringLiteral("LXBASEGYOフォルダー"));
  MOVELENV = Mmove->addAction(QStringLiteral("C:\\LX4LENVフォルダー"));
  N7 = Mbackup->addAction(QStringLiteral("データ移動用バックアップについて"));
  N16 = Mbackup->addAction(QStringLiteral("バックアップ先ドライブ"));
  Mhelp = menuBar()->addMenu(QStringLiteral("ヘルプ"));
  EnableItems(false);
  Pdrive->AttachMenuItem(N16);

  frame_ = new frame::ProgramFrame(this, program_.session, BkupProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  frame_->AddHelpItems(Mhelp);
  ui::Named(Mhelp->addAction(QStringLiteral("このメニューの更新履歴"), Prireki, &QWidget::show), "N101");

  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  connect(Bpclose, &QPushButton::clicked, this, &TMainForm::BpcloseClick);
  connect(N8, &QAction::triggered, this, &TMainForm::N8Click);
  connect(N2, &QAction::triggered, this, &QWidget::close);
  connect(BKALL, &QAction::triggered, this, &TMainForm::BKALLClick);
  connect(MOVEDAT, &QAction::triggered, this, &TMainForm::MOVEDATClick);
  connect(MOVEGYO, &QAction::triggered, this, &TMainForm::MOVEGYOClick);
  connect(MOVELENV, &QAction::triggered, this, &TMainForm::MOVELENVClick);
  connect(N7, &QAction::triggered, this, &TMainForm::N7Click);
  connect(closeExplain, &ui::ClickLabel::clicked, Pexplain, &QWidget::hide);

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  LX_NAME_CONTROLS(Lnote, Pcaution, Bpclose, BBclose, Lidhttp, Mmenu, Mbackup, Mmove, Mhelp, N8, N2, BKALL, MOVEDAT,
                   MOVEGYO, MOVELENV, N7, N16, Pexplain, Pdrive, Prireki, DCBfile, Lfilefree, Bkobetu);
}

void TMainForm::FormCreate() {
  if (!backupwindow::PassMainTerminalStart(this, program_.session, kBkupCode, QStringLiteral("バックアップ"),
                                           program_.askLogin) ||
      !frame_->FormCreate()) {
    closed_ = true;
    return;
  }
  Pdrive->FillDrives();
  backupwindow::FillDriveList(DCBfile);
  connect(DCBfile, &QComboBox::currentIndexChanged, this, &TMainForm::DCBfileChange);
  started_ = true;
}

void TMainForm::FormActivate() {
  if (!started_ || closed_) return;
  frame_->FormActivate();
  LoadBackupDriveIntoList();
  program_.changeCount = 0;
  statusBar()->showMessage(kBackupNoticeText);
}

bool TMainForm::FormCloseQuery() {
  if (!closed_) {
    closed_ = true;
    frame_->FormClose();
  }
  return true;
}

int TMainForm::LoadBackupDriveIntoList() { return Pdrive->LoadBackupDriveIntoList(); }

void TMainForm::DCBfileChange(int index) {
  if (index < 0) return;
  Pcaution->hide();
  const qint64 free = backup::BackupDriveFreeBytes(DCBfile->itemData(index).toString().at(0));
  if (free < 0) {
    ui::ShowMessage(this, kFileDriveUnreadableText);
    return;
  }
  Lfilefree->setText(backup::FreeSpaceText(free));
}

void TMainForm::EnableItems(bool on) {
  for (QAction* a : {BKALL, MOVEDAT, MOVEGYO, MOVELENV}) a->setEnabled(on);
}

void TMainForm::BpcloseClick() { Pcaution->hide(); }
void TMainForm::N7Click() { Pexplain->setVisible(!Pexplain->isVisible()); }
void TMainForm::N16Click() { Pdrive->Toggle(); }

void TMainForm::N8Click() {
  // In place of this program: its launch-record line goes first, and comes back when the start fails.
  const int r = frame::HandOverInPlace(program_.session, kBkupCode, kBkupCaption, [this] {
    return program_.startRestore ? program_.startRestore()
                                 : platform::StartProgram(QStringLiteral("lx4restr"), QString(), platform::StartKind::InPlace);
  });
  if (r >= 0 && program_.startRestore) {
    // A stand-in start: this program ends as the real start ends it, without its close steps.
    closed_ = true;
    close();
  }
}

void TMainForm::BKALLClick() { RunItem(BackupItem::All); }
void TMainForm::MOVEDATClick() { RunItem(BackupItem::Dat); }
void TMainForm::MOVEGYOClick() { RunItem(BackupItem::Gyo); }
void TMainForm::MOVELENVClick() { RunItem(BackupItem::Lenv); }

void TMainForm::RunItem(BackupItem item) {
  ui::ShowMessage(this, kBackupCautionText);
  if (ui::AskYesNo(this, kBackupStartCaption, kBackupStartQuestion) != ui::Answer::Yes) return;
  setCursor(Qt::WaitCursor);
  QString message;
  RunBackupItem(program_, item, message);
  unsetCursor();
  ui::ShowMessage(this, message);
}

}  // namespace lx::bkup
