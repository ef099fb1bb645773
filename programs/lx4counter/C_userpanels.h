#pragma once
// The rules of the counter's two user panels: the new-user panel Pmkuser (a card with no user file, or a user
// not yet carried into this school year, registered on the spot) and the user search Puskensaku (users found
// by name through the user index, the chosen ID handed to the page's user field). UserPanels.h shows them.
#include <QString>
#include <QStringList>

#include "C_counter.h"

namespace lx::counter {

inline const QString kNewPupilCaption = QStringLiteral("新規登録　生徒");
inline const QString kNewStaffCaption = QStringLiteral("新規登録　職員");
inline const QString kNewGeneralCaption = QStringLiteral("新規登録　一般");
inline const QString kUpdateCaption = QStringLiteral("更新登録");
inline const QString kRegisterFailedText = QStringLiteral("登録できませんでした！ err = ");
inline const QString kUserFileExistsText =
    QStringLiteral("この利用者IDの利用者ファイルは既にあります！\n｛利用者管理｝で確認して下さい。");
inline const QString kCodeTableProgram = QStringLiteral("lx4kobetuenv");
inline const QString kAffiliationTableArgument = QStringLiteral("6");

// Opens the new-user panel for the user just scanned on `page` (circulation::CounterPage): mode 1 a new
// registration, 2 an update registration; `kind` 1 pupil, 2 staff, 3 general user. Sets newUserMode, the
// caption and the fields: a new registration shows the kind's part with empty fields; an update shows the
// pupil part, filled from the user file just read when the lending page opened it (which also disables the
// page control), empty from the reservation page.
void OpenNewUserPanel(CCounter& program, int page, int mode, int kind);
// The kind part shown: 1 Pseito, 2 Psyokuin, 3 Pgaibu.
int NewUserPanelPart(const NewUserPanel& panel);

// The typed values and the new user file's lines (circulation/CounterNewUser.h).
using circulation::NewUserFileLines;
using circulation::UserFieldText;

// "登録": a new registration writes the new user file (never over an existing one); an update changes only the
// state line and the lines of the fields filled in (grade, class, seat for a pupil, and the name), keeping
// everything else of the file. On success the panel closes and the page that opened it takes the user as if
// the card had been scanned again (its user line shows the new user, its item field waits). On failure the
// messages say why and the panel stays. `result` gets the writer's result (0 written).
PageAction RegisterNewUser(CCounter& program, int* result = nullptr);
// "登録中止": the panel closes and the user field of the page that opened it is emptied.
void CancelNewUser(CCounter& program);

// The fields of the panel in their Enter order.
enum NewUserField : int { kEnen, kEkumi, kEseki, kEname, kEadrs, kErenrakusaki, kBuseradd };
int NextNewUserField(int field, int kind);

// "設定" after the code-table program ended: the department list is read again when KYOUKA.csv exists.
void ReloadAffiliations(CCounter& program);

// The kind mask of the search: "1" where the kind is searched, for pupils, staff and general users.
QString UserSearchMask(bool pupils, bool staff, bool general);
// The users whose names match, one line each ("<ID>,..."); the number of lines, -2 for an empty name (the
// list is left as it was).
int SearchCounterUsers(const CCounter& program, const QString& name, const QString& mask, QStringList& lines);
// A result clicked: its ID goes into the user field of the lending or the reservation page, whichever is in
// front. The field that gets the focus (circulation::ScanField), or -1 when nothing was handed over.
int TakeUserSearchResult(CCounter& program, const QString& line);

}  // namespace lx::counter
