/*
 * Lets the operator tick user folders and builds or removes their entries in the user index. The
 * Activate signal refills the list from the program state held by the main window. Both actions
 * read the ticks through CheckedFolders, pass the folders one at a time to the store's index
 * routines with the program's session, and append the resulting log lines to CBlogs. The work runs
 * inside the click handlers, so the window reacts during a build only where events are pumped.
 */
#include "U_usindex.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "ui/Hints.h"

#include "U_user.h"
#include "store/users/UserIndex.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::luser {

namespace su = store::users;

TUindexDialog::TUindexDialog(TMainForm& main) : QDialog(&main), main_(main) {
  setWindowTitle(QStringLiteral("利用者インデックス作成"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("インデックスを作成する利用者フォルダーを選んで下さい。"), this));
  CLBuserfnm = new QListWidget(this);
  CLBuserfnm->setToolTip(QStringLiteral("インデックスを作成する利用者グループにチェックを付けて下さい。"));
  layout->addWidget(CLBuserfnm, 1);
  auto* sel = new QHBoxLayout;
  Lselall = new QPushButton(QStringLiteral("全て選択"), this);
  Lselall->setToolTip(QStringLiteral("全てにチェックを付けます。"));
  Ldelall = new QPushButton(QStringLiteral("全て解除"), this);
  Ldelall->setToolTip(QStringLiteral("全てのチェックを解除します。"));
  sel->addWidget(Lselall);
  sel->addWidget(Ldelall);
  layout->addLayout(sel);
  CBinitindex = new QCheckBox(QStringLiteral("現在のインデックスを初期化"), this);
  CBinitindex->setToolTip(QStringLiteral("インデックス作成を開始する前に、全てのインデックスを初期化します。"));
  // Ticked at the start, so a build begins by clearing the index for every folder, not just the
  // ticked ones; to add a folder to what is there, the operator must untick it.
  CBinitindex->setChecked(true);
  layout->addWidget(CBinitindex);
  layout->addWidget(new QLabel(QStringLiteral("すべてのインデックスを作成し直す時はチェックを付けて下さい。"
                                              "現在のインデックスに追加するときは、チェックをはずして下さい。"),
                               this));
  Bmkindex = new QPushButton(QStringLiteral("選択した利用者のインデックスを作成"), this);
  Bmkindex->setToolTip(QStringLiteral("チェックした利用者グループのインデックスを作成します。"));
  Bdelindex = new QPushButton(QStringLiteral("選択した利用者のインデックスを削除"), this);
  Bdelindex->setToolTip(QStringLiteral("チェックした利用者グループのインデックスを削除します。"));
  layout->addWidget(Bmkindex);
  layout->addWidget(Bdelindex);
  auto* state = new QHBoxLayout;
  Lmakingmsg = new QLabel(this);
  CBlogs = new QComboBox(this);
  state->addWidget(new QLabel(QStringLiteral("処理内容："), this));
  state->addWidget(Lmakingmsg, 1);
  state->addWidget(CBlogs, 1);
  layout->addLayout(state);
  auto* BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  layout->addWidget(BBclose, 0, Qt::AlignRight);
  // The hints of the controls under the pointer.
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  layout->addWidget(StatusBar1);
  ui::ShowHintsIn(this, StatusBar1);
  connect(Lselall, &QPushButton::clicked, this, &TUindexDialog::LselallClick);
  connect(Ldelall, &QPushButton::clicked, this, &TUindexDialog::LdelallClick);
  connect(Bmkindex, &QPushButton::clicked, this, &TUindexDialog::BmkindexClick);
  connect(Bdelindex, &QPushButton::clicked, this, &TUindexDialog::BdelindexClick);
  // accept hides the dialog without destroying it, so log lines of earlier runs stay in CBlogs.
  connect(BBclose, &QPushButton::clicked, this, &QDialog::accept);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TUindexDialog::FormActivate);
  // BBclose has no member; its object name is how code outside the constructor finds it.
  LX_NAME_CONTROLS(CLBuserfnm, Lselall, Ldelall, CBinitindex, Bmkindex, Bdelindex, Lmakingmsg, CBlogs, BBclose);
}

// Rebuilding the list drops the ticks set before and deletes the old items, so no item pointer may
// be kept across an activation.
void TUindexDialog::FormActivate() {
  CLBuserfnm->clear();
  for (const QString& f : main_.program().folders) {
    // Passing the list to the constructor appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(f, CLBuserfnm);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The state must be set even though it is "unchecked": an item with no check state is drawn
    // without a box.
    item->setCheckState(Qt::Unchecked);
  }
}

void TUindexDialog::LselallClick() {
  for (int i = 0; i < CLBuserfnm->count(); ++i) CLBuserfnm->item(i)->setCheckState(Qt::Checked);
}

void TUindexDialog::LdelallClick() {
  for (int i = 0; i < CLBuserfnm->count(); ++i) CLBuserfnm->item(i)->setCheckState(Qt::Unchecked);
}

// Returns the names in list order as a snapshot. The loops below evaluate it once, so a tick
// changed while events are pumped does not alter the running pass.
QStringList TUindexDialog::CheckedFolders() const {
  QStringList folders;
  for (int i = 0; i < CLBuserfnm->count(); ++i)
    if (CLBuserfnm->item(i)->checkState() == Qt::Checked) folders << CLBuserfnm->item(i)->text();
  return folders;
}

void TUindexDialog::BmkindexClick() {
  // Must come before the loop, or it would wipe the entries just written.
  if (CBinitindex->isChecked()) su::ClearUserIndex(main_.program().session);
  QStringList log;
  bool failed = false, locked = false;
  for (const QString& folder : CheckedFolders()) {
    Lmakingmsg->setText(folder);
    // Lets the label repaint before the next folder occupies the thread; without it only the final
    // text would be seen.
    QApplication::processEvents();
    const int r = su::IndexUserFolder(folder, log, &main_.program().session);
    // Both flags stay set once raised and the loop goes on. If the first folder fails to write and
    // the third is refused its lock, both are true, but only the write message is shown.
    failed = failed || r == su::kIndexWriteFailed;
    locked = locked || r == su::kIndexLockRefused;
  }
  CBlogs->addItems(log);
  Lmakingmsg->setText(QStringLiteral("終了しました。"));
  if (failed) ui::ShowMessage(this, QStringLiteral("インデックスファイルを書き込めませんでした！"));
  else if (locked) ui::ShowMessage(this, QStringLiteral("他の端末により排他抑制されました！"));
}

void TUindexDialog::BdelindexClick() {
  QStringList log;
  for (const QString& folder : CheckedFolders()) su::UnindexUserFolder(folder, log, &main_.program().session);
  CBlogs->addItems(log);
}

}  // namespace lx::luser
