// The simple user tools' folder read: one admission-year folder of `pupils` pupil files (2,000 by default)
// among other files, read into the list and sorted three ways. One listing of the folder tells which user
// numbers exist (no probing of 2,999 names), and each user file is read once.
//   build/bin/userfolder_bench [pupils]
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

#include "platform/TestRoots.h"
#include "store/users/SimpleUserList.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int pupils = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;
  lx::platform::TestRoots roots;
  const QString folder = roots.data() + QStringLiteral("/LXBASEGYO/KASIDASI/S17");
  QDir().mkpath(folder);
  for (int n = 1; n <= pupils; ++n) {
    const QString id = QStringLiteral("1005170000").left(6) + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    QFile f(folder + QLatin1Char('/') + id);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write("0,1\r\n1," + id.toLatin1() + "\r\n2,0\r\n3,1\r\n4," + QByteArray::number(1 + n % 3) + "\r\n5," +
            QByteArray::number(1 + n % 4) + "\r\n6," + QByteArray::number(1 + n % 40) +
            "\r\n7,\x88\xea\x98\x59\x81\x40\x91\xbe\x98\x59\r\n11,0\r\n12,0\r\n13,0,0,0,0,0\r\n14,0,0,0,0,0,0,0,0,0,0,0\r\n");
  }
  // Files of other forms beside them (the folder's lending summary, an ID of another layout).
  for (const char* other : {"userkasi.lxi", "17001", "1005179999"}) {
    QFile f(folder + QLatin1Char('/') + QLatin1String(other));
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write("0,1\r\n3,1\r\n");
  }
  QStringList working;
  QElapsedTimer t;
  t.start();
  const int result = lx::store::users::ReadUserFolder(QStringLiteral("S17"), QStringLiteral("005"), 1, working);
  const qint64 read = t.elapsed();
  t.restart();
  qsizetype listed = 0;
  for (int order = 0; order < 3; ++order) listed += lx::store::users::ListFolderUsers(working, 1, order).size();
  const qint64 sorted = t.elapsed();
  std::printf("folder of %d pupil files: read %lld users (result %d) in %lld ms; three sorts of %lld lines in %lld ms\n",
              pupils, static_cast<long long>(working.size()), result, static_cast<long long>(read),
              static_cast<long long>(listed / 3), static_cast<long long>(sorted));
  return 0;
}
