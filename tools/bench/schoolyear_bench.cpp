// The school-year preparation over the pupil files of a school: `pupils` files in each of five admission
// years (six grades), one listing per year folder. Builds the files in a temporary data root, then times
// the marking and a second run that finds nothing left to mark.
//   build/bin/schoolyear_bench [pupils per year]
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

#include "frame/Session.h"
#include "platform/TestRoots.h"
#include "store/users/SchoolYearPreparation.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int pupils = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;
  lx::platform::TestRoots roots;
  int files = 0;
  for (int i = 1; i < 6; ++i) {
    const QString yy = QStringLiteral("%1").arg((2027 - i) % 100, 2, 10, QLatin1Char('0'));
    const QString folder = roots.data() + QStringLiteral("/LXBASEGYO/KASIDASI/S") + yy;
    QDir().mkpath(folder);
    for (int n = 1; n <= pupils; ++n) {
      const QString id = QStringLiteral("1101") + yy + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
      QFile f(folder + QLatin1Char('/') + id);
      if (!f.open(QIODevice::WriteOnly)) return 1;
      f.write("0,1\r\n1," + id.toLatin1() + "\r\n2,0\r\n3,1\r\n4," + QByteArray::number(n % 3 == 0 ? i + 1 : i) +
              "\r\n5,1\r\n6,1\r\n7,\x88\xea\x98\x59\r\n");
      ++files;
    }
  }
  lx::frame::Session session;
  QElapsedTimer t;
  t.start();
  const int marked = lx::store::users::MarkUsersNotUpdated(session, 2027, 6, QStringLiteral("101"));
  const qint64 first = t.elapsed();
  t.restart();
  const int again = lx::store::users::MarkUsersNotUpdated(session, 2027, 6, QStringLiteral("101"));
  const qint64 second = t.elapsed();
  std::printf("pupil files %d: marked %d in %lld ms; second run marked %d in %lld ms\n", files, marked,
              static_cast<long long>(first), again, static_cast<long long>(second));
  return 0;
}
