/*
 * Turns the registration's new-arrivals list into text lines that carry their class keys, so
 * picking a class is a plain substring search. Loading fills the lines and the fifteen counts in
 * one pass; NewBooksClassKey turns a count's number into the key that NewBooksOfClass searches
 * for. The rebuild works on the stored list instead, and takes its codes from the same functions
 * that define the class digit, shelf and kind. It does not touch a NewBooks already loaded, so the
 * list has to be loaded again to show the result.
 */
#include "kiosk/KioskNewBooks.h"

#include <QHash>

#include <algorithm>
#include <tuple>

#include "platform/CommaText.h"
#include "search/KioskRecords.h"
#include "search/KioskSearch.h"
#include "search/SearchConditions.h"
#include "store/collection/RecordText.h"
#include "store/registration/RegistrationLists.h"

namespace lx::kiosk {

namespace {

// Keeps the running index within its six digits: the last one is 999999.
constexpr int kMaxRecords = 1000000;

// n with leading zeros to `digits` digits (the characters after the first of n + 10^digits).
QString Digits(int n, int digits) { return QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0')); }

// The slash closes each code and the comma after it opens the next, which is what the keys of
// NewBooksClassKey match on.
QString CodesText(const store::SintyakuRecord& r) {
  return QStringLiteral("C") + Digits(r.ndcClass, 2) + QStringLiteral("/,B") + Digits(r.shelvingCode, 2) +
         QStringLiteral("/,S") + Digits(r.kindCode, 2) + QStringLiteral("/,");
}

int CodeValue(const QString& code) {
  if (code.isEmpty()) return 0;
  const int v = platform::FieldInt(code);
  return v < 0 || v >= 1000 ? 0 : v;
}

}  // namespace

int ClassDigitOf(const QString& classNumber) {
  if (classNumber.isEmpty()) return 10;
  QString t = classNumber;
  int value = 0;
  if (t.startsWith(QLatin1Char('E'))) value = 726;
  else if (t.startsWith(QLatin1Char('C'))) value = 756;
  else {
    // Only the letter is replaced, so the digits after it still count: "K49" becomes "049", value
    // 49, class 0. A plain "440" gives 440 / 100 = 4.
    if (t.startsWith(QLatin1Char('K'))) t[0] = QLatin1Char('0');
    value = platform::FieldInt(t);
  }
  const int digit = value / 100;
  return digit < 0 || digit > 9 ? 10 : digit;
}

int ShelfCodeOf(const QString& code) { return CodeValue(code); }
int KindCodeOf(const QString& code) { return CodeValue(code); }

QString NewBooksClassKey(int count) {
  if (count >= 0 && count <= 9) return QStringLiteral(",C%1/").arg(Digits(count, 2));
  // Counts 10 to 13 stand for shelf codes 1 to 4, so 12 gives ",B03/". The leading comma and the
  // closing slash keep a key from matching inside the numbers of a line.
  if (count >= 10 && count <= 13) return QStringLiteral(",B%1/").arg(Digits(count - 9, 2));
  if (count == 14) return QStringLiteral(",S02/");
  return QString();
}

int LoadSintyakuByClass(NewBooks& books) {
  QList<store::SintyakuRecord> records;
  if (store::ReadSintyakuList(records) < 0) return -1;
  books.counts.fill(0);
  books.lines.clear();
  const int n = static_cast<int>(qMin<qsizetype>(records.size(), kMaxRecords));
  books.lines.reserve(n);
  for (int i = 0; i < n; ++i) {
    const store::SintyakuRecord& r = records[i];
    books.lines << Digits(i, 6) + QLatin1Char(',') + Digits(r.materialNumber, 6) + QLatin1Char(',') +
                       Digits(r.placeFile, 4) + QLatin1Char(',') + Digits(r.placeRecord, 4) + QLatin1Char(',') +
                       CodesText(r);
    // One record can raise three counts: class 9, shelf 2 and kind 2 raise counts 9, 11 and 14.
    // Class 10 or a shelf code outside 1 to 4 raises none, so the counts need not add up to the
    // number of lines.
    if (r.ndcClass >= 0 && r.ndcClass <= 9) ++books.counts[r.ndcClass];
    if (r.shelvingCode >= 1 && r.shelvingCode <= 4) ++books.counts[9 + r.shelvingCode];
    if (r.kindCode == 2) ++books.counts[14];
  }
  return n;
}

QList<QStringList> NewBooksOfClass(const NewBooks& books, const QString& classKey) {
  QList<int> numbers;
  QList<search::SearchSlot> places;
  for (const QString& line : books.lines) {
    if (!line.contains(classKey)) continue;
    // Splits into index, material number, place file, place record and then the codes; a line too
    // short to hold a place is passed over.
    const QStringList f = line.split(QLatin1Char(','));
    if (f.size() <= 4) continue;
    search::SearchSlot slot;
    slot.placeFile = platform::FieldInt(f[2]);
    slot.placeRecord = platform::FieldInt(f[3]);
    // A place is one number, the file times 1000 plus the record: file 1, record 234 gives 1234.
    slot.place = slot.placeFile * 1000 + slot.placeRecord;
    numbers << platform::FieldInt(f[1]);
    places << slot;
  }
  return search::KioskItiranRecordsAt(numbers, places);
}

int RebuildSintyaku(frame::Session& session, SintyakuRebuild* report) {
  SintyakuRebuild done;
  // The callback fills `done` before the new list is written, so after a failed write the report
  // still shows what would have been written.
  const int rc = store::RewriteSintyakuList(session, [&done](const QList<store::SintyakuRecord>& read) {
    done.read = static_cast<int>(read.size());
    // Sorted by material number, then place and codes: of several records of one material the first stays.
    QList<store::SintyakuRecord> sorted = read.mid(0, kMaxRecords);
    // Sorting brings the records of one material together, so comparing with the last one kept
    // finds every duplicate: materials 7, 7, 9 leave two records and one duplicate.
    std::stable_sort(sorted.begin(), sorted.end(), [](const store::SintyakuRecord& a, const store::SintyakuRecord& b) {
      return std::tie(a.materialNumber, a.placeFile, a.placeRecord, a.ndcClass, a.shelvingCode, a.kindCode) <
             std::tie(b.materialNumber, b.placeFile, b.placeRecord, b.ndcClass, b.shelvingCode, b.kindCode);
    });
    QList<store::SintyakuRecord> unique;
    unique.reserve(sorted.size());
    for (const store::SintyakuRecord& r : sorted) {
      if (!unique.isEmpty() && unique.back().materialNumber == r.materialNumber) {
        ++done.duplicates;
        continue;
      }
      unique << r;
    }
    // Each material's current place, from the entry files (each read once) and the record files (in bulk).
    search::SlotCache cache;
    // Runs parallel to `unique`, with the same index for the same material. A place of -1 marks a
    // material without one and is tested before the lookups below.
    QList<search::SearchSlot> places(unique.size());
    for (qsizetype i = 0; i < unique.size(); ++i)
      if (search::ReadKioskSlot(cache, unique[i].materialNumber, places[i]) != 1) places[i].place = -1;
    const QHash<int, QString> basic = search::ReadRecordsAtPlaces(store::RecordKind::Basic, places);
    const QHash<int, QString> holding = search::ReadRecordsAtPlaces(store::RecordKind::Holding, places);
    QList<store::SintyakuRecord> out;
    out.reserve(unique.size());
    for (qsizetype i = 0; i < unique.size(); ++i) {
      const search::SearchSlot& s = places[i];
      const auto b = s.place >= 0 ? basic.constFind(s.place) : basic.constEnd();
      const auto h = s.place >= 0 ? holding.constFind(s.place) : holding.constEnd();
      search::ShelvingCodes codes;
      // The order matters: each iterator is compared with its end before it is read. AddItiranRow
      // gets no list to add to and serves here as the test for a basic record with a title.
      if (b == basic.constEnd() || search::AddItiranRow(0, *b, nullptr) != 0 || h == holding.constEnd() ||
          search::ReadShelvingCodes(store::RecordBody(*h), codes) != 0) {
        ++done.dropped;
        continue;
      }
      store::SintyakuRecord r = unique[i];
      // Compared before the new place overwrites the old one, otherwise no move would be seen.
      if (r.placeFile != s.placeFile || r.placeRecord != s.placeRecord) ++done.moved;
      r.placeFile = static_cast<qint16>(s.placeFile);
      r.placeRecord = static_cast<qint16>(s.placeRecord);
      r.ndcClass = static_cast<qint16>(ClassDigitOf(codes.bunrui));
      r.shelvingCode = static_cast<qint16>(ShelfCodeOf(codes.betu));
      r.kindCode = static_cast<qint16>(KindCodeOf(codes.kind));
      out << r;
    }
    done.written = static_cast<int>(out.size());
    return out;
  });
  if (report) *report = done;
  return rc;
}

}  // namespace lx::kiosk
