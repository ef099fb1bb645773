// The school-year preparation over the pupil files of a school: `pupils` files in each of five admission
// years (six grades), one listing per year folder. Builds the files in a temporary data root, then times
// the marking and a second run that finds nothing left to mark.
//   build/bin/schoolyear_bench [pupils per year [lock mode]]
//   build/bin/schoolyear_bench --layout DATA [pupils per year]   writes the pupil files into DATA
//   build/bin/schoolyear_bench --root DATA [pupils per year [lock mode]]
//                                                                times the runs over DATA (a copy on the share
//                                                                stand-in, tools/bench/jobs_share.sh), with
//                                                                their round trips
// The lock mode is the system settings' (default 0; at 3 each mark is made under its pupil's lock). The digest
// covers the name and bytes of every pupil file after the first run, so two builds can be shown to mark alike.
#include <QByteArray>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

#include "frame/Session.h"
#include "platform/TestRoots.h"
#include "store/users/SchoolYearPreparation.h"
#include "tools/bench/JobArgs.h"
#include "tools/bench/TripCount.h"

// Writes `pupils` pupil files in each of five admission years into the data folder `data`; the files written.
int WriteLayout(const QString& data, int pupils) {
  int files = 0;
  QDir().mkpath(data + QStringLiteral("/LXBASEGYO/HAITA"));
  for (int i = 1; i < 6; ++i) {
    const QString yy = QStringLiteral("%1").arg((2027 - i) % 100, 2, 10, QLatin1Char('0'));
    const QString folder = data + QStringLiteral("/LXBASEGYO/KASIDASI/S") + yy;
    QDir().mkpath(folder);
    for (int n = 1; n <= pupils; ++n) {
      const QString id = QStringLiteral("1101") + yy + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
      QFile f(folder + QLatin1Char('/') + id);
      if (!f.open(QIODevice::WriteOnly)) return -1;
      f.write("0,1\r\n1," + id.toLatin1() + "\r\n2,0\r\n3,1\r\n4," + QByteArray::number(n % 3 == 0 ? i + 1 : i) +
              "\r\n5,1\r\n6,1\r\n7,\x88\xea\x98\x59\r\n");
      ++files;
    }
  }
  return files;
}

// A digest of every pupil file of `data` (names in order, then bytes).
QByteArray PupilFilesDigest(const QString& data) {
  QStringList paths;
  QDirIterator it(data + QStringLiteral("/LXBASEGYO/KASIDASI"), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) paths.append(it.next().mid(data.size()));
  paths.sort();
  QCryptographicHash h(QCryptographicHash::Sha1);
  for (const QString& p : std::as_const(paths)) {
    QFile f(data + p);
    if (!f.open(QIODevice::ReadOnly)) return "unreadable";
    h.addData(p.toUtf8() + '\n' + f.readAll() + '\n');
  }
  return h.result().toHex().left(16);
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const lx::bench::JobArgs args(argc, argv);
  const bool layout = args.layout, onRoot = args.onRoot;
  const int pupils = args.Number(0, 2000);
  const int lockMode = args.Number(1, 0);
  lx::platform::TestRoots roots;
  if (layout) {
    std::printf("laid out: %d pupil files\n", WriteLayout(args.data, pupils));
    return 0;
  }
  const QString data = onRoot ? args.data : roots.data();
  if (onRoot) qputenv("LX_DATA_ROOT", data.toLocal8Bit());
  const int files = onRoot ? pupils * 5 : WriteLayout(data, pupils);
  if (files < 0) return 1;
  const lx::bench::TripCount trips(data);
  const qint64 trips0 = trips.Now();
  const auto kinds0 = trips.Kinds();
  lx::frame::Session session;
  session.lockMode = lockMode;
  session.lockWait = 5;
  session.terminalNumber = 0;
  QElapsedTimer t;
  t.start();
  const int marked = lx::store::users::MarkUsersNotUpdated(session, 2027, 6, QStringLiteral("101"));
  const qint64 firstMs = t.elapsed(), trips1 = trips.Now();
  const QByteArray firstKinds = trips.KindsSince(kinds0);
  t.restart();
  const int again = lx::store::users::MarkUsersNotUpdated(session, 2027, 6, QStringLiteral("101"));
  const qint64 second = t.elapsed();
  std::printf("pupil files %d: marked %d in %lld ms; second run marked %d in %lld ms", files, marked,
              static_cast<long long>(firstMs), again, static_cast<long long>(second));
  if (trips.counting())
    std::printf(" (%lld and %lld round trips)", static_cast<long long>(trips1 - trips0),
                static_cast<long long>(trips.Now() - trips1));
  std::printf("; lock mode %d; digest %s\n", lockMode, PupilFilesDigest(data).constData());
  if (trips.counting() && qEnvironmentVariableIsSet("LX_BENCH_KINDS"))
    std::printf("first run by kind: %s\n", firstKinds.constData());
  return 0;
}
