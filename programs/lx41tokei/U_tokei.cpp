/*
 * Draws a frameless analogue clock whose twelve numerals open its tools, and runs the stopwatch
 * and the countdown timer itself. A one-second timer moves the hands, chimes and fires alarms; a
 * 100 ms timer drives the opening sweep and then the stopwatch; two more serve the countdown timer
 * and the close requests. ClockPanelMode (0 clock, 1 stopwatch, 2 timer) decides who writes the
 * time panel. UpdateMask cuts the window to what is painted. Settings are loaded in the
 * constructor and saved once, in closeEvent.
 */
#include "U_tokei.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVariantAnimation>

#include "U_alarm.h"
#include "U_help.h"
#include "U_memo.h"
#include "U_message.h"
#include "U_zikanwari.h"
#include "frame/CloseRequests.h"
#include "frame/KidouRecord.h"
#include "windows/frame/ProgramWindow.h"
#include "frame/SystemSettings.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/PowerOff.h"
#include "platform/SingleInstance.h"
#include "ui/ClickLabel.h"
#include "ui/PanelSlide.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/WindowPlace.h"
#include "ui/Sound.h"
#include "ui/NamedControls.h"

namespace lx::tokei {
namespace {

// Both squares share one middle: 162 + 72 = 226 + 8 = 234 across and 0 + 72 = 64 + 8 = 72 down.
// The small one is the closing spot; the rest of the large one drags the window.
const QRect kFace(162, 0, 144, 144);
const QRect kCentre(226, 64, 16, 16);
// The time panel is as wide as the timer's texts need ("<<00時00分00秒減算"), the window as wide as the panel.
constexpr int kTimePanelWidth = 140;
const QSize kFullSize(430, 154);

// Top left corner of a numeral in the central widget, and its tool tip in UTF-8.
struct NumeralPlace {
  int x, y;
  const char* hint;
};
// Entry 0 is a filler, so that the index is the numeral itself.
const NumeralPlace kNumerals[13] = {{0, 0, ""},
                                    {262, 16, "ストップウオッチ"}, {278, 37, "タイマー"}, {285, 62, "電卓"},
                                    {279, 89, "時間割"}, {259, 109, "メモ１"}, {230, 117, "メモ２"},
                                    {198, 107, "メモ３"}, {181, 87, "メモ４"}, {175, 62, "アラーム１"},
                                    {178, 35, "アラーム２"}, {196, 15, "アラーム３"}, {226, 7, "ヘルプ・設定"}};

QLabel* Text(const QString& t, QWidget* parent, const char* style = nullptr) {
  auto* l = new QLabel(t, parent);
  if (style) l->setStyleSheet(QString::fromUtf8(style));
  return l;
}

// The calculator: $LX_CALCULATOR, else the first desktop calculator on the PATH.
QString CalculatorProgram() {
  const QString set = qEnvironmentVariable("LX_CALCULATOR");
  // A set variable decides alone: if it names neither an executable file nor a program on the
  // PATH, the result is empty and the list below is not tried.
  if (!set.isEmpty()) return QFileInfo(set).isExecutable() ? set : QStandardPaths::findExecutable(set);
  for (const char* name : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"}) {
    const QString p = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!p.isEmpty()) return p;
  }
  return {};
}

}  // namespace

// The order matters. The labels must exist before TakeToday writes to them, the terminal number
// must be read before the start record and the close requests use it, and the alarm table must be
// loaded before TakeToday checks its dates.
TMainForm::TMainForm(CTokei& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kTokeiCaption);
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  resize(kFullSize);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  central->installEventFilter(this);
  // Without tracking, move events come only while a button is held, and the cursor and tool tip
  // could not follow the pointer.
  central->setMouseTracking(true);

  for (int n = 1; n <= 12; ++n) {
    auto* l = new ui::ClickLabel(QString::number(n), central);
    l->setStyleSheet(QStringLiteral("color: navy; font: bold 19px serif; background: transparent;"));
    l->setToolTip(QString::fromUtf8(kNumerals[n].hint));
    l->setCursor(Qt::PointingHandCursor);
    l->adjustSize();
    l->move(kNumerals[n].x, kNumerals[n].y);
    connect(l, &ui::ClickLabel::clicked, this, [this, n] { NumeralClick(n); });
    l->setObjectName(QStringLiteral("L%1").arg(n));
    L[static_cast<size_t>(n)] = l;
  }
  auto* date = new ui::ClickLabel(QString(), central);
  date->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold; background: white;"));
  date->setToolTip(QStringLiteral("デジタルを表示"));
  date->setGeometry(215, 100, 40, 16);
  date->hide();
  connect(date, &ui::ClickLabel::clicked, this, &TMainForm::LdateClick);
  Ldate = date;

  Pdate = new QFrame(central);
  Pdate->setAutoFillBackground(true);
  Pdate->setGeometry(16, 124, 179, 21);
  auto* dl = new QHBoxLayout(Pdate);
  dl->setContentsMargins(2, 0, 2, 0);
  dl->setSpacing(1);
  Lyear = Text(QString(), Pdate);
  Lmonth = Text(QString(), Pdate);
  Lday = Text(QString(), Pdate);
  Lweek = Text(QString(), Pdate, "color: red;");
  auto* down = new ui::ClickLabel(QStringLiteral(">>"), Pdate);
  down->setToolTip(QStringLiteral("たたむ"));
  down->setObjectName(QStringLiteral("Ldatedown"));
  connect(down, &ui::ClickLabel::clicked, this, &TMainForm::LdatedownClick);
  for (QWidget* w : std::initializer_list<QWidget*>{Lyear, Text(QStringLiteral("年"), Pdate), Lmonth, Text(QStringLiteral("月"), Pdate), Lday,
                                                   Text(QStringLiteral("日"), Pdate), Lweek, Text(QStringLiteral("曜日"), Pdate), down})
    dl->addWidget(w);

  Ptime = new QFrame(central);
  Ptime->setAutoFillBackground(true);
  Ptime->setGeometry(284, 8, kTimePanelWidth, 21);
  auto* tl = new QHBoxLayout(Ptime);
  tl->setContentsMargins(2, 0, 2, 0);
  tl->setSpacing(1);
  auto* up = new ui::ClickLabel(QStringLiteral("<<"), Ptime);
  up->setToolTip(QStringLiteral("たたむ"));
  up->setObjectName(QStringLiteral("Ltimedown"));
  connect(up, &ui::ClickLabel::clicked, this, &TMainForm::LtimedownClick);
  Lhour = Text(QString(), Ptime);
  Lmin = Text(QString(), Ptime);
  Lsec = Text(QString(), Ptime);
  auto* hun = new ui::ClickLabel(QStringLiteral("分"), Ptime);
  auto* byou = new ui::ClickLabel(QStringLiteral("秒"), Ptime);
  connect(hun, &ui::ClickLabel::clicked, this, &TMainForm::LhunClick);
  connect(byou, &ui::ClickLabel::clicked, this, &TMainForm::LbyouClick);
  Lhun = hun;
  Lbyou = byou;
  auto* mode = new ui::ClickLabel(QStringLiteral("減算"), Ptime);
  mode->hide();
  connect(mode, &ui::ClickLabel::clicked, this, &TMainForm::PtmodeClick);
  Ptmode = mode;
  for (QWidget* w : std::initializer_list<QWidget*>{up, Lhour, Text(QStringLiteral("時"), Ptime), Lmin, Lhun, Lsec, Lbyou, Ptmode})
    tl->addWidget(w);

  Ptimer = new QFrame(central);
  Ptimer->setAutoFillBackground(true);
  Ptimer->setGeometry(318, 30, 57, 44);
  auto* pstart = new QPushButton(QStringLiteral("≫"), Ptimer);
  auto* pstop = new QPushButton(QStringLiteral("■"), Ptimer);
  auto* preset = new QPushButton(QStringLiteral("||"), Ptimer);
  pstart->setToolTip(QStringLiteral("スタート"));
  pstop->setToolTip(QStringLiteral("ストップ"));
  preset->setToolTip(QStringLiteral("リセット"));
  int x = 0;
  for (QPushButton* b : {pstart, pstop, preset}) {
    b->setGeometry(x, 0, 19, 21);
    x += 19;
  }
  pstart->setObjectName(QStringLiteral("Pstart"));
  pstop->setObjectName(QStringLiteral("Pstop"));
  preset->setObjectName(QStringLiteral("Preset"));
  connect(pstart, &QPushButton::clicked, this, &TMainForm::PstartClick);
  connect(pstop, &QPushButton::clicked, this, &TMainForm::PstopClick);
  connect(preset, &QPushButton::clicked, this, &TMainForm::PresetClick);
  Etime = new QLineEdit(Ptimer);
  Etime->setAlignment(Qt::AlignCenter);
  Etime->setGeometry(0, 22, 57, 21);
  Etime->setToolTip(QStringLiteral("タイマーのカウント「分：秒」を入力してエンターキーを押して下さい。"));
  // A press in the field reaches EtimeClick through the filter, since QLineEdit has no clicked
  // signal.
  Etime->installEventFilter(this);
  connect(Etime, &QLineEdit::returnPressed, this, &TMainForm::EtimeEnter);
  Ptimer->hide();

  SBtan = new QPushButton(QStringLiteral("時"), central);
  SBtan->setGeometry(0, 0, 32, 32);
  SBtan->setToolTip(QStringLiteral("クリックで表示・非表示、ドラッグで移動"));
  SBtan->hide();
  connect(SBtan, &QPushButton::clicked, this, &TMainForm::SBtanClick);
  SBtan->installEventFilter(this);

  // Only Ttokei and Tdousa start here. Tana waits for the timer's start button and Ttatanmatu for
  // the monitor switch.
  Ttokei = new QTimer(this);
  Ttokei->setInterval(1000);
  Tdousa = new QTimer(this);
  Tdousa->setInterval(100);
  Tana = new QTimer(this);
  Tana->setInterval(1000);
  Ttatanmatu = new QTimer(this);
  Ttatanmatu->setInterval(60000);
  connect(Ttokei, &QTimer::timeout, this, &TMainForm::TtokeiTimer);
  connect(Tdousa, &QTimer::timeout, this, &TMainForm::TdousaTimer);
  connect(Tana, &QTimer::timeout, this, &TMainForm::TanaTimer);
  connect(Ttatanmatu, &QTimer::timeout, this, &TMainForm::TtatanmatuTimer);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);

  // FormCreate.
  CTokei& p = program_;
  if (ReadClockTerminalNumber(p.session.terminalNumber) != 0)
    ui::ShowMessage(this, QStringLiteral("端末設定ファイルが見つかりません！"));
  frame::UpdateKidouRecord(p.session, p.session.terminalNumber, kMenuNumber, 1, kTokeiCaption);
  frame::ReadSystemSettings(p.session);
  const QTime now = platform::Now().time();
  // Afternoon hours go to the twelve-hour dial: 15 becomes 3, while 0 and 12 stay as they are.
  const int h = now.hour() <= 12 ? now.hour() : now.hour() - 12;
  // The sweep has 50 ticks, so each one moves the hands by a fiftieth of the minutes since twelve.
  // At 10:30 that is 630 / 50 = 12 minutes a tick; the division drops the rest, so the sweep may
  // end short of the real time.
  sweepStep_ = (h * 60 + now.minute()) / 50;
  LoadClockSettings(p.settings);
  move(p.settings.position);
  LoadAlarmTable(p.alarms);
  TakeToday(platform::Today());
  // A shutdown asked for while the clock was not running is not carried out later; the other requests are
  // the start menu's.
  QList<frame::CloseRequest> stale;
  frame::TakeCloseRequests(p.session, p.session.terminalNumber, [](const frame::CloseRequest& r) { return r.IsShutdown(); }, stale);
  ApplyLook();
  if (p.settings.startMinimised) SetMinimised(true);
  if (p.settings.monitorMode) SetMonitor(true);
  shownTime = now;
  Ttokei->start();
  Tdousa->start();

  // The tools, in the program's order; the message window fires today's all-day alarms.
  HelpDialog = new THelpDialog(program_, this);
  ZikanwariDialog = new TZikanwariDialog(program_, this);
  MemoDialog = new TMemoDialog(program_, this);
  for (int n = 1; n <= 3; ++n) {
    AlarmDialogs[n] = new TAlarmDialog(program_, n, this);
    if (n == 1) HalarmDialog = new THalarmDialog(this);
  }
  // The zero delay lets the constructor finish first: FireAlarm may open a window and play a sound
  // to its end, which is to happen once the event loop runs.
  for (int n = 1; n <= 3; ++n)
    if (p.alarms.alarms[static_cast<size_t>(n)].dateMark == 2) QTimer::singleShot(0, this, [this, n] { FireAlarm(n); });
  LX_NAME_CONTROLS(Ldate, Pdate, Lyear, Lmonth, Lday, Lweek, Ptime, Lhour, Lmin, Lsec, Lhun, Lbyou, Ptmode, Ptimer,
                   Etime, SBtan, HelpDialog, ZikanwariDialog, MemoDialog, HalarmDialog);
}

TMainForm::~TMainForm() = default;

// Makes a date the current day: stores it with its weekday, fills both date displays and marks the
// alarms of that day. The constructor calls it once, and TtokeiTimer again when the date no longer
// equals program_.today.
void TMainForm::TakeToday(const QDate& today) {
  CTokei& p = program_;
  p.today = today;
  const int w = GetWeekday(today);
  // A result outside 1 to 7 is taken as 7, so that later users of the weekday get a number in
  // range.
  p.weekday = w >= 1 && w <= 7 ? w : 7;
  Lyear->setText(QString::number(today.year()));
  Lmonth->setText(TwoCharacters(today.month()));
  Lday->setText(TwoCharacters(today.day()));
  Lweek->setText(WeekdayCharacter(p.weekday));
  Ldate->setText(SmallDateText(today));
  CheckAlarmDates(p.alarms, today);
}

// Applies the colours from the settings. The mask comes last because it is worked out from the
// see-through colour just set.
void TMainForm::ApplyLook() {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, program_.settings.seeThrough);
  setPalette(pal);
  // The panels keep their own light face whatever the see-through colour.
  for (QFrame* panel : {Pdate, Ptime, Ptimer}) {
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, QColor(240, 240, 240));
    pp.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(pp);
  }
  setAutoFillBackground(true);
  update();
  UpdateMask();
}

// Renders the window with its children and turns the picture into the window's shape. What lies
// outside the mask is neither shown nor clickable, so it must be taken again when a panel or
// numeral appears or changes. A hidden window is skipped; FormActivate takes the mask once it is
// active.
void TMainForm::UpdateMask() {
  if (!isVisible()) return;
  // Only what is drawn in another colour than the see-through one stays: no compositor is needed.
  const QImage image = grab().toImage();
  const QImage mask = image.createMaskFromColor(program_.settings.seeThrough.rgb(), Qt::MaskInColor);
  setMask(QBitmap::fromImage(mask));
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The delay lets the pending layout work finish, so that the picture is taken at the new size.
  QTimer::singleShot(0, this, [this] { UpdateMask(); });
}

// Paints dial and hands on the main window itself, beneath the numerals of the central widget. In
// button form nothing is drawn.
void TMainForm::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  if (SBtan->isVisible()) return;
  QPainter painter(this);
  // Smoothed edges would mix in the see-through colour; such pixels no longer equal it and would
  // stay in the mask as a fringe.
  painter.setRenderHint(QPainter::Antialiasing, false);
  const ClockSettings& s = program_.settings;
  painter.setPen(QPen(s.ring, 8));
  painter.setBrush(s.face);
  // The pen is 8 wide and lies half outside the ellipse, so an inset of 4 keeps the ring within
  // the 144 square.
  painter.drawEllipse(kFace.adjusted(4, 4, -4, -4));
  painter.setPen(Qt::NoPen);
  painter.setBrush(s.centre);
  painter.drawEllipse(kCentre);
  int minute = shownTime.minute(), hour = shownTime.hour();
  // During the opening sweep the hands follow the sweep's own count, and the second hand is left
  // out below.
  if (!handsShown) {
    minute = sweepMinute_;
    hour = sweepHour_;
  }
  painter.setPen(QPen(s.hourHand, 3));
  painter.drawLine(HandLine(Hand::Hour, hour, minute));
  painter.setPen(QPen(s.minuteHand, 3));
  painter.drawLine(HandLine(Hand::Minute, minute));
  if (handsShown) {
    painter.setPen(QPen(s.secondHand, 1));
    painter.drawLine(HandLine(Hand::Second, shownTime.second()));
  }
}

void TMainForm::FormActivate() {
  // Saved memos are marked on the face.
  for (int n = 1; n <= 4; ++n)
    if (QFileInfo::exists(platform::MapPath(MemoPath(n))))
      MarkNumeral(4 + n, QColor(0, 0x80, 0), QStringLiteral("メモ%1：保存中").arg(QChar(0xFF10 + n)));
  UpdateMask();
}

// Recolours a numeral and changes its hint. An invalid colour means the normal navy, which is how
// a deleted memo loses its mark. The whole style sheet is replaced, so font and background must be
// given again.
void TMainForm::MarkNumeral(int n, const QColor& color, const QString& hint) {
  QLabel* l = L[static_cast<size_t>(n)];
  l->setStyleSheet(QStringLiteral("color: %1; font: bold 19px serif; background: transparent;")
                       .arg(color.isValid() ? color.name() : QStringLiteral("navy")));
  l->setToolTip(hint);
}

// One second of the clock: date change first, then chime and alarm checks, then display, then the
// chime's sound. New-day alarm marks must be set before the times are checked against them.
void TMainForm::TtokeiTimer() {
  if (inTick_) return;  // a sound of the last tick is still playing
  inTick_ = true;
  const QDateTime nowFull = platform::Now();
  const QTime now = nowFull.time();
  // A clock left running past midnight shows the new day and watches the new day's alarms.
  if (nowFull.date() != program_.today) {
    TakeToday(nowFull.date());
    for (int n = 1; n <= 3; ++n)
      if (program_.alarms.alarms[static_cast<size_t>(n)].dateMark == 2) FireAlarm(n);
  }
  const Chime chime = ChimeTick(chimeCounter, now);
  CheckAlarmTimes(program_.alarms, now);
  for (int n = 1; n <= 3; ++n)
    if (program_.alarms.alarms[static_cast<size_t>(n)].due) FireAlarm(n);
  // The stopwatch and the timer use the same three labels, so the time of day is written only when
  // neither is open.
  if (ClockPanelMode == 0) {
    Lhour->setText(QString::number(now.hour()));
    Lmin->setText(QString::number(now.minute()));
    Lsec->setText(QString::number(now.second()));
  }
  shownTime = now;
  if (handsShown) update();
  // The chime comes after the repaint request and inside the inTick_ guard, so ticks that arrive
  // while it plays are dropped instead of starting a second sound.
  if (chime == Chime::Hour) ui::PlaySoundToEnd(program_.settings.sounds[kHourSound]);
  if (chime == Chime::Half) ui::PlaySoundToEnd(program_.settings.sounds[kHalfSound]);
  inTick_ = false;
}

// Serves two users with one 100 ms timer: the opening sweep and the stopwatch. It may stop only
// when neither needs it.
void TMainForm::TdousaTimer() {
  // The opening sweep keeps a count of its own: a stopwatch started while the hands still sweep counts on
  // through the sweep's end.
  if (!handsShown) {
    if (++sweepTicks_ <= 50) {
      sweepMinute_ += sweepStep_;
      // Minutes beyond 59 are dropped, not carried. With a step of 12 the minutes go 12, 24, 36,
      // 48 and then 0 with the next hour: five ticks an hour, so 50 ticks cover ten hours.
      if (sweepMinute_ > 59) {
        sweepMinute_ = 0;
        ++sweepHour_;
      }
      update();
    } else {
      handsShown = true;
      shownTime = platform::Now().time();
      if (!stopwatchRunning) Tdousa->stop();
      // A stopwatch or timer opened meanwhile keeps its time panel; only the date folds to the small date.
      if (ClockPanelMode == 0) FoldPanels(1);
      else {
        FoldPanels(0);
        Ldate->show();
      }
      update();
    }
    // With a running stopwatch the tick goes on to the count below, so no tenth is lost to the
    // sweep.
    if (!stopwatchRunning) return;
  }
  ++tickCount;
  if (ClockPanelMode != 1) return;
  // tickCount is in tenths of a second: 36000 an hour, 600 a minute, 10 a second. A count of 37255
  // gives 1 hour, 1255 / 600 = 2 minutes and 55 / 10 = 5 seconds.
  Lhour->setText(TwoDigits(tickCount / 36000));
  Lmin->setText(TwoDigits((tickCount % 36000) / 600));
  Lsec->setText(TwoDigits((tickCount % 600) / 10));
}

// The panels that fold or unfold are marked while they move: their texts are not cut, only not yet shown.
void TMainForm::MarkMoving(bool time, bool date, bool moving) {
  if (time) Ptime->setProperty(ui::kSlidingProperty, moving);
  if (date) Pdate->setProperty(ui::kSlidingProperty, moving);
}

// Folds panels away: mode 0 the date, 1 both, 2 the time. Only mode 1 brings up the small date by
// itself; callers with mode 0 show it themselves.
void TMainForm::FoldPanels(int mode) {
  const bool time = mode == 1 || mode == 2, date = mode == 0 || mode == 1;
  const auto finish = [this, time, date, mode] {
    MarkMoving(time, date, false);
    if (time) Ptime->hide();
    if (date) Pdate->hide();
    // The slide leaves the panels at width 0, so their full places are restored while they are
    // hidden, ready for the next show.
    Ptime->setGeometry(284, 8, kTimePanelWidth, 21);
    Pdate->setGeometry(16, 124, 179, 21);
    if (mode == 1) Ldate->show();
    UpdateMask();
  };
  // With no duration set, the end state is reached at once, without an animation.
  if (foldMs <= 0) {
    finish();
    return;
  }
  MarkMoving(time, date, true);
  auto* a = new QVariantAnimation(this);
  a->setStartValue(180);
  a->setEndValue(0);
  a->setDuration(foldMs);
  connect(a, &QVariantAnimation::valueChanged, this, [this, time, date](const QVariant& v) {
    // The value falls from 180 to 0, so step grows from 0 to 180, enough for both widths (140 and
    // 179). The time panel shrinks towards its left edge. The date panel keeps its right edge at
    // 16 + 179 = 195: at step 100 it starts at 116 and is 79 wide.
    const int step = 180 - v.toInt();
    if (time) Ptime->setGeometry(284, 8, qMax(0, kTimePanelWidth - step), 21);
    if (date) Pdate->setGeometry(16 + qMin(179, step), 124, qMax(0, 179 - step), 21);
  });
  connect(a, &QVariantAnimation::finished, this, finish);
  a->start(QAbstractAnimation::DeleteWhenStopped);
}

// The reverse of FoldPanels, with the same modes, in a quarter of its duration. With an animation
// the panels are shown at width 0 and grow; without one they appear at full size.
void TMainForm::UnfoldPanels(int mode) {
  const bool time = mode == 1 || mode == 2, date = mode == 0 || mode == 1;
  if (time) {
    Ptime->setGeometry(284, 8, foldMs > 0 ? 0 : kTimePanelWidth, 21);
    Ptime->show();
  }
  if (date) {
    Pdate->setGeometry(foldMs > 0 ? 195 : 16, 124, foldMs > 0 ? 0 : 179, 21);
    Pdate->show();
  }
  if (foldMs > 0) {
    MarkMoving(time, date, true);
    auto* a = new QVariantAnimation(this);
    a->setStartValue(0);
    a->setEndValue(180);
    a->setDuration(foldMs / 4);
    connect(a, &QVariantAnimation::valueChanged, this, [this, time, date](const QVariant& v) {
      const int step = v.toInt();
      if (time) Ptime->setGeometry(284, 8, qMin(kTimePanelWidth, step), 21);
      if (date) Pdate->setGeometry(195 - qMin(179, step), 124, qMin(179, step), 21);
      // Newly uncovered parts lie outside the old mask, so the mask is taken again at each step.
      // Folding only shrinks within the old mask and needs this just once, at its end.
      UpdateMask();
    });
    connect(a, &QVariantAnimation::finished, this, [this, time, date] { MarkMoving(time, date, false); });
    a->start(QAbstractAnimation::DeleteWhenStopped);
  }
  UpdateMask();
}

void TMainForm::LdateClick() {
  UnfoldPanels(1);
  Ldate->hide();
}

// Folds the date alone, so the small date must be shown here.
void TMainForm::LdatedownClick() {
  FoldPanels(0);
  Ldate->show();
}

void TMainForm::LtimedownClick() {
  // Mode 0 hands the labels back to TtokeiTimer, which writes the time of day again.
  ClockPanelMode = 0;
  Ptimer->hide();
  FoldPanels(2);
}

// Gives the window's place for a drag by dx, dy. The left side may go 160 beyond the screen edge,
// as the dial starts at 162; further left it jumps to 0. From (10, 20) a drag by (-180, -30) gives
// (-170, -10), which becomes (0, 0).
QPoint TMainForm::DraggedTo(const QPoint& from, int dx, int dy) {
  int left = from.x() + dx, top = from.y() + dy;
  if (left < -160) left = 0;
  if (top < 0) top = 0;
  return QPoint(left, top);
}

// Handles three widgets: a press that clears the time entry, the drag of the small button, and the
// drag, hints and closing spot of the dial. Apart from the end of a button drag, events go on to
// their widget.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Etime && event->type() == QEvent::MouseButtonPress) EtimeClick();
  if (watched == SBtan) {
    // The minimised button moves the window by a left-button drag; a press without moving is its click.
    auto* e = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress && e->button() == Qt::LeftButton) {
      buttonDrag_ = true;
      buttonMoved_ = false;
      pressAt_ = e->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseMove && buttonDrag_) {
      const QPoint d = e->globalPosition().toPoint() - pressAt_;
      // Movements of up to 3 pixels still count as a click. Once the limit is passed, each further
      // move counts, however small.
      if (d.manhattanLength() > 3 || buttonMoved_) {
        buttonMoved_ = true;
        move(pos() + d);
        // The start point moves along, so the next distance is measured from here. The dial's drag
        // differs: it keeps its start point and adds the whole distance to pressWindow_.
        pressAt_ = e->globalPosition().toPoint();
      }
    } else if (event->type() == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton) {
      buttonDrag_ = false;
      if (buttonMoved_) {
        // The button never sees this release, so its pressed look must be undone by hand.
        SBtan->setDown(false);
        return true;  // a drag is no click
      }
    }
  }
  if (watched == centralWidget()) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* e = static_cast<QMouseEvent*>(event);
      if (kFace.contains(e->position().toPoint()) && !kCentre.contains(e->position().toPoint())) {
        dragging_ = true;
        pressAt_ = e->globalPosition().toPoint();
        pressWindow_ = pos();
      }
    } else if (event->type() == QEvent::MouseMove) {
      auto* e = static_cast<QMouseEvent*>(event);
      const bool onCentre = kCentre.contains(e->position().toPoint());
      centralWidget()->setCursor(onCentre ? Qt::PointingHandCursor : kFace.contains(e->position().toPoint()) ? Qt::SizeAllCursor : Qt::ArrowCursor);
      centralWidget()->setToolTip(onCentre ? QStringLiteral("閉じる") : QStringLiteral("ドラッグで移動"));
      if (dragging_) {
        const QPoint d = e->globalPosition().toPoint() - pressAt_;
        move(DraggedTo(pressWindow_, d.x(), d.y()));
      }
    } else if (event->type() == QEvent::MouseButtonRelease) {
      auto* e = static_cast<QMouseEvent*>(event);
      dragging_ = false;
      if (kCentre.contains(e->position().toPoint()) && !SBtan->isVisible()) close();
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Switches between the 32 by 32 button and the full clock. The panels, the timer box and the small
// date are left out of the loop because their visibility depends on what is folded or open; in
// button form they lie outside the small window anyway.
void TMainForm::SetMinimised(bool on) {
  SBtan->setVisible(on);
  resize(on ? QSize(32, 32) : kFullSize);
  for (QWidget* w : centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w != SBtan && w != Ptimer && w != Ptime && w != Pdate && w != Ldate) w->setVisible(!on);
  update();
  UpdateMask();
}

// The full clock and the button form are one switch: the full clock hides the button, so its face is drawn and
// its centre closes it.
void TMainForm::SBtanClick() { SetMinimised(height() >= 100); }

// Requests are looked at once a minute, the first time one minute after switching on.
void TMainForm::SetMonitor(bool on) {
  if (on)
    Ttatanmatu->start();
  else
    Ttatanmatu->stop();
}

void TMainForm::TtatanmatuTimer() {
  // This terminal's requests, taken from the file under its lock: a request appended meanwhile stays for the
  // next tick. Windows are closed through the suite's close channel, so their own closing runs.
  QList<frame::CloseRequest> taken;
  if (frame::TakeCloseRequests(program_.session, program_.session.terminalNumber, [](const frame::CloseRequest&) { return true; },
                               taken) <= 0)
    return;
  // The clock closes itself only after the loop, so that the other windows named in the same batch
  // are still asked to close.
  bool closeSelf = false;
  for (const frame::CloseRequest& r : taken) {
    if (r.IsShutdown())
      program_.shutdownRequested = true;
    else if (r.caption == kTokeiCaption)
      closeSelf = true;
    else
      platform::RequestCloseWindow(r.caption, 10000, frame::RunningInstance());
  }
  if (program_.shutdownRequested || closeSelf) close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // Saving, the start record and the power-off run once, even if another close event arrives. The
  // dialog's switches must be collected before the settings are saved, and all is stored before
  // the power-off is asked for.
  if (!closed_) {
    closed_ = true;
    program_.settings.position = pos();
    if (HelpDialog) HelpDialog->CollectSettings();
    SaveClockSettings(program_.settings);
    frame::UpdateKidouRecord(program_.session, program_.session.terminalNumber, kMenuNumber, 0, kTokeiCaption);
    if (program_.shutdownRequested) {
      QString error;
      if (platform::RequestPowerOff(&error) != 0)
        ui::ShowMessage(this, QStringLiteral("Error ExitWindowEx\n") + error);
    }
  }
  event->accept();
  // Quitting ends the program even if another of its windows, such as the alarm message, is still
  // open.
  QApplication::quit();
}

// Leads each numeral to its tool. Numerals 5 to 8 become memos 1 to 4 by n - 4, and 9 to 11 become
// alarms 1 to 3 by n - 8, so 7 opens memo 3 and 10 opens alarm 2.
void TMainForm::NumeralClick(int n) {
  switch (n) {
    case 1: L1Click(); break;
    case 2: L2Click(); break;
    case 3: L3Click(); break;
    // The timetable, the memos, the alarm dialogs and the help dialog stand in the middle of the screen, not
    // over the clock.
    case 4:
      ui::CenterOnScreen(ZikanwariDialog);
      ZikanwariDialog->show();
      ZikanwariDialog->raise();
      break;
    case 5: case 6: case 7: case 8:
      ui::CenterOnScreen(MemoDialog);
      MemoDialog->OpenMemo(n - 4);
      break;
    case 9: case 10: case 11:
      ui::CenterOnScreen(AlarmDialogs[n - 8]);
      AlarmDialogs[n - 8]->exec();
      break;
    case 12:
      ui::CenterOnScreen(HelpDialog);
      HelpDialog->exec();
      break;
    default: break;
  }
}

void TMainForm::L3Click() {
  const QString calc = CalculatorProgram();
  // Started detached, the calculator lives on when the clock is closed.
  if (calc.isEmpty() || !QProcess::startDetached(calc, {})) ui::ShowMessage(this, QStringLiteral("電卓が見つかりません！"));
}

void TMainForm::FireAlarm(int n) {
  ClockAlarm& a = program_.alarms.alarms[static_cast<size_t>(n)];
  // Both marks are cleared before the message and the sound, so a later tick does not find the
  // same alarm still due.
  a.dateMark = 0;
  a.due = false;
  // The message needs both its switch and an existing file; the sound has its own switch and plays
  // either way.
  if (a.message == 1 && QFileInfo::exists(platform::MapPath(AlarmMessagePath(n)))) HalarmDialog->ShowAlarm(n);
  // The alarm sounds follow each other, so alarm 2 takes the entry at kAlarm1Sound + 1.
  if (a.sound == 1) ui::PlaySoundToEnd(program_.settings.sounds[static_cast<size_t>(kAlarm1Sound + n - 1)]);
}

// --- Stopwatch and timer ----------------------------------------------------------------------------------

void TMainForm::L1Click() {
  if (ClockPanelMode == 2) return;
  if (ClockPanelMode == 1) {
    Ptimer->hide();
    FoldPanels(2);
    ClockPanelMode = 0;
    return;
  }
  Ptmode->hide();
  UnfoldPanels(2);
  for (QLabel* l : {Lhour, Lmin, Lsec}) l->setText(QStringLiteral("00"));
  // A height of 21 shows only the buttons; the entry field starts at 22 and is cut off. The timer
  // uses 44 to show both.
  Ptimer->resize(57, 21);
  Ptimer->show();
  ClockPanelMode = 1;
  tickCount = 0;
}

// Opens or closes the timer in the same way, and does nothing while the stopwatch is open. It also
// shows the mode label and sets the entry to zero.
void TMainForm::L2Click() {
  if (ClockPanelMode == 1) return;
  if (ClockPanelMode == 2) {
    Ptmode->hide();
    Ptimer->hide();
    FoldPanels(2);
    ClockPanelMode = 0;
    return;
  }
  Ptmode->show();
  UnfoldPanels(2);
  for (QLabel* l : {Lhour, Lmin, Lsec}) l->setText(QStringLiteral("00"));
  Ptimer->resize(57, 44);
  Ptimer->show();
  ClockPanelMode = 2;
  tickCount = 0;
  Etime->setText(QStringLiteral("00:00"));
  enteredMin = enteredSec = 0;
}

// The stopwatch goes on from its present count. The timer needs a confirmed, non-zero entry and
// begins anew at each start: an entry of 3:20 runs from 3:20 when counting down and from 0:00 when
// counting up.
void TMainForm::PstartClick() {
  if (ClockPanelMode == 1) {
    stopwatchRunning = true;
    if (!Tdousa->isActive()) Tdousa->start();
  } else if (ClockPanelMode == 2 && confirmed != 0) {
    countMin = countDown ? enteredMin : 0;
    countSec = countDown ? enteredSec : 0;
    Tana->start();
  }
}

void TMainForm::PstopClick() {
  if (ClockPanelMode == 1) {
    stopwatchRunning = false;
    if (handsShown) Tdousa->stop();  // the sweep still needs it
  }
  if (ClockPanelMode == 2) Tana->stop();
}

// Sets the count to zero without stopping the stopwatch, which then counts on from there. In timer
// mode the entry and its confirmation go too, so a new start needs a new entry.
void TMainForm::PresetClick() {
  tickCount = 0;
  for (QLabel* l : {Lhour, Lmin, Lsec}) l->setText(QStringLiteral("00"));
  if (ClockPanelMode == 2) {
    Etime->setText(QStringLiteral("00:00"));
    confirmed = enteredMin = enteredSec = 0;
  }
}

void TMainForm::PtmodeClick() {
  countDown = !countDown;
  Ptmode->setText(countDown ? QStringLiteral("減算") : QStringLiteral("加算"));
}

void TMainForm::ShowCount(int m, int s) {
  Lmin->setText(TwoDigits(m));
  Lsec->setText(TwoDigits(s));
}

// Adds a minute to the entry; 59 goes back to 0. The panel follows only when counting down, since
// counting up begins at zero. The confirmation is not touched here, only by Enter or reset.
void TMainForm::LhunClick() {
  if (ClockPanelMode != 2) return;
  enteredMin = (enteredMin + 1) % 60;
  Etime->setText(TwoDigits(enteredMin) + QLatin1Char(':') + TwoDigits(enteredSec));
  if (countDown) ShowCount(enteredMin, enteredSec);
}

void TMainForm::LbyouClick() {
  if (ClockPanelMode != 2) return;
  // Unlike the minutes, full seconds carry: 1:59 becomes 2:00.
  if (++enteredSec >= 60) {
    enteredSec = 0;
    ++enteredMin;
  }
  Etime->setText(TwoDigits(enteredMin) + QLatin1Char(':') + TwoDigits(enteredSec));
  if (countDown) ShowCount(enteredMin, enteredSec);
}

void TMainForm::EtimeClick() { Etime->clear(); }

void TMainForm::EtimeEnter() {
  // Clearing this first means an entry that cannot be read leaves nothing confirmed, and the start
  // button stays without effect.
  confirmed = 0;
  int m = 0, s = 0;
  if (!ParseTimerEntry(Etime->text(), m, s)) return;
  // Kept in seconds: 2 minutes 30 give 150.
  confirmed = m * 60 + s;
  enteredMin = m;
  enteredSec = s;
  Etime->setText(TwoDigits(m) + QLatin1Char(':') + TwoDigits(s));
  if (countDown)
    ShowCount(m, s);
  else
    ShowCount(0, 0);
}

// One second of the timer, in either direction.
void TMainForm::TanaTimer() {
  bool done = false;
  if (countDown) {
    // Borrows from the minutes: 1:00 becomes 0:59, and 0:00 is reached after 60 ticks.
    if (--countSec < 0) {
      countSec = 59;
      if (--countMin < 0) countMin = 0;
    }
    done = countMin == 0 && countSec == 0;
  } else {
    if (++countSec >= 60) {
      countSec = 0;
      ++countMin;
    }
    // Both times are compared in seconds, so an entry of 1:30 ends at 90.
    done = countMin * 60 + countSec >= enteredMin * 60 + enteredSec;
  }
  ShowCount(countMin, countSec);
  if (!done) return;
  // Stopped before the sound and the message, so no further tick counts on or reports the end
  // again while they last.
  Tana->stop();
  ui::PlaySoundToEnd(program_.settings.sounds[kTimerSound]);
  ui::ShowMessage(this, QStringLiteral("時間ですよ！"));
}

}  // namespace lx::tokei
