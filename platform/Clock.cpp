#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QThread>

#include <optional>

namespace lx::platform {
namespace {
std::optional<QDateTime>& TestTime() {
  static std::optional<QDateTime> t;
  return t;
}
// The running test clock: the real time since it was set is added.
QElapsedTimer& Running() {
  static QElapsedTimer since;
  return since;
}
}  // namespace

QDateTime Now() {
  if (TestTime()) return Running().isValid() ? TestTime()->addMSecs(Running().elapsed()) : *TestTime();
  return QDateTime::currentDateTime();
}

void SetTestClock(const QDateTime& t) {
  TestTime() = t;
  Running().invalidate();
}
void SetRunningTestClock(const QDateTime& t) {
  TestTime() = t;
  Running().start();
}
void ClearTestClock() {
  TestTime().reset();
  Running().invalidate();
}
bool TestClockSet() { return TestTime().has_value(); }

qint64 SteadyMs() {
  if (TestTime() && !Running().isValid()) return TestTime()->toMSecsSinceEpoch();
  // The monotonic clock's own reference (the PC's start), so every process of the PC reads the same clock;
  // far from any test clock's reading, so that a time measured on one is never taken for one on the other.
  QElapsedTimer now;
  now.start();
  return now.msecsSinceReference() + (qint64(1) << 50);
}

void Sleep(int ms) {
  if (ms <= 0) return;
  if (TestTime() && !Running().isValid()) {
    *TestTime() = TestTime()->addMSecs(ms);
    return;
  }
  QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace lx::platform
