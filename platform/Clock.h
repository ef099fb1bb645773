#pragma once
// The one clock of the suite. Every date and time a program uses comes from Now(), so tests can set it.
// Sleep() goes through the clock too: while a test clock is set, a sleep advances it instead of waiting.
#include <QDate>
#include <QDateTime>

namespace lx::platform {

QDateTime Now();
inline QDate Today() { return Now().date(); }

// Tests: fixes the clock at `t` (advanced only by Sleep). ClearTestClock() returns to the real clock.
void SetTestClock(const QDateTime& t);
// Tests of two processes that wait for each other's locks: the clock starts at `t` and runs with the real
// time, and Sleep really waits, so a lock wait lasts as long as it says and the holder's time in a lock file
// reads alike in both processes.
void SetRunningTestClock(const QDateTime& t);
void ClearTestClock();
bool TestClockSet();

// Milliseconds on a steady clock, for measuring how long something lasted or stood: never stepped by a time
// service (CLOCK_MONOTONIC), and the same in every process of the PC. While a fixed test clock is set (SetTestClock) it is that clock, so a test that
// sets the time on, or sleeps, moves it as well; a running test clock leaves it alone.
qint64 SteadyMs();

// Waits `ms` milliseconds (or advances the test clock).
void Sleep(int ms);

}  // namespace lx::platform
