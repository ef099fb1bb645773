#pragma once
// Items out now, as the lending summary keeps it (ckasi): one definition for every program that writes or
// checks the figure (the counters' start-up count check, the lending statistics' recount). An item is out
// while its lending record's lent flag is 1 (the record's owner knows 0 and 1 only), and a borrowed item
// while its loan file is in the loan folder (SougoFiles.h: finished files and the history files that
// returned loans leave there are not loans).
#include <QByteArray>
#include <QString>

namespace lx::store::lending {

// True for a lending record's lent flag that counts as an item out.
inline bool IsLentFlagOut(quint8 lentFlag) { return lentFlag == 1; }

// The items out among the records of one lending file's bytes (its first 1,000 records).
int ItemsOutOfKasiFile(const QByteArray& bytes);

// The current loans of borrowed items: one listing of the loan folder, no file read.
int CountSougoLoans(bool rootMoved);

}  // namespace lx::store::lending
