#pragma once
// Touch gestures by the suite's standard ids, on forms, page controls, panels, grids and images.
//
// A form makes one GestureArea for each control that takes gestures, names the gestures it listens to and
// connects its gesture handler:
//
//   auto* gestures = new lx::ui::GestureArea(this, {lx::ui::sgiCheck, lx::ui::sgiChevronDown, lx::ui::sgiLeft});
//   gestures->setActive(touchMode == 1);
//   connect(gestures, &lx::ui::GestureArea::Gesture, this, &TSyousaiDialog::FormGesture);
//
// While the area is active, a stroke drawn with a finger (or with the mouse button held) over the control
// or any of its children (except a child with an active area of its own, which takes it) is recognised when it is released (RecogniseStroke) and, when its id is one the
// area listens to, reported by Gesture. A stroke does not stop the press and release from reaching the
// control under it. Areas are inactive until setActive(true): the suite takes gestures only in the
// terminal's touch mode.
//
// Inject reports a gesture as if it had been drawn; tests and the input script of whole runs use it. It
// reports only the ids the area listens to, active or not (the caller speaks for the hand).
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <initializer_list>

class QLabel;
class QScrollBar;

class QWidget;

namespace lx::ui {

// The standard gesture ids.
enum GestureId : int {
  sgiNoGesture = 0,
  sgiLeft = 1,
  sgiRight = 2,
  sgiUp = 3,
  sgiDown = 4,
  sgiCheck = 24,
  sgiSemiCircleLeft = 29,
  sgiSemiCircleRight = 30,
  sgiChevronDown = 32,
};

// The id of a gesture name ("left", "right", "up", "down", "check", "semicircleleft", "semicircleright",
// "chevrondown", letter case aside, or the id in decimal); sgiNoGesture for anything else.
int GestureByName(const QString& name);
// The standard identifier of a gesture id ("sgiLeft", "sgiCheck", ...); empty for any other id.
QString GestureIdent(int gesture);

// The gesture a stroke draws, from its points in order (widget or screen pixels):
//   - a nearly straight stroke: a swipe, by its main direction (left, right, up, down);
//   - a "V" drawn left to right: its right arm clearly longer than its left is the check, else the chevron down;
//   - a curve from top to bottom (or back) bulging to one side: the semicircle of that side.
// Strokes shorter than kMinimumStroke pixels, and anything else, give sgiNoGesture.
int RecogniseStroke(const QList<QPoint>& points);
inline constexpr int kMinimumStroke = 40;

class GestureArea : public QObject {
  Q_OBJECT

 public:
  GestureArea(QWidget* target, std::initializer_list<int> gestures);
  GestureArea(QWidget* target, const QList<int>& gestures);
  ~GestureArea() override;

  // The gesture area of `widget` or of its nearest parent that has one; nullptr when none has.
  static GestureArea* Of(QWidget* widget);

  void setActive(bool on);
  bool active() const { return active_; }
  bool listensTo(int gesture) const { return gestures_.contains(gesture); }
  QWidget* target() const { return target_; }

  // Reports `gesture` when the area listens to it; true when reported.
  bool Inject(int gesture);

 signals:
  void Gesture(int gesture);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Inside(QObject* watched) const;

  QPointer<QWidget> target_;
  QList<int> gestures_;
  bool active_ = false;
  bool stroking_ = false;
  QList<QPoint> stroke_;
};

// Zooming a window by the semicircle gestures, keeping its centre. ZoomInBounds: width and height times 1.2
// (truncated), left and top moved back by half the growth (integer division); with `area`, the window with its
// frame's margins `frame` does not grow past it: no larger than the area holds (never smaller than it was), and
// moved back inside it where it would leave it. ZoomOutBounds: times 0.8 (truncated) but not below `minimum`, left
// and top moved on by half the shrinking. Bounds are a window's outer position and client size.
QRect ZoomInBounds(const QRect& bounds, const QRect& area = QRect(), const QMargins& frame = QMargins());
QRect ZoomOutBounds(const QRect& bounds, const QSize& minimum);
// Applies them to a window; zooming in keeps it inside the screen's work area (WindowPlace.h), headless too.
void ZoomWindowIn(QWidget* window);
void ZoomWindowOut(QWidget* window, const QSize& minimum);
// The zoom and row gestures windows share: semicircle right zooms `window` in, semicircle left out (not below
// `minimum`); with `rows`, down and up move that scroll bar `rowStep` rows on or back, within 0..`lastRow`.
// True when `gesture` was one of them (without `rows`, only the two zooms).
bool ZoomOrRowGesture(QWidget* window, int gesture, const QSize& minimum, QScrollBar* rows = nullptr, int rowStep = 0,
                      int lastRow = 0);

// The picture that shows where a window takes gestures, with its hint "Windows Touch&Gesture のスペースです。…"
// as tool tip and status tip; hidden until the window shows it in touch mode.
QLabel* GestureHintPicture(QWidget* parent, const QString& hint);

}  // namespace lx::ui
