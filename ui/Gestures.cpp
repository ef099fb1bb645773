/*
 * Turns mouse strokes into gesture ids, and zooms windows or moves a scroll bar for some of them.
 * An active GestureArea filters the whole application's events, gathers global points from press
 * to release, has RecogniseStroke name the shape and emits the id through Inject if it listens to
 * it. Areas are found through a property on their target widget, and one press record shared by
 * all areas settles which of them owns a stroke. The zoom functions work apart from the areas:
 * bounds are calculated first, then applied to the window.
 */
#include "ui/Gestures.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "ui/WindowChecks.h"
#include "ui/WindowPlace.h"

namespace lx::ui {

namespace {

double Distance(const QPoint& a, const QPoint& b) { return std::hypot(double(b.x() - a.x()), double(b.y() - a.y())); }

double PathLength(const QList<QPoint>& p, qsizetype from, qsizetype to) {
  double length = 0;
  for (qsizetype i = from + 1; i <= to; ++i) length += Distance(p[i - 1], p[i]);
  return length;
}

// A part of a stroke is straight when the line between its ends is nearly as long as the path.
bool Straight(const QList<QPoint>& p, qsizetype from, qsizetype to, double share) {
  const double path = PathLength(p, from, to);
  // The test for a path above 0 keeps points that all coincide from counting as straight. With a
  // share of 0.85, ends 100 apart on a path of 110 pass, since 93.5 is enough.
  return path > 0 && Distance(p[from], p[to]) >= share * path;
}

// The target carries its area under this name, so a search up the parents finds it. It holds one
// area: a second one made for the same target takes the first one's place.
const char kAreaProperty[] = "lxGestureArea";

}  // namespace

// The names must stay in lower case, because GestureByName lowers its input before comparing.
static const QList<std::pair<QString, int>>& GestureNames() {
  static const QList<std::pair<QString, int>> names = {
      {QStringLiteral("left"), sgiLeft},
      {QStringLiteral("right"), sgiRight},
      {QStringLiteral("up"), sgiUp},
      {QStringLiteral("down"), sgiDown},
      {QStringLiteral("check"), sgiCheck},
      {QStringLiteral("semicircleleft"), sgiSemiCircleLeft},
      {QStringLiteral("semicircleright"), sgiSemiCircleRight},
      {QStringLiteral("chevrondown"), sgiChevronDown}};
  return names;
}

QString GestureIdent(int gesture) {
  static const QList<std::pair<int, QString>> idents = {
      {sgiLeft, QStringLiteral("sgiLeft")},
      {sgiRight, QStringLiteral("sgiRight")},
      {sgiUp, QStringLiteral("sgiUp")},
      {sgiDown, QStringLiteral("sgiDown")},
      {sgiCheck, QStringLiteral("sgiCheck")},
      {sgiSemiCircleLeft, QStringLiteral("sgiSemiCircleLeft")},
      {sgiSemiCircleRight, QStringLiteral("sgiSemiCircleRight")},
      {sgiChevronDown, QStringLiteral("sgiChevronDown")}};
  for (const auto& [id, text] : idents)
    if (id == gesture) return text;
  return QString();
}

int GestureByName(const QString& name) {
  const QString n = name.trimmed().toLower();
  const QList<std::pair<QString, int>>& names = GestureNames();
  for (const auto& [text, id] : names)
    if (n == text) return id;
  bool ok = false;
  const int id = n.toInt(&ok);
  if (!ok) return sgiNoGesture;
  // A number counts only when it is an id of the table: "24" gives sgiCheck, "5" gives
  // sgiNoGesture.
  for (const auto& entry : names)
    if (entry.second == id) return id;
  return sgiNoGesture;
}

// The order of the tests matters: straight strokes are taken first, then the "V", then the
// semicircles. Screen y grows downwards, so the lowest point has the largest y.
int RecogniseStroke(const QList<QPoint>& points) {
  if (points.size() < 2) return sgiNoGesture;
  int left = points[0].x(), right = left, top = points[0].y(), bottom = top;
  qsizetype lowest = 0, leftmost = 0, rightmost = 0;
  for (qsizetype i = 0; i < points.size(); ++i) {
    const QPoint& q = points[i];
    if (q.x() < left) left = q.x(), leftmost = i;
    if (q.x() > right) right = q.x(), rightmost = i;
    top = std::min(top, q.y());
    if (q.y() > bottom) bottom = q.y(), lowest = i;
  }
  const int width = right - left, height = bottom - top;
  // The larger side of the stroke's bounding box counts, not its path: a long scribble within 30
  // by 30 pixels is no gesture.
  if (std::max(width, height) < kMinimumStroke) return sgiNoGesture;
  const qsizetype last = points.size() - 1;
  const QPoint s = points.first(), e = points.last();

  if (Straight(points, 0, last, 0.85)) {
    const int dx = e.x() - s.x(), dy = e.y() - s.y();
    // An exact diagonal counts as horizontal: dx 50 and dy 50 give sgiRight.
    if (std::abs(dx) >= std::abs(dy)) return dx > 0 ? sgiRight : sgiLeft;
    return dy > 0 ? sgiDown : sgiUp;
  }

  // A "V" from left to right: down to its lowest point, then up, each arm nearly straight.
  if (lowest > 0 && lowest < last) {
    const QPoint& v = points[lowest];
    // Both arms must span a third of the height, and the lowest point must lie strictly between
    // the ends, which rules out a "V" drawn from right to left.
    const bool arms = v.y() - s.y() >= height / 3 && v.y() - e.y() >= height / 3 && s.x() < v.x() && v.x() < e.x();
    if (arms && Straight(points, 0, lowest, 0.8) && Straight(points, lowest, last, 0.8)) {
      const double leftArm = Distance(s, v), rightArm = Distance(v, e);
      // From (0,60) by (30,100) to (90,20) the arms are 50 and 100 long; 100 reaches 1.5 * 50 =
      // 75, so it is a check. A right arm of 60 would make it a chevron.
      return rightArm >= 1.5 * leftArm ? sgiCheck : sgiChevronDown;
    }
  }

  // A semicircle: its ends one above the other, its middle bulging to one side.
  const int reach = std::max(height / 4, kMinimumStroke / 4);
  if (std::abs(e.y() - s.y()) >= height / 2) {
    const int nearLeft = std::min(s.x(), e.x()), nearRight = std::max(s.x(), e.x());
    // The bulge is measured from the end nearer to it. With height 100 the reach is 25: ends at x
    // 50 and 55 with the leftmost point at 20 bulge by 30, enough for the left semicircle.
    const bool bulgesLeft = leftmost > 0 && leftmost < last && nearLeft - left >= reach;
    const bool bulgesRight = rightmost > 0 && rightmost < last && right - nearRight >= reach;
    // A stroke that bulges to both sides, like an S, matches neither line.
    if (bulgesLeft && !bulgesRight) return sgiSemiCircleLeft;
    if (bulgesRight && !bulgesLeft) return sgiSemiCircleRight;
  }
  return sgiNoGesture;
}

GestureArea::GestureArea(QWidget* target, std::initializer_list<int> gestures)
    : GestureArea(target, QList<int>(gestures)) {}

// The target must not be null: it becomes the area's parent, which deletes it, and takes the
// property at once.
GestureArea::GestureArea(QWidget* target, const QList<int>& gestures)
    : QObject(target), target_(target), gestures_(gestures) {
  target->setProperty(kAreaProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

GestureArea::~GestureArea() {
  if (active_ && qApp) qApp->removeEventFilter(this);
}

// Finds inactive areas too, unlike InnermostActive.
GestureArea* GestureArea::Of(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    const QVariant v = w->property(kAreaProperty);
    if (v.isValid())
      if (auto* area = qobject_cast<GestureArea*>(v.value<QObject*>())) return area;
  }
  return nullptr;
}

void GestureArea::setActive(bool on) {
  // Without an application object nothing changes and active() keeps its value, so the call has to
  // be made again once there is one.
  if (on == active_ || !qApp) return;
  active_ = on;
  // A half-drawn stroke is dropped, so a release after switching cannot complete it.
  stroking_ = false;
  stroke_.clear();
  // The strokes are watched at the application, so that presses over any child of the target count and
  // still reach that child.
  if (on) qApp->installEventFilter(this);
  else qApp->removeEventFilter(this);
}

bool GestureArea::Inject(int gesture) {
  if (!gestures_.contains(gesture)) return false;
  emit Gesture(gesture);
  return true;
}

// The innermost active area of a widget: a stroke belongs to it alone, as a control with its own gestures
// takes them from the form around it.
// A press that no widget takes goes on to the widget's parents: the area is chosen once, at the widget the
// press was made on, and kept for the press's copies until the release.
static GestureArea* InnermostActive(QObject* watched) {
  for (auto* w = qobject_cast<QWidget*>(watched); w; w = w->parentWidget()) {
    const QVariant v = w->property(kAreaProperty);
    if (!v.isValid()) continue;
    auto* area = qobject_cast<GestureArea*>(v.value<QObject*>());
    // An inactive area does not block the search: the stroke goes to the next active area further
    // out.
    if (area && area->active()) return area;
  }
  return nullptr;
}

namespace {
// A press is known by its timestamp and global position. The guarded pointer turns null if the
// area is deleted before the release.
struct PressOwner {
  bool set = false;
  quint64 timestamp = 0;
  QPointF global;
  QPointer<GestureArea> area;
};
PressOwner& CurrentPress() {
  static PressOwner press;
  return press;
}
GestureArea* OwnerOfPress(QObject* watched, const QMouseEvent* e) {
  PressOwner& p = CurrentPress();
  // Every active area's filter asks about the same press, and Qt repeats an ignored press for the
  // parents. Only the first asking searches; otherwise the copy sent to the form would find the
  // form's area and start a second stroke there.
  if (!p.set || p.timestamp != e->timestamp() || p.global != e->globalPosition()) {
    p.set = true;
    p.timestamp = e->timestamp();
    p.global = e->globalPosition();
    p.area = InnermostActive(watched);
  }
  return p.area;
}
}  // namespace

bool GestureArea::Inside(QObject* watched) const {
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || !target_) return false;
  // isAncestorOf stops at window borders, so a dialog opened on the target does not count as
  // inside, although it is a child.
  return w == target_ || target_->isAncestorOf(w);
}

bool GestureArea::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (Inside(watched) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
          OwnerOfPress(watched, static_cast<QMouseEvent*>(event)) == this) {
        stroking_ = true;
        stroke_ = {static_cast<QMouseEvent*>(event)->globalPosition().toPoint()};
      }
      break;
    case QEvent::MouseMove:
      if (stroking_ && Inside(watched)) stroke_.append(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      break;
    case QEvent::MouseButtonRelease:
      // Done for any release, before the test for Inside, so the next press is searched for anew.
      CurrentPress().set = false;
      if (stroking_ && Inside(watched)) {
        // Cleared before Inject, so copies of this release sent to parent widgets, and the
        // gesture's handlers, find no stroke under way.
        stroking_ = false;
        stroke_.append(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        const int gesture = RecogniseStroke(stroke_);
        stroke_.clear();
        if (gesture != sgiNoGesture) Inject(gesture);
      }
      break;
    default:
      break;
  }
  // Never consumes an event: the widgets below get their presses, moves and releases as usual.
  return false;
}

// Without an area, 1000x500 at (100,100) becomes 1200x600 at (0,50). In an area of 1100x700 at
// (0,0) without a frame, the width stops at 1100 and the left edge, first 50, moves back to 0.
QRect ZoomInBounds(const QRect& b, const QRect& area, const QMargins& frame) {
  int w = static_cast<int>(b.width() * 1.2), h = static_cast<int>(b.height() * 1.2);
  if (area.isValid()) {
    // No larger than the area holds with the frame, and never smaller than it was.
    const QSize room = area.size().shrunkBy(frame);
    w = std::max(std::min(w, room.width()), b.width());
    h = std::max(std::min(h, room.height()), b.height());
  }
  QRect zoomed(b.left() - (w - b.width()) / 2, b.top() - (h - b.height()) / 2, w, h);
  if (!area.isValid()) return zoomed;
  // The frame moved back inside the area where it would leave it (its top-left corner first).
  const QSize outer = zoomed.size().grownBy(frame);
  // QRect::right() is left + width - 1, hence the + 1. The outer max comes last, so a window
  // larger than the area starts at the area's left edge.
  const int left = std::max(std::min(zoomed.left(), area.right() + 1 - outer.width()), area.left());
  const int top = std::max(std::min(zoomed.top(), area.bottom() + 1 - outer.height()), area.top());
  zoomed.moveTopLeft(QPoint(left, top));
  return zoomed;
}

QRect ZoomOutBounds(const QRect& b, const QSize& minimum) {
  // A window already below the minimum grows to it: 300 wide with a minimum of 400 becomes 400,
  // its left edge 50 further left.
  const int w = std::max(static_cast<int>(b.width() * 0.8), minimum.width());
  const int h = std::max(static_cast<int>(b.height() * 0.8), minimum.height());
  return QRect(b.left() + (b.width() - w) / 2, b.top() + (b.height() - h) / 2, w, h);
}

namespace {
void SetBounds(QWidget* window, const QRect& b) {
  window->move(b.topLeft());
  window->resize(b.size());
}
// pos() and move() mean the frame's corner, size() and resize() the client area. Taking geometry()
// here would shift a framed window with each zoom.
QRect BoundsOf(const QWidget* window) { return QRect(window->pos(), window->size()); }
}  // namespace

// A zoom is the person's order: where the window then stands is where it was put (WindowChecks.h).
void ZoomWindowIn(QWidget* window) {
  SetBounds(window, ZoomInBounds(BoundsOf(window), WorkArea(), FrameMargins(window)));
  ForgetPutPlace(*window);
}
void ZoomWindowOut(QWidget* window, const QSize& minimum) {
  SetBounds(window, ZoomOutBounds(BoundsOf(window), minimum));
  ForgetPutPlace(*window);
}

bool ZoomOrRowGesture(QWidget* window, int gesture, const QSize& minimum, QScrollBar* rows, int rowStep, int lastRow) {
  switch (gesture) {
    case sgiSemiCircleRight:
      ZoomWindowIn(window);
      return true;
    case sgiSemiCircleLeft:
      ZoomWindowOut(window, minimum);
      return true;
    case sgiDown:
    case sgiUp:
      if (!rows) return false;
      // The bar's value is taken as a row number. A negative lastRow is raised to 0 because
      // std::clamp needs ordered limits.
      rows->setValue(std::clamp(rows->value() + (gesture == sgiDown ? rowStep : -rowStep), 0, std::max(0, lastRow)));
      return true;
    default:
      return false;
  }
}

QLabel* GestureHintPicture(QWidget* parent, const QString& hint) {
  auto* l = new QLabel(QStringLiteral("☝"), parent);
  l->setToolTip(hint);
  l->setStatusTip(hint);
  // Set before adjustSize, since the font size decides how large the label becomes.
  l->setStyleSheet(QStringLiteral("font-size: 20px; color: #4a7;"));
  l->adjustSize();
  l->hide();
  return l;
}

}  // namespace lx::ui
