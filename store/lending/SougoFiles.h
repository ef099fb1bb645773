#pragma once
// The files of one borrowed item, beside the register (KariukeFile.h), all CP932 text with CR LF:
//
//   <lending root>\SOUGO\<material>.txt       item file: the nine fields of the item's register line, one a
//                                               line; renamed to sumi<material>.txt once the item has gone
//                                               back to the lending school (its line deleted)
//   <lending root>\KASIDASI\SOUGO\<material>.txt
//                                               loan file: present exactly while the item is lent to one of the
//                                               school's users; renamed to <material>-<yyyymmddhhmmss>.txt at
//                                               the return, which keeps it as the history of the loan
//
// A loan file comes in two forms, both read here:
//   ten lines (lx4sougo):  material, receiving number, "1", "0", user ID, user text, user kind,
//                          date due back to the lending school, lend date yyyy/mm/dd, due date
//   nine lines (lx4sougokk): material, "1", "0", user ID, user text, user kind, date due back,
//                          lend date yyyymmdd, due date
// A file of any other shape still means "on loan" but names no user.
//
// A material number comes from a scan, a register line or a hand-off file: it becomes a file name only when
// platform::IsSafeName accepts it. A loan file is created exclusively: an item already on loan is refused,
// never overwritten.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace lx::store::lending {

enum class SougoLoanForm { kTen, kNine, kOther };

struct SougoLoan {
  SougoLoanForm form = SougoLoanForm::kOther;
  QString materialNumber;
  QString receivingNumber;  // ten-line form only
  QString userId;
  QString userText;
  QString userKind;  // "1" pupil, "2" staff, "3" general user
  QString dueBack;   // date due back to the lending school
  QString lendDate;  // yyyymmdd (whatever the form wrote)
  QString dueDate;
  QString fileName;  // name of the loan file in its folder
};

QString SougoItemPath(bool moved, const QString& materialNumber);  // empty when the name is unsafe
QString SougoLoanPath(bool moved, const QString& materialNumber);  // empty when the name is unsafe

// Writes the item file of a register line (its first nine fields). 0 when the file exists afterwards, -1 else.
int WriteSougoItemFile(bool moved, const QStringList& fields);
// The item file's lines. 0 read; -1 missing or unsafe name.
int ReadSougoItemFile(bool moved, const QString& materialNumber, QStringList& lines);
// The title (line 5) of a borrowed item; empty when the item file is missing or has fewer than six lines.
QString ReadSougoItemTitle(bool moved, const QString& materialNumber);
// finished: <material>.txt -> sumi<material>.txt; else back. 0 renamed or nothing to rename; -1 failed.
int RenameSougoItemFile(bool moved, const QString& materialNumber, bool finished);

// The user kind a user ID stands for: "2" staff, "3" general user, "1" anything else.
QString SougoUserKind(const QString& userId);
// Reads a loan file's lines in either form.
SougoLoan ParseSougoLoan(const QStringList& lines);
// The lines of a loan in the given form (kTen or kNine).
QStringList SougoLoanLines(const SougoLoan& loan, SougoLoanForm form);
// 1 the item is on loan (`loan` filled); 0 not on loan; -1 unsafe name.
int ReadSougoLoan(bool moved, const QString& materialNumber, SougoLoan* loan = nullptr);
// Creates the loan file. 0 written; -1 unsafe name; -2 the item is already on loan; -3 not written.
int CreateSougoLoanFile(bool moved, const SougoLoan& loan, SougoLoanForm form);
// The return: renames the loan file to its history name for `when`. 0 renamed (*historyName gets the new
// name); -1 not on loan or unsafe name; -2 the rename failed: the loan file is kept.
int CloseSougoLoanFile(bool moved, const QString& materialNumber, const QDateTime& when, QString* historyName = nullptr);
// Deletes the loan file (the overdue program's batch return). 0 deleted; -1 missing, unsafe or not deleted.
int DeleteSougoLoanFile(bool moved, const QString& materialNumber);
// Every current loan, in both forms, ordered by file name: one listing of the folder, each file read once.
// Finished (sumi) files and history files of returned loans are not loans.
QList<SougoLoan> ListSougoLoans(bool moved);
// True for the name of a history file "<material>-<14 digits>.txt".
bool IsSougoLoanHistoryName(const QString& fileName);
// True for the name of a current loan file in the loan folder: a ".txt" file that is neither finished
// ("sumi") nor a returned loan's history file.
bool IsSougoLoanFileName(const QString& fileName);

}  // namespace lx::store::lending
