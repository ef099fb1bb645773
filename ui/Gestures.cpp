#include "ui/Gestures.h"

#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lx::ui {
namespace {

constexpr int kMinimumLength = 30;  // pixels: shorter strokes are taps

}  // namespace

int RecogniseStroke(const QList<QPoint>& points) {
  if (points.size() < 2) return kGestureNone;
  const QPoint start = points.first();
  const QPoint end = points.last();
  qsizetype lowest = 0;
  int left = start.x(), right = start.x(), top = start.y(), bottom = start.y();
  for (qsizetype i = 0; i < points.size(); ++i) {
    const QPoint& p = points[i];
    left = std::min(left, p.x());
    right = std::max(right, p.x());
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
    if (p.y() > points[lowest].y()) lowest = i;
  }
  const int width = right - left, height = bottom - top;
  if (std::max(width, height) < kMinimumLength) return kGestureNone;
  // A V: down to a lowest point inside the stroke, then up again by a good part of the height.
  const QPoint low = points[lowest];
  if (lowest > 0 && lowest < points.size() - 1 && low.y() - start.y() > height / 4 && low.y() - end.y() > height / 4 &&
      end.x() > start.x()) {
    const double first = std::hypot(low.x() - start.x(), low.y() - start.y());
    const double second = std::hypot(end.x() - low.x(), end.y() - low.y());
    return second > first * 1.5 ? kGestureCheck : kGestureChevronDown;
  }
  const int dx = end.x() - start.x(), dy = end.y() - start.y();
  if (std::abs(dx) >= 2 * std::abs(dy) && std::abs(dx) >= kMinimumLength) return dx < 0 ? kGestureLeft : kGestureRight;
  if (std::abs(dy) >= 2 * std::abs(dx) && std::abs(dy) >= kMinimumLength) return dy < 0 ? kGestureUp : kGestureDown;
  return kGestureNone;
}

GestureWatcher::GestureWatcher(QWidget* widget, std::function<void(int)> onGesture)
    : QObject(widget), onGesture_(std::move(onGesture)) {
  widget->setAttribute(Qt::WA_AcceptTouchEvents);
  widget->installEventFilter(this);
}

bool GestureWatcher::eventFilter(QObject* watched, QEvent* event) {
  const auto finish = [this] {
    drawing_ = false;
    const int id = RecogniseStroke(stroke_);
    stroke_.clear();
    if (id != kGestureNone && onGesture_) onGesture_(id);
  };
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() != Qt::LeftButton) break;
      drawing_ = true;
      stroke_ = {e->globalPosition().toPoint()};
      return true;
    }
    case QEvent::MouseMove:
      if (drawing_) stroke_ << static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      break;
    case QEvent::MouseButtonRelease:
      if (drawing_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) finish();
      break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
      auto* e = static_cast<QTouchEvent*>(event);
      if (e->points().isEmpty()) break;
      if (event->type() == QEvent::TouchBegin) {
        drawing_ = true;
        stroke_.clear();
      }
      stroke_ << e->points().first().globalPosition().toPoint();
      if (event->type() == QEvent::TouchEnd) finish();
      return true;
    }
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

GestureWatcher* WatchGestures(QWidget* widget, std::function<void(int)> onGesture) {
  return new GestureWatcher(widget, std::move(onGesture));
}

}  // namespace lx::ui
