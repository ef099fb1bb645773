#pragma once
// The hidden calendar panel "Pcal" that a window's date fields open: a calendar over the button
// "カレンダー非表示" (Bcalclose), which hides the panel again.
#include "ui/WidgetsFwd.h"

namespace lx::ui {

struct CalendarPanel {
  QFrame* Pcal = nullptr;
  QCalendarWidget* calendar = nullptr;
  QPushButton* Bcalclose = nullptr;
};

// The panel made on `parent`, hidden, its calendar named `calendarName`; the caller lays the panel out.
CalendarPanel MakeCalendarPanel(QWidget* parent, const char* calendarName);

}  // namespace lx::ui
