/*
 * Turns the comma-separated text of one holding record into the numbers the tallies count by.
 * ReadKoumokuValues walks the fields, drops a record its filter refuses, and passes the class,
 * size, subject and date texts through their rules once the walk is done. KoumokuValues::Index
 * then gives the place on an item's axis, turning the two years into indices at that moment.
 * KoumokuLastIndex and KoumokuDisplayEnd bound those axes for the tables.
 */
#include "KoumokuRules.h"

#include <algorithm>

#include "ZtoukeiTallies.h"
#include "platform/CommaText.h"
#include "store/collection/Prices.h"

namespace lx::ztoukei {

using platform::FieldInt;

namespace {
// An outside value becomes 0 and not the nearest bound, so it is counted together with a true 0.
int Within(int v, int lo, int hi) { return v >= lo && v <= hi ? v : 0; }
}  // namespace

// The hundreds pick the class: 913 gives 9, while 1100 gives 11 and falls back to 10. Empty text
// is tested first so that it joins the unusable codes at 10.
int ClassRule(const QString& classText) {
  if (classText.isEmpty()) return 10;
  const int c = FieldInt(classText) / 100;
  return c >= 0 && c <= 10 ? c : 10;
}

// The length of the text decides the reading. A longer code moves up one place to leave 0 and 1 to
// 0a and 0b, so 12 gives 13, while a single character such as 5 is taken as the index itself. A
// result past 100 becomes 0.
int SubjectRule(const QString& value) {
  int v;
  if (value.size() > 1) {
    if (value.startsWith(QStringLiteral("0a"))) v = 0;
    else if (value.startsWith(QStringLiteral("0b"))) v = 1;
    else {
      const int n = FieldInt(value);
      v = n >= 1 ? n + 1 : 0;
    }
  } else {
    v = FieldInt(value);
  }
  return Within(v, 0, 100);
}

int SizeRule(const QString& sizeText) { return store::SizeCategory(sizeText); }

int AcceptYearIndex(int y) { return y >= 1951 && y <= 2049 ? y - 1950 : 0; }

// One step above AcceptYearIndex, since index 1 is taken by the years up to 1950: 2016 gives 67
// here and 66 there.
int PubYearIndex(int y) {
  if (y >= 1951 && y <= 2049) return y - 1949;
  if (y >= 1 && y <= 1950) return 1;
  return 0;
}

int KoumokuValues::Index(int item) const {
  switch (item) {
    case kKoumokuClass: return cls;
    case kKoumokuCost: return costItem;
    case kKoumokuAcceptYear: return AcceptYearIndex(acceptSchoolYear);
    case kKoumokuKind: return kind;
    case kKoumokuAcceptKind: return acceptKind;
    case kKoumokuBetu: return betu;
    case kKoumokuBookshop: return bookshop;
    case kKoumokuSubject: return subject;
    case kKoumokuShelf: return shelf;
    case kKoumokuLendable: return lendable;
    case kKoumokuPubYear: return PubYearIndex(pubYear);
    case kKoumokuSize: return size;
    default: return 0;
  }
}

// After a false return, out holds just the fields read so far and must not be counted.
bool ReadKoumokuValues(const QString& recordText, const KoumokuFilter& filter, KoumokuValues& out) {
  out = KoumokuValues{};
  QString classText, sizeText, subjectText, dateText;
  const bool range = filter.numberStart >= 1;
  for (const QString& f : platform::SplitCommaText(recordText)) {
    if (f.size() < 2 || f[0] != u'$') continue;
    const QChar tag = f[1];
    const QString v = f.mid(2);
    switch (tag.unicode()) {
      case u'v':
        out.materialNumber = FieldInt(v.left(15));
        if (range && (out.materialNumber < filter.numberStart || out.materialNumber > filter.numberEnd))
          return false;
        break;
      case u'U':
        out.status = v.left(1);
        if (!filter.includeWithdrawn && out.status != QStringLiteral("0")) return false;
        break;
      // Clamped, not zeroed like the other codes: 60 counts as 50.
      case u'Y': out.costItem = std::clamp(FieldInt(v.left(40)), 0, 50); break;
      case u'y': out.acceptKind = Within(FieldInt(v.left(40)), 0, 100); break;
      case u'Z': subjectText = v.left(40); break;
      case u'p': out.pubYear = FieldInt(v.left(10)); break;
      case u'z': sizeText = v.left(40); break;
      case u'b': classText = v.left(40); break;
      case u'u': dateText = v.left(40); break;
      case u'q': out.kind = Within(FieldInt(v.left(40)), 0, 100); break;
      case u'M': out.bookshop = Within(FieldInt(v.left(40)), 0, 100); break;
      case u'B': out.betu = Within(FieldInt(v.left(10)), 0, 100); break;
      case u'F': out.shelf = Within(FieldInt(v.left(10)), 0, 100); break;
      case u'o': out.lendable = Within(FieldInt(v.left(1)), 0, 1); break;
      case u'C': out.listPrice = FieldInt(v.left(10)); break;
      case u'c': out.priceNoTax = FieldInt(v.left(10)); break;
      case u'd': out.priceTax = FieldInt(v.left(10)); break;
      case u'T': out.hasTitle = true; break;
      default: break;
    }
  }
  // Run after the loop so that a record lacking one of these fields still passes through its rule;
  // a missing class gives 10.
  out.cls = ClassRule(classText);
  out.size = SizeRule(sizeText);
  out.subject = SubjectRule(subjectText);
  UkeireDate d;
  if (ParseUkeireDate(dateText, 0, d) == 0) {
    out.acceptSchoolYear = d.schoolYear;
    out.dateNumber = d.dateNumber;
  }
  return true;
}

int KoumokuLastIndex(int item, const TableLineCounts& n) {
  int last = 0;
  switch (item) {
    case kKoumokuClass: last = 10; break;
    case kKoumokuCost: last = n.himoku; break;
    case kKoumokuAcceptYear: last = 100; break;
    case kKoumokuKind: last = n.siryou; break;
    case kKoumokuAcceptKind: last = n.syubetu; break;
    case kKoumokuBetu: last = n.betu; break;
    case kKoumokuBookshop: last = n.mise; break;
    // One more than the table's lines, because SubjectRule puts code n at n + 1: 20 lines end at
    // 21.
    case kKoumokuSubject: last = n.kyouka + 1; break;
    case kKoumokuShelf: last = n.tana; break;
    case kKoumokuLendable: last = 2; break;
    case kKoumokuPubYear: last = 100; break;
    case kKoumokuSize: last = 8; break;
    default: break;
  }
  return std::clamp(last, 0, 100);
}

int KoumokuDisplayEnd(int item) {
  switch (item) {
    case kKoumokuClass: return 10;
    case kKoumokuCost: return 50;
    case kKoumokuAcceptYear: case kKoumokuPubYear: return 100;
    case kKoumokuLendable: return 1;
    case kKoumokuSize: return 7;
    default: return 50;
  }
}

}  // namespace lx::ztoukei
