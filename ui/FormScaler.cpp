#include "ui/FormScaler.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLayout>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "ui/ColumnHeadings.h"

namespace lx::ui {
namespace {

QFont Scaled(const QFont& design, double f) {
  QFont font = design;
  if (design.pointSizeF() > 0) {
    font.setPointSizeF(std::max(1.0, design.pointSizeF() * f));
  } else if (design.pixelSize() > 0) {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(design.pixelSize() * f))));
  }
  return font;
}

int Times(int v, double f) { return static_cast<int>(std::lround(v * f)); }

// A control the form places by hand: its parent has no layout. Qt's own parts that their control places (a
// page control's pages and tabs, a scroll area's view, a combo box's field) follow their control instead:
// their geometry before the form was first laid out is no design. So do the headings of a heading strip, which
// stand over their columns wherever these are.
bool PlacedByHand(const QWidget* w) {
  const QWidget* p = w->parentWidget();
  if (!p || p->layout() || w->objectName().startsWith(QLatin1String("qt_"))) return false;
  return !qobject_cast<const ColumnHeadings*>(p) && !qobject_cast<const QTabWidget*>(p) && !qobject_cast<const QTabBar*>(p) &&
         !qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QComboBox*>(p) && !qobject_cast<const QAbstractSpinBox*>(p) && !qobject_cast<const QSplitter*>(p);
}

}  // namespace

FormScaler::FormScaler(QWidget* form, QSize designSize)
    : QObject(form), form_(form), design_(designSize.isEmpty() ? form->size() : designSize) {
  // A form its code never sized would open at the size its contents hint, and everything on it would be
  // scaled down from the design: it opens at its design size instead, the room its contents ask included.
  if (!form->testAttribute(Qt::WA_Resized)) {
    design_ = design_.expandedTo(form->sizeHint());
    form->resize(design_);
  }
  formFont_ = form_->font();
  Rescan();
  endOfResize_.setSingleShot(true);
  endOfResize_.setInterval(kEndOfResizeMs);
  connect(&endOfResize_, &QTimer::timeout, this, &FormScaler::FinishResize);
  form_->installEventFilter(this);
}

void FormScaler::Record(QWidget* w) {
  Design d;
  d.widget = w;
  d.geometry = w->geometry();
  d.placed = PlacedByHand(w);
  d.ownFont = w->testAttribute(Qt::WA_SetFont);
  d.font = w->font();
  // Values now are design values divided by the factors in force.
  if (horizontal_ != 1.0 || vertical_ != 1.0) {
    d.geometry = QRect(Times(d.geometry.x(), 1 / horizontal_), Times(d.geometry.y(), 1 / vertical_),
                       Times(d.geometry.width(), 1 / horizontal_), Times(d.geometry.height(), 1 / vertical_));
    d.font = Scaled(d.font, 1 / std::min(horizontal_, vertical_));
  }
  controls_.append(d);
}

void FormScaler::Rescan() {
  QHash<QWidget*, bool> known;
  for (const Design& d : controls_) {
    if (d.widget) known.insert(d.widget, true);
  }
  controls_.erase(std::remove_if(controls_.begin(), controls_.end(), [](const Design& d) { return !d.widget; }),
                  controls_.end());
  for (QWidget* w : form_->findChildren<QWidget*>()) {
    if (!w->isWindow() && !known.contains(w)) Record(w);
  }
}

void FormScaler::Apply() {
  const double f = std::min(horizontal_, vertical_);
  form_->setFont(Scaled(formFont_, f));
  for (const Design& d : controls_) {
    if (!d.widget) continue;
    if (d.ownFont) d.widget->setFont(Scaled(d.font, f));
    if (d.placed) {
      d.widget->setGeometry(Times(d.geometry.x(), horizontal_), Times(d.geometry.y(), vertical_),
                            Times(d.geometry.width(), horizontal_), Times(d.geometry.height(), vertical_));
    }
  }
}

void FormScaler::FinishResize() {
  endOfResize_.stop();
  emit ExitResize(horizontal_, vertical_);
}

bool FormScaler::eventFilter(QObject* watched, QEvent* event) {
  if (watched == form_ && event->type() == QEvent::Resize && !design_.isEmpty()) {
    horizontal_ = static_cast<double>(form_->width()) / design_.width();
    vertical_ = static_cast<double>(form_->height()) / design_.height();
    Apply();
    endOfResize_.start();
  }
  return false;
}

}  // namespace lx::ui
