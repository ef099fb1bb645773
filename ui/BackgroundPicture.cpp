#include "ui/BackgroundPicture.h"

#include <QEvent>
#include <QFileInfo>
#include <QPainter>
#include <QWidget>

namespace lx::ui {

BackgroundPicture::BackgroundPicture(QWidget* place) : QObject(place), place_(place) {
  place_->installEventFilter(this);
}

bool BackgroundPicture::SetPicture(const QString& path) {
  QPixmap p;
  if (path.isEmpty() || !QFileInfo(path).isFile() || !p.load(path)) return false;
  pixmap_ = p;
  path_ = path;
  place_->update();
  return true;
}

void BackgroundPicture::Clear() {
  pixmap_ = QPixmap();
  path_.clear();
  place_->update();
}

bool BackgroundPicture::eventFilter(QObject* watched, QEvent* event) {
  if (watched == place_ && event->type() == QEvent::Paint && !pixmap_.isNull()) {
    QPainter painter(place_);
    painter.drawPixmap(place_->rect(), pixmap_);
    return true;  // the picture stands in for the widget's own background
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace lx::ui
