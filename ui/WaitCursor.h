#pragma once
// The hourglass while a handler works (a search, a fetch): shown for the object's lifetime.
//
//   { lx::ui::WaitCursor wait; program.RunStandardSearch(...); }
#include <QApplication>

namespace lx::ui {

class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace lx::ui
