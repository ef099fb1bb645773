#pragma once
// Touch gestures by the ids the suite's forms use: left 1, right 2, up 3, down 4, check 24, chevron down 32.
// A stroke drawn over a watched widget (a finger on a touch screen, or the left mouse button) is recognised
// when it ends and reported by its id; tests call a form's gesture handler with an id directly.
//
//   lx::ui::WatchGestures(Pgesture1, [this](int id) { Pgesture1Gesture(id); });
#include <QList>
#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

namespace lx::ui {

inline constexpr int kGestureNone = 0;
inline constexpr int kGestureLeft = 1;
inline constexpr int kGestureRight = 2;
inline constexpr int kGestureUp = 3;
inline constexpr int kGestureDown = 4;
inline constexpr int kGestureCheck = 24;
inline constexpr int kGestureChevronDown = 32;

// The gesture of a stroke (its points in order), kGestureNone when it is too short or none of the shapes:
// a straight stroke is a swipe in its direction; a stroke that goes down to a lowest point and up again is
// a check when its second arm is clearly longer than its first, else a chevron down.
int RecogniseStroke(const QList<QPoint>& points);

class GestureWatcher : public QObject {
  Q_OBJECT

 public:
  GestureWatcher(QWidget* widget, std::function<void(int)> onGesture);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(int)> onGesture_;
  QList<QPoint> stroke_;
  bool drawing_ = false;
};

// Installs a watcher on `widget` (owned by it) that reports each recognised gesture.
GestureWatcher* WatchGestures(QWidget* widget, std::function<void(int)> onGesture);

}  // namespace lx::ui
