// Holdings lists: N materials (1000 per file), then the catalogue through the entry slots and through the
// statistics records, each over the whole collection with the default modes, and the ten orders of the hits;
// the material list over every entry block and over a number range, its ten orders and its output rows.
// Every entry, statistics and record file is read once, whole.
//
//   build/bin/lists_bench [N]     (default 100000)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "frame/Session.h"
#include "holdinglists/CatalogueExtraction.h"
#include "holdinglists/CatalogueOrder.h"
#include "holdinglists/ListReaders.h"
#include "holdinglists/MaterialExtraction.h"
#include "holdinglists/MaterialOutput.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/StatisticsRecords.h"
#include "store/collection/SyosiRecords.h"
#include "tools/bench/SyntheticCollection.h"

using namespace lx;

// Generates a synthetic collection on a temporary data root, then runs the catalogue and material
// list code over it in the same process. The code lists are written first because the catalogue
// items are loaded afterwards. Entry slots, record texts and statistics records are filled from
// the same generated values, so both catalogue routes work on matching data. One timer is
// restarted ahead of each measured stage. Counts and seconds are printed, not checked, and the
// exit code is 0 whatever they are.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
  QTemporaryDir root;
  qputenv("LX_DATA_ROOT", root.path().toLocal8Bit());
  qputenv("LX_LOCAL_ROOT", (root.path() + "/local").toLocal8Bit());
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\LXI"));
  platform::SaveTextLines("\\LXBASEGYO\\LXI\\SIRYOU.csv", {"1,図書", "2,AV資料", "3,雑誌"});
  platform::SaveTextLines("\\LXBASEGYO\\LXI\\SYUBETU.csv", {"1,購入", "2,寄贈"});
  platform::SaveTextLines("\\LXBASEGYO\\LXI\\HIMOKU.csv", {"1,図書費", "2,学級費"});
  frame::Session session;
  bench::SyntheticCollection gen(1);
  QElapsedTimer t;
  t.start();
  // Files are laid out whole: N = 2500 gives files 0, 1 and 2, the last one half filled.
  for (int f = 0; f * 1000 < n; ++f) {
    QStringList basic, holding;
    QList<store::ZtoukeiRecord> toukei;
    QByteArray entries;
    for (int r = 0; r < 1000; ++r) {
      store::ZentorySlot slot;
      // Positions past N add no record text or statistics record, but their slot is still encoded
      // below in its default state, so an entry file holds 1000 slots.
      if (f * 1000 + r < n) {
        const bench::SyntheticRecord s = gen.Next();
        const int number = f * 1000 + r + 1;
        basic << QStringLiteral(",$v%1,$T1%2,$A1%3,$b%4,$P%5,$p%6,$C%7,$$")
                     .arg(number).arg(s.title, s.authorSei + s.authorMei, s.ndc, s.publisher).arg(s.year).arg(s.price);
        // %1 stands twice, so one arg call writes the number into both $v and $G. The budget code
        // alternates: material 1 gets 2, material 2 gets 1.
        holding << QStringLiteral(",$v%1,$Y%2:図書費,$u%3/%4/1,$q1:図書,$y1:購入,$G%1,$c%5,$$")
                       .arg(number).arg(1 + number % 2).arg(s.year).arg(s.month).arg(s.price);
        // Repeats the holding text's date and codes in binary form. The spending code must follow
        // the same formula as $Y, or the two sources would disagree about a material's budget
        // item.
        store::ZtoukeiRecord z;
        z.materialNumber = number;
        z.acceptYear = qint16(s.year);
        z.acceptMonth = quint8(s.month);
        z.acceptDay = 1;
        z.kindCode = 1;
        z.acceptKind = 1;
        z.spendingCode = quint8(1 + number % 2);
        toukei << z;
        // Number, slot and record position run in step: material 2501 sits in file 2 at position
        // 500.
        slot.placeFile = qint16(f);
        slot.placeRecord = qint16(r);
        slot.state = 1;
      }
      entries += store::EncodeZentorySlot(slot);
    }
    store::WriteSyosiFile(session, store::RecordKind::Basic, f, basic);
    store::WriteSyosiFile(session, store::RecordKind::Holding, f, holding);
    store::WriteZtoukeiFile(session, f, toukei);
    platform::MakeFolders(platform::MapPath(store::ZentoryFolder()));
    platform::WriteFileAtomic(platform::MapPath(store::ZentoryPath(f)), entries);
  }
  std::printf("collection of %d materials written in %.1f s\n", n, t.elapsed() / 1000.0);

  holdinglists::CatalogueRequest request;
  holdinglists::LoadHimokuItems(request.budgetItems);
  holdinglists::LoadSiryouItems(request.kindItems);
  holdinglists::LoadSyubetuItems(request.acceptItems);
  request.lastNumber = n;
  // Needs the kind and acceptance lists loaded first, since their sizes are passed in.
  holdinglists::ApplyCatalogueSettings(holdinglists::kDefaultCatalogueSettings, int(request.kindItems.size()),
                                       int(request.acceptItems.size()), request.modes);
  for (int budget : {0, 1}) {
    request.budgetIndex = budget;
    holdinglists::CatalogueSelection s;
    holdinglists::BuildCatalogueSelection(request, s);
    QList<holdinglists::CatalogueHit> hits;
    t.restart();
    const int a = holdinglists::ExtractCatalogueByNumber(s, hits);
    const double ta = t.elapsed() / 1000.0;
    t.restart();
    const int b = holdinglists::ExtractCatalogueByToukei(s, hits);
    const double tb = t.elapsed() / 1000.0;
    std::printf("catalogue (%s): entry slots %d hits in %.2f s, statistics records %d hits in %.2f s\n",
                budget == 0 ? "all budget items" : "one budget item", a, ta, b, tb);
    // Five keys in two directions make the ten orders. They are timed only in the pass over all
    // budget items, on the hits as the statistics route left them.
    if (budget == 0) {
      t.restart();
      for (int key : {holdinglists::kKeyNumber, holdinglists::kKeyAcceptDate, holdinglists::kKeyPublicationYear,
                      holdinglists::kKeyClassification, holdinglists::kKeyLedger})
        for (bool desc : {false, true}) holdinglists::ListCatalogueHits(hits, key, desc);
      std::printf("ten orders of %d hits in %.2f s\n", int(hits.size()), t.elapsed() / 1000.0);
    }
  }

  holdinglists::MaterialRun run;
  QStringList lines;
  t.restart();
  // The last file index comes from n - 1, so N = 2000 gives 1 and N = 2001 gives 2.
  holdinglists::LoadEntryRange(0, 0, (n - 1) / 1000, 0, 0, run, lines);
  std::printf("material list, every entry block: %d lines in %.2f s\n", int(lines.size()), t.elapsed() / 1000.0);
  QStringList ranged;
  run.budgetCode = QStringLiteral("1");
  run.budgetName = QStringLiteral("図書費");
  t.restart();
  // Reuses run, now narrowed to one budget item. The bounds 2 and n - 1 leave out the first and
  // last material.
  holdinglists::LoadEntryRange(1, 0, (n - 1) / 1000, 2, n - 1, run, ranged);
  std::printf("material list, number range, one budget item: %d lines in %.2f s\n", int(ranged.size()),
              t.elapsed() / 1000.0);
  t.restart();
  QStringList ordered;
  // Each type starts from the same unsorted lines, not from the previous result. Afterwards
  // ordered holds type 9's order, which feeds the output rows.
  for (int type = 0; type < 10; ++type) ordered = holdinglists::SortExtractList(lines, type);
  std::printf("ten orders of %d material lines in %.2f s\n", int(lines.size()), t.elapsed() / 1000.0);
  const holdinglists::OutputColumns columns = holdinglists::SetUpOutputColumns({"01,登録番号", "A02,タイトル", "07,分類番号"});
  QStringList work;
  // The leading comma makes field 0 empty, so a line's own fields count from 1: "5,abc" splits
  // into "", "5" and "abc". This conversion is not timed.
  for (const QString& line : ordered) work << holdinglists::OutputWorkLine((QStringLiteral(",") + line).split(u','), columns);
  QStringList rows;
  t.restart();
  holdinglists::BuildOutputRows(3, columns.sortColumn, true, work, rows);
  const holdinglists::MaterialOutputHeading print;
  holdinglists::OutputMaterialList(0, root.path() + "/out.csv", columns.heading, rows, print);
  std::printf("output list of %d rows sorted and written in %.2f s\n", int(rows.size()), t.elapsed() / 1000.0);
  return 0;
}
