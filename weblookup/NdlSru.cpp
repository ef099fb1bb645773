// The national library's SRU search and its dcndl record parser.
#include "platform/UrlText.h"
#include "weblookup/WebLookup.h"
#include "weblookup/WebText.h"

namespace lx::weblookup {

namespace {

const QString kRecordOpen = QStringLiteral("<recordData>");
const QString kRecordClose = QStringLiteral("</recordData>");

// The value of a sub-element inside an element copy: the window after `tag`, cut before `stop`, else its
// first `fallback` characters. False when the tag is absent (the field keeps its value).
bool SubValue(const QString& element, const QString& tag, qsizetype skip, qsizetype window, const QString& stop,
              qsizetype fallback, QString& out) {
  const qsizetype j = element.indexOf(tag);
  if (j < 0) return false;
  const QString w = Take(element, j + skip, window);
  bool found = false;
  const QString v = Before(w, stop, &found);
  out = found ? v : w.left(fallback);
  return true;
}

// Finds `tag` in the buffer and consumes it at its first character; -1 when absent.
qsizetype FindConsume(QString& buffer, const QString& tag, qsizetype consumeAt = 0) {
  const qsizetype i = buffer.indexOf(tag);
  if (i >= 0) Consume(buffer, i + consumeAt);
  return i;
}

// An element: the window after the tag at `i`, cut before `end`, else its first `fallback` characters.
QString Element(const QString& buffer, qsizetype i, qsizetype tagLength, qsizetype window, const QString& end,
                qsizetype fallback) {
  const QString w = Take(buffer, i + tagLength, window);
  bool found = false;
  const QString v = Before(w, end, &found);
  return found ? v : w.left(fallback);
}

QString JoinLonger(const auto& list, qsizetype minimum) {
  QString out;
  for (const QString& t : list)
    if (t.size() > minimum) out += t + QStringLiteral("／");
  return out;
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
  while (kept <= 4 && listed <= 4) {
    const qsizetype c = answer.indexOf(kRecordOpen);
    const qsizetype e = answer.indexOf(kRecordClose);
    QString record;
    if (c >= 0 && e >= 0) {
      record = Take(answer, c + 20, e - c - 20);
      Consume(answer, c + 3);
      Consume(answer, e + 3);
    } else if (e >= 0) {
      record = answer.left(e);
      Consume(answer, e + 3);
    } else if (c >= 0) {
      record = Take(answer, c + 20, answer.size() - c - 21);
      Consume(answer, c + 3);
      // An answer cut off inside its last record: the record is not whole, so it is not used.
      if (!record.contains(QStringLiteral("</rdf:RDF>"))) continue;
    } else {
      break;
    }
    // A record empty after cutting would take a slot without a row, and the rows would then stand for the
    // wrong slots: it is dropped like the excluded kinds.
    bool drop = record.isEmpty();
    for (const QString& label : kDropped) drop = drop || record.contains(label);
    if (drop) continue;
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
  const qsizetype t = record.indexOf(QStringLiteral("<dcterms:title>"));
  if (t >= 0) {
    hit.title = Element(record, t, 15, 500, QStringLiteral("</"), 150);
    qsizetype i = record.indexOf(QStringLiteral("<dcndl:seriesTitle>"));
    if (i >= 0) SubValue(Take(record, i + 14, 500), QStringLiteral("<rdf:value>"), 11, 300, QStringLiteral("<"), 150, hit.series);
    i = record.indexOf(QStringLiteral("<dcterms:publisher>"));
    if (i >= 0) SubValue(Take(record, i + 19, 500), QStringLiteral("<foaf:name>"), 11, 300, QStringLiteral("<"), 50, hit.publisher);
    i = record.indexOf(QStringLiteral("<dc:creator>"));
    if (i >= 0) hit.writer = Element(record, i, 12, 200, QStringLiteral("<"), 15);
    i = record.indexOf(QStringLiteral("<dcterms:date>"));
    if (i >= 0) hit.date = Element(record, i, 14, 100, QStringLiteral("<"), 15);
  }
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

// ---- dcndl -------------------------------------------------------------------------------------------------

QString WebLookup::FoldAuthorSeparators(const QString& text) {
  QString t = text;
  qsizetype i = t.indexOf(QLatin1Char(' '));
  if (i >= 0) t[i] = QChar(u'，');
  i = t.indexOf(QLatin1Char(','));
  if (i >= 0) t[i] = QChar(u'，');
  t.remove(QLatin1Char(' '));
  i = t.indexOf(QStringLiteral("，，"));
  if (i >= 0) t.replace(i, 2, QStringLiteral("，"));
  return t;
}

int WebLookup::ParseDcndlRecord() {
  WebSyosiResult& r = result_;
  for (QString& s : r.PartTitles) s.clear();
  for (QString& s : r.NoteList) s.clear();
  r.AbstractCount = r.PartTitleCount = r.NoteCount = 0;
  QString& b = WebParseBuffer;
  if (b.isEmpty()) return -2;
  const QString kEnd = QStringLiteral("</");
  const QString kValue = QStringLiteral("<rdf:value>");
  const QString kTrans = QStringLiteral("<dcndl:transcription>");

  // Record ID, national bibliography number, ISBN.
  qsizetype i = b.indexOf(QStringLiteral("dcndl:BibResource"));
  if (i >= 0) {
    const QString w = Take(b, i + 30, 300);
    const qsizetype j = w.indexOf(QStringLiteral("-I"));
    if (j >= 0) r.RecordId = Element(w, j, 2, 20, QStringLiteral("-"), 12);
  }
  if ((i = b.indexOf(QStringLiteral("terms/JPNO>"))) >= 0) r.JpNumber = Element(b, i, 11, 20, QStringLiteral("<"), 8);
  else if ((i = b.indexOf(QStringLiteral("jp/jpno/"))) >= 0) r.JpNumber = Element(b, i, 8, 20, QStringLiteral("/"), 8);
  if ((i = b.indexOf(QStringLiteral("terms/ISBN>"))) >= 0) r.Isbn = Element(b, i, 11, 20, QStringLiteral("<"), 17);
  else if ((i = b.indexOf(QStringLiteral("jp/isbn/"))) >= 0) r.Isbn = Element(b, i, 8, 20, QStringLiteral("/"), 13);
  if ((i = b.indexOf(QStringLiteral(".jp/isbn/"))) >= 0) r.IsbnCode = Element(b, i, 9, 20, QStringLiteral("/"), 13);

  // A titled element: its value and transcription.
  auto titled = [&](const QString& tag, const QString& end, qsizetype window, qsizetype fallback, QString& value,
                    QString& reading) {
    const qsizetype k = FindConsume(b, tag);
    if (k < 0) return;
    const QString el = Element(b, k, tag.size(), window, end, fallback);
    if (el.isEmpty()) return;
    SubValue(el, kValue, 11, 500, kEnd, 100, value);
    SubValue(el, kTrans, 21, 500, kEnd, 100, reading);
  };
  titled(QStringLiteral("<dc:title>"), QStringLiteral("</dc:title>"), 2000, 1000, r.Title, r.TitleReading);
  if ((i = FindConsume(b, QStringLiteral("<dcndl:volume>"))) >= 0) {
    const QString el = Element(b, i, 14, 500, QStringLiteral("/dcndl:volume"), 200);
    if (!el.isEmpty()) {
      SubValue(el, QStringLiteral("rdf:value>"), 10, 100, kEnd, 100, r.Volume);
      SubValue(el, QStringLiteral("dcndl:transcription>"), 20, 200, kEnd, 100, r.VolumeReading);
    }
  }
  titled(QStringLiteral("<dcndl:volumeTitle>"), QStringLiteral("</dcndl:volumeTitle"), 2000, 500, r.Title2,
         r.Title2Reading);
  if (r.Title2.isEmpty())
    titled(QStringLiteral("<dcndl:alternative>"), QStringLiteral("</dcndl:alternative>"), 2000, 500, r.Title2,
           r.Title2Reading);
  if (r.Title2.isEmpty() && (i = FindConsume(b, QStringLiteral("<dcndl:partInformation>"))) >= 0) {
    const QString el = Element(b, i, 23, 2000, QStringLiteral("</dcndl:partInformation"), 500);
    SubValue(el, QStringLiteral("<dcterms:title>"), 15, 500, kEnd, 100, r.Title2);
  }
  titled(QStringLiteral("<dcndl:seriesTitle>"), QStringLiteral("</dcndl:seriesTitle"), 2000, 500, r.Series,
         r.SeriesReading);

  // Part titles: the successive part elements, each consumed at its "p".
  while (r.PartTitleCount <= 9) {
    i = b.indexOf(QStringLiteral("<dcndl:partInformation"));
    if (i < 0) break;
    Consume(b, i + 7);
    const QString el = Before(Take(b, i + 23, 2000), QStringLiteral("</dcndl:partInformation>"));
    const qsizetype t = el.indexOf(QStringLiteral("<dcterms:title>"));
    if (t < 0) continue;
    bool found = false;
    const QString title = Before(Take(el, t + 15, 500), kEnd, &found);
    if (found) r.PartTitles[r.PartTitleCount++] = title;
  }
  r.WorksCandidates[0] = JoinLonger(r.PartTitles, 5);

  if ((i = FindConsume(b, QStringLiteral("<dcndl:edition>"), 7)) >= 0)
    r.Edition = Element(b, i, 15, 200, QStringLiteral("<"), 10);

  // Creator elements: names and transcriptions in turn, each search consuming what it found.
  auto creators = [&](int first) {
    const qsizetype k = FindConsume(b, QStringLiteral("<dcterms:creator>"));
    if (k < 0) return;
    QString el = Take(b, k + 17, 5000);
    const qsizetype end = el.indexOf(QStringLiteral("</dcterms:creator>"));
    if (end >= 0) el.truncate(end);
    for (int n = first; n < 4; ++n) {
      for (int reading = 0; reading < 2; ++reading) {
        const QString tag = reading ? QStringLiteral("<dcndl:trans") : QStringLiteral("<foaf:name>");
        const qsizetype j = el.indexOf(tag);
        if (j < 0) continue;
        Consume(el, j);
        const QString w = Take(el, j + (reading ? 21 : 11), 200);
        bool found = false;
        QString v = Before(w, kEnd, &found);
        if (!found) v = w;
        if (!v.isEmpty()) v = FoldAuthorSeparators(v);
        (reading ? r.AuthorReading[n] : r.Author[n]) = v;
      }
    }
  };
  creators(0);
  const QString kDcCreator = QStringLiteral("<dc:creator>");
  for (int n = 0; n < 2; ++n) {
    if (!r.AuthorReading[n].isEmpty() || CountAsciiLetters(r.Author[n]) <= 2) continue;
    if ((i = FindConsume(b, kDcCreator)) < 0) continue;
    bool found = false;
    const QString v = BeforeFirstOf(Take(b, i + 12, 500), {u" ", u"　", u"作", u"</"}, QString(), &found);
    if (found) r.AuthorReading[n] = v;
  }
  if (r.Author[1].isEmpty()) creators(1);
  for (QString* target : {&r.CreatorText1, &r.CreatorText2}) {
    if ((i = FindConsume(b, kDcCreator)) < 0) continue;
    bool found = false;
    const QString v = Before(Take(b, i + 12, 500), kEnd, &found);
    if (found) *target = v;
  }

  // Publisher, date, classification.
  if ((i = b.indexOf(QStringLiteral("<dcterms:publisher>"))) >= 0) {
    const QString el = Take(b, i + 17, 1000);
    qsizetype j = el.indexOf(QStringLiteral("<foaf:name>"));
    if (j >= 0) {
      const QString w = Take(el, j + 11, 200);
      bool found = false;
      r.Publisher = Before(w, kEnd, &found);
      if (!found) r.Publisher = w;
    }
    j = el.indexOf(QStringLiteral("<dcndl:trans"));
    if (j >= 0) {
      const QString w = Take(el, j + 21, 200);
      bool found = false;
      r.PublisherReading = Before(w, kEnd, &found);
      if (!found) r.PublisherReading = w;
    }
  }
  if (r.Publisher.isEmpty() && (i = b.indexOf(kDcCreator)) >= 0) {
    const QString w = Take(b, i + 12, 200);
    bool found = false;
    r.Publisher = Before(w, kEnd, &found);
    if (!found) r.Publisher = w;
  }
  if ((i = b.indexOf(QStringLiteral("<dcterms:date>"))) >= 0) r.PubDate = Element(b, i, 14, 30, kEnd, 4);
  if ((i = b.indexOf(QStringLiteral(".jp/class/ndc"))) >= 0) {
    const QString w = Take(b, i + 13, 50);
    const qsizetype s = w.indexOf(QLatin1Char('/'));
    if (s >= 0) r.Ndc = Element(w, s, 1, 20, QStringLiteral("/>"), 3);
  }

  // Abstracts, description, subject.
  for (int n = 0; n < 5; ++n) {
    if ((i = FindConsume(b, QStringLiteral("<dcterms:abstract>"))) < 0) break;
    r.Abstracts[r.AbstractCount++] = Element(b, i, 18, 1000, kEnd, 200);
  }
  r.SummaryCandidates[0] = Longest(std::array<QString, 5>{r.Abstracts[0], r.Abstracts[1], r.Abstracts[2],
                                                            r.Abstracts[3], r.Abstracts[4]});
  if ((i = FindConsume(b, QStringLiteral("<dcterms:description>"))) >= 0) {
    bool found = false;
    const QString v = Before(Take(b, i + 21, 200), kEnd, &found);
    if (found && r.NoteCount < 10) r.NoteList[r.NoteCount++] = v;
  }
  r.NoteCandidates[0] = JoinLonger(r.NoteList, 5);
  if ((i = FindConsume(b, QStringLiteral("<dcterms:subject>"))) >= 0) {
    const qsizetype end = b.indexOf(QStringLiteral("</dcterms:subject>"), i);
    const QString el = end >= 0 ? b.mid(i + 17, end - i - 17) : QString();
    qsizetype j = el.indexOf(kValue);
    bool found = false;
    QString v;
    if (j >= 0) {
      v = Before(Take(el, j + 11, 200), QStringLiteral("<"), &found);
      if (found && r.SubjectCount < 30) r.SubjectList[r.SubjectCount++] = v;
    }
    j = el.indexOf(QStringLiteral("<dcndl:trans"));
    if (j >= 0) {
      v = Before(Take(el, j + 21, 200), QStringLiteral("<"), &found);
      if (found && r.SubjectReadingCount < 30) r.SubjectReadingList[r.SubjectReadingCount++] = v;
    }
  }

  // Extent and price.
  if ((i = FindConsume(b, QStringLiteral("<dcterms:extent>"))) >= 0) {
    const QString w = Take(b, i + 16, 100);
    const qsizetype k = w.indexOf(QStringLiteral(" ; "));
    if (k >= 0) {
      r.Pages = w.left(k);
      bool found = false;
      const QString size = Before(Take(w, k + 3, 50), kEnd, &found);
      if (found) r.Size = size;
    }
  }
  if ((i = b.indexOf(QStringLiteral("<dcndl:price>"))) >= 0) {
    bool found = false;
    const QString v = BeforeFirstOf(Take(b, i + 13, 50), {u"円", u"</"}, QString(), &found);
    if (found) r.Price = v;
  }
  return 1;
}

}  // namespace lx::weblookup
