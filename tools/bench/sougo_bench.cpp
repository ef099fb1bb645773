// The inter-library-loan files at their largest: a register of 9,998 borrowed items (a school that never
// clears it) and 2,000 loan files of borrowed items. Times one update of a register line (re-read under the
// lock, rewritten whole), one new registration, and the listing of every loan in both forms (the overdue
// program's scan of borrowed items).
//   build/bin/sougo_bench [lines] [loans]
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

#include "frame/Session.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "store/lending/KariukeFile.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/SougoFiles.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int lines = argc > 1 ? QByteArray(argv[1]).toInt() : 9998;
  const int loans = argc > 2 ? QByteArray(argv[2]).toInt() : 2000;
  lx::platform::TestRoots roots;
  QDir().mkpath(roots.data() + QStringLiteral("/LXBASEDAT/SOUGO"));
  QDir().mkpath(roots.data() + QStringLiteral("/LXBASEDAT/KASIDASI/SOUGO"));
  QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
  QStringList reg;
  for (int n = 1; n <= lines; ++n)
    reg << QStringLiteral("%1%2,20170601,%3,9784000000000,としょかんの ほん だい%2かん,913.6,7:西小学校,20170710,20170624")
               .arg(n % 7 == 0 ? QStringLiteral("*") : QString())
               .arg(n)
               .arg(6000000000LL + n);
  lx::platform::SaveTextLines(lx::store::lending::KariukePath(false), reg);
  for (int i = 1; i <= loans; ++i) {
    const QString m = QString::number(6000000000LL + i);
    const QStringList l = i % 2 ? QStringList{m, QString::number(i), "1", "0", "1001170007", "3年2組5席 山田", "1",
                                              "20170710", "2017/06/10", "20170624"}
                                : QStringList{m, "1", "0", "1001170007", "3年2組5席 山田", "1", "20170710", "20170610",
                                              "20170624"};
    lx::platform::SaveTextLines(lx::store::lending::SougoFolder(false) + QStringLiteral("\\") + m + QStringLiteral(".txt"), l);
  }
  lx::frame::Session s;
  s.lockMode = 3;
  s.lockWait = 5;
  s.terminalNumber = 1;
  lx::store::lending::KariukeItem item{"20170610", "", "", "ぐりとぐら", "913", "7:西小学校", "20170710", "20170624"};

  QElapsedTimer t;
  t.start();
  const int up = lx::store::lending::UpdateKariukeItem(s, false, lines / 2, item);
  const qint64 updateMs = t.elapsed();
  t.restart();
  const int added = lx::store::lending::RegisterKariukeItem(s, false, item);
  const qint64 addMs = t.elapsed();
  t.restart();
  const qsizetype listed = lx::store::lending::ListSougoLoans(false).size();
  const qint64 listMs = t.elapsed();
  std::printf("register %d lines: update %lld ms (rc %d), new registration %lld ms (number %d)\n", lines,
              static_cast<long long>(updateMs), up, static_cast<long long>(addMs), added);
  std::printf("loans: %lld listed of %d files in %lld ms\n", static_cast<long long>(listed), loans,
              static_cast<long long>(listMs));
  return 0;
}
