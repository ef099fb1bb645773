#pragma once
// The question of the school-year start: in April, on the main terminal, once a year, the start menu asks
// whether to mark the pupils as not updated (store/users SchoolYearPreparation.h). The marker
// \LXBASEGYO\KASIDASI\userkousinJ<year>.txt, one line with the date (yyyy/m/d), tells that it was done.
#include <QString>

#include "frame/Session.h"
#include "menus/StartMenuState.h"

namespace lx::menus {

inline const QString kSchoolYearCaption = QStringLiteral("学年更新準備開始の確認");
inline const QString kSchoolYearQuestion = QStringLiteral(
    "年度初めです。利用者データの学年進行準備が必要です。\nこの作業で在校生データに未更新をセットします。\n"
    "既に更新済みの生徒は変更しません。\n開始してよろしいか?");

QString SchoolYearMarkerPath(int year);

// Today is in April, this is terminal 0, the data drive can be written and this year's marker is missing.
bool SchoolYearQuestionDue(const frame::Session& session, const StartMenuState& state);

// Runs the preparation for this year and returns the message to show; writes the marker unless it failed.
QString RunSchoolYearPreparation(frame::Session& session, const StartMenuState& state);

}  // namespace lx::menus
