#pragma once
// The user index \LUSERIDX: lets the user programs and the counter find users by name without opening every
// user file.
//
// Index file \LUSERIDX\<a>\<b>\<c> (three decimal levels 0..127, no leading zeros, no extension), chosen by
// the first two UTF-16 units K1, K2 of the key: a = K1 mod 128, b = (K2 div 128) mod 128, c = K2 mod 128.
// Many unrelated keys share one file, so readers compare the key itself. CP932 text, CR LF, in the order
// the lines were added; each line "<user ID>,<key>,<kind digit>". A line that does not split into exactly
// three fields is ignored.
//
// Words of one name N (code 7 of the user file): the separator is the first full-width blank, else the
// first half-width blank; the family part F is the text before it (unchanged), the given part G at most 10
// characters after it with every blank removed. Words: F, G and F followed by G (only when G is not
// empty). Key of a word: a one-character word gets "＊" appended; a longer word is cut to 10 characters.
// Each read-modify-write of an index file holds the lock "luseridx<a>_<b>_<c>" of that file (lock mode above
// 0) when the caller passes its session; without one (a single-terminal tool) no lock is taken.
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::store::users {

inline const QString kUserIndexRoot = QStringLiteral("\\LUSERIDX");

// The widest name whose words the index keeps whole: ten full-width characters each side of the full-width
// blank (a column sized to it shows every such name).
inline const QString kWidestIndexedName = QString(10, QChar(0x9577)) + QChar(0x3000) + QString(10, QChar(0x9577));

// Results of the index routines.
inline constexpr int kIndexNoName = -1;         // the user file has no name line (or its name is empty)
inline constexpr int kIndexEmptyName = -2;
inline constexpr int kIndexEmptyId = -3;
inline constexpr int kIndexWriteFailed = -10;   // an index file could not be written (what was written stays)
inline constexpr int kIndexUnsafeId = -11;      // the user ID or folder is not a user file name
inline constexpr int kIndexLockRefused = -12;   // an index file's lock was not obtained (nothing written)

// Without any full-width or half-width blank.
QString RemoveBlanks(const QString& text);
// The first half-width blank becomes a full-width blank, every further half-width blank is removed.
QString SplitNameForIndex(const QString& name);
// Without any half-width blank.
QString RemoveMarkCharacter(const QString& text);

// The family part F and given part G of a name (see above).
void SplitIndexName(const QString& name, QString& family, QString& given);
// The key of an index word (empty for an empty word).
QString IndexKeyOf(const QString& word);
// The suite path of the index file of a key (of at least two characters).
QString UserIndexFilePath(const QString& key);

// Adds or replaces the line of one word. 0; minus `type` when the word is empty; kIndexWriteFailed.
int AddUserIndexLine(int type, const QString& word, const QString& userId, int kind,
                     frame::Session* session = nullptr);
// Removes the lines of one word (the file is deleted when none remains). 0 (also when the file is missing);
// minus `type` when the word is empty; kIndexWriteFailed.
int RemoveUserIndexLines(int type, const QString& word, const QString& userId, frame::Session* session = nullptr);
// Kind 1..3 adds the words of one user, kind 0 removes them. The sum of the three word results (0 when all
// were written: -4 no family part, -5 no given part, -9 nothing but blanks); kIndexEmptyName,
// kIndexEmptyId, kIndexUnsafeId; kIndexWriteFailed when a file could not be written.
int UpdateUserIndex(int kind, const QString& name, const QString& userId, frame::Session* session = nullptr);

// Adds the users of one user folder ("S17") to the index, in file-name order, skipping the folder's lending
// summary. Each failed user adds "<file name>//err=<result>" to `errorLog`. 0; kIndexUnsafeId for a name
// that is not a user folder; kIndexWriteFailed when the build stopped because a file could not be written.
int IndexUserFolder(const QString& folder, QStringList& errorLog, frame::Session* session = nullptr);
// Removes the users of one user folder from the index. Same results.
int UnindexUserFolder(const QString& folder, QStringList& errorLog, frame::Session* session = nullptr);
// Deletes every index file (\LUSERIDX\<0..127>\<0..127>\<0..127>); folders stay. Writes the operation-log
// line of the wipe first (event 204029). Returns the number of files deleted.
int ClearUserIndex(frame::Session& session);

// 1 when the kind digit "1", "2" or "3" is switched on ("1") at its position in the three-character filter.
int MatchesKindFilter(const QString& kindDigit, const QString& filter);
// Looks a typed name up in the index: split like a name; up to three lookups (F, G, F followed by G, each
// when not empty; a one-character term gets "＊"), each reading one index file and taking the IDs of the
// lines whose key holds the term and whose kind the filter accepts. `ids` receives the IDs sorted in the
// suite's list order, each once. The number of IDs; -1 when \LUSERIDX does not exist; -2 for an empty text.
// The caller replaces variant characters first when the variant mode is on.
int SearchUserIndex(const QString& text, const QString& filter, QStringList& ids);

}  // namespace lx::store::users
