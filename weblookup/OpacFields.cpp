#include "weblookup/OpacFields.h"

#include "weblookup/WebText.h"

namespace lx::weblookup {

void SplitOpacTitleReading(const QString& text, WebSyosiResult& r) {
  qsizetype b = text.indexOf(QStringLiteral(" :"));
  if (b < 0) b = text.indexOf(QLatin1Char(':'));
  if (b >= 0) {
    r.TitleReading = text.left(b);
    r.Title2Reading = text.mid(b + 2);
  } else {
    r.TitleReading = text;
  }
}

void SplitOpacPublication(const QString& text, WebSyosiResult& r) {
  QString t = text;
  const qsizetype a = t.indexOf(QLatin1Char(':'));
  if (a >= 0) {
    t.remove(0, a + 1);
    qsizetype e = t.indexOf(QLatin1Char(','));
    if (e < 0) e = t.indexOf(QLatin1Char(';'));
    if (e >= 0) {
      r.Publisher = t.left(e);
      r.PubDate = Take(t, e + 1, 7);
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
