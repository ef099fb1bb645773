/*
 * Works out the results of a check from the blocks and lists of its media. Tally builds figures
 * and a missing list, Compare filters one missing list against another by number, and
 * MergeCheckBlock carries check marks between media. Tally and MergeCheckBlock both work through
 * the medium's shared block buffer, so each overwrites what it held.
 */
#include "inventory/CheckResults.h"

#include <QSet>

namespace lx::tenken {

int EntryNumber(const QString& entry) {
  qint64 v = 0;
  // Testing v before each step caps it at 999,999,999, which fits an int. Reading stops at the
  // first non-digit, so "1234,5,67" gives 1234.
  for (int i = 0; i < entry.size() && entry[i] >= QLatin1Char('0') && entry[i] <= QLatin1Char('9') && v < 100000000; ++i)
    v = v * 10 + entry[i].digitValue();
  return static_cast<int>(v);
}

int CheckResults::Tally(CheckMedium& medium, DriveRole role, QStringList& entries,
                        ResultFigures& figures, QStringList& missing) {
  entries.clear();
  missing.clear();
  QList<int> blocks;
  QStringList lines;
  if (ReadCheckBlockList(medium.drive(role), blocks, &lines) != 0) return -1;
  for (const QString& l : lines) entries << l + QLatin1Char(',') + kCheckBlockPrefix + l;
  if (blocks.isEmpty()) return -2;
  figures.t = TallyFigures{};
  for (int n : blocks) {
    // A block not read in full adds nothing to the figures, yet its line stays in entries and the
    // result is still 0.
    if (medium.ReadCheckBlock(n, role) != kCheckRecordsPerBlock) continue;
    TallyCheckBlock(medium.block, n, figures.t, &missing);
  }
  figures.computed = true;
  return 0;
}

int CheckResults::Compare(int kind, const CompareProgress& progress) {
  working.clear();
  auto numbers = [](const QStringList& list) {
    QSet<int> s;
    s.reserve(list.size());
    for (const QString& e : list)
      if (const int n = EntryNumber(e); n != 0) s.insert(n);
    return s;
  };
  const QStringList& outer = kind == 2 ? previousMissing : currentMissing;
  const QSet<int> other = numbers(kind == 2 ? currentMissing : previousMissing);
  const int total = static_cast<int>(outer.size());
  for (int i = 0; i < total; ++i) {
    if (progress && i > 0 && i % kCompareProgressStep == 0) progress(i, total);
    const int n = EntryNumber(outer[i]);
    if (n == 0) continue;
    // With 5 and 7 missing now and 5 and 9 before, kind 0 keeps 5, kind 1 keeps 7 and kind 2 keeps
    // 9.
    if ((kind == 0) == other.contains(n)) working.append(outer[i]);
  }
  if (progress) progress(total, total);
  comparisonCounts[kind] = static_cast<int>(working.size());
  return static_cast<int>(working.size());
}

int CheckResults::MergeCheckBlock(CheckMedium& medium, int block) {
  if (medium.ReadCheckBlock(block, DriveRole::Result) != kCheckRecordsPerBlock) return -1;
  if (medium.ReadCheckBlock(block, DriveRole::Merge) != kCheckRecordsPerBlock) return -2;
  int taken = 0;
  for (int i = 0; i < kCheckRecordsPerBlock; ++i) {
    if (medium.block[i].checkMark == 0 && medium.mergeBlock[i].checkMark > 0) {
      medium.block[i].checkMark = medium.mergeBlock[i].checkMark;
      ++taken;
    }
  }
  // With nothing taken over the file is left alone. After -3 the buffer already holds the merged
  // marks, though the write failed.
  if (taken > 0 && medium.WriteCheckBlock(block, DriveRole::Result) != kCheckRecordsPerBlock) return -3;
  return taken;
}

}  // namespace lx::tenken
