#include "windows/frame/FloatingPanel.h"

#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QRect>
#include <QWidget>

#include <algorithm>

namespace lx::frame {

namespace {

constexpr int kMargin = 8;
constexpr int kLeastWidth = 480;  // a line of notes reads whole at this width

// At the parent's foot, centred; the height the panel needs at its width, within the parent.
QRect FloatingPlace(const QWidget* panel, QSize parent) {
  const int width = std::min(std::max(0, parent.width() - 2 * kMargin), std::max(panel->sizeHint().width(), kLeastWidth));
  const int wanted = panel->hasHeightForWidth() ? panel->heightForWidth(width) : panel->sizeHint().height();
  const int height = std::min(std::max(0, parent.height() - 2 * kMargin), wanted);
  return {(parent.width() - width) / 2, parent.height() - kMargin - height, width, height};
}

class Placer : public QObject {
 public:
  explicit Placer(QWidget* panel) : QObject(panel), panel_(panel) {
    panel->installEventFilter(this);
    if (QWidget* parent = panel->parentWidget()) parent->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool shown = watched == panel_ && event->type() == QEvent::Show;
    const bool resized = watched != panel_ && event->type() == QEvent::Resize && panel_->isVisible();
    if (shown || resized) Place();
    return false;
  }

 private:
  void Place() {
    const QWidget* parent = panel_->parentWidget();
    if (!parent) return;
    panel_->setGeometry(FloatingPlace(panel_, parent->size()));
    panel_->raise();
  }

  QWidget* panel_;
};

}  // namespace

void FloatInParent(QWidget* panel) {
  if (QWidget* parent = panel->parentWidget(); parent && parent->layout()) parent->layout()->removeWidget(panel);
  // Over the controls it covers: its own background and, where it has none, a raised frame.
  panel->setAutoFillBackground(true);
  if (auto* frame = qobject_cast<QFrame*>(panel); frame && frame->frameShape() == QFrame::NoFrame)
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  new Placer(panel);
}

}  // namespace lx::frame
