#include "FloatingPanel.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>

#include "ui/PanelDrag.h"
#include "ui/WindowPlace.h"

namespace lx::datamente {

void FloatPanel(QWidget* panel, QPoint at, QSize size) {
  panel->setAutoFillBackground(true);
  if (size.isEmpty()) {
    panel->adjustSize();
    // A child's adjustSize takes its layout's size hint, in which a wrapped text may need a row more at the
    // panel's width: the height for that width is taken as well.
    if (const QLayout* l = panel->layout(); l && l->hasHeightForWidth())
      panel->resize(panel->width(), std::max(panel->height(), l->totalHeightForWidth(panel->width())));
  } else {
    panel->resize(size);
  }
  panel->move(at);
  panel->hide();
  ui::DragWithMouse(panel);
}

void ShowPanel(QWidget* panel) {
  // Inside the dialog, wherever it was placed or dragged before (a dialog smaller than its design size cut off
  // the foot of a panel placed low).
  if (const QWidget* parent = panel->parentWidget())
    panel->setGeometry(ui::InsideArea(panel->geometry(), panel->minimumSizeHint(), parent->rect()));
  panel->show();
  panel->raise();
}

}  // namespace lx::datamente
