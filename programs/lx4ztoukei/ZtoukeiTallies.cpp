/*
 * Builds the year tables from the stored statistics records. LoadZtoukeiTallies walks the files,
 * Normalise forces each record's fields into the table ranges, and AddZtoukeiTally raises one cell
 * in both tables. ParseUkeireDate works apart from the tables and shares only the school-year rule
 * with them.
 */
#include "ZtoukeiTallies.h"

#include <QList>

#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"
#include "store/collection/StatisticsRecords.h"

namespace lx::ztoukei {

// Indexes without a range check, so the record must be normalised first. Class 9 in May 2016 is
// bucket 16, month 5: bunrui[(16 * 13 + 5) * 11 + 9], element 2352.
int AddZtoukeiTally(YearTables& tables, const TallyRecord& r, int materialKind) {
  const int bucket = YearBucket(r.schoolYear);
  if (materialKind != 0 && materialKind != r.kind) return 0;
  ++tables.Bunrui(bucket, r.month, r.cls);
  ++tables.Himoku(bucket, r.month, r.costItem);
  return 1;
}

namespace {

// The statistics record bytes are read as signed values.
TallyRecord Normalise(const store::ZtoukeiRecord& z) {
  TallyRecord t;
  t.materialNumber = z.materialNumber;
  const int month = static_cast<qint8>(z.acceptMonth);
  t.month = month >= 1 && month <= 12 ? month : 0;
  const int kind = static_cast<qint8>(z.kindCode);
  t.kind = kind >= 0 && kind <= 100 ? kind : 0;
  const int cls = static_cast<qint8>(z.ndcClass);
  t.cls = cls >= 0 && cls <= 10 ? cls : 10;
  const int item = static_cast<qint8>(z.spendingCode);
  t.costItem = item < 0 ? 0 : item > 49 ? 50 : item;
  // Uses the normalised month: a raw 13 has become 0, so 2017 gives school year 2016, as January
  // 2017 does.
  t.schoolYear = SchoolYearOf(z.acceptYear, t.month);
  return t;
}

}  // namespace

int LoadZtoukeiTallies(YearTables& tables, int materialKind, bool includeWithdrawn) {
  tables = YearTables{};
  int counted = 0;
  QList<store::ZtoukeiRecord> records;
  for (int n : store::PresentFileNumbers(platform::MapPath(store::ZtoukeiFolder()), QStringLiteral("Ztoukei"))) {
    // An unreadable file gives nothing; a short one gives its whole records.
    if (store::ReadZtoukeiFile(n, records) < 0 && records.isEmpty()) continue;
    for (const store::ZtoukeiRecord& z : records) {
      if (z.materialNumber == 0) continue;
      const int state = static_cast<qint8>(z.withdrawnCode);
      if (!includeWithdrawn && state >= 1 && state <= 2) continue;
      const TallyRecord t = Normalise(z);
      counted += AddZtoukeiTally(tables, t, materialKind);
      // Stands outside the kind filter: a record of another kind still raises the last number, but
      // a skipped withdrawn one does not.
      if (t.materialNumber > tables.lastMaterialNumber) tables.lastMaterialNumber = t.materialNumber;
    }
  }
  return counted;
}

int ParseUkeireDate(const QString& text, int schoolYear, UkeireDate& out) {
  if (text.size() < 8) return -1;
  QString t = text;
  // Stops before the last character, so a trailing separator makes no fourth part.
  for (qsizetype i = 0; i + 1 < t.size(); ++i)
    if (t[i] == u'/' || t[i] == u'.') t[i] = u',';
  const QStringList parts = platform::SplitCommaText(t);
  if (parts.size() != 3) return -2;
  out.year = platform::FieldInt(parts[0]);
  out.month = platform::FieldInt(parts[1]);
  out.day = platform::FieldInt(parts[2]);
  out.schoolYear = SchoolYearOf(out.year, out.month);
  // 2016/5/1 becomes 20160501, so valid dates compare as plain integers.
  out.dateNumber = out.year * 10000 + out.month * 100 + out.day;
  if (schoolYear > 0 && schoolYear != out.schoolYear) return -1;
  return 0;
}

}  // namespace lx::ztoukei
