/*
 * Draws a picture over a widget by filtering its paint events, so the widget needs no subclass.
 * SetPicture asks PictureShownSize for the size and ReadPictureAtSize for the image, and the
 * filter stretches the stored pixmap to the widget's current rectangle at each paint.
 */
#include "ui/BackgroundPicture.h"

#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace lx::ui {

QImage ReadPictureAtSize(const QString& path, const QSize& place) {
  if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
  QImageReader reader(path);
  const QSize full = reader.size();
  if (full.isValid() && place.isValid() && (full.width() > place.width() || full.height() > place.height())) {
    // The larger ratio covers both sides: 4000x3000 for 1920x1080 gives max(0.48, 0.36) = 0.48,
    // read as 1920x1440. At 1.0 or more the picture is read unscaled.
    const double scale = std::max(double(place.width()) / full.width(), double(place.height()) / full.height());
    if (scale < 1.0)
      reader.setScaledSize(QSize(std::max(1, qRound(full.width() * scale)), std::max(1, qRound(full.height() * scale))));
  }
  return reader.read();
}

QSize PictureShownSize(const QWidget* place) {
  QSize shown = place->size();
  if (const QScreen* screen = place->screen()) shown = shown.expandedTo(screen->size() * screen->devicePixelRatio());
  return shown;
}

BackgroundPicture::BackgroundPicture(QWidget* place) : QObject(place), place_(place) {
  // The widget is also this object's parent, so place_ stays valid for as long as the filter is in
  // use.
  place_->installEventFilter(this);
}

bool BackgroundPicture::SetPicture(const QString& path) {
  QImage image = ReadPictureAtSize(path, PictureShownSize(place_));
  if (image.isNull()) return false;
  pixmap_ = QPixmap::fromImage(std::move(image));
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
