/*
 * Fills, totals and exports the budget tables, whose cells hold formatted text that is also the
 * working data: calculations read cells through P or ParseAmount and write them back formatted.
 * InitTables has to run first because the other functions index into the grids it sizes;
 * PlaceCodeTables then sets the row labels that decide how many rows count. Numbers come from year
 * file lines or from a tally, after which the Update functions renew the totals. For the
 * allocation table the order is ShowTargets, ComputeAllocation, ComputePurchasePlan, each reading
 * rows filled before it. YosanLines, BunruiLines and MiseLines turn the grids back into file
 * lines.
 */
#include "budget/BudgetTables.h"

#include "budget/AmountText.h"
#include "platform/CommaText.h"

namespace lx::budget {

namespace {

// The index is the row in `bunrui` and the line in its file: 0 unidentified, 1 to 10 the classes 0
// to 9, 11 the total. The allocation table differs: its columns 1 to 10 are the classes and 11 is
// the unidentified books.
const char16_t* const kClassLabels[12] = {u"分類不明", u"0:総記", u"1:哲学", u"2:歴史", u"3:社会科学", u"4:自然科学",
                                          u"5:技術", u"6:産業", u"7:芸術", u"8:言語", u"9:文学", u"分類合計"};
const char16_t* const kClassNames[10] = {u"総記", u"哲学", u"歴史", u"社会科学", u"自然科学",
                                         u"技術", u"産業", u"芸術", u"言語", u"文学"};
// The index is the row of the allocation table that the functions below address by number, so a
// change of order here means changing those numbers too.
const char16_t* const kHaibunHeadings[11] = {u"配分分析", u"通算所蔵数", u"　通算配分％", u"　目標配分％",
                                             u"理想配分数", u"指定年度購入数", u"本年度購入数", u"本年度購入計画数",
                                             u"購入計画過不足", u"　配分％差分", u"　推奨購入配分％"};

// Every row gets its full number of empty cells at once, so that cells can be assigned by index.
Grid MakeGrid(int rows, int columns) { return Grid(rows, QStringList(columns)); }
QString Amount(qint64 v) { return FormatAmount(v, 10, true); }
QString Count(qint64 v) { return FormatAmount(v, 6, false); }
// Undoes Amount and Count: separators and padding are dropped, and an empty cell reads as 0.
qint64 P(const QString& s) { return ParseAmount(s, 0); }

}  // namespace

void InitTables(BudgetTables& t) {
  t.himoku = MakeGrid(kItemRows, kItemColumns);
  t.mise = MakeGrid(kShopRows, kShopColumns);
  t.bunrui = MakeGrid(kClassRows, kClassColumns);
  t.haibun = MakeGrid(kHaibunRows, kHaibunColumns);
  t.hhumei = QStringList(kTotalRowColumns);
  t.hkei = QStringList(kTotalRowColumns);
  for (int i = 0; i < 12; ++i) t.bunrui[i][0] = QString::fromUtf16(kClassLabels[i]);
  for (int r = 0; r < 11; ++r) t.haibun[r][0] = QString::fromUtf16(kHaibunHeadings[r]);
  for (int c = 0; c < 10; ++c) t.haibun[0][c + 1] = QString::fromUtf16(kClassNames[c]);
  t.haibun[0][11] = QStringLiteral("分類不明");
  t.hkei[0] = QStringLiteral("　予算合計");
  t.hhumei[0] = kUnknownItemLabel;
}

// Item entry r goes to row r, but shop entry r goes to row r + 1, since row 0 holds the
// unidentified shop. Rows beyond the end of a list get an empty label, which is what ends the row
// counts.
void PlaceCodeTables(BudgetTables& t) {
  for (int r = 0; r < 100; ++r) t.himoku[r][0] = t.items.value(r);
  t.mise[0][0] = kUnknownShopLabel;
  for (int r = 1; r < 100; ++r) t.mise[r][0] = t.shops.value(r - 1);
}

// Labels stay, and so do the allocation table and the total, which a later PlaceBunrui or
// ApplyTally replaces.
void ClearYearNumbers(BudgetTables& t) {
  for (QStringList& row : t.himoku)
    for (int c = 1; c < kItemColumns; ++c) row[c].clear();
  for (int c = 1; c < kTotalRowColumns; ++c) t.hkei[c].clear(), t.hhumei[c].clear();
  for (Grid* g : {&t.bunrui, &t.mise})
    for (QStringList& row : *g) row[1].clear(), row[2].clear();
}

void PlaceYosan(BudgetTables& t, const QStringList& lines) {
  for (int i = 0; i < lines.size(); ++i) {
    const QStringList f = platform::SplitCommaText(lines[i]);
    QStringList* row = nullptr;
    // The four numbers end the line: an item line written with the table's trailing comma in its name
    // ("1,図書費,,150000,0,150000,0") reads as the line without it.
    const qsizetype first = f.size() - 4;
    // The unidentified line has no code, hence five fields and first = 1. It is recognised by its
    // label wherever it stands, while item lines go to the row of their position. A line fitting
    // neither form is skipped without moving the lines after it.
    if (f.size() == 5 && f[0] == kUnknownItemLabel) {
      row = &t.hhumei;
      (*row)[0] = f[0];
    } else if (f.size() >= 6 && i < 100) {
      row = &t.himoku[i];
      (*row)[0] = f[0] + QLatin1Char(',') + f[1];
    } else {
      continue;
    }
    for (int c = 0; c < 3; ++c) (*row)[1 + c] = Amount(P(f[first + c]));
    (*row)[4] = PadNumber(QString::number(P(f[first + 3])), 6, 1);
  }
}

void PlaceBunrui(BudgetTables& t, int year, const QStringList& lines) {
  if (year > 0) t.haibun[5][0] = QString::number(year) + QStringLiteral("年度受入数");
  for (int i = 0; i < 12 && i < lines.size(); ++i) {
    const QStringList f = platform::SplitCommaText(lines[i]);
    if (f.size() >= 1) t.bunrui[i][0] = f[0];
    if (f.size() >= 2) t.bunrui[i][1] = Count(P(f[1]));
    if (f.size() >= 3) t.bunrui[i][2] = Amount(P(f[2]));
    if (f.size() < 2) continue;
    const QString c = Count(P(f[1]));
    // The last line is the file's own total. ComputeAllocation later divides by it, so it is kept
    // as a number besides the text as written.
    if (i == 11) {
      t.totalText = f[1];
      t.total = P(f[1]);
      continue;
    }
    const int column = i == 0 ? 11 : i;
    // The three rows do not exclude each other: the current year's file fills both row 6 and row
    // 5, and row 5 always shows the year placed last.
    if (year == 0) t.haibun[1][column] = c;
    if (year == t.currentYear) t.haibun[6][column] = c;
    t.haibun[5][column] = c;
  }
}

void PlaceMise(BudgetTables& t, const QStringList& lines) {
  for (int k = 0; k < lines.size() && k < 100; ++k) {
    const QStringList f = platform::SplitCommaText(lines[k]);
    // The first line has no code field, so its numbers stand one field further left than in the
    // shop lines.
    if (k == 0) {
      if (f.size() >= 1) t.mise[0][0] = f[0];
      if (f.size() >= 2) t.mise[0][1] = Count(P(f[1]));
      if (f.size() >= 3) t.mise[0][2] = Amount(P(f[2]));
      continue;
    }
    if (f.size() >= 2) t.mise[k][0] = f[0] + QLatin1Char(',') + f[1];
    if (f.size() >= 3) t.mise[k][1] = Count(P(f[2]));
    if (f.size() >= 4) t.mise[k][2] = Amount(P(f[3]));
  }
}

// Rows count up to the first empty label; whatever stands below it is neither totalled nor written
// to the file.
int ItemRowCount(const BudgetTables& t) {
  int n = 0;
  while (n < 100 && !t.himoku[n][0].isEmpty()) ++n;
  return n;
}

int ShopRowCount(const BudgetTables& t) {
  int n = 0;
  while (n < 100 && !t.mise[n][0].isEmpty()) ++n;
  return n;
}

QStringList YosanLines(const BudgetTables& t) {
  QStringList out;
  auto numbers = [](const QStringList& row) {
    QString s;
    // Going through P turns the cell "   150,000" into 150000, so that the separators do not split
    // the number into two fields; an empty cell is written as 0.
    for (int c = 1; c <= 4; ++c) s += QLatin1Char(',') + QString::number(P(row[c]));
    return s;
  };
  for (int r = 0; r < ItemRowCount(t); ++r) out << t.himoku[r][0] + numbers(t.himoku[r]);
  out << kUnknownItemLabel + numbers(t.hhumei);
  return out;
}

// The total in row 11 is written as it stands, so UpdateClassTotals has to run first when counts
// have changed.
QStringList BunruiLines(const BudgetTables& t) {
  QStringList out;
  for (int r = 0; r < 12; ++r)
    out << t.bunrui[r][0] + QLatin1Char(',') + QString::number(P(t.bunrui[r][1])) + QLatin1Char(',') +
               QString::number(P(t.bunrui[r][2]));
  return out;
}

QStringList MiseLines(const BudgetTables& t) {
  QStringList out;
  for (int r = 0; r < ShopRowCount(t); ++r)
    out << t.mise[r][0] + QLatin1Char(',') + QString::number(P(t.mise[r][1])) + QLatin1Char(',') +
               QString::number(P(t.mise[r][2]));
  return out;
}

// The remaining amounts are renewed before the sums because column 3 is summed as well: budget
// 150000 less 30000 executed leaves 120000. Year 0 is the cumulative table, where budget and
// remaining are neither calculated nor totalled. The unidentified row is part of each sum.
void UpdateBudgetTotals(BudgetTables& t, int year) {
  const int rows = ItemRowCount(t);
  if (year != 0)
    for (int r = 0; r < rows; ++r) t.himoku[r][3] = Amount(P(t.himoku[r][1]) - P(t.himoku[r][2]));
  for (int c = 1; c <= 4; ++c) {
    if (year == 0 && (c == 1 || c == 3)) continue;
    qint64 sum = P(t.hhumei[c]);
    for (int r = 0; r < rows; ++r) sum += P(t.himoku[r][c]);
    t.hkei[c] = c == 4 ? Count(sum) : Amount(sum);
  }
}

void UpdateClassTotals(BudgetTables& t) {
  qint64 count = 0, amount = 0;
  // Stops before row 11, which is the total itself and would otherwise be counted in.
  for (int r = 0; r <= 10; ++r) {
    count += P(t.bunrui[r][1]);
    amount += P(t.bunrui[r][2]);
  }
  t.bunrui[11][1] = Count(count);
  t.bunrui[11][2] = Amount(amount);
}

void ResetBudgetTable(BudgetTables& t) {
  for (int r = 0; r < 100; ++r) {
    for (QString& cell : t.himoku[r]) cell.clear();
    t.himoku[r][0] = t.items.value(r);
    // Only rows with an item get zeros; the others stay blank.
    if (!t.himoku[r][0].isEmpty())
      for (int c = 1; c <= 4; ++c) t.himoku[r][c] = QStringLiteral("0");
  }
}

// Finds the row by its full label and returns it, or -1 when no row has it. Both amounts must come
// without separators, because LeadingInteger stops at a comma.
int ApplyBudgetEntry(BudgetTables& t, const QString& item, const QString& budget, const QString& executed) {
  for (int r = 0; r < 100; ++r) {
    if (t.himoku[r][0] != item) continue;
    t.himoku[r][1] = FormatAmount(budget, 10, true);
    t.himoku[r][2] = FormatAmount(executed, 10, true);
    t.himoku[r][3] = Amount(LeadingInteger(budget) - LeadingInteger(executed));
    UpdateBudgetTotals(t, t.selectedYear);
    return r;
  }
  return -1;
}

// Copies a tally into the tables but leaves the remaining amounts and the total rows to
// UpdateBudgetTotals and UpdateClassTotals. Codes beyond the tally's lists read as zero cells.
void ApplyTally(BudgetTables& t, int year, const TallyResult& r) {
  for (int row = 0; row < ItemRowCount(t); ++row) {
    // Row 0 is the item with code 1, as code 0 stands for the unidentified items kept in `hhumei`.
    // In the shop table further down, row and code are equal.
    const TallyCell c = r.items.value(row + 1);
    t.himoku[row][2] = Amount(c.amount);
    t.himoku[row][4] = Count(c.count);
  }
  t.hhumei[2] = Amount(r.items.value(0).amount);
  t.hhumei[4] = Count(r.items.value(0).count);
  for (int cls = 0; cls <= 10; ++cls) {
    // Class 10, the unidentified one, goes to row 0 and class 9 to row 10.
    const int row = cls == 10 ? 0 : cls + 1;
    t.bunrui[row][1] = Count(r.classes.value(cls).count);
    t.bunrui[row][2] = Amount(r.classes.value(cls).amount);
  }
  for (int row = 0; row < ShopRowCount(t); ++row) {
    t.mise[row][1] = Count(r.shops.value(row).count);
    t.mise[row][2] = Amount(r.shops.value(row).amount);
  }
  t.total = r.counted;
  t.totalText = QString::number(r.counted);
  if (year == 0) {
    for (int cls = 0; cls < 10; ++cls) t.haibun[1][cls + 1] = Count(r.classes.value(cls).count);
    t.haibun[1][11] = Count(r.classes.value(10).count);
  }
}

// Needs `total` from PlaceBunrui or ApplyTally. A single year only gets its counts copied into row
// 5; shares and ideal counts are worked out for year 0 alone, from the cumulative counts in row 1
// and the targets in row 3.
int ComputeAllocation(BudgetTables& t, int year) {
  const qint64 total = t.total;
  if (total <= 0) return -1;
  t.haibun[2][11] = QStringLiteral("不明を除く");
  t.haibun[4][11] = QStringLiteral("不明を除く");
  const qint64 unknown = LeadingInteger(t.haibun[1][11]);
  if (year > 0) {
    t.haibun[5][0] = QString::number(year) + QStringLiteral("年度受入数");
    for (int i = 1; i <= 10; ++i) t.haibun[5][i] = t.bunrui[i][1];
    return 0;
  }
  // Unidentified books are left out of the base, so the shares of the ten classes relate to
  // classified books only; without any there is nothing to divide by.
  const qint64 known = total - unknown;
  if (known <= 0) return -2;
  for (int i = 1; i <= 10; ++i) {
    // In hundredths of a percent, multiplied first so that the integer division keeps them: 150 of
    // 1200 books give 1250, shown as 12.5. With a target of 15 the ideal count is 1200 * 15 / 100
    // = 180.
    const qint64 share = P(t.haibun[1][i]) * 10000 / known;
    t.haibun[2][i] = FormatAmount(FormatTenths(share, 5), 6, false);
    t.haibun[4][i] = Count(known * LeadingInteger(t.haibun[3][i]) / 100);
  }
  return 0;
}

// Spreads the planned number over the classes, steering each share towards its target. Returns 1
// when nothing is entered and -1 below 50, which includes text without digits. Rows 2, 3 and 6
// must be filled beforehand.
int ComputePurchasePlan(BudgetTables& t, const QString& planned, bool quick) {
  if (planned.isEmpty()) return 1;
  const qint64 n = LeadingInteger(planned);
  if (n < 50) return -1;
  qint64 sum7 = 0, sum8 = 0, sum9 = 0, sum10 = 0;
  for (int i = 1; i <= 10; ++i) {
    const qint64 target = ParseAmount(t.haibun[3][i], 1);
    const qint64 share = ParseAmount(t.haibun[2][i], 1);
    const qint64 diff = share - target;
    t.haibun[9][i] = PadNumber(FormatTenths(diff, 5), 6, 2);
    // Corrects a seventh of the gap, or a third when quick. Target 1500 and share 1250 give diff
    // -250, and 1500 + 35 = 1535 is recommended, or 1583 when quick.
    const qint64 recommended = target - diff / (quick ? 3 : 7);
    t.haibun[10][i] = PadNumber(FormatTenths(recommended, 5), 6, 2);
    // Reads the rounded cell back, so the count agrees with the percentage shown: 1535 shows as
    // 15.4, and 200 books give 200 * 1540 / 10000 = 30. Fractions are cut off, so the classes may
    // add up to less than planned.
    t.haibun[7][i] = Count(n * ParseAmount(t.haibun[10][i], 1) / 10000);
    t.haibun[8][i] = PadNumber(QString::number(P(t.haibun[7][i]) - P(t.haibun[6][i])), 6, 1);
    sum7 += P(t.haibun[7][i]);
    sum8 += P(t.haibun[8][i]);
    sum9 += ParseAmount(t.haibun[9][i], 1);
    sum10 += ParseAmount(t.haibun[10][i], 1);
  }
  t.haibun[7][11] = PadNumber(QString::number(sum7), 6, 1);
  t.haibun[8][11] = PadNumber(QString::number(sum8), 6, 1);
  // The percentage sums are in hundredths and are shown as whole percent.
  t.haibun[9][11] = PadNumber(QString::number(sum9 / 100), 6, 2);
  t.haibun[10][11] = PadNumber(QString::number(sum10 / 100), 6, 2);
  return 0;
}

// The calculations read the targets from these cells and not from `targets`, so this has to run
// after each change of them.
void ShowTargets(BudgetTables& t) {
  for (int c = 0; c < 10; ++c) t.haibun[3][c + 1] = Count(t.targets[c]);
}

QStringList BudgetReportLines(const BudgetTables& t, const QString& yearText, bool printData, bool preview) {
  QStringList out;
  auto cells = [](const QStringList& row, int last) {
    QString s;
    for (int c = 0; c <= last; ++c) s += row.value(c) + QLatin1Char(',');
    return s;
  };
  const QString head = yearText + QStringLiteral("年度の受入");
  // For print data the first line carries a leading field, 1 for preview and 0 otherwise.
  out << (printData ? (preview ? QStringLiteral("1,") : QStringLiteral("0,")) + head : head);
  out << QStringLiteral("費目別受入：") << QStringLiteral("予算費目,予算金額,執行金額,予算残,受入冊数");
  for (int r = 0; r < 100; ++r) out << cells(t.himoku[r], 4);
  out << cells(t.hkei, 4) << QStringLiteral("-- --");
  out << QStringLiteral("分類別受入：") << QStringLiteral("分類,冊数,金額");
  for (int r = 0; r < 12; ++r) out << cells(t.bunrui[r], 2);
  out << QStringLiteral("-- --") << QStringLiteral("書店別受入：") << QStringLiteral("購入書店,冊数,支出金額");
  for (int r = 0; r < 100; ++r) out << cells(t.mise[r], 2);
  out << QStringLiteral("-- --") << QStringLiteral("蔵書配分表：");
  for (int r = 0; r < 5; ++r) out << cells(t.haibun[r], 11);
  out << QStringLiteral("-- --");
  return out;
}

}  // namespace lx::budget
