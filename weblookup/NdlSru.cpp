// The national library's SRU search: the request, the records of its answer and the several-hits rows.
#include "platform/UrlText.h"
#include "weblookup/DcndlRecord.h"
#include "weblookup/WebLookup.h"
#include "weblookup/WebText.h"

namespace lx::weblookup {

namespace {

const QString kRecordOpen = QStringLiteral("<recordData>");
const QString kRecordClose = QStringLiteral("</recordData>");

const QString kListTitle = QStringLiteral("<dcterms:title>");

// The title a record's list row shows, from the record's first title mark at `at` (-1: none) up to the
// record's end; empty for a record without one (a plain dc record, say).
QString SruRecordTitle(const QString& text, qsizetype at, qsizetype end) {
  if (at < 0) return {};
  const qsizetype from = at + kListTitle.size();
  return CutValue(text, from, qMin<qsizetype>(500, end - from), QStringLiteral("</"), 150);
}

}  // namespace

// ---- SRU ---------------------------------------------------------------------------------------------------

int WebLookup::SearchNdlSru(const QString& isbn) {
  const QString address = settings_.NdlSearchBaseAddress +
                          QStringLiteral("api/sru?operation=searchRetrieve&query=isbn=") +
                          QString::fromLatin1(platform::PercentEncode(isbn.toUtf8())) +
                          QStringLiteral("&recordSchema=dcndl&onlyBib=true");
  // Rows of an earlier answer are hidden, so that no row can stand for a slot this answer left empty.
  for (QString& s : SruRecords) s.clear();
  for (SruHitRow& row : SruHitRows) row = SruHitRow{};
  listedRows_ = 0;
  const int f = FetchWebPage(address);
  if (f != 0) return f;
  const int n = SplitSruRecords(DecodeXmlEntities(WebPageText));
  if (n == 1) {
    WebParseBuffer = SruRecords[0];
    return ParseDcndlRecord();
  }
  return n >= 2 ? 9 : -7;
}

QString WebLookup::DecodeXmlEntities(const QString& text) {
  QString t = RemoveAllText(text, QStringLiteral("&quot;"));
  t = ReplaceAllText(t, QStringLiteral("&gt;"), QStringLiteral(">"));
  t = ReplaceAllText(t, QStringLiteral("&lt;"), QStringLiteral("<"));
  t.remove(QLatin1Char('\r'));
  t.remove(QLatin1Char('\n'));
  return t;
}

int WebLookup::SplitSruRecords(QString answer) {
  if (answer.isEmpty()) return -1;
  int kept = 0;
  int listed = 0;
  static const QStringList kDropped = {QStringLiteral("rdfs:label=DAISY"), QStringLiteral("rdfs:label=点字"),
                                       QStringLiteral("rdfs:label=録音"), QStringLiteral("rdfs:label=電子")};
  static const QString kRdfEnd = QStringLiteral("</rdf:RDF>");
  // One pass: the searches go on from the marks already used (a used mark is consumed, so none lies before),
  // and whether a record holds a label or the end of its RDF is looked up among the places found once,
  // so an answer of many records or marks costs no more than reading it.
  const OccurrenceList rdfEnds(answer, kRdfEnd);
  const OccurrenceList titles(answer, kListTitle);
  std::vector<OccurrenceList> labels;
  for (const QString& label : kDropped) labels.emplace_back(answer, label);
  // The next unused marks; a mark is searched for again only once the last one found is used.
  qsizetype c = answer.indexOf(kRecordOpen);
  qsizetype e = answer.indexOf(kRecordClose);
  const auto useOpen = [&] {
    Consume(answer, c + 3);
    c = answer.indexOf(kRecordOpen, c + 1);
  };
  const auto useClose = [&] {
    Consume(answer, e + 3);
    e = answer.indexOf(kRecordClose, e + 1);
  };
  // The service sends at most 500 records in one answer; marks past them are no records of it.
  constexpr int kMaxSruAnswerRecords = 500;
  int examined = 0;
  while (kept <= 4 && listed <= 4 && examined++ < kMaxSruAnswerRecords) {
    qsizetype start = 0, length = 0;
    bool cutOff = false;
    if (c >= 0 && e >= 0) {
      start = c + 20;
      length = e - c - 20;
      useOpen();
      useClose();
    } else if (e >= 0) {
      length = e;
      useClose();
    } else if (c >= 0) {
      start = c + 20;
      length = answer.size() - start - 1;
      useOpen();
      cutOff = true;
    } else {
      break;
    }
    // The record's place, as Take cuts it.
    if (start >= answer.size() || length <= 0) {
      length = 0;
    } else {
      length = qMin(length, answer.size() - start);
    }
    // An answer cut off inside its last record: the record is not whole, so it is not used.
    if (cutOff && !rdfEnds.Within(start, length)) continue;
    // A record empty after cutting would take a slot without a row, and the rows would then stand for the
    // wrong slots: it is dropped like the excluded kinds.
    bool drop = length == 0;
    for (const OccurrenceList& label : labels) drop = drop || label.Within(start, length);
    // A record without a title is no book found: dropped too, so the cascade asks the other sources.
    drop = drop || SruRecordTitle(answer, titles.FirstWithin(start, length), start + length).trimmed().isEmpty();
    if (drop) continue;
    const QString record = answer.mid(start, length);
    SruRecords[kept] = record;
    if (ListSruHit(record, listed) == 0) ++listed;
    ++kept;
  }
  listedRows_ = listed;
  return kept;
}

int WebLookup::ListSruHit(const QString& record, int row) {
  if (record.isEmpty() || row < 0 || row > 4) return -1;
  SruHitRow hit;
  hit.title = SruRecordTitle(record, record.indexOf(kListTitle), record.size());
  if (!hit.title.isEmpty()) {
    qsizetype i = record.indexOf(QStringLiteral("<dcndl:seriesTitle>"));
    if (i >= 0) CutSubValue(Take(record, i + 14, 500), QStringLiteral("<rdf:value>"), 11, 300, QStringLiteral("<"), 150, hit.series);
    i = record.indexOf(QStringLiteral("<dcterms:publisher>"));
    if (i >= 0) CutSubValue(Take(record, i + 19, 500), QStringLiteral("<foaf:name>"), 11, 300, QStringLiteral("<"), 50, hit.publisher);
    i = record.indexOf(QStringLiteral("<dc:creator>"));
    if (i >= 0) hit.writer = CutValue(record, i + 12, 200, QStringLiteral("<"), 15);
    i = record.indexOf(QStringLiteral("<dcterms:date>"));
    if (i >= 0) hit.date = CutValue(record, i + 14, 100, QStringLiteral("<"), 15);
  }
  // The rows are read by the operator: the escaped ampersand the decoding leaves is shown as itself.
  for (QString* v : {&hit.title, &hit.series, &hit.writer, &hit.publisher, &hit.date})
    v->replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  hit.visible = true;
  SruHitRows[row] = hit;
  return 0;
}

int WebLookup::UseNdlSruHit(int index) {
  if (index < 0 || index > 4) return -1;
  if (SruRecords[index].isEmpty()) return -2;
  WebParseBuffer = SruRecords[index];
  return ParseDcndlRecord();
}


int WebLookup::ParseDcndlRecord() { return lx::weblookup::ParseDcndlRecord(WebParseBuffer, result_); }

}  // namespace lx::weblookup
