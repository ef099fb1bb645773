#pragma once
// A picture stretched over the whole of a widget, drawn in place of the widget's own background (the
// widget's children are drawn over it). Without a picture the widget draws as before.
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

namespace lx::ui {

// Reads a picture file for a place of `place` pixels that it is stretched over: a picture larger than the
// place is scaled at the read (QImageReader::setScaledSize) to the smallest size, in its own proportions,
// that still covers the place, so that a small file of a huge picture never decodes whole into memory and
// the picture looks as it would at full size. Null when the file is missing or cannot be decoded.
QImage ReadPictureAtSize(const QString& path, const QSize& place);
// The largest size a picture stretched over `place` is shown at: its screen's, or the place's own when larger.
QSize PictureShownSize(const QWidget* place);

class BackgroundPicture : public QObject {
  Q_OBJECT

 public:
  explicit BackgroundPicture(QWidget* place);

  // Loads a picture file (jpg, bmp, png, ...) at the largest size its place is shown at (the place's screen,
  // or the place itself when larger). False when it is missing or cannot be decoded: the place keeps what it
  // showed.
  bool SetPicture(const QString& path);
  void Clear();
  bool hasPicture() const { return !pixmap_.isNull(); }
  QString path() const { return path_; }
  QSize pictureSize() const { return pixmap_.size(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* place_;
  QPixmap pixmap_;
  QString path_;
};

}  // namespace lx::ui
