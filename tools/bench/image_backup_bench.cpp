// Image backup and restore of a data folder of N materials (1000 per place file): the basic and holding
// record files, the entry and place files, and a business folder of user files, copied by the backup
// program's routine onto a mounted folder standing for the backup drive. The first run copies everything;
// the second finds nothing newer and writes nothing; a restore of newer files only then has nothing to do
// either. Each pass reads every folder once (one listing per folder, no per-file probing of the target
// beyond one stat).
//
// Prints, for each pass, the bytes read with their time over a 100 Mbit/s link, and a digest of the
// backup's files.
//
//   build/bin/image_backup_bench [N]                (default 100000)
//   build/bin/image_backup_bench --layout DATA [N]  makes the data folder DATA
//   build/bin/image_backup_bench --root DATA [N]    backs DATA up (a copy on the share stand-in,
//                                                   tools/bench/jobs_share.sh) onto a local folder
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include "backup/ImageBackup.h"
#include "backup/ImageRestore.h"
#include "frame/Session.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/SyosiRecords.h"
#include "tools/bench/BytesRead.h"
#include "tools/bench/JobArgs.h"
#include "tools/bench/PlaceFiles.h"
#include "tools/bench/SyntheticCollection.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const lx::bench::JobArgs args(argc, argv);
  const int n = args.Number(0, 100000);
  QTemporaryDir root;
  const QString data = args.layout || args.onRoot ? args.data : root.path() + "/data";
  qputenv("LX_DATA_ROOT", data.toLocal8Bit());
  qputenv("LX_LOCAL_ROOT", (root.path() + "/local").toLocal8Bit());
  qputenv("LX_DRIVE_E", (root.path() + "/usb").toLocal8Bit());
  QDir().mkpath(root.path() + "/usb");
  QDir().mkpath(lx::platform::MapPath("\\LXBASEGYO\\HAITA"));
  lx::frame::Session session;
  lx::bench::SyntheticCollection gen(1);
  QElapsedTimer t;
  t.start();
  if (!args.onRoot) {
    for (int f = 0; f * 1000 < n; ++f) {
      QStringList basic, holding;
      QByteArray sentory = lx::store::NewSentoryFile(), zentory = lx::store::NewZentoryFile();
      for (int r = 0; r < 1000 && f * 1000 + r < n; ++r) {
        const lx::bench::SyntheticRecord s = gen.Next();
        const int number = f * 1000 + r + 1;
        basic << QStringLiteral(",$v%1,$T1%2,$b%3,$P%4,$$").arg(number).arg(s.title, s.ndc, s.publisher);
        holding << QStringLiteral(",$v%1,$T%2,$b%3,$Y1,$u%4/%5/1,$$").arg(number).arg(s.title, s.ndc).arg(s.year).arg(s.month);
        lx::platform::PutLe32(sentory.data() + r * 4, number);
        lx::store::ZentorySlot z;
        z.placeFile = static_cast<qint16>(f);
        z.placeRecord = static_cast<qint16>(r);
        z.state = 1;
        zentory.replace(r * 8, 8, lx::store::EncodeZentorySlot(z));
      }
      lx::bench::WritePlaceFiles(session, f, sentory, zentory, basic, holding);
    }
    // A school's users: 30 folders of 40 user files.
    for (int folder = 0; folder < 30; ++folder) {
      const QString dir = lx::platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI\\S%1").arg(folder, 2, 10, QLatin1Char('0')));
      lx::platform::MakeFolders(dir);
      for (int u = 0; u < 40; ++u)
        lx::platform::WriteFileAtomic(dir + QStringLiteral("/%1").arg(folder * 100 + u), QByteArray(300, 'u'));
    }
    std::printf("data folder of %d materials written in %.1f s\n", n, t.elapsed() / 1000.0);
  }
  if (args.layout) return 0;
  lx::bench::PassCounts counts(data);

  for (const char* pass : {"first backup", "second backup"}) {
    t.restart();
    const lx::backup::ImageBackupResult r = lx::backup::RunImageBackup(session, QStringLiteral("e:\\"));
    std::printf("%-14s %s: %lld MB written in %.2f s\n", pass, r.code == 0 ? "ok" : "FAILED",
                static_cast<long long>(r.bytesNeeded / (1024 * 1024)), t.elapsed() / 1000.0);
    counts.Print();
  }
  t.restart();
  const lx::backup::ImageRestoreResult r = lx::backup::RunImageRestore(QStringLiteral("e:\\LXBASEDAT"), QStringLiteral("\\LXBASEDAT"), true);
  std::printf("%-14s %s: %lld MB written in %.2f s\n", "restore newer", r.code == 0 ? "ok" : "FAILED",
              static_cast<long long>(r.bytesNeeded / (1024 * 1024)), t.elapsed() / 1000.0);
  counts.Print();
  QCryptographicHash digest(QCryptographicHash::Sha1);
  QStringList files;
  for (QDirIterator it(root.path() + "/usb", QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
    files << it.next();
  files.sort();
  for (const QString& f : files) {
    QByteArray bytes;
    lx::platform::ReadWholeFile(f, bytes);
    digest.addData(f.mid(root.path().size()).toUtf8());
    digest.addData(bytes);
  }
  std::printf("  digest %s\n", digest.result().toHex().left(16).constData());
  return 0;
}
