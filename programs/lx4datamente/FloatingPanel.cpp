#include "FloatingPanel.h"

#include <QWidget>

#include "ui/PanelDrag.h"

namespace lx::datamente {

void FloatPanel(QWidget* panel, QPoint at, QSize size) {
  panel->setAutoFillBackground(true);
  if (size.isEmpty()) panel->adjustSize();
  else panel->resize(size);
  panel->move(at);
  panel->hide();
  ui::DragWithMouse(panel);
}

void ShowPanel(QWidget* panel) {
  panel->show();
  panel->raise();
}

}  // namespace lx::datamente
