#pragma once
// The three readings of the entry-file monitor: a whole entry file, a whole place file and one basic record,
// each read in one go and without a lock (the monitor only watches).
#include <QList>
#include <QString>

#include "store/collection/CollectionLayout.h"

namespace lx::chentory {

// A number typed into a field, split as the monitor splits it: file (n - 1) / 1000 and slot (n - 1) % 1000,
// both truncated toward zero (0 gives file 0, slot -1). Text that is no number counts as 0.
struct SplitNumber {
  int number = 0;
  int file = 0;
  int slot = 0;
};
SplitNumber Split(const QString& text);

// Entry file k. 0 read; -1 k or s negative; -2 missing; -3 cannot be opened; -4 fewer than 1000 entries.
int ReadZentoryBlock(int entryFile, int slot, QList<store::ZentorySlot>& entries);
// Place file f. 0; -1 f or r negative; -2 missing; -3 cannot be opened; -4 fewer than 1000 entries.
int ReadSentoryBlock(int placeFile, int record, QList<qint32>& numbers);
// Record r of BSYOSI<f> as UTF-16 text up to its first zero unit. 0; -1 missing; -2 cannot be opened; -3 short.
int ReadBsyosiText(int placeFile, int record, QString& text);

// The six cells of slot row j of entry file k.
QStringList SlotRow(int entryFile, int j, const store::ZentorySlot& slot);

}  // namespace lx::chentory
