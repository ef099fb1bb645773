// The user tools' roster runs on a scratch data folder: a roster file read and cleaned, then registered by
// the standard IDs of its lines and by numbers, and the enrolled pupils updated from it by ID.
#include <QDir>

#include <algorithm>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/users/RosterRuns.h"
#include "tools/fuzz/FuzzInput.h"

using namespace lx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::TestRoots roots;
  static frame::Session session;
  static store::users::UserProgramState state = [] {
    store::users::UserProgramState s;
    s.school3 = QStringLiteral("005");
    s.schoolNumber = 5;
    return s;
  }();
  static const store::users::IzitaiTable izitai;
  const QString path = roots.base() + QStringLiteral("/roster.csv");
  if (!platform::WriteFileAtomic(path, fuzz::Bytes(data, size))) return 0;
  QStringList lines;
  if (store::users::LoadRosterFile(path, lines) != 0) return 0;
  // The last line of the runs (line 0 is the heading): none at all for an empty roster.
  const int last = int(std::clamp<qsizetype>(lines.size() - 1, 0, 20));
  store::users::RosterContext context{session, state, izitai, false};
  store::users::RosterRegistration run;
  run.start = 1;
  run.end = last;
  run.overwrite = true;
  run.admissionYear = QStringLiteral("2026");
  run.mapping.field = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  for (const int kind : {3, 0}) {
    run.kindItem = kind;
    const store::users::RosterOutcome o = store::users::RegisterFromRoster(context, lines, run);
    fuzz::Require(o.successes + o.failures <= last, "one outcome per line at most");
  }
  store::users::KousinRun kousin;
  kousin.method = QStringLiteral("IDで更新");
  kousin.start = 1;
  kousin.end = last;
  kousin.field = {0, 1, 2, 3, 4, 5};
  store::users::UpdateFromRoster(context, lines, kousin);
  // Nothing is written outside the data folder's user files.
  fuzz::Require(QDir(roots.base()).entryList(QDir::Files) == QStringList{QStringLiteral("roster.csv")},
                "no stray file beside the roster");
  return 0;
}
