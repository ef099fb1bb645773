/*
 * Turns the loan grid or the per-user rows into text lines, and writes lines to disk. The three
 * line builders put out a head, then walk the rows in the order given and stop at the first row
 * whose key cell is empty, so rows after a gap are not listed. They read cells with value(), which
 * gives an empty string for a column the row lacks. Only WriteListFile touches the disk; the
 * builders depend on nothing but their arguments.
 */
#include "overdue/PrintData.h"

#include <QFile>
#include <QFileInfo>

#include "platform/Files.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::overdue {
namespace {

// The first n characters, never cutting a surrogate pair.
QString LeftChars(const QString& text, int n) {
  // Counts characters but cuts by UTF-16 units: with n = 16 and one surrogate pair among the first
  // 16 characters, 17 units are kept. A shorter text comes back whole.
  qsizetype units = 0;
  for (int c = 0; c < n && units < text.size(); ++c)
    units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
  return text.left(units);
}

}  // namespace

QStringList OverdueListLines(const LoanGrid& grid, const ListHead& head, int mode, bool selectedOnly, bool preview) {
  QStringList out;
  out << (mode == 1 ? QStringLiteral("貸出・遅延図書一覧") : (preview ? QStringLiteral("0,1,") : QStringLiteral("0,0,")));
  out << head.todayText;
  if (head.withReservations) {
    out << QStringLiteral("貸出累計：,年度内貸出累計：,貸出残：,予約数：");
    out << (head.totals[0] + QLatin1Char(',') + head.totals[1] + QLatin1Char(',') + head.totals[2] + QLatin1Char(',') +
            head.totals[3]);
  } else {
    out << QStringLiteral("貸出累計：,年度内貸出累計：,貸出残：");
    out << (head.totals[0] + QLatin1Char(',') + head.totals[1] + QLatin1Char(',') + head.totals[2]);
  }
  out << head.sourceText << head.userText << head.kindText;
  out << head.sortText + (head.ascending ? QStringLiteral(" 昇順") : QStringLiteral(" 降順"));
  out << QString();
  for (qsizetype r = 0; r < grid.size(); ++r) {
    const QStringList& c = grid[r];
    if (c.value(col::kRowNumber).isEmpty()) break;
    // Row 0 goes through this test too, so with selectedOnly it is listed only when its own tick
    // cell holds kTick.
    if (selectedOnly && c.value(col::kTick) != kTick) continue;
    QString title = c.value(col::kTitle);
    if (mode == 0) title = LeftChars(title, 16);
    QStringList fields{c.value(col::kRowNumber), c.value(col::kMaterialNumber), title, c.value(col::kClassification),
                       c.value(col::kUserId), c.value(col::kUserClass), c.value(col::kUserName),
                       c.value(col::kLendDate), c.value(col::kState)};
    // The title was shortened for print data only; here it is whole, and quoting comes before the
    // join so that the separating commas stay bare.
    if (mode == 1)
      for (QString& f : fields) f = CsvField(f);
    out << fields.join(QLatin1Char(','));
  }
  return out;
}

QStringList TokusokuLines(const LoanGrid& grid, const QString& schoolName, const QString& todayText, bool preview) {
  QStringList out;
  out << (preview ? QStringLiteral("1,1,") : QStringLiteral("1,0,"));
  out << schoolName + QLatin1Char(',') + todayText;
  out << QString();
  QString line, user;
  for (qsizetype r = 1; r < grid.size(); ++r) {
    const QStringList& c = grid[r];
    if (c.value(col::kRowNumber).isEmpty()) break;
    if (c.value(col::kTick).isEmpty()) continue;
    const QString id = c.value(col::kUserId);
    // A change of user closes the line. Ticked rows of users A, A, B, A give three lines, the last
    // a second one for A; unticked rows were skipped above and do not end a run.
    if (id != user && !line.isEmpty()) {
      out << line;
      line.clear();
      user.clear();
    }
    const QString item = c.value(col::kMaterialNumber) + QLatin1Char(',') + c.value(col::kTitle) + QLatin1Char(',') +
                         c.value(col::kClassification);
    if (line.isEmpty()) {
      // The run's first ticked row supplies the row number and the user's fields; later rows of
      // the run add just their three item fields.
      line = QStringList{c.value(col::kRowNumber), id, c.value(col::kUserClass), c.value(col::kUserName),
                         QStringLiteral("1"), QStringLiteral("1"), item}
                 .join(QLatin1Char(','));
      user = id;
    } else {
      line += QLatin1Char(',') + item;
    }
  }
  // The last run has no following row to close it, so it is put out here; with nothing ticked only
  // the head remains.
  if (!line.isEmpty()) out << line;
  return out;
}

// For "A,/B,C" mode 0 gives "A/BC" and mode 1 gives "A/B,C".
QString CleanItemText(const QString& text, int mode) {
  QString out = text;
  if (mode == 0) out.remove(QLatin1Char(','));
  else out.replace(QStringLiteral(",/"), QStringLiteral("/"));
  return out;
}

QStringList OverdueByUserLines(const QList<QStringList>& rows, int mode, bool tokusoku, bool preview,
                               const QString& schoolName, const QString& todayText) {
  QStringList out;
  if (mode == 1) out << QStringLiteral("利用者別貸出遅延図書一覧");
  else out << QStringLiteral("%1,%2,").arg(tokusoku ? 1 : 0).arg(preview ? 1 : 0);
  out << schoolName + QLatin1Char(',') + todayText;
  out << QString();
  // Row 0 counts towards the limit: at most 2000 rows are looked at, the header and 1999
  // borrowers.
  for (qsizetype r = 0; r < rows.size() && r <= 1999; ++r) {
    const QStringList& c = rows[r];
    if (c.value(2).isEmpty()) break;
    if (c.value(0).isEmpty()) continue;
    if (tokusoku && platform::FieldInt(c.value(6)) <= 0) continue;
    QString line = c.mid(1, 6).join(QLatin1Char(','));
    // The header gives its six fixed columns only; a borrower's items end at the first empty cell.
    if (r > 0) {
      for (qsizetype k = 7; k < c.size() && !c[k].isEmpty(); ++k) {
        // Commas inside the item must go before "/" becomes the separator, or the new separators
        // would be deleted too. With tokusoku "+12/A,B/913" becomes "12,AB,913"; without it the
        // "+" stays.
        QString item = CleanItemText(c[k], 0);
        if (tokusoku && !item.startsWith(QLatin1Char('+'))) continue;
        item.replace(QLatin1Char('/'), QLatin1Char(','));
        if (tokusoku) item.remove(0, 1);
        line += QLatin1Char(',') + item;
      }
    }
    out << line;
  }
  return out;
}

int WriteListFile(const QString& path, const QStringList& lines) {
  const QString native = platform::MapPath(path);
  platform::MakeFolders(QFileInfo(native).absolutePath());
  // The conditional covers the whole "and": 0 needs both a successful write and the file found
  // under its name afterwards.
  return platform::WriteFileAtomic(native, platform::EncodeLines(lines)) && QFileInfo::exists(native) ? 0 : -1;
}

}  // namespace lx::overdue
