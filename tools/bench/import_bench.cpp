// Bulk import of synthetic Japanese records: lines per second through the import run (records, entry and
// place slots under their locks, index words collected and each index word file written once at the end).
//
//   build/bin/import_bench [records, default 10000] [lock mode, default 2]
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>

#include <cstdio>

#include "importing/ImportRun.h"
#include "importing/ImportText.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "tools/bench/SyntheticCollection.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int lockMode = argc > 2 ? std::atoi(argv[2]) : 2;
  lx::platform::TestRoots roots;
  QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
  lx::bench::SyntheticCollection gen(7);
  if (!gen.ok()) {
    std::fprintf(stderr, "word lists missing\n");
    return 1;
  }
  QList<QStringList> records;
  records.reserve(count);
  for (int i = 0; i < count; ++i) {
    const lx::bench::SyntheticRecord r = gen.Next();
    records.append(lx::importing::SplitImportRecord(
        QStringLiteral("v;%1,T1%2,t1%3,A1%4，%5,a1%6,P;%7,p;%8,b1%9,i;%10,C;%11,K;%12")
            .arg(i + 1)
            .arg(r.title, r.titleKana, r.authorSei, r.authorMei, r.authorKana, r.publisher)
            .arg(r.year)
            .arg(r.ndc, r.isbn)
            .arg(r.price)
            .arg(r.subject)));
  }
  lx::frame::Session session;
  session.lockMode = lockMode;
  session.lockWait = 5;
  session.terminalNumber = 1;
  lx::importing::ImportBuildSettings settings;
  settings.tagged = true;
  lx::importing::ImportRunOptions options;
  options.makeIndex = true;
  lx::index::IndexDictionaries dictionaries;
  lx::importing::ImportRunResult result;
  QElapsedTimer t;
  t.start();
  lx::importing::ImportSyosiData(session, records, 1, count, settings, options, dictionaries, result);
  const double s = t.elapsed() / 1000.0;
  int files = 0;
  for (QDirIterator it(roots.data() + QStringLiteral("/LXBASEIDX"), QDir::Files, QDirIterator::Subdirectories);
       it.hasNext(); it.next())
    ++files;
  std::printf("import_bench: %d records, lock mode %d: %.2f s, %.0f records/s; imported %d, errors %d, "
              "index word files %d (each written once)\n",
              count, lockMode, s, count / s, result.imported, result.errors, files);
  return result.imported == count ? 0 : 1;
}
