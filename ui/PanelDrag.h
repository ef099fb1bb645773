#pragma once
// Dragging a panel (or the window it belongs to) with the mouse: pressing the left button on the panel,
// moving, releasing. The movement is taken in screen coordinates, so the moved widget follows the pointer
// whether it is a control inside a form or a window of its own.
//
//   lx::ui::DragWithMouse(Pclock, this);   // dragging the panel moves the borderless window
#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace lx::ui {

class PanelDrag : public QObject {
  Q_OBJECT

 public:
  // `moved` nullptr: the panel itself moves.
  PanelDrag(QWidget* panel, QWidget* moved = nullptr);

  bool dragging() const { return dragging_; }

 signals:
  // The left button was released after a drag; `position` is the moved widget's new position.
  void Dropped(QPoint position);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* panel_;
  QPointer<QWidget> moved_;
  bool dragging_ = false;
  QPoint pressAt_;  // screen position of the press
  QPoint origin_;   // position of the moved widget at the press
};

// Installs the drag on `panel` (owned by the panel) and returns it.
PanelDrag* DragWithMouse(QWidget* panel, QWidget* moved = nullptr);

// A floating panel that opens in a room its form's layout keeps for it, so that it lies over none of the
// form's controls: `room` is an unnamed widget of the panel's parent placed in that layout, as large as the
// panel, shown only while the panel is (the form's other parts make room meanwhile). The panel is dragged with
// the mouse; once a person has moved it, it opens where it was put, inside its parent.
void OpenInRoom(QWidget* panel, QWidget* room);

}  // namespace lx::ui
