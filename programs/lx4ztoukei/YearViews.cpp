#include "YearViews.h"

#include <QStringList>

#include "platform/CommaText.h"

namespace lx::ztoukei {

namespace {

// The two views differ only in their table, the first value column and where the row total stands.
struct ViewShape {
  int values;      // value columns
  int firstValue;  // grid column of value 0
  int totalCol;    // grid column of the row total
  int lastClear;   // last column the view writes or may have written
};
constexpr ViewShape kBunrui{kClasses, 1, 12, 14};
constexpr ViewShape kHimoku{kCostItems, 2, 1, 54};

template <typename Cell>
void ShowTable(TallyGrid& grid, const ViewShape& s, int schoolYear, Cell cell) {
  // Every row the overall view fills (up to 102) is cleared, not only the first hundred; row 104 keeps the
  // cost items' plain names.
  grid.Clear(1, 102, 0, s.lastClear);
  auto rowTotal = [&](int row) {
    qint64 sum = 0;
    for (int v = 0; v < s.values; ++v) sum += grid.Number(row, s.firstValue + v);
    grid.SetNumber(row, s.totalCol, sum);
  };
  if (schoolYear == 0) {
    for (int i = 0; i <= kUnknownBucket; ++i) {
      const int row = i == kUnknownBucket ? 2 : 3 + i;
      grid.at(row, 0) = i == kUnknownBucket ? QStringLiteral("年度不明") : YearRowLabel(i);
      for (int v = 0; v < s.values; ++v) {
        qint64 sum = 0;
        for (int m = 0; m < kMonths; ++m) sum += cell(i, m, v);
        grid.SetNumber(row, s.firstValue + v, sum);
      }
    }
    grid.at(1, 0) = QStringLiteral("通算総計");
    for (int v = 0; v < s.values; ++v) {
      qint64 sum = 0;
      for (int row = 2; row <= 102; ++row) sum += grid.Number(row, s.firstValue + v);
      grid.SetNumber(1, s.firstValue + v, sum);
    }
    for (int row = 1; row <= 102; ++row) rowTotal(row);
    return;
  }
  const int b = YearBucket(schoolYear);
  for (int row = 1; row <= 12; ++row) {
    const int m = MonthOfRow(row);
    grid.at(row, 0) = QString::number(m) + QStringLiteral("月");
    for (int v = 0; v < s.values; ++v) grid.SetNumber(row, s.firstValue + v, cell(b, m, v));
    rowTotal(row);
  }
  grid.at(13, 0) = QStringLiteral("合計");
  for (int v = 0; v < s.values; ++v) {
    qint64 sum = 0;
    for (int m = 0; m < kMonths; ++m) sum += cell(b, m, v);
    grid.SetNumber(13, s.firstValue + v, sum);
  }
  rowTotal(13);
}

}  // namespace

QString YearRowLabel(int bucket) {
  return QString::number(bucket < 50 ? 2000 + bucket : 1900 + bucket) + QStringLiteral("年");
}

void WriteBunruiHeadings(TallyGrid& grid) {
  static const char* const kHeads[] = {"0:総記", "1:哲学", "2:歴史", "3:社会", "4:自然", "5:工学",
                                       "6:産業", "7:芸術", "8:言語", "9:文学", "不明", "　合計"};
  for (int c = 0; c < 12; ++c) grid.at(0, c + 1) = QString::fromUtf8(kHeads[c]);
}

void WriteHimokuHeadings(TallyGrid& grid, const QStringList& himokuLines) {
  grid.at(0, 1) = QStringLiteral("合計");
  grid.at(0, 2) = QStringLiteral("不明");
  for (const QString& line : himokuLines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const int n = platform::FieldInt(f[0]);
    if (n < 0 || n + 2 >= grid.cols()) continue;
    grid.at(0, n + 2) = QString::number(n) + u':' + f[1];
    grid.at(104, n + 2) = f[1];
  }
}

void ShowBunruiTable(TallyGrid& grid, const YearTables& tables, int schoolYear) {
  ShowTable(grid, kBunrui, schoolYear, [&](int b, int m, int v) { return tables.Bunrui(b, m, v); });
}

void ShowHimokuTable(TallyGrid& grid, const YearTables& tables, int schoolYear) {
  ShowTable(grid, kHimoku, schoolYear, [&](int b, int m, int v) { return tables.Himoku(b, m, v); });
}

}  // namespace lx::ztoukei
