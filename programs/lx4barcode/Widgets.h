#pragma once
// Small controls of the barcode program's windows.
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

namespace lx::barcode {

// A box and its up-down adjuster. The box's text is what is printed and saved; Enter in the box sets the
// adjuster to the box's leading digits (0 when none); a click on the adjuster shows its position in the box.
class AdjustBox : public QWidget {
  Q_OBJECT
 public:
  AdjustBox(int maximum, QWidget* parent = nullptr);
  QString text() const { return edit->text(); }
  int position() const { return spin->value(); }
  // Box text and adjuster position (set by code, no handler runs).
  void Set(const QString& text, int position);
  void SetBoth(int value) { Set(QString::number(value), value); }
  void EnterPressed();

  QLineEdit* edit;
  QSpinBox* spin;
};

// A barcode drawn by the program's own NW-7 painter, centred, as high as the widget.
class BarcodeSample : public QWidget {
  Q_OBJECT
 public:
  explicit BarcodeSample(QWidget* parent = nullptr);
  void SetText(const QString& text);
  void SetBarHeight(int pixels);
  const QString& text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString text_;
};

}  // namespace lx::barcode
