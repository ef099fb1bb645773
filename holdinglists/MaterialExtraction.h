#pragma once
// The material list's provisional extraction: the materials of a range of entry blocks (entry mode, every
// slot of the blocks) or of a registration-number range (number mode, the slots of the range), each built
// into its material line unless a condition leaves it out (MaterialRows.h). Block k holds the numbers
// k * 1000 + 1 to k * 1000 + 1000. Every entry file and every record file is read once, whole.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "holdinglists/ListLookup.h"
#include "holdinglists/MaterialRows.h"

namespace lx::holdinglists {

// The conditions of one run, as the panel held them when it started.
struct MaterialRun {
  int kinds = 111;
  QString budgetCode = QStringLiteral("0");
  QString budgetName = QStringLiteral("--");
  int budgetMatch = 0;
  int priceBasis = 0;        // recorded for later additions; selects no field
  int withdrawnRule = 0;     // 1: withdrawn and missing materials are left out
  bool takeUnknown = false;
  ExtractCriteria criteria;
};

// The "other" conditions of the panel's list, lines "<index>,<code>,<name>" or "<index>,<from>,<to>": index
// 0 classification, 1 acceptance year and 9 publication year ranges (to raised to from), 2 acceptance kind,
// 3 separate shelving, 4 bookshop, 5 subject, 6 shelf, 7 size category, 8 loan code. Lines of two fields or
// fewer are passed over; a later line of an index replaces an earlier one.
ExtractCriteria CriteriaFromConditions(const QStringList& conditionLines);

// Appends the lines of the eligible materials of entry blocks first..last to `lines`. Mode 0 takes whole
// blocks; mode 1 only the numbers rangeStart..rangeEnd (reading stops at the first number beyond). Slots of
// state 1, 2 (withdrawn) and 3 (missing) are taken, the last two not under withdrawn rule 1; materials whose
// records cannot be read are passed over, as are missing or unreadable entry files. `blockDone` (optional)
// is called after each block's entry file. Returns the number of lines appended.
int LoadEntryRange(int mode, int first, int last, int rangeStart, int rangeEnd, const MaterialRun& run,
                          QStringList& lines, const std::function<void()>& blockDone = {});

// Appends the lines of materials the user added (mode 1 of BuildMaterialRow) to `lines`: each one whose basic
// record was read, filtered by the kinds and budget item of `run`, with the state mark of `states[i]` (the
// slot state of its number; when `states` is empty, that of the found material). The number appended.
int AppendAddedMaterials(const QList<FoundMaterial>& found, const MaterialRun& run, QStringList& lines,
                         const QList<int>& states = {});

}  // namespace lx::holdinglists
