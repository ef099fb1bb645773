// The duplicate entry check over a collection of N materials (entry files of 1000, one place each, every
// 997th number sharing the place of the number before it): each entry file is read once, and the numbers
// are compared through an index of record places. Runs on a temporary data root.
//
//   build/bin/duplicate_entry_bench [N]     (default 100000)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include "DuplicateEntries.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
  QTemporaryDir root;
  qputenv("LX_DATA_ROOT", root.path().toLocal8Bit());
  QDir().mkpath(lx::platform::MapPath(lx::store::ZentoryFolder()));
  int shared = 0;
  for (int k = 0; k * 1000 < n; ++k) {
    QByteArray file = lx::store::NewZentoryFile();
    for (int j = 0; j < 1000 && k * 1000 + j < n; ++j) {
      const int m = k * 1000 + j + 1;
      int place = m - 1;
      if (m % 997 == 0) {
        place = m - 2;  // shares the place of the number before it
        ++shared;
      }
      lx::store::ZentorySlot slot;
      slot.placeFile = static_cast<qint16>(place / 1000);
      slot.placeRecord = static_cast<qint16>(place % 1000);
      slot.state = 1;
      file.replace(j * 8, 8, lx::store::EncodeZentorySlot(slot));
    }
    QFile f(lx::platform::MapPath(lx::store::ZentoryPath(k)));
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(file);
  }
  QElapsedTimer t;
  t.start();
  const QList<int> files = lx::chduprientory::ListZentoryFiles();
  int steps = 0;
  const QList<lx::chduprientory::SharedRow> rows = lx::chduprientory::FindSharedEntries(files, [&steps] { ++steps; });
  const qint64 ms = t.elapsed();
  std::printf("duplicate entry check: %d materials in %lld entry files (each read once), %d slots examined, "
              "%lld rows (%d shared places): %lld ms\n",
              n, static_cast<long long>(files.size()), steps, static_cast<long long>(rows.size()), shared,
              static_cast<long long>(ms));
  return rows.size() == 2 * shared ? 0 : 2;
}
