#include "ui/Gestures.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QList<QPoint> Line(QPoint from, QPoint to, int steps = 8) {
  QList<QPoint> out;
  for (int i = 0; i <= steps; ++i) out << from + (to - from) * i / steps;
  return out;
}

TEST(Gestures, StrokesAreRecognisedByTheirShape) {
  using namespace lx::ui;
  EXPECT_EQ(RecogniseStroke(Line({200, 100}, {50, 110})), kGestureLeft);
  EXPECT_EQ(RecogniseStroke(Line({50, 100}, {200, 90})), kGestureRight);
  EXPECT_EQ(RecogniseStroke(Line({100, 200}, {105, 40})), kGestureUp);
  EXPECT_EQ(RecogniseStroke(Line({100, 40}, {95, 200})), kGestureDown);
  EXPECT_EQ(RecogniseStroke(Line({10, 10}, {18, 14})), kGestureNone);  // a tap
  EXPECT_EQ(RecogniseStroke(Line({0, 0}, {100, 100})), kGestureNone);  // a diagonal is no shape here
  // A check: a short arm down, a long one up; a chevron: two like arms.
  EXPECT_EQ(RecogniseStroke(Line({0, 60}, {30, 100}) + Line({30, 100}, {130, 0})), kGestureCheck);
  EXPECT_EQ(RecogniseStroke(Line({0, 0}, {50, 80}) + Line({50, 80}, {100, 0})), kGestureChevronDown);
}

TEST(Gestures, AMouseStrokeOverAWatchedWidgetIsReported) {
  QWidget w;
  w.resize(300, 200);
  QList<int> seen;
  lx::ui::WatchGestures(&w, [&](int id) { seen << id; });
  // A drag: the moves carry the pressed button.
  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
  };
  const auto drag = [&](Qt::MouseButton button, int from, int to) {
    send(QEvent::MouseButtonPress, {from, 100}, button, button);
    for (int x = from; x != to; x += (to > from ? 20 : -20)) send(QEvent::MouseMove, {x, 100}, Qt::NoButton, button);
    send(QEvent::MouseButtonRelease, {to, 100}, button, Qt::NoButton);
  };
  drag(Qt::LeftButton, 250, 50);
  drag(Qt::RightButton, 50, 250);  // the right button draws nothing
  EXPECT_EQ(seen, QList<int>{lx::ui::kGestureLeft});
}

}  // namespace
