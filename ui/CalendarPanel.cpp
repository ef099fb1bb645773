/*
 * Builds a calendar above its closing button in a frame and returns pointers to widgets that the
 * frame owns.
 */
#include "ui/CalendarPanel.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/NamedControls.h"

namespace lx::ui {

CalendarPanel MakeCalendarPanel(QWidget* parent, const char* calendarName) {
  CalendarPanel p;
  p.Pcal = Named(new QFrame(parent), "Pcal");
  auto* column = new QVBoxLayout(p.Pcal);
  p.calendar = Named(new QCalendarWidget(p.Pcal), calendarName);
  p.Bcalclose = Named(new QPushButton(QStringLiteral("カレンダー非表示"), p.Pcal), "Bcalclose");
  column->addWidget(p.calendar);
  column->addWidget(p.Bcalclose);
  // Hidden explicitly, so that showing the parent later does not bring the panel up with it.
  p.Pcal->hide();
  QObject::connect(p.Bcalclose, &QPushButton::clicked, p.Pcal, &QWidget::hide);
  return p;
}

}  // namespace lx::ui
