/*
 * Turns the new-arrivals records into comma lines, lets an in-memory grid edit them and turns the
 * grid back into records for saving. LoadSintyakuList fills the state, SortSintyakuList puts a key
 * before each line, and ShowSintyakuGrid spreads the items over the rows and notShown. The edit
 * functions change only the grid; nothing reaches the file until SaveSintyakuGrid passes the
 * grid's records on together with those loaded. Cell 0 is the shared state of a row: empty,
 * numbered or starred. ConvertOldSintyaku bypasses the grid and appends straight to the stored
 * list, so the list has to be loaded again afterwards.
 */
#include "holdinglists/SintyakuList.h"

#include <QFile>
#include <QFileInfo>

#include "holdinglists/ListText.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/LittleEndian.h"
#include "platform/TextCompare.h"

namespace lx::holdinglists {

using platform::FieldInt;

namespace {

// Only the ASCII digits count; a letter or a full-width digit gives 0.
int DigitValue(QChar c) { return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0; }

bool Marked(const QStringList& row) { return row[0].startsWith(u'*'); }
bool Blank(const QStringList& row) { return row[0].isEmpty(); }
// A blank row still has its 12 cells, so row[0] can be read on it without a size check.
void BlankRow(QStringList& row) { row = QStringList(kNbookGridColumns); }

// The line part of a sorted item "<key>,<line>".
QString LineOfItem(const QString& item) { return item.mid(item.indexOf(u',') + 1); }

// Cell c takes fields[from + c - 1]: from is 1 for a sorted item, whose field 0 is the sort key,
// and 0 for a plain line. Fields after cell 11 (title reading, author, publisher) are not carried
// into the grid, and missing ones become empty cells.
void PutFields(QStringList& row, int rowIndex, const QStringList& fields, qsizetype from) {
  row[0] = QString::number(rowIndex + 1);
  for (int c = 1; c < kNbookGridColumns; ++c) row[c] = fields.value(from + c - 1);
}

}  // namespace

int CodeFromHoldingText(int kind, const QString& text) {
  if (text.isEmpty()) return kind == 0 ? 10 : 0;
  if (kind == 0) {
    const QChar first = text[0];
    if (first == u'E' || first == u'C') return 7;
    // The size test guards text[1]. "K9" gives 9, while a lone "K" falls through to DigitValue and
    // gives 0.
    if (first == u'K' && text.size() > 1) return DigitValue(text[1]);
    return DigitValue(first);
  }
  const qsizetype colon = text.indexOf(u':');
  // "3:雑誌" gives 3; a negative number before the colon is raised to 0.
  return colon < 0 ? 0 : qMax(0, FieldInt(text.left(colon)));
}

// 123 becomes 1000123 and, without its first digit, "000123". The padding holds for 0 to 999999;
// the sum is made in 64 bits so that it cannot overflow an int.
QString SintyakuNumberText(int materialNumber) { return QString::number(qint64(materialNumber) + 1000000).mid(1); }

// Place and codes come from the list's own record, the texts from the fields just read. The field
// order is what RecordOfFields and SortSintyakuList index by, so it must change in all three
// together. The publisher is joined unescaped, but as it stands last, a comma in it leaves the
// positions of fields 0 to 12 alone.
QString MakeSintyakuLine(const store::SintyakuRecord& r, const RecordFieldSet& f) {
  return QStringList{SintyakuNumberText(r.materialNumber),
                     EscapeCommas(f.title, 0),
                     EscapeCommas(f.series, 0),
                     EscapeCommas(f.classification, 1),
                     EscapeCommas(f.publicationYear, 1),
                     FormatNbookDate(EscapeCommas(f.acceptDate, 1)),
                     QString::number(r.placeFile),
                     QString::number(r.placeRecord),
                     QString::number(r.ndcClass),
                     QString::number(r.shelvingCode),
                     QString::number(r.kindCode),
                     EscapeCommas(f.titleReading, 0),
                     EscapeCommas(f.author, 0),
                     f.publisher}
      .join(u',');
}

// Unlike MakeSintyakuLine, this has no list record to copy codes from, so it works them out from
// the field texts: a classification number of 913 gives class 9 by the division by 100. Negative
// values are raised to 0 first.
QString MakeNbookAddLine(const FoundMaterial& m) {
  const RecordFieldSet& f = m.fields;
  return QStringList{QString::number(m.number),
                     EscapeCommas(f.title, 0),
                     EscapeCommas(f.series, 0),
                     EscapeCommas(f.classification, 1),
                     EscapeCommas(f.publicationYear, 1),
                     FormatNbookDate(EscapeCommas(f.acceptDate, 1)),
                     QString::number(m.place.placeFile),
                     QString::number(m.place.placeRecord),
                     QString::number(qMax(0, FieldInt(f.classification)) / 100),
                     QString::number(qMax(0, FieldInt(f.separateShelving))),
                     QString::number(qMax(0, FieldInt(f.materialKind)))}
      .join(u',');
}

// Reads by the field positions of a line, so a grid row must lose its cell 0 first. The texts are
// not part of the record; LoadSintyakuList reads them anew from the materials.
store::SintyakuRecord RecordOfFields(const QStringList& f) {
  store::SintyakuRecord r;
  r.materialNumber = FieldInt(f.value(0));
  r.placeFile = qint16(FieldInt(f.value(6)));
  r.placeRecord = qint16(FieldInt(f.value(7)));
  r.ndcClass = qint16(FieldInt(f.value(8)));
  r.shelvingCode = qint16(FieldInt(f.value(9)));
  r.kindCode = qint16(FieldInt(f.value(10)));
  return r;
}

int LoadSintyakuList(SintyakuListState& state) {
  state.lines.clear();
  state.loadedRecords.clear();
  // The second clear drops whatever a failed read may have put in, so that a later save does not
  // compare against half a list.
  if (store::ReadSintyakuList(state.loadedRecords) < 0) {
    state.loadedRecords.clear();
    return 0;
  }
  QList<ListPlace> places;
  places.reserve(state.loadedRecords.size());
  for (const store::SintyakuRecord& r : state.loadedRecords) places.append({r.placeFile, r.placeRecord, 1});
  const QList<FoundMaterial> found = ReadMaterialsAt(places);
  // found[i] is paired with loadedRecords[i] by index, which relies on one result per place in the
  // same order. A skipped record gets no line but stays in loadedRecords.
  for (int i = 0; i < found.size(); ++i) {
    if (!found[i].basicRead || found[i].fields.title.isEmpty()) continue;
    state.lines.append(MakeSintyakuLine(state.loadedRecords[i], found[i].fields));
  }
  return int(state.lines.size());
}

// Orders come in pairs sharing one key field: 2 and 3 both use field 5, the acceptance date. The
// result is ascending either way; the descending half is done by ShowSintyakuGrid reading from the
// end.
QStringList SortSintyakuList(const QStringList& lines, int order) {
  static const int kKeyField[8] = {0, 0, 5, 5, 4, 4, 3, 3};
  const int key = kKeyField[order >= 0 && order < 8 ? order : 0];
  QStringList items;
  items.reserve(lines.size());
  // Key fields hold no comma of their own, so the first comma of an item ends the key and
  // LineOfItem can cut there.
  for (const QString& line : lines) items.append(platform::SplitCommaText(line).value(key) + u',' + line);
  platform::SortListText(items);
  return items;
}

// Counted afresh on each call, as no total is stored. Marked rows count as filled.
int NbookGrid::FilledRows() const {
  int n = 0;
  for (const QStringList& row : rows) n += Blank(row) ? 0 : 1;
  return n;
}

bool ShowSintyakuGrid(const QStringList& sorted, bool descending, NbookGrid& grid) {
  // Starting from a new grid drops old marks and the entries kept aside before.
  grid = NbookGrid{};
  int shown = 0;
  bool overflow = false;
  for (qsizetype i = 0; i < sorted.size(); ++i) {
    // With three items, descending visits the indexes 2, 1, 0.
    const QString& item = sorted[descending ? sorted.size() - 1 - i : i];
    const QStringList f = platform::SplitCommaText(item);
    // Items too short to be a line are neither shown nor kept aside.
    if (f.size() < 11) continue;
    if (shown >= kNbookShownRows) {
      overflow = true;
      // Stored without the sort key, because GridRecords and RemoveDuplicateRows expect the
      // registration number in field 0. Rows 5001 to 5010 stay blank and leave room for
      // AddLinesToGrid.
      grid.notShown.append(LineOfItem(item));
      continue;
    }
    PutFields(grid.rows[shown], shown, f, 1);
    ++shown;
  }
  return overflow;
}

void ToggleNbookMark(NbookGrid& grid, int row) {
  if (row < 0 || row >= grid.rows.size() || Blank(grid.rows[row])) return;
  // The number is rebuilt from the row index, so row 4 switches between "5" and "*5".
  grid.rows[row][0] = Marked(grid.rows[row]) ? QString::number(row + 1) : u'*' + QString::number(row + 1);
}

// Rows below do not move up and entries kept aside do not move in; the gaps stay for
// AddLinesToGrid to fill.
int DeleteMarkedRows(NbookGrid& grid) {
  for (QStringList& row : grid.rows)
    if (Marked(row)) BlankRow(row);
  return grid.FilledRows();
}

void DeleteAllRows(NbookGrid& grid) {
  for (QStringList& row : grid.rows) BlankRow(row);
  // GridRecords also saves what is kept aside, so leaving it here would bring those entries back
  // on the next save.
  grid.notShown.clear();
}

// Only neighbours are compared, hence the need for number order. Of a run of equal numbers the
// last entry stays: with three times 000123, the first two go. The final DeleteMarkedRows blanks
// every starred row, including those starred earlier through ToggleNbookMark.
int RemoveDuplicateRows(NbookGrid& grid) {
  // The registration numbers in order: filled rows, then the entries kept aside.
  struct Entry {
    // Index 0 is stored as -1 and index 3 as -4, so that no entry kept aside collides with grid
    // row 0; -1 - row turns it back.
    int row;  // grid row, or -1 - index into notShown
    QString number;
  };
  QList<Entry> entries;
  for (int r = 0; r < grid.rows.size(); ++r)
    if (!Blank(grid.rows[r])) entries.append({r, grid.rows[r][1]});
  for (int i = 0; i < grid.notShown.size(); ++i)
    entries.append({-1 - i, platform::SplitCommaText(grid.notShown[i]).value(0)});
  QList<int> asideGone;
  for (int i = 0; i + 1 < entries.size(); ++i) {
    if (entries[i].number.isEmpty() || entries[i].number != entries[i + 1].number) continue;
    if (entries[i].row >= 0) grid.rows[entries[i].row][0] = u'*' + QString::number(entries[i].row + 1);
    else asideGone.append(-1 - entries[i].row);
  }
  // Removing from the highest index down keeps the remaining, smaller indexes valid.
  for (qsizetype i = asideGone.size() - 1; i >= 0; --i) grid.notShown.removeAt(asideGone[i]);
  return DeleteMarkedRows(grid);
}

// The count runs over the filled rows first and then over the entries kept aside; marked rows use
// it up like others. A count of 0 or less empties both.
int KeepNewestRows(NbookGrid& grid, int count) {
  int kept = 0;
  for (int r = 0; r < grid.rows.size(); ++r) {
    if (Blank(grid.rows[r])) continue;
    if (kept < count) ++kept;
    else BlankRow(grid.rows[r]);
  }
  // What the rows left of the count goes to the aside list: with 5000 filled rows and a count of
  // 5003, its first three entries stay.
  const int aside = qBound(0, count - kept, int(grid.notShown.size()));
  grid.notShown = grid.notShown.mid(0, aside);
  return grid.FilledRows();
}

// The row index is not reset between lines, since rows before it are all filled by then. Once the
// grid is full, each further usable line goes to left in its order.
int AddLinesToGrid(NbookGrid& grid, QStringList& lines) {
  int put = 0;
  int row = 0;
  QStringList left;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 11) continue;
    while (row < grid.rows.size() && !Blank(grid.rows[row])) ++row;
    if (row >= grid.rows.size()) {
      left.append(line);
      continue;
    }
    PutFields(grid.rows[row], row, f, 0);
    ++put;
  }
  // Assigned only after the loop, which is still walking over lines until then.
  lines = left;
  return put;
}

// mid(1) takes off the running number and its star, so a row that is marked but not deleted is
// saved like any other.
QList<store::SintyakuRecord> GridRecords(const NbookGrid& grid) {
  QList<store::SintyakuRecord> out;
  for (const QStringList& row : grid.rows)
    if (!Blank(row)) out.append(RecordOfFields(row.mid(1)));
  for (const QString& line : grid.notShown) out.append(RecordOfFields(platform::SplitCommaText(line)));
  return out;
}

// Passes loadedRecords rather than the lines, because records without a title have no line and
// would be missing from the comparison.
int SaveSintyakuGrid(frame::Session& session, const NbookGrid& grid, SintyakuListState& state) {
  return store::SaveSintyakuList(session, state.loadedRecords, GridRecords(grid));
}

namespace {

// The entries of the older file looked up at a time: the lookups of one block stay a few megabytes.
constexpr qsizetype kOldSintyakuBlock = 16384;

// Takes place and codes from the material as it stands now, as the caller supplies numbers only.
// Numbers that fail a test are skipped silently, which is why the reported total can be below the
// entry count.
void AppendUsableEntries(const QList<int>& numbers, QList<store::SintyakuRecord>& records) {
  for (const FoundMaterial& m : LookupMaterials(numbers)) {
    if (m.lookup != 1 || !m.holdingRead) continue;
    RecordFieldSet h;  // the holding record's own fields (the basic record's classification aside)
    ParseHoldingFields(m.holding, h);
    // Exact comparison: an empty or any other status text lets the entry through.
    if (h.status == u"不明" || h.status == u"除籍") continue;
    store::SintyakuRecord r;
    r.materialNumber = m.number;
    r.placeFile = qint16(m.place.placeFile);
    r.placeRecord = qint16(m.place.placeRecord);
    r.ndcClass = qint16(CodeFromHoldingText(0, h.classification));
    r.shelvingCode = qint16(CodeFromHoldingText(1, h.separateShelving));
    r.kindCode = qint16(CodeFromHoldingText(2, h.materialKind));
    records.append(r);
  }
}

}  // namespace

int ConvertOldSintyaku(frame::Session& session, const QString& nativePath) {
  // A plain file only: a device or a pipe chosen in the dialog could be read without end or never answer.
  QFile file(nativePath);
  if (!QFileInfo(nativePath).isFile() || !file.open(QIODevice::ReadOnly)) return -2;
  // One read of at most one byte past the bound, so that a file that grows meanwhile is refused too.
  const QByteArray bytes = file.read(kMaxOldSintyakuBytes + 1);
  // Tells a failed read from an empty file, both of which give no bytes.
  if (file.error() != QFileDevice::NoError) return -2;
  if (bytes.size() > kMaxOldSintyakuBytes) return -3;
  file.close();
  QList<store::SintyakuRecord> records;
  // A trailing part of an entry is ignored: 20 bytes give two entries. The largest accepted file
  // gives 1048576 entries, or 64 blocks.
  const qsizetype count = bytes.size() / 8;
  for (qsizetype from = 0; from < count; from += kOldSintyakuBlock) {
    QList<int> numbers;
    const qsizetype to = qMin(count, from + kOldSintyakuBlock);
    numbers.reserve(to - from);
    for (qsizetype i = from; i < to; ++i) numbers.append(platform::GetLe32(bytes.constData() + i * 8));
    AppendUsableEntries(numbers, records);
  }
  // One append after all blocks, so an earlier failure leaves the list untouched. Counts are 0 or
  // more and codes negative, which lets one int carry both.
  const int rc = store::AppendSintyakuRecords(session, records);
  return rc == 0 ? int(records.size()) : rc;
}

// -1 and any unlisted negative code get the last, general message. The 8MB in the text for -3 must
// follow kMaxOldSintyakuBytes.
QString SintyakuAddedText(int result) {
  if (result >= 0)
    return QStringLiteral("新着データを ") + QString::number(result) +
           QStringLiteral("件 追加しました。\n新着データを再読み込みします。");
  if (result == -2) return QStringLiteral("V3形式新着ファイルを読み込めませんでした！");
  if (result == -3)
    return QStringLiteral("V3形式新着ファイルが大きすぎるため読み込めません！\n読み込めるのは 8MB までのファイルです。");
  if (result == -999) return QStringLiteral("新着データが他の端末で使用中です。\nしばらくしてからやり直して下さい。");
  return QStringLiteral("新着データに追加できませんでした！");
}

}  // namespace lx::holdinglists
