/*
 * Works out the date fields and due date of a loan from a lending context, and reads the school
 * and number settings from comma-separated text files. The context carries the conditions from
 * LoadKioskLending to PrepareLendingDay, and the school settings must be read before the number
 * formats, which copy the school number text.
 */
#include "kiosk/KioskLendingDay.h"

#include "frame/SchoolSettings.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/lending/Kasienv.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"

namespace lx::kiosk {

namespace lending = store::lending;

QString KioskWeekdayName(int weekday) {
  static const QStringList names = {QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
                                    QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土"),
                                    QStringLiteral("日"), QStringLiteral("-")};
  // Anything outside 0 to 7 shows as "-", so a weekday of 9 is not an error.
  return names.value(weekday < 0 || weekday > 7 ? 7 : weekday);
}

QString KioskDateText(int year, int month, int day, int weekday) {
  return QStringLiteral("%1/%2/%3(%4)").arg(year).arg(month).arg(day).arg(KioskWeekdayName(weekday));
}

int LoadKioskLending(lending::LendingContext& lc) {
  lc.rootMoved = lending::CheckKasiDirIdou() == 1;
  lending::EnsureFolder(QStringLiteral("\\LXBASEGYO\\KASIDASI"));
  lending::LoadKasienvSettings(lc.conditions, lc.conditionChoices);
  return lc.conditions.periodPupils;
}

KioskLendingDay PrepareLendingDay(lending::LendingContext& lc) {
  KioskLendingDay d;
  // The clock is read once here, so the date fields taken from it agree even when midnight passes
  // during the call.
  const QDate today = platform::Today();
  d.year = today.year();
  d.month = today.month();
  d.day = today.day();
  d.dateNumber = lending::DateNumber(today);
  d.schoolYear = lending::SchoolYearOf(today);
  d.dayIndex = lending::DaySlotOf(today);
  d.weekday = lending::WeekdayOf(today);
  d.dateText = KioskDateText(d.year, d.month, d.day, d.weekday);
  // The folder names depend on the school year, so that field has to be set by now.
  for (const QChar tree : {QLatin1Char('A'), QLatin1Char('B')}) lending::EnsureFolder(lending::KirokuFolder(tree, d.schoolYear));
  // The due dates of now, from the calendars as they are now (staff may mark closed days meanwhile).
  lending::PrepareDueDates(lc);
  const lending::DueDateEntry& due = lending::ShowDueDate(lc, 1);
  d.dueDate = due.dateNumber;
  // Brought into 0 to 7, so the stored weekday and the one in the text match.
  d.dueWeekday = due.weekday < 0 || due.weekday > 7 ? 7 : due.weekday;
  d.dueText = KioskDateText(due.year, due.month, due.day, d.dueWeekday);
  return d;
}

int ReadKioskSchoolSettings(KioskSchool& school) {
  QStringList lines;
  // On failure the caller's struct is left as it was.
  if (platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const int code = platform::FieldInt(f[0]);
    if (code == 0) {
      // The text is kept beside the value because leading zeros matter when codes are put
      // together. If a code occurs on several lines, the last one wins.
      school.numberText = f[1];
      school.number = platform::FieldInt(f[1]);
    } else if (code == 1) {
      school.name = f[1];
    }
  }
  return 0;
}

int ReadKioskNumberFormats(const KioskSchool& school, KioskNumberFormats& formats) {
  QStringList lines;
  if (platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), lines) != 0) return -2;
  bool digits = false;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2 || f[0].isEmpty()) continue;
    const int type = platform::FieldInt(f[0]);
    if (type != 4 && type != 5) continue;
    // An empty field ends the line: "4,2,,5" sets the mode and leaves the digit count unread.
    for (int i = 1; i < f.size() && !f[i].isEmpty(); ++i) {
      const int v = platform::FieldInt(f[i]);
      // Fields 3 to 8 fill the six values at index 0 to 5; fields 9 and 10 stay text, and later
      // ones are ignored.
      if (type == 4) {
        if (i == 1) formats.registrationMode = v;
        else if (i == 2) formats.registrationDigits = v, digits = true;
        else if (i <= 8) formats.registrationValues[i - 3] = v;
        else if (i == 9) formats.registrationText9 = f[i];
        else if (i == 10) formats.registrationText10 = f[i];
      } else {
        // Here fields 3 to 12 fill ten values, so field 12 lands in the last one, index 9.
        if (i == 1) formats.userIdMode = v;
        else if (i == 2) formats.userIdDigits = v, digits = true;
        else if (i <= 12) formats.userIdValues[i - 3] = v;
        else if (i == 13) formats.userIdText13 = f[i];
        else if (i == 14) formats.userIdText14 = f[i];
        else if (i == 15) formats.userIdText15 = f[i];
      }
    }
  }
  // These are filled even when the result is -2 for a missing digit count, but not when the file
  // could not be loaded.
  formats.schoolText = school.numberText;
  formats.schoolNumber = platform::FieldInt(school.numberText);
  formats.pupilPrefix = QStringLiteral("1") + school.numberText;
  // A digit count from either type is enough for 0.
  return digits ? 0 : -2;
}

}  // namespace lx::kiosk
