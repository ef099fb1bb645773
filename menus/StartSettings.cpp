/*
 * Reads school.txt and lsysenv.txt into plain value structs for the start menu. A line's first
 * field picks the value it sets, and codes without a case are passed over. The school settings
 * have to be read first, because reading the system settings widens the school number text and
 * compares the web kind found there. Two small functions turn mode numbers into labels.
 */
#include "menus/StartSettings.h"

#include <QFileInfo>

#include "menus/Login.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::menus {
namespace {
using platform::FieldInt;
bool Exists(const QString& suitePath) { return QFileInfo::exists(platform::MapPath(suitePath)); }
int NonNegative(int v) { return v < 0 ? 0 : v; }
}  // namespace

// Nothing is reset here: a value whose code is not in the file keeps what the caller's struct
// held, and when a code comes twice the later line wins.
int LoadStartSchoolSettings(StartSchoolValues& school) {
  QStringList lines;
  if (!Exists(kStartSchoolSettingsPath) || platform::LoadTextLines(kStartSchoolSettingsPath, lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const QString& v = f[1];
    switch (FieldInt(f[0])) {
      case 0: school.schoolNumberWritten = v; break;
      case 1: school.schoolName = v; break;
      case 2: school.grades = FieldInt(v); break;
      case 10: school.messageUserNumber = v; break;
      case 11: school.webKindText = v; break;
      case 12: school.webId = v; break;
      case 13: school.webAddress = v; school.webAddressPresent = true; break;
      case 14: school.group = v; school.groupPresent = true; break;
      case 15: school.secondRegion = v; break;
      case 16: school.useWebGroupFile = v; break;
      default: break;
    }
  }
  // Adding 1000 and dropping the first digit pads to three digits: 7 becomes 1007, then "007".
  school.schoolNumberText = QString::number(FieldInt(school.schoolNumberWritten) + 1000).mid(1);
  school.webKind = FieldInt(school.webKindText);
  return 0;
}

QString WidenSchoolNumber(const QString& text, int length) {
  const qsizetype diff = length - text.size();
  // "007" with length 5 becomes "00007"; with length 7 the difference is 4 and the text stays as
  // it is.
  if (length > 1 && diff >= 1 && diff <= 3) return QString(diff, QLatin1Char('0')) + text;
  return text;
}

int LoadStartSystemSettings(StartSchoolValues& school, StartSystemValues& system) {
  QStringList lines;
  if (LoadSystemSettingsLines(lines) != 0) return -2;
  system.authentication = SystemLoginSwitch(lines) ? 1 : 0;
  // Starts at -1 so that a file without a counted record returns -1, which the start-up treats
  // like a missing file; a single record gives 0.
  int counter = -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.isEmpty()) continue;
    switch (FieldInt(f[0])) {
      case 1:
        if (f.size() >= 2) ++counter;
        break;
      case 2:
        if (f.size() >= 2) { system.duplicateMode = NonNegative(FieldInt(f[1])); ++counter; }
        break;
      case 3:
        if (f.size() >= 2) {
          system.lockMode = NonNegative(FieldInt(f[1]));
          if (f.size() >= 3) {
            const int r = FieldInt(f[2]);
            // Without a third field the value stays as it was; 0 or less becomes 5, and 45 is cut
            // to 30.
            system.lockRetries = r <= 0 ? 5 : (r > 30 ? 30 : r);
          }
          ++counter;
        }
        break;
      case 4:
        if (f.size() >= 5) { system.schoolNumberLength = FieldInt(f[4]); ++counter; }
        break;
      case 7:
        if (f.size() >= 2) { system.makerWebOff = FieldInt(f[1]) == 1 ? 1 : 0; ++counter; }
        break;
      case 15:
        if (f.size() >= 2) { system.scheduleAtStart = FieldInt(f[1]) == 1 ? 1 : 0; ++counter; }
        break;
      default: break;
    }
  }
  school.schoolNumberText = WidenSchoolNumber(school.schoolNumberText, system.schoolNumberLength);
  if (!Exists(kAlarmListPath)) system.scheduleAtStart = 0;
  // The conflict is noted before the next line clears makerWebOff, since the start-up needs the
  // flag to tell the user.
  system.webConflict = school.webKind == 1 && system.makerWebOff != 0;
  if (system.webConflict) system.makerWebOff = 0;
  return counter;
}

QString DuplicateModeText(int mode) {
  switch (mode) {
    case 0: return QStringLiteral("メニューの重複起動は全て許可");
    case 1: return QStringLiteral("メニューの重複起動は全て禁止");
    case 2: return QStringLiteral("排他制御メニューのみ重複起動許可");
    default: return QStringLiteral("メニューの重複起動モード不明");
  }
}

QString StartLockModeText(int mode) {
  switch (mode) {
    case 1: return QStringLiteral("排他制御無効");
    case 2: return QStringLiteral("排他制御自動");
    case 3: return QStringLiteral("排他制御有効");
    default: return QString();
  }
}

}  // namespace lx::menus
