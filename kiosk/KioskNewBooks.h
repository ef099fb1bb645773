#pragma once
// The kiosk's new arrivals: the registration's list \LXBASEDAT\新着.lxi read and counted by class, by
// separate shelf and for audio-visual material, the books of one class for the result list, and the
// rebuild that drops records of materials no longer there, keeps one record per material and takes each
// material's current place and codes.
//
// New-arrivals line, one per record in file order: index (6 digits), material number (6), place file (4),
// place record (4), "C" class digit (2) "/", "B" shelf code (2) "/", "S" kind code (2) "/", each followed
// by ",": "000002,001234,0001,0234,C09/,B00/,S00/,".
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

#include "frame/Session.h"

namespace lx::kiosk {

// The class digit of a class number: 0-9, 10 when empty or out of range ("K" counts as 0, "E" as 726 and
// "C" as 756, so picture books count in class 7).
int ClassDigitOf(const QString& classNumber);
// A shelf code or a kind code: its integer value, 0 when empty, below 0 or 1000 and above.
int ShelfCodeOf(const QString& code);
int KindCodeOf(const QString& code);

// The fifteen counts: 0-9 per class digit, 10-13 per shelf code 1-4, 14 audio-visual material (kind 2).
inline constexpr int kNewBookCounts = 15;
struct NewBooks {
  QStringList lines;
  std::array<int, kNewBookCounts> counts{};
};
// The class key of count 0-14 (",C09/", ",B01/", ",S02/").
QString NewBooksClassKey(int count);
// Reads and counts the list (LoadSintyakuByClass): the number of records read, -1 when the file is missing
// or unreadable (the lines and counts are then left as they were). Reading stops after 1,000,000 records.
int LoadSintyakuByClass(NewBooks& books);

// The books of one class key for the result list: columns 1-9 of each line whose place (the list's, not the
// material's current one) holds a basic record with a title, in the list's order; record files read in bulk.
QList<QStringList> NewBooksOfClass(const NewBooks& books, const QString& classKey);

// What a rebuild did.
struct SintyakuRebuild {
  int read = 0;        // records in the file
  int duplicates = 0;  // further records of a material already listed
  int dropped = 0;     // materials without a place, a titled basic record or a holding record
  int moved = 0;       // records that took the material's new place
  int written = 0;
};
// RebuildSintyaku: under the list's lock, read to write (appends of the registration meanwhile wait), sorted
// by material number, one record per material, each with its current place and codes, written through a
// temporary file. 0 written; -1 the list is missing or unreadable, or could not be written (it stays as it
// was); -999 the lock was not obtained.
int RebuildSintyaku(frame::Session& session, SintyakuRebuild* report = nullptr);

}  // namespace lx::kiosk
