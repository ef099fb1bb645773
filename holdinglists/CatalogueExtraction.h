#pragma once
// The holdings catalogue (蔵書目録): the materials of a number range, optionally of an acceptance-date range,
// of one budget item or all, of the chosen material and acceptance kinds, taken or not when withdrawn or
// missing. Two ways read the collection:
//   through the entry slots: every used slot of the range, its holding record tested on its texts (budget
//     item by code, name or both; kinds by code or by name against the code tables);
//   through the statistics records: every 20-byte record tested on its codes; only the hits' records are read.
// Both give the hits in ascending registration-number order. Every entry, statistics and record file is read
// once, whole.
#include <QList>
#include <QString>
#include <QStringList>

#include "holdinglists/CatalogueSettings.h"
#include "holdinglists/RecordFields.h"

namespace lx::holdinglists {

// What the catalogue window holds when a run starts.
struct CatalogueRequest {
  bool numberOn = false;
  QString startNumber, endNumber;
  bool dateOn = false;
  QString startDate, endDate;
  int lastNumber = 0;           // of the control record, the range when the number switch is off
  QStringList budgetItems;      // the catalogue-kind choice: "通算目録（全費目）", then "<code>,<name>"
  int budgetIndex = 0;
  QStringList kindItems;        // "全資料", separator, SIRYOU.csv lines
  QStringList acceptItems;      // "全種別", separator, SYUBETU.csv lines
  CatalogueModes modes;
};

// The values one run tests.
struct CatalogueSelection {
  int start = 0, end = 0;
  bool dateOn = false;
  int startDate = 0, endDate = 0;
  int budgetCode = 0;
  QString budgetText;           // "--" for all
  int kindCode = -9;            // -9 all, else the further kind's code (0 none)
  QString kindsText;            // "--" for all, else the chosen entries joined by "/"
  int acceptCode = -9;
  QString acceptsText;
  QStringList budgetItems, kindItems, acceptItems;
  CatalogueModes modes;
};

// The selection values of a run. -1 when the number switch is on and a number field is empty.
int BuildCatalogueSelection(const CatalogueRequest& request, CatalogueSelection& selection);

// One hit: field 0 the registration number in six digits, then title, series, volume, author, publisher,
// publication year, classification, book symbol, pages, size, list price, price, budget item, acceptance
// date, bookshop, acceptance kind, material kind, ledger number, ISBN (the grid's columns 1 to 20).
using CatalogueHit = QStringList;
inline constexpr int kCatalogueHitFields = 20;
CatalogueHit MakeCatalogueHit(int materialNumber, const RecordFieldSet& fields);
// Sets fields.price by the price basis (0 list price, 1 without tax, 2 with tax, 3 two blanks).
void SetCataloguePrice(int priceBasis, RecordFieldSet& fields);

// The runs. The hit count, or: -2 (entry slots) / -1 (statistics records) a range end of 0; -5 a number of
// more than six digits met in the range (entry slots; the hits before it are kept).
int ExtractCatalogueByNumber(const CatalogueSelection& selection, QList<CatalogueHit>& hits);
int ExtractCatalogueByToukei(const CatalogueSelection& selection, QList<CatalogueHit>& hits);

// 1 take, 0 skip: a holding record's budget item text under the matching mode (0 code, 1 name, 2 both).
int MatchBudgetItem(const CatalogueSelection& selection, int mode, bool takeUnset, const QString& budgetItem);
// A kind text found by name in a kind list: 1 among the chosen kinds, 0 not, -1 the kind is unset.
int LookupKindName(const QStringList& kindItems, const QString& chosenText, const QString& kindText);

}  // namespace lx::holdinglists
