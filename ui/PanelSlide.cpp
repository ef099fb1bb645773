/*
 * Animates a panel's size with a timer: each tick brings the size nearer to the target, applies
 * it, and ends the slide once both sides have arrived.
 */
#include "ui/PanelSlide.h"

#include <QTimer>
#include <QWidget>

namespace lx::ui {
namespace {

int Toward(int now, int target, int step) {
  // Without a positive step the side would never arrive and the timer would run on.
  if (step <= 0) return target;
  return now < target ? qMin(now + step, target) : qMax(now - step, target);
}

}  // namespace

// The sides arrive independently: from 6x6 to 654x107 with steps 4 and 1, the height is there
// after 101 ticks and the width after 162.
QSize SlideStep(QSize now, QSize target, int widthStep, int heightStep) {
  return {Toward(now.width(), target.width(), widthStep), Toward(now.height(), target.height(), heightStep)};
}

PanelSlide::PanelSlide(QWidget* panel, int widthStep, int heightStep, int intervalMs)
    : QObject(panel), panel_(panel), timer_(new QTimer(this)), widthStep_(widthStep), heightStep_(heightStep),
      intervalMs_(intervalMs) {
  connect(timer_, &QTimer::timeout, this, &PanelSlide::Step);
}

bool PanelSlide::running() const { return timer_->isActive(); }

void PanelSlide::Open(QSize from, QSize to, std::function<void()> done) {
  Start(from, to, false, std::move(done));
  panel_->show();
}

void PanelSlide::Close(QSize from, QSize to, bool hide, std::function<void()> done) {
  Start(from, to, hide, std::move(done));
}

void PanelSlide::Start(QSize from, QSize to, bool hide, std::function<void()> done) {
  timer_->stop();
  now_ = intervalMs_ <= 0 ? to : from;
  target_ = to;
  hideAtEnd_ = hide;
  // Replaces the callback of a slide that was still running, which is then never called.
  done_ = std::move(done);
  Apply(now_);
  if (now_ == target_) {
    Finish();
    return;
  }
  panel_->setProperty(kSlidingProperty, true);
  timer_->start(intervalMs_);
}

void PanelSlide::Apply(QSize size) {
  // A panel inside a layout follows its maximum size, a free one its own size.
  panel_->setMaximumSize(size);
  // Must follow the new maximum, since a growing panel would otherwise be held at the old one.
  panel_->resize(size);
}

void PanelSlide::Step() {
  now_ = SlideStep(now_, target_, widthStep_, heightStep_);
  Apply(now_);
  if (now_ == target_) Finish();
}

void PanelSlide::Finish() {
  timer_->stop();
  panel_->setProperty(kSlidingProperty, false);
  if (hideAtEnd_) panel_->hide();
  if (done_) {
    // Taken out of the member before the call, so that the callback can start another slide with a
    // callback of its own.
    auto done = std::move(done_);
    done_ = {};
    done();
  }
}

}  // namespace lx::ui
