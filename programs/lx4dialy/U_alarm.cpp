/*
 * Shows, sets and clears the alarm message of one day in a modal dialog. Both openers choose the
 * day in Lalmdate, prepare the text box, let the stored alarm replace its text and then run the
 * dialog; the two buttons act on that same day. The alarm list, the flag for today's alarm and the
 * remember flag live in the shared CDialy object, so the dialog both reads and changes the
 * program's state.
 */
#include "U_alarm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "diary/AlarmList.h"
#include "ui/ClickLabel.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::dialy {
using namespace diary;

// `program` is kept by reference and must outlive the dialog. Its dates have to be set beforehand,
// because the constructor looks up today's alarm by TodayKey.
TAlarmDialog::TAlarmDialog(CDialy& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("ダイアリー･アラームメッセージ"));
  resize(450, 275);
  move(260, 291);
  auto* layout = new QVBoxLayout(this);
  Lyoteidate = new QLabel(QStringLiteral("12月31日のスケジュールアラーム"), this);
  Lyoteidate->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
  layout->addWidget(Lyoteidate);
  layout->addWidget(new QLabel(QStringLiteral("メッセージコメント："), this));
  auto* note = new QLabel(QStringLiteral("アラーム画面で表示するメッセージを設定して下さい。"), this);
  note->setStyleSheet(QStringLiteral("color: red;"));
  layout->addWidget(note);
  Mmsg = new QPlainTextEdit(this);
  Mmsg->setStyleSheet(QStringLiteral("font-weight: bold;"));
  layout->addWidget(Mmsg, 1);
  auto* buttons = new QHBoxLayout;
  Bsetalarm = new QPushButton(QStringLiteral("アラームを有効にする"), this);
  Bsetalarm->setToolTip(QStringLiteral("指定日にスタートメニューを起動時すると、メッセージを表示します。"));
  Balarmkaizyo = new QPushButton(QStringLiteral("アラームを解除"), this);
  Balarmkaizyo->setToolTip(QStringLiteral("アラームデータを削除してアラームを解除します。"));
  auto* close = new ui::ClickLabel(QStringLiteral("　閉じる　"), this);
  close->setLinkStyle();
  Lclose = close;
  buttons->addWidget(Bsetalarm);
  buttons->addWidget(Balarmkaizyo);
  buttons->addStretch();
  buttons->addWidget(Lclose);
  layout->addLayout(buttons);
  connect(Bsetalarm, &QPushButton::clicked, this, &TAlarmDialog::BsetalarmClick);
  connect(Balarmkaizyo, &QPushButton::clicked, this, &TAlarmDialog::BalarmkaizyoClick);
  connect(close, &ui::ClickLabel::clicked, this, &QDialog::reject);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TAlarmDialog::FormActivate);

  // The alarm list, loaded once at start; today's line raises the flag that shows it.
  LoadAlarmList(program_.alarms);
  if (FindAlarmLine(program_.alarms, program_.dates.TodayKey) >= 0) {
    Lalmdate = program_.dates.TodayKey;
    Lyoteidate->setText(program_.dates.TodayText + QStringLiteral(" のスケジュール"));
    program_.showTodaysAlarm = true;
  }
  // A stored window place also switches remembering on for the whole program, not just for this
  // dialog.
  if (place_.Load(this, QStringLiteral("lxz_dialy_5"))) program_.remembering = true;
  LX_NAME_CONTROLS(Lyoteidate, Mmsg, Bsetalarm, Balarmkaizyo, Lclose);
}

void TAlarmDialog::OpenForDay(const QString& dateKey, const QString& dateText, const QStringList& schedule) {
  // The day must be set before ShowStoredMessage, which searches by it. The schedule goes in first
  // as a proposal, so that a stored message can replace it.
  Lalmdate = dateKey;
  Lyoteidate->setText(dateText + QStringLiteral(" のスケジュールアラーム"));
  Mmsg->setPlainText(schedule.join(QLatin1Char('\n')));
  ShowStoredMessage();
  exec();
}

void TAlarmDialog::ShowTodaysAlarm() {
  Lalmdate = program_.dates.TodayKey;
  Lyoteidate->setText(program_.dates.TodayText + QStringLiteral(" のスケジュール"));
  // Without clearing, an alarm deleted by another terminal since the start would leave text from
  // an earlier opening in the box.
  Mmsg->clear();
  ShowStoredMessage();
  exec();
}

void TAlarmDialog::ShowStoredMessage() {
  // An alarm already set shows its stored message, not the schedule the opener proposed; the list is read
  // again, so an alarm another terminal set meanwhile is the one shown.
  LoadAlarmList(program_.alarms);
  const qsizetype i = FindAlarmLine(program_.alarms, Lalmdate);
  // With no alarm for the day, the text prepared by the opener stays.
  if (i >= 0) Mmsg->setPlainText(AlarmMessage(program_.alarms[i]).join(QLatin1Char('\n')));
  Mmsg->moveCursor(QTextCursor::Start);
}

void TAlarmDialog::FormActivate() {
  if (program_.remembering) place_.Apply();
}

void TAlarmDialog::BsetalarmClick() {
  const QString text = Mmsg->toPlainText();
  // Splitting an empty string would give one empty line, so an empty box is passed as an empty
  // list. Blank lines inside a message are kept: "a\n\nb" gives three lines.
  const int rc = SetAlarm(program_.session, Lalmdate, text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')),
                          program_.alarms);
  if (rc != 0) {
    ui::ShowMessage(this, rc == -999 ? kLockRefusedText : kWriteFailedText);
    // The dialog stays open after a failure, so the typed message is not lost and can be tried
    // again.
    return;
  }
  ui::ShowMessage(this, QStringLiteral("アラームを設定しました。"));
  accept();
}

void TAlarmDialog::BalarmkaizyoClick() {
  const int rc = ClearAlarm(program_.session, Lalmdate, program_.alarms);
  if (rc != 0) {
    ui::ShowMessage(this, rc == -999 ? kLockRefusedText : kWriteFailedText);
    return;
  }
  Mmsg->clear();
  ui::ShowMessage(this, QStringLiteral("解除しました。"));
  accept();
}

// accept and reject both end here, so the buttons and the close label alike lower today's flag and
// save the window place, which happens before QDialog::done hides the window.
void TAlarmDialog::done(int r) {
  program_.showTodaysAlarm = false;
  if (program_.remembering) place_.Save(true);
  QDialog::done(r);
}

}  // namespace lx::dialy
