/*
 * Turns left-button releases and double clicks on a label into signals, after QLabel has handled
 * the event.
 */
#include "ui/ClickLabel.h"

#include <QMouseEvent>

namespace lx::ui {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ClickLabel::setLinkStyle() {
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // A press dragged off the label and released outside it is no click. A double click also ends in
  // a release, so clicked comes both before and after doubleClicked.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  QLabel::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) emit doubleClicked();
}

ClickLabel* LinkLabel(const QString& text, QWidget* parent) {
  auto* l = new ClickLabel(text, parent);
  l->setLinkStyle();
  return l;
}

}  // namespace lx::ui
