/*
 * Builds the visible loan grid from the full table: rows are filtered, sorted as text and laid
 * into a grid that never gets shorter. A user choice travels as one number: 1 to 3 are user kinds,
 * and a larger one stands for a grade, counted back from the school year. UserFilterOfChoice makes
 * that number and GradeOfFilter turns it back.
 */
#include "overdue/LoanListView.h"

#include <algorithm>

#include "platform/CommaText.h"

namespace lx::overdue {
namespace {

// The grade (1..12) a user choice stands for, 0 when it is not a grade.
int GradeOfFilter(const LoanFilter& f) {
  if (f.user <= 3) return 0;
  for (int g = 1; g <= 12; ++g)
    if (f.schoolYear2 - g + 1 == f.user) return g;
  return 0;
}

bool Kept(const LoanStatusRow& r, const LoanFilter& f, int grade) {
  if (f.source >= 1 && f.source <= 3 && r[col::kSource] != QString::number(f.source)) return false;
  if (f.user >= 1 && f.user <= 3 && r[col::kUserKind] != QString::number(f.user)) return false;
  if (f.user > 3) {
    const QString& gcs = r[col::kGradeClassSeat];
    if (gcs.isEmpty() || r[col::kUserKind] != QLatin1String("1")) return false;
    // Grade, class and seat form one number with the grade above the last four digits: 30215 /
    // 10000 gives grade 3.
    if (grade == 0 || gcs.size() < 5 || platform::FieldInt(gcs) / 10000 != grade) return false;
  }
  if (f.materialKind >= 1 && r[col::kMaterialKind] != QString::number(f.materialKind))
    return false;
  return true;
}

int KeyColumn(int key) {
  static const int kColumns[8] = {col::kRowNumber, col::kMaterialNumber, col::kUserId, col::kGradeClassSeat,
                                  col::kLendDate,  col::kDueDate,        col::kClassification, col::kTitle};
  // A sort key out of range falls back to the row number.
  return kColumns[key >= 0 && key < 8 ? key : 0];
}

}  // namespace

int UserFilterOfChoice(const QString& text, int index, int schoolYear2) {
  // With school year 24, grade 3 gives 24 - 3 + 1 = 22.
  if (text.contains(QStringLiteral("年生"))) return schoolYear2 - platform::FieldInt(text) + 1;
  if (index > 1) {
    if (text == QStringLiteral("職員")) return 2;
    if (text == QStringLiteral("一般")) return 3;
    return 0;
  }
  return index;
}

QList<LoanStatusRow> FilterLoanList(const QList<LoanStatusRow>& table, const LoanFilter& filter, int sortKey,
                                    bool ascending) {
  const int grade = GradeOfFilter(filter);
  QList<LoanStatusRow> kept;
  for (const LoanStatusRow& r : table)
    if (Kept(r, filter, grade)) kept.append(r);
  const int key = KeyColumn(sortKey);
  const Qt::CaseSensitivity cs = filter.ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
  std::stable_sort(kept.begin(), kept.end(), [key, cs](const LoanStatusRow& a, const LoanStatusRow& b) {
    const int c = QString::compare(a[key], b[key], cs);
    if (c != 0) return c < 0;
    // Equal keys are settled by columns 1 to 22 in turn. These compare as text too, so "10" comes
    // before "9".
    for (int k = 1; k <= 22; ++k) {
      const int d = QString::compare(a[k], b[k], cs);
      if (d != 0) return d < 0;
    }
    return false;
  });
  if (!ascending) std::reverse(kept.begin(), kept.end());
  return kept;
}

bool UserShownInOverdueList(const QString& userId, int userFilter) {
  if (userFilter >= 1 && userFilter <= 3) return userId.startsWith(QString::number(userFilter));
  // The fifth and sixth characters of the user ID are compared with the filter: "1000221" belongs
  // to 22.
  if (userFilter > 9) return platform::FieldInt(userId.mid(4, 2)) == userFilter;
  return true;
}

void RefillLoanGrid(LoanGrid& grid, const QList<LoanStatusRow>& table, const LoanFilter& filter, int sortKey,
                    bool ascending) {
  LoanGrid g = GridOfTable(FilterLoanList(table, filter, sortKey, ascending));
  const QStringList empty(kGridColumns, QString());
  while (g.size() < grid.size()) g.append(empty);
  grid = g;
}

bool ToggleLoanTick(LoanGrid& grid, int r) {
  // Row 0 and the blank filler rows, which have no row number, cannot be ticked.
  if (r < 1 || r >= grid.size() || grid[r].value(col::kRowNumber).isEmpty()) return false;
  QString& cell = grid[r][col::kTick];
  cell = cell == kTick ? QString() : kTick;
  return true;
}

}  // namespace lx::overdue
