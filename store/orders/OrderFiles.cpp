#include "store/orders/OrderFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "frame/HaitaLock.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::store {

namespace {

QString Native(const QString& suitePath) { return platform::MapPath(suitePath); }

bool EnsureHatFolder() { return platform::MakeFolders(QFileInfo(Native(kOrderDataPath)).absolutePath()); }

// Reads a file of the order folder into lines: 0 read, 1 missing, -1 there but unreadable.
int ReadLines(const QString& suitePath, QStringList& lines) {
  lines.clear();
  const QFileInfo info(Native(suitePath));
  if (!info.exists()) return 1;
  if (!info.isFile()) return -1;
  return platform::LoadTextLines(info.filePath(), lines) == 0 ? 0 : -1;
}

QStringList NonBlank(const QStringList& lines) {
  QStringList out;
  out.reserve(lines.size());
  for (const QString& l : lines)
    if (!l.trimmed().isEmpty()) out.append(l);
  return out;
}

}  // namespace

QString OrderFieldText(const QString& value) {
  QString out = value;
  for (QChar& c : out)
    if (c.unicode() <= 32 || c == QLatin1Char(',')) c = QLatin1Char('_');
  return out;
}

QString OrderDataLine(const QStringList& cells) {
  QString line;
  for (int j = 0; j < kOrderColumns; ++j) line += OrderFieldText(platform::FieldAt(cells, j)) + QLatin1Char(',');
  return line;
}

QString OrderDateLine(const QStringList& cells) {
  return OrderFieldText(platform::FieldAt(cells, kOrderNumber)) + QLatin1Char(',') +
         OrderFieldText(platform::FieldAt(cells, kOrderDate)) + QLatin1Char(',') +
         OrderFieldText(platform::FieldAt(cells, kOrderAcceptDate));
}

QString OrderReceiptLine(const QStringList& fields) {
  QStringList out;
  for (const QString& f : fields) out.append(OrderFieldText(f));
  return out.join(QLatin1Char(','));
}

QStringList OrderCells(const QString& line) {
  QStringList cells = platform::SplitCommaText(line);
  // Fields past the last column (a damaged line) are not kept in the cells; an unchanged row is written back
  // as its own line, so they are not lost either.
  while (cells.size() > kOrderColumns) cells.removeLast();
  while (cells.size() < kOrderColumns) cells.append(QString());
  if (cells[kOrderStatus].isEmpty()) cells[kOrderStatus] = kOrderNotOrdered;
  return cells;
}

void MergeOrderDates(QVector<QStringList*>& rows, const QStringList& dateLines, QVector<bool>* touched) {
  if (touched) touched->fill(false, rows.size());
  // The newest line per number, found in one pass from the end.
  QHash<QString, QStringList> newest;
  for (qsizetype i = dateLines.size() - 1; i >= 0; --i) {
    const QStringList f = platform::SplitCommaText(dateLines[i]);
    if (f.isEmpty() || newest.contains(f[0])) continue;
    newest.insert(f[0], f);
  }
  for (qsizetype r = 0; r < rows.size(); ++r) {
    QStringList& cells = *rows[r];
    if (cells[kOrderNumber].isEmpty()) continue;
    const auto it = newest.constFind(cells[kOrderNumber]);
    if (it == newest.constEnd() || it->size() <= 2) continue;
    const QStringList& f = *it;
    cells[kOrderDate] = f[1];
    cells[kOrderAcceptDate] = f[2];
    if (f.size() > 3) cells[kOrderStatus] = f[3];
    if (f.size() > 4) cells[kOrderBookshop] = f[4];
    if (f.size() > 5) cells[kOrderExpenseItem] = f[5];
    if (f.size() > 6) cells[kOrderMaterialKind] = f[6];
    if (touched) (*touched)[r] = true;
  }
}

OrderRow NewOrderRow(OrderBook& book) {
  OrderRow row;
  row.id = book.nextId++;
  row.cells = OrderCells(QString());
  return row;
}

void RemoveOrderRow(OrderBook& book, int index) {
  if (index < 0 || index >= book.rows.size()) return;
  if (!book.rows[index].base.isEmpty()) book.removedBases.append(book.rows[index].base);
  book.rows.removeAt(index);
}

int LoadOrderData(OrderBook& book) {
  EnsureHatFolder();
  QStringList lines;
  const int rc = ReadLines(kOrderDataPath, lines);
  if (rc < 0) return -3;
  book.rows.clear();
  book.removedBases.clear();
  book.seenDateLines.clear();
  int last = 0;
  for (const QString& line : NonBlank(lines)) {
    OrderRow row;
    row.id = book.nextId++;
    row.base = line;
    row.cells = OrderCells(line);
    row.loaded = row.cells;
    if (!row.cells[kOrderNumber].isEmpty()) last = platform::FieldInt(row.cells[kOrderNumber]);
    book.rows.append(row);
  }
  return last;
}

int ApplyOrderDates(OrderBook& book) {
  QStringList lines;
  if (ReadLines(kOrderDatePath, lines) != 0) return 0;
  QVector<QStringList*> cells;
  cells.reserve(book.rows.size());
  for (OrderRow& r : book.rows) cells.append(&r.cells);
  MergeOrderDates(cells, lines, nullptr);
  for (OrderRow& r : book.rows) r.loaded = r.cells;
  book.seenDateLines = lines;
  return 0;
}

int LoadOrderBook(OrderBook& book) {
  const int last = LoadOrderData(book);
  if (last >= 0) ApplyOrderDates(book);
  return last;
}

int LastOrderNumber(const OrderBook& book) {
  for (qsizetype i = book.rows.size() - 1; i >= 0; --i)
    if (!book.rows[i].cells[kOrderNumber].isEmpty()) return platform::FieldInt(book.rows[i].cells[kOrderNumber]);
  return 0;
}

namespace {

// A line of the files as re-read under the lock.
struct FileRow {
  QString raw;
  QStringList cells;
  bool dated = false;  // a date line was merged over it
  bool used = false;   // claimed by a row of the session
};

bool RemovedByOption(const QStringList& cells, const OrderSaveOptions& o) {
  const QString& s = cells[kOrderStatus];
  return (o.removeDeleted && s.startsWith(QLatin1Char('9'))) || (o.removeAccepted && s.startsWith(QLatin1Char('2')));
}

}  // namespace

namespace {

// The data file's lines as they are now, with their date lines merged as a load would.
QVector<FileRow> ReadFileRows(const QStringList& dataLines, const QStringList& dateLines) {
  QVector<FileRow> file;
  for (const QString& line : NonBlank(dataLines)) file.append(FileRow{line, OrderCells(line)});
  QVector<QStringList*> cells;
  for (FileRow& f : file) cells.append(&f.cells);
  QVector<bool> touched;
  MergeOrderDates(cells, dateLines, &touched);
  for (qsizetype i = 0; i < file.size(); ++i) file[i].dated = touched[i];
  return file;
}

// Receipts appended since this session loaded: they also hold for rows the session changed.
QStringList NewReceipts(const OrderBook& book, const QStringList& dateLines) {
  QStringList newReceipts;
  QHash<QString, int> seen;
  for (const QString& l : book.seenDateLines) ++seen[l];
  for (const QString& l : dateLines) {
    auto it = seen.find(l);
    if (it != seen.end() && *it > 0) {
      --*it;
      continue;
    }
    if (platform::SplitCommaText(l).size() > 3) newReceipts.append(l);
  }
  return newReceipts;
}

// Finds the file's line a session row came from: by its text, or else by its number when only one unclaimed
// line has it. A line is claimed once.
class FileClaims {
 public:
  explicit FileClaims(QVector<FileRow>& file) : file_(file) {
    for (int i = 0; i < file_.size(); ++i) {
      byRaw_[file_[i].raw].append(i);
      byNumber_[file_[i].cells[kOrderNumber]].append(i);
    }
  }
  int ClaimRaw(const QString& raw) {
    auto it = byRaw_.find(raw);
    if (it == byRaw_.end()) return -1;
    for (int i : *it)
      if (!file_[i].used) return file_[i].used = true, i;
    return -1;
  }
  int ClaimOnlyOfNumber(const QString& number) {
    int found = -1;
    for (int i : byNumber_.value(number)) {
      if (file_[i].used) continue;
      if (found >= 0) return -1;  // more than one: which one is meant is not known
      found = i;
    }
    if (found >= 0) file_[found].used = true;
    return found;
  }

 private:
  QVector<FileRow>& file_;
  QHash<QString, QVector<int>> byRaw_;
  QHash<QString, QVector<int>> byNumber_;
};

struct OutRow {
  QString raw;  // written as it stands when not empty
  QStringList cells;
};

struct OutRows {
  QVector<OutRow> rows;
  QVector<int> changed;        // rows this session changed
  QStringList receiptNumbers;  // their numbers in the files, which a receipt appended meanwhile names
};

// The session's rows in their order: an unchanged one as the file now holds it, a changed one as the session
// made it; then the file's lines no session row claimed.
OutRows MergeSessionRows(const OrderBook& book, QVector<FileRow>& file, const OrderSaveOptions& options) {
  FileClaims claims(file);
  for (const QString& base : book.removedBases) claims.ClaimRaw(base);
  OutRows out;
  out.rows.reserve(book.rows.size() + file.size());
  for (const OrderRow& row : book.rows) {
    int m = row.base.isEmpty() ? -1 : claims.ClaimRaw(row.base);
    if (m < 0 && !row.base.isEmpty() && row.changed())
      m = claims.ClaimOnlyOfNumber(OrderCells(row.base)[kOrderNumber]);
    if (!row.changed()) {
      // Unchanged here: the file's present version stands; gone from the file means another terminal took it out.
      if (m < 0) continue;
      if (RemovedByOption(file[m].cells, options)) continue;
      out.rows.append(OutRow{file[m].dated ? QString() : file[m].raw, file[m].cells});
      continue;
    }
    bool blank = true;
    for (const QString& c : row.cells) blank = blank && c.isEmpty();
    if (blank || RemovedByOption(row.cells, options)) continue;
    out.changed.append(out.rows.size());
    out.receiptNumbers.append(row.base.isEmpty() ? row.cells[kOrderNumber] : OrderCells(row.base)[kOrderNumber]);
    out.rows.append(OutRow{QString(), row.cells});
  }
  for (const FileRow& f : file)
    if (!f.used) out.rows.append(OutRow{f.dated ? QString() : f.raw, f.cells});
  return out;
}

// Matched by the number the row has in the files, so a row this session renumbered still gets its receipt.
void MergeNewReceipts(OutRows& out, const QStringList& newReceipts) {
  if (newReceipts.isEmpty() || out.changed.isEmpty()) return;
  QVector<QStringList> byFileNumber;
  for (qsizetype k = 0; k < out.changed.size(); ++k) {
    byFileNumber.append(out.rows[out.changed[k]].cells);
    byFileNumber.back()[kOrderNumber] = out.receiptNumbers[k];
  }
  QVector<QStringList*> cells;
  for (QStringList& c : byFileNumber) cells.append(&c);
  MergeOrderDates(cells, newReceipts, nullptr);
  for (qsizetype k = 0; k < out.changed.size(); ++k) {
    byFileNumber[k][kOrderNumber] = out.rows[out.changed[k]].cells[kOrderNumber];
    out.rows[out.changed[k]].cells = byFileNumber[k];
  }
}

int WriteOrderFiles(const QVector<OutRow>& out) {
  QStringList newData, newDates;
  newData.reserve(out.size());
  newDates.reserve(out.size());
  for (const OutRow& o : out) {
    newData.append(o.raw.isEmpty() ? OrderDataLine(o.cells) : o.raw);
    newDates.append(OrderDateLine(o.cells));
  }
  if (platform::SaveTextLines(Native(kOrderDataPath), newData) != 0) return -3;
  if (platform::SaveTextLines(Native(kOrderDatePath), newDates) != 0) return -4;
  return 0;
}

}  // namespace

int SaveOrderData(frame::Session& session, OrderBook& book, const OrderSaveOptions& options) {
  if (!EnsureHatFolder()) return -3;
  frame::ScopedHaitaLock lock(session, kOrderLockName, frame::kLockSettings);
  if (!lock.held()) return -999;
  QStringList dataLines, dateLines;
  if (ReadLines(kOrderDataPath, dataLines) < 0 || ReadLines(kOrderDatePath, dateLines) < 0) return -3;
  QVector<FileRow> file = ReadFileRows(dataLines, dateLines);
  OutRows out = MergeSessionRows(book, file, options);
  MergeNewReceipts(out, NewReceipts(book, dateLines));
  if (const int written = WriteOrderFiles(out.rows); written != 0) return written;
  lock.Release();
  LoadOrderBook(book);
  return 0;
}

int AppendOrderReceipt(frame::Session& session, const QStringList& fields) {
  if (!EnsureHatFolder()) return -1;
  frame::ScopedHaitaLock lock(session, kOrderLockName, frame::kLockSettings);
  if (!lock.held()) return -999;
  const QString native = Native(kOrderDatePath);
  QByteArray bytes = platform::ToCp932(OrderReceiptLine(fields)) + "\r\n";
  const QFileInfo info(native);
  if (info.exists()) {
    if (!info.isFile()) return -1;
    // A last line without its line break is ended first, so that the receipt stands on a line of its own.
    QFile f(native);
    if (f.size() > 0 && f.open(QIODevice::ReadOnly) && f.seek(f.size() - 1)) {
      const QByteArray last = f.read(1);
      if (last != "\n" && last != "\r") bytes.prepend("\r\n");
    }
  }
  return platform::AppendToFile(native, bytes) ? 0 : -1;
}

}  // namespace lx::store
