#pragma once
// Reservation files.
//
// <lending root>\YOYAKU\Y<six digits>.txt holds the reservations of one item (the digits are its material
// number), H<six digits>.txt those of a group of duplicate copies (the group number). Six digits: the number
// plus 1000000 in decimal, its first character dropped (Y000123.txt). CP932, CR LF, no byte-order mark
// (readers accept one), read whole and written whole.
//
// Every line is a one-digit code, a comma and its value; readers find lines by their first character:
//   0  reserved, carried over ("0,0" in a new file)
//   1  the number of code-9 lines
//   2  the hold: <user ID>,<user text> of the reserver the item is held for; "2,0" when none
//   3  the hold deadline yyyymmdd; "3,0" when none
//   4  material number (item file) or group number (group file)
//   5  title
//   6  lending-record file number; "6,-1" in a group file
//   7  lending-record index;       "7,-1" in a group file
//   8  material number of the copy being held (written by the hold dialog only)
//   9  one waiting reservation <user ID>,<user text>, oldest first
// Writers write the codes in this order. The user text always holds a "・" before the name.
//
// The routines take no lock of their own: a writer of a reservation file holds its lock YoyakuLockName
// (lock mode 3) from its read to its write, after the item's lending-file lock "counter<place file>" when it
// changes the lending record too. A writer confirms that lock before it writes or removes the file (a lock is
// a lease, frame/HaitaLock.h): one taken over meanwhile leaves the file as it is, the writer answering -999
// (as a lock refused), and ClearFulfilledYoyaku the reservations the file still holds.
#include <QString>
#include <QStringList>

#include "store/reservations/CounterContext.h"

namespace lx::store::reservations {

// File kinds: 1 the group file H, any other value the item file Y.
inline constexpr int kYoyakuGroupKind = 1;
inline constexpr int kYoyakuItemKind = 0;

// "Y000123.txt" / "H000007.txt"; empty for a number outside 0..999999.
QString YoyakuFileName(int kind, int number);
// The lock of one reservation file: "yoyaku" and the file name without ".txt" ("yoyakuY000123"), a name no
// lending-file lock can have.
QString YoyakuLockName(int kind, int number);
// The suite path in the reservation folder of the lending root; empty for a number outside 0..999999.
QString YoyakuFilePath(bool rootMoved, int kind, int number);
// The same lock for the file at a suite path; empty for a path without a reservation-file name.
QString YoyakuLockName(const QString& path);
// The hold line ("2,<holder ID>,<holder text>") of a reservation file's lines; empty when they hold no hold.
QString YoyakuHoldLine(const QStringList& lines);
// The title of a counter item text ("000123//ハリー//山田" gives "ハリー"): every "//" becomes a comma, the
// text is split as comma text and field 1 is the title; with fewer than two fields the converted text whole.
QString YoyakuTitleFromItemText(const QString& itemText);

// Sets the context path; when the file exists also the found path and the context lines. 0, -1 no file.
int LoadYoyakuFile(CounterContext& ctx, int kind, int number);

// Clears the found path, the reservation list and its tag, sets the context path; when the file exists sets
// the found path, loads the lines and lists one entry per code-9 line of more than two fields (the line
// without "9,"). The number of entries; -1 no file.
int ListYoyakuEntries(CounterContext& ctx, int number, int kind);

// Walks the queue and finds who may borrow: ctx.yoyaku.holderId is the holder when the file has a hold, else
// the first reserver with a ten-character ID. take = 1 drops that first reservation (never one while a hold
// exists) and rewrites the file with the new count, or deletes it when no code-9 line is left. take = 0 is a
// status check: the file is left as it is (the context lines get the recounted code-1 line).
// The number of code-9 lines kept; -1 no file; -2 the file could not be rewritten or deleted.
int UpdateYoyakuEntry(CounterContext& ctx, int number, int kind, int take);

// What ReadYoyakuFile puts into the hold dialog THikiateDialog.
struct HikiateDialogData {
  QString Lhfnm;                 // the file path
  QStringList LByoyaku;          // the file's lines
  QString Lhikiatesiryounum;     // code 4
  QString Lhikiatesiryouinfo;    // code 5
  QStringList LByoyakulist;      // the waiting reservers
  QString Lhikiateuserid;        // the preselected holder: the first reserver
  QString Lhikiateuserinfo;
};
// Fills the hold dialog. The number of waiting reservers; -1 no file; -2 no reserver; -3 the first is empty.
int ReadYoyakuFile(CounterContext& ctx, int number, int kind, HikiateDialogData& dialog);

// Appends the user of the reservation page (Eyoyakuuserbar, Lyoyakuuserinfo) to the item's file (the
// reservation list on screen is taken as the file's queue only when it was listed from that file), the title
// taken from Lyoyakusiryouinfo, and counts the reservation in the lending summary
// unless noCount is above 0. The file is read again at the moment of writing: its hold and reserved lines and
// the reservations other terminals added or removed since it was listed are kept. Event 201123.
// 0 saved; -1 the file is missing after saving (nothing counted); -999 the list's lock was taken over since it
// was read (nothing written).
int AddYoyakuEntry(CounterContext& ctx, int materialNumber, int placeFile, int placeRecord, int noCount);
// The same for a group file: the group number in the code-4 line, "6,-1" and "7,-1". Event 201124.
int AddGroupYoyakuEntry(CounterContext& ctx, int materialNumber, int groupNumber, int noCount);

// The names of all Y*.txt files, then of all H*.txt files, in directory order (LByoyakufile). Their number.
int ListReservedItems(CounterContext& ctx);

// Loads a listed file as the context; with parse set, reads its contents into ctx.yoyaku and lists the
// reservations (a hold as "<user ID>,<user text>/引当"). The number of waiting reservers; 0 when not parsed;
// -1 no such file (also for a name that is not a plain file name).
int ShowYoyakuFile(CounterContext& ctx, const QString& fileName, bool parse);
// The hold dialog's "引き当て実行" in the reservation file at dialog.Lhfnm: the queue becomes the dialog's
// edited list dialog.LByoyakulist (entries changed or deleted there leave the file; reservations that left
// the file since the dialog was filled stay gone; reservations other terminals added since are kept at the
// end), less the holder's reservations (entries whose user ID is the holder's); when reservers remain the file
// is rewritten with the hold ("2,<holder ID>,<holder text>", "3,<deadline>"), the code-4 and code-5 values
// of the dialog, the lending-record place of the returned copy in lines 6 and 7 and its material number in
// line 8; when none remains the file is deleted and the school's reservations now are recounted from the
// lists and written into the lending summary under its lock (as ClearFulfilledYoyaku does). The number of
// reservers left; -1 no such file; -2 it could not be written or deleted; kYoyakuHolderGone the holder waited
// in the file as the dialog read it and waits in it no more (or the file is gone), nothing written.
inline constexpr int kYoyakuHolderGone = -3;
int WriteYoyakuHold(CounterContext& ctx, const HikiateDialogData& dialog, const QString& holderId,
                    const QString& holderText, int deadline, int placeFile, int placeRecord, int heldMaterialNumber);

// After a reserved or held item was lent (on the lines LoadYoyakuFile just loaded): the hold lines become
// "2,0" and "3,0", every reservation line of the holder after the hold line goes, and so does every line
// marked for removal (beginning "*"); the file is saved with its new count, or deleted when no
// reservation is left, and then the school's reservations now are recounted from the folder and written
// into the lending summary under its lock (Kasiinfo.h WriteKasiinfo; its result in *summaryResult, 0 when
// nothing was written). The number of reservations left; 0 also when the file was not found.
int ClearFulfilledYoyaku(CounterContext& ctx, int* summaryResult = nullptr);

// The reservation page's "変更を保存": the queue in the file becomes the on-screen list (empty entries and the
// hold entry ending "/引当" left out; reservations other terminals added since the file was listed kept),
// with its count; each reservation that leaves the file is logged (kind 0, 201040, "予約削除"). When no
// reservation is left, nothing is written and 0 is returned: the counter asks, then calls DeleteYoyakuFile.
// The number of reservations saved; -1 no current file; -2 it could not be written.
int SaveYoyakuEdits(CounterContext& ctx);
// Deletes the current reservation file (event 201039), read again first: a file that has gained a hold (or
// another hold) or reservations since it was listed (ctx.yoyaku.LByoyaku, loadedEntries) is kept. 0 deleted
// or already gone; -2 it could not be deleted; -3 kept.
int DeleteYoyakuFile(CounterContext& ctx);

// A listed name the reservation-check panel accepts: the part before any "//", of 11 characters.
QString ListedYoyakuName(const QString& listEntry);

}  // namespace lx::store::reservations
