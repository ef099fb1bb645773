#pragma once
// Duplicate-copy groups: copies of one title tied together, groups 1..999, copies 1..100 within a group.
//
// \LXBASEDAT\hukuhon\HUKUBASE<n>.txt   base file; its existence marks group n as used. A new group's lines:
//   "0,<group>"  "1,<ISBN as typed>"  "2,<national bibliography number>"  "3,<title>"  "4,<classification>"
// \LXBASEDAT\hukuhon\HUKU<n>.txt       member file: header lines of a letter and a value, then one line per
//                                      copy. A new group's header: "a,<group>" "b,0" "c,0" "d,0" "e,0"; a
//                                      line whose first character is "d" and third "1" marks a reservation.
//   member line: copy, material number, place file, place record, then three flags ("…,1,0,0" for a new
//   member); a member line is a line with more than two comma fields.
// Both files CP932, CR LF, read and written whole (written through a temporary file renamed over them).
// The group editor holds the locks "hukubase" and "huku" when it saves them; the registration holds them
// too (lock mode 1 and above) while it re-reads and rewrites a file, so that a copy added, removed or lent
// on another terminal since the window loaded the group is not lost.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::store {

// The group files lie in the lending root's hukuhon folder (\LXBASEDAT\hukuhon, or \LXBASEGYO\hukuhon once the
// lending folders have moved), the same folder the counter reads.
QString HukuhonFolderNow();
inline const QString kHukubaseLockName = QStringLiteral("hukubase");
inline const QString kHukuLockName = QStringLiteral("huku");
inline constexpr int kMaxHukuGroup = 999;
inline constexpr int kMaxHukuCopy = 100;

QString HukubasePath(int group);  // <lending root>\hukuhon\HUKUBASE<n>.txt
QString HukuhonPath(int group);   // <lending root>\hukuhon\HUKU<n>.txt
// The group number of a typed group field: 1..999, else 0.
int HukuGroupNumber(const QString& text);

// The numbers of the groups whose base file exists, ascending (one listing of the folder).
QList<int> ListHukubaseGroups();
// The lowest group number whose base file does not exist, with that file's suite path; 0 when all exist.
int ShowHukubaseName(QString* basePath);

// The five base lines and the five header lines of a new group, and a new member line.
QStringList NewHukubaseLines(int group, const QString& isbn, const QString& nationalNumber, const QString& title,
                             const QString& classification);
QStringList NewHukuhonHeaderLines(int group);
QString HukuhonMemberLine(int copy, int materialNumber, int placeFile, int placeRecord);

// The lowest copy number 1..100 that no member line of `lines` uses (copy numbers outside 1..100 ignored);
// 0 when all are used.
int FreeHukuCopyNumber(const QStringList& lines);

// Loads a group's member file: its lines and suite path, and the lowest free copy number; 0 when none is
// free; kHukuGroupMissing when the file does not exist (the window then shows
// "指定した複本基礎ファイルは存在しません！\n新規グループを撰んで下さい。").
inline constexpr int kHukuGroupMissing = -1;
int LoadHukuhonGroup(int group, QStringList* lines, QString* memberPath);

// Whether the group's member file holds a line "<copy>,<material number>,…" (false when it is missing).
bool HukuhonMemberListed(int group, int copy, int materialNumber);

// Removes the lines "<copy>,<material number>,…" from the group's member file. -1 the file is missing (or
// the group text is no group number); 0 no line matched (file unchanged); 1 removed; 2 removed and the
// group carries a reservation mark; -2 the file could not be written; -999 the lock was not obtained.
int RemoveFromHukuhonGroup(frame::Session& session, const QString& groupText, const QString& copyText,
                           int materialNumber);

// What a registration writes of the groups (the window's lists and labels).
struct HukuhonSave {
  QStringList baseLines;   // LBhukubase: the base lines of a new group
  QString basePath;        // Lhukubasefnm
  QStringList memberLines; // LBhukuhon: as loaded (or a new group's header lines)
  QString memberPath;      // Lhukuhonfnm
  QString memberLine;      // Lhukuhondata
  QString copyText;        // Ehukuhon
};
// Results of SaveHukuhonFiles.
inline constexpr int kHukuSaved = 0;
inline constexpr int kHukuWriteFailed = -1;   // a file could not be read or written (it stays as it was)
inline constexpr int kHukuGroupTaken = -2;    // the new group's number was taken by another terminal meanwhile
inline constexpr int kHukuNoFreeCopy = -3;    // the copy number was taken meanwhile and no other is free
inline constexpr int kHukuLockRefused = -999;
// Saves the base file of a new group (when the base lines and their path are given) and puts the member
// line into the member file, holding "hukubase" and "huku" (lock mode 1 and above) from the read to the
// write. The member file is read again under the lock: the line of the same copy number and material number
// is replaced, else the member line is appended; when another material holds that copy number by now, the
// line takes the lowest free copy number instead. A member file that does not exist yet starts from the
// window's lines (a new group's header). A new group whose base file another terminal has created since the
// number was found writes nothing (kHukuGroupTaken). `copyWritten` gets the copy number written (0 when
// nothing was).
int SaveHukuhonFiles(frame::Session& session, const HukuhonSave& save, int* copyWritten = nullptr);

// The group editor's corrections. A member-file edit names the line as the editor loaded it and the line it
// wants instead ("" before: a new line; "" after: the line goes). Under "huku" (lock mode 1 and above) the
// file is read again and each edit is applied to the line as it stands now: found by its exact text, else a
// copy line by its copy and material number, else a head line ("c,…", "d,…", "e,…") by its letter; only the
// fields the editor changed are written, so a loan or hold the counter recorded meanwhile stays. An edit
// whose line is gone is passed over and counted in *passedOver. Every other line stays as it is.
// 0 saved; -1 the file is missing (or the group is none); -2 it could not be written; -999 lock refused.
struct HukuhonLineEdit {
  QString before;
  QString after;
};
int SaveHukuhonEdits(frame::Session& session, int group, const QList<HukuhonLineEdit>& edits, int* passedOver = nullptr);
// The base file's corrections: code (0-4) → value. Under "hukubase" the file is read again and the lines of
// those codes are replaced (a code without a line is appended); every other line stays. 0; -1 missing;
// -2 not written; -999 lock refused.
int SaveHukubaseEdits(frame::Session& session, int group, const QList<QPair<int, QString>>& changed);

}  // namespace lx::store
