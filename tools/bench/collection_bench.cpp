// Collection files: writes N materials the way the registration stores them (basic and holding record, entry
// slot, place slot, statistics record, one file access each) and reads them back with the bulk readers (one
// read per file), reporting records per second. Runs on a temporary data root, lock mode 0.
//
//   build/bin/collection_bench [N]     (default 100000)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "frame/Session.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordText.h"
#include "store/collection/StatisticsRecords.h"
#include "store/collection/SyosiRecords.h"
#include "tools/bench/SyntheticCollection.h"

using namespace lx::store;

namespace {

// Builds the basic record text of one synthetic material. Main calls it before the clock starts,
// so building the text is not part of the write time.
QString BasicText(const lx::bench::SyntheticRecord& r) {
  RecordTextBuilder b(RecordKind::Basic);
  b.AddNumber(r.number);
  b.AddText(u"T1", r.title);
  b.AddText(u"t1", r.titleKana);
  b.AddText(u"S", r.series);
  b.AddText(u"s", r.seriesKana);
  // A volume of 0 or less leaves the item out, so records differ in their number of items.
  if (r.volume > 0) b.AddText(u"h", QString::number(r.volume));
  b.AddText(u"A1", r.authorSei + QStringLiteral("／") + r.authorMei);
  b.AddText(u"a1", r.authorKana);
  b.AddText(u"K", r.subject);
  b.AddText(u"k", r.subjectKana);
  b.AddText(u"P", r.publisher);
  b.AddText(u"V", r.publisherKana);
  b.AddCode(u"p", QStringLiteral("%1.%2").arg(r.year).arg(r.month));
  b.AddCode(u"g", QString::number(r.pages));
  b.AddCode(u"z", QString::number(r.sizeCm));
  b.AddCode(u"i", r.isbn);
  b.AddCode(u"b", r.ndc);
  b.AddCode(u"C", QString::number(r.price));
  return b.Finish();
}

// Builds the holding text of the same material; title, price, size, year and class come from the
// record that BasicText gets, while the shop, fund and lending items are constants.
QString HoldingText(const lx::bench::SyntheticRecord& r) {
  RecordTextBuilder b(RecordKind::Holding);
  b.AddNumber(r.number);
  b.AddItem(u"q", QStringLiteral("1:一般図書"));
  b.AddCode(u"b", r.ndc);
  b.AddItem(u"M", QStringLiteral("3:駅前書店"));
  b.AddCode(u"c", QString::number(r.price));
  // Integer arithmetic drops the fraction: a price of 1999 gives 219890 / 100 = 2198.
  b.AddCode(u"d", QString::number(r.price * 110 / 100));
  b.AddItem(u"Y", QStringLiteral("1:図書費"));
  // The remainder keeps the day within 1 to 28, valid in any month: number 27 gives day 28, number
  // 28 gives day 1.
  b.AddCode(u"u", QStringLiteral("2026/4/%1").arg(r.number % 28 + 1));
  b.AddItem(u"y", QStringLiteral("1:購入"));
  b.AddItem(u"o", QStringLiteral("0:可貸"));
  b.AddText(u"T", r.title);
  b.AddCode(u"p", QString::number(r.year));
  b.AddCode(u"z", QString::number(r.sizeCm));
  return b.Finish();
}

// Converts a count and a time in nanoseconds to a rate; a time of zero gives 0 instead of a
// division by zero.
double PerSecond(qint64 count, qint64 ns) { return ns > 0 ? double(count) * 1e9 / double(ns) : 0; }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Text that is not a number converts to 0 and is raised to 1. The upper bound of 999000 keeps
  // the file number at 998 or below.
  const int count = argc > 1 ? qBound(1, QString::fromLocal8Bit(argv[1]).toInt(), 999000) : 100000;
  QTemporaryDir dir;
  if (!dir.isValid()) return 1;
  QDir(dir.path()).mkpath(QStringLiteral("data/LXBASEGYO/HAITA"));
  QDir(dir.path()).mkpath(QStringLiteral("local"));
  // Both roots are set before the first store call, so that the records go to the temporary
  // folder, which QTemporaryDir removes at the end.
  qputenv("LX_DATA_ROOT", (dir.path() + QStringLiteral("/data")).toLocal8Bit());
  qputenv("LX_LOCAL_ROOT", (dir.path() + QStringLiteral("/local")).toLocal8Bit());

  lx::bench::SyntheticCollection gen(1);
  if (!gen.ok()) {
    std::fprintf(stderr, "word lists of tools/data/ja-words not found\n");
    return 1;
  }
  // All texts are made in memory first, so the timed loop measures the store calls and not the
  // generator.
  QList<QString> basic;
  QList<QString> holding;
  basic.reserve(count);
  holding.reserve(count);
  qint64 basicUnits = 0;
  for (int i = 0; i < count; ++i) {
    lx::bench::SyntheticRecord r = gen.Next();
    // Numbers run from 1 without gaps, whatever the generator gave; the place of a material is
    // therefore its number less one, which the bulk check relies on.
    r.number = i + 1;
    basic.append(BasicText(r));
    holding.append(HoldingText(r));
    basicUnits += basic.last().size();
  }
  std::printf("%d materials, basic record text %.0f units on average\n", count, double(basicUnits) / count);

  lx::frame::Session session;  // lock mode 0: one terminal
  QElapsedTimer t;

  // Registration path: every write opens, writes one record or slot and closes its file.
  t.start();
  int failures = 0;
  for (int i = 0; i < count; ++i) {
    // Index 1000 is material 1001 and goes to file 1, record 0.
    const int n = i + 1;
    const int f = i / 1000;
    const int r = i % 1000;
    ZentorySlot slot;
    // The slot read here is not used further; the call adds the read to the measured path, and a
    // negative result counts as a failure.
    if (ReadZentorySlot(n, slot) < 0) ++failures;
    if (WriteBsyosiRecord(session, f, r, basic[i]) != 0) ++failures;
    if (WriteLsyosiRecord(session, f, r, holding[i]) != 0) ++failures;
    ZentoryWrite w;
    // The narrowing loses nothing, as the file number is at most 998 and the record at most 999.
    w.placeFile = static_cast<qint16>(f);
    w.placeRecord = static_cast<qint16>(r);
    if (WriteZentorySlot(session, n, w) != 0) ++failures;
    if (WriteSentorySlot(session, f, r, n) != 0) ++failures;
    ZtoukeiRecord z;
    z.materialNumber = n;
    if (WriteZtoukeiEntry(session, f, r, z) != 0) ++failures;
  }
  EbaseRecord e;
  // The last place used is passed along with the count: 100000 materials end at file 99, record
  // 999.
  WriteEbase(session, count, (count - 1) / 1000, (count - 1) % 1000, false, e);
  const qint64 writeNs = t.nsecsElapsed();
  std::printf("write, one access per record:  %9.0f materials/s  (%.2f s, 5 files each, %d failures)\n",
              PerSecond(count, writeNs), writeNs / 1e9, failures);

  // Bulk readers: one read per file.
  const int files = (count + 999) / 1000;
  t.restart();
  qint64 got = 0;
  qint64 fields = 0;
  for (int f = 0; f < files; ++f) {
    QStringList b;
    QStringList l;
    QList<ZentorySlot> zs;
    QList<qint32> ss;
    QList<ZtoukeiRecord> ts;
    ReadBsyosiFile(f, b);
    ReadLsyosiFile(f, l);
    ReadZentoryFile(f, zs);
    ReadSentoryFile(f, ss);
    ReadZtoukeiFile(f, ts);
    // The second condition stops at the last material written, should a file hold more records
    // than were filled.
    for (int r = 0; r < b.size() && f * 1000 + r < count; ++r) {
      // Counts a material only if both directions agree: the place slot names its number and the
      // entry slot leads back to the same place. A list that came back short yields a default
      // value here instead of an access out of range.
      if (ss.value(r) == f * 1000 + r + 1 && zs.value(r).place() == f * 1000 + r) ++got;
    }
  }
  const qint64 bulkNs = t.nsecsElapsed();
  std::printf("bulk read, one read per file:   %9.0f materials/s  (%.3f s, %lld of %d checked)\n",
              PerSecond(count, bulkNs), bulkNs / 1e9, static_cast<long long>(got), count);

  // Bulk read and every record text parsed into its items.
  t.restart();
  // The files are read again, so this time covers reading and parsing together and compares
  // directly with the bulk read above.
  for (int f = 0; f < files; ++f) {
    QStringList b;
    QStringList l;
    ReadBsyosiFile(f, b);
    ReadLsyosiFile(f, l);
    for (int r = 0; r < b.size() && f * 1000 + r < count; ++r) {
      fields += RecordItems::Parse(b[r], RecordKind::Basic).items().size();
      // The loop is bounded by the basic list alone; value() gives an empty text where the holding
      // list is shorter.
      fields += RecordItems::Parse(l.value(r), RecordKind::Holding).items().size();
    }
  }
  const qint64 parseNs = t.nsecsElapsed();
  std::printf("bulk read and parse both texts: %9.0f materials/s  (%.3f s, %lld items)\n", PerSecond(count, parseNs),
              parseNs / 1e9, static_cast<long long>(fields));

  // For comparison: reading record by record (one open per record), on a tenth of the materials.
  const int sample = qMax(1, count / 10);
  t.restart();
  for (int i = 0; i < sample; ++i) {
    QString units;
    // Each pass makes two calls for one material, and the rate below counts materials, not calls.
    ReadBsyosiRecord(i / 1000, i % 1000, units);
    ReadLsyosiRecord(i / 1000, i % 1000, units);
  }
  const qint64 oneNs = t.nsecsElapsed();
  std::printf("read record by record:          %9.0f materials/s  (%d materials)\n", PerSecond(sample, oneNs),
              sample);
  // Exit code 2 means that a store call failed or a material did not check out; 1 is kept for a
  // setup that could not start.
  return failures == 0 && got == count ? 0 : 2;
}
