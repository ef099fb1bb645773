#pragma once
// The register of items borrowed from other schools of the group: <lending root>\SOUGO\KARIUKE.txt
// (LendingPaths.h), CP932 text with CR LF, one line per item, fields joined by commas (values never hold a
// comma):
//   0 receiving number ("*" in front: deleted, the number stays taken)   1 receiving date yyyymmdd
//   2 material number of the borrowed item   3 JAN or ISBN   4 title   5 class number
//   6 lending school "<number>:<name>"   7 date due back to the lending school   8 due date for the user
// A line may carry more fields; they are kept. A request line of the start menu's messages has twelve:
//   9, 10 empty   11 the national bibliography number of the item ("全国書誌：" of the message)
//
// This file is the one owner of the register. Every change re-reads the whole register under the lock
// "kariuke", changes only its own line, and rewrites the file through a temporary file renamed over it.
// Lines are kept whole, whatever their number of fields and however many there are; blank lines, which hold
// nothing, are dropped. The rewritten register is ordered (stably) by the sort key of each line's number:
// number + 10000 written out, its characters 2 to 5 (four digits for numbers below 10000, so 10012 sorts as
// 0012). A new entry takes the highest number (1..9999) of the whole register, deleted lines included, plus
// one, so a number once given out is not given again and its item file (SougoFiles.h) cannot clash with an
// older one; only once 9999 is used does it take the first number no line uses.
#include <QList>
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::store::lending {

inline constexpr int kKariukeMaxNumber = 9999;

QString KariukeFolder(bool moved);  // <root>\SOUGO
QString KariukePath(bool moved);
// The headings of fields 0 to 9 over the register's grids: field 6, the other school, is headed `schoolHeading`
// ("貸出校" in the inter-library loan, "借受校" in the older lending program); field 9 is the loan mark.
QStringList KariukeHeadings(const QString& schoolHeading);

// An item to be borrowed, as a message between schools announces it.
struct KariukeRequest {
  QString date;            // yyyymmdd
  QString materialNumber;  // the lending school's registration number; empty: 6000000000 + receiving number
  QString jan;
  QString title;
  QString classNumber;
  QString schoolNumber;
  QString schoolName;
  QString nationalNumber;  // written as field 11
};

// Fields 1 to 8 of a register line, as the receiving window enters them.
struct KariukeItem {
  QString date;            // receiving date
  QString materialNumber;  // empty: 6000000000 + receiving number
  QString jan;
  QString title;
  QString classNumber;
  QString school;  // "<number>:<name>"
  QString dueBack;
  QString due;
};

// One register line split at every comma; `fields` is the whole line.
struct KariukeLine {
  QStringList fields;
  int number = 0;  // receiving number without the deletion mark; 0 when the line has none
  bool deleted = false;
  QString Field(int i) const { return i < fields.size() ? fields[i] : QString(); }
};

KariukeLine ParseKariukeLine(const QString& line);
// The register's sort key of a receiving number.
QString KariukeSortKey(int number);
// A typed value made safe for a field: commas full-width, line breaks blanks.
QString KariukeFieldText(QString value);

// Reads every non-blank line of the register. 0 read; -1 the register is missing.
int ReadKariukeRegister(bool moved, QList<KariukeLine>& lines);

// The number a new entry takes now; 1 when the register is missing, 0 when it is full.
int NextKariukeNumber(bool moved);

// Adds the request as a new line. The receiving number given, -1 when every number is taken,
// -2 when the register could not be written, -999 when the lock was not obtained (nothing written).
int AddKariukeEntry(frame::Session& session, bool moved, const KariukeRequest& request);

// Registers a received item: a new line with the next number and its item file. The number given; -1 full;
// -2 the register could not be written; -3 the material number cannot be a file name; -999 no lock.
// *material gets the material number used.
int RegisterKariukeItem(frame::Session& session, bool moved, const KariukeItem& item, QString* material = nullptr);
// Writes fields 1 to 8 of the line with this receiving number (its mark and further fields stay) and its
// item file. 0; -1 no such line; -2 not written; -3 unsafe material number; -999 no lock.
int UpdateKariukeItem(frame::Session& session, bool moved, int number, const KariukeItem& item);
// Marks the line deleted (its item file renamed to sumi<material>.txt) or takes the mark away (renamed
// back). 0; -1 no such line; -2 not written; -4 the item is on loan (it cannot be deleted); -999 no lock.
int SetKariukeDeleted(frame::Session& session, bool moved, int number, bool deleted);
// Removes the lines with these receiving numbers (the older lending program's deletion). The number of
// lines removed; -2 not written; -999 no lock.
int RemoveKariukeLines(frame::Session& session, bool moved, const QList<int>& numbers);

// The receiving number of a register line (its deletion mark aside); 0 when it has none.
int KariukeNumberOf(const QString& line);

}  // namespace lx::store::lending
