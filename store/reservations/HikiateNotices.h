#pragma once
// Hold notices: the list of holders still to be told, <lending root>\YOYAKU\引当連絡.txt, and the print data
// that the notice-slip template LX4fpkasidasi reads.
//
// Notice list: CP932, CR LF, no byte-order mark; one notice per line, in the order the holds were made:
//   <material number of the held copy, six digits>,<title>,<user ID>,<user text up to its first "・">,<name>,<deadline yyyymmdd>
// The first "・" left in a line when it is added also becomes a comma, so a title holding "・" is stored as
// two fields. A notice carries one leading "*" for each time it was printed.
//
// Print data C:\LX4FPTMP\lx4fpkasidasidata.$$$ (CP932, CR LF):
//   "0,<preview 1 or 0>,<today, y/m/d without leading zeros>"
//   one notice per line, without its "*" marks
//
// The counter's panel holds a working copy of the list. Every change is made to the file as it is on disk:
// under the lock "hikiaterenraku" (from lock mode 1 on) the list is read again, changed and written back, so
// notices added, printed or removed on other terminals are kept; the panel then shows the file's lines, the
// check marks carried over by line.
#include <QString>

#include "store/reservations/CounterContext.h"

namespace lx::store::reservations {

inline const QString kHikiateNoticeFileName = QStringLiteral("引当連絡.txt");
inline const QString kHikiateNoticeLockName = QStringLiteral("hikiaterenraku");
inline const QString kHikiatePrintDataPath = QStringLiteral("C:\\LX4FPTMP\\lx4fpkasidasidata.$$$");
inline const QString kHikiatePrintTemplate = QStringLiteral("LX4fpkasidasi");

// The suite path of the notice list under the lending root.
QString HikiateNoticePath(bool rootMoved);

// The notice line the hold dialog builds: the material number as six digits, the title, the user ID, the
// user text with its first "・" made a comma, and the deadline.
QString MakeHikiateNoticeLine(int materialNumber, const QString& title, const QString& userId,
                              const QString& userText, int deadline);

// Loads the list into the panel (empty when the file is missing), shows "<count> 件" and shows the
// collapsed panel when there is a notice.
void ShowHikiateNotices(CounterContext& ctx);

// Adds a notice (its first "・" made a comma). 0 saved; -1 the list could not be written; -999 the lock was
// not obtained (nothing changed).
int AppendHikiateNotice(CounterContext& ctx, const QString& line);

// Removes the fulfilled notice of a lent item: from the last line up, the first notice whose material number
// (its first field, "*" marks aside) is the given material number and whose user ID field is the given ID.
// Numbers compare by value ("57" is the notice 000057 and not 000157); a number with other characters
// compares as text. 1 the list was found and not empty (and written back, also when nothing matched);
// 0 the list is missing or empty (nothing changed); -1 it could not be written; -999 lock not obtained.
int RemoveHikiateNotice(CounterContext& ctx, const QString& materialNumberText, const QString& userId);

// Print data of the chosen notices: mode 0 every unprinted notice, mode 1 the checked ones (printed or not);
// each chosen notice gains one "*". The preview flag is the panel's CBprintpre. 0 written; -1 nothing chosen
// (an old print-data file is deleted all the same) or the print data could not be written; -999 lock not
// obtained.
int WriteHikiatePrintData(CounterContext& ctx, int mode);

// Print data of the one notice the hold dialog just made, unchanged (its title whole). 0 written, -1 not.
int WriteHikiateSlipData(const QString& line);

// "選択を削除": the checked notices leave the panel (remembered until the list is saved).
void DeleteCheckedHikiateNotices(CounterContext& ctx);
// "全て選択": every notice checked.
void CheckAllHikiateNotices(CounterContext& ctx);
// "変更を保存": the notices deleted in the panel are removed from the list file (each deleted line once).
// 0 saved; -1 not written; -999 lock not obtained.
int SaveHikiateNotices(CounterContext& ctx);

}  // namespace lx::store::reservations
