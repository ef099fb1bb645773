/*
 * Resolves registration numbers to record places through the entry slots, then reads the records
 * at those places. LookupMaterials chains LookupPlaces and ReadRecords, while ReadMaterialsAt
 * enters at the second step with places already known. The `lookup` field links the steps:
 * ReadRecords passes over any entry where it is not 1. Results keep the order and count of the
 * input, repeats included.
 */
#include "holdinglists/ListLookup.h"

#include <QFile>
#include <QHash>
#include <QMap>

#include "holdinglists/ListText.h"
#include "platform/LittleEndian.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/SyosiRecords.h"

namespace lx::holdinglists {

int ReadZentorySlotForLists(int materialNumber, ListPlace& place) {
  place = ListPlace{};
  if (materialNumber < 1) return -2;
  const int k = store::EntryFileOf(materialNumber);
  // Number 1234 is at index 233 of its file, and 1000 is at index 999, the last of the block
  // before.
  const int slot = (materialNumber - 1) % 1000;
  QFile file(platform::MapPath(store::ZentoryPath(k)));
  if (!file.exists()) return -1;
  if (!file.open(QIODevice::ReadOnly) || !file.seek(qint64(slot) * store::kZentorySlotSize)) return -2;
  const QByteArray bytes = file.read(store::kZentorySlotSize);
  // A slot beyond the end of a short file gives fewer bytes than asked for and ends here as
  // unreadable.
  if (bytes.size() != store::kZentorySlotSize) return -2;
  const store::ZentorySlot s = store::DecodeZentorySlot(bytes.constData());
  if (s.state == 4) return -4;
  place.placeFile = s.placeFile;
  place.placeRecord = s.placeRecord;
  place.state = s.state;
  return 1;
}

int StateMarkOf(int state) { return state == 2 ? 1 : state == 3 ? 2 : 0; }

namespace {

// Reads the holding and basic records of the found materials, one open of each record file.
void ReadRecords(QList<FoundMaterial>& found) {
  // Grouping by place file allows one read call per record kind and file. Indexes are kept instead
  // of records, so two materials at the same place both receive its texts.
  QMap<int, QList<int>> byFile;  // place file -> indexes into found
  for (int i = 0; i < found.size(); ++i) {
    const ListPlace& p = found[i].place;
    // A found material whose place is not valid keeps lookup 1 but both read flags false, which is
    // why callers test basicRead as well.
    if (found[i].lookup == 1 && store::ValidPlace(p.placeFile, p.placeRecord)) byFile[p.placeFile].append(i);
  }
  for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) {
    QList<int> records;
    for (int i : it.value()) records.append(found[i].place.placeRecord);
    QHash<int, QString> holdings, basics;
    store::ReadSyosiRecords(store::RecordKind::Holding, it.key(), records, holdings);
    store::ReadSyosiRecords(store::RecordKind::Basic, it.key(), records, basics);
    for (int i : it.value()) {
      FoundMaterial& m = found[i];
      const int r = m.place.placeRecord;
      if (holdings.contains(r)) {
        m.holdingRead = true;
        // Blanks are replaced before parsing, so that the stored text and the decoded fields carry
        // the same "_" form.
        m.holding = UnderscoreSeparators(holdings.value(r));
        ParseHoldingFields(m.holding, m.fields);
      }
      if (basics.contains(r)) {
        m.basicRead = true;
        m.basic = UnderscoreSeparators(basics.value(r));
        ParseBasicFields(m.basic, m.fields);
      }
    }
  }
}

}  // namespace

QList<FoundMaterial> LookupPlaces(const QList<int>& numbers) {
  QList<FoundMaterial> found(numbers.size());
  // The read result is cached along with the slots, so a missing or unreadable file is not tried
  // again for the next number of its block.
  QHash<int, std::pair<int, QList<store::ZentorySlot>>> entryFiles;  // k -> (read result, slots)
  for (int i = 0; i < numbers.size(); ++i) {
    FoundMaterial& m = found[i];
    m.number = numbers[i];
    if (m.number < 1) { m.lookup = -2; continue; }
    const int k = store::EntryFileOf(m.number);
    auto it = entryFiles.find(k);
    if (it == entryFiles.end()) {
      QList<store::ZentorySlot> entries;
      const int rc = store::ReadZentoryFile(k, entries);
      it = entryFiles.insert(k, {rc, entries});
    }
    const int rc = it->first;
    const int slot = (m.number - 1) % 1000;
    if (rc == -1) { m.lookup = -1; continue; }
    // A file may hold fewer than 1000 slots; a number past its end counts as unreadable, not as
    // missing.
    if (rc == -3 || slot >= it->second.size()) { m.lookup = -2; continue; }
    const store::ZentorySlot& s = it->second[slot];
    if (s.state == 4) { m.lookup = -4; continue; }
    m.lookup = 1;
    m.place = {s.placeFile, s.placeRecord, s.state};
  }
  return found;
}

QList<FoundMaterial> LookupMaterials(const QList<int>& numbers) {
  QList<FoundMaterial> found = LookupPlaces(numbers);
  ReadRecords(found);
  return found;
}

QList<FoundMaterial> ReadMaterialsAt(const QList<ListPlace>& places) {
  QList<FoundMaterial> found(places.size());
  for (int i = 0; i < places.size(); ++i) {
    // Without this mark ReadRecords would skip the place; no slot is consulted here.
    found[i].lookup = 1;
    found[i].place = places[i];
  }
  ReadRecords(found);
  return found;
}

}  // namespace lx::holdinglists
