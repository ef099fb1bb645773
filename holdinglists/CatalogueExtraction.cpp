/*
 * Turns the catalogue window's request into test values and gathers the matching holdings as lists
 * of texts. BuildCatalogueSelection runs first, and either of the two runs then reads its result.
 * Both runs narrow the number range to candidate record places and hand them to ReadCandidates,
 * which reads the records, sets the price and builds the hits. The run by entry slots tests the
 * decoded texts there through HoldingTaken; the run by statistics records has tested codes
 * beforehand and lets its candidates through.
 */
#include "holdinglists/CatalogueExtraction.h"

#include <QMap>

#include <algorithm>

#include "holdinglists/ListReaders.h"
#include "holdinglists/ListText.h"
#include "holdinglists/PlaceRecords.h"
#include "platform/CommaText.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/StatisticsRecords.h"
#include "store/collection/SyosiRecords.h"

namespace lx::holdinglists {

using platform::FieldInt;

namespace {

QString ItemAt(const QStringList& items, int i) { return i >= 0 && i < items.size() ? items[i] : QString(); }

// Whether `entry` is one of the chosen entries of a kinds text ("--", or entries joined by "/"), compared as
// whole entries.
bool ChosenEntry(const QString& chosenText, const QString& entry) {
  if (chosenText == u"--") return false;
  const QStringList parts = chosenText.split(u'/');
  return parts.contains(entry);
}

}  // namespace

int BuildCatalogueSelection(const CatalogueRequest& r, CatalogueSelection& s) {
  if (r.numberOn && (r.startNumber.isEmpty() || r.endNumber.isEmpty())) return -1;
  s = CatalogueSelection{};
  s.modes = r.modes;
  s.budgetItems = r.budgetItems;
  s.kindItems = r.kindItems;
  s.acceptItems = r.acceptItems;
  const CatalogueModes& m = r.modes;

  const QString budget = ItemAt(r.budgetItems, r.budgetIndex);
  const QStringList budgetFields = platform::SplitCommaText(budget);
  // Index 0 means all budget items, and an entry that does not split into exactly two fields also
  // falls back to code 0. For "12,abc" the code is 12, and budgetText keeps the whole entry
  // because MatchBudgetItem compares it with whole list entries.
  s.budgetCode = r.budgetIndex <= 0 || budgetFields.size() != 2 ? 0 : FieldInt(budgetFields[0]);
  s.budgetText = s.budgetCode == 0 ? QStringLiteral("--") : budget;

  if (m.allKinds) {
    s.kindCode = -9;
  } else {
    // Entries 2 to 4 of the kind list have their own switches, so only an index from 5 on supplies
    // a code. If that code is 0 and no switch is set, nothing is chosen, and the run takes all
    // kinds rather than none.
    s.kindCode = m.kindIndex >= 5 ? FieldInt(ItemAt(r.kindItems, m.kindIndex)) : 0;
    if (s.kindCode == 0 && !m.tosyo && !m.av && !m.zassi) s.kindCode = -9;
  }
  if (s.kindCode == -9) {
    s.kindsText = QStringLiteral("--");
  } else {
    // Whole list entries are joined, since ChosenEntry splits this text at "/" and looks for a
    // whole entry.
    if (m.tosyo) s.kindsText += ItemAt(r.kindItems, 2);
    if (m.av) s.kindsText += u'/' + ItemAt(r.kindItems, 3);
    if (m.zassi) s.kindsText += u'/' + ItemAt(r.kindItems, 4);
    if (m.kindIndex >= 5) s.kindsText += u'/' + ItemAt(r.kindItems, m.kindIndex);
  }

  if (m.allAccept) {
    s.acceptCode = -9;
  } else {
    s.acceptCode = m.acceptIndex >= 3 ? FieldInt(ItemAt(r.acceptItems, m.acceptIndex)) : 0;
    if (s.acceptCode == 0 && !m.kounyuu) s.acceptCode = -9;
  }
  if (s.acceptCode == -9) {
    s.acceptsText = QStringLiteral("--");
  } else {
    if (m.kounyuu) s.acceptsText += ItemAt(r.acceptItems, 2);
    if (m.acceptIndex >= 3) s.acceptsText += u'/' + ItemAt(r.acceptItems, m.acceptIndex);
  }

  s.dateOn = r.dateOn;
  if (r.dateOn) {
    s.startDate = qMax(0, CheckDateText(r.startDate));
    s.endDate = qMax(0, CheckDateText(r.endDate));
  }
  if (r.numberOn) {
    s.start = FieldInt(r.startNumber);
    s.end = FieldInt(r.endNumber);
  } else {
    s.start = 1;
    s.end = r.lastNumber;
  }
  // A range entered as 500 to 100 is put in order. With the number switch off and lastNumber 0,
  // the range 1 to 0 becomes 0 to 1, and both runs then refuse it because start is 0.
  if (s.start > s.end) std::swap(s.start, s.end);
  return 0;
}

void SetCataloguePrice(int priceBasis, RecordFieldSet& f) {
  switch (priceBasis) {
    case 1: f.price = f.priceWithoutTax; break;
    case 2: f.price = f.priceWithTax; break;
    case 3: f.price = QStringLiteral("  "); break;
    default: f.price = f.listPrice; break;
  }
}

CatalogueHit MakeCatalogueHit(int materialNumber, const RecordFieldSet& f) {
  // Zeros pad the number, 123 giving "000123". The positions of these fields are used as plain
  // indexes by the key constants in CatalogueOrder.h and the column tables in CatalogueOutput.cpp,
  // so a field moved here must be moved there too.
  return {QStringLiteral("%1").arg(materialNumber, 6, 10, QLatin1Char('0')),
          f.title, f.series, f.volume, f.author, f.publisher, f.publicationYear, f.classification, f.bookSymbol,
          f.pages, f.size, f.listPrice, f.price, f.budgetItem, f.acceptDate, f.bookshop, f.acceptKind,
          f.materialKind, f.ledgerNumber, f.isbn};
}

// "12:abc" splits into code 12 and name "abc"; a text without a colon is all name and keeps code
// 0. The name is compared first, then the mode decides whether code, name or either counts.
int MatchBudgetItem(const CatalogueSelection& s, int mode, bool takeUnset, const QString& text) {
  int code = 0;
  QString name;
  const qsizetype colon = text.indexOf(u':');
  if (text.isEmpty()) name = QStringLiteral("--");
  else if (colon >= 0) { code = FieldInt(text.left(colon)); name = text.mid(colon + 1); }
  else name = text;

  bool matched = false;
  if (!text.isEmpty()) {
    if (s.budgetCode == 0 && !name.isEmpty()) {
      matched = true;
    } else if (code == 0 || mode == 1 || mode == 2) {
      auto namePart = [](const QString& entry) {
        const qsizetype c = entry.indexOf(u',');
        return c < 0 ? entry : entry.mid(c + 1);
      };
      // An exact name is tried first; only without one does an entry that merely contains the name
      // count. With one budget item chosen, both passes consider that entry alone.
      const bool all = s.budgetText == u"--";
      for (const QString& e : s.budgetItems)
        if ((all || e == s.budgetText) && namePart(e) == name) { matched = true; break; }
      if (!matched && !name.isEmpty())
        for (const QString& e : s.budgetItems)
          if ((all || e == s.budgetText) && e.contains(name)) { matched = true; break; }
    }
  }
  if (mode == 0) {
    // By code alone, a text without a code counts as unset even when it has a name.
    if (code == 0) return takeUnset ? 1 : 0;
    return s.budgetCode == 0 || s.budgetCode == code ? 1 : 0;
  }
  // Both: the code or the name. An item counts as unset only when it has no budget item at all; items of
  // other budget items are never taken as unset ones.
  if (mode == 2 && code > 0 && code == s.budgetCode) return 1;
  if (!matched) return takeUnset && text.isEmpty() ? 1 : 0;
  return 1;
}

int LookupKindName(const QStringList& kindItems, const QString& chosenText, const QString& text) {
  if (text.isEmpty() || text.contains(QStringLiteral("未設定"))) return -1;
  QString name = text;
  const qsizetype colon = text.indexOf(u':');
  if (colon >= 0) {
    if (FieldInt(text) == 0) return -1;
    name = text.mid(colon + 1);
  }
  // A whole-name match anywhere in the list wins over an earlier entry that merely contains the
  // name.
  const QString* found = nullptr;
  for (const QString& e : kindItems) {
    const qsizetype c = e.indexOf(u':');
    if ((c < 0 ? e : e.mid(c + 1)) == name) { found = &e; break; }
  }
  if (!found && !name.isEmpty())
    for (const QString& e : kindItems)
      if (e.contains(name)) { found = &e; break; }
  return found && ChosenEntry(chosenText, *found) ? 1 : 0;
}

namespace {

// Whether a kind field is taken (steps shared by the material and the acceptance kind).
bool KindTaken(QString& field, bool countsAsFirst, const QString& firstKind, int chosenCode, bool first,
               bool second, bool third, const QStringList& items, const QString& chosenText, bool takeUnset) {
  // The first kind is written into the record's own field, not a copy, so the change outlasts this
  // test.
  if (field.isEmpty() && countsAsFirst) field = firstKind;
  if (!field.isEmpty()) {
    const int c = FieldInt(field);
    if (c > 0 && (chosenCode == -9 || c == chosenCode || (c == 1 && first) || (c == 2 && second) ||
                  (c == 3 && third)))
      return true;
  }
  const int r = LookupKindName(items, chosenText, field);
  // "All kinds" takes every set kind, also one written by name only.
  if (chosenCode == -9 && r != -1) return true;
  return r == 1 || (r == -1 && takeUnset);
}

bool HoldingTaken(const CatalogueSelection& s, RecordFieldSet& f) {
  const CatalogueModes& m = s.modes;
  if (MatchBudgetItem(s, m.budgetMatch, m.takeUnset, f.budgetItem) != 1) return false;
  if (s.dateOn) {
    const int d = CheckDateText(f.acceptDate);
    // startDate is at least 0, so a record whose date check gives a negative result is left out
    // whenever the date switch is on.
    if (d < s.startDate || d > s.endDate) return false;
  }
  if (!m.takeWithdrawn && (f.status == u"除籍" || f.status == u"不明")) return false;
  if (!KindTaken(f.materialKind, m.switch71, QStringLiteral("1:図書"), s.kindCode, m.tosyo, m.av, m.zassi,
                 s.kindItems, s.kindsText, m.takeUnset))
    return false;
  return KindTaken(f.acceptKind, m.switch72, QStringLiteral("1:購入"), s.acceptCode, m.kounyuu, false, false,
                   s.acceptItems, s.acceptsText, m.takeUnset);
}

// The candidates' records: the holding record is decoded and tested, the basic record of those taken is
// added; the hits come in candidate order.
template <typename Test>
void ReadCandidates(const CatalogueSelection& s, const QList<RecordPlace>& candidates, Test test,
                    QList<CatalogueHit>& hits) {
  // Results are stored by candidate index, so the order in which places are visited does not
  // affect the order of the hits. A candidate that passes the test but gets no basic record keeps
  // `taken` false and yields no hit.
  QList<RecordFieldSet> fields(candidates.size());
  QList<bool> taken(candidates.size(), false);
  VisitPlaceRecords(
      candidates,
      [&](int i, QStringView text) {
        ParseHoldingFields(UnderscoreSeparators(text.toString()), fields[i]);
        return test(fields[i]);
      },
      [&](int i, QStringView text) {
        ParseBasicFields(UnderscoreSeparators(text.toString()), fields[i]);
        taken[i] = true;
      });
  for (int i = 0; i < candidates.size(); ++i) {
    if (!taken[i]) continue;
    SetCataloguePrice(s.modes.priceBasis, fields[i]);
    hits.append(MakeCatalogueHit(candidates[i].number, fields[i]));
  }
}

}  // namespace

int ExtractCatalogueByNumber(const CatalogueSelection& s, QList<CatalogueHit>& hits) {
  hits.clear();
  if (s.start == 0 || s.end == 0) return -2;
  QList<RecordPlace> candidates;
  bool tooLarge = false;
  QList<store::ZentorySlot> entries;
  // An entry file covers 1000 numbers, number n sitting in file (n - 1) / 1000. For 2500 that is
  // file 2, slot 499, which the inner loop turns back into 2 * 1000 + 499 + 1.
  for (int k = (s.start - 1) / 1000; k <= (s.end - 1) / 1000 && !tooLarge; ++k) {
    const int rc = store::ReadZentoryFile(k, entries);
    if (rc == -1 || rc == -3) continue;
    bool past = false;
    for (int m = 0; m < entries.size() && m < 1000; ++m) {
      const int state = entries[m].state;
      if (state < 1 || state > 3) continue;
      const int number = k * 1000 + m + 1;
      if (number < s.start) continue;
      // Numbers rise through slots and files, so the first used one past the end finishes the
      // whole search. As this test comes before the six-digit limit, the limit is met only when
      // s.end itself is above 999999.
      if (number > s.end) { past = true; break; }
      if (number > 999999) { tooLarge = true; break; }
      candidates.append({number, entries[m].placeFile, entries[m].placeRecord});
    }
    if (past) break;
  }
  ReadCandidates(s, candidates, [&s](RecordFieldSet& f) { return HoldingTaken(s, f); }, hits);
  return tooLarge ? -5 : int(hits.size());
}

int ExtractCatalogueByToukei(const CatalogueSelection& s, QList<CatalogueHit>& hits) {
  hits.clear();
  if (s.start == 0 || s.end == 0) return -1;
  const CatalogueModes& m = s.modes;
  QList<RecordPlace> candidates;
  QList<store::ZtoukeiRecord> records;
  for (int n : ListNumberedFiles(store::ZtoukeiFolder(), QStringLiteral("Ztoukei"))) {
    if (store::ReadZtoukeiFile(n, records) < -2) continue;
    for (int r = 0; r < records.size() && r < 1000; ++r) {
      const store::ZtoukeiRecord& z = records[r];
      if (z.materialNumber < s.start || z.materialNumber > s.end) continue;
      const int budget = qMin<int>(z.spendingCode, 50);
      // Codes above 100 count as unset, and an unset kind becomes 1 when its switch is on,
      // matching what KindTaken does with empty texts.
      int accept = z.acceptKind > 100 ? 0 : z.acceptKind;
      if (accept == 0 && m.switch72) accept = 1;
      int kind = z.kindCode > 100 ? 0 : z.kindCode;
      if (kind == 0 && m.switch71) kind = 1;
      // Parts above their limits, or a year outside 1950 to 2050, become 0. 2003, 4, 15 gives
      // 20030415, day 40 gives 20030400, and a year or month of 0 makes the whole date 0.
      const int year = z.acceptYear < 1950 || z.acceptYear > 2050 ? 0 : z.acceptYear;
      const int month = z.acceptMonth > 12 ? 0 : z.acceptMonth;
      const int day = z.acceptDay > 31 ? 0 : z.acceptDay;
      const int date = year > 0 && month > 0 ? year * 10000 + month * 100 + day : 0;
      if (!m.takeWithdrawn && (z.withdrawnCode == 1 || z.withdrawnCode == 2)) continue;
      if (s.dateOn && (date < s.startDate || date > s.endDate)) continue;
      const bool budgetOk = (budget == 0 && m.takeUnset) || (budget > 0 && (s.budgetCode == 0 || s.budgetCode == budget));
      // A kindCode of 0 means no further kind, so the > 0 checks keep an unset kind from matching
      // it.
      const bool kindOk = (kind == 0 && m.takeUnset) || (kind > 0 && s.kindCode == -9) ||
                          (s.kindCode > 0 && kind == s.kindCode) || (kind == 1 && m.tosyo) ||
                          (kind == 2 && m.av) || (kind == 3 && m.zassi);
      const bool acceptOk = (accept == 0 && m.takeUnset) || (accept > 0 && s.acceptCode == -9) ||
                            (s.acceptCode > 0 && accept == s.acceptCode) || (accept == 1 && m.kounyuu);
      if (budgetOk && kindOk && acceptOk) candidates.append({z.materialNumber, n, r});
    }
  }
  // Records come in file order, which need not be number order. File and position settle the order
  // when a number occurs twice.
  std::sort(candidates.begin(), candidates.end(), [](const RecordPlace& a, const RecordPlace& b) {
    return std::tie(a.number, a.placeFile, a.placeRecord) < std::tie(b.number, b.placeFile, b.placeRecord);
  });
  // The codes have already decided, so KindTaken does not run and empty kind texts are not filled
  // in here.
  ReadCandidates(s, candidates, [](RecordFieldSet&) { return true; }, hits);
  return int(hits.size());
}

}  // namespace lx::holdinglists
