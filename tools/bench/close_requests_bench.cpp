// What the monitor's shared files and the web holdings cost: appending and taking close requests under
// their lock, and reading a holdings answer of the service's largest allowed size.
//   build/bin/close_requests_bench
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

#include "frame/CloseRequests.h"
#include "platform/TestRoots.h"
#include "weblookup/WebSyozouStatus.h"

using namespace lx;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  platform::TestRoots roots;
  QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
  QDir().mkpath(roots.data() + "/LXBASEGYO/KIDOU");
  frame::Session s;
  s.lockMode = 1;
  s.lockWait = 5;
  s.terminalNumber = 1;

  QElapsedTimer t;
  const int requests = 2000;
  t.start();
  for (int i = 0; i < requests; ++i)
    frame::AppendCloseRequest(s, 3, {QString::number(100 + i % 50), QStringLiteral("書誌登録"), QStringLiteral("LXBASEV4・書誌登録")});
  const qint64 appendMs = t.elapsed();
  std::printf("close request appended        %8.0f /s\n", appendMs ? 1000.0 * requests / appendMs : 0.0);
  t.start();
  int taken = 0;
  for (int i = 0; i < 200; ++i) {
    QList<frame::CloseRequest> got;
    taken += frame::TakeCloseRequests(s, 3, [i](const frame::CloseRequest& r) { return r.code.toInt() % 10 == i % 10; }, got);
  }
  std::printf("requests taken (200 passes)   %8lld ms, %d taken\n", static_cast<long long>(t.elapsed()), taken);

  // A holdings answer of 1 MiB: 40,000 lines of the service's form.
  QString answer;
  for (int i = 0; i < 40000; ++i) answer += QStringLiteral("%1,x,%2,3\r\n").arg(1 + i % 999, 3, 10, QLatin1Char('0')).arg(i, 6, 10, QLatin1Char('0'));
  weblookup::GroupMembers members;
  for (int n = 1; n <= 999; ++n) members.insert(n, {QStringLiteral("学校"), QString::number(n), QString::number(n % 5)});
  QString own;
  t.start();
  const int shown = static_cast<int>(weblookup::HoldingRows(answer, members, 101, nullptr, own).size());
  std::printf("holdings answer (%d KiB)    %8lld ms, %d rows\n", static_cast<int>(answer.size() * 2 / 1024),
              static_cast<long long>(t.elapsed()), shown);
  return 0;
}
