#include "ui/PanelDrag.h"

#include <QMouseEvent>
#include <QWidget>

namespace lx::ui {

PanelDrag::PanelDrag(QWidget* panel, QWidget* moved) : QObject(panel), panel_(panel), moved_(moved ? moved : panel) {
  panel_->installEventFilter(this);
}

bool PanelDrag::eventFilter(QObject* watched, QEvent* event) {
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

}  // namespace lx::ui
