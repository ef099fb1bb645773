#include "importing/ImportIndexParts.h"

#include "store/collection/IndexRecordItems.h"
#include "store/collection/IndexWordFile.h"
#include "store/collection/IndexWords.h"
#include "store/collection/RecordText.h"

namespace lx::importing {

QString SplitNameWords(index::IndexBuildCutter& cutter, const QString& text) {
  if (text.isEmpty()) return QString();
  QString t = text;
  t.replace(QChar(0x3000), QLatin1Char(' '));
  t.replace(QChar(0x2016), QLatin1Char(' '));
  const QChar comma(0xFF0C);
  QString family = t, given;
  if (const qsizetype c = t.indexOf(comma); c >= 0) {
    family = t.left(c);
    const QString rest = t.mid(c + 1, 100);
    const qsizetype d = rest.indexOf(comma);
    given = d < 0 ? rest : rest.left(d);
    if (given.contains(QLatin1Char('-'))) given.clear();
  }
  if (!family.isEmpty()) cutter.AddIndexWord(family);
  if (!given.isEmpty()) cutter.AddIndexWord(given);
  return family + given;
}

int IndexSubjectHeadings(const QString& text, IndexPartTable& table) {
  for (QString& p : table.parts) p.clear();
  if (text.isEmpty() || index::FindSubjectSeparator(text) == 0) return 0;
  QString t = text;
  int n = 0;
  for (;;) {
    const qsizetype at = index::FindSubjectSeparator(t);
    if (at < 0) {
      table.parts[n] = t;
      break;
    }
    if (n == 5) {
      table.overflow = t;
      break;
    }
    table.parts[n] = t.left(at);
    t = t.mid(at + index::kSubjectSeparatorLength);
    ++n;
  }
  return n + 1;
}

QString IndexSeriesParts(QString text, int index, IndexPartTable& table) {  // by value: the slot may be `text`
  if (text.isEmpty()) return QStringLiteral("0");
  qsizetype at = text.indexOf(QLatin1Char('/'));
  if (at == 0) return QStringLiteral("0");
  if (at < 0) at = text.indexOf(QChar(0xFF0F));
  if (at < 0) return QString();
  (index < 0 || index >= 30 ? table.overflow : table.parts[index]) = text.left(at);
  return text.mid(at + 1);
}

void IndexSubjectWords(index::IndexBuildCutter& cutter, const QString& value) {
  IndexPartTable table;
  const int n = IndexSubjectHeadings(value, table);
  // The piece in front of the rest's slash goes to a scratch slot: the overflow headings are kept.
  IndexPartTable scratch;
  for (int j = 0; j < n; ++j) {
    if (table.parts[j].isEmpty()) continue;
    const QString rest = IndexSeriesParts(table.parts[j], j, table);
    if (!table.parts[j].isEmpty()) cutter.AddSubjectWords(table.parts[j]);
    table.parts[j].clear();
    if (rest.isEmpty()) continue;
    const QString rest2 = IndexSeriesParts(rest, -1, scratch);
    cutter.AddSubjectWords(rest);
    if (!rest2.isEmpty()) cutter.AddSubjectWords(rest2);
  }
  if (!table.overflow.isEmpty()) cutter.AddSubjectWords(table.overflow);
}

namespace {

void AddNameWords(index::IndexBuildCutter& cutter, const QString& name) {
  const QString joined = SplitNameWords(cutter, store::FoldAsciiCase(name));
  if (!joined.isEmpty()) cutter.AddIndexWord(joined);
}

void AddCodeWord(index::IndexBuildCutter& cutter, QString code) {
  code.remove(QLatin1Char('-'));
  cutter.AddIsbnWord(code);
}

void AddBasicItemWords(index::IndexBuildCutter& cutter, QChar tag, const QString& v) {
  switch (tag.unicode()) {
    case u'T': case u't': if (v.size() > 1) index::TitleItemWords(cutter, v.mid(1)); break;
    case u'A': case u'a': if (v.size() > 1) AddNameWords(cutter, v.mid(1)); break;
    case u'S': case u's': index::SeriesItemWords(cutter, v); break;
    case u'K': case u'k': IndexSubjectWords(cutter, store::FoldAsciiCase(v)); break;
    case u'N': index::NoteItemWords(cutter, v); break;
    case u'L': index::PlainItemWord(cutter, v); break;
    case u'b': cutter.NormalizeNdcNumber(store::FoldAsciiCase(v)); break;
    case u'i': case u'j': AddCodeWord(cutter, v); break;
    case u'x':
      if (const QString keywords = index::ExtractBunruiKeywords(store::FoldAsciiCase(v)); !keywords.isEmpty())
        cutter.AddSubjectWords(keywords);
      break;
    default: break;
  }
}

}  // namespace

QStringList ImportIndexWords(index::IndexBuildCutter& cutter, const QString& basicText, const QString& holdingText,
                             int* stage) {
  const auto at = [stage](int s) {
    if (stage) *stage = s;
  };
  at(61);
  cutter.Clear();
  for (const store::RecordField& f : store::SplitRecordFields(basicText))
    if (!f.value.isEmpty()) AddBasicItemWords(cutter, f.tag, f.value);
  at(62);
  for (const store::RecordField& f : store::SplitRecordFields(holdingText))
    if (f.tag == QLatin1Char('b') && !f.value.isEmpty()) {
      at(65);
      cutter.NormalizeNdcNumber(store::FoldAsciiCase(f.value));
    }
  cutter.ApplySegmentDictionaries();
  at(66);
  index::CleanUpItemWords(cutter.words(), false);
  at(69);
  QStringList words = cutter.words();
  index::FinishIndexWordList(words, cutter.dictionaryWords());
  return index::PrepareIndexWords(words, false, {});
}

}  // namespace lx::importing
