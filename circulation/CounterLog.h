#pragma once
// The counter's operation log. Its lines go into the suite's daily log (frame/OpLog.h) in the suite's line
// format. The counter reads the log settings with its own built-in column mask "000000000", and keeps a
// second gate of its own: the detailed loan-log switch (C:\LX4tmp\kasikirokulog.txt, set from the menu).
//
// One line is written once: when the log settings admit its kind (the ordinary writer), or else while the
// detailed loan-log switch is on (the detailed writer, which ignores the master switch, the level and the
// kind). Both choose the day's file when they write, so a counter left running past midnight writes into the
// new day's file.
#include <QString>

#include "frame/Session.h"
#include "store/lending/LendingContext.h"

namespace lx::circulation {

inline constexpr int kCounterProgramCode = 201;
inline const QString kCounterLogMask = QStringLiteral("000000000");

struct CounterLog {
  explicit CounterLog(frame::Session& s) : session(&s) {}
  frame::Session* session;
  bool detailedSwitch = false;  // the detailed loan-log switch

  // The counter's writer: the ordinary writer when the settings admit the kind, else the detailed one.
  void Write(int kind, const QString& eventCode, const QString& message, const QString& detail) const;
};

// Reads the log settings for the counter (program code 201, built-in mask "000000000"), creating
// \LXBASEGYO\LXLGS when missing.
void ReadLogSettingsAtCounter(frame::Session& session, int programCode = kCounterProgramCode);

// The detailed writer: appends the line while the switch is on; a file that cannot be opened loses the line.
void AppendOpLogLine(const CounterLog& log, int kind, const QString& eventCode, const QString& message,
                     const QString& detail);

// Points the lending store's two log sinks at the counter: its detailed records at CounterLog::Write, its
// ordinary lines at the suite's writer. The log must outlive the context.
void InstallCounterLog(store::lending::LendingContext& ctx, const CounterLog& log);

}  // namespace lx::circulation
