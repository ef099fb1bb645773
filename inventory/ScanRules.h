#pragma once
// The rules of one scan at the shelves: what a scanned text stands for, and which cautions the record of
// the scanned number raises.
#include <QString>

#include <array>

#include "inventory/CheckMedium.h"

namespace lx::tenken {

// The value of a scanned text's leading digits (0 without any), read up to nine significant digits.
int LeadingScanNumber(const QString& text);

// "mmf" wrong identification code, "mmt" wrong number of digits, "oth" another school's item; otherwise
// the registration-number text (a short text keyed in by hand stands as it is).
QString ParseCheckBarcode(const QString& text, const CheckBase& base);

// The caution text ("未登録／" …) and log tags ("mitou/" …) of the items whose key lock is on and whose
// flag is set, in their fixed order.
void BuildCautionText(const CautionFlags& flags, const std::array<bool, 8>& keyLock, QString& text, QString& tags);

// The running counts of a medium, from its block records.
struct TallyFigures {
  int held = 0, lent = 0, checked = 0, anomalies = 0, provisional = 0, withdrawn = 0, unregistered = 0;
  int checkedHeld = 0, checkedLent = 0, checkedUnregistered = 0, checkedProvisional = 0, checkedWithdrawn = 0;
  std::array<int, 3> locationTotal{}, locationChecked{};  // open shelves, closed stacks, subject rooms
};
// Adds block N's records; appends "<number>,<place file>,<place record>" of every held item not checked.
void TallyCheckBlock(const CheckBlock& block, int blockNumber, TallyFigures& t, QStringList* missing);

}  // namespace lx::tenken
