/*
 * Small text conversions for values cut from web pages and for the registration fields. They keep
 * no state and return a new string; SplitVolumeNote alone also changes its argument. Several work
 * in ordered steps, where each replacement sees the result of the one before.
 */
#include "weblookup/KensakuText.h"

namespace lx::weblookup {

QString ReplaceBlanks(const QString& text, const QString& by) {
  QString out = text;
  return out.replace(u' ', by);
}

QString KeepClassChars(const QString& text) {
  // The letters are kept wherever they stand, so "NDC913.6" gives "C913.6".
  static const QString kept = QStringLiteral("0123456789.KECkec");
  QString out;
  for (QChar c : text)
    if (kept.contains(c)) out += c;
  return out;
}

namespace {

void ReplaceFirst(QString& text, const QString& what, const QString& with) {
  const qsizetype at = text.indexOf(what);
  if (at >= 0) text.replace(at, what.size(), with);
}

}  // namespace

QString ConvertListSeparators(const QString& text, int mode) {
  QString out = text;
  if (mode == 0) return out.replace(u',', u'，');
  if (mode != 1) return out;
  ReplaceFirst(out, QStringLiteral(",&nbsp;"), QStringLiteral("∥"));
  ReplaceFirst(out, QStringLiteral(", "), QStringLiteral("　"));
  ReplaceFirst(out, QStringLiteral(", "), QStringLiteral("／"));
  return out;
}

QString FoldNameSeparators(const QString& text) {
  QString out = text;
  // The first blank must be replaced before the rest are removed: "A B, 1950" becomes "A，B，1950".
  ReplaceFirst(out, QStringLiteral(" "), QStringLiteral("，"));
  ReplaceFirst(out, QStringLiteral(","), QStringLiteral("，"));
  out.remove(u' ');
  return out;
}

QString SplitVolumeNote(QString& volume) {
  const qsizetype at = volume.indexOf(QStringLiteral(" ("));
  if (at < 0) return {};
  // "3 (上)" leaves 3 in `volume` and returns 上. Without a closing bracket the note keeps up to 200
  // characters.
  QString note = volume.mid(at + 2, 200);
  volume.truncate(at);
  const qsizetype close = note.indexOf(u')');
  if (close >= 0) note.truncate(close);
  return note;
}

}  // namespace lx::weblookup

namespace lx::weblookup {

QString SqueezeWebText(const QString& text) {
  QString out = text;
  // Runs are deleted, not reduced to one blank: two blanks vanish, while five lose four and leave
  // one.
  for (int n : {8, 4, 3, 2}) {
    const QString run(n, u' ');
    while (out.contains(run)) out.remove(run);
  }
  for (QChar c : {QChar(u'\n'), QChar(u'\r'), QChar(u'\t'), QChar(u'\f'), QChar(u'"'), QChar(u'\'')}) out.remove(c);
  return out;
}

QString RemoveListTags(const QString& text) {
  QString out = text;
  // Repeated because a deletion can join its neighbours into a new tag: "<l<li>i>" becomes "<li>".
  while (out.contains(QStringLiteral("<li>")) || out.contains(QStringLiteral("</li>"))) {
    out.remove(QStringLiteral("<li>"));
    out.remove(QStringLiteral("</li>"));
  }
  return out;
}

QString PlainListText(const QString& html) {
  QString out;
  out.reserve(html.size());
  bool inTag = false, blank = false;
  for (const QChar c : html) {
    if (inTag) {
      inTag = c != u'>';
      continue;
    }
    if (c == u'<') {
      inTag = true;
      continue;
    }
    if (c == u' ' || c == u'\u3000') {
      blank = true;
      continue;
    }
    // A blank is written only between two other characters, never beside a comma or a line break (the
    // separators of the items).
    const auto separator = [](QChar x) { return x == u',' || x.unicode() < 0x20; };
    // A blank waits until the next character is known, so one at the end is never written; tags do
    // not interrupt the run. "A <b> B</b> , C" gives "A B,C".
    if (blank && !out.isEmpty() && !separator(out.back()) && !separator(c)) out += u' ';
    blank = false;
    out += c;
  }
  return out;
}

QString RemoveCommas(const QString& text) {
  QString out = text;
  return out.remove(u',');
}

QString NormalizeFieldText(const QString& text, int mode) {
  QString out = text;
  if (mode == 1) return out.remove(u' ').replace(u',', u';');
  return out.replace(u' ', u'　').replace(u',', u'，');
}

}  // namespace lx::weblookup
