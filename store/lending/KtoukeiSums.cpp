/*
 * Turns day records of the yearly lending statistics into the class tables that are shown.
 * SumKtoukeiDays reads a run of fixed-size records, lets the caller's cleaning repair each one in
 * memory, and AddDay adds it to a ClassGroupTable. ClassTableOf then turns that table round, so
 * that classes become rows and classification groups become counts. The same user group and school
 * shape must go to the summing, the view and the headings, or rows and labels no longer match.
 */
#include "store/lending/KtoukeiSums.h"

#include <QFile>

#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/RecordFiles.h"

namespace lx::store::lending {

bool SchoolShapeFits(const SchoolShape& shape) {
  return shape.grades <= kMaxGrades && shape.classes <= kMaxClasses;
}

// Works in place and leaves the record alone when the value is over 1000 or the record is short.
// With value 100 a staff total of 300 stays and 301 becomes 1. Pupil cells are single bytes, so a
// value of 255 or more never caps them.
void ClampKtoukeiOverflow(QByteArray& rec, int value, const SchoolShape& shape) {
  if (value > 1000 || rec.size() < kKtkSize) return;
  const int staffMax = 3 * value;
  for (int g = 0; g < kClassGroups; ++g) {
    const int s = GetI16(rec, ktk::kTkt + 2 * g);
    if (s < 0 || s > staffMax) PutI16(rec, ktk::kTkt + 2 * g, 1);
    const int n = GetI16(rec, ktk::kGkt + 2 * g);
    if (n < 0 || n > value) PutI16(rec, ktk::kGkt + 2 * g, 1);
    for (int k = 0; k < kMaxGrades; ++k)
      for (int c = 0; c < kMaxClasses; ++c) {
        const int off = ktk::SktOffset(g, k + 1, c + 1);
        if (GetU8(rec, off) > value) PutU8(rec, off, 1);
        if (k >= shape.grades && c >= shape.classes) PutU8(rec, off, 0);
      }
  }
}

// Unlike the clamp above, a rejected counter becomes 0 and so adds nothing to a sum.
void ZeroOutOfRange(QByteArray& rec, int staffMax, int generalMax, int pupilMax) {
  if (rec.size() < kKtkSize) return;
  for (int g = 0; g < kClassGroups; ++g) {
    const int s = GetI16(rec, ktk::kTkt + 2 * g);
    if (s < 0 || s > staffMax) PutI16(rec, ktk::kTkt + 2 * g, 0);
    const int n = GetI16(rec, ktk::kGkt + 2 * g);
    if (n < 0 || n > generalMax) PutI16(rec, ktk::kGkt + 2 * g, 0);
  }
  // The pupil cells are walked as one run of bytes: 1188 is 12 grades x 99 classes, for each
  // classification group.
  for (int off = ktk::kSkt; off < ktk::kSkt + kClassGroups * 1188; ++off)
    if (GetU8(rec, off) > pupilMax) PutU8(rec, off, 0);
}

namespace {

void AddDay(const QByteArray& rec, int userGroup, const SchoolShape& shape, ClassGroupTable& t) {
  // Capped so that a larger school setting cannot index past the 99 columns of the table or the
  // cells of the record.
  const int grades = std::min(shape.grades, kMaxGrades);
  const int classes = std::min(shape.classes, kMaxClasses);
  for (int g = 0; g < kClassGroups; ++g) {
    auto pupils = [&] {
      qint64 sum = 0;
      for (int k = 0; k < grades; ++k)
        for (int c = 0; c < classes; ++c) sum += GetU8(rec, ktk::SktOffset(g, k + 1, c + 1));
      return sum;
    };
    switch (userGroup) {
      case 0:
        t.cells[g][0] += GetI16(rec, ktk::kTkt + 2 * g) + GetI16(rec, ktk::kGkt + 2 * g) + pupils();
        break;
      case 1: t.cells[g][0] += GetI16(rec, ktk::kGkt + 2 * g); break;
      case 2: t.cells[g][0] += GetI16(rec, ktk::kTkt + 2 * g); break;
      case 3: t.cells[g][0] += pupils(); break;
      default: {
        // User group 4 gives k = 0, which is grade 1. A negative group or a grade the school lacks
        // adds nothing.
        const int k = userGroup - 4;
        if (k < 0 || k >= grades) break;
        for (int c = 0; c < classes; ++c) t.cells[g][c] += GetU8(rec, ktk::SktOffset(g, k + 1, c + 1));
      }
    }
  }
}

}  // namespace

int SumKtoukeiDays(const QString& suitePath, int userGroup, int firstDay, int lastDay, const SchoolShape& shape,
                   const DayRecordCleaning& clean, ClassGroupTable& table) {
  table.Clear();
  const QString native = Native(suitePath);
  if (!FileExists(native)) return -1;
  QFile f(native);
  if (!f.open(QIODevice::ReadOnly)) return -2;
  if (firstDay < 1) firstDay = 1;
  if (lastDay < firstDay) return -3;
  // Slot 1 lies at offset 0, so day 32 (1 February) starts after 31 records.
  const qint64 start = static_cast<qint64>(firstDay - 1) * kKtkSize;
  const qint64 want = static_cast<qint64>(lastDay - firstDay + 1) * kKtkSize;
  QByteArray all;
  // A failed seek leaves the buffer empty, which ends as -3 with a zeroed table.
  if (f.seek(start)) all = f.read(want);
  const qsizetype whole = all.size() / kKtkSize;
  QByteArray rec;
  for (qsizetype i = 0; i < whole; ++i) {
    // The cleaning gets a copy of the record; the file is open for reading only and keeps its raw
    // counters.
    rec = all.mid(i * kKtkSize, kKtkSize);
    if (clean) clean(rec);
    AddDay(rec, userGroup, shape, table);
  }
  return all.size() == want ? 0 : -3;
}

QStringList ClassTableHeadings(int userGroup, const SchoolShape& shape) {
  switch (userGroup) {
    case 0: return {QStringLiteral(" 全体")};
    case 1: return {QStringLiteral(" 一般")};
    case 2: return {QStringLiteral(" 職員")};
    case 3: return {QStringLiteral(" 全生徒")};
    default: break;
  }
  QStringList out;
  for (int c = 1; c <= std::min(shape.classes, kMaxClasses); ++c) out << QString::number(c) + QStringLiteral(" 組");
  return out;
}

ClassTableView ClassTableOf(const ClassGroupTable& table, int userGroup, const SchoolShape& shape) {
  ClassTableView v;
  // Must agree with ClassTableHeadings: one row for groups 0 to 3, otherwise one per class.
  const int columns = userGroup <= 3 ? 1 : std::min(shape.classes, kMaxClasses);
  for (int c = 0; c < columns; ++c) {
    ClassTableRow row;
    for (int g = 0; g < kClassGroups; ++g) {
      row.counts[g] = table.cells[g][c];
      row.total += row.counts[g];
    }
    v.grandTotal += row.total;
    v.rows.push_back(row);
  }
  return v;
}

const QStringList& ClassGroupHeadings() {
  static const QStringList h{QStringLiteral("0:総記"), QStringLiteral("1:哲学"), QStringLiteral("2:歴史"),
                             QStringLiteral("3:社会"), QStringLiteral("4:自然"), QStringLiteral("5:工学"),
                             QStringLiteral("6:産業"), QStringLiteral("7:芸術"), QStringLiteral("8:言語"),
                             QStringLiteral("9:文学"), QStringLiteral("不明"),   QStringLiteral("　合計")};
  return h;
}

void DayRangeOfMonth(int month, int& firstDay, int& lastDay) {
  if (month <= 0 || month > 12) {
    firstDay = 1;
    lastDay = 372;
  } else {
    firstDay = month * 31 - 30;
    lastDay = month * 31;
  }
}

}  // namespace lx::store::lending
