/*
 * Turns typed numbers into file and slot positions, reads entry files through the store and
 * formats an entry as table text. Split supplies the positions the readers take, and SlotRow
 * applies the reverse sum when it shows a number. No state is kept between calls, and the two list
 * readers empty their output before any check, so a failure leaves no old or partial rows.
 */
#include "EntryBlocks.h"

#include <QFileInfo>

#include "platform/Paths.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordFile.h"
#include "store/collection/SyosiRecords.h"

namespace lx::chentory {

namespace {
// The store's bulk reader codes (-1 missing, -2 short, -3 unreadable) as the monitor reports them.
int MonitorCode(int storeCode) { return storeCode == -1 ? -2 : storeCode == -2 ? -4 : -3; }
}  // namespace

SplitNumber Split(const QString& text) {
  SplitNumber s;
  s.number = text.trimmed().toInt();
  // Numbers count from 1 and slots from 0, hence the subtraction: 1000 gives file 0, slot 999, and
  // 1001 gives file 1, slot 0.
  s.file = (s.number - 1) / 1000;
  s.slot = (s.number - 1) % 1000;
  return s;
}

int ReadZentoryBlock(int entryFile, int slot, QList<store::ZentorySlot>& entries) {
  entries.clear();
  // The slot is checked for its sign but does not narrow the read, which covers the whole file.
  if (entryFile < 0 || slot < 0) return -1;
  if (entryFile > store::kMaxFileNumber) return -2;
  const int r = store::ReadZentoryFile(entryFile, entries);
  if (r != 0) {
    entries.clear();
    return MonitorCode(r);
  }
  return 0;
}

int ReadSentoryBlock(int placeFile, int record, QList<qint32>& numbers) {
  numbers.clear();
  if (placeFile < 0 || record < 0) return -1;
  if (placeFile > store::kMaxFileNumber) return -2;
  const int r = store::ReadSentoryFile(placeFile, numbers);
  if (r != 0) {
    numbers.clear();
    return MonitorCode(r);
  }
  return 0;
}

int ReadBsyosiText(int placeFile, int record, QString& text) {
  if (placeFile < 0 || record < 0 || placeFile > store::kMaxFileNumber || record > 999) return -1;
  const int r = store::ReadBsyosiRecord(placeFile, record, text);
  // This mapping differs from MonitorCode: the store's -1 stays -1, and -3 becomes -2.
  return r == 0 ? 0 : r == -1 ? -1 : r == -3 ? -2 : -3;
}

QStringList SlotRow(int entryFile, int j, const store::ZentorySlot& slot) {
  const bool placed = slot.placeFile >= 0 && slot.placeRecord >= 0;
  return {QString::number(entryFile * 1000 + j + 1), QString::number(slot.placeFile),
          QString::number(slot.placeRecord),
          placed ? QString::number(slot.placeFile * 1000 + slot.placeRecord + 1) : QStringLiteral("-1"),
          QString::number(slot.state), QString::number(slot.provisional)};
}

}  // namespace lx::chentory
