#pragma once
// The twelve items of the free tally: what each takes from a holding record and how the value becomes an
// index 0..100 of the item's axis (position index + 2 of the grid; position 1 the totals).
#include <QString>
#include <QStringList>

namespace lx::ztoukei {

enum Koumoku {
  kKoumokuClass = 0, kKoumokuCost, kKoumokuAcceptYear, kKoumokuKind, kKoumokuAcceptKind, kKoumokuBetu,
  kKoumokuBookshop, kKoumokuSubject, kKoumokuShelf, kKoumokuLendable, kKoumokuPubYear, kKoumokuSize,
  kKoumokuCount
};

int ClassRule(const QString& classText);      // 0..9 by hundreds, 10 empty or out of range
int SubjectRule(const QString& value);        // 0a 0, 0b 1, code n n + 1
int SizeRule(const QString& sizeText);        // 0..7
int AcceptYearIndex(int schoolYear);          // Y - 1950 for 1951..2049, else 0
// Publication years: 0 unknown (none, or past 2049), 1 up to 1950 (1950年以前), year - 1949 for 1951..2049,
// so each count stands beside its own label.
int PubYearIndex(int year);

// The values of one holding record, taken field by field as the tallies read them.
struct KoumokuValues {
  int materialNumber = 0;
  QString status;
  int costItem = 0, acceptKind = 0, subject = 0, pubYear = 0, size = 0, cls = 10;
  int acceptSchoolYear = 0, dateNumber = 0;
  int kind = 0, bookshop = 0, betu = 0, shelf = 0, lendable = 0;
  int listPrice = 0, priceNoTax = 0, priceTax = 0;
  bool hasTitle = false;

  int Index(int item) const;  // the value index of an item
  int Price(int priceChoice) const { return priceChoice == 0 ? listPrice : priceChoice == 1 ? priceNoTax : priceTax; }
};

// Filters applied while the fields are read: a record outside the number range, or (without withdrawn
// items) with a status other than "0", is dropped as soon as that field is met.
struct KoumokuFilter {
  int numberStart = 0, numberEnd = 0;  // in force when numberStart >= 1
  bool includeWithdrawn = false;
};
// False when the record is dropped.
bool ReadKoumokuValues(const QString& recordText, const KoumokuFilter& filter, KoumokuValues& out);

// The last index of each item's axis as the two-item table bounds it; `tableLines` gives the line counts of
// the cost-item, material-kind, SYUBETU, BETU, MISE, KYOUKA and TANA tables for the items that use them.
struct TableLineCounts {
  int himoku = 0, siryou = 0, syubetu = 0, betu = 0, mise = 0, kyouka = 0, tana = 0;
};
int KoumokuLastIndex(int item, const TableLineCounts& lines);
// The last index a one-item table shows.
int KoumokuDisplayEnd(int item);

}  // namespace lx::ztoukei
