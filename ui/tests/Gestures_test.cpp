// Touch gestures: strokes recognised by shape, areas that report only their gestures and only in touch
// mode, zooming that keeps the centre; the list painter's shading and the grid rescaling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>

#include "ui/Gestures.h"
#include "ui/GridPainter.h"
#include "ui/GridScroll.h"
#include "ui/WindowPlace.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

using lx::ui::testing::App;

QList<QPoint> Line(QPoint from, QPoint to, int steps = 10) {
  QList<QPoint> p;
  for (int i = 0; i <= steps; ++i)
    p.append(from + (to - from) * i / steps);
  return p;
}

QList<QPoint> Join(QList<QPoint> a, const QList<QPoint>& b) {
  a.append(b.mid(1));
  return a;
}

QList<QPoint> Arc(bool bulgeLeft) {
  QList<QPoint> p;
  for (int deg = -90; deg <= 90; deg += 10) {
    const double r = deg * 3.14159265 / 180.0;
    const int x = static_cast<int>(100 * std::cos(r));
    p.append(QPoint(200 + (bulgeLeft ? -x : x), 200 + static_cast<int>(100 * std::sin(r))));
  }
  return p;
}

TEST(GesturesTest, StrokesAreRecognisedByTheirShape) {
  const struct {
    const char* what;
    QList<QPoint> stroke;
    int gesture;
  } cases[] = {
      {"swipe right", Line({10, 100}, {210, 110}), sgiRight},
      {"swipe left", Line({210, 100}, {10, 95}), sgiLeft},
      {"swipe up", Line({100, 300}, {105, 50}), sgiUp},
      {"swipe down", Line({100, 50}, {90, 300}), sgiDown},
      {"check", Join(Line({10, 100}, {50, 150}), Line({50, 150}, {200, 0})), sgiCheck},
      {"chevron down", Join(Line({10, 50}, {100, 150}), Line({100, 150}, {190, 50})), sgiChevronDown},
      {"semicircle left", Arc(true), sgiSemiCircleLeft},
      {"semicircle right", Arc(false), sgiSemiCircleRight},
      {"a tap", Line({100, 100}, {105, 103}), sgiNoGesture},
      {"a scribble", Join(Join(Line({0, 0}, {100, 100}), Line({100, 100}, {0, 100})), Line({0, 100}, {100, 0})),
       sgiNoGesture},
  };
  for (const auto& c : cases) EXPECT_EQ(RecogniseStroke(c.stroke), c.gesture) << c.what;
}

TEST(GesturesTest, NamesAndIds) {
  EXPECT_EQ(GestureByName(QStringLiteral("Check")), sgiCheck);
  EXPECT_EQ(GestureByName(QStringLiteral("semicircleright")), sgiSemiCircleRight);
  EXPECT_EQ(GestureByName(QStringLiteral("32")), sgiChevronDown);
  EXPECT_EQ(GestureByName(QStringLiteral("7")), sgiNoGesture);
  EXPECT_EQ(GestureByName(QStringLiteral("wave")), sgiNoGesture);
}

void Drag(QWidget* w, const QList<QPoint>& stroke) {
  auto send = [w](QEvent::Type type, QPoint at) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  send(QEvent::MouseButtonPress, stroke.first());
  for (const QPoint& p : stroke.mid(1, stroke.size() - 2)) send(QEvent::MouseMove, p);
  send(QEvent::MouseButtonRelease, stroke.last());
}

TEST(GesturesTest, AnAreaReportsItsOwnGesturesDrawnOverItsChildrenOnlyWhenActive) {
  App();
  QWidget form;
  form.resize(400, 400);
  auto* panel = new QWidget(&form);
  panel->setGeometry(0, 0, 400, 400);
  QWidget other;
  other.resize(400, 400);
  GestureArea area(&form, {sgiRight, sgiCheck});
  QList<int> got;
  QObject::connect(&area, &GestureArea::Gesture, [&](int g) { got.append(g); });
  EXPECT_EQ(GestureArea::Of(panel), &area);
  EXPECT_EQ(GestureArea::Of(&other), nullptr);

  Drag(panel, Line({10, 100}, {300, 100}));
  EXPECT_TRUE(got.isEmpty()) << "inactive outside touch mode";
  area.setActive(true);
  Drag(panel, Line({10, 100}, {300, 100}));
  Drag(panel, Line({300, 100}, {10, 100}));  // left: not listened to
  Drag(&other, Line({10, 100}, {300, 100}));  // another window
  EXPECT_EQ(got, QList<int>({sgiRight}));
  EXPECT_TRUE(area.Inject(sgiCheck));
  EXPECT_FALSE(area.Inject(sgiDown));
  EXPECT_EQ(got, QList<int>({sgiRight, sgiCheck}));
}

TEST(GesturesTest, AStrokeOverAControlWithItsOwnActiveAreaIsThatAreasAlone) {
  App();
  QWidget form;
  form.resize(400, 400);
  auto* picture = new QWidget(&form);
  picture->setGeometry(0, 0, 400, 200);
  GestureArea outer(&form, {sgiDown});
  GestureArea inner(picture, {sgiDown});
  QList<int> outerGot, innerGot;
  QObject::connect(&outer, &GestureArea::Gesture, [&](int g) { outerGot.append(g); });
  QObject::connect(&inner, &GestureArea::Gesture, [&](int g) { innerGot.append(g); });
  outer.setActive(true);
  inner.setActive(true);
  Drag(picture, Line({100, 10}, {100, 190}));
  EXPECT_EQ(innerGot, QList<int>({sgiDown}));
  EXPECT_TRUE(outerGot.isEmpty());
  inner.setActive(false);  // an inactive inner area leaves the stroke to the form
  Drag(picture, Line({100, 10}, {100, 190}));
  EXPECT_EQ(outerGot, QList<int>({sgiDown}));
  EXPECT_EQ(GestureIdent(sgiSemiCircleLeft), u"sgiSemiCircleLeft");
  EXPECT_TRUE(GestureIdent(7).isEmpty());
}

TEST(GesturesTest, ZoomingKeepsTheCentreAndNeverShrinksBelowTheDesignSize) {
  EXPECT_EQ(ZoomInBounds(QRect(300, 200, 1001, 583)), QRect(200, 142, 1201, 699));
  EXPECT_EQ(ZoomOutBounds(QRect(300, 200, 1002, 583), QSize(1002, 583)), QRect(300, 200, 1002, 583));
  EXPECT_EQ(ZoomOutBounds(QRect(100, 100, 1500, 800), QSize(1002, 583)), QRect(250, 180, 1200, 640));
}

// On a screen of 1280x800, a window of 913x566 at 183,117 with a title bar zoomed in three times keeps its frame
// on the screen: it grows as far as the screen holds and is moved back onto it; one that fits grows by 1.2.
TEST(GesturesTest, ZoomingInKeepsTheFrameInsideTheScreen) {
  const QRect screen(0, 0, 1280, 800);
  const QMargins frame(1, 24, 1, 1);
  QRect b(183, 117, 913, 566);
  b = ZoomInBounds(b, screen, frame);
  EXPECT_EQ(b, QRect(92, 61, 1095, 679));  // fits: times 1.2 about the centre
  for (int i = 0; i < 2; ++i) {
    b = ZoomInBounds(b, screen, frame);
    EXPECT_TRUE(screen.contains(QRect(b.topLeft(), b.size().grownBy(frame)))) << i;
  }
  EXPECT_EQ(b, QRect(0, 0, 1278, 775));
  // A window larger than the screen (headless sizes) is not made smaller by zooming in.
  EXPECT_EQ(ZoomInBounds(QRect(0, 0, 1400, 900), screen, frame).size(), QSize(1400, 900));
}

// A shown window zoomed in three times stays inside the screen's work area with its frame wherever it runs
// (headless too: the offscreen screen is smaller than a desktop), and zoomed out comes back to its created size.
TEST(GesturesTest, AZoomedWindowStaysInsideTheWorkAreaHeadlessToo) {
  App();
  const QRect area = WorkArea();
  ASSERT_TRUE(area.isValid());
  QWidget window;
  const QSize created(area.width() * 3 / 4, area.height() * 3 / 4);
  window.resize(created);
  window.move(area.topLeft() + QPoint(area.width() / 8, area.height() / 8));
  window.show();
  QApplication::processEvents();
  for (int i = 0; i < 3; ++i) ZoomWindowIn(&window);
  QApplication::processEvents();
  const QRect frame(window.pos(), window.size().grownBy(FrameMargins(&window)));
  EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
  EXPECT_GT(window.width(), created.width());
  for (int i = 0; i < 4; ++i) ZoomWindowOut(&window, created);
  EXPECT_EQ(window.size(), created);
}

TEST(GridPainterTest, ShadesEveryOtherRowAndRescalesColumnsRowsAndAPlacedGrid) {
  App();
  ShadedRowPainter odd(ShadedRows::Odd, nullptr), even(ShadedRows::Even, nullptr);
  EXPECT_FALSE(odd.Shaded(0));
  EXPECT_TRUE(odd.Shaded(1));
  EXPECT_TRUE(even.Shaded(0));
  EXPECT_FALSE(even.Shaded(3));

  QWidget form;
  QStandardItemModel model(3, 4);
  model.setItem(1, 0, new QStandardItem(QStringLiteral("1")));
  model.setItem(1, 1, new QStandardItem(QStringLiteral("ガイド")));
  auto* grid = new QTableView(&form);
  grid->setModel(&model);
  grid->setGeometry(0, 0, 845, 441);
  for (int c = 0; c < 4; ++c) grid->setColumnWidth(c, 32);
  PaintRowsShaded(grid, ShadedRows::Odd);

  // A shaded row's cell is filled with the list colour.
  QImage image(200, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 40);
    option.palette = grid->palette();
    option.font = grid->font();
    grid->itemDelegate()->paint(&p, option, model.index(1, 3));
  }
  EXPECT_EQ(QColor(image.pixel(150, 30)), kListShade);

  EXPECT_EQ(ScaledWidths({32, 79, 227}, 1.5), QList<int>({48, 118, 340}));
  RescaleGrid(grid, QSize(845, 441), {32, 79}, 20, 1.5, 0.5);
  EXPECT_EQ(grid->columnWidth(0), 48);
  EXPECT_EQ(grid->columnWidth(1), 118);
  EXPECT_EQ(grid->columnWidth(3), 48) << "a column without a width keeps its design width, scaled";
  EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 10);
  EXPECT_EQ(grid->size(), QSize(1267, 220));
  RescaleGrid(grid, QSize(845, 441), {32, 79}, 20, 1.0, 1.0);
  EXPECT_EQ(grid->columnWidth(3), 32) << "sizing back gives the design";
  // Forms that take the nearest integer: 79 x 1.25 = 98.75 gives 99, 18 x 1.25 = 22.5 gives 23.
  EXPECT_EQ(Scaled(79, 1.25, ScaleRounding::Nearest), 99);
  RescaleGrid(grid, QSize(845, 441), {32, 79}, 18, 1.25, 1.25, ScaleRounding::Nearest);
  EXPECT_EQ(grid->columnWidth(1), 99);
  EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 23);
  EXPECT_EQ(grid->size(), QSize(1056, 551));
}

// The first row and column shown, in both scroll modes; settings past the ends are clamped.
TEST(GridScrollTest, TopRowAndLeftColumn) {
  App();
  for (const auto mode : {QAbstractItemView::ScrollPerItem, QAbstractItemView::ScrollPerPixel}) {
    QWidget form;
    QStandardItemModel model(200, 30);
    auto* grid = new QTableView(&form);
    grid->setModel(&model);
    grid->setGeometry(0, 0, 400, 300);
    grid->setVerticalScrollMode(mode);
    grid->setHorizontalScrollMode(mode);
    for (int c = 0; c < 30; ++c) grid->setColumnWidth(c, 50);
    for (int r = 0; r < 200; ++r) grid->setRowHeight(r, 20);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(TopRow(grid), 0);
    SetTopRow(grid, 10);
    EXPECT_EQ(TopRow(grid), 10) << mode;
    SetTopRow(grid, -5);
    EXPECT_EQ(TopRow(grid), 0);
    SetTopRow(grid, 500);
    EXPECT_GT(TopRow(grid), 170);  // the last screenful
    EXPECT_LT(TopRow(grid), 200);
    SetLeftCol(grid, 9);
    EXPECT_EQ(LeftCol(grid), 9) << mode;
    SetLeftCol(grid, 0);
    EXPECT_EQ(LeftCol(grid), 0);
  }
}

}  // namespace
}  // namespace lx::ui
