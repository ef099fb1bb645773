#pragma once
// The rebuild of every statistics record (ZTOUKEI\Ztoukei<n>) from the basic and holding records, with
// the lists of items whose class, cost item, acceptance date or material number is unknown, and the
// control record's last number and collection total.
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/Session.h"
#include "store/collection/CollectionLayout.h"

namespace lx::ztksyuukei {

// An acceptance date ("2011/3/31", "2011.03.31", "20110331", "2011/4" as the 31st). Returns the school
// year, 0 below 1950 or above 2050; year, month and day are set only when month and day are valid.
int ParseAcceptDate(const QString& text, int& year, int& month, int& day);
// The code of the first line of a code table whose name matches (equal, begins with, contains, or the
// other way round, in five passes), 0 when none does.
int LookupCodeByName(const QStringList& tableLines, const QString& name);

struct RebuildTables {
  QStringList himoku, siryou, syubetu, mise;
  bool defaultKindBook = true;         // 未設定の資料種別を「図書」とする
  bool defaultAcceptPurchase = true;   // 未設定の受入種別を「購入」とする
};

// One item: false when it is left out (no fields, ",$U9" or ",$U4" in either record).
struct ItemOutcome {
  store::ZtoukeiRecord record;
  int schoolYear = 0;
  bool numberError = false;  // ",$v" present with a value below 1
};
bool BuildStatisticsRecord(const QString& basicText, const QString& holdingText, const RebuildTables& tables,
                           ItemOutcome& out);

struct RebuildResult {
  int total = 0;    // items stored
  int highest = 0;  // highest material number stored
  QStringList bunruiUnknown, himokuUnknown, ukeireUnknown, numberErrors;
  QStringList problems;  // files that could not be read or written, one line each
  int ebaseResult = 0;   // WriteRetallyEbase
  store::EbaseRecord ebase;  // the control record as it stands afterwards
};

using RebuildProgress = std::function<void(int done, int of)>;

// The whole rebuild. Each file pair is read and its statistics file written under the lock "ztoukei<n>",
// so a registration on another terminal lands either before the read or after the write.
RebuildResult RebuildZtoukeiFiles(frame::Session& session, const RebuildTables& tables,
                                  const RebuildProgress& progress = {});

// Under "ebase": the last material number raised to `highest` (never lowered) and the collection total at
// bytes 8-11; the other bytes as stored. 0 written; -1 \LXBASEDAT missing; -2 Ebase missing; -3 cannot be
// read or written; -4 lock refused.
int WriteRetallyEbase(frame::Session& session, int highest, int total, store::EbaseRecord& out);

// The six-digit line of a material number.
inline QString SixDigits(int n) { return QString::number(n % 1000000).rightJustified(6, u'0'); }

}  // namespace lx::ztksyuukei
