#pragma once
// The register of the school's own items lent to other schools: <lending root>\SOUGO\KASIDASI.txt, CP932 text
// with CR LF, one line per loan, eleven fields joined by commas (values never hold a comma):
//   0 record number ("*" in front: deleted)   1 loan number   2 item barcode   3 title   4 class number
//   5 borrowing school   6 lending date   7 due date   8 status ("貸出中", "返却/<yyyy/mm/dd>")   9 remarks
//   10 spare (kept as found)
// This file is the one owner of the register. Every change re-reads it under the lock "sougokasidasi",
// changes only its own line and rewrites the file through a temporary file renamed over it; lines are kept
// whole and ordered (stably) by the sort key of their record numbers (KariukeSortKey). A new loan takes the
// highest record number and the highest loan number of the whole register plus one, deleted lines included,
// so two terminals never give one number twice.
#include <QList>
#include <QString>
#include <QStringList>

#include "frame/Session.h"
#include "store/lending/KariukeFile.h"

namespace lx::store::lending {

QString SougoKasidasiPath(bool moved);
// The headings of fields 0 to 9 over the register's grid.
QStringList SougoKasidasiHeadings();

// Fields 2 to 9 of a loan line.
struct SougoKasidasiEntry {
  QString barcode, title, classNumber, school, lendDate, dueDate, status, remarks;
};

// Every non-blank line (KariukeLine: fields, record number, deletion mark). 0; -1 the register is missing.
int ReadSougoKasidasi(bool moved, QList<KariukeLine>& lines);
// The loan number a new loan takes now.
int NextSougoKasiNumber(bool moved);
// A new loan: the record number given (> 0); -2 not written; -999 no lock. *loanNumber gets the loan number.
int AddSougoKasidasi(frame::Session& session, bool moved, const SougoKasidasiEntry& entry, int* loanNumber = nullptr);
// Fields 2 to 9 of the line with this record number. 0; -1 no such line; -2 not written; -999 no lock.
int UpdateSougoKasidasi(frame::Session& session, bool moved, int recordNumber, const SougoKasidasiEntry& entry);
// Marks the line deleted or takes the mark away. 0; -1 no such line; -2 not written; -999 no lock.
int SetSougoKasidasiDeleted(frame::Session& session, bool moved, int recordNumber, bool deleted);

}  // namespace lx::store::lending
