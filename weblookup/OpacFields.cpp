/*
 * Cuts OPAC cells and statements into record fields by searching for markers in the text. The
 * title reading goes through SplitAtOpacColon straight into the record, while the publication
 * statement has its own splitting for publisher and year. A field whose part is not found is not
 * assigned, so it keeps what it held.
 */
#include "weblookup/OpacFields.h"

#include "weblookup/WebText.h"

namespace lx::weblookup {

bool LabelWindow(QString& text, const QString& label, qsizetype skip, qsizetype n, QString& out, bool mark) {
  const qsizetype at = text.indexOf(label);
  if (at < 0) return false;
  if (mark) Consume(text, at);
  // Marking replaces one character without moving the rest, so the position found before it still
  // holds.
  out = Take(text, at + skip, n);
  return true;
}

void SplitAtOpacColon(const QString& text, QString& before, QString& after) {
  const QString t = text;  // `text` may be one of the fields written
  qsizetype b = t.indexOf(QStringLiteral(" :"));
  if (b < 0) b = t.indexOf(QLatin1Char(':'));
  if (b >= 0) {
    before = t.left(b);
    // "main : sub" gives "main" and " sub": the blank after the colon stays in the second part.
    after = t.mid(b + 2);
  } else {
    before = t;
  }
}

QString OpacPriceCell(const QString& cell) {
  bool cut = false;
  const QString price = BeforeFirstOf(cell, {u"</td>", u"円"}, QString(), &cut);
  if (cut) return price;
  qint64 n = 0;
  // Five digits at most, so n cannot overflow; "980税込" gives "980".
  for (QChar ch : cell.left(5)) {
    if (ch < u'0' || ch > u'9') break;
    n = n * 10 + (ch.unicode() - u'0');
  }
  return QString::number(n);
}

void SplitOpacTitleReading(const QString& text, WebSyosiResult& r) { SplitAtOpacColon(text, r.TitleReading, r.Title2Reading); }

void SplitOpacPublication(const QString& text, WebSyosiResult& r) {
  QString t = text;
  const qsizetype a = t.indexOf(QLatin1Char(':'));
  if (a >= 0) {
    t.remove(0, a + 1);
    // A comma wins over a semicolon wherever the two stand. "place : publisher, 2001.10" gives
    // "publisher" and "2001.10"; the place is dropped with the colon.
    qsizetype e = t.indexOf(QLatin1Char(','));
    if (e < 0) e = t.indexOf(QLatin1Char(';'));
    if (e >= 0) {
      r.Publisher = t.left(e);
      // The year's seven characters ("2001.10") begin after the blank the statement puts after the comma.
      qsizetype y = e + 1;
      while (y < t.size() && t[y] == u' ') ++y;
      r.PubDate = Take(t, y, 7);
    } else if (t.contains(QLatin1Char('.'))) {
      r.PubDate = t;
    } else {
      r.Publisher = t;
    }
  } else {
    const qsizetype e = t.indexOf(QLatin1Char(','));
    if (e >= 0) {
      r.Publisher = t.left(e);
      r.PubDate = t.mid(e + 1);
    } else {
      r.Publisher = t;
    }
  }
  // The statement puts a blank after ":" and ","; the values are kept without it.
  r.Publisher = r.Publisher.trimmed();
  r.PubDate = r.PubDate.trimmed();
}

}  // namespace lx::weblookup
