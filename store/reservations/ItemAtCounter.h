#pragma once
// What the counter reads of an item's collection records at a record place (file number, record index): the
// holding record's title, material number and duplicate-copy numbers, the place slot's material number and
// the basic record's classification. Read only; no lock.
#include <QString>

namespace lx::store::reservations {

struct HoldingAtCounter {
  QString title;            // a leading "1"/"2" shown as "_"; "書誌情報なし" when the record has none; the
                            // hidden title when titles are hidden and there is one
  int materialNumber = 0;   // $v
  int copyGroup = 0;        // $R (0 when absent)
  int copyNumber = 0;       // $r (0 when absent)
};

// Reads the holding record at the place. 0; -1 the holding file is missing; -3 it cannot be read.
int ReadLsyosiTitleAtCounter(int placeFile, int placeRecord, bool hideTitles, HoldingAtCounter& out);
// The material number that uses the place, 0 when the place is free or cannot be read.
int ReadSentorySlotAtCounter(int placeFile, int placeRecord);

// The classification group of a classification text: its first character's code less that of "0" (a digit
// gives its value, "A1" 17); "E" or "C" 7; "K" with a second character, that character's code less "0";
// empty 10. Groups outside 0..9 count as unknown where the group is used.
int ClassificationGroup(const QString& classification);
// Reads the basic record at the place: the first field beginning "$b", six characters from its third, is the
// classification; *group gets its group, and *classification the text when the group is below 10.
// 0; -1 the basic file is missing; -2 it cannot be read.
int ReadBsyosiClassAtCounter(int placeFile, int placeRecord, QString* classification, int* group);

}  // namespace lx::store::reservations
