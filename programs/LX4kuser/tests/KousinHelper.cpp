/*
 * Runs repeated roster updates of one pupil in a second process, so that a test can save the same
 * pupil by hand meanwhile.
 */
#include "KousinHelper.h"

#include <QFile>

#include <cstdio>

#include "C_kuser.h"
#include "platform/Clock.h"

namespace lx::kuser::test {

int RunKousinHelper(const QStringList& args) {
  if (args.size() < 6) return 2;
  CKuser p;
  QString message;
  LoadKuserSettings(p, message);
  p.session.lockMode = 3;
  p.session.lockWait = 30;
  p.session.terminalNumber = args[3].toInt();
  // Waits at most 5000 times 2 ms, about 10 seconds, and then goes on even without the file.
  for (int i = 0; i < 5000 && !QFile::exists(args[4]); ++i) platform::Sleep(2);
  store::users::KousinRun run;
  run.method = QStringLiteral("IDで更新");
  run.field = {0, 1, 2, 3, 4, 5};
  run.start = 0;
  run.end = 0;
  int updated = 0;
  const int rounds = args[5].toInt();
  for (int i = 0; i < rounds; ++i) {
    const QStringList lines{QStringLiteral("%1,x,2,3,%2").arg(args[2]).arg(i + 1)};
    updated += UpdateFromFile(p, lines, run).updated;
  }
  std::printf("%d\n", updated);
  return 0;
}

}  // namespace lx::kuser::test
