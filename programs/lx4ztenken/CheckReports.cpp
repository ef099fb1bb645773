/*
 * Turns check entries and tally figures into grid rows and comma-separated report lines.
 * ResultRows groups the entries by place file for reading, then lets FillResultRow fill the rows
 * in the order given. ReportLines takes such rows along with two figure sets, turns the figures
 * into text through MakeFigureTexts, and chooses the layout from kind and processing. SaveReport
 * writes the finished lines.
 */
#include "CheckReports.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"

namespace lx::ztenken {

namespace {
const QString kSeparator = QStringLiteral("  ");
// An empty text keeps a figure that was never computed apart from a real 0.
QString Num(int v, bool computed) { return computed ? QString::number(v) : QString(); }
}  // namespace

// For example, "a, b" becomes "a:_b".
QString PrintCell(QString text) {
  text.replace(QLatin1Char(','), QLatin1Char(':'));
  text.replace(QLatin1Char(' '), QLatin1Char('_'));
  return text;
}

// Walks from one ",$" to the next; the character after the mark is the tag and the rest up to the
// next mark is the value. In ",$v12,$T1ABC,$$" the tag v is passed over and T gives " ABC" for the
// title. The row must already have at least eight cells, and a repeated tag overwrites the earlier
// value.
void FillResultRow(const QString& text, const QStringList& expenseList, QStringList& row) {
  const QString mark = QStringLiteral(",$");
  qsizetype at = text.indexOf(mark);
  while (at >= 0) {
    const qsizetype next = text.indexOf(mark, at + 2);
    // A value counts only when another mark follows it, so the closing ",$$" is what ends the last
    // field.
    if (next < 0) break;
    // Two marks in a row leave no room for a tag and are passed over.
    if (next > at + 2) {
      const QChar tag = text[at + 2];
      QString v = text.mid(at + 3, next - at - 3);
      switch (tag.unicode()) {
        case 'T':
          // A leading 1 is replaced by a blank, not removed, so the title keeps its length;
          // PrintCell later shows that blank as "_".
          if (v.startsWith(QLatin1Char('1'))) v[0] = QLatin1Char(' ');
          row[2] = v;
          break;
        case 'p': row[3] = v; break;
        case 'u': row[4] = v; break;
        case 'Y': {
          const int i = store::ListItemCode(v);
          // A code outside the expense list shows the record's own value instead.
          QString e = i >= 0 && i < expenseList.size() ? expenseList[i] : v;
          const qsizetype c = e.indexOf(QLatin1Char(','));
          if (c >= 0) {
            // The first comma becomes ":" and the second is dropped, so an entry "3,AB,C" is shown
            // as "3:ABC".
            e[c] = QLatin1Char(':');
            const qsizetype c2 = e.indexOf(QLatin1Char(','), c + 1);
            if (c2 >= 0) e.remove(c2, 1);
          }
          row[5] = e;
          break;
        }
        case 'b': row[6] = v; break;
        case 'U':
          row[7] = v == QLatin1String("1") ? QStringLiteral("除籍") : v == QLatin1String("2") ? QStringLiteral("不明") : QString();
          break;
        default: break;
      }
    }
    at = next;
  }
}

QList<QStringList> ResultRows(const QStringList& entries, const QStringList& expenseList) {
  struct Place {
    int number, file, record;
  };
  QList<Place> places;
  QHash<int, QList<int>> byFile;
  for (const QString& e : entries) {
    const QStringList f = e.split(QLatin1Char(','));
    // Only entries of the form number,file,record are kept, so "12,1,34" stands for material 12 at
    // record 34 of place file 1.
    if (e.isEmpty() || f.size() != 3) continue;
    places.append({f[0].toInt(), f[1].toInt(), f[2].toInt()});
    byFile[f[1].toInt()].append(f[2].toInt());
  }
  QHash<int, QHash<int, QString>> texts;
  QHash<int, bool> read;
  for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) {
    QHash<int, QString> out;
    // The success of each file is kept, because a failed read has to mark all rows of that file
    // later on.
    read[it.key()] = store::ReadSyosiRecords(store::RecordKind::Holding, it.key(), it.value(), out) == 0;
    texts.insert(it.key(), out);
  }
  QList<QStringList> rows;
  rows.reserve(places.size());
  for (int i = 0; i < places.size(); ++i) {
    const Place& p = places[i];
    QStringList row(10);
    // Counts the accepted entries, so a skipped one leaves no gap in the numbering.
    row[0] = QString::number(i + 1);
    row[1] = QString::number(p.number);
    const auto& t = texts[p.file];
    // A file that could not be read and a record missing from it look the same: the message stands
    // in the title cell, and the row keeps its two numbers.
    if (!read.value(p.file) || !t.contains(p.record)) row[2] = QStringLiteral("書誌リード失敗");
    else FillResultRow(t.value(p.record), expenseList, row);
    rows.append(row);
  }
  return rows;
}

FigureTexts MakeFigureTexts(const ResultFigures& f) {
  FigureTexts x;
  const bool c = f.computed;
  const tenken::TallyFigures& t = f.t;
  x.total = Num(f.total, c);
  x.lent = Num(t.lent, c);
  x.checked = Num(t.checked, c);
  // What was not checked is derived, not stored: a total of 100 with 97 checked gives 3. The rows
  // below do the same for each location and for the withdrawn items.
  x.missing = Num(f.total - t.checked, c);
  for (int i = 0; i < 3; ++i) {
    x.rows[i][0] = Num(t.locationTotal[i], c);
    x.rows[i][1] = Num(t.locationChecked[i], c);
    x.rows[i][2] = Num(t.locationTotal[i] - t.locationChecked[i], c);
  }
  x.rows[3][0] = Num(t.withdrawn, c);
  x.rows[3][1] = Num(t.checkedWithdrawn, c);
  x.rows[3][2] = Num(t.withdrawn - t.checkedWithdrawn, c);
  x.unregistered[0] = Num(t.unregistered, c);
  x.unregistered[1] = Num(t.checkedUnregistered, c);
  return x;
}

// Print data (kinds 2 and 3) begin with a control line, which a file does not get. After it, a
// summary with processing 1 gives the tally, any other summary the comparison, and the odd kinds
// the list.
QStringList ReportLines(const ReportInput& in, int kind, int preview) {
  QStringList lines;
  const bool printData = kind >= 2;
  const bool summary = kind == 0 || kind == 2;
  if (printData) lines << QStringLiteral("%1,%2,%3").arg(summary ? 2 : 3).arg(in.processing).arg(preview);
  // With processing 0, print data consist of the control line alone, and a file has no lines at
  // all.
  if (in.processing == 0) return lines;
  const FigureTexts cur = MakeFigureTexts(in.current);
  const FigureTexts prev = MakeFigureTexts(in.previous);
  static const QString kRowNames[4] = {QStringLiteral("開架：,"), QStringLiteral("閉架：,"), QStringLiteral("教科：,"),
                                       QStringLiteral("除籍：,")};
  if (summary && in.processing == 1) {
    // Only print data with preview 0 get the "0,0," in front of the heading.
    lines << (printData && preview == 0 ? QStringLiteral("0,0,蔵書点検結果の集計：,") : QStringLiteral("蔵書点検結果の集計：,")) + in.startDate;
    lines << kSeparator;
    lines << QStringLiteral("作業ファイル作成日：,") + in.current.makeDate << QStringLiteral("最終点検日時：,") + in.current.lastCheck
          << QStringLiteral("点検対象数：,") + cur.total << QStringLiteral("貸出中数：,") + cur.lent
          << QStringLiteral("点検総数：,") + cur.checked << QStringLiteral("総不明数：,") + cur.missing;
    lines << kSeparator << QStringLiteral("　,総数,点検数,不明数");
    for (int i = 0; i < 4; ++i) lines << kRowNames[i] + cur.rows[i][0] + "," + cur.rows[i][1] + "," + cur.rows[i][2];
    lines << QStringLiteral("未登録：,") + cur.unregistered[0] + "," + cur.unregistered[1];
    return lines;
  }
  if (summary) {
    lines << QStringLiteral("蔵書点検結果の照合,") + in.startDate << kSeparator << QStringLiteral(",今回の点検結果,,,前回の点検結果");
    const QString names[6] = {QStringLiteral("作業ファイル作成日：,"), QStringLiteral("最終点検日時：,"), QStringLiteral("点検対象数：,"),
                              QStringLiteral("貸出中数：,"), QStringLiteral("点検総数：,"), QStringLiteral("総不明数：,")};
    const QString a[6] = {in.current.makeDate, in.current.lastCheck, cur.total, cur.lent, cur.checked, cur.missing};
    const QString b[6] = {in.previous.makeDate, in.previous.lastCheck, prev.total, prev.lent, prev.checked, prev.missing};
    for (int i = 0; i < 6; ++i) lines << names[i] + a[i] + QStringLiteral(",,,,") + b[i];
    lines << kSeparator << QStringLiteral(",今回の点検結果細目,,,前回の点検結果細目") << QStringLiteral("　,総数,点検数,不明数,総数,点検数,不明数");
    for (int i = 0; i < 4; ++i)
      lines << kRowNames[i] + QStringList{cur.rows[i][0], cur.rows[i][1], cur.rows[i][2], prev.rows[i][0], prev.rows[i][1], prev.rows[i][2]}.join(',');
    // Unregistered items have no missing figure, so the empty text fills that column and keeps the
    // previous figures under their own headings.
    lines << QStringLiteral("未登録：,") + QStringList{cur.unregistered[0], cur.unregistered[1], QString(), prev.unregistered[0], prev.unregistered[1]}.join(',');
    lines << kSeparator << QStringLiteral("結果比較,連続不明数,今回不明数,今回発見数");
    lines << QStringLiteral("　,%1,%2,%3").arg(in.counts[0]).arg(in.counts[1]).arg(in.counts[2]);
    return lines;
  }
  QString title;
  switch (in.processing) {
    case 1: title = QStringLiteral("蔵書点検結果の不明資料一覧,"); break;
    case 3: title = QStringLiteral("蔵書点検結果の照合資料一覧（連続不明）,"); break;
    case 4: title = QStringLiteral("蔵書点検結果の照合資料一覧（今回不明）,"); break;
    // Every processing value other than 1, 3 and 4 gets this title.
    default: title = QStringLiteral("蔵書点検結果の照合資料一覧(今回発見）,"); break;
  }
  lines << title + in.startDate << kSeparator
        << QStringLiteral("作業ファイル作成日：,") + in.current.makeDate + QStringLiteral(",最終点検日時：,") + in.current.lastCheck
        << kSeparator << QStringLiteral("番号,登録番号,書名,出版年,受入年月日,費目,分類,状態");
  for (const QStringList& row : in.rows) {
    QStringList cells;
    // Cells are cleaned one by one before joining; a comma left inside a title would otherwise
    // start a new column.
    for (const QString& c : row) cells << PrintCell(c);
    lines << cells.join(QLatin1Char(','));
  }
  return lines;
}

int SaveReport(const QString& path, const QStringList& lines) {
  const QString native = platform::MapPath(path);
  // Without this removal, a file left from an earlier save could satisfy the existence test at the
  // end even if nothing was written.
  QFile::remove(native);
  platform::MakeFolders(QFileInfo(native).path());
  platform::SaveTextLines(native, lines);
  return QFile::exists(native) ? 0 : -1;
}

}  // namespace lx::ztenken
