/*
 * Builds one comma line per material from its two tagged record texts, turns away materials that
 * miss the criteria, and orders the finished lines. The holding text is read first and completely,
 * because the year, code, kind and budget tests need nothing else; the basic text follows, with
 * class, publication and size tested while it is read. The first failed test ends the work with
 * its code, and the caller's line is set only when none failed. Sorting relies on the field
 * positions and field count laid down while building.
 */
#include "holdinglists/MaterialRows.h"

#include <algorithm>

#include "holdinglists/ListText.h"
#include "platform/CommaText.h"
#include "platform/TextCompare.h"
#include "store/collection/Prices.h"

namespace lx::holdinglists {

using platform::FieldInt;

namespace {

// Both ends belong to the range; with `from` above `to` no value passes.
bool Within(int v, int from, int to) { return v >= from && v <= to; }

}  // namespace

int CheckSizeCategory(int d, const QString& z) {
  const bool irregular = z.contains(u'*') || z.contains(u'×') || z.contains(u'x') || z.contains(u'X');
  const int category = store::SizeCategory(z);
  // Category 0 means no size: a positive number or an irregular mark refuses the material.
  if (d == 0) return FieldInt(z) > 0 || irregular ? -19 : 0;
  if (d == 7) return irregular ? 0 : -20;
  // Irregular sizes are refused here whatever store::SizeCategory says of them: "21×30" tested
  // against category 3 gives -23.
  return category == d && !irregular ? 0 : -20 - d;
}

int BuildMaterialRow(const MaterialRowRequest& r, const QString& holdingText, const QString& basicText,
                     QString& line) {
  QStringList f(kMaterialLineFields);
  // Adding 1000000 supplies the leading zeros: 12 becomes 1000012, whose last six digits are
  // "000012".
  f[0] = QString::number(r.materialNumber + 1000000).right(6);
  f[10] = r.stateMark == 1 ? QStringLiteral("除籍") : r.stateMark == 2 ? QStringLiteral("不明") : QString();
  QString budgetCodeText, budgetName;
  // Stays -1 when the holding text has no q item with a value.
  int kind = -1;
  // A tag's position here is its field's distance from 31: "b" goes to field 31, "M" at position 2
  // to field 33. The order of the letters must therefore follow the field layout.
  static const QString holdingTags = QStringLiteral("bBMyZGfcdwXEeFoRrOx");
  for (const QString& item : platform::SplitCommaText(UnderscoreSeparators(holdingText))) {
    // An item is one leading character, the tag, then the value; anything shorter than three
    // characters has no value and leaves its field empty.
    if (item.size() < 3) continue;
    const QChar tag = item[1];
    const QString value = item.mid(2);
    const qsizetype h = holdingTags.indexOf(tag);
    if (h >= 0) {
      f[31 + h] = value;
    } else if (tag == u'Y') {
      f[7] = value;
      const qsizetype colon = value.indexOf(u':');
      // "3:図書費" gives code "3" and name "図書費". Without a colon the code becomes "0", which the
      // budget test below treats like a missing Y item.
      budgetCodeText = colon < 0 ? QStringLiteral("0") : value.left(colon);
      budgetName = colon < 0 ? QStringLiteral("費目不明") : value.mid(colon + 1);
    } else if (tag == u'u') {
      f[8] = FormatDateText(value);
    } else if (tag == u'q') {
      f[9] = value;
      kind = FieldInt(value);
    }
  }
  const ExtractCriteria& c = r.criteria;
  // The lower bound alone switches the test on, so both bounds must be set together. A material
  // without an acceptance date passes.
  if (c.acceptYearFrom >= 0 && !f[8].isEmpty() && !Within(FieldInt(f[8]), c.acceptYearFrom, c.acceptYearTo))
    return kRejectAcceptYear;
  // Each pair holds a criterion and the field it is compared with; codeRejections runs in the same
  // order, so the two tables must be changed together. An empty field passes.
  const std::pair<int, int> codes[] = {{c.acceptKind, 34}, {c.separateShelving, 32}, {c.bookshop, 33},
                                       {c.subject, 35},    {c.shelf, 44},            {c.loanCode, 45}};
  const int codeRejections[] = {kRejectAcceptKind, kRejectSeparateShelving, kRejectBookshop,
                                kRejectSubject,    kRejectShelf,            kRejectLoanCode};
  for (int i = 0; i < 6; ++i)
    if (codes[i].first >= 0 && !f[codes[i].second].isEmpty() && FieldInt(f[codes[i].second]) != codes[i].first)
      return codeRejections[i];
  // A material added by the user (mode 1) is exempt, so it may lack a kind or a budget item.
  if (r.mode == 0 && !r.takeUnknown) {
    if (kind == -1) return kRejectNoKind;
    if (budgetCodeText.isEmpty() || budgetCodeText == u"0") return kRejectNoBudget;
  }
  // Each decimal digit of `kinds` admits one kind: 101 takes books and magazines, and kind 2 is
  // refused because its tens digit is 0. Kinds -1 and 0 match none of these tests and pass.
  if (r.kinds != 111) {
    if (kind == 1 && r.kinds % 10 == 0) return kRejectBooks;
    if (kind == 2 && r.kinds / 10 % 10 == 0) return kRejectAv;
    if (kind == 3 && r.kinds / 100 % 10 == 0) return kRejectMagazines;
    if (kind >= 4 && r.kinds < 1000) return kRejectOtherKinds;
  }
  if (r.budgetName != u"--") {
    const bool codeDiffers = FieldInt(budgetCodeText) != FieldInt(r.budgetCode);
    const bool nameDiffers = budgetName != r.budgetName;
    if (r.budgetMatch == 0 && codeDiffers) return kRejectBudgetCode;
    if (r.budgetMatch == 1 && nameDiffers) return kRejectBudgetName;
    // With match 2 an agreeing code or an agreeing name is enough; both must differ for a refusal.
    if (r.budgetMatch == 2 && codeDiffers && nameDiffers) return kRejectBudgetBoth;
  }
  // Tag and field number share a position in the two tables: "J" at position 5 goes to field 13.
  // T, A and p are absent because they are handled before the lookup.
  static const QString basicTags = QStringLiteral("SPbtsJaVHKkINWDCgzijLQh");
  static const int basicFields[] = {2, 4, 6, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  for (const QString& item : platform::SplitCommaText(UnderscoreSeparators(basicText))) {
    if (item.size() < 3) continue;
    const QChar tag = item[1];
    QString value = item.mid(2);
    if (tag == u'b' && c.classFrom >= 0 && !value.isEmpty()) {
      QString v = value;
      // A leading E, C or K counts as 0 for the range test, so "E913" is compared as "0913". The
      // change is made on a copy, and the row keeps the letter.
      if (!v.isEmpty() && (v[0] == u'E' || v[0] == u'C' || v[0] == u'K')) v[0] = u'0';
      if (!Within(FieldInt(v), c.classFrom, c.classTo)) return kRejectClass;
    }
    if (tag == u'p' && c.publicationFrom >= 0 && !value.isEmpty() && !Within(FieldInt(value), c.publicationFrom, c.publicationTo))
      return kRejectPublication;
    // A material without a size text is never tested, so it passes whatever category is asked for.
    if (tag == u'z' && c.sizeCategory >= 0 && !value.isEmpty()) {
      const int rc = CheckSizeCategory(c.sizeCategory, value);
      if (rc != 0) return rc;
    }
    // T, A, a, t: the first item, without its index digit 1.
    const bool first = tag == u'T' || tag == u'A' || tag == u'a' || tag == u't';
    if (first && value.startsWith(u'1')) value = value.mid(1);
    if (tag == u'T') { if (f[1].isEmpty()) f[1] = value; continue; }
    if (tag == u'A') { if (f[3].isEmpty()) f[3] = value; continue; }
    if (tag == u'p') { f[5] = FormatYearMonthText(value); continue; }
    const qsizetype b = basicTags.indexOf(tag);
    if (b < 0) continue;
    const int field = basicFields[b];
    // For a and t the first value stays; for the other tags in the table a later item overwrites
    // an earlier one.
    if ((tag == u'a' || tag == u't') && !f[field].isEmpty()) continue;
    f[field] = value;
  }
  line = f.join(u',');
  return 0;
}

QStringList SortExtractList(const QStringList& lines, int type) {
  // Neighbouring types share a key field and differ in direction: type 2 is field 8 ascending,
  // type 3 the same field descending. Types outside 0 to 9 are clamped to the nearest end.
  static const int keys[] = {0, 0, 8, 8, 5, 5, 31, 31, 36, 36};
  const int key = keys[qBound(0, type, 9)];
  QStringList items;
  items.reserve(lines.size());
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    // The key field and the field count by one scan of the commas (no split of the fifty fields).
    qsizetype keyStart = key == 0 ? 0 : -1, keyEnd = -1;
    int commas = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
      if (line[i] != u',') continue;
      ++commas;
      // Field n lies between the nth comma and the next, so for key 8 the eighth comma sets the
      // start and the ninth the end. Field 0 has no comma before it and starts at 0 from the
      // outset.
      if (commas == key) keyStart = i + 1;
      if (commas == key + 1) keyEnd = i;
    }
    // Lines with fewer than 49 commas are dropped, which also guarantees that the key field, 36 at
    // most, was found.
    if (commas + 1 < kMaterialLineFields) continue;
    if (keyEnd < 0) keyEnd = line.size();
    QString item;
    item.reserve(keyEnd - keyStart + 1 + line.size());
    item.append(QStringView(line).mid(keyStart, keyEnd - keyStart)).append(u',').append(line);
    items.append(std::move(item));
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const QString& a, const QString& b) { return platform::ListTextLess(a, b); });
  if (type % 2 == 1) std::reverse(items.begin(), items.end());
  QStringList out;
  // The key was taken from between two commas and holds none itself, so the first comma ends it
  // and the original line follows unchanged.
  for (const QString& item : items) out.append(item.mid(item.indexOf(u',') + 1));
  return out;
}

}  // namespace lx::holdinglists
