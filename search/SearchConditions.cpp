/*
 * Builds the publisher and year conditions, tests them against a basic record's tags, and reads
 * records in bulk for many slots. The bulk reader groups places by file and returns texts keyed by
 * place number, which lets callers match them with SearchSlot::place.
 */
#include "search/SearchConditions.h"

#include <QMap>

#include "platform/CommaText.h"
#include "search/HitRows.h"
#include "store/collection/SyosiRecords.h"

namespace lx::search {
SearchConditions ReadSearchConditions(const QString& publisherText, const QString& yearText, int chosenMode) {
  SearchConditions c;
  c.publisher = publisherText.trimmed();
  const int year = platform::FieldInt(yearText);
  // Year and mode are set together, so a year out of range leaves both at their defaults.
  if (year >= 1950 && year <= 2100) {
    c.year = year;
    c.mode = chosenMode == 1 || chosenMode == 2 ? chosenMode : 3;
  }
  return c;
}

bool PassesConditions(const QString& basicText, const SearchConditions& c) {
  if (!c.any()) return true;
  QString publisher, year;
  for (const RecordTag& t : ReadRecordTags(basicText)) {
    if (t.tag == u'P' && publisher.isEmpty()) publisher = t.value;
    else if (t.tag == u'p' && year.isEmpty()) year = t.value;
  }
  if (!c.publisher.isEmpty() && !publisher.contains(c.publisher)) return false;
  if (c.year > 0 && c.mode > 0) {
    // With a year condition set, a record without a readable year fails. A value such as "200103"
    // is compared as 2001.
    if (year.size() < 4) return false;
    bool ok = false;
    const int y = year.left(4).toInt(&ok);
    if (!ok) return false;
    if (c.mode == 1 && y > c.year) return false;
    if (c.mode == 2 && y != c.year) return false;
    if (c.mode == 3 && y < c.year) return false;
  }
  return true;
}

QHash<int, QString> ReadRecordsAtPlaces(store::RecordKind kind, const QList<SearchSlot>& places, int* damaged) {
  QHash<int, QString> out;
  QMap<int, QList<int>> perFile;
  for (const SearchSlot& s : places)
    if (s.place >= 0) perFile[s.placeFile].append(s.placeRecord);
  for (auto it = perFile.constBegin(); it != perFile.constEnd(); ++it) {
    QHash<int, QString> records;
    int shortRecords = 0;
    store::ReadSyosiRecords(kind, it.key(), it.value(), records, &shortRecords);
    if (shortRecords > 0 && damaged) ++*damaged;
    // Rebuilds the key SlotFrom uses: file 12, record 34 gives 12034.
    for (auto r = records.cbegin(); r != records.cend(); ++r) out.insert(it.key() * 1000 + r.key(), r.value());
  }
  return out;
}

}  // namespace lx::search
