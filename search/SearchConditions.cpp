#include "search/SearchConditions.h"

#include <QMap>

#include "platform/CommaText.h"
#include "search/HitRows.h"
#include "store/collection/SyosiRecords.h"

namespace lx::search {
namespace {

// Place files with more records asked for than this are read whole.
constexpr int kBulkReads = 32;

}  // namespace

SearchConditions ReadSearchConditions(const QString& publisherText, const QString& yearText, int chosenMode) {
  SearchConditions c;
  c.publisher = publisherText.trimmed();
  const int year = platform::FieldInt(yearText);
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
  QMap<int, int> perFile;
  for (const SearchSlot& s : places)
    if (s.place >= 0) ++perFile[s.placeFile];
  QHash<int, QStringList> whole;
  for (auto it = perFile.constBegin(); it != perFile.constEnd(); ++it) {
    if (it.value() <= kBulkReads) continue;
    QStringList records;
    const int r = store::ReadSyosiFile(kind, it.key(), records);
    if (r == -2 && damaged) ++*damaged;
    whole.insert(it.key(), r == 0 || r == -2 ? records : QStringList());
  }
  for (const SearchSlot& s : places) {
    if (s.place < 0 || out.contains(s.place)) continue;
    auto w = whole.constFind(s.placeFile);
    if (w != whole.constEnd()) {
      if (s.placeRecord < w->size()) out.insert(s.place, w->at(s.placeRecord));
      continue;
    }
    QString units;
    if (store::ReadSyosiRecord(kind, s.placeFile, s.placeRecord, units) == 0) out.insert(s.place, units);
  }
  return out;
}

}  // namespace lx::search
