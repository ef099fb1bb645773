/*
 * Turns numbered statistics files into tables of counts, ranks the places in such a table and
 * builds the display rows for the ranking. The count functions fill one inner vector per place
 * file, and an empty one means that nothing was read for it. RankPlaces picks and orders entries
 * from a table in memory, and TitleRowsOf then looks up material numbers and titles for those
 * entries alone. TitleRowsOf relies on the order RankPlaces gives, since it numbers rows by
 * comparing neighbouring counts. Only RebuildYearSumWorkFiles writes, and it does so under a lock.
 */
#include "store/lending/PlaceRankings.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <map>
#include <vector>

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/FileWork.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordFile.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/RecordFiles.h"

namespace lx::store::lending {

namespace {

// Text order equals count order while 10000 - count has four digits, that is for counts 1 to 9000:
// count 12 gives "9988,..." and sorts before count 9 with "9991,...".
QString RankKey(const PlaceRankEntry& e) {
  return QStringLiteral("%1,%2,%3").arg(10000 - e.count).arg(e.placeFile).arg(e.placeRecord);
}

// The files `prefix`<f> of a folder from one listing, read whole: f -> bytes. On a share side by side
// (platform/FileWork.h).
std::map<int, QByteArray> ReadNumberedFiles(const QString& suiteFolder, const QString& prefix) {
  const QString folder = Native(suiteFolder);
  const QHash<int, QString> files = ListNumberedFiles(folder, prefix);
  QList<int> numbers;
  for (auto it = files.cbegin(); it != files.cend(); ++it)
    if (it.key() >= 0 && it.key() <= 999) numbers.append(it.key());
  std::vector<QByteArray> bytes(numbers.size());
  // One char per file and not vector<bool>, whose packed bits could not be written by several
  // threads at once. Each task touches only its own index in both vectors, which are sized
  // beforehand.
  std::vector<char> read(numbers.size(), 0);
  platform::FileWork(folder).Run(numbers.size(), [&](qsizetype i) {
    read[i] = platform::ReadWholeFile(folder + QLatin1Char('/') + files.value(numbers[i]), bytes[i]);
  });
  std::map<int, QByteArray> out;
  for (qsizetype i = 0; i < numbers.size(); ++i)
    if (read[i]) out[numbers[i]] = std::move(bytes[i]);
  return out;
}

// The twelve counters lie in calendar order, while month items follow the school year: item 1
// (April) is counter 3, item 9 (December) is counter 11 and item 10 (January) is counter 0. A
// counter outside 1..249 adds nothing.
int TtkYearCount(const QByteArray& b, int at, int monthItem) {
  auto counter = [&](int i) {
    const int v = GetU8(b, at + i);
    return v >= 1 && v <= 249 ? v : 0;
  };
  if (monthItem == 0) {
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += counter(i);
    return sum;
  }
  if (monthItem >= 1 && monthItem <= 9) return counter(monthItem + 2);
  if (monthItem >= 10 && monthItem <= 12) return counter(monthItem - 10);
  return 0;
}

}  // namespace

// Counts are grouped first, so raising the threshold never walks the table again. With limit 3 and
// counts 9, 7, 7, 5, 1, five places reach 1, four reach 3 and 5, and three reach 7; the threshold
// ends at 7 and the list is 9, 7, 7.
std::vector<PlaceRankEntry> RankPlaces(const PlaceCountTable& counts, int limit, int* threshold) {
  // A pass that exceeds the limit after some file exceeds it after the last one, so the final threshold is
  // the first of 1, 3, 5, ... that at most `limit` places reach.
  std::map<int, qint64> atLeast;  // count -> places with that count
  for (const auto& file : counts)
    for (int c : file)
      if (c >= 1) ++atLeast[c];
  int t = 1;
  qint64 reaching = 0;
  for (const auto& [c, n] : atLeast) reaching += n;
  auto reachCount = [&](int th) {
    qint64 n = 0;
    for (auto it = atLeast.lower_bound(th); it != atLeast.end(); ++it) n += it->second;
    return n;
  };
  // Ends for any limit of 0 or more, because no place reaches a threshold above the largest count.
  while (reaching > limit) {
    t += 2;
    reaching = reachCount(t);
  }
  if (threshold) *threshold = t;
  std::vector<std::pair<QString, PlaceRankEntry>> keyed;
  for (int f = 0; f < static_cast<int>(counts.size()); ++f)
    for (int r = 0; r < static_cast<int>(counts[f].size()); ++r)
      if (counts[f][r] >= t) {
        PlaceRankEntry e{counts[f][r], f, r};
        keyed.emplace_back(RankKey(e), e);
      }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<PlaceRankEntry> out;
  for (size_t i = 0; i < keyed.size() && static_cast<int>(i) < limit; ++i) out.push_back(keyed[i].second);
  return out;
}

PlaceCountTable KasiLendCounts(bool rootMoved) {
  PlaceCountTable t(1000);
  for (auto& [f, bytes] : ReadNumberedFiles(KasidasiFolder(rootMoved), QStringLiteral("KASI_"))) {
    // The division drops an incomplete record at the end of the file, so every read below stays
    // inside the bytes.
    const int n = std::min<int>(kKasiRecordsUsed, static_cast<int>(bytes.size() / kKasiRecordSize));
    t[f].resize(n);
    for (int r = 0; r < n; ++r) t[f][r] = GetI16(bytes, r * kKasiRecordSize + kasi::kTimesLent);
  }
  return t;
}

PlaceCountTable TtkYearCounts(int schoolYear, int monthItem) {
  PlaceCountTable t(1000);
  for (auto& [f, bytes] : ReadNumberedFiles(KasitoukeiYearFolder(schoolYear), QStringLiteral("ttk"))) {
    const int n = std::min<int>(kTtkRecords, static_cast<int>(bytes.size() / kTtkSize));
    t[f].resize(n);
    for (int r = 0; r < n; ++r) t[f][r] = TtkYearCount(bytes, r * kTtkSize, monthItem);
  }
  return t;
}

PlaceCountTable TtkSumsOverYears(const std::vector<int>& years, int counterMax) {
  PlaceCountTable t(1000);
  for (int y : years) {
    for (auto& [f, bytes] : ReadNumberedFiles(KasitoukeiYearFolder(y), QStringLiteral("ttk"))) {
      const int n = std::min<int>(kTtkRecords, static_cast<int>(bytes.size() / kTtkSize));
      // Sized to the full record count whatever the file's length, so that years with files of
      // different lengths add up. A non-empty row also tells RebuildYearSumWorkFiles that some
      // year has this file.
      if (t[f].empty()) t[f].assign(kTtkRecords, 0);
      for (int r = 0; r < n; ++r) {
        int sum = t[f][r];
        for (int i = 0; i < 12; ++i) {
          const int v = GetU8(bytes, r * kTtkSize + i);
          if (v >= 1 && v <= counterMax) sum += v;
        }
        // Sums wrap at 65536: 65530 + 10 is kept as 4.
        t[f][r] = sum & 0xffff;  // the work files keep 16-bit sums
      }
    }
  }
  return t;
}

std::vector<int> StatisticsYears(int firstYear, int lastYear) {
  std::vector<int> out;
  for (int y = firstYear; y <= lastYear; ++y)
    if (QFileInfo::exists(Native(KasitoukeiYearFolder(y)))) out.push_back(y);
  return out;
}

PlaceCountTable RebuildYearSumWorkFiles(frame::Session& session, int lastYear, int* written) {
  // Summed before the lock is taken, so the lock is held only while the work files are replaced
  // and the caller gets the sums even without it.
  PlaceCountTable sums = TtkSumsOverYears(StatisticsYears(2010, lastYear), 50);
  int result = 0;
  frame::ScopedHaitaLock lock(session, QStringLiteral("kasitoukeiruikei"), frame::kLockFull);
  if (!lock.held()) {
    result = -999;
  } else {
    const QString folder = kKasitoukeiFolder + QStringLiteral("\\ruikei");
    EnsureFolder(folder);
    const QString native = Native(folder);
    // Files of place files no year holds any more go, as a rebuild from nothing would leave them out.
    const QHash<int, QString> old = ListNumberedFiles(native, QStringLiteral("ttk2_"));
    for (auto it = old.cbegin(); it != old.cend(); ++it)
      if (it.key() < 0 || it.key() > 999 || sums[it.key()].empty()) QFile::remove(native + u'/' + it.value());
    for (int f = 0; f < 1000; ++f) {
      if (sums[f].empty()) continue;
      QByteArray b(2 * kTtkRecords, '\0');
      // PutI16 keeps the bit pattern of sums above 32767, so these files must be read back as
      // unsigned.
      for (int r = 0; r < kTtkRecords; ++r) PutI16(b, 2 * r, sums[f][r]);
      // A file already listed is replaced under the name it has on disk.
      const QString name = old.contains(f) ? old.value(f) : QStringLiteral("ttk2_%1").arg(f);
      // One failed file does not stop the others; the result stays -1.
      if (!platform::WriteFileAtomic(native + u'/' + name, b)) result = -1;
    }
  }
  if (written) *written = result;
  return sums;
}

QString TitleOfRecordUnits(const QString& units) {
  for (const QString& field : platform::SplitCommaText(units)) {
    if (!field.startsWith(QLatin1String("$T"))) continue;
    QString title = field.mid(2);
    // The blank replaces the digit and keeps the length: "$T1ABC" gives " ABC".
    if (title.startsWith(QLatin1Char('1'))) title[0] = QLatin1Char(' ');
    return title;
  }
  return QStringLiteral("書誌情報なし");
}

// Entries must come in ranking order, with equal counts next to each other, or the rank numbers
// come out wrong. Reading is finished for all place files before the first row is built.
std::vector<TitleRow> TitleRowsOf(const std::vector<PlaceRankEntry>& entries, TitleRowMode mode) {
  // Each place file's slotList and the basic records its entries need, read once; on a share the place
  // files side by side.
  QMap<int, QList<int>> byFile;
  for (const auto& e : entries) byFile[e.placeFile].append(e.placeRecord);
  struct FileRead {
    QList<qint32> places;
    QHash<int, QString> units;
    bool basicRead = false;
  };
  const QList<int> files = byFile.keys();
  std::vector<FileRead> reads(files.size());
  // Each task fills only reads[i]; the shared hashes are filled afterwards on the calling thread.
  platform::FileWork(platform::MapPath(kCollectionRoot)).Run(files.size(), [&](qsizetype i) {
    ReadSentoryFile(files[i], reads[i].places);
    reads[i].basicRead = ReadSyosiRecords(RecordKind::Basic, files[i], byFile.value(files[i]), reads[i].units) == 0;
  });
  QHash<int, QList<qint32>> slotList;
  QHash<int, QHash<int, QString>> units;
  QHash<int, bool> basicRead;
  for (qsizetype i = 0; i < files.size(); ++i) {
    slotList.insert(files[i], reads[i].places);
    basicRead.insert(files[i], reads[i].basicRead);
    units.insert(files[i], reads[i].units);
  }
  std::vector<TitleRow> rows;
  int dense = 0;
  for (const auto& e : entries) {
    TitleRow row;
    row.count = e.count;
    row.placeFile = e.placeFile;
    row.placeRecord = e.placeRecord;
    const QList<qint32>& s = slotList[e.placeFile];
    // A place beyond the end of the slot list, or with a negative slot, counts as having no
    // material number.
    row.materialNumber = e.placeRecord < s.size() ? std::max<qint32>(0, s[e.placeRecord]) : 0;
    row.titleRead = basicRead.value(e.placeFile);
    if (row.titleRead) row.title = TitleOfRecordUnits(units[e.placeFile].value(e.placeRecord));
    if (mode == TitleRowMode::KnownOnly) {
      // Skipped before the rank is worked out, so a left-out place uses up no number: 9, 7 (left
      // out), 7, 5 is shown as 1, 2, 3.
      if (row.materialNumber <= 0 || !row.titleRead) continue;
      const int own = static_cast<int>(rows.size()) + 1;
      row.rank = (!rows.empty() && rows.back().count == row.count) ? rows.back().rank : QString::number(own);
    } else {
      // The number advances even when the row will show none: in DenseKnownRows a first row
      // without material number stays blank and the next lower count shows 2.
      if (rows.empty() || rows.back().count != row.count) ++dense;
      if (mode == TitleRowMode::DenseEveryRow || row.materialNumber > 0) row.rank = QString::number(dense);
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace lx::store::lending
