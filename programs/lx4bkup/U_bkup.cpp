/*
 * Builds the backup window and turns its menu items into backup runs. The shared base form
 * supplies the note, caution and drive panels; the constructor adds its own panels and menus and
 * hands the finished actions to Start(). The four backup items meet in RunItem(), which warns,
 * asks and then has RunBackupItem() work on the state in CBkup. The drive list for single files is
 * separate: a choice there leads to a free-space check, not to a copy.
 */
#include "U_bkup.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "backup/BackupDrive.h"
#include "ui/ClickLabel.h"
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

// The texts are matched to the fields of ImageToolTexts by position alone, so two swapped strings
// would still compile and appear in the wrong place. The inner braces hold the drive panel's
// texts.
backupwindow::ImageToolTexts BkupTexts() {
  return {QStringLiteral("バックアップはシステムに負荷をかけます。必ずメイン端末で実行して下さい。"),
          QStringLiteral("バックアップの間は、他の端末の業務を終了して下さい。\nバックアップ先には、いつも同じUSBメモリーなどを使うと、更新されたファイルだけがコピーされるので短時間で終わります。"),
          QStringLiteral("*データ復帰"),
          QStringLiteral("このメニューの更新履歴"),
          QStringLiteral("バックアップ"),
          kBackupNoticeText,
          {QStringLiteral("イメージバックアップ先ドライブ"), QStringLiteral("バックアップ先ドライブを指定して下さい。"),
           QStringLiteral("バックアップ先を保存"), QStringLiteral("バックアップ先ドライブ"), kDriveUnreadableText}};
}

}  // namespace

// The base form and program_ refer to the same object, the latter to reach startRestore. It is not
// copied, so it must outlive the form; main() declares it before the program runs.
TMainForm::TMainForm(CBkup& program, QWidget* parent)
    : ImageToolForm(BkupTexts(), program, BkupProgramInfo(), parent), program_(program) {
  Pexplain = Panel(central());
  auto* explain = new QVBoxLayout(Pexplain);
  explain->addWidget(new QLabel(QStringLiteral("データ移動用バックアップについて"), Pexplain));
  explain->addWidget(new QLabel(QStringLiteral(
      "WEB接続できるパソコンで登録したデータを、図書館のパソコンに移動するなど、２台のパソコンのデータを同じにする場合に利用します。\n"
      "更新されたファイルだけがコピーされるので、いつも同じメディア（USBメモリー）を使うことをお勧めします。\n"
      "データの復帰は「データ復帰」メニューで行います。"), Pexplain));
  // Named here because it is a local; the members get their object names from the macro at the end
  // of the constructor.
  auto* closeExplain = ui::Named(Link(QStringLiteral("このパネルを閉じる"), Pexplain), "Lcloseexplain");
  explain->addWidget(closeExplain);
  Pexplain->hide();
  root()->addWidget(Pexplain);

  AddDrivePanel();

  auto* single = Panel(central());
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
  root()->addWidget(single);
  N8 = FinishPanels();

  Mbackup = menuBar()->addMenu(QStringLiteral("イメージバックアップ"));
  BKALL = Mbackup->addAction(QStringLiteral("一括バックアップ"));
  Mmove = Mbackup->addMenu(QStringLiteral("データ移動用バックアップ"));
  MOVEDAT = Mmove->addAction(QStringLiteral("LXBASEDATフォルダー"));
  MOVEGYO = Mmove->addAction(QStringLiteral("LXBASEGYOフォルダー"));
  MOVELENV = Mmove->addAction(QStringLiteral("C:\\LX4LENVフォルダー"));
  N7 = Mbackup->addAction(QStringLiteral("データ移動用バックアップについて"));
  N16 = Mbackup->addAction(QStringLiteral("バックアップ先ドライブ"));

  connect(N8, &QAction::triggered, this, &TMainForm::N8Click);
  connect(BKALL, &QAction::triggered, this, &TMainForm::BKALLClick);
  connect(MOVEDAT, &QAction::triggered, this, &TMainForm::MOVEDATClick);
  connect(MOVEGYO, &QAction::triggered, this, &TMainForm::MOVEGYOClick);
  connect(MOVELENV, &QAction::triggered, this, &TMainForm::MOVELENVClick);
  connect(N7, &QAction::triggered, this, &TMainForm::N7Click);
  connect(closeExplain, &ui::ClickLabel::clicked, Pexplain, &QWidget::hide);

  // Must follow the menu building, since the action pointers are null until then. The four listed
  // items stay disabled until a drive is chosen, and the text of N16 then shows its letter.
  Start(N16, {BKALL, MOVEDAT, MOVEGYO, MOVELENV});
  LX_NAME_CONTROLS(Mbackup, Mmove, N8, BKALL, MOVEDAT, MOVEGYO, MOVELENV, N7, N16, Pexplain, DCBfile, Lfilefree,
                   Bkobetu);
}

void TMainForm::Created() {
  // Filled before the signal is connected, so that adding the entries does not run the handler and
  // bring up a drive message without any choice by the user.
  backupwindow::FillDriveList(DCBfile);
  connect(DCBfile, &QComboBox::currentIndexChanged, this, &TMainForm::DCBfileChange);
}

void TMainForm::DCBfileChange(int index) {
  // A combo box reports -1 when nothing is selected. There is no item data then, and at(0) below
  // needs at least one character.
  if (index < 0) return;
  Pcaution->hide();
  const qint64 free = backup::BackupDriveFreeBytes(DCBfile->itemData(index).toString().at(0));
  if (free < 0) {
    ui::ShowMessage(this, kFileDriveUnreadableText);
    return;
  }
  Lfilefree->setText(backup::FreeSpaceText(free));
}

void TMainForm::N7Click() { Pexplain->setVisible(!Pexplain->isVisible()); }
void TMainForm::N16Click() { Pdrive->Toggle(); }
// If the start fails, with -1 for example, this window stays open and keeps its launch record;
// after a result of 0 the record is cleared.
void TMainForm::N8Click() { HandOverTo(QStringLiteral("lx4restr"), program_.startRestore); }

void TMainForm::BKALLClick() { RunItem(BackupItem::All); }
void TMainForm::MOVEDATClick() { RunItem(BackupItem::Dat); }
void TMainForm::MOVEGYOClick() { RunItem(BackupItem::Gyo); }
void TMainForm::MOVELENVClick() { RunItem(BackupItem::Lenv); }

void TMainForm::RunItem(BackupItem item) {
  ui::ShowMessage(this, kBackupCautionText);
  // A No ends it here with nothing copied. The item is captured by value, so the job does not
  // depend on this call still running. The result code can be dropped, because message carries the
  // text for success and failure alike.
  RunAfterYes(kBackupStartCaption, kBackupStartQuestion,
              [this, item](QString& message) { RunBackupItem(program_, item, message); });
}

}  // namespace lx::bkup
