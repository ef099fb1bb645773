// A second terminal for the tests: sets and clears alarms of its own dates many times.
//   diary_helper alarms <terminal> <count>
// Sets the alarm of day <terminal>*1000 + i for every i, and clears every other one again.
#include <QCoreApplication>

#include <cstdio>

#include "diary/AlarmList.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4 || args[1] != "alarms") return 2;
  lx::frame::Session session;
  session.terminalNumber = args[2].toInt();
  session.lockMode = 1;
  session.lockWait = 30;
  QStringList list;
  for (int i = 0; i < args[3].toInt(); ++i) {
    const QString key = QString::number(20000000 + session.terminalNumber * 1000 + i);
    int rc = lx::diary::SetAlarm(session, key, {QStringLiteral("端末%1 の予定 %2").arg(session.terminalNumber).arg(i)}, list);
    if (rc == 0 && i % 2 == 1) rc = lx::diary::ClearAlarm(session, key, list);
    if (rc != 0) {
      std::fprintf(stderr, "alarm %d failed: %d\n", i, rc);
      return 1;
    }
  }
  return 0;
}
