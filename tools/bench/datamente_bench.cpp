// Data maintenance: the full check of a collection of N materials (1000 per place file): the ZN, FD, SE and
// ZE record checks and the title-less check, each reading every basic file once in bulk, the place files
// and entry files once each (the holding files for the ZN suggestions and the title-less check): no file is
// opened per item. Runs on a temporary data root.
//
//   build/bin/datamente_bench [N]     (default 100000)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include "SyosiChecks.h"
#include "TitlelessCheck.h"
#include "frame/Session.h"
#include "platform/Paths.h"
#include "platform/Files.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/SyosiRecords.h"
#include "tools/bench/PlaceFiles.h"
#include "tools/bench/SyntheticCollection.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
  QTemporaryDir root;
  qputenv("LX_DATA_ROOT", root.path().toLocal8Bit());
  qputenv("LX_LOCAL_ROOT", (root.path() + "/local").toLocal8Bit());
  QDir().mkpath(lx::platform::MapPath("\\LXBASEGYO\\HAITA"));
  lx::frame::Session session;
  lx::bench::SyntheticCollection gen(1);
  QElapsedTimer t;
  t.start();
  for (int f = 0; f * 1000 < n; ++f) {
    QStringList basic, holding;
    QByteArray sentory = lx::store::NewSentoryFile(), zentory = lx::store::NewZentoryFile();
    for (int r = 0; r < 1000 && f * 1000 + r < n; ++r) {
      const lx::bench::SyntheticRecord s = gen.Next();
      const int number = f * 1000 + r + 1;
      // One fault in a hundred of each kind, so the checks have lines to write.
      const QString v = number % 100 == 7 ? QStringLiteral(",$v0") : QStringLiteral(",$v%1").arg(number);
      const QString title = number % 100 == 9 ? QString() : QStringLiteral(",$T1%1").arg(s.title);
      basic << QStringLiteral("%1%2,$b%3,$P%4,$$").arg(v, title, s.ndc, s.publisher);
      holding << QStringLiteral("%1,$T%2,$b%3,$Y1,$u%4/%5/1,$$").arg(v, s.title, s.ndc).arg(s.year).arg(s.month);
      lx::platform::PutLe32(sentory.data() + r * 4, number % 100 == 11 ? 0 : number);
      lx::store::ZentorySlot z;
      z.placeFile = static_cast<qint16>(f);
      z.placeRecord = static_cast<qint16>(number % 100 == 13 ? (r + 1) % 1000 : r);
      z.state = 1;
      zentory.replace(r * 8, 8, lx::store::EncodeZentorySlot(z));
    }
    lx::bench::WritePlaceFiles(session, f, sentory, zentory, basic, holding);
  }
  std::printf("collection of %d materials written in %.1f s\n", n, t.elapsed() / 1000.0);
  struct Run {
    const char* name;
    std::function<int()> run;
  } runs[] = {
      {"ZN", [] { return int(lx::datamente::CheckSyosiRecords(lx::datamente::CheckKind::ZN).size()); }},
      {"FD", [] { return int(lx::datamente::CheckSyosiRecords(lx::datamente::CheckKind::FD).size()); }},
      {"SE", [] { return int(lx::datamente::CheckSentoryAgainstBsyosi().size()); }},
      {"ZE", [] { return int(lx::datamente::CheckSyosiRecords(lx::datamente::CheckKind::ZE).size()); }},
      {"title-less", [] {
         const lx::datamente::TitlelessFindings f = lx::datamente::RunTitlelessCheck();
         return int(f.basic.size() + f.holding.size());
       }},
  };
  double all = 0;
  for (const Run& r : runs) {
    t.restart();
    const int lines = r.run();
    const double s = t.elapsed() / 1000.0;
    all += s;
    std::printf("%-10s %6d lines in %.2f s (%.0f records/s)\n", r.name, lines, s, n / std::max(s, 0.001));
  }
  std::printf("full check of %d materials: %.2f s\n", n, all);
  return 0;
}
