#pragma once
// Sliding a panel open or closed: the panel grows or shrinks in small steps (so many pixels in width and in
// height per step, one step per timer tick) until it passes its end size. An open slide shows the panel
// first; a close slide can hide it at the end. A new slide stops the one running. With no tick interval
// (0) the panel takes its end size at once, for scripted runs.
//
//   slide_ = new lx::ui::PanelSlide(Phaibun, 4, 1);
//   slide_->Open({6, 6}, {654, 107}, [this] { SGmokuhyou->setFocus(); });
#include <QObject>
#include <QSize>

#include <functional>

class QTimer;
class QWidget;

namespace lx::ui {

class PanelSlide : public QObject {
  Q_OBJECT

 public:
  // `widthStep` and `heightStep` pixels per tick of `intervalMs` milliseconds.
  PanelSlide(QWidget* panel, int widthStep, int heightStep, int intervalMs = 2);

  void setInterval(int ms) { intervalMs_ = ms; }
  void setSteps(int widthStep, int heightStep) { widthStep_ = widthStep; heightStep_ = heightStep; }
  // Shows the panel and grows it from `from` to `to`; `done` runs when it is reached.
  void Open(QSize from, QSize to, std::function<void()> done = {});
  // Shrinks it from `from` to `to`, then hides it when `hide` is set; `done` runs after.
  void Close(QSize from, QSize to, bool hide, std::function<void()> done = {});
  bool running() const;

 private:
  void Start(QSize from, QSize to, bool hide, std::function<void()> done);
  void Step();
  void Finish();
  void Apply(QSize size);

  QWidget* panel_;
  QTimer* timer_;
  int widthStep_, heightStep_, intervalMs_;
  QSize now_, target_;
  bool hideAtEnd_ = false;
  std::function<void()> done_;
};

// The property a panel carries while it slides (true), for checks of what a window shows: a panel in motion is
// not yet at the size a person reads it at.
inline constexpr char kSlidingProperty[] = "lxSliding";

// One step towards `target`: each side moved by its step, never past the target.
QSize SlideStep(QSize now, QSize target, int widthStep, int heightStep);

}  // namespace lx::ui
