#pragma once
// The desk clock's window: a borderless analogue face whose see-through colour is cut away by a window mask,
// the folding date and time panels, the twelve numerals that open its tools, the chimes, the alarms, the
// stopwatch and timer, and in monitor mode the close and shutdown requests of this terminal.
#include <QMainWindow>
#include <QPointer>

#include "C_tokei.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace lx::tokei {

class THelpDialog;
class TZikanwariDialog;
class TMemoDialog;
class TAlarmDialog;
class THalarmDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CTokei& program, QWidget* parent = nullptr);
  ~TMainForm() override;

  std::array<QLabel*, 13> L{};  // L[1] .. L[12], the numerals
  QLabel* Ldate = nullptr;
  QFrame* Pdate = nullptr;
  QLabel* Lyear = nullptr;
  QLabel* Lmonth = nullptr;
  QLabel* Lday = nullptr;
  QLabel* Lweek = nullptr;
  QFrame* Ptime = nullptr;
  QLabel* Lhour = nullptr;
  QLabel* Lmin = nullptr;
  QLabel* Lsec = nullptr;
  QLabel* Lhun = nullptr;
  QLabel* Lbyou = nullptr;
  QLabel* Ptmode = nullptr;
  QFrame* Ptimer = nullptr;
  QLineEdit* Etime = nullptr;
  QPushButton* SBtan = nullptr;
  QTimer* Ttokei = nullptr;
  QTimer* Tdousa = nullptr;
  QTimer* Tana = nullptr;
  QTimer* Ttatanmatu = nullptr;

  THelpDialog* HelpDialog = nullptr;
  TZikanwariDialog* ZikanwariDialog = nullptr;
  TMemoDialog* MemoDialog = nullptr;
  TAlarmDialog* AlarmDialogs[4] = {};
  THalarmDialog* HalarmDialog = nullptr;

  // Ticks and handlers.
  void TtokeiTimer();
  void TdousaTimer();
  void TanaTimer();
  void TtatanmatuTimer();
  void NumeralClick(int n);
  void L1Click();
  void L2Click();
  void L3Click();
  void LdateClick();
  void LdatedownClick();
  void LtimedownClick();
  void SBtanClick();
  void PstartClick();
  void PstopClick();
  void PresetClick();
  void PtmodeClick();
  void LhunClick();
  void LbyouClick();
  void EtimeEnter();
  void EtimeClick();
  void FormActivate();
  void FireAlarm(int n);
  void ApplyLook();
  void SetMinimised(bool on);
  void SetMonitor(bool on);
  // The numeral's mark: a colour and its hint (alarms red, memos green; invalid colour: unmarked).
  void MarkNumeral(int n, const QColor& color, const QString& hint);
  // The date shown, the weekday, the alarms' date marks: taken at start and again when the day changes.
  void TakeToday(const QDate& today);

  void MarkMoving(bool time, bool date, bool moving);
  void FoldPanels(int mode);
  void UnfoldPanels(int mode);
  // Moving the window by the face: the place a drag of (dx, dy) from `from` leads to.
  static QPoint DraggedTo(const QPoint& from, int dx, int dy);

  int ClockPanelMode = 0;  // 0 clock, 1 stopwatch, 2 timer
  int chimeCounter = 999;
  int foldMs = 400;          // the folding's duration (tests: 0)
  bool handsShown = false;
  int tickCount = 0;            // the stopwatch's 100 ms ticks
  bool stopwatchRunning = false;  // started and not stopped: Tdousa keeps ticking for it after the sweep
  // The timer.
  int confirmed = 0, enteredMin = 0, enteredSec = 0, countMin = 0, countSec = 0;
  bool countDown = true;
  QTime shownTime;  // the hands' time

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateMask();
  void ShowCount(int m, int s);
  void CloseRequested(const QString& caption);
  CTokei& program_;
  int sweepStep_ = 0, sweepMinute_ = 0, sweepHour_ = 0, sweepTicks_ = 0;
  bool inTick_ = false;
  bool dragging_ = false;
  bool buttonDrag_ = false;
  bool buttonMoved_ = false;
  QPoint pressAt_;
  QPoint pressWindow_;
  bool closed_ = false;
};

}  // namespace lx::tokei
