/*
 * Turns the tagged text of basic and holding records into what the kiosk displays: detail fields,
 * shelving codes and result-list rows. The detail readers take their tags from ReadRecordTags,
 * while AddItiranRow scans for the ",$" marks itself. For a list, KioskItiranRecords resolves hit
 * lines to slots through one SlotCache, then KioskItiranRecordsAt reads both record kinds in bulk
 * and joins them by place number.
 */
#include "search/KioskRecords.h"

#include "search/KioskSearch.h"
#include "search/SearchConditions.h"

namespace lx::search {

namespace {

const QString kMark = QStringLiteral(",$");

// Pads the row to full width before writing, so the column index is in range even for an empty
// row.
void Cell(QStringList* row, int column, const QString& value) {
  if (!row) return;
  while (row->size() < kKioskItiranColumns) row->append(QString());
  (*row)[column] = value;
}

QString WithoutLineEnd(QString v) {
  while (v.endsWith(QLatin1Char('\n')) || v.endsWith(QLatin1Char('\r'))) v.chop(1);
  return v;
}

}  // namespace

QString CommasToSlashes(const QString& text) {
  QString t = text;
  t.replace(QLatin1Char(','), QLatin1Char('/'));
  return t;
}

// Clears d first, so a text without tags leaves it empty. When several tags fill the same field
// the last one wins, unlike in ReadShelvingCodes.
int ShowBsyosiDetail(const QString& basicText, KioskDetail& d) {
  d = KioskDetail{};
  const QList<RecordTag> tags = ReadRecordTags(basicText.left(2047));
  if (tags.isEmpty()) return -1;
  static const QList<std::pair<QChar, const char*>> plain = {
      {u'S', "EsrN"},     {u's', "EsrY"},     {u'P', "EpubN"},    {u'p', "EpubY"},     {u'C', "Eteika"},
      {u'i', "Eisbn"},    {u'g', "Epage"},    {u'b', "Ebunrui"},  {u'H', "Ehanb"},     {u'L', "Ezenkoku"},
      {u'Q', "EsyosiID"}, {u'K', "EkenmeiN"}, {u'k', "EkenmeiY"}, {u'D', "Mtyuuki"},   {u'N', "Mnaiyou"},
      {u'I', "Msyuuroku"}, {u'W', "Mtyosya"}};
  for (const RecordTag& t : tags) {
    const QChar tag = t.tag;
    const char* first = nullptr;
    const char* second = nullptr;
    if (tag == u'T') first = "EbookN", second = "Ebook2N";
    else if (tag == u't') first = "EbookY", second = "Ebook2Y";
    else if (tag == u'A') first = "EwriterN", second = "Ewriter2N";
    else if (tag == u'a') first = "EwriterY", second = "Ewriter2Y";
    // The leading digit picks the field: "1Foo" under T puts "Foo" into EbookN and title, "2Bar"
    // puts "Bar" into Ebook2N. An empty value goes to the first field and leaves title and author
    // alone.
    if (first) {
      const QChar digit = t.value.isEmpty() ? QChar() : t.value[0];
      const bool author = tag == u'A' || tag == u'a';
      if (digit == u'1') {
        d.fields[QLatin1String(first)] = t.value.mid(1);
        if (tag == u'T') d.title = t.value.mid(1);
        if (tag == u'A') d.author = t.value.mid(1);
      } else if (digit == u'2') {
        d.fields[QLatin1String(second)] = t.value.mid(1);
      } else if (!(author && (digit == u'3' || digit == u'4'))) {
        d.fields[QLatin1String(first)] = t.value;
      }
      continue;
    }
    for (const auto& [letter, field] : plain)
      if (letter == tag) d.fields[QLatin1String(field)] = t.value;
    if (tag == u'N') d.contents = t.value;
  }
  return 0;
}

int ShowLsyosiDetail(const QString& holdingText, int mode, DetailFields& fields) {
  HoldingTags found;
  return ShowSearchHolding(holdingText, mode, &fields, found);
}

// The first occurrence of each tag counts; its flag is set even for an empty value, so a later
// duplicate cannot replace it.
int ReadShelvingCodes(const QString& holdingText, ShelvingCodes& codes) {
  codes = ShelvingCodes{};
  const QList<RecordTag> tags = ReadRecordTags(holdingText.left(511));
  if (tags.isEmpty()) return -1;
  bool b = false, s = false, q = false;
  for (RecordTag t : tags) {
    t.value.replace(QLatin1Char(','), QLatin1Char(':'));
    if (t.tag == u'B' && !b) codes.betu = t.value, b = true;
    else if (t.tag == u'b' && !s) codes.bunrui = t.value, s = true;
    else if (t.tag == u'q' && !q) codes.kind = t.value, q = true;
    if (b && s && q) break;
  }
  return 0;
}

int AddItiranRow(int mode, const QString& recordText, QStringList* row) {
  if (row)
    while (row->size() < kKioskItiranColumns) row->append(QString());
  if (mode == 1) {
    const QString text = recordText.left(511);
    qsizetype at = text.indexOf(kMark);
    // In ",$u2001,$k5" the mark is at 0, the tag at 2, and the value runs from 3 up to the next
    // mark at 7.
    while (at >= 0 && at + 2 < text.size()) {
      const QChar tag = text[at + 2];
      qsizetype end = text.indexOf(kMark, at + 3);
      const qsizetype next = end;
      if (end < 0) end = text.indexOf(QLatin1Char(','), at + 3);
      if (end < 0) return 0;
      const QString value = CommasToSlashes(text.mid(at + 3, end - at - 3));
      if (value.isEmpty()) return 0;
      if (tag == u'u') {
        Cell(row, 7, value);
        return 0;
      }
      at = next;
    }
    return 0;
  }
  const QString text = recordText.left(2046);
  qsizetype at = text.indexOf(kMark);
  if (at < 0) return -1;
  bool title = false;
  while (at >= 0 && at + 2 < text.size()) {
    const QChar tag = text[at + 2];
    const qsizetype next = text.indexOf(kMark, at + 3);
    qsizetype end = next;
    // Unlike in mode 1, a last field without a closing comma runs to the end of the text, line end
    // included, which WithoutLineEnd then strips.
    if (end < 0) {
      end = text.indexOf(QLatin1Char(','), at + 3);
      if (end < 0) end = text.size();
    }
    const QString value = CommasToSlashes(WithoutLineEnd(text.mid(at + 3, end - at - 3)));
    // An empty value ends the scan, so later fields are ignored. The check also lets the cases
    // below read value[0].
    if (value.isEmpty()) break;
    switch (tag.unicode()) {
      case u'T':
        if (!title) {
          Cell(row, 2, value[0] == u'1' || value[0] == u'2' ? value.mid(1) : value);
          title = true;
        }
        break;
      case u'A':
        if (value[0] == u'1') Cell(row, 4, value.mid(1));
        break;
      case u'S':
        Cell(row, 3, value);
        break;
      case u'b':
        Cell(row, 5, value);
        break;
      case u'p':
        Cell(row, 6, value);
        break;
      default:
        break;
    }
    at = next;
  }
  return title ? 0 : -2;
}

QList<QStringList> KioskItiranRecords(const QStringList& hitLines, int* withSlot) {
  QList<SearchSlot> places;
  QList<int> numbers;
  SlotCache cache;
  for (const QString& line : hitLines) {
    const int n = KioskHitNumber(line);
    if (n < 0) continue;
    SearchSlot slot;
    // Result 1 includes slots without a place: they count for withSlot and are dropped in
    // KioskItiranRecordsAt.
    if (ReadKioskSlot(cache, n, slot) != 1) continue;
    places.append(slot);
    numbers.append(n);
  }
  if (withSlot) *withSlot = static_cast<int>(places.size());
  return KioskItiranRecordsAt(numbers, places);
}

// Pairs numbers[i] with places[i], so numbers must be at least as long as places. A missing
// holding record only leaves the acceptance date empty.
QList<QStringList> KioskItiranRecordsAt(const QList<int>& numbers, const QList<SearchSlot>& places) {
  const QHash<int, QString> basic = ReadRecordsAtPlaces(store::RecordKind::Basic, places);
  const QHash<int, QString> holding = ReadRecordsAtPlaces(store::RecordKind::Holding, places);
  QList<QStringList> records;
  records.reserve(places.size());
  for (qsizetype i = 0; i < places.size(); ++i) {
    auto b = basic.constFind(places[i].place);
    if (places[i].place < 0 || b == basic.constEnd()) continue;
    QStringList row;
    if (AddItiranRow(0, *b, &row) != 0) continue;
    auto h = holding.constFind(places[i].place);
    if (h != holding.constEnd()) AddItiranRow(1, *h, &row);
    QStringList record = {QString::number(numbers[i])};
    for (int c = 2; c <= 7; ++c) record.append(row.value(c));
    record << QString::number(places[i].placeFile) << QString::number(places[i].placeRecord);
    records.append(record);
  }
  return records;
}

}  // namespace lx::search
