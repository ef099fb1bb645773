/*
 * Acts as a second terminal: loads a roster, waits for a go file, then registers the lines and
 * prints the log.
 */
#include "RosterHelper.h"

#include <QFile>

#include <cstdio>

#include "C_user.h"
#include "platform/Clock.h"

namespace lx::luser::test {

int RunRosterHelper(const QStringList& args) {
  if (args.size() < 5) return 2;
  CUser p;
  QString message;
  LoadUserSettings(p, message);
  p.session.lockMode = 3;
  p.session.lockWait = 30;
  p.session.terminalNumber = args[3].toInt();
  QStringList lines;
  if (LoadRosterFile(args[2], lines) != 0) return 3;
  // The roster is loaded beforehand, so registration starts soon after the signal. After 5000
  // waits the run goes on without it.
  for (int i = 0; i < 5000 && !QFile::exists(args[4]); ++i) platform::Sleep(2);
  RosterRegistration run;
  run.kindItem = 0;
  run.admissionYear = QStringLiteral("2017");
  run.start = 0;
  // The end is inclusive: three lines give 0 to 2.
  run.end = static_cast<int>(lines.size()) - 1;
  run.mapping.field = {0, 1, 2, 0, 0, 0, 0, 0, 0};
  run.idSampleNonEmpty = true;
  const RosterOutcome o = RegisterFromRoster(p, lines, run);
  for (const QString& l : o.log) std::printf("%s\n", l.toUtf8().constData());
  return 0;
}

}  // namespace lx::luser::test
