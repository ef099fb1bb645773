/*
 * Turns one entry file or one place file into rows of display text, and finds the files there are
 * to choose from. Both file functions take the same path: a store reader decodes the whole file
 * into a list, each slot becomes four strings, and the slots in use are counted on the way.
 * Nothing is kept between calls, so each one reads the disk again.
 */
#include "EntryView.h"

#include <QFileInfo>

#include "platform/LittleEndian.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordFile.h"

namespace lx::chsyosi {

namespace {

// The store's reader codes (-1 missing, -2 short, -3 unreadable) as the viewer reports them.
int ViewerCode(int storeCode) { return storeCode == -1 ? -1 : storeCode == -2 ? -3 : -2; }

QStringList ListItems(const QString& suiteFolder, const QString& prefix) {
  QStringList items;
  for (int k : store::PresentFileNumbers(platform::MapPath(suiteFolder), prefix)) items << prefix + QString::number(k);
  return items;
}

}  // namespace

int ShowZentoryFile(int entryFile, EntryRows& out) {
  QList<store::ZentorySlot> entries;
  const int r = store::ReadZentoryFile(entryFile, entries);
  if (r != 0) return ViewerCode(r);
  // Cleared only after a good read, so on an error the caller's rows stay as they were.
  out = {};
  for (int s = 0; s < entries.size() && s < store::kSlotsPerFile; ++s) {
    const store::ZentorySlot& slot = entries[s];
    // 0 is a valid file and a valid record, so only negative parts count as no place. File 5 with
    // record 3 gives 5 * 1000 + 3 = 5003.
    const bool placed = slot.placeFile >= 0 && slot.placeRecord >= 0;
    if (placed) ++out.used;
    out.rows.append({QString::number(entryFile * 1000 + s + 1), QString::number(slot.placeFile),
                     QString::number(slot.placeRecord),
                     placed ? QString::number(slot.placeFile * 1000 + slot.placeRecord) : QStringLiteral("--")});
  }
  return 0;
}

int ShowSentoryFile(int placeFile, EntryRows& out) {
  QList<qint32> numbers;
  const int r = store::ReadSentoryFile(placeFile, numbers);
  if (r != 0) return ViewerCode(r);
  out = {};
  for (int s = 0; s < numbers.size() && s < store::kSlotsPerFile; ++s) {
    const qint32 m = numbers[s];
    if (m >= 1) ++out.used;
    out.rows.append({QString::number(placeFile * 1000 + s), QString::number(placeFile), QString::number(s + 1),
                     m >= 1 ? QString::number(m) : QStringLiteral("--")});
  }
  return 0;
}

int ShowLastMaterialNumber(int& number) {
  if (!QFileInfo::exists(platform::MapPath(store::kCollectionRoot))) return -1;
  // Read only: the store's reader would create a missing control record.
  QByteArray bytes;
  // -1 already stands for the missing root folder, so the reader's codes are shifted here.
  const int r = store::ReadRange(platform::MapPath(store::EbasePath()), 0, store::kEbaseSize, bytes);
  if (r == -1) return -2;
  if (r != 0) return -3;
  number = store::GetLe32(bytes.constData());
  return 0;
}

QStringList ListEntryFiles() { return ListItems(store::ZentoryFolder(), QStringLiteral("Zentory")); }
QStringList ListPlaceFiles() { return ListItems(store::SentoryFolder(), QStringLiteral("Sentory")); }

int FileNumberOfItem(const QString& item) {
  const int at = item.indexOf(QStringLiteral("entory"), 0, Qt::CaseInsensitive);
  if (at < 0) return -1;
  bool ok = false;
  // 6 is the length of "entory", so the first letter does not matter: in "Zentory12" the match is
  // at 1 and the number starts at 7.
  const int k = item.mid(at + 6).toInt(&ok);
  return ok ? k : -1;
}

}  // namespace lx::chsyosi
