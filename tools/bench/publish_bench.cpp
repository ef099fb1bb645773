// Public-catalogue files: N materials (1000 per place file, every place used), then the catalogue extract
// webindex.txt and the V3 search data index.txt over the whole collection (limits raised to N), saved at a
// place and in \LX4\WEBinfo; and the new-arrivals list of N entries loaded and sorted. Every place and record
// file is read once, whole.
//
// Prints a digest of the two lists and, for each pass, the bytes read with their time over a 100 Mbit/s link.
//
//   build/bin/publish_bench [N]                (default 100000)
//   build/bin/publish_bench --layout DATA [N]  makes the data folder DATA
//   build/bin/publish_bench --root DATA [N]    runs over DATA (a copy on the share stand-in,
//                                              tools/bench/jobs_share.sh), with the round trips
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "frame/Session.h"
#include "holdinglists/ListReaders.h"
#include "holdinglists/PublicCatalogueFiles.h"
#include "holdinglists/SintyakuList.h"
#include "platform/Files.h"
#include "platform/LittleEndian.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/SyosiRecords.h"
#include "store/registration/RegistrationLists.h"
#include "tools/bench/BytesRead.h"
#include "tools/bench/JobArgs.h"
#include "tools/bench/SyntheticCollection.h"

using namespace lx;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bench::JobArgs args(argc, argv);
  const int n = args.Number(0, 100000);
  QTemporaryDir root;
  const QString data = args.PointRootsAt(root.path());
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  frame::Session session;
  bench::SyntheticCollection gen(1);
  QElapsedTimer t;
  t.start();
  QByteArray sintyaku;
  if (!args.onRoot) {
    platform::MakeFolders(platform::MapPath(store::SentoryFolder()));
    platform::MakeFolders(platform::MapPath(store::ZentoryFolder()));
    for (int f = 0; f * 1000 < n; ++f) {
      QStringList basic, holding;
      QByteArray places(store::kSentoryFileSize, '\0');
      QByteArray entries;
      for (int r = 0; r < 1000; ++r) {
        store::ZentorySlot slot;
        const int number = f * 1000 + r + 1;
        if (number <= n) {
          const bench::SyntheticRecord s = gen.Next();
          basic << QStringLiteral(",$v%1,$T1%2,$t1%3,$A1%4,$b%5,$P%6,$p%7,$g%8p,$z21cm,$i%9,$$")
                       .arg(number)
                       .arg(s.title, s.titleKana, s.authorSei + s.authorMei, s.ndc, s.publisher)
                       .arg(s.year)
                       .arg(s.pages)
                       .arg(s.isbn);
          holding << QStringLiteral(",$v%1,$u%2/%3/1,$q1:図書,$$").arg(number).arg(s.year).arg(s.month);
          platform::PutLe32(places.data() + 4 * r, number);
          slot.placeFile = qint16(f);
          slot.placeRecord = qint16(r);
          slot.state = 1;
          store::SintyakuRecord nb{number, qint16(f), qint16(r), 9, 0, 1};
          sintyaku += store::EncodeSintyakuRecord(nb);
        }
        entries += store::EncodeZentorySlot(slot);
      }
      store::WriteSyosiFile(session, store::RecordKind::Basic, f, basic);
      store::WriteSyosiFile(session, store::RecordKind::Holding, f, holding);
      platform::WriteFileAtomic(platform::MapPath(store::SentoryPath(f)), places);
      platform::WriteFileAtomic(platform::MapPath(store::ZentoryPath(f)), entries);
  }
  platform::WriteFileAtomic(platform::MapPath(store::kSintyakuListPath), sintyaku);
  std::printf("collection of %d materials written in %.1f s\n", n, t.elapsed() / 1000.0);
  }
  if (args.layout) return 0;
  bench::PassCounts passCounts(data);
  auto counts = [&] { passCounts.Print(); };
  QCryptographicHash digest(QCryptographicHash::Sha1);

  QList<int> files;
  t.restart();
  const int used = holdinglists::CountUsedPlaces(&files);
  std::printf("used places counted: %d in %.2f s\n", used, t.elapsed() / 1000.0);
  counts();
  const QString out = root.path() + "/upload";
  QDir().mkpath(out);
  QStringList lines;
  t.restart();
  int progress = 0;
  holdinglists::WriteWebindex(used, files, lines, [&progress](int) { ++progress; });
  const double build = t.elapsed() / 1000.0;
  std::printf("webindex.txt: %d lines built in %.2f s\n", int(lines.size()), build);
  counts();
  digest.addData(lines.join(u'\n').toUtf8());
  t.restart();
  holdinglists::SavePublishedList(lines, out + "/webindex.txt", holdinglists::kWebIndexName);
  std::printf("  saved twice in %.2f s\n", t.elapsed() / 1000.0);
  t.restart();
  holdinglists::WriteWebCatalogue(used, files, lines);
  const double build2 = t.elapsed() / 1000.0;
  std::printf("index.txt: %d lines built in %.2f s\n", int(lines.size()), build2);
  counts();
  digest.addData(lines.join(u'\n').toUtf8());
  t.restart();
  holdinglists::SavePublishedList(lines, out + "/index.txt", holdinglists::kIndexListName);
  std::printf("  saved twice in %.2f s\n", t.elapsed() / 1000.0);

  holdinglists::SintyakuListState state;
  t.restart();
  const int loaded = holdinglists::LoadSintyakuList(state);
  const double load = t.elapsed() / 1000.0;
  t.restart();
  holdinglists::NbookGrid grid;
  holdinglists::ShowSintyakuGrid(holdinglists::SortSintyakuList(state.lines, 3), true, grid);
  std::printf("new arrivals: %d entries loaded in %.2f s, sorted and laid out in %.2f s\n", loaded, load,
              t.elapsed() / 1000.0);
  t.restart();
  holdinglists::SaveSintyakuGrid(session, grid, state);
  std::printf("new arrivals saved (5000 rows shown, the rest kept) in %.2f s\n", t.elapsed() / 1000.0);
  std::printf("  digest %s\n", digest.result().toHex().left(16).constData());
  return 0;
}
