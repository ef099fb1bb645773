/*
 * Builds the image restore window on the shared image tool form and turns its menu actions into
 * calls on the program object. The constructor lays out the step rows, the drive panel and the
 * menu, connects the actions and then calls Start with the four restore actions. The mode actions
 * only set `newerOnly` on the program object; the restore actions go through RunItem, which asks
 * first and then hands the chosen item to RunRestoreItem together with that same object.
 */
#include "U_restore.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/NamedControls.h"

namespace lx::restore {
namespace {

backupwindow::ImageToolTexts RestoreTexts() {
  return {QStringLiteral("データの復帰はシステムに負荷をかけます。他の業務を終了して必ずメイン端末で実行して下さい。"),
          QStringLiteral("不完全なバックアップからデータを復帰すると、現在の正しいデータが失われます。\n"
                         "復帰の前に、現在のデータを別のバックアップとして保存しておくことをお勧めします。\n"
                         "排他制御ファイルと起動情報は復帰しません。"),
          QStringLiteral("*バックアップ"),
          QStringLiteral("このメニューの更新情報"),
          QStringLiteral("データ復帰"),
          kRestoreNoticeText,
          {QStringLiteral("イメージデータ復帰元ドライブ"), QStringLiteral("復帰元ドライブを指定して下さい。"),
           QStringLiteral("復帰元を保存"), QStringLiteral("データ復帰元ドライブ"), kDriveUnreadableText}};
}

}  // namespace

TMainForm::TMainForm(CRestore& program, QWidget* parent)
    : ImageToolForm(RestoreTexts(), program, RestoreProgramInfo(), parent), program_(program) {
  // The first pass finds Bstep1 null and stores its button there; the second finds it set and
  // fills Bstep2. A third text in this list would overwrite Bstep2.
  for (const QString& step : {QStringLiteral("①復帰させるデータの種類を指定して下さい。"),
                              QStringLiteral("②バックアップしたデータを指定して下さい。")}) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(step, central()), 1);
    auto* b = new QPushButton(QStringLiteral("設定"), central());
    b->setEnabled(false);
    row->addWidget(b);
    (Bstep1 ? Bstep2 : Bstep1) = b;
    root()->addLayout(row);
  }

  AddDrivePanel();
  Pdrive->hidesWhenSaved = true;
  N7 = FinishPanels();

  Mrestore = menuBar()->addMenu(QStringLiteral("イメージバックアップの復帰"));
  Mmode = Mrestore->addMenu(QStringLiteral("復帰モード　更新ファイルのみ"));
  auto* modes = new QActionGroup(this);
  N19 = Mmode->addAction(QStringLiteral("更新ファイルのみ"));
  N20 = Mmode->addAction(QStringLiteral("全ファイル"));
  for (QAction* a : {N19, N20}) {
    a->setCheckable(true);
    modes->addAction(a);
  }
  // setChecked does not emit triggered, so N19Click does not run here: the check mark and the menu
  // title rely on the program object starting in newer-only mode.
  N19->setChecked(true);
  N10 = Mrestore->addAction(QStringLiteral("一括復帰"));
  N11 = Mrestore->addAction(QStringLiteral("LXBASEDATフォルダー"));
  N12 = Mrestore->addAction(QStringLiteral("LXBASEGYOフォルダー"));
  N13 = Mrestore->addAction(QStringLiteral("C:\\LX4LENVフォルダー"));
  N15 = Mrestore->addAction(QStringLiteral("データ復帰元ドライブ"));
  N16 = Mrestore->addAction(QStringLiteral("イメージバックアップの復帰について"));

  connect(N7, &QAction::triggered, this, &TMainForm::N7Click);
  connect(N19, &QAction::triggered, this, &TMainForm::N19Click);
  connect(N20, &QAction::triggered, this, &TMainForm::N20Click);
  connect(N10, &QAction::triggered, this, &TMainForm::N10Click);
  connect(N11, &QAction::triggered, this, &TMainForm::N11Click);
  connect(N12, &QAction::triggered, this, &TMainForm::N12Click);
  connect(N13, &QAction::triggered, this, &TMainForm::N13Click);
  connect(N16, &QAction::triggered, this, &TMainForm::N16Click);

  Start(N15, {N10, N11, N12, N13});
  LX_NAME_CONTROLS(Bstep1, Bstep2, Mrestore, Mmode, N7, N19, N20, N10, N11, N12, N13, N15, N16);
}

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

void TMainForm::N7Click() { HandOverTo(QStringLiteral("lx4bkup"), program_.startBackup); }

void TMainForm::N10Click() { RunItem(RestoreItem::All); }
void TMainForm::N11Click() { RunItem(RestoreItem::Dat); }
void TMainForm::N12Click() { RunItem(RestoreItem::Gyo); }
void TMainForm::N13Click() { RunItem(RestoreItem::Lenv); }

void TMainForm::RunItem(RestoreItem item) {
  // The work runs only after a Yes. It captures `this`, so the form must live until the job has
  // ended, and the mode is not an argument: it travels as `newerOnly` in program_.
  RunAfterYes(kRestoreStartCaption, kRestoreStartQuestion,
              [this, item](QString& message) { RunRestoreItem(program_, item, message); });
}

}  // namespace lx::restore
