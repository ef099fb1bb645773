/*
 * Keeps the per-user index of loan rows and lays the loan table out as the text grid of the
 * window. The index stores each user's line once and keeps a sorted list of positions beside it,
 * from which Lines makes its copy on demand. The grid ends in empty rows, and the counting
 * functions stop at the first row without a row number.
 */
#include "overdue/LoanTable.h"

#include <algorithm>

namespace lx::overdue {

QString UserLoanLine::Text() const {
  return gradeClassSeat + QLatin1Char(',') + userId + QLatin1Char(',') + refs.join(QLatin1Char(','));
}

void UserLoanIndex::Clear() {
  kept_.clear();
  byUser_.clear();
  order_.clear();
  lines_.clear();
  linesStale_ = false;
}

const QList<UserLoanLine>& UserLoanIndex::Lines() const {
  // Adding many refs in a row costs only one rebuild, at the next call. The returned list is this
  // cache, so its contents change with later additions and Clear.
  if (linesStale_) {
    lines_.clear();
    lines_.reserve(order_.size());
    for (const qsizetype k : order_) lines_.append(kept_[k]);
    linesStale_ = false;
  }
  return lines_;
}

void UserLoanIndex::AddUserLoanRef(const QString& sourceDigit, const QString& userId, int rowNumber,
                                   const QString& gradeClassSeat) {
  linesStale_ = true;
  const QString ref = sourceDigit + QString::number(rowNumber);
  // The line keeps its place and its first grade-class-seat number: user IDs differ, so the order
  // is settled before the refs begin. Own row 7 and then borrowed row 12 give the refs "07" and
  // "212".
  if (const auto known = byUser_.constFind(userId); known != byUser_.cend()) {
    kept_[known.value()].refs.append(ref);
    return;
  }
  UserLoanLine line{gradeClassSeat, userId, {ref}};
  const QString text = line.Text();
  const auto at = std::lower_bound(order_.begin(), order_.end(), text,
                                   [this](qsizetype k, const QString& t) { return kept_[k].Text() < t; });
  // The size before the append is the new line's position, so this and the next line must come
  // before it.
  order_.insert(at, kept_.size());
  byUser_.insert(userId, kept_.size());
  kept_.append(line);
}

QStringList LoanGridHeader() {
  QStringList h = {QStringLiteral("ﾚ選択"), QStringLiteral("番号"), QStringLiteral("資料番号"),
                   QStringLiteral("タイトル"), QStringLiteral("利用者ID"), QStringLiteral("所属"),
                   QStringLiteral("利用者名"), QStringLiteral("状態"), QStringLiteral("貸出日"),
                   QStringLiteral("返却期限"), QStringLiteral("貸出回数"), QStringLiteral("予約回数"),
                   QString(), QStringLiteral("年組席番号"), QStringLiteral("利用者区分"),
                   QStringLiteral("資料区分"), QStringLiteral("分類番号"), QStringLiteral("ZFN"),
                   QStringLiteral("ZDN"), QStringLiteral("定価"), QStringLiteral("税抜価格"),
                   QStringLiteral("税込価格")};
  while (h.size() < kGridColumns) h.append(QString());
  return h;
}

LoanGrid GridOfTable(const QList<LoanStatusRow>& table) {
  LoanGrid g;
  g.reserve(table.size() + 5);
  g.append(LoanGridHeader());
  for (const LoanStatusRow& r : table) {
    QStringList cells;
    cells.reserve(kGridColumns);
    cells.append(QString());
    // Cell k takes field k, after the empty tick cell; two more empty cells make up the 25.
    for (int k = 1; k <= 22; ++k) cells.append(r[k]);
    while (cells.size() < kGridColumns) cells.append(QString());
    g.append(cells);
  }
  for (int i = 0; i < 4; ++i) {
    QStringList empty;
    for (int k = 0; k < kGridColumns; ++k) empty.append(QString());
    g.append(empty);
  }
  return g;
}

int DataRowCount(const LoanGrid& grid) {
  int n = 0;
  for (qsizetype r = 1; r < grid.size() && !grid[r].value(col::kRowNumber).isEmpty(); ++r) ++n;
  return n;
}

int CountTickedRows(const LoanGrid& grid) {
  int n = 0;
  for (qsizetype r = 1; r < grid.size() && !grid[r].value(col::kRowNumber).isEmpty(); ++r)
    if (!grid[r].value(col::kTick).isEmpty()) ++n;
  return n;
}

}  // namespace lx::overdue
