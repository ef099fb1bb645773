/*
 * Cuts catalogue texts into pieces and hands them to the caller's IndexWordCutter; no state is
 * kept here between calls. A subject enters through AddSubjectItemWords, which divides it at " --
 * " and passes the parts, then the heading itself, to AddSubjectWords for the finer cuts. Class
 * numbers and dotted numbers take their own short routes, while ExtractBunruiKeywords returns its
 * text without adding a word.
 */
#include "store/registration/SubjectWords.h"

#include "store/collection/TextUnits.h"

namespace lx::store {
namespace {

const QString kSubdivision = QStringLiteral(" -- ");

}  // namespace

int SplitKeywordSeparators(QString& subject, SubjectSlots& parts) {
  for (QString& s : parts) s.clear();
  // Returning 0 leaves the subject untouched, so AddSubjectItemWords still passes on a heading
  // that begins with the separator, undivided.
  if (subject.isEmpty() || subject.startsWith(kSubdivision)) return 0;
  QString rest = subject;
  for (int i = 0;; ++i) {
    const qsizetype sep = rest.indexOf(kSubdivision);
    if (sep < 0) {
      parts[static_cast<size_t>(i)] = rest;
      return i + 1;
    }
    // Reached only when a seventh part exists: for parts A to G, subject becomes "F -- G" and slot
    // 6 stays empty though counted, so callers must skip empty slots.
    if (i == 5) {
      subject = rest;
      return 6;
    }
    parts[static_cast<size_t>(i)] = rest.left(sep);
    rest = rest.mid(sep + kSubdivision.size());
  }
}

QString SplitAtSlash(const QString& text, QString* part) {
  if (text.isEmpty() || text.startsWith(QLatin1Char('/'))) return QStringLiteral("0");
  qsizetype at = text.indexOf(QLatin1Char('/'));
  if (at < 0) at = text.indexOf(QChar(0xFF0F));
  if (at < 0) return {};
  if (part) *part = text.left(at);
  return text.mid(at + 1);
}

void AddSubjectWords(IndexWordCutter& cutter, QString text) {
  const qsizetype bar = text.indexOf(QChar(0x2225));
  if (bar >= 0) text = text.left(bar);
  static const QString kKeywords = QStringLiteral("キーワード：");
  const qsizetype kw = text.indexOf(kKeywords);
  if (kw >= 0) text = LeftUnits(text.mid(kw + kKeywords.size()), 100);
  // The order matters: "a／b－c" gives "a／b" and then "c", as a slash before the last "－" is never
  // cut.
  for (;;) {
    qsizetype at = text.indexOf(QChar(0xFF0D));
    if (at < 0) at = text.indexOf(QChar(0xFF0F));
    if (at < 0) break;
    cutter.AddIndexWord(text.left(at));
    text = LeftUnits(text.mid(at + 1), 100);
  }
  if (!text.isEmpty()) cutter.AddIndexWord(text);
}

void AddSubjectItemWords(IndexWordCutter& cutter, const QString& subject, const QString& keywordText) {
  QString x = subject;
  SubjectSlots parts;
  const int n = SplitKeywordSeparators(x, parts);
  for (int i = 0; i < n; ++i) {
    QString& slot = parts[static_cast<size_t>(i)];
    if (slot.isEmpty()) continue;
    const QString rest = SplitAtSlash(slot, &slot);
    AddSubjectWords(cutter, slot);
    slot.clear();
    if (!rest.isEmpty()) {
      const QString rest2 = SplitAtSlash(rest, nullptr);
      AddSubjectWords(cutter, rest);
      if (!rest2.isEmpty()) AddSubjectWords(cutter, rest2);
    }
  }
  // Unless a seventh part shortened it, x is still the full subject, so "A -- B" gives A, B and
  // then the whole heading.
  if (!x.isEmpty()) AddSubjectWords(cutter, x);
  if (!keywordText.isEmpty()) AddSubjectWords(cutter, keywordText);
}

QString ExtractBunruiKeywords(const QString& relatedText) {
  static const QString kMarker = QStringLiteral("分類キーワード:");
  const qsizetype at = relatedText.indexOf(kMarker);
  if (at < 0) return {};
  const QString after = LeftUnits(relatedText.mid(at + kMarker.size()), 500);
  const qsizetype end = after.indexOf(QStringLiteral("//"));
  // A closing "//" beyond the 500 units kept counts as absent.
  return end < 0 ? QString() : after.left(end);
}

void NormalizeNdcNumber(IndexWordCutter& cutter, const QString& classNumber) {
  // The null character matches no letter below, so an empty number reaches the last branch.
  const QChar first = classNumber.isEmpty() ? QChar() : classNumber.at(0);
  if (first == QLatin1Char('E') || first == QLatin1Char('e')) cutter.AddIndexWord(QStringLiteral("726.6"));
  else if (first == QLatin1Char('C') || first == QLatin1Char('c')) cutter.AddIndexWord(QStringLiteral("779.8"));
  else if (first == QLatin1Char('K') || first == QLatin1Char('k')) cutter.AddIndexWord(MidUnits(classNumber, 2, 6));
  else cutter.AddIndexWord(classNumber);
}

void NormalizeNumberText(IndexWordCutter& cutter, const QString& text) {
  qsizetype at = text.indexOf(QLatin1Char('.'));
  if (at < 0) at = text.indexOf(QLatin1Char('/'));
  if (at < 0) {
    cutter.AddIndexWord(text);
    return;
  }
  const qint64 before = LeadingNumber(text.left(at));
  const qint64 after = LeadingNumber(text.mid(at + 1, 2));
  // Adding 100 and dropping the first digit pads to two digits: 4 becomes 104, then "04". Reading
  // at most two characters keeps the sum within three digits.
  cutter.AddIndexWord(QString::number(before) + QString::number(after + 100).mid(1));
}

}  // namespace lx::store
