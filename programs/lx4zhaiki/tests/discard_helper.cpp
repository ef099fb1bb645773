// For the concurrency test: discards materials first..last with lock mode 3 as terminal <terminal>.
#include <QCoreApplication>

#include "DiscardRun.h"
#include "platform/Files.h"
#include "platform/Paths.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The arguments are first, last and terminal number. Too few give exit code 2, apart from 1,
  // which means that at least one material was not discarded.
  if (argc < 4) return 2;
  lx::frame::Session s;
  s.programCode = 104;
  s.lockMode = 3;
  s.lockWait = 30;
  s.terminalNumber = QString::fromLocal8Bit(argv[3]).toInt();
  lx::zhaiki::DiscardParams p;
  p.header = QStringLiteral("1,旧版,0,自館で破棄,2017/3/31");
  p.reason = 1;
  p.process = 0;
  p.discardDate = "20170331";
  p.discardYear = 2016;
  int failed = 0;
  for (int n = QString::fromLocal8Bit(argv[1]).toInt(); n <= QString::fromLocal8Bit(argv[2]).toInt(); ++n) {
    // An outcome other than kDiscarded is counted and the loop goes on, so one failure does not
    // keep the later materials from being tried.
    const auto r = lx::zhaiki::DiscardOneItem(s, n, p, "20170405", [](const QStringList&) { return false; });
    if (r.outcome != lx::zhaiki::DiscardOutcome::kDiscarded) ++failed;
  }
  return failed ? 1 : 0;
}
