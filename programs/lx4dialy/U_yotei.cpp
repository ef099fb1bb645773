/*
 * Edits the alarm list as a working copy whose only store is the rows of LBalarm. Clicking a row
 * loads it into the date and message fields, the change button writes them back to the row, and
 * the file is touched only by saving or by deleting the last row. startedFrom_ keeps the list as
 * last loaded or saved and goes to SaveEditedAlarms along with the edited rows; after a success
 * program_.alarms becomes both the new starting point and the new rows. The viewer's auto-start
 * switch is separate and has its own save button.
 */
#include "U_yotei.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "diary/AlarmList.h"
#include "diary/MemoRecord.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "ui/FormEvents.h"
#include "ui/ImeMode.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/WindowPlace.h"

namespace lx::dialy {
using namespace diary;

TYoteiDialog::TYoteiDialog(CDialy& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("ダイアリー･スケジュール一覧"));
  resize(404, 539);
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("アラーム設定されているスケジュールの一覧"), this);
  title->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
  layout->addWidget(title);
  LBalarm = new QListWidget(this);
  LBalarm->setToolTip(QStringLiteral("リストから、編集するアラームを選択して下さい。"));
  layout->addWidget(LBalarm, 2);
  auto* date = new QHBoxLayout;
  Ealdate = new QLineEdit(this);
  Ealdate->setAlignment(Qt::AlignCenter);
  Ealdate->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
  ui::SetImeMode(Ealdate, ui::ImeMode::Off);
  Ealdate->setToolTip(QStringLiteral("アラームの日付を変更できます。指定形式で修正して下さい。"));
  date->addWidget(new QLabel(QStringLiteral("アラーム年月日："), this));
  date->addWidget(Ealdate);
  date->addWidget(new QLabel(QStringLiteral("yyyymmdd の形式"), this));
  layout->addLayout(date);
  Mmsg = new QPlainTextEdit(this);
  Mmsg->setStyleSheet(QStringLiteral("font-weight: bold;"));
  Mmsg->setToolTip(QStringLiteral("アラームの内容です。変更するな場合は、このメモを直接編集して下さい。"));
  layout->addWidget(Mmsg, 1);
  auto* edit = new QHBoxLayout;
  Bdel = new QPushButton(QStringLiteral("解除（削除）"), this);
  Bdel->setToolTip(QStringLiteral("選択したアラームファイルを削除して、アラームを解除します。"));
  Bhenkou = new QPushButton(QStringLiteral("変更"), this);
  Bhenkou->setToolTip(QStringLiteral("選択したアラームの内容を変更します。"));
  Bcan = new QPushButton(QStringLiteral("キャンセル"), this);
  Bcan->setToolTip(QStringLiteral("選択を解除します。"));
  Bdel->setEnabled(false);
  Bhenkou->setEnabled(false);
  edit->addWidget(Bdel);
  edit->addWidget(Bhenkou);
  edit->addWidget(Bcan);
  layout->addLayout(edit);
  Bsaveyotei = new QPushButton(QStringLiteral("変更を保存"), this);
  Bsaveyotei->setToolTip(QStringLiteral("アラーム内容の変更を保存します。（保存しなければ、変更は有効になりません。）"));
  layout->addWidget(Bsaveyotei);
  CBchyoteikidou = new QCheckBox(QStringLiteral("スタートメニュー起動時にスケジュール検査プログラムを自動起動する"), this);
  CBchyoteikidou->setToolTip(QStringLiteral("アラームを表示させるには、チェックを付けて下さい。"));
  layout->addWidget(CBchyoteikidou);
  auto* bottom = new QHBoxLayout;
  Bsavesysenv = new QPushButton(QStringLiteral("設定を保存"), this);
  Bsavesysenv->setToolTip(QStringLiteral("この設定を、システム設定データに記録します。"));
  Bsavesysenv->setEnabled(false);
  auto* BBclose = ui::Named(new QPushButton(QStringLiteral("閉じる"), this), "BBclose");
  bottom->addWidget(Bsavesysenv);
  bottom->addStretch();
  bottom->addWidget(BBclose);
  layout->addLayout(bottom);

  connect(LBalarm, &QListWidget::itemClicked, this, [this] { LBalarmClick(); });
  // The two fields are watched for focus, since entering either one is what enables the change
  // button; see eventFilter.
  Ealdate->installEventFilter(this);
  Mmsg->installEventFilter(this);
  connect(Bcan, &QPushButton::clicked, this, &TYoteiDialog::BcanClick);
  connect(Bhenkou, &QPushButton::clicked, this, &TYoteiDialog::BhenkouClick);
  connect(Bdel, &QPushButton::clicked, this, &TYoteiDialog::BdelClick);
  connect(Bsaveyotei, &QPushButton::clicked, this, &TYoteiDialog::BsaveyoteiClick);
  connect(CBchyoteikidou, &QCheckBox::toggled, this, &TYoteiDialog::CBchyoteikidouClick);
  connect(Bsavesysenv, &QPushButton::clicked, this, &TYoteiDialog::BsavesysenvClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::reject);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TYoteiDialog::FormActivate);

  // setChecked emits toggled when the stored setting is on, and the handler is already connected.
  // created_ is still false at this point, so the handler returns at once and the save button
  // stays disabled. Setting created_ earlier would let this initial fill run the handler.
  CBchyoteikidou->setChecked(program_.settings.viewerAutoStart);
  notedViewer_ = program_.settings.viewerAutoStart ? 1 : 0;
  created_ = true;
  if (place_.Load(this, QStringLiteral("lxz_dialy_3"))) program_.remembering = true;
  LX_NAME_CONTROLS(LBalarm, Ealdate, Mmsg, Bdel, Bhenkou, Bcan, Bsaveyotei, CBchyoteikidou, Bsavesysenv);
}

// Each call reloads the file and replaces the rows, so unsaved edits are dropped here, whereas
// mere activation leaves them alone. A window that is already visible is brought to the front
// without being moved.
void TYoteiDialog::ShowList() {
  // The copy starts from the file as it is now; switching between the windows keeps the edits.
  QStringList now;
  LoadAlarmList(now);
  program_.alarms = now;
  startedFrom_ = program_.alarms;
  SetRows(startedFrom_);
  // Shown again, it stands in the middle of the screen; a remembered place is given at its activation.
  if (!isVisible()) ui::CenterOnScreen(this);
  show();
  raise();
  activateWindow();
}

// Clearing deletes the items and leaves no current row until one is picked, so the change and
// delete handlers then return without doing anything.
void TYoteiDialog::SetRows(const QStringList& rows) {
  LBalarm->clear();
  LBalarm->addItems(rows);
}

QStringList TYoteiDialog::rows() const {
  QStringList out;
  for (int i = 0; i < LBalarm->count(); ++i) out << LBalarm->item(i)->text();
  return out;
}

void TYoteiDialog::FormActivate() {
  if (program_.remembering) place_.Apply();
}

// Sorts a clicked line into three cases: empty, not splittable into any field, or usable. For
// "20161209,A,B" the date field gets 20161209 and the memo gets A and B on two lines.
void TYoteiDialog::LBalarmClick() {
  QListWidgetItem* item = LBalarm->currentItem();
  if (!item) return;
  const QString line = item->text();
  if (line.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("スケジュールデータがありません！"));
  } else if (platform::SplitCommaText(line).isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("スケジュールデータは不正です！"));
  } else {
    QString head;
    const QStringList message = MemoLines(line, &head);
    Ealdate->setText(head);
    Mmsg->setPlainText(message.join(QLatin1Char('\n')));
    Mmsg->moveCursor(QTextCursor::Start);
  }
  // Enabled for empty and damaged lines as well, so that they can be removed from the list.
  Bdel->setEnabled(true);
}

void TYoteiDialog::EditEnter() { Bhenkou->setEnabled(true); }

bool TYoteiDialog::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == Ealdate || watched == Mmsg) && event->type() == QEvent::FocusIn) EditEnter();
  // The event is passed on to the base class rather than consumed, so the field still receives its
  // focus normally.
  return QDialog::eventFilter(watched, event);
}

// Empties the fields and disables both edit buttons without touching the rows. Change and delete
// also end with it, so the fields don't keep text of a row already dealt with.
void TYoteiDialog::BcanClick() {
  Ealdate->clear();
  Mmsg->clear();
  Bdel->setEnabled(false);
  Bhenkou->setEnabled(false);
}

// Rebuilds the current row from the two fields: 20161211 with the message C becomes "20161211,C".
// This alters the row alone; BsaveyoteiClick writes it to the file.
void TYoteiDialog::BhenkouClick() {
  QListWidgetItem* item = LBalarm->currentItem();
  if (!item) return;
  const QString text = Mmsg->toPlainText();
  item->setText(EditedAlarmLine(Ealdate->text(), text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'))));
  BcanClick();
}

void TYoteiDialog::BdelClick() {
  const int row = LBalarm->currentRow();
  if (row < 0) return;
  // takeItem removes the row and hands its ownership to the caller, so it must be deleted here.
  delete LBalarm->takeItem(row);
  BcanClick();
  // Without the file there is nothing left to clear, so neither the message nor a save takes
  // place.
  if (LBalarm->count() == 0 && QFileInfo::exists(platform::MapPath(kAlarmListPath))) {
    // The last alarm gone: the file goes at once (alarms another terminal set meanwhile stay in it).
    ui::ShowMessage(this, QStringLiteral("stop"));
    // The empty list stands for the edited rows, and startedFrom_ tells which alarms this dialog
    // began with.
    const int rc = SaveEditedAlarms(program_.session, startedFrom_, {}, program_.alarms);
    if (rc != 0) {
      ui::ShowMessage(this, rc == -999 ? kLockRefusedText : kWriteFailedText);
      return;
    }
    // Shows the list as the save left it, which need not be empty if others added alarms.
    startedFrom_ = program_.alarms;
    SetRows(startedFrom_);
  }
}

// On failure the rows and startedFrom_ stay as they are, so the same edits can be saved again. On
// success the list is refilled from program_.alarms, which the save was given to fill in.
void TYoteiDialog::BsaveyoteiClick() {
  const int rc = SaveEditedAlarms(program_.session, startedFrom_, rows(), program_.alarms);
  if (rc != 0) {
    ui::ShowMessage(this, rc == -999 ? kLockRefusedText : kWriteFailedText);
    return;
  }
  startedFrom_ = program_.alarms;
  SetRows(startedFrom_);
  ui::ShowMessage(this, QStringLiteral("更新しました。"));
}

// The setting changes in memory at once, but reaches the system settings only through
// BsavesysenvClick. Ticking and unticking again leaves the save button enabled, as notedViewer_
// follows each change and not the last saved value.
void TYoteiDialog::CBchyoteikidouClick() {
  if (!created_) return;
  const int now = CBchyoteikidou->isChecked() ? 1 : 0;
  program_.settings.viewerAutoStart = now == 1;
  if (now != notedViewer_) {
    Bsavesysenv->setEnabled(true);
    notedViewer_ = now;
  }
}

void TYoteiDialog::BsavesysenvClick() {
  const int rc = SaveViewerAutoStart(program_.session, program_.settings.viewerAutoStart);
  if (rc != 0) {
    ui::ShowMessage(this, rc == -999 ? kLockRefusedText : kWriteFailedText);
    return;
  }
  ui::ShowMessage(this, QStringLiteral("設定を更新しました。"));
  // Reached only after a successful save; a failed one leaves the button enabled for another try.
  Bsavesysenv->setEnabled(false);
}

// Only the window place is saved on closing; unsaved alarm edits are not written, and the next
// ShowList replaces them.
void TYoteiDialog::done(int r) {
  if (program_.remembering) place_.Save(true);
  QDialog::done(r);
}

}  // namespace lx::dialy
