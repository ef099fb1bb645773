#pragma once
// The counter's access to the user files (format: store/users/UserFile.h): the user scanned at the counter is
// read into CounterUser. A user registered at the counter is written by store/users (CreateUserFile,
// UpdateUserFileLines), the one writer of user files.
//
// User file: \LXBASEGYO\KASIDASI\<S|T|E><yy>\<user ID>, letter S for kind 1 (pupil), T for 2 (staff), E for 3
// (general user), yy the characters 5-6 of the ten-character ID. An ID that cannot name a file there is
// treated as not registered.
#include <QString>
#include <QStringList>

#include "frame/Session.h"
#include "store/reservations/CounterContext.h"

namespace lx::store::reservations {

inline const QString kCounterClassListPath = users::kClassNameListPath;
// Reads the class list (both lists empty when the file is missing).
CounterClassList LoadCounterClassList();

// The class number of the user file's class field (users::ClassNumberOfField): a field of digits is the
// number itself, a name is looked up in the list.
int LookupKumiNumber(const CounterClassList& classes, const QString& className);

// The number of characters of a text (0 for an empty one).
int TextLengthAtCounter(const QString& text);

// The suite path of the user file of `kind` and `userId`; empty for a kind outside 1..3 or an ID that cannot
// name a user file.
QString CounterUserFilePath(int kind, const QString& userId);

// Results of ReadCounterUserFile.
inline constexpr int kCounterUserValid = 0;
inline constexpr int kCounterUserNeedsUpdate = 8;     // state "2"
inline constexpr int kCounterUserNotRegistered = 9;   // no file, too few lines, or state "0"

// Reads the user's file into ctx.user (every field is emptied first, so nothing of the previous user stays).
// 0 a valid user; 8 needs update registration; 9 not registered (fewer than 8 lines for a pupil, 6 for staff,
// 7 for a general user, a missing file, or state "0"); -1 the ID is not 10 characters; -2 kind not 1-3.
int ReadCounterUserFile(CounterContext& ctx, int kind, const QString& userId);
// The same into any CounterUser (the hold report reads users without touching the counter's current one).
int ReadCounterUserInto(CounterUser& user, const CounterClassList& classes, bool hideNames, int kind,
                        const QString& userId);

inline const QString kCounterUserLockRefusedText = QStringLiteral("排他抑制により、ファイルを作成できませんでした！");
inline const QString kHiddenNameText = QStringLiteral("＊＊＊＊＊");
inline const QString kHiddenTitleText = QStringLiteral("＊＊＊＊＊＊＊＊");

}  // namespace lx::store::reservations
