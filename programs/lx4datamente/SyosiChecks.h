#pragma once
// The four checks of the bibliographic data check: every basic record (BSYOSI<f>) compared with its own
// place stamp and material number and with the two entry files that point at each other (ZENTORY: material
// number -> record place; SENTORY: record place -> material number). Each finding is one line of the check
// list, fields separated by commas:
//
//   ZN  SnoZN,<file>,<record>,<number>,<suggested number>        the record has no number (below 1)
//   FD  SnoZE,<file>,<record>,<number>                           the record has no place stamp
//   SE  SneqZN,<file>,<record>,<record's number>,<SENTORY value> the place entry disagrees with the record
//   ZE  HKhuiZE,<file>,<record>,<number>,/erZ/<pf>-<pr>          a discarded record whose number keeps a place
//       SerZE,<file>,<record>,<number>,/erS/<sf>-<sr>            a bad place stamp (-1-1: none)
//       ZnoZE,<file>,<record>,<number>,/erZ/<pf>-<pr>            no entry slot can be read for the number
//       FDhuiZE,<file>,<record>,<number>,/erZ/<pf>-<pr>          the number's entry slot points elsewhere
//
// <file>,<record> is the record's position; <pf>-<pr> the record's place (its stamp, or its position when the
// stamp is bad). The checks read, never write: a missing entry or place file is read as empty, not created.
// Every file is read once, whole: each basic file, each place file, each entry file and (for the suggested
// numbers) each holding file at most once per check.
#include <QString>
#include <QStringList>

#include <functional>

namespace lx::datamente {

enum class CheckKind { ZN = 0, ZE = 1, FD = 2 };

// Progress of a check: records done, out of `total` (1000 per basic file).
using CheckProgress = std::function<void(int done, int total)>;

// What the checks work out of one basic record's text (the units up to the first zero unit).
struct RecordFacts {
  bool inUse = false;       // the text holds ",$"
  bool hasStamp = false;    // a head before the first ",$" that holds "/"
  int stampFile = -1;       // the stamp's values (-1 -1 without a stamp)
  int stampRecord = -1;
  bool discarded = false;   // ",$U9"
  int number = 0;           // the ",$v" value, 0 without one
  bool hasNumberTag = false;
};
RecordFacts ExamineRecord(const QString& text);

// A decimal value as the checks read it: optional blanks, a sign and digits; 0 without digits.
int DecimalValue(const QString& text);
// The ",$v" value of a text as the checks read it: the at most 20 characters after the tag, cut before their
// first comma. `found` tells whether the tag is there.
int NumberField(const QString& text, bool* found = nullptr);

// The record checks (ZN, ZE, FD) and the place-entry check (SE): the finding lines in scan order.
QStringList CheckSyosiRecords(CheckKind kind, const CheckProgress& progress = {});
QStringList CheckSentoryAgainstBsyosi(const CheckProgress& progress = {});

}  // namespace lx::datamente
