// Bulk import of synthetic Japanese records: lines per second through the import run (records, entry and
// place slots under their locks, index words collected and each index word file written once at the end).
// Prints a digest of every file the run wrote (records, slots, control record, index word files), so the run
// on a share can be shown to write the same as the one on local disk.
//
//   build/bin/import_bench [records, default 10000] [lock mode, default 2] [index: 1 made, default; 0 not]
//   build/bin/import_bench --layout DATA [records] [lock mode] [index]   makes the empty data folder DATA
//   build/bin/import_bench --root DATA [records] [lock mode] [index]     imports into DATA (a copy on the share
//                                                                stand-in, tools/bench/jobs_share.sh), with
//                                                                the round trips
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>

#include <cstdio>

#include "importing/ImportRun.h"
#include "importing/ImportText.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "tools/bench/SyntheticCollection.h"
#include "tools/bench/JobArgs.h"
#include "tools/bench/TripCount.h"

namespace {

struct Written {
  int files = 0;
  int indexFiles = 0;
  QByteArray digest;  // SHA-1 over every file's relative path and bytes, in path order
};

// The files of the data folder but the locks, the logs and the stand-in's count.
Written ReadWritten(const QString& data) {
  Written out;
  QStringList paths;
  QDirIterator it(data, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = QDir(data).relativeFilePath(it.next());
    if (p.startsWith(QStringLiteral("LXBASEGYO/HAITA")) || p.contains(QStringLiteral("LOG"), Qt::CaseInsensitive) ||
        p.startsWith(QLatin1Char('.')))
      continue;
    paths << p;
  }
  paths.sort();
  QCryptographicHash h(QCryptographicHash::Sha1);
  for (const QString& p : std::as_const(paths)) {
    QFile f(data + QLatin1Char('/') + p);
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = f.readAll();
    h.addData(p.toUtf8());
    h.addData(QByteArray(1, '\0'));
    h.addData(QByteArray::number(bytes.size()));
    h.addData(bytes);
    ++out.files;
    if (p.startsWith(QStringLiteral("LXBASEIDX/"))) ++out.indexFiles;
  }
  out.digest = h.result().toHex().left(16);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const lx::bench::JobArgs args(argc, argv);
  const bool layout = args.layout, onRoot = args.onRoot;
  const int count = args.Number(0, 10000);
  const int lockMode = args.Number(1, 2);
  const bool makeIndex = args.Number(2, 1) != 0;
  lx::platform::TestRoots roots;
  if (layout) {
    const QString data = args.data;
    QDir().mkpath(data + QStringLiteral("/LXBASEGYO/HAITA"));
    std::printf("laid out: an empty data folder for %d records\n", count);
    return 0;
  }
  const QString data = onRoot ? args.data : roots.data();
  if (onRoot) qputenv("LX_DATA_ROOT", data.toLocal8Bit());
  else QDir().mkpath(data + QStringLiteral("/LXBASEGYO/HAITA"));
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
  options.makeIndex = makeIndex;
  lx::index::IndexDictionaries dictionaries;
  lx::importing::ImportRunResult result;
  const lx::bench::TripCount trips(data);
  const qint64 trips0 = trips.Now();
  QElapsedTimer t;
  t.start();
  lx::importing::ImportSyosiData(session, records, 1, count, settings, options, dictionaries, result);
  const double s = t.elapsed() / 1000.0;
  const qint64 trips1 = trips.Now();
  const Written w = ReadWritten(data);
  std::printf("import_bench: %d records, lock mode %d, %s: %.2f s, %.0f records/s", count, lockMode,
              makeIndex ? "with the index" : "no index", s, count / s);
  if (trips.counting()) std::printf(" (%lld round trips)", static_cast<long long>(trips1 - trips0));
  std::printf("; imported %d, errors %d, index failed %d, index word files %d, files %d; digest %s\n",
              result.imported, result.errors, result.indexFailed, w.indexFiles, w.files, w.digest.constData());
  return result.imported == count ? 0 : 1;
}
