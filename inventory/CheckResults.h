#pragma once
// The result processing of a finished check: the tally of a medium against its range with the list of
// items not scanned, the comparison of that list with a previous check's, and the merge of further media's
// scans into the first. Entries of the lists are "<material number>,<place file>,<place record>".
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "inventory/CheckMedium.h"
#include "inventory/ScanRules.h"

namespace lx::tenken {

// One set of figures on the result panel.
struct ResultFigures {
  TallyFigures t;
  QString makeDate, lastCheck;
  int total = 0;  // 蔵書総数: items to check (current) or the held total (previous)
  bool computed = false;
};

// The material number of an entry, 0 when it has none.
int EntryNumber(const QString& entry);

class CheckResults {
 public:
  // Tallies every block of the drive's block list; `entries` gets "N,LX4TENKEN.N". 0; -1 no block list;
  // -2 empty block list.
  int Tally(CheckMedium& medium, DriveRole role, QStringList& entries, ResultFigures& figures,
            QStringList& missing);
  // Kind 0 consecutive missing, 1 missing this time only, 2 found this time. Fills the working list and
  // gives its length; matching is by number. `progress` (when given) hears how many entries of the outer list
  // are done, every kCompareProgressStep entries and once at the end with the list's length.
  using CompareProgress = std::function<void(int done, int total)>;
  static constexpr int kCompareProgressStep = 1000;
  int Compare(int kind, const CompareProgress& progress = {});
  // Merges block N of the merge drive into the tally drive's block: records not checked there take the
  // merge medium's check mark. The count taken over; -1 / -2 the tally / merge block unreadable; -3 the
  // tally block could not be rewritten.
  static int MergeCheckBlock(CheckMedium& medium, int block);

  QStringList currentMissing, previousMissing, working;
  std::array<int, 3> comparisonCounts{};
  int processing = 0;
};

}  // namespace lx::tenken
