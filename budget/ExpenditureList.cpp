/*
 * Builds the expenditure list block by block, a thousand material numbers at a time: entry slots
 * and processed marks choose candidates, holding records filter them, and basic records complete
 * those that pass. Each row keeps its cells and a joined source line; sorting works from the
 * source line and rebuilds the cells from it. Totals, output lines and recording look only at
 * selected rows. Recording raises the counts in the mark files, which a later extraction reads to
 * leave those materials out unless processed ones are asked for.
 */
#include "budget/ExpenditureList.h"

#include <QFileInfo>
#include <QMap>

#include <algorithm>

#include "budget/AmountText.h"
#include "budget/BudgetFiles.h"
#include "frame/HaitaLock.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"

namespace lx::budget {

// The order is a contract: extraction fills the cells in it, and sorting, totals, output and
// recording address cells by position, such as 1 for the material number, 13 for the purchase
// price and 15 for the date.
const QStringList& ListCaptions() {
  static const QStringList c{"番号", "登録番号", "タイトル", "シリーズ", "巻次", "著者", "出版者",
                             "出版年", "分類番号", "図書記号", "ページ", "サイズ", "定価", "購入価格",
                             "予算費目", "受入日", "購入書店", "支出区分", "資料種別", "原簿番号", "ISBN"};
  return c;
}

// Works on a copy in which the separators become commas: "2017.3.5" gives 20170305 and fiscal year
// 2016, as months before April belong to the year before. The fiscal year is stored before the
// range test, so a result of -2 can still deliver one, while -1 leaves it untouched.
int ParseListDate(const QString& text, int* fiscal) {
  QString t = text;
  bool separated = false;
  for (QChar& c : t)
    if (c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char(' ')) {
      c = QLatin1Char(',');
      separated = true;
    }
  qint64 number = 0;
  if (!separated) {
    // Without a separator only the length is tested here; the range test below turns away eight
    // characters that give no usable number.
    if (t.size() != 8) return -1;
    number = LeadingInteger(t);
    if (fiscal) *fiscal = int(LeadingInteger(t.left(4))) - (LeadingInteger(t.mid(4, 2)) < 4 ? 1 : 0);
  } else {
    const QStringList f = platform::SplitCommaText(t);
    if (f.size() < 2) return -1;
    const qint64 y = LeadingInteger(f[0]), m = LeadingInteger(f[1]);
    // A year and month alone count as day 31, so "2017/4" becomes 20170431. The result is a number
    // to compare, not necessarily a calendar date.
    const qint64 d = f.size() >= 3 ? LeadingInteger(f[2]) : 31;
    number = y * 10000 + m * 100 + d;
    if (fiscal) *fiscal = int(y) - (m < 4 ? 1 : 0);
  }
  if (number > 20501212 || number < 20000101) return -2;
  return int(number);
}

namespace {

// A code before the colon wins when it lies in 1 to highest; otherwise the name decides. With 5
// and "図書費" chosen, "3:図書費" gives 3, while a bare "図書費" gives 5. Any other name gives -1, so the
// result has meaning only relative to the chosen entry.
int CodeOfRecord(const QString& value, int chosenCode, const QString& chosenName, int highest) {
  if (value.isEmpty()) return -1;
  const qsizetype colon = value.indexOf(QLatin1Char(':'));
  if (colon >= 0) {
    const qint64 n = LeadingInteger(value.left(colon));
    if (n >= 1 && n <= highest) return int(n);
  }
  const QString name = colon < 0 ? value : value.mid(colon + 1);
  return name == chosenName ? chosenCode : -1;
}

}  // namespace

// Item codes end at 49: a record "50:備品" is matched by its name, not by its number.
int ItemCodeOfRecord(const QString& value, int chosenCode, const QString& chosenName) {
  return CodeOfRecord(value, chosenCode, chosenName, 49);
}

// Shop codes go up to 99, so the same prefix "50:" is taken as a code here.
int ShopCodeOfRecord(const QString& value, int chosenCode, const QString& chosenName) {
  return CodeOfRecord(value, chosenCode, chosenName, 99);
}

// A leading code from 1 to 49 is returned as it stands; the extraction has switches only for 1, 2,
// 3 and -1, so codes 4 to 49 are never listed. Without a usable code the words are tried in order,
// and a text with both "図書" and "雑誌" is kind 1.
int MaterialKindOfRecord(const QString& value) {
  if (value.isEmpty()) return -1;
  const qsizetype colon = value.indexOf(QLatin1Char(':'));
  if (colon >= 0) {
    const qint64 n = LeadingInteger(value.left(colon));
    if (n >= 1 && n <= 49) return int(n);
  }
  if (value.contains(QStringLiteral("図書"))) return 1;
  if (value.contains(QStringLiteral("AV"))) return 2;
  if (value.contains(QStringLiteral("雑誌"))) return 3;
  return -1;
}

// Zero and text without a leading number both become an empty cell, so the list shows no "0"
// prices.
QString NormalisePrice(const QString& text) {
  const qint64 n = LeadingInteger(text);
  return n != 0 ? QString::number(n) : QString();
}

QString EntryName(const QString& entry) {
  if (const qsizetype c = entry.indexOf(QLatin1Char(',')); c >= 0) return entry.mid(c + 1);
  if (const qsizetype c = entry.indexOf(QLatin1Char(':')); c >= 0) return entry.mid(c + 1);
  return entry;
}

namespace {

// Block k covers materials k×1000+1 to k×1000+1000, so block 3 holds the marks of 3001 to 4000.
QString MarkPath(int block) { return kKaikeiFolder + QStringLiteral("\\kaikei%1.txt").arg(block); }

// Spaces turn into underscores before the split, so the list's texts carry "_" where the record
// has a space.
QStringList Fields(const QString& units) {
  QString t = store::RecordBody(units);
  t.replace(QLatin1Char(' '), QLatin1Char('_'));
  return platform::SplitCommaText(t);
}

// One candidate while its data is gathered: number and place come from the entry slot, the texts
// first from the holding record and then from the basic record.
struct Item {
  int number = 0;
  int placeFile = 0, placeRecord = 0;
  QString v, title, series, volume, author, publisher, year, cls, symbol, pages, size, price, item, date,
      shop, kind, material, ledger, isbn;
  // Set when the holding record has a v field with a value; a candidate without one is not listed.
  bool hasV = false;
};

// The second character of a field is its tag and the value starts at the third, so fields shorter
// than three characters carry nothing. When a tag repeats, the last value stays.
void ParseHolding(Item& it, const QString& units) {
  for (const QString& f : Fields(units)) {
    if (f.size() < 3) continue;
    const QString v = f.mid(2);
    switch (f[1].unicode()) {
      case u'v': it.v = v, it.hasV = true; break;
      case u'T': it.title = v; break;
      case u'C': it.price = v; break;
      case u'G': it.ledger = v; break;
      case u'M': it.shop = v; break;
      case u'Y': it.item = v; break;
      case u'f': it.symbol = v; break;
      case u'i': it.isbn = v; break;
      case u'q': it.material = v; break;
      case u'u': it.date = v; break;
      case u'y': it.kind = v; break;
      default: break;
    }
  }
}

// Must run after ParseHolding: a title already taken from the holding stays, whereas price and
// ISBN are replaced when the basic record has them. For title and author the first non-empty value
// wins; for the other tags the last one does.
void ParseBasic(Item& it, const QString& units) {
  for (const QString& f : Fields(units)) {
    if (f.size() < 3) continue;
    const QString v = f.mid(2);
    const QChar d = f[2];
    switch (f[1].unicode()) {
      case u'T':
        // A leading 1 or 2 is a marker and not part of the title; the author below drops a leading
        // 1 to 4 in the same way.
        if (it.title.isEmpty()) it.title = d == QLatin1Char('1') || d == QLatin1Char('2') ? f.mid(3) : v;
        break;
      case u'A':
        if (it.author.isEmpty()) it.author = d >= QLatin1Char('1') && d <= QLatin1Char('4') ? f.mid(3) : v;
        break;
      case u'C': it.price = v; break;
      case u'i': it.isbn = v; break;
      case u'S': it.series = v; break;
      case u'h': it.volume = v; break;
      case u'P': it.publisher = v; break;
      case u'p': it.year = v; break;
      case u'b': it.cls = v; break;
      case u'g': it.pages = v; break;
      case u'z': it.size = v; break;
      default: break;
    }
  }
}

}  // namespace

// Leaves at least 1000 entries in marks on success, which lets callers index any position of the
// block without a test. On failure marks may not be usable, and the caller has to supply its own.
int ReadMarkFile(int block, QStringList& marks) {
  marks.clear();
  const QString path = platform::MapPath(MarkPath(block));
  if (!QFileInfo(path).isFile()) {
    platform::MakeFolders(QFileInfo(path).absolutePath());
    const QStringList zeros(1000, QStringLiteral("0"));
    // Another terminal may create the file at the same moment: only one creation wins, the other reads it.
    if (platform::CreateFileExclusive(path, platform::EncodeLines(zeros)) < 0 && !QFileInfo(path).isFile()) return -1;
  }
  // The file is loaded even right after its creation, so the result is the same whichever terminal
  // created it.
  if (platform::LoadTextLines(path, marks) != 0) return -1;
  while (marks.size() < 1000) marks << QStringLiteral("0");
  // The padding is in memory only; a short file gets its full length when RecordListedItems saves
  // it.
  return 0;
}

// The cheap tests on slots and marks come first, then the holding filters, and basic records are
// read last for the survivors only. The list is emptied before the range test, so a range beyond
// the collection also leaves it empty.
int ExtractExpenditureList(const ExtractRequest& q, ExpenditureList& list, bool* capped,
                           const std::function<void(int)>& progress) {
  list.rows.clear();
  list.numberOutOfRange = false;
  if (capped) *capped = false;
  // Numbers start at 1 and blocks at 0: material 1000 is in block 0 and 1001 in block 1.
  const int firstBlock = (q.start - 1) / 1000, lastBlock = (q.end - 1) / 1000;
  if (firstBlock > q.highestBsyosiFile) return -1;
  for (int k = qMax(firstBlock, 0); k <= lastBlock && list.rows.size() < kListCap; ++k) {
    QList<store::ZentorySlot> entries;
    const int read = store::ReadZentoryFile(k, entries);
    // A result of -2 still goes on with the entries it delivered; other failures skip the block
    // and the scan continues.
    if (read != 0 && read != -2) continue;
    QStringList marks;
    // When the marks cannot be read, the whole block counts as not processed, so its materials are
    // listed rather than lost.
    if (ReadMarkFile(k, marks) != 0) marks = QStringList(1000, QStringLiteral("0"));
    QVector<Item> items;
    for (int j = 0; j < entries.size(); ++j) {
      const store::ZentorySlot& s = entries[j];
      const int n = k * 1000 + j + 1;
      // Unregistered and missing slots are passed over unless they are provisional.
      if ((s.state == store::kStateUnregistered || s.state == store::kStateMissing) && !s.provisional) continue;
      // Any mark other than "0" means processed, whatever the count.
      if (!q.includeProcessed && marks.value(j) != QLatin1String("0")) continue;
      if (n < q.start || n > q.end) continue;
      // Tested after the range, so only a number the request really covers can stop the scan.
      if (n > 999999) {
        list.numberOutOfRange = true;
        break;
      }
      if (!store::ValidPlace(s.placeFile, s.placeRecord)) continue;
      Item it;
      it.number = n;
      it.placeFile = s.placeFile;
      it.placeRecord = s.placeRecord;
      items.append(it);
    }
    // Reports the distance from the start, not a count of rows: a range of 1 to 2500 reports 999,
    // 1999 and 2499. The call comes before the block's records are read.
    if (progress) progress(qMin(q.end, k * 1000 + 1000) - q.start);
    // The holding records of the block's items, grouped by place file, then the basic records of those
    // that pass.
    QMap<int, QList<int>> byFile;
    // Grouping lets each place file be visited once per block with all its wanted records.
    for (const Item& it : items) byFile[it.placeFile].append(it.placeRecord);
    QHash<int, QString> holdings, basics;
    for (auto f = byFile.cbegin(); f != byFile.cend(); ++f)
      store::VisitSyosiRecords(store::RecordKind::Holding, f.key(), f.value(),
                               [&](int r, QStringView u) { holdings.insert(f.key() * 1000 + r, u.toString()); });
    QVector<Item> passed;
    for (Item& it : items) {
      // File and record make one key, file × 1000 + record, the same as in the visitor: file 2,
      // record 15 is 2015.
      const auto h = holdings.constFind(it.placeFile * 1000 + it.placeRecord);
      if (h == holdings.cend()) continue;
      ParseHolding(it, *h);
      if (!it.hasV || it.v.isEmpty()) continue;
      const int kind = MaterialKindOfRecord(it.material);
      if (!((q.unknownKinds && kind == -1) || (q.books && kind == 1) || (q.av && kind == 2) ||
            (q.magazines && kind == 3)))
        continue;
      int fiscal = -1;
      // An empty date gives 0 and an unreadable one a negative number, so both fail an active date
      // filter but stay when none is set.
      const int date = it.date.isEmpty() ? 0 : ParseListDate(it.date, &fiscal);
      if (q.startDate != 0 && !(q.startDate <= date && date <= q.endDate)) continue;
      // The fiscal year is still -1 when no year could be read, so such a record never matches a
      // chosen year.
      if (q.year != 0 && fiscal != q.year) continue;
      // The chosen code and name go in so that a record holding only the name can match as well.
      if (q.itemCode != 0 && ItemCodeOfRecord(it.item, q.itemCode, q.itemName) != q.itemCode) continue;
      if (q.shopCode != 0 && ShopCodeOfRecord(it.shop, q.shopCode, q.shopName) != q.shopCode) continue;
      passed.append(it);
    }
    // Regrouped from the passed items alone, so no basic record is read for a material already
    // filtered out.
    byFile.clear();
    for (const Item& it : passed) byFile[it.placeFile].append(it.placeRecord);
    for (auto f = byFile.cbegin(); f != byFile.cend(); ++f)
      store::VisitSyosiRecords(store::RecordKind::Basic, f.key(), f.value(),
                               [&](int r, QStringView u) { basics.insert(f.key() * 1000 + r, u.toString()); });
    for (Item& it : passed) {
      const auto b = basics.constFind(it.placeFile * 1000 + it.placeRecord);
      // A material without a basic record gets no row, and the running number in column 0 has no
      // gap for it.
      if (b == basics.cend()) continue;
      ParseBasic(it, *b);
      const QString price = NormalisePrice(it.price);
      // The cells must follow the caption order. The one normalised price fills both price
      // columns, 12 and 13.
      ListRow row;
      row.cells = QStringList{QString::number(list.rows.size() + 1), QString::number(it.number), it.title, it.series,
                              it.volume, it.author, it.publisher, it.year, it.cls, it.symbol, it.pages, it.size,
                              price, price, it.item, it.date, it.shop, it.kind, it.material, it.ledger, it.isbn};
      // Sorting splits this line again, so it has to hold the cells in their column order.
      row.source = row.cells.join(QLatin1Char(','));
      list.rows.append(row);
      if (list.rows.size() >= kListCap) break;
    }
    // The items collected before the oversized number have already been listed at this point; only
    // the later blocks are dropped.
    if (list.numberOutOfRange) break;
  }
  if (capped) *capped = list.rows.size() >= kListCap;
  return list.numberOutOfRange ? -1 : static_cast<int>(list.rows.size());
}

// Mode 0 changes spaces and tabs, 1 spaces, 2 tabs, 3 commas, and 4 all three; another mode
// returns the text as it is. Mode 0 keeps commas, so a sanitised line can still be split into its
// columns.
QString SanitiseLine(const QString& text, int mode) {
  QString t = text;
  if (mode == 0 || mode == 1 || mode == 4) t.replace(QLatin1Char(' '), QLatin1Char('_'));
  if (mode == 0 || mode == 2 || mode == 4) t.replace(QLatin1Char('\t'), QLatin1Char('/'));
  if (mode == 3 || mode == 4) t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t;
}

// Brings a value to a form that text comparison orders properly, filled with zeros on the left to
// 12 characters: "12" then stands before "100". Empty values become all zeros and come first in
// ascending order.
QString SortKeyOf(const QString& value, SortRule rule) {
  if (value.isEmpty()) return QStringLiteral("000000000000");
  QString v = value;
  for (QChar& c : v)
    if (c == QLatin1Char('.') || c == QLatin1Char(' ') || c == QLatin1Char(',')) c = QLatin1Char('/');
  QString key;
  const qsizetype slash = v.indexOf(QLatin1Char('/'));
  const qsizetype n = v.size();
  switch (rule) {
    case SortRule::Plain:
    case SortRule::Raw: key = v; break;
    // Classes become five characters: "913.6" gives 91360, "913.68" gives 91368 and "91" gives
    // 91000. Further decimals are cut, and all classes starting with E share one key, as do those
    // with K.
    case SortRule::Class:
      if (v.startsWith(QLatin1Char('E'))) key = QStringLiteral("E0000");
      else if (v.startsWith(QLatin1Char('K'))) key = QStringLiteral("K0000");
      else if (slash == 3 && n == 5) key = v.left(3) + v[4] + QLatin1Char('0');
      else if (slash == 3 && n > 5) key = v.left(3) + v.mid(4, 2);
      else if (n == 3) key = v + QStringLiteral("00");
      else if (n == 2) key = v + QStringLiteral("000");
      else if (n == 1) key = v + QStringLiteral("0000");
      else key = v;
      break;
    // Years become yyyymm: "2016" gives 201600, "2016.5" gives 201605 and "2016.12" gives 201612,
    // so a bare year precedes its months. Other forms get 999999 and follow the real years.
    case SortRule::Year:
      if (n == 4 && slash < 0) key = v + QStringLiteral("00");
      else if (n == 6 && slash == 4) key = v.left(4) + QLatin1Char('0') + v.mid(5);
      else if (n == 7 && slash == 4) key = v.left(4) + v.mid(5, 2);
      else key = QStringLiteral("999999");
      break;
    case SortRule::Date: {
      // The position of the second slash tells whether the month has one or two digits. At nine
      // characters "2016.12.3" has it at 7 and gives 20161203, "2016.5.13" has it at 6 and gives
      // 20160513.
      const qsizetype second = slash >= 0 ? v.indexOf(QLatin1Char('/'), slash + 1) : -1;
      if (n == 4 && slash < 0) key = v + QStringLiteral("0000");
      else if (n == 6 && slash == 4) key = v.left(4) + QLatin1Char('0') + v.mid(5) + QStringLiteral("00");
      else if (n == 7 && slash == 4 && second < 0) key = v.left(4) + v.mid(5, 2) + QStringLiteral("00");
      else if (n == 8 && slash == 4 && second == 6) key = v.left(4) + QLatin1Char('0') + v[5] + QLatin1Char('0') + v[7];
      else if (n == 9 && slash == 4 && second == 7) key = v.left(4) + v.mid(5, 2) + QLatin1Char('0') + v[8];
      else if (n == 9 && slash == 4 && second == 6) key = v.left(4) + QLatin1Char('0') + v[5] + v.mid(7, 2);
      else if (n == 10 && slash == 4 && second == 7) key = v.left(4) + v.mid(5, 2) + v.mid(8, 2);
      else key = QStringLiteral("99999988");
      break;
    }
  }
  // Longer keys are not cut.
  if (key.size() < 12) key = QString(12 - key.size(), QLatin1Char('0')) + key;
  return key;
}

// Sorts lines made of key, comma and source line, so rows with equal keys are ordered by their
// source text. Columns without a rule of their own sort as plain text.
void SortExpenditureList(ExpenditureList& list, int column, bool descending) {
  if (list.rows.isEmpty()) return;
  const SortRule rule = column == 19 ? SortRule::Raw
                        : column == 7 ? SortRule::Year
                        : column == 8 ? SortRule::Class
                        : column == 15 ? SortRule::Date
                                       : SortRule::Plain;
  // Each row moves whole, its selection mark with it; the sort lines are ordered as the suite's sorted lists
  // order text.
  QVector<std::pair<QString, ListRow>> keyed;
  keyed.reserve(list.rows.size());
  for (ListRow& row : list.rows) {
    // The field is taken from the source line and not from the cells; blanks and tabs are replaced
    // first so the split keeps a value in one piece.
    const QStringList f = platform::SplitCommaText(SanitiseLine(row.source, 0));
    const QString field = f.value(column);
    keyed.append({(rule == SortRule::Raw ? field : SortKeyOf(field, rule)) + QLatin1Char(',') + row.source, row});
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return platform::CompareListText(a.first, b.first) < 0; });
  // The whole order is turned round, so rows with equal keys also appear in reverse.
  if (descending) std::reverse(keyed.begin(), keyed.end());
  for (int i = 0; i < keyed.size(); ++i) {
    ListRow row = keyed[i].second;
    // Column 0 keeps the number given at extraction; rows are not renumbered after a sort. Short
    // rows are filled up so that every column exists.
    row.cells = platform::SplitCommaText(row.source);
    while (row.cells.size() < kListColumns) row.cells << QString();
    list.rows[i] = row;
  }
}

// Both results are reset first, so an empty selection gives 0 and 0.
void SelectionTotals(const ExpenditureList& list, int& count, qint64& price) {
  count = 0;
  price = 0;
  for (const ListRow& r : list.rows) {
    if (!r.selected) continue;
    ++count;
    price += LeadingInteger(r.cells.value(13).isEmpty() ? r.cells.value(12) : r.cells.value(13));
  }
}

// Print data carries a first field, 1 for a preview and 0 for printing, and the date behind the
// title. For a file the title stands alone, and preview and printDate have no effect.
QStringList ExpenditureOutputLines(const ExpenditureList& list, const QString& itemText, const QString& shopText,
                                   const QString& printDate, bool printData, bool preview) {
  int count = 0;
  qint64 price = 0;
  SelectionTotals(list, count, price);
  QStringList out;
  out << (printData ? (preview ? QStringLiteral("1,支出図書一覧,") : QStringLiteral("0,支出図書一覧,")) + printDate
                    : QStringLiteral("支出図書一覧"));
  out << QStringLiteral("予算費目：,") + itemText + QStringLiteral(",合計冊数,") + QString::number(count) +
             QStringLiteral(",冊");
  out << QStringLiteral("購入書店：,") + shopText + QStringLiteral(",合計金額,") + QString::number(price) +
             QStringLiteral(",円");
  out << QStringLiteral("  ") << QStringLiteral("番号,登録番号,書名,価格,受入年月日");
  for (const ListRow& r : list.rows)
    if (r.selected)
      out << QStringList{r.cells.value(0), r.cells.value(1), r.cells.value(2), r.cells.value(13), r.cells.value(15)}
                 .join(QLatin1Char(','));
  return out;
}

// Selected rows are grouped by block so each mark file is read and saved once. The lock is taken
// before the first read and kept to the end; otherwise two terminals could start from the same
// count and one increment would be lost.
int RecordListedItems(frame::Session& session, const ExpenditureList& list, int lastNumber) {
  frame::ScopedHaitaLock lock(session, QStringLiteral("kaikei"), frame::kLockSettings);
  if (!lock.held()) return -999;
  QMap<int, QList<int>> byBlock;
  for (const ListRow& r : list.rows) {
    if (!r.selected) continue;
    const qint64 n = LeadingInteger(r.cells.value(1));
    // Material 1000 is block 0, position 999, and 1001 is block 1, position 0. Rows above
    // lastNumber are passed over without an error.
    if (n > 0 && n <= lastNumber) byBlock[int((n - 1) / 1000)].append(int((n - 1) % 1000));
  }
  for (auto b = byBlock.cbegin(); b != byBlock.cend(); ++b) {
    QStringList marks;
    // The blocks are saved one after another without undoing, so after a failure the counts of the
    // earlier blocks are already raised.
    if (ReadMarkFile(b.key(), marks) != 0) return -3;
    for (const int j : b.value()) marks[j] = QString::number(LeadingInteger(marks[j]) + 1);
    if (platform::SaveTextLines(platform::MapPath(MarkPath(b.key())), marks) != 0) return -3;
  }
  return 0;
}

// Only settings whose line is present are changed; the others keep what the caller put in, so pass
// a struct that holds the wanted defaults.
int LoadKaikeiSettings(KaikeiSettings& s) {
  QStringList lines;
  const QString path = platform::MapPath(kKaikeiSettingsPath);
  if (!QFileInfo(path).isFile() || platform::LoadTextLines(path, lines) != 0) return -1;
  for (const QString& l : lines) {
    const QStringList f = platform::SplitCommaText(l);
    if (f.size() < 2) continue;
    const qint64 v = LeadingInteger(f[1]);
    if (f[0] == QLatin1String("1")) {
      // The kinds are decimal digits: 11 sets books and AV, 110 AV and magazines. 111 sets only
      // the all flag and leaves the three single ones false.
      s.all = v == 111;
      s.books = !s.all && v % 10 == 1;
      s.av = !s.all && (v / 10) % 10 == 1;
      s.magazines = !s.all && v / 100 == 1;
    } else if (f[0] == QLatin1String("2")) {
      s.reextract = v == 1;
    } else if (f[0] == QLatin1String("3")) {
      s.unknownKinds = v == 1;
    }
  }
  return 0;
}

int SaveKaikeiSettings(const KaikeiSettings& s) {
  QStringList lines;
  if (s.all) lines << QStringLiteral("1,111");
  else if (s.books || s.av || s.magazines)
    lines << QStringLiteral("1,%1").arg((s.books ? 1 : 0) + (s.av ? 10 : 0) + (s.magazines ? 100 : 0));
  lines << QStringLiteral("2,%1").arg(s.reextract ? 1 : 0) << QStringLiteral("3,%1").arg(s.unknownKinds ? 1 : 0);
  const QString path = platform::MapPath(kKaikeiSettingsPath);
  platform::MakeFolders(QFileInfo(path).absolutePath());
  return platform::SaveTextLines(path, lines) == 0 ? 0 : -1;
}

}  // namespace lx::budget
