/*
 * Moves widgets by watching a panel's mouse events through an event filter, and places a floating
 * panel over a room widget when it is shown. The drag remembers where the pointer and the moved
 * widget were at the press, and reports the final position through Dropped. The room helper
 * listens to that signal to learn whether the panel still belongs in its room. The filters return
 * false, so the panel goes on handling its own events.
 */
#include "ui/PanelDrag.h"

#include <QLayout>
#include <QMouseEvent>
#include <QWidget>

#include "ui/WindowPlace.h"

namespace lx::ui {

PanelDrag::PanelDrag(QWidget* panel, QWidget* moved) : QObject(panel), panel_(panel), moved_(moved ? moved : panel) {
  panel_->installEventFilter(this);
}

bool PanelDrag::eventFilter(QObject* watched, QEvent* event) {
  // moved_ becomes null when the moved widget is destroyed before the panel.
  if (watched != panel_ || !moved_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() == Qt::LeftButton) {
        dragging_ = true;
        pressAt_ = e->globalPosition().toPoint();
        origin_ = moved_->pos();
      }
      break;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      // Reckoned from the press, not from the last move, so no error adds up: origin (100,50),
      // press (400,300) and pointer (430,290) give (130,40).
      if (dragging_ && (e->buttons() & Qt::LeftButton)) moved_->move(origin_ + e->globalPosition().toPoint() - pressAt_);
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (dragging_ && e->button() == Qt::LeftButton) {
        dragging_ = false;
        moved_->move(origin_ + e->globalPosition().toPoint() - pressAt_);
        emit Dropped(moved_->pos());
      }
      break;
    }
    default:
      break;
  }
  return false;
}

PanelDrag* DragWithMouse(QWidget* panel, QWidget* moved) { return new PanelDrag(panel, moved); }

namespace {

class RoomForPanel : public QObject {
 public:
  RoomForPanel(QWidget* panel, QWidget* room) : QObject(panel), panel_(panel), room_(room) {
    room_->setFixedWidth(panel_->width());
    room_->setMinimumHeight(panel_->height());
    room_->hide();
    panel_->installEventFilter(this);
    // A plain click also ends in Dropped, with the position unchanged, and must not count as a
    // move; once set, moved_ stays set.
    connect(DragWithMouse(panel_), &PanelDrag::Dropped, this, [this](QPoint at) { moved_ |= at != room_->pos(); });
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      room_->show();
      QWidget* form = panel_->parentWidget();
      // The layout has to place the room that was just shown before its position is read below.
      if (form->layout()) form->layout()->activate();
      const QRect at = moved_ ? panel_->geometry() : QRect(room_->pos(), panel_->size());
      panel_->setGeometry(InsideArea(at, panel_->size(), form->rect()));
    } else if (event->type() == QEvent::Hide && panel_->isHidden()) {
      room_->hide();  // hidden itself, not with its window
    }
    return false;
  }

 private:
  QWidget* panel_;
  QWidget* room_;
  bool moved_ = false;
};

}  // namespace

void OpenInRoom(QWidget* panel, QWidget* room) { new RoomForPanel(panel, room); }

}  // namespace lx::ui
