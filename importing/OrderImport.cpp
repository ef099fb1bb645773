/*
 * Turns rows of the import grid into orders in two stages. Each row is first reduced to its fields
 * and formatted as an order line and a date line, held in memory; then one append hands both lists
 * over together. Counts and result lines are settled only by that append's return code, so a run
 * is reported as wholly added or wholly failed.
 */
#include "importing/OrderImport.h"

#include "frame/OpLog.h"
#include "importing/ImportText.h"
#include "store/orders/OrderAppend.h"
#include "store/orders/OrderFiles.h"

namespace lx::importing {

const QStringList& OrderImportItemNames() {
  static const QStringList names = [] {
    QStringList n{QStringLiteral("a：発注番号"), QStringLiteral("b：状態"), QStringLiteral("c：注文書店名"),
                  QStringLiteral("d：ISBN"), QStringLiteral("e：タイトル"), QStringLiteral("f：シリーズ"),
                  QStringLiteral("g：著者"), QStringLiteral("h：出版者"), QStringLiteral("i：出版年"),
                  QStringLiteral("j：定価"), QStringLiteral("k：受入費目名"), QStringLiteral("l：資料種別"),
                  QStringLiteral("m：分類番号"), QStringLiteral("n：全国書誌番号"), QStringLiteral("o：発注年月日"),
                  QStringLiteral("p：受入年月日"), QStringLiteral("q：旧番号")};
    while (n.size() < kOrderImportFields) n << QString();
    return n;
  }();
  return names;
}

namespace {

// The blanks the grid protected become full-width blanks.
QString OrderValue(const QString& cell) {
  // Unlike RemoveWideBlanks, which deletes the placeholders, this keeps the gap between words:
  // "a", placeholder, "b" becomes "a", U+3000, "b".
  QString v = cell;
  v.replace(QChar(kBlankPlaceholder), QChar(0x3000));
  return v;
}

}  // namespace

QStringList OrderImportFields(const QStringList& cells, bool tagged, const std::array<int, kImportItemCount>& map) {
  QStringList f(kOrderImportFields);
  for (int k = 0; k < kOrderImportFields; ++k) {
    if (tagged) {
      // value() gives an empty string past the last cell, so a short record leaves its remaining
      // fields empty.
      const QString cell = cells.value(k);
      if (cell.isEmpty()) continue;
      const QChar c = cell[0];
      // The tag is the letter and the character after it: "a;15" in column 0 gives "15", and a
      // bare "a" gives an empty field.
      if (c >= QLatin1Char('a') && c <= QLatin1Char('q')) f[k] = OrderValue(cell.mid(2));
    } else if (map[k] >= 0) {
      f[k] = OrderValue(cells.value(map[k]));
    }
  }
  return f;
}

int ImportHatData(frame::Session& session, const ImportRows& records, int first, int last, bool tagged,
                  const std::array<int, kImportItemCount>& map, OrderImportResult& result,
                  const std::function<void(int row, int handled, const QString& number)>& progress) {
  result = {};
  frame::AppendOpLog(session, 0, QStringLiteral("503014"), QStringLiteral("発注データインポート"),
                     QStringLiteral("開始=%1，終了=%2").arg(first).arg(last));
  QStringList dataLines, dateLines, log;
  int handled = 0;
  for (int i = first; i <= last; ++i) {
    const QStringList f = OrderImportFields(records(i), tagged, map);
    ++handled;
    // Called before the empty check, so passed-over rows count as handled: for rows 1 to 5 with
    // row 3 empty, handled reaches 5 while four orders are gathered.
    if (progress) progress(i, handled, f[0]);
    bool empty = true;
    for (int k = 0; k < store::kOrderColumns && empty; ++k) empty = f[k].isEmpty();
    if (empty) continue;
    dataLines << store::OrderDataLine(f.mid(0, store::kOrderColumns));
    // Both lists grow in the same step, so entry i of each belongs to the same order; a row
    // skipped above adds to neither.
    dateLines << store::OrderDateLine(f);
    log << store::OrderFieldText(f[0]) + QStringLiteral(":登録成功");
  }
  // With no lines gathered the append is not called, and the run ends as a success with 0 added.
  const int rc = dataLines.isEmpty() ? 0 : store::AppendOrderLines(session, dataLines, dateLines);
  if (rc == 0) {
    result.added = static_cast<int>(dataLines.size());
    result.log = log;
  } else {
    // The gathered success lines are dropped here, leaving result.log empty.
    result.errors = static_cast<int>(dataLines.size());
  }
  frame::AppendOpLog(session, 0, QStringLiteral("503015"), QStringLiteral("インポート結果"),
                     QStringLiteral("成功＝%1／失敗=%2/エラー=0").arg(result.added).arg(result.errors));
  frame::AppendOpLog(session, 0, QStringLiteral("503016"), QStringLiteral("エラー内容"),
                     QStringLiteral("ZentoryErr=0/SentoryErr=0"));
  return rc;
}

}  // namespace lx::importing
