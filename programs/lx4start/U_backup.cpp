/*
 * Builds the backup panel from parent-owned widgets and turns its choices into ExitBackupOptions
 * and back. It carries out no backup itself: the two buttons and the save link are passed on as
 * the panel's own signals, and the receiver then reads the choices through Options. The check
 * states of the controls are the sole store of those choices, so SetOptions and Options need no
 * further fields.
 */
#include "U_backup.h"
#include "ui/NamedControls.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lx::start {

TBackupPanel::TBackupPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("Pbkup"));
  setFrameShape(QFrame::StyledPanel);
  // The selector names Pbkup because QLabel is a QFrame too; a plain QFrame rule would also colour
  // the labels inside.
  setStyleSheet(QStringLiteral("QFrame#Pbkup { background: rgb(255,251,240); }"));
  auto* v = new QVBoxLayout(this);
  auto* head = new QLabel(QStringLiteral("終了時のバックアップを行います。"), this);
  QFont f = head->font();
  f.setBold(true);
  head->setFont(f);
  v->addWidget(head);
  auto* advice = new QLabel(QStringLiteral("今日、何か異常を感じたなら、「フォルダー名に日付を付加」にチェックを入れて、以前のバックアップデータを上書きしない方法でバックアップすることを推奨します。"), this);
  advice->setWordWrap(true);
  v->addWidget(advice);
  auto* drive = new QHBoxLayout;
  drive->addWidget(new QLabel(QStringLiteral("バックアップドライブ："), this));
  Lbkdrv = new QLabel(this);
  drive->addWidget(Lbkdrv);
  drive->addStretch();
  v->addLayout(drive);
  RBkotei = new QRadioButton(QStringLiteral("フォルダー名を固定"), this);
  RBkotei->setToolTip(QStringLiteral("変更されたデータのみをバックアップする場合は、ここにチェックを付けて下さい。　２回目以降のバックアップは短時間で完了します。"));
  RBdate = new QRadioButton(QStringLiteral("フォルダー名に日付を付加"), this);
  RBdate->setToolTip(QStringLiteral("前回のバックアップデータを残したまま、新たにバックアップを行う場合は、ここにチェックを付けて下さい。毎回新規バックアップとなるので、バックアップに時間がかかります。"));
  CBuwagaki = new QCheckBox(QStringLiteral("上書きを警告する"), this);
  CBuwagaki->setToolTip(QStringLiteral("既に存在するバックアップフォルダーに、上書きを禁止したい場合は、ここにチェックを付けて下さい。"));
  RBkotei->setChecked(true);
  auto* choices = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{RBkotei, RBdate, CBuwagaki}) choices->addWidget(w);
  choices->addStretch();
  v->addLayout(choices);
  auto* buttons = new QHBoxLayout;
  Lbkset = new QLabel(QStringLiteral("<a href=\"#\">設定を保存</a>"), this);
  Bbkup = new QPushButton(QStringLiteral("バックアップして終了"), this);
  Bbkup->setToolTip(QStringLiteral("フォルダー＜LXBASEDAT>と＜LXBASEGYO>の更新ファイルを指定ドライブにバックアップします。"));
  Bnobkup = new QPushButton(QStringLiteral("バックアップ中止"), this);
  Bnobkup->setToolTip(QStringLiteral("今回はバックアップしないでLXBASEを終了します。"));
  buttons->addWidget(Lbkset);
  buttons->addStretch();
  buttons->addWidget(Bbkup);
  buttons->addWidget(Bnobkup);
  v->addLayout(buttons);
  // Signal to signal: BbkupClick, BnobkupClick and LbksetClick have no body of their own.
  connect(Bbkup, &QPushButton::clicked, this, &TBackupPanel::BbkupClick);
  connect(Bnobkup, &QPushButton::clicked, this, &TBackupPanel::BnobkupClick);
  connect(Lbkset, &QLabel::linkActivated, this, &TBackupPanel::LbksetClick);
  LX_NAME_CONTROLS(Lbkdrv, RBkotei, RBdate, CBuwagaki, Lbkset, Bbkup, Bnobkup);
}

// Both radio buttons must be set. They exclude each other through their common parent, and Qt
// ignores unchecking the checked one, so going from date names to a fixed name takes effect with
// RBkotei->setChecked(true).
void TBackupPanel::SetOptions(const menus::ExitBackupOptions& o) {
  RBdate->setChecked(o.dateNames);
  RBkotei->setChecked(!o.dateNames);
  CBuwagaki->setChecked(o.warnOverwrite);
}

// The values are positional: date names first, overwrite warning second.
menus::ExitBackupOptions TBackupPanel::Options() const {
  return menus::ExitBackupOptions{RBdate->isChecked(), CBuwagaki->isChecked()};
}

}  // namespace lx::start
