#pragma once
// The school's new-arrivals list \LXBASEDAT\新着.lxi as the holdings lists show and edit it (the file's
// records and its owner routines are store/registration/RegistrationLists.h).
//
// New-arrivals line (SintyakuLine), 14 comma fields: 0 registration number (six digits), 1 title, 2 series,
// 3 classification, 4 publication year, 5 acceptance date (yyyy/mm/dd), 6 place file, 7 place record, 8 class
// code, 9 separate-shelving code, 10 material-kind code, 11 title reading, 12 author, 13 publisher. Commas in
// the texts are "，" (1, 2, 11, 12) or ";" (3, 4, 5); blanks are "_".
// Add line (NbookAddLine), 11 fields: registration number (no leading zeros), then fields 1-10 as above.
//
// The editor's grid: 5010 rows of 12 cells; cell 0 the running number ("*" in front when marked), cells 1-11
// fields 0-10 of a line. A row whose cell 0 is empty is blank. At most 5000 rows are filled from the sorted
// list; entries beyond them are kept aside and saved with the rows, so a save never drops what was not shown.
#include <QList>
#include <QString>
#include <QStringList>

#include "frame/Session.h"
#include "holdinglists/ListLookup.h"
#include "store/registration/RegistrationLists.h"

namespace lx::holdinglists {

inline constexpr int kNbookGridRows = 5010;
inline constexpr int kNbookGridColumns = 12;
inline constexpr int kNbookShownRows = 5000;
inline const QString kNbookOverflowText =
    QStringLiteral("新着データがオーバーフローしました。\n5000件を超える新着データは表示できません！");
// The eight orders of the sort box; even ascending, odd descending.
inline const QStringList kNbookOrders = {
    QStringLiteral("登録番号・昇順"),     QStringLiteral("登録番号・降順"), QStringLiteral("受入年月日・古い順"),
    QStringLiteral("受入年月日・新しい順"), QStringLiteral("出版年・古い順"), QStringLiteral("出版年・新しい順"),
    QStringLiteral("分類番号・昇順"),     QStringLiteral("分類番号・降順")};

// The class code (kind 0), separate-shelving code (1) or material-kind code (2) of a holding record's text:
// kind 0 of an empty text 10, of "E…"/"C…" 7, of "K<d>…" d, else the first digit (0 for another character);
// kinds 1 and 2 the number before the first ":" (0 without one or for an empty text).
int CodeFromHoldingText(int kind, const QString& text);
// The registration-number field: the material number plus 1000000 without its first digit.
QString SintyakuNumberText(int materialNumber);
QString MakeSintyakuLine(const store::SintyakuRecord& r, const RecordFieldSet& f);
QString MakeNbookAddLine(const FoundMaterial& m);
// The record a grid row or a line stands for (material number from field 0, place and codes from 6-10).
store::SintyakuRecord RecordOfFields(const QStringList& fields);

// The list as last loaded: its lines, and every record the file held then.
struct SintyakuListState {
  QStringList lines;
  QList<store::SintyakuRecord> loadedRecords;
};
// Loads the file: one line per record whose basic record was read and has a title (a record whose holding
// record cannot be read gets empty holding fields). The number of lines; 0 for a missing or unreadable file.
int LoadSintyakuList(SintyakuListState& state);
// The sorted list of order 0-7 (another order sorts as 0): "<key>,<line>" items ascending, where the key is
// field 0, 5, 4 or 3 of the line; equal keys are ordered by the rest of the line.
QStringList SortSintyakuList(const QStringList& lines, int order);
inline bool OrderDescending(int order) { return order % 2 == 1; }

struct NbookGrid {
  QList<QStringList> rows = QList<QStringList>(kNbookGridRows, QStringList(kNbookGridColumns));
  QStringList notShown;  // lines of the sorted list beyond the 5000 shown rows, in the order they would follow
  int FilledRows() const;
};

// Fills the grid from the sorted list, from its first item or (descending) from its last. True when more
// than 5000 items were there (the rest is kept aside).
bool ShowSintyakuGrid(const QStringList& sorted, bool descending, NbookGrid& grid);
// Toggles the mark of a filled row.
void ToggleNbookMark(NbookGrid& grid, int row);
// Blanks every marked row; the number of filled rows left.
int DeleteMarkedRows(NbookGrid& grid);
// Blanks every row and drops what was kept aside.
void DeleteAllRows(NbookGrid& grid);
// On a grid shown in order 0: marks and blanks every row whose registration number equals the next
// entry's (rows, then the entries kept aside); the number of filled rows left.
int RemoveDuplicateRows(NbookGrid& grid);
// On a grid shown in order 3: keeps the first `count` entries and blanks the rest; the filled rows left.
int KeepNewestRows(NbookGrid& grid, int count);
// Puts add lines (11 fields or more; shorter ones are dropped) into blank rows only, from the first blank
// row on, never over a filled one. The lines put in are removed from `lines`; those that found no blank row
// stay there. The number put in.
int AddLinesToGrid(NbookGrid& grid, QStringList& lines);

// The records of the filled rows in grid order, then those kept aside.
QList<store::SintyakuRecord> GridRecords(const NbookGrid& grid);
// Saves the grid as the new-arrivals file under its lock, keeping entries that other terminals appended
// since the list was loaded (after the grid's). The codes of store::SaveSintyakuList.
int SaveSintyakuGrid(frame::Session& session, const NbookGrid& grid, SintyakuListState& state);

// Appends the usable entries of the previous version's new-arrivals file (8-byte records, the material
// number in bytes 0-3) to the list under its lock: numbers found in the entry slots whose holding record is
// read and that are neither withdrawn nor missing. The number appended; -1 the list could not be written
// (nothing appended); -2 the older file cannot be read; -3 it is larger than kMaxOldSintyakuBytes (nothing
// appended); -999 the list's lock was not obtained.
// The file is chosen from anywhere (any name, any size): past 8 MB, more entries than there are material
// numbers, it is no new-arrivals file and is refused, and only a plain file is read (a device or a pipe is
// one that cannot be read); the entries are looked up a block at a time.
inline constexpr qint64 kMaxOldSintyakuBytes = qint64(8) << 20;
int ConvertOldSintyaku(frame::Session& session, const QString& nativePath);
// The message of a conversion's result.
QString SintyakuAddedText(int result);

}  // namespace lx::holdinglists
