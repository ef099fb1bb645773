/*
 * Decides whether the school-year question is due and runs the preparation once it is answered.
 * The two steps are linked by a marker file named after the year: SchoolYearQuestionDue tests only
 * that it exists, and RunSchoolYearPreparation writes it. For 2024 the name is
 * userkousinJ2024.txt.
 */
#include "menus/SchoolYearStart.h"

#include <QFileInfo>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/users/SchoolYearPreparation.h"

namespace lx::menus {

QString SchoolYearMarkerPath(int year) {
  return QStringLiteral("\\LXBASEGYO\\KASIDASI\\userkousinJ%1.txt").arg(year, 4, 10, QLatin1Char('0'));
}

bool SchoolYearQuestionDue(const frame::Session& session, const StartMenuState& state) {
  const QDate today = platform::Today();
  if (today.month() != 4 || state.options.terminalNumber != 0 || session.readOnly) return false;
  return !QFileInfo::exists(platform::MapPath(SchoolYearMarkerPath(today.year())));
}

QString RunSchoolYearPreparation(frame::Session& session, const StartMenuState& state) {
  const QDate today = platform::Today();
  const int r = store::users::MarkUsersNotUpdated(session, today.year(), state.school.grades,
                                                  state.school.schoolNumberText);
  // Returns before the marker is written, so after a failure the question stays due for the rest
  // of April. A result of 0, no pupils to mark, does write it.
  if (r < 0)
    return QStringLiteral("学年進行準備を行えませんでした。errno=") + QString::number(r) +
           QStringLiteral("\nメニュー｛業務管理｝｛学年進行｝で再度実行して下さい。");
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI")));
  platform::SaveTextLines(SchoolYearMarkerPath(today.year()), {today.toString(QStringLiteral("yyyy/M/d"))});
  return r == 0 ? QStringLiteral("学年進行準備が必要なデータはありませんでした。")
                : QString::number(r) + QStringLiteral(" 件の学年進行準備が完了しました。");
}

}  // namespace lx::menus
