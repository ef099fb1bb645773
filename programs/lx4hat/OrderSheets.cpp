/*
 * Carries orders from the table to order sheets and back: unordered rows become sorted comma
 * lines, the lines become grid rows and per-bookshop counts, and each checked bookshop's lines
 * become one output. Since a sheet line starts with the bookshop entry, the sorted list groups
 * lines by bookshop. TakeSheetOutputs removes the lines it uses and records their order numbers,
 * which MarkOrdered can then look up in the table.
 */
#include "OrderSheets.h"

#include <QFile>
#include <QFileInfo>

#include "OrderEditing.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::hat {

namespace {

QString Field(const QStringList& c, int i) { return store::OrderFieldText(i < c.size() ? c[i] : QString()); }

QString CutBefore(const QString& text, const QString& mark) {
  const qsizetype at = text.indexOf(mark);
  return at < 0 ? text : text.left(at);
}

}  // namespace

QString SheetLine(const QStringList& c) {
  return QStringList{Field(c, 2), Field(c, 0), Field(c, 4), Field(c, 5), Field(c, 6), Field(c, 7), Field(c, 8),
                     Field(c, 9), Field(c, 3)}
      .join(QLatin1Char(','));
}

// Same field order as SheetLine, with two fields shortened: an author "山田_(著)" becomes "山田", and a
// bookshop keeps only what stands before its first "_".
QString PickSheetLine(const QStringList& c) {
  return QStringList{CutBefore(Field(c, 2), QStringLiteral("_")), Field(c, 0), Field(c, 4), Field(c, 5),
                     CutBefore(Field(c, 6), QStringLiteral("_(")), Field(c, 7), Field(c, 8), Field(c, 9), Field(c, 3)}
      .join(QLatin1Char(','));
}

int CollectUnorderedSheetLines(const store::OrderBook& book, QStringList& sheetList) {
  sheetList.clear();
  int added = 0;
  for (const store::OrderRow& r : book.rows) {
    const QString& status = r.cells[store::kOrderStatus];
    // An empty status is not taken here; the text must really start with "0".
    if (status.isEmpty() || !status.startsWith(u'0')) continue;
    InsertSorted(sheetList, SheetLine(r.cells));
    ++added;
  }
  return added;
}

// Changes the caller's list as well as reading it: repeated lines are gone from sheetList
// afterwards. The list must be sorted so that repeats are neighbours.
QVector<QStringList> FillSheetGrid(QStringList& sheetList) {
  DropRepeatedLines(sheetList);
  QVector<QStringList> rows;
  for (const QString& line : sheetList) {
    if (line.isEmpty()) continue;
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() <= 2) continue;
    // Lines past the grid limit stay in sheetList although they get no row.
    if (rows.size() >= kSheetGridRows) break;
    QStringList row(kSheetGridColumns);
    // The first two fields swap places, as the line starts with the bookshop but the grid with the
    // order number.
    row[0] = f[1];
    row[1] = f[0];
    for (qsizetype j = 2; j < f.size() && j < kSheetGridColumns; ++j) row[j] = f[j];
    rows.append(row);
  }
  return rows;
}

int CountSheetLinesPerBookshop(const QStringList& miseList, const QVector<QStringList>& gridRows,
                               QVector<BookshopCheck>& checks) {
  checks.clear();
  int total = 0;
  for (const QString& entry : miseList) {
    const int code = LeadingNumber(entry);
    // Code 0 is what a text without leading digits reads as, so such an entry names no bookshop.
    if (code <= 0) continue;
    int count = 0;
    for (const QStringList& row : gridRows) {
      if (row.value(0).isEmpty()) break;
      if (LeadingNumber(row.value(1)) == code) ++count;
    }
    if (count > 0) {
      // Each rebuild starts with every bookshop checked; earlier choices are not carried over.
      checks.append({entry, code, count, true});
      total += count;
    }
  }
  return total;
}

// Skips the first four characters, the place of a prefix such as "001:". "001:ABC_DEF" gives "ABC"
// and "001:ABCDEFG" gives "ABCDE".
QString SheetFileBookshopName(const QString& entry) {
  const QString rest = entry.mid(4);
  const qsizetype u = rest.indexOf(u'_');
  const QString name = u >= 0 ? rest.left(u) : rest.left(5);
  // The name comes from the code table: it must stay one plain name inside C:\LX4TMP.
  if (name.isEmpty() || !platform::IsSafeName(name)) return {};
  return name;
}

QVector<SheetOutput> TakeSheetOutputs(QStringList& sheetList, const QVector<BookshopCheck>& checks, bool print,
                                      bool preview, const QString& schoolLabel, const HatToday& today) {
  QVector<SheetOutput> outputs;
  for (const BookshopCheck& check : checks) {
    if (!check.checked) continue;
    if (sheetList.isEmpty()) break;
    SheetOutput out;
    out.entry = check.entry;
    if (print)
      out.lines << QStringLiteral("1,") + (preview ? QStringLiteral("1,") : QStringLiteral("0,")) + schoolLabel +
                       QLatin1Char(',') + today.digits;
    else
      out.lines << QStringLiteral("発注データ一覧") << schoolLabel << QStringLiteral("発注日：") + today.digits;
    QString firstEntry;
    // Walking backwards lets lines be removed on the way, and gives the output its descending
    // order.
    for (qsizetype i = sheetList.size() - 1; i >= 0; --i) {
      const QStringList f = platform::SplitCommaText(sheetList[i]);
      if (f.isEmpty() || LeadingNumber(f[0]) != check.code) continue;
      if (firstEntry.isEmpty()) firstEntry = f[0];
      out.lines << sheetList[i];
      out.numbers << f.value(1);
      sheetList.removeAt(i);
    }
    if (print) {
      // All print outputs share this one path, so each must be written and read by the workbook
      // before the next is written.
      out.target = kHatPrintDataPath;
    } else {
      const QString name = SheetFileBookshopName(firstEntry.isEmpty() ? check.entry : firstEntry);
      if (!name.isEmpty()) out.target = QStringLiteral("C:\\LX4TMP\\") + name + QLatin1Char('_') + today.digits +
                                        QStringLiteral(".csv");
    }
    outputs.append(out);
  }
  return outputs;
}

bool WriteSheetOutput(const SheetOutput& output) {
  if (output.target.isEmpty()) return false;
  const QString path = platform::MapPath(output.target);
  platform::MakeFolders(QFileInfo(path).absolutePath());
  QFile::remove(path);
  return platform::SaveTextLines(output.target, output.lines) == 0 && QFileInfo::exists(path);
}

// Numbers are compared by value, so "7" finds an order stored as "0007". Only the first matching
// row is marked, and a number of 0 or less is skipped, as unreadable numbers would otherwise match
// each other.
int MarkOrdered(store::OrderBook& book, const QStringList& numbers, const QString& todaySlashed) {
  int marked = 0;
  for (const QString& number : numbers) {
    const int n = LeadingNumber(number);
    if (n <= 0) continue;
    for (store::OrderRow& r : book.rows) {
      if (LeadingNumber(r.cells[store::kOrderNumber]) != n) continue;
      r.cells[store::kOrderDate] = todaySlashed;
      r.cells[store::kOrderStatus] = store::kOrderOrdered;
      ++marked;
      break;
    }
  }
  return marked;
}

}  // namespace lx::hat
