#include "platform/Clock.h"

#include <QThread>

#include <optional>

namespace lx::platform {
namespace {
std::optional<QDateTime>& TestTime() {
  static std::optional<QDateTime> t;
  return t;
}
}  // namespace

QDateTime Now() {
  if (TestTime()) return *TestTime();
  return QDateTime::currentDateTime();
}

void SetTestClock(const QDateTime& t) { TestTime() = t; }
void ClearTestClock() { TestTime().reset(); }
bool TestClockSet() { return TestTime().has_value(); }

void Sleep(int ms) {
  if (ms <= 0) return;
  if (TestTime()) {
    *TestTime() = TestTime()->addMSecs(ms);
    return;
  }
  QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace lx::platform
