/*
 * Turns the tagged text of basic and holding records into what a search result shows: rows of a
 * hit list, or the named fields of one opened record. Both paths start from a material number,
 * whose search slot gives the file and record to read, and both split the record text at its ",$"
 * marks. FillResultList takes the numbers from hit lines and builds one page of rows, while
 * OpenSearchResult fills a field map for a single number. In the list a line without a readable
 * basic record gives no row, but a holding record that can't be read only leaves its column empty.
 */
#include "search/HitRows.h"

#include "platform/CommaText.h"
#include "search/TextConversions.h"
#include "store/collection/SyosiRecords.h"

namespace lx::search {
namespace {

const QString kFieldMark = QStringLiteral(",$");

struct TagField {
  char16_t tag;
  const char* field;
};
// Tags are case-sensitive: S and s fill different fields. T, t, A and a are absent because
// ShowSearchDetail spreads each of them over a pair of fields.
constexpr TagField kBasicFields[] = {
    {u'S', "EsrN"}, {u's', "EsrY"}, {u'P', "EpubN"}, {u'p', "EpubY"}, {u'C', "Eteika"}, {u'i', "Eisbn"},
    {u'g', "Epage"}, {u'b', "Ebunrui"}, {u'z', "Esize"}, {u'H', "Ehanb"}, {u'L', "Ezenkoku"},
    {u'Q', "EsyosiID"}, {u'K', "EkenmeiN"}, {u'k', "EkenmeiY"}, {u'D', "Mtyuuki"}, {u'N', "Mnaiyou"},
    {u'I', "Msyuuroku"}, {u'W', "Mtyosya"}};
// The tag b is also in kBasicFields with another field name, so a lookup must use the table of the
// record kind being read.
constexpr TagField kHoldingFields[] = {
    {u'M', "CBmise"}, {u'c', "Ekprice"}, {u'E', "Eszei"}, {u'd', "Ezprice"}, {u'w', "Ewari"},
    {u'B', "CBbetu"}, {u'F', "CBtana"}, {u'G', "Egenbo"}, {u'y', "CBsyubetu"}, {u'Y', "CBhimoku"},
    {u'u', "Eukey"}, {u'Z', "CBkyouka"}, {u'o', "CBkinka"}, {u'q', "CBsiryou"}, {u'f', "Etosyo"},
    {u'b', "Ebunrui2"}, {u'R', "CBhukuref"}, {u'r', "CBhukuhon"}, {u'x', "CBweb"}};

template <size_t N>
const char* FieldOf(const TagField (&table)[N], QChar tag) {
  for (const TagField& f : table)
    if (f.tag == tag.unicode()) return f.field;
  return nullptr;
}

// The text before the first `sep`, and the text after it without its last unit.
void CutAt(QString& first, QString& second, QChar sep) {
  const qsizetype at = first.indexOf(sep);
  if (at < 0) return;
  second = first.mid(at + 1);
  if (!second.isEmpty()) second.chop(1);
  first = first.left(at);
}

void AppendCell(QString& cell, const QString& value) {
  // The first value goes in without a separator; "A" then "B" gives "A：B".
  if (cell.isEmpty()) cell = value;
  else cell += QStringLiteral("：") + value;
}

}  // namespace

// Splits ",$T1abc,$Sxyz\r\n" into T "1abc" and S "xyz". Text before the first mark is skipped, and
// a mark with no unit after it gives no tag. An empty value is kept.
QList<RecordTag> ReadRecordTags(const QString& text) {
  QList<RecordTag> out;
  qsizetype at = text.indexOf(kFieldMark);
  while (at >= 0 && at + 2 < text.size()) {
    const QChar tag = text[at + 2];
    // Starting three units on keeps the tag unit itself from being taken as the start of the next
    // mark.
    const qsizetype next = text.indexOf(kFieldMark, at + 3);
    qsizetype end = next;
    // Only the last tag is cut at a line end; an earlier value runs up to the next mark, even
    // across a line end.
    if (end < 0) {
      end = text.indexOf(QStringLiteral("\r\n"), at + 3);
      if (end < 0) end = text.size();
    }
    out.append({tag, text.mid(at + 3, end - at - 3)});
    at = next;
  }
  return out;
}

// Returns -1, with `fields` untouched, when the text has no tag. The map should start empty: a
// title or writer without a leading 1 or 2 goes to the first field of its pair that is still
// empty, so old values would push it to the second field or drop it.
int ShowSearchDetail(const QString& basicText, DetailFields& fields) {
  const QList<RecordTag> tags = ReadRecordTags(basicText.left(2047));
  if (tags.isEmpty()) return -1;
  for (RecordTag t : tags) {
    const QChar tag = t.tag;
    if (tag == u'A' || tag == u'a') t.value.replace(QLatin1Char('_'), QLatin1Char(' '));
    const char* pair[2] = {nullptr, nullptr};
    if (tag == u'T') { pair[0] = "EbookN"; pair[1] = "Ebook2N"; }
    else if (tag == u't') { pair[0] = "EbookY"; pair[1] = "Ebook2Y"; }
    else if (tag == u'A') { pair[0] = "EwriterN"; pair[1] = "Ewriter2N"; }
    else if (tag == u'a') { pair[0] = "EwriterY"; pair[1] = "Ewriter2Y"; }
    if (pair[0]) {
      const QString first = QLatin1String(pair[0]), second = QLatin1String(pair[1]);
      if (t.value.startsWith(QLatin1Char('1'))) fields[first] = t.value.mid(1);
      else if (t.value.startsWith(QLatin1Char('2'))) fields[second] = t.value.mid(1);
      else if (fields.value(first).isEmpty()) fields[first] = t.value;
      else if (fields.value(second).isEmpty()) fields[second] = t.value;
      continue;
    }
    if (const char* f = FieldOf(kBasicFields, tag)) fields[QLatin1String(f)] = t.value;
  }
  QString writer = fields.value(QStringLiteral("EwriterN"));
  // The writers are parted at ";" before "/" is looked for; the other way round, the second writer
  // would end up in the first one's reading. Where a separator is missing, CutAt leaves both
  // strings alone, so readings set from the a tag survive.
  if (!writer.isEmpty()) {
    QString writer2 = fields.value(QStringLiteral("Ewriter2N"));
    QString reading = fields.value(QStringLiteral("EwriterY"));
    QString reading2 = fields.value(QStringLiteral("Ewriter2Y"));
    if (writer.endsWith(QLatin1Char(';'))) writer.chop(1);
    CutAt(writer, writer2, QLatin1Char(';'));
    CutAt(writer, reading, QLatin1Char('/'));
    if (!writer2.isEmpty()) CutAt(writer2, reading2, QLatin1Char('/'));
    fields[QStringLiteral("EwriterN")] = writer;
    // An empty value is stored only over an existing key, so the split adds no empty fields to the
    // map.
    if (!writer2.isEmpty() || fields.contains(QStringLiteral("Ewriter2N"))) fields[QStringLiteral("Ewriter2N")] = writer2;
    if (!reading.isEmpty() || fields.contains(QStringLiteral("EwriterY"))) fields[QStringLiteral("EwriterY")] = reading;
    if (!reading2.isEmpty() || fields.contains(QStringLiteral("Ewriter2Y"))) fields[QStringLiteral("Ewriter2Y")] = reading2;
  }
  return 0;
}

// Returns 1 with the title, or 0 with `title` unchanged when there is no T tag. `holdingText` must
// not view the buffer of `title`, which is resized while the text is still being read.
int HoldingTitle(QStringView holdingText, QString& title) {
  // The walk of ReadRecordTags, stopping at the first T tag, in one pass over the units: a tag mark is a
  // ",$" that starts at least three units after the previous one.
  const QStringView text = holdingText.left(511);
  const char16_t* u = text.utf16();
  const qsizetype n = text.size();
  for (qsizetype i = 0; i + 2 < n; ++i) {
    if (u[i] != u',' || u[i + 1] != u'$') continue;
    if (u[i + 2] != u'T') {
      i += 2;  // the next mark is looked for from three units on
      continue;
    }
    const qsizetype start = i + 3;
    qsizetype end = start;
    while (end + 1 < n && !(u[end] == u',' && u[end + 1] == u'$')) ++end;
    // The loop above ran out without meeting a mark, so this is the last tag and ends at the line
    // end or the end of the text.
    if (end + 1 >= n) {
      end = text.indexOf(QStringLiteral("\r\n"), start);
      if (end < 0) end = n;
    }
    QStringView value = text.mid(start, end - start);
    if (value.startsWith(QLatin1Char('1')) || value.startsWith(QLatin1Char('2'))) value = value.mid(1);
    title.resize(value.size());
    char16_t* out = reinterpret_cast<char16_t*>(title.data());
    const char16_t* in = value.utf16();
    // Each unit maps to one unit, so the size set above stays right: "1A B,C" becomes "A/B:C".
    // ShowSearchHolding leaves spaces as they are, so its title can differ from this one.
    for (qsizetype k = 0; k < value.size(); ++k) out[k] = in[k] == u',' ? u':' : in[k] == u' ' ? u'/' : in[k];
    return 1;
  }
  return 0;
}

// Mode 1 stops at the first title and mode 2 at the first u tag, returning 1 if it was found. Any
// other mode reads every tag and returns 0, with later duplicates overwriting earlier ones.
// `fields` may be null; `found` is not cleared here.
int ShowSearchHolding(const QString& holdingText, int mode, DetailFields* fields, HoldingTags& found) {
  bool hit = false;
  for (RecordTag t : ReadRecordTags(holdingText.left(511))) {
    t.value.replace(QLatin1Char(','), QLatin1Char(':'));
    if (t.tag == u'T') {
      QString title = t.value;
      if (title.startsWith(QLatin1Char('1')) || title.startsWith(QLatin1Char('2'))) title.remove(0, 1);
      found.title = title;
      if (mode == 1) { hit = true; break; }
      continue;
    }
    if (t.tag == u'u') {
      found.acquisitionDate = t.value;
      if (fields) (*fields)[QStringLiteral("Eukey")] = t.value;
      if (mode == 2) { hit = true; break; }
      continue;
    }
    if (const char* f = FieldOf(kHoldingFields, t.tag))
      if (fields) (*fields)[QLatin1String(f)] = t.value;
  }
  return hit ? 1 : 0;
}

// Adds to the row rather than resetting it: titles and writers are joined to text already in their
// cells, so the row should come in with those empty. The columns not set here belong to
// FillResultList.
void FillResultRow(const QString& basicText, QStringList& row) {
  while (row.size() < kItiranColumns) row.append(QString());
  QString text = basicText.left(2047);
  text.replace(QLatin1Char(' '), QLatin1Char('_'));
  for (RecordTag t : ReadRecordTags(text)) {
    switch (t.tag.unicode()) {
      case u'T':
        // A value marked 1 replaces the cell and others are appended, so the order of the tags
        // matters: "1A" then "2B" gives "A：B", but "2B" then "1A" gives only "A".
        if (t.value.startsWith(QLatin1Char('1'))) row[2] = t.value.mid(1);
        else if (t.value.startsWith(QLatin1Char('2'))) AppendCell(row[2], t.value.mid(1));
        else AppendCell(row[2], t.value);
        break;
      case u'A': {
        QString v = t.value;
        // Undoes the underscores put in above, for writers only; titles keep them.
        v.replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('/'));
        if (v.startsWith(QLatin1Char('1'))) row[4] = v.mid(1);
        else if (!v.isEmpty() && v[0] >= QLatin1Char('2') && v[0] <= QLatin1Char('4')) AppendCell(row[4], v.mid(1));
        else AppendCell(row[4], v);
        break;
      }
      case u'S': row[3] = t.value; break;
      case u'b': row[5] = t.value; break;
      case u'p': row[6] = PadYearMonth(t.value); break;
      case u'L': row[10] = t.value; break;
      case u'Q': row[11] = t.value; break;
      default: break;
    }
  }
}

// The number's column depends on the order of the list: field 1 for order 0, field 0 for order 1,
// otherwise field 2. If that field isn't six units long, fields 3 and 4 are tried. A line of fewer
// than three fields gives 0, which FillResultList skips.
int HitListNumber(const QString& line, int order) {
  const QStringList f = platform::SplitCommaText(line);
  if (f.size() < 3) return 0;
  const int index = order == 0 ? 1 : order == 1 ? 0 : 2;
  QString n = f[index];
  if (n.size() != 6) n = platform::FieldAt(f, 3);
  if (n.size() != 6) n = platform::FieldAt(f, 4);
  return platform::FieldInt(n);
}

QString WithdrawnMarkText(int flag) {
  if (flag == 1) return QStringLiteral("除籍資料");
  if (flag == 2) return QStringLiteral("不明資料");
  return {};
}

// `first` is a zero-based line index and must not be negative; one past the end gives no rows.
// Skipped lines are not made up from later ones, so a page can hold fewer than kItiranPageRows
// rows.
void FillResultList(const QStringList& itiran, int order, qsizetype first, QList<QStringList>& rows) {
  rows.clear();
  SlotCache entrySlots;
  for (qsizetype i = first; i < itiran.size() && i < first + kItiranPageRows; ++i) {
    const int n = HitListNumber(itiran[i], order);
    if (n <= 0) continue;
    SearchSlot slot;
    if (entrySlots.Read(n, slot) != kSlotPlace) continue;
    QString basic;
    if (store::ReadBsyosiRecord(slot.placeFile, slot.placeRecord, basic) != 0) continue;
    QStringList row(kItiranColumns);
    // Numbered by place in the whole list, not in the page: if the second line is skipped, the
    // rows read 0001, 0003.
    row[0] = QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
    row[1] = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
    row[8] = QString::number(slot.placeFile);
    row[9] = QString::number(slot.placeRecord);
    row[12] = WithdrawnMarkText(slot.withdrawnFlag);
    row[13] = QString::number(slot.withdrawnFlag);
    FillResultRow(basic, row);
    QString holding;
    if (store::ReadLsyosiRecord(slot.placeFile, slot.placeRecord, holding) == 0) {
      HoldingTags tags;
      // Mode 2 ends the walk at the acquisition date, the only holding value a row needs.
      ShowSearchHolding(holding, 2, nullptr, tags);
      row[7] = tags.acquisitionDate.isEmpty() ? QString() : NormaliseDate(tags.acquisitionDate);
    }
    rows.append(row);
  }
}

// Returns -1 only when the number's slot holds no place. A record that can't be read still gives
// 0, with its fields left empty.
int OpenSearchResult(int materialNumber, SearchResultDetail& detail) {
  // Clears what an earlier record left, which ShowSearchDetail relies on when it looks for empty
  // fields.
  detail = SearchResultDetail{};
  if (ReadSearchSlot(materialNumber, detail.slot) != kSlotPlace) return -1;
  QString text;
  if (store::ReadBsyosiRecord(detail.slot.placeFile, detail.slot.placeRecord, text) == 0)
    ShowSearchDetail(text, detail.fields);
  text.clear();
  if (store::ReadLsyosiRecord(detail.slot.placeFile, detail.slot.placeRecord, text) == 0)
    ShowSearchHolding(text, 0, &detail.fields, detail.holding);
  detail.mark = WithdrawnMarkText(detail.slot.withdrawnFlag);
  return 0;
}

}  // namespace lx::search
