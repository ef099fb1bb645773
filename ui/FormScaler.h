#pragma once
// Form scaling: a form's controls and fonts follow the window's size.
//
// The form is laid out for its design size. When the window is resized, every control that is placed by
// hand (its parent has no layout) gets its design geometry times the horizontal and vertical factors, and
// every font (the form's and each control's own) its design size times the smaller factor; controls in
// layouts are placed by their layout. Factors are always taken from the design size, so sizing back gives
// the design exactly.
//
// When the user has finished resizing (no resize for a moment), ExitResize reports the factors; programs
// rescale their grid column widths there.
//
//   auto* scaler = new lx::ui::FormScaler(this, QSize(957, 612));
//   connect(scaler, &lx::ui::FormScaler::ExitResize, this, &TMainForm::FormExitResize);
#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>

class QWidget;

namespace lx::ui {

class FormScaler : public QObject {
  Q_OBJECT

 public:
  // `designSize` empty: the form's size now. A form its code has not sized yet is given the design size, grown
  // to the room its contents ask, so that it opens at its design size. Create it after the controls are built.
  explicit FormScaler(QWidget* form, QSize designSize = QSize());

  // Takes in controls created since (their geometry and fonts now count as design values at factor 1).
  void Rescan();

  double horizontal() const { return horizontal_; }
  double vertical() const { return vertical_; }
  QSize designSize() const { return design_; }

  // Reports the end of a resize at once instead of after the pause.
  void FinishResize();

  // The pause after the last resize that ends a resize, in milliseconds.
  static constexpr int kEndOfResizeMs = 200;

 signals:
  void ExitResize(double horizontal, double vertical);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Design {
    QPointer<QWidget> widget;
    QRect geometry;
    bool placed = false;   // placed by hand: its geometry scales
    bool ownFont = false;  // has its own font: its size scales
    QFont font;
  };
  void Record(QWidget* w);
  void Apply();

  QWidget* form_;
  QSize design_;
  QFont formFont_;
  QList<Design> controls_;
  double horizontal_ = 1.0;
  double vertical_ = 1.0;
  QTimer endOfResize_;
};

}  // namespace lx::ui
