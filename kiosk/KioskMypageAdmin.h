#pragma once
// The staff's care of pupils' my pages at the kiosk, without seeing their contents: a pupil looked up by
// user ID, the password set back to the account name, the reading records or the whole page and account
// deleted, and the pages and accounts of one admission year deleted at once.
//
// A page is changed under its own lock (the one the pupil's save and the loans' reading records take) and
// written over the existing file only; a user file loses its account line under the user's lock.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/Session.h"

namespace lx::kiosk {

inline const QString kAdminIdForm = QStringLiteral("利用者IDは、10桁標準形式で入力してください。");
inline const QString kAdminPupilsOnly = QStringLiteral("マイページは、生徒のみが利用できます。");
inline const QString kAdminNoUser = QStringLiteral("指定のIDのユーザーデータが見つかりません！");
inline const QString kAdminNoAccount = QStringLiteral("この利用者は、マイページを作成していません。");
inline const QString kAdminBadId = QStringLiteral("ユーザーIDが不正です！");

// ListMypageYears: makes \LXBASEGYO and \LXBASEGYO\KASIDASI when missing, then names the pupils' year
// folders there, S00 to S99 and then S2001 to S2049 (one listing of the folder).
QStringList ListMypageYears();

// A pupil found by user ID: the user file's suite path, the name (code 7) and the account name (code 81).
struct MypagePupil {
  QString userFile, name, account;
};
// 0 found with an account; -1 not ten characters; -2 not a pupil's ID (first character not "1"); -3 no user
// file; -4 no account line. `message` gets the text to show for a negative result.
int LookUpMypagePupil(const QString& userId, MypagePupil& pupil, QString& message);

// Mode 0 (password back to the account name) or 1 (every reading record removed) of one page and the page
// written back, under the page's lock. The store's EditMypageRecords results (mode 1: the number of
// records removed, 0 or more), or -6 the page could not be written (it stays as it was), -999 lock not
// obtained.
int EditAndSaveMypage(frame::Session& session, int mode, const QString& userId, const QString& account);

// The page and, once it is gone, the account line of the user file. `page` gets the deletion's result (0,
// -9 no page, -7 the page is still there, -1/-2 unusable ID or name); the result is DeleteMypageLines'
// (0 the account line removed) or 1 when the account line was kept because the page is still there.
int DeleteMypageAndAccount(frame::Session& session, const QString& userId, const QString& account,
                           const QString& userFile, int* page);

// The deletion of one year's pupils.
struct YearDeletion {
  int deleted = 0;
  int withoutPage = 0;
  QList<int> removedEntries;  // indexes into the entries, from the last to the first
};
// Goes through the checked entries (file names of a year folder) from the last to the first; skips names
// that are not pupils' standard IDs or have no user file; deletes the page of each pupil with an account
// line and then the account line. A page that was missing counts as deleted (`missing` is told its ID); a
// page that stays, or no account line, counts as without page.
YearDeletion DeleteMypagesOfYear(frame::Session& session, const QStringList& entries, const QList<bool>& checked,
                                 const std::function<void(const QString& userId)>& missing);

}  // namespace lx::kiosk
