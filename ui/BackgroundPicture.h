#pragma once
// A picture stretched over the whole of a widget, drawn in place of the widget's own background (the
// widget's children are drawn over it). Without a picture the widget draws as before.
#include <QObject>
#include <QPixmap>
#include <QString>

class QWidget;

namespace lx::ui {

class BackgroundPicture : public QObject {
  Q_OBJECT

 public:
  explicit BackgroundPicture(QWidget* place);

  // Loads a picture file (jpg, bmp, png, ...). False when it is missing or not a picture: the place keeps
  // what it showed.
  bool SetPicture(const QString& path);
  void Clear();
  bool hasPicture() const { return !pixmap_.isNull(); }
  QString path() const { return path_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* place_;
  QPixmap pixmap_;
  QString path_;
};

}  // namespace lx::ui
