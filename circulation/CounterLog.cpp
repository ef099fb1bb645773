/*
 * Each counter line goes to the suite's ordinary writer or, when the log settings refuse its kind,
 * to a detailed writer that formats and appends it behind a switch of its own. The lending store
 * reaches both through callbacks that hold plain pointers.
 */
#include "circulation/CounterLog.h"

#include <QDateTime>

#include "frame/OpLog.h"
#include "platform/Clock.h"

namespace lx::circulation {

void ReadLogSettingsAtCounter(frame::Session& session, int programCode) {
  frame::ReadLogSettings(session, programCode, kCounterLogMask);
}

void AppendOpLogLine(const CounterLog& log, int /*kind*/, const QString& eventCode, const QString& message,
                     const QString& detail) {
  if (!log.detailedSwitch) return;
  frame::Session& session = *log.session;
  // The time is taken once, so the file's date and the line's clock time belong to the same
  // instant even around midnight.
  const QDateTime now = platform::Now();
  const QString date = now.date().toString(QStringLiteral("yyyyMMdd"));
  const QByteArray bytes = frame::FormatOpLogLine(session.log, now.time().toString(QStringLiteral("HH:mm:ss")),
                                                  eventCode, message, detail);
  frame::AppendToOpLog(session, date, bytes);
}

void CounterLog::Write(int kind, const QString& eventCode, const QString& message, const QString& detail) const {
  if (frame::LogAdmits(session->log, kind)) {
    frame::AppendOpLog(*session, kind, eventCode, message, detail);
    return;
  }
  AppendOpLogLine(*this, kind, eventCode, message, detail);
}

void InstallCounterLog(store::lending::LendingContext& ctx, const CounterLog& log) {
  const CounterLog* l = &log;
  // Only the log's address is captured, so a change of detailedSwitch takes effect from the next
  // line.
  ctx.log.detail = [l](int kind, const QString& ev, const QString& msg, const QString& det) {
    l->Write(kind, ev, msg, det);
  };
  frame::Session* s = log.session;
  ctx.log.op = [s](int kind, const QString& ev, const QString& msg, const QString& det) {
    frame::AppendOpLog(*s, kind, ev, msg, det);
  };
}

}  // namespace lx::circulation
