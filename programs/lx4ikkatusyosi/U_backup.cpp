// The main window's backup panel.
#include <QComboBox>
#include <QGridLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "FormParts.h"
#include "RecordBackup.h"
#include "U_ikkatu.h"
#include "frame/OpLog.h"
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "ui/MessageBox.h"

namespace lx::ikkatu {

// Builds the panel in its starting state: check enabled, run disabled, no drive selector.
// BchdrvClick makes the selector and swaps the two buttons; finishing or cancelling swaps them
// back. The panel itself stays hidden until BsyosiBKClick has entries to show.
void TMainForm::BuildBackupPanel(QWidget* parent) {
  Pbkup = NamedPanel("Pbkup", parent);
  auto* g = new QGridLayout(Pbkup);
  auto* t = new QLabel(QStringLiteral("メディアをセットして＜ドライブ検査＞ボタンをクリックした後で、保存するドライブを指定して下さい。"), Pbkup);
  t->setWordWrap(true);
  g->addWidget(t, 0, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("バックアップエントリ:"), Pbkup), 1, 0);
  LBentory = Named(new QListWidget(Pbkup), "LBentory");
  LBentory->setFlow(QListView::TopToBottom);
  LBentory->setWrapping(true);
  g->addWidget(LBentory, 2, 0, 4, 1);
  Bchdrv = NamedButton(QStringLiteral("ドライブ検査"), "Bchdrv", Pbkup);
  Bchdrv->setStatusTip(QStringLiteral("新しいメディアを接続してからクリックして下さい。"));
  BbkupExe = NamedButton(QStringLiteral("バックアップ実行"), "BbkupExe", Pbkup);
  BbkupExe->setEnabled(false);
  Lbkcan = NamedLink(QStringLiteral("バックアップ中止"), "Lbkcan", Pbkup);
  // Row 3 holds the drive selector the drive check makes, between the check and the run.
  g->addWidget(Bchdrv, 2, 1);
  g->addWidget(BbkupExe, 4, 1);
  g->addWidget(Lbkcan, 5, 1);
  Pbkdrive = Named(new QFrame(Pbkup), "Pbkdrive");
  auto* h = new QHBoxLayout(Pbkdrive);
  h->addWidget(new QLabel(QStringLiteral("バックアップ先："), Pbkdrive));
  LbkDrv = NamedLabel(QString(), "LbkDrv", Pbkdrive);
  h->addWidget(LbkDrv);
  Pbkdrive->hide();
  g->addWidget(Pbkdrive, 6, 0, 1, 2);
  Pbkup->resize(420, 260);
  connect(Bchdrv, &QPushButton::clicked, this, &TMainForm::BchdrvClick);
  connect(BbkupExe, &QPushButton::clicked, this, &TMainForm::BbkupExeClick);
  connect(Lbkcan, &ui::ClickLabel::clicked, this, &TMainForm::LbkcanClick);
}

// Refills the list from the current targets on each call. With no entry found the list stays empty
// and the panel is not opened.
void TMainForm::BsyosiBKClick() {
  LBentory->clear();
  const QList<int> entries = CollectBackupEntries(program_.targets);
  if (entries.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("バックアップ対象の書誌エントリーがありません！"));
    return;
  }
  for (int n : entries) LBentory->addItem(QString::number(n));
  ShowBesideList(Pbkup);
}

void TMainForm::BchdrvClick() {
  if (driveSelector) delete driveSelector;
  driveSelector = Named(new QComboBox(Pbkup), "DriveSelector");
  driveSelector->setStatusTip(QStringLiteral("バックアップ先のドライブを選んで下さい。"));
  // The removable media and other drives; C: (this PC's local folders) is offered last.
  QList<QChar> letters = platform::PresentDriveLetters();
  // Removing C and appending it again also offers C: when it was not reported. Letters C, D, E
  // become D, E, C, so the box starts on D and C: has to be chosen on purpose.
  letters.removeAll(u'C');
  letters.append(u'C');
  for (QChar c : letters) driveSelector->addItem(QString(c) + u':');
  // The cast relies on BuildBackupPanel giving the panel a grid layout; another layout type there
  // would break it.
  static_cast<QGridLayout*>(Pbkup->layout())->addWidget(driveSelector, 3, 1);
  driveSelector->show();
  BbkupExe->setEnabled(true);
  Bchdrv->setEnabled(false);
}

void TMainForm::BbkupExeClick() {
  if (!driveSelector) return;
  // Taken before the selector is deleted. The text has the form "E:", and the empty check below is
  // what allows drive.at(0) later on.
  const QString drive = driveSelector->currentText();
  delete driveSelector;
  if (drive.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("バックアップ先を指定できません！"));
    return;
  }
  LbkDrv->setText(drive);
  Pbkdrive->show();
  // Returns the buttons and the panel to their starting state. It runs after the copy whatever its
  // outcome, once the message has been shown.
  auto finish = [this] {
    Pbkdrive->hide();
    BbkupExe->setEnabled(false);
    Bchdrv->setEnabled(true);
    Pbkup->hide();
  };
  if (ui::AskYesNo(this, QStringLiteral("書誌バックアップ実行の確認"),
                   QStringLiteral("指定したドライブに書誌データをバックアップします。\nバックアップは単独データではなく\n1000冊毎のファイルブロックでコピーします。\nデータ復旧を行う場合は「書誌データの復旧について」を参照して下さい。\n開始してよろしいか?")) !=
      ui::Answer::Yes) {
    // The selector is already gone, so the drive check has to be enabled again; the panel stays
    // open for another choice.
    BbkupExe->setEnabled(false);
    Bchdrv->setEnabled(true);
    return;
  }
  // Logged after the confirmation and before the copy, so the entry records a started run, not a
  // successful one.
  IkkatuLog(program_.session, 0, QStringLiteral("107888"), QStringLiteral("書誌バックアップ実行"));
  QList<int> entries;
  // Read back from the list rather than collected again, so the copy covers the entries that were
  // shown.
  for (int i = 0; i < LBentory->count(); ++i) entries << LBentory->item(i)->text().toInt();
  BackupResult r;
  // A nonzero result means the folder could not be made and nothing was copied; single failures
  // arrive in `r` instead.
  if (RunRecordBackup(program_.session, drive.at(0), entries, platform::Today(), r) != 0) {
    ui::ShowMessage(this, QStringLiteral("バックアップ先のフォルダーを作成できません！\n") + drive + u'\\' + BackupFolderName(platform::Today()));
  } else if (r.failedEntries == 0) {
    ui::ShowMessage(this, QStringLiteral("バックアップを完了しました。"));
  } else {
    // The other files have been copied at this point; the message lists the sources that were not.
    ui::ShowMessage(this, QStringLiteral("バックアップできなかったファイルがあります！\n") + r.failedFiles.join(u'\n'));
  }
  finish();
}

// Puts the panel back to its starting state and drops the selector. It does not interrupt a copy:
// RunRecordBackup has no test for cancelling.
void TMainForm::LbkcanClick() {
  if (driveSelector) delete driveSelector;
  Pbkdrive->hide();
  BbkupExe->setEnabled(false);
  Bchdrv->setEnabled(true);
  Pbkup->hide();
}

}  // namespace lx::ikkatu
