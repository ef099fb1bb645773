#pragma once
// The lending history read for the statistics rebuild: the month files of a school year (KirokuHistory.h)
// turned into extracted rows, one per history line, with the item's classification group and the user's
// grade and class looked up in the collection and the user files. The three recounts of the rebuild
// (StatisticsRebuild.h) count exactly these rows.
//
// Every file is read once: each month file whole, each entry file and each place file's holding and basic
// records once for all the rows that need them, each user file once per user.
#include <QString>
#include <QStringList>

#include <vector>

namespace lx::store::lending {

// The two filters of the rebuild window applied while a month file is read.
struct HistoryFilters {
  bool dropMalformed = true;  // "不正データを除去": lines holding "Ltourokuban", or of fewer than 3 or more than 4 fields
  bool dropNoUser = false;    // "ID不明データを除去": lines holding "Luserid", of fewer than 4 fields, or without a user
};

// Reads one month file (ReadHistoryMonthFile): the UTF-16LE lines (at most 399 characters each; the rest of
// a longer line is a further line) whose first character is 0..4, each with its line break; when no line
// qualifies, the whole file as text (byte-order mark, else CP932), which takes month files written in an
// 8-bit encoding. Then the filters. 0 read; -1 the file is missing or cannot be read (`kept` empty).
int ReadHistoryMonthFile(const QString& suitePath, const HistoryFilters& filters, QStringList& kept);

// One extracted row (the record grid of the rebuild window, columns 1..10).
struct ExtractedRow {
  QString kind;       // "0" return, "1" lend, "2" reservation, "3"/"4" lend/return of another library's book
  QString number;     // registration number as written
  QString date;       // yyyymmdd as written
  QString userId;     // only a ten-character ID, else empty
  int mainClass = 10; // classification group 0..10
  QString grade;      // the user's grade; "20" staff, "30" general user, "0" not placed; empty without a user
  QString klass;      // the user's class; "999" staff and general users, "0" not placed; empty without a user
  QString year, month, day;  // characters 1-4, 5-6, 7-8 of the date followed by "00000000"
};

// The kinds to extract: five characters "0"/"1" for the returns (kinds 0 and 10), lends, reservations, lends
// and returns of another library's book; a "0" drops that kind, any other kind is always kept.
QString KindSelection(bool returns, bool lends, bool reservations, bool otherLends, bool otherReturns);

// The rows of the raw lines (FillExtractionGrid): empty lines, lines of fewer than 3 fields and deselected
// kinds are left out.
std::vector<ExtractedRow> ExtractRows(const QStringList& rawLines, const QString& selection);

// The classification group of a record's units: the first "$b" field; "E" or "C" first gives 7, a "K" first
// is read as "0", otherwise the leading number / 100. -1 when there is no "$b" field or it is empty.
int ClassOfRecordUnits(const QString& units);

// The grade and class of a user ID (UserGradeAndClass): 0 a pupil whose file was read (codes 4 and 5, "1"
// when absent); 9 a pupil without a user file ("1", "1"); 20 staff; 30 a general user; -1 the ID is not ten
// characters; -2 it begins with another character (or cannot name a file).
int UserGradeAndClass(const QString& userId, QString& grade, QString& klass);

}  // namespace lx::store::lending
