#pragma once
// Making a check medium from the collection: the range scan and lent count of the preparation, the check
// records derived from each item's entry slot, holding record and lending record, and the base file and
// block list of a new medium (CheckMedium.h for the files). The collection is read without locks, each
// file once and whole.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "inventory/CheckRecord.h"

namespace lx::tenken {

// A number is in range when start <= n <= end; a start or end of 0 or less is no bound on that side.
bool InCheckRange(int n, int start, int end);

// Registered slots in range: state neither 0 nor 4 and a record place. Fills `blocks` with every entry
// file holding one (ascending) and raises `lastNumber` to the highest number counted.
int ScanCheckRange(int start, int end, QList<int>& blocks, int& lastNumber);
// Lent items in range: lending records whose lent flag is set, counted by the number their place file
// names. Place files that are missing are not created and count nothing.
int CountLentInRange(bool lendingMoved, int start, int end);

// Holding-record tags into a check record (p, u, Y, q, y, B, R, r, U, Z, b).
void ParseHoldingTags(const QString& text, CheckRecord& r);
// Tag u: "2015/4/1" or "2015.04.01" sets year 2015 and month 4; nothing is set unless the year is
// 1950..2050 and the month 0..12.
void ParseAcceptDate(const QString& value, CheckRecord& r);
int ClassGroupOf(const QString& value);
int LocationOf(const QString& value);
// 0, then 1 without an acceptance date, 2 without a budget item, 3 without a class (the last that holds).
int ProvisionalOf(const CheckRecord& r);

// The values of a new medium's base file.
struct CreationValues {
  QString startDate;       // yyyy/mm/dd
  QString schoolNumber;
  QString schoolName;      // a comma becomes a full-width comma, so that line 1 keeps its three fields
  QString barcodeFormat;   // the eight values joined with ","; empty when the settings have none
  QString startText, endText;
  int lastNumber = 0;
  int registeredTotal = 0;
  int toCheck = 0;
  int lentTotal = 0;
};
QStringList CheckBaseLines(const CreationValues& v);

// True when the block file of at least one listed block is on the drive.
bool AnyBlockFileExists(QChar drive, const QList<int>& blocks);
// Writes tenkenbase.txt (six lines). 0 written; -1 failed.
int WriteNewCheckBase(QChar drive, const CreationValues& v);
// Writes tenkenentory.txt when the list is not empty. 0 written (or nothing to write); -1 failed.
int SaveEntoryList(QChar drive, const QList<int>& blocks);

// Writes a blank block file for every listed block, then fills each with the records of the registered
// slots in range. `progress` is called once per block in each phase. The number of records written;
// -2 a block file could not be written (the blank phase stops before any record is filled).
int CreateCheckBlocks(QChar drive, bool lendingMoved, int start, int end, const QList<int>& blocks,
                      const std::function<void()>& progress = {});
// The check records of one entry file for the numbers in range (the rest blank); `count` gets the number
// filled.
CheckBlock BuildCheckBlock(int entryFile, bool lendingMoved, int start, int end, int& count);

}  // namespace lx::tenken
