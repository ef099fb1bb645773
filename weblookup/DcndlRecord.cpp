// The dcndl record reader.
#include "weblookup/DcndlRecord.h"
#include "weblookup/NdlRecordLink.h"

#include "weblookup/WebText.h"

namespace lx::weblookup {

namespace {

// Finds `tag` in the buffer and consumes it at its first character (or `consumeAt` after it); -1 when absent.
qsizetype FindConsume(QString& buffer, const QString& tag, qsizetype consumeAt = 0) {
  // The returned index is where the tag stood before it was consumed, and callers go on using it
  // to read the value that follows. This works only as long as Consume leaves the length of the
  // buffer unchanged.
  const qsizetype i = buffer.indexOf(tag);
  if (i >= 0) Consume(buffer, i + consumeAt);
  return i;
}

// An element: the window after the tag at `i`, cut before `end`, else its first `fallback` characters.
QString Element(const QString& buffer, qsizetype i, qsizetype tagLength, qsizetype window, const QString& end,
                qsizetype fallback) {
  return CutValue(buffer, i + tagLength, window, end, fallback);
}

// Only entries strictly longer than `minimum` are kept, and each one is followed by the separator,
// so a non-empty result ends in "／". With a minimum of 5, a five-character entry is dropped and a
// six-character one stays.
QString JoinLonger(const auto& list, qsizetype minimum) {
  QString out;
  for (const QString& t : list)
    if (t.size() > minimum) out += t + QStringLiteral("／");
  return out;
}

}  // namespace

// The window bounds the search for `stop`, so a missing closing tag cannot pull in the rest of the
// record. When `stop` is not inside the window, the first `fallback` characters stand in for the
// value.
QString CutValue(const QString& text, qsizetype start, qsizetype window, const QString& stop, qsizetype fallback) {
  const QString w = Take(text, start, window);
  bool found = false;
  const QString v = Before(w, stop, &found);
  return found ? v : w.left(fallback);
}

// `skip` counts from the first character of `tag`, so callers pass the tag's full length. When the
// tag is absent `out` keeps its value; true means only that the tag was there, and `out` may still
// be empty.
bool CutSubValue(const QString& element, const QString& tag, qsizetype skip, qsizetype window, const QString& stop,
                 qsizetype fallback, QString& out) {
  const qsizetype j = element.indexOf(tag);
  if (j < 0) return false;
  out = CutValue(element, j + skip, window, stop, fallback);
  return true;
}

// Only the first space and the first ASCII comma become full-width commas, and the pair they form
// is then merged into one. "A, B, 1900" goes through "A，，B, 1900" and "A，，B,1900" to "A，B,1900",
// so later commas stay ASCII. The first space has to be replaced before all spaces are removed, or
// a name divided only by a space would lose its separator.
QString FoldAuthorSeparators(const QString& text) {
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

int ParseDcndlRecord(QString& b, WebSyosiResult& r) {
  // Part titles and notes start afresh, but the single-value fields are not cleared: a value
  // already in `r` stays when its element is absent, and a filled Title2 or Author[1] also
  // suppresses the fallbacks below.
  for (QString& s : r.PartTitles) s.clear();
  for (QString& s : r.NoteList) s.clear();
  r.AbstractCount = r.PartTitleCount = r.NoteCount = 0;
  if (b.isEmpty()) return -2;
  // Matches the start of any closing tag, so a value ends at the first one whatever its element is
  // called.
  const QString kEnd = QStringLiteral("</");
  const QString kValue = QStringLiteral("<rdf:value>");
  const QString kTrans = QStringLiteral("<dcndl:transcription>");

  // Record ID, national bibliography number, ISBN.
  // The bibliographic resource; what comes before it (the administration record) is not the book's.
  const qsizetype resource = b.indexOf(QStringLiteral("dcndl:BibResource"));
  qsizetype i = resource;
  if (i >= 0) {
    const QString w = Take(b, i + 30, 300);
    const qsizetype j = w.indexOf(QStringLiteral("-I"));
    if (j >= 0) r.RecordId = NdlRecordIdAt(w, j + 2);  // without "-00" or today's "#material"
  }
  // The typed literal is preferred to the URI form. In "terms/JPNO>21234567</" the value starts 11
  // characters after the match and stops at "<", giving "21234567".
  if ((i = b.indexOf(QStringLiteral("terms/JPNO>"))) >= 0) r.JpNumber = Element(b, i, 11, 20, QStringLiteral("<"), 8);
  else if ((i = b.indexOf(QStringLiteral("jp/jpno/"))) >= 0) r.JpNumber = Element(b, i, 8, 20, QStringLiteral("/"), 8);
  // The fallback of 17 leaves room for thirteen digits with four hyphens; the URI form below needs
  // 13.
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
    CutSubValue(el, kValue, 11, 500, kEnd, 100, value);
    CutSubValue(el, kTrans, 21, 500, kEnd, 100, reading);
  };
  titled(QStringLiteral("<dc:title>"), QStringLiteral("</dc:title>"), 2000, 1000, r.Title, r.TitleReading);
  // The closing ">" in the tag keeps this search from matching a volumeTitle element.
  if ((i = FindConsume(b, QStringLiteral("<dcndl:volume>"))) >= 0) {
    const QString el = Element(b, i, 14, 500, QStringLiteral("/dcndl:volume"), 200);
    if (!el.isEmpty()) {
      CutSubValue(el, QStringLiteral("rdf:value>"), 10, 100, kEnd, 100, r.Volume);
      CutSubValue(el, QStringLiteral("dcndl:transcription>"), 20, 200, kEnd, 100, r.VolumeReading);
    }
  }
  titled(QStringLiteral("<dcndl:volumeTitle>"), QStringLiteral("</dcndl:volumeTitle"), 2000, 500, r.Title2,
         r.Title2Reading);
  if (r.Title2.isEmpty())
    titled(QStringLiteral("<dcndl:alternative>"), QStringLiteral("</dcndl:alternative>"), 2000, 500, r.Title2,
           r.Title2Reading);
  // Last resort for Title2. The element used here is consumed at its "<", so the part title loop
  // below does not meet it again.
  if (r.Title2.isEmpty() && (i = FindConsume(b, QStringLiteral("<dcndl:partInformation>"))) >= 0) {
    const QString el = Element(b, i, 23, 2000, QStringLiteral("</dcndl:partInformation"), 500);
    CutSubValue(el, QStringLiteral("<dcterms:title>"), 15, 500, kEnd, 100, r.Title2);
  }
  titled(QStringLiteral("<dcndl:seriesTitle>"), QStringLiteral("</dcndl:seriesTitle"), 2000, 500, r.Series,
         r.SeriesReading);

  // Part titles: the successive part elements, each consumed at its "p".
  while (r.PartTitleCount <= 9) {
    i = b.indexOf(QStringLiteral("<dcndl:partInformation"));
    if (i < 0) break;
    // Consuming must come before the check for a title: an element without one is skipped by
    // `continue`, and the loop would otherwise find the same element forever.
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
    // Each call takes the next creator element in the buffer. The element is copied into `el`, so
    // the names consumed inside it stay intact in `b`.
    const qsizetype k = FindConsume(b, QStringLiteral("<dcterms:creator>"));
    if (k < 0) return;
    QString el = Take(b, k + 17, 5000);
    const qsizetype end = el.indexOf(QStringLiteral("</dcterms:creator>"));
    if (end >= 0) el.truncate(end);
    // Slots fill in order of appearance from `first`. An element with two names and one
    // transcription sets Author[0], AuthorReading[0] and Author[1] when `first` is 0; slots with
    // nothing found keep their value.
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
    // Looks for a reading in a dc:creator element only when none was found and the name has more
    // than two ASCII letters. Each lookup uses up one such element, so CreatorText1 and
    // CreatorText2 get the ones that follow.
    if (!r.AuthorReading[n].isEmpty() || CountAsciiLetters(r.Author[n]) <= 2) continue;
    if ((i = FindConsume(b, kDcCreator)) < 0) continue;
    bool found = false;
    const QString v = BeforeFirstOf(Take(b, i + 12, 500), {u" ", u"　", u"作", u"</"}, QString(), &found);
    if (found) r.AuthorReading[n] = v;
  }
  // The first creator element gave no second name, so the next element continues from slot 1 and
  // leaves Author[0] alone.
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
  // At least two dc:creator searches have already consumed their matches, so this finds only an
  // element left over from them.
  if (r.Publisher.isEmpty() && (i = b.indexOf(kDcCreator)) >= 0) {
    const QString w = Take(b, i + 12, 200);
    bool found = false;
    r.Publisher = Before(w, kEnd, &found);
    if (!found) r.Publisher = w;
  }
  if ((i = b.indexOf(QStringLiteral("<dcterms:date>"))) >= 0) r.PubDate = Element(b, i, 14, 30, kEnd, 4);
  if ((i = b.indexOf(QStringLiteral(".jp/class/ndc"))) >= 0) {
    const QString w = Take(b, i + 13, 50);
    // Steps over whatever stands between "ndc" and the slash, such as the "10" in "ndc10/", so the
    // class number is found for any suffix length.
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
  // Starting at the bibliographic resource skips descriptions in the administration record;
  // without that marker the whole buffer is searched.
  if ((i = b.indexOf(QStringLiteral("<dcterms:description>"), resource < 0 ? 0 : resource)) >= 0) {
    Consume(b, i);
    bool found = false;
    const QString v = Before(Take(b, i + 21, 200), kEnd, &found);
    if (found && r.NoteCount < 10) r.NoteList[r.NoteCount++] = v;
  }
  r.NoteCandidates[0] = JoinLonger(r.NoteList, 5);
  if ((i = FindConsume(b, QStringLiteral("<dcterms:subject>"))) >= 0) {
    // The closing tag is required here: without it `el` is empty and no subject is added. With `i`
    // at 100 and `end` at 180, the content is the 63 characters from 117.
    const qsizetype end = b.indexOf(QStringLiteral("</dcterms:subject>"), i);
    const QString el = end >= 0 ? b.mid(i + 17, end - i - 17) : QString();
    qsizetype j = el.indexOf(kValue);
    bool found = false;
    QString v;
    if (j >= 0) {
      v = Before(Take(el, j + 11, 200), QStringLiteral("<"), &found);
      // Appends after the subjects already counted in `r`, up to 30. Readings have their own
      // count, so a subject without a transcription advances only this one.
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
    // "300p ; 19cm</" splits into Pages "300p" and Size "19cm". Without the separator the whole
    // text goes to Extent, and Pages and Size are not touched.
    const qsizetype k = w.indexOf(QStringLiteral(" ; "));
    if (k >= 0) {
      r.Pages = w.left(k);
      bool found = false;
      const QString size = Before(Take(w, k + 3, 50), kEnd, &found);
      if (found) r.Size = size;
    } else {
      bool found = false;
      const QString extent = Before(w, QStringLiteral("<"), &found);
      r.Extent = found ? extent : w;
    }
  }
  if ((i = b.indexOf(QStringLiteral("<dcndl:price>"))) >= 0) {
    bool found = false;
    // "1500円" gives "1500". If neither the yen sign nor a closing tag comes within 50 characters,
    // Price is left as it was.
    const QString v = BeforeFirstOf(Take(b, i + 13, 50), {u"円", u"</"}, QString(), &found);
    if (found) r.Price = v;
  }
  // A record that gives no title is no book found (kDcndlNoTitle), whatever else it held.
  return r.Title.trimmed().isEmpty() ? kDcndlNoTitle : 1;
}

}  // namespace lx::weblookup
