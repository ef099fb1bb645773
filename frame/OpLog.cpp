/*
 * Formats operation log lines and appends them to one file per day. ReadLogSettings has to run
 * first, because it fills the session's log state and marks it ready, and LogAdmits turns every
 * line away until then. AppendOpLog then tests the kind, formats the columns under the mask and
 * hands the bytes to AppendToOpLog. The clock is read once per line, so the day of the file and
 * the time in the line belong together.
 */
#include "frame/OpLog.h"

#include <QDir>

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/WriteGuard.h"
#include "platform/SettingsText.h"
#include "platform/SystemInfo.h"

namespace lx::frame {
namespace {

QString DateText() { return platform::Today().toString(QStringLiteral("yyyyMMdd")); }

// Columns count from 1, and those past the end of the mask are off: "101" turns on columns 1 and 3
// and leaves 4 to 7 out.
bool MaskOn(const QString& mask, int column) {
  return column >= 1 && column <= mask.size() && mask[column - 1] == QLatin1Char('1');
}

}  // namespace

void ReadLogSettings(Session& session, int programCode, const QString& builtInMask) {
  LogState& log = session.log;
  // The defaults are set before the file is read, so a missing file or one without a line for this
  // program leaves the log on at level 1.
  log.on = true;
  log.level = 1;
  log.mask = builtInMask;
  log.programCodeText = QString::number(programCode);
  // Only the log folder itself is made: a missing \LXBASEGYO (a drive that is not set up, or not reachable)
  // is never created by the log.
  if (!(session.readOnly && session.localLogWhenReadOnly)) QDir().mkdir(platform::MapPath(kLogFolder));
  log.logDate = DateText();
  log.userName = platform::UserName();
  log.computerName = platform::ComputerName();
  log.ready = true;

  // A built-in mask that fills no column would write lines of commas alone: without a line of its own in the
  // settings the program logs with the full mask instead.
  if (!log.mask.contains(QLatin1Char('1'))) log.mask = kFullLogMask;

  QStringList lines;
  if (platform::LoadTextLines(kLogSettingsPath, lines, session.settingsFiles) != 0) return;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() == 2) {
      // A two-field line is a switch for all programs: "0,9" turns the log off, and other values
      // turn it on.
      log.on = !(f[0] == QLatin1String("0") && f[1] == QLatin1String("9"));
    } else if (f.size() == 4 && platform::FieldInt(f[0]) == programCode) {
      log.mask = f[2];
      log.level = platform::FieldInt(f[3]);
      // The first line of the program ends the search, so a two-field line counts only when it
      // stands above that one.
      break;
    }
  }
}

bool LogAdmits(const LogState& log, int kind) {
  if (!log.ready || !log.on || log.level <= 0) return false;
  // Level 1 leaves out kinds from 8 up; level 2 and above admit every kind.
  if (log.level == 1 && kind >= 8) return false;
  return true;
}

QString LogDetail(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    // A half-width comma would start a new column and a line break a new record, so both become
    // full-width characters: "A,B" turns into "A，B".
    if (c == QLatin1Char(',')) c = QChar(u'，');
    else if (c.unicode() <= 0x20) c = QChar(u'　');
  }
  return out;
}

QString EventCode(int programCode, int serial) {
  // Each part is padded to three digits, so program 12 with serial 951 gives "012951".
  return QStringLiteral("%1%2").arg(programCode, 3, 10, QLatin1Char('0')).arg(serial, 3, 10, QLatin1Char('0'));
}

QByteArray FormatOpLogLine(const LogState& log, const QString& time, const QString& eventCode,
                           const QString& message, const QString& detail) {
  const QString columns[7] = {time,   log.programCodeText, message, eventCode, detail, log.computerName,
                              log.userName};
  QString line;
  for (int n = 1; n <= 7; ++n) {
    // The comma is written for a masked column too, so each column keeps its place: the mask
    // "1010000" gives the time, two commas, the message and four commas.
    if (n > 1) line += QLatin1Char(',');
    if (MaskOn(log.mask, n)) line += columns[n - 1];
  }
  line += QLatin1String("\r\n");
  return platform::ToCp932(line);
}

QString OpLogFilePath(const Session& session, const QString& date) {
  const bool local = session.readOnly && session.localLogWhenReadOnly;
  return platform::JoinPath(local ? kLocalLogFolder : kLogFolder, date + QStringLiteral(".log"));
}

void AppendOpLog(Session& session, int kind, const QString& eventCode, const QString& message,
                 const QString& detail) {
  if (!LogAdmits(session.log, kind)) return;
  const QDateTime now = platform::Now();
  // The date is taken anew for each line, so a program running past midnight goes on in the next
  // day's file.
  session.log.logDate = now.date().toString(QStringLiteral("yyyyMMdd"));
  const QByteArray bytes =
      FormatOpLogLine(session.log, now.time().toString(QStringLiteral("HH:mm:ss")), eventCode, message, detail);
  AppendToOpLog(session, session.log.logDate, bytes);
}

void AppendToOpLog(const Session& session, const QString& date, const QByteArray& bytes) {
  // Lives until the function returns, so it covers this append and no other write.
  const platform::UncheckedWrites unchecked;
  platform::AppendToFile(platform::MapPath(OpLogFilePath(session, date)), bytes);
}

}  // namespace lx::frame
