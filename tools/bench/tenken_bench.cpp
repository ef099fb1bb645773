// The inventory check on a collection of 100,000 materials (100 entry files, place files of 1000 records):
// the preparation (range scan and lent count), the creation of the check medium, the tally of the medium
// with the comparison against a previous check, and the write-back of 10,000 missing items.
//   build/bin/tenken_bench [materials] [write-back items]
//   build/bin/tenken_bench --layout DATA [materials] [write-back items]   writes the collection into DATA, with
//                                                                         the list of missing items to write back
//   build/bin/tenken_bench --root DATA [materials] [write-back items]     times the write-back over DATA (a copy
//                                                                         on the share stand-in,
//                                                                         tools/bench/jobs_share.sh), with its
//                                                                         round trips and a digest of the files
#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

#include "frame/Session.h"
#include "platform/TestRoots.h"
#include "store/collection/CollectionLayout.h"
#include "inventory/CheckCreation.h"
#include "inventory/CheckMedium.h"
#include "inventory/CheckResults.h"
#include "inventory/CheckWriteBack.h"
#include "tools/bench/SyntheticCollection.h"
#include "tools/bench/JobArgs.h"
#include "tools/bench/LinkBytes.h"
#include "tools/bench/TripCount.h"

namespace {

// Builds a synthetic collection on disk, turns it into two check media with different missing
// items, and times the stages from the range scan to the write-back. A --layout run stops before
// the write-back and leaves the collection with a list file, which a later --root run reads; that
// run and the plain one end in the same RecordCheckResults call. Order matters: the root variables
// are set before the store and inventory calls, the scanned blocks drive the creation of the
// media, and the tally supplies the list to write back. The digests let separate runs be compared.
void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(path.section('/', 0, -2));
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(bytes);
}

// Dividing nanoseconds keeps the fraction: 1,500,000 ns gives 1.5. The timer runs on after the
// reading, so each new stage has to restart it.
double Ms(QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// SHA-1 over the record, entry and statistics files of the `files` place files, in a fixed order.
QByteArray WrittenDigest(const QString& dat, int files) {
  QCryptographicHash h(QCryptographicHash::Sha1);
  for (int f = 0; f < files; ++f)
    for (const QString& p : {QStringLiteral("ZBDATA/BSYOSI%1"), QStringLiteral("ZLDATA/LSYOSI%1"),
                             QStringLiteral("ZENTORY/Zentory%1"), QStringLiteral("ZTOUKEI/Ztoukei%1")}) {
      QFile file(dat + QLatin1Char('/') + p.arg(f));
      // A file that cannot be opened adds "-" while an empty one adds nothing, so a lost file
      // changes the digest instead of passing unnoticed.
      h.addData(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("-"));
    }
  // The 16 hex digits kept stand for the first 8 of the hash's 20 bytes.
  return h.result().toHex().left(16);
}

// The list of missing items kept beside the collection laid out (one entry a line).
QString ListPath(const QString& data) { return data + QStringLiteral("/tenken-bench-list.txt"); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  using namespace lx;
  const lx::bench::JobArgs args(argc, argv);
  const bool layout = args.layout, onRoot = args.onRoot;
  const int materials = args.Number(0, 100000);
  const int writeBack = args.Number(1, 10000);
  platform::TestRoots roots;
  // Rounds up to whole files: 2,500 materials give (2500 + 999) / 1000 = 3, the last one half
  // used.
  const int files = (materials + 999) / 1000;
  if (onRoot) {
    const QString data = args.data;
    // Has to come before the write-back, which would otherwise not work on DATA.
    qputenv("LX_DATA_ROOT", data.toLocal8Bit());
    QFile listFile(ListPath(data));
    if (!listFile.open(QIODevice::ReadOnly)) return 1;
    // Skipping empty parts keeps a newline at the end, or an empty list file, from becoming an
    // empty entry to write back.
    const QStringList list = QString::fromUtf8(listFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    frame::Session session;
    session.lockMode = 3;
    session.lockWait = 1;
    session.terminalNumber = 1;
    const bench::TripCount trips(data);
    // Two readings bracket the write-back and only their difference is printed, so trips made
    // earlier do not count.
    const qint64 trips0 = trips.Now();
    const bench::LinkBytes link(data);
    QElapsedTimer t;
    t.start();
    const tenken::RecordOutcome o = tenken::RecordCheckResults(session, list, tenken::CheckStateMode::Missing, false);
    const double record = Ms(t);
    const qint64 trips1 = trips.Now();
    const QByteArray linkText = link.Since();  // the write-back's, before the digest reads the files
    std::printf("write-back of %lld items (full locking)  %8.1f ms", static_cast<long long>(list.size()), record);
    if (trips.counting()) std::printf(" (%lld round trips%s)", static_cast<long long>(trips1 - trips0), linkText.constData());
    // The digest covers the file count that follows from the materials argument, not the files
    // found in DATA. The argument must therefore match the one given to --layout if the digests
    // are to be compared.
    std::printf("  (written %d, failed %d, moved %d, unchanged %d); digest %s\n", o.written, o.failed, o.moved,
                o.unchanged, WrittenDigest(data + QStringLiteral("/LXBASEDAT"), files).constData());
    return 0;
  }
  const QString data = layout ? args.data : roots.data();
  // Only a layout run moves the data root to DATA; the two check drives stay under the temporary
  // base in either case.
  if (layout) qputenv("LX_DATA_ROOT", data.toLocal8Bit());
  qputenv("LX_DRIVE_E", (roots.base() + "/driveE").toLocal8Bit());
  qputenv("LX_DRIVE_F", (roots.base() + "/driveF").toLocal8Bit());
  QDir().mkpath(roots.base() + "/driveE");
  QDir().mkpath(roots.base() + "/driveF");
  const QString dat = data + "/LXBASEDAT";
  QDir().mkpath(data + "/LXBASEGYO/HAITA");

  bench::SyntheticCollection gen(7);
  for (int f = 0; f < files; ++f) {
    // The lending file has 1001 records of 32 bytes, all zero at first; the loop below touches
    // only the first 1000.
    QByteArray zentory = store::NewZentoryFile(), sentory = store::NewSentoryFile(), kasi(1001 * 32, '\0');
    QByteArray lsyosi = store::NewLsyosiFile(f), bsyosi = store::NewBsyosiFile(f), ztoukei = store::NewZtoukeiFile();
    // The second condition leaves the rest of the last file as newly created: with 2,500
    // materials, file 2 gets records 0 to 499.
    for (int i = 0; i < 1000 && f * 1000 + i < materials; ++i) {
      // Material numbers start at 1, so file 2, record 499 is 2 * 1000 + 499 + 1 = 2500. Entry and
      // place share the same file number and index.
      const int n = f * 1000 + i + 1;
      const bench::SyntheticRecord rec = gen.Next();
      store::ZentorySlot s;
      s.placeFile = static_cast<qint16>(f);
      s.placeRecord = static_cast<qint16>(i);
      s.state = store::kStateRegistered;
      zentory.replace(i * 8, 8, store::EncodeZentorySlot(s));
      // The link runs both ways: the entry slot names the place, and the place holds the material
      // number. Both must be written from the same f and i.
      store::PutLe32(sentory.data() + i * 4, n);
      const QString holding = QStringLiteral(",$T%1,$b%2,$u2019/%3/1,$Y1,$q1,$Z0a,$R0,$").arg(rec.title, rec.ndc).arg(1 + n % 12);
      // The text is cut to 400 characters before assembly. Replacing in place keeps the later
      // offsets right only while an assembled record is exactly 1024 bytes long.
      lsyosi.replace(i * 1024, 1024, store::AssembleLsyosiRecord(f, i, holding.left(400)));
      bsyosi.replace(i * 4096, 4096, store::AssembleBsyosiRecord(f, i, QStringLiteral(",$T%1,$v1,$").arg(rec.title)));
      // Marks every tenth material in the first byte of its lending record, which gives the lent
      // count something to find.
      if (n % 10 == 0) kasi[i * 32] = 1;
    }
    Write(QStringLiteral("%1/ZENTORY/Zentory%2").arg(dat).arg(f), zentory);
    Write(QStringLiteral("%1/SENTORY/Sentory%2").arg(dat).arg(f), sentory);
    Write(QStringLiteral("%1/KASIDASI/KASI_%2").arg(dat).arg(f), kasi);
    Write(QStringLiteral("%1/ZLDATA/LSYOSI%2").arg(dat).arg(f), lsyosi);
    Write(QStringLiteral("%1/ZBDATA/BSYOSI%2").arg(dat).arg(f), bsyosi);
    Write(QStringLiteral("%1/ZTOUKEI/Ztoukei%2").arg(dat).arg(f), ztoukei);
  }

  QElapsedTimer t;
  t.start();
  QList<int> blocks;
  int last = 0;
  // Fills blocks, which both media and the marking loop below depend on, so the scan has to run
  // first.
  const int registered = tenken::ScanCheckRange(0, 0, blocks, last);
  const int lent = tenken::CountLentInRange(false, 0, 0);
  const double prepare = Ms(t);

  t.restart();
  const int written = tenken::CreateCheckBlocks('E', false, 0, 0, blocks);
  tenken::SaveEntoryList('E', blocks);
  const double create = Ms(t);
  // The second medium serves only as the previous check, so it is made after the creation time has
  // been taken.
  tenken::CreateCheckBlocks('F', false, 0, 0, blocks);
  tenken::SaveEntoryList('F', blocks);

  // Scans: all but every tenth item now, all but every seventh the last time.
  tenken::CheckMedium m;
  for (QChar d : {QChar('E'), QChar('F')}) {
    for (int k : blocks) {
      // Both drives take the Result role in turn, because the read and the write of a block go
      // through that role.
      m.setDrive(tenken::DriveRole::Result, d);
      m.ReadCheckBlock(k, tenken::DriveRole::Result);
      for (int i = 0; i < 1000; ++i) {
        const int n = k * 1000 + i + 1;
        // Item 10 is unmarked on E only, item 7 on F only and item 70 on both, so the two media
        // differ in each direction and also overlap.
        m.block[i].checkMark = (d == 'E' ? n % 10 != 0 : n % 7 != 0) ? 1 : 0;
      }
      // The block is read, changed and written whole, so its other fields are carried over from
      // the medium's creation.
      m.WriteCheckBlock(k, tenken::DriveRole::Result);
    }
  }

  t.restart();
  tenken::CheckResults r;
  tenken::ResultFigures cur, prev;
  QStringList entries;
  // The marking loop left the Result role on F. It must go back to E here, or the previous check
  // would be tallied as the current one.
  m.setDrive(tenken::DriveRole::Result, 'E');
  m.setDrive(tenken::DriveRole::Comparison, 'F');
  r.Tally(m, tenken::DriveRole::Result, entries, cur, r.currentMissing);
  r.Tally(m, tenken::DriveRole::Comparison, entries, prev, r.previousMissing);
  // Runs after both tallies, once the current and the previous missing lists are filled.
  const int both = r.Compare(0), now = r.Compare(1), found = r.Compare(2);
  const double tally = Ms(t);

  frame::Session session;
  session.lockMode = 3;
  session.lockWait = 1;
  session.terminalNumber = 1;
  // mid returns fewer entries when the tally found fewer, which is why the size of the list is
  // printed and not the argument.
  QStringList list = r.currentMissing.mid(0, writeBack);
  if (layout) {
    // Saved while the collection is still unchanged: this digest shows the state before the
    // write-back, the one of a --root run the state after it.
    Write(ListPath(data), list.join(QLatin1Char('\n')).toUtf8());
    std::printf("laid out: %d materials, %lld items to write back; digest %s\n", materials,
                static_cast<long long>(list.size()), WrittenDigest(dat, files).constData());
    return 0;
  }
  t.restart();
  // Comes before the write-back, which changes the files, and is timed apart from it.
  tenken::BackupSyosiFiles(list, QStringLiteral("-bench"));
  const double backup = Ms(t);
  t.restart();
  const tenken::RecordOutcome o = tenken::RecordCheckResults(session, list, tenken::CheckStateMode::Missing, false);
  const double record = Ms(t);

  std::printf("materials %d, registered %d, lent %d, blocks %lld\n", materials, registered, lent,
              static_cast<long long>(blocks.size()));
  std::printf("preparation (range scan + lent count)   %8.1f ms\n", prepare);
  std::printf("creation of the medium (%d records)     %8.1f ms\n", written, create);
  std::printf("tally of two media + three comparisons  %8.1f ms  (missing %lld / %lld; consecutive %d, this time %d, found %d)\n",
              tally, static_cast<long long>(r.currentMissing.size()), static_cast<long long>(r.previousMissing.size()), both, now, found);
  std::printf("backup of the files of %lld items        %8.1f ms\n", static_cast<long long>(list.size()), backup);
  // The digest is worked out after the times were taken, so its file reads are in none of them.
  std::printf("write-back of %lld items (full locking)  %8.1f ms  (written %d, failed %d, moved %d, unchanged %d); "
              "digest %s\n",
              static_cast<long long>(list.size()), record, o.written, o.failed, o.moved, o.unchanged,
              WrittenDigest(dat, files).constData());
  return 0;
}
