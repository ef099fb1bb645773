/*
 * Shows the schedule alarm set for today and lets the user clear it. The constructor reads the
 * settings, loads the alarm list and looks for today's line; without one it sets ended_, and
 * FormActivate closes the window as soon as it is activated. Otherwise Lalmdate keeps the day's
 * key, by which FormActivate finds the message and BalarmkaizyoClick clears the alarm.
 */
#include "U_chyotei.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "diary/AlarmList.h"
#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "platform/Clock.h"
#include "ui/ClickLabel.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

extern const char kLxBuildText[];

namespace lx::chyotei {

const frame::ProgramInfo& ChyoteiProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 9;
    i.fileName = QStringLiteral("lx4chyotei");
    i.caption = kChyoteiCaption;
    i.mutexName = QStringLiteral("lx4chyotei009");
    i.buildText = kLxBuildText;
    return i;
  }();
  return info;
}

// Gives one day in two forms: 5 March 2026 becomes 2026/03/05 for the heading and 20260305 as the
// key of the alarm list.
void MakeTodayTexts(const QDate& today, QString& dateText, QString& dateKey) {
  dateText = today.toString(QStringLiteral("yyyy/MM/dd"));
  dateKey = today.toString(QStringLiteral("yyyyMMdd"));
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(kChyoteiCaption);
  resize(439, 260);
  move(0, 0);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  // The date here is a placeholder; the heading is replaced below when today has an alarm.
  Lyoteidate = new QLabel(QStringLiteral("12月31日のスケジュールアラーム"), central);
  Lyoteidate->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
  auto* label = new ui::ClickLabel(QStringLiteral("メッセージコメント："), central);
  label->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
  label->setCursor(Qt::PointingHandCursor);
  Label1 = label;
  Mmsg = new QPlainTextEdit(central);
  Mmsg->setStyleSheet(QStringLiteral("font-weight: bold;"));
  layout->addWidget(Lyoteidate);
  layout->addWidget(Label1);
  layout->addWidget(Mmsg, 1);
  auto* buttons = new QHBoxLayout;
  Balarmkaizyo = new QPushButton(QStringLiteral("アラームを解除"), central);
  Balarmkaizyo->setToolTip(QStringLiteral("アラームデータを削除してアラームを解除します。"));
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  buttons->addWidget(Balarmkaizyo);
  buttons->addStretch();
  buttons->addWidget(BBclose);
  layout->addLayout(buttons);
  setCentralWidget(central);
  connect(label, &ui::ClickLabel::clicked, this, &TMainForm::Label1Click);
  connect(Balarmkaizyo, &QPushButton::clicked, this, &TMainForm::BalarmkaizyoClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);

  // FormCreate. The lock mode and this PC's number are read only for the lock of the alarm file.
  frame::ReadSystemSettings(session_);
  frame::ReadTanmatuNumberIfPresent(session_);
  QString key;
  // The clock is read once, so heading and key name the same day, and a window left open past
  // midnight still clears the alarm it shows.
  MakeTodayTexts(platform::Today(), todayText_, key);
  diary::LoadAlarmList(alarms_);
  if (diary::FindAlarmLine(alarms_, key) >= 0) {
    Lalmdate = key;
    Lyoteidate->setText(todayText_ + QStringLiteral(" のスケジュール"));
  } else {
    // The window is not on screen yet, so closing it is left to FormActivate.
    ended_ = true;
  }
  LX_NAME_CONTROLS(Lyoteidate, Label1, Mmsg, Balarmkaizyo, BBclose);
}

void TMainForm::FormActivate() {
  if (ended_) {
    close();
    return;
  }
  // Looked up again by key, not by a remembered index; if the line is no longer found, the text
  // stays empty.
  const qsizetype i = diary::FindAlarmLine(alarms_, Lalmdate);
  Mmsg->clear();
  if (i >= 0) Mmsg->setPlainText(diary::AlarmMessage(alarms_[i]).join(QLatin1Char('\n')));
  Mmsg->moveCursor(QTextCursor::Start);
}

void TMainForm::BalarmkaizyoClick() {
  // Cleared in the file as it is now: alarms another terminal set since the viewer started stay.
  const int rc = diary::ClearAlarm(session_, Lalmdate, alarms_);
  // The result -999 means another terminal holds the lock; other non-zero results are reported as
  // a failed save. Either way the message and the window stay, so the user can try again.
  if (rc != 0) {
    ui::ShowMessage(this, rc == -999 ? QStringLiteral("他の端末により排他抑制されました！")
                                     : QStringLiteral("ファイルを保存できませんでした！"));
    return;
  }
  Mmsg->clear();
  ui::ShowMessage(this, QStringLiteral("解除しました。"));
  close();
}

void TMainForm::Label1Click() { ui::ShowMessage(this, frame::VersionText(ChyoteiProgramInfo())); }

}  // namespace lx::chyotei
