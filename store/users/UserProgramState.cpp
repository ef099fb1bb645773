/*
 * Fills the shared state and the session from the settings files and today's date.
 * LoadUserProgramSettings runs the loaders in a fixed order: the school settings come first,
 * because the custom ID layout needs school3 and the folder choices need maxGrade. Each loader can
 * also be called alone if the values it depends on are already set. The remaining functions list
 * the existing user folders, write single switches back and check typed class numbers.
 */
#include "store/users/UserProgramState.h"

#include <QDir>
#include <QFileInfo>

#include "frame/SystemSettings.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/users/UserPaths.h"

namespace lx::store::users {

frame::ProgramInfo UserEditionInfo(int code, const QString& fileName, const QString& caption, const char* buildText,
                                   const QString& windowStatePrefix) {
  frame::ProgramInfo i;
  i.code = code;
  i.fileName = fileName;
  i.caption = caption;
  i.mutexName = kUserProgramsInstanceName;
  i.buildText = buildText;
  // Without a prefix no window-state names are added.
  if (!windowStatePrefix.isEmpty())
    for (int n = 1; n <= 4; ++n) i.windowStateNames << windowStatePrefix + QStringLiteral("_") + QString::number(n);
  i.startEvent = 1;
  return i;
}

int LoadSchoolSettings(UserProgramState& state) {
  QStringList lines;
  if (platform::LoadTextLines(kSchoolFilePath, lines) != 0) return -1;
  QString number;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    // Code 0 is a real record here, so a line with a blank code must be dropped before it is
    // turned into a number.
    if (f[0].isEmpty()) continue;
    switch (platform::FieldInt(f[0])) {
      case 0: number = f[1]; break;
      case 1: state.schoolName = f[1]; break;
      case 2: state.maxGrade = platform::FieldInt(f[1]); break;
      case 3: state.classes = platform::FieldInt(f[1]); break;
      case 4: state.seats = platform::FieldInt(f[1]); break;
      default: break;
    }
  }
  // Derived after the loop because the records may stand in any order. The number gives school3,
  // and school3 gives the ID prefixes, where index 0 belongs to kind 1.
  state.schoolNumberAsRead = number;
  state.schoolNumber = platform::FieldInt(number);
  state.school3 = ThreeDigitSchoolNumber(state.schoolNumber);
  for (int k = 0; k < 3; ++k) state.idPrefixes[static_cast<size_t>(k)] = IdPrefixOf(k + 1, state.school3);
  state.gradeChoices.clear();
  // maxGrade keeps the value read from the file, so its users apply the limit themselves: 15
  // grades give the choices "1" to "12".
  for (int g = 1; g <= state.maxGrade && g <= kMaxGrades; ++g) state.gradeChoices << QString::number(g);
  return 0;
}

int LoadClassNames(UserProgramState& state) {
  // Cleared before the read, so a missing file empties the list instead of keeping old names.
  state.classNames.clear();
  QStringList lines;
  if (platform::LoadTextLines(kClassNamesPath, lines) != 0) return 0;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    // Lines of one field are skipped, so an index into classNames counts the kept lines, not the
    // lines of the file.
    if (f.size() > 1) state.classNames << f[1];
  }
  return 0;
}

int LoadSystemSettings(frame::Session& session, UserProgramState& state, bool* fileMissing) {
  QStringList lines;
  if (fileMissing) *fileMissing = false;
  if (platform::LoadTextLines(kSystemFilePath, lines) != 0) {
    // Tells the two causes of -2 apart: no file, or a file without a digit setting.
    if (fileMissing) *fileMissing = true;
    return -2;
  }
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.isEmpty() || f[0].isEmpty()) continue;
    switch (platform::FieldInt(f[0])) {
      case 3:
        if (f.size() > 1) session.lockMode = qMax(0, platform::FieldInt(f[1]));
        if (f.size() > 2) session.lockWait = platform::FieldInt(f[2]);
        // A wait below 1 becomes 5 and one above 30 becomes 30. If the record has no third field,
        // the session's present value passes through the same limits.
        if (session.lockWait < 1) session.lockWait = 5;
        if (session.lockWait > 30) session.lockWait = 30;
        break;
      case 4:
        for (int i = 1; i <= 6; ++i) {
          const QString v = platform::FieldAt(f, i);
          // The first empty field ends the record and later entries keep their values: "4,1,8,,5"
          // sets the first two entries and never reaches the 5.
          if (v.isEmpty()) break;
          state.registrationFormat[static_cast<size_t>(i - 1)] = platform::FieldInt(v);
          // The second field is the one that counts as the digit setting, so a record with the
          // first field alone does not set the flag.
          if (i == 2) state.registrationDigitsFound = true;
        }
        break;
      case 5: FillUserIdFormat(f, state.idFormat); break;
      case 7: session.makerWebDisabled = platform::FieldAt(f, 1) == QLatin1String("1"); break;
      case 9: session.buildCheckDisabled = platform::FieldAt(f, 1) == QLatin1String("1"); break;
      case 11:
        if (f.size() >= 2) {
          state.variantMode = f[1] == QLatin1String("1");
          // Tells a stored "0" from a file without this record; variantMode is false in both
          // cases.
          state.variantRecordFound = true;
        }
        break;
      default: break;
    }
  }
  // Waits until all records are read, since the layout depends on idFormat as a whole.
  // state.school3 must already be set.
  if (state.idFormat.mode == kBarcodeCustom && !state.idFormat.customNumber.isEmpty())
    state.lastResult = LoadCustomIdFormat(state.school3, state.idFormat.customNumber, state.custom);
  // Either digit setting is enough. The session and state values read so far stay in place even
  // when -2 is returned.
  if (!state.registrationDigitsFound && !state.idFormat.digitsFound) return -2;
  return 0;
}

int SaveIzitaiMode(frame::Session& session, bool on) {
  // Writes the file alone; a loaded state keeps its variantMode until the settings are read again.
  return frame::RewriteSystemRecord(session, 11, on ? QStringLiteral("1") : QStringLiteral("0"));
}

int LoadSubjectList(UserProgramState& state) {
  QStringList lines;
  if (platform::LoadTextLines(kSubjectListPath, lines) != 0) return -1;
  state.affiliations = QStringList{kUnknownSubjectEntry} + lines;
  return 0;
}

QStringList ListUserFolderChoices(UserProgramState& state) {
  const QDate today = platform::Today();
  // The school year runs from April to March: February 2026 belongs to 2025.
  state.schoolYear = today.month() <= 3 ? today.year() - 1 : today.year();
  const int yy = state.schoolYear % 100;
  // Keeps the index inside gradeTable. With no grades, the staff and general folders are the only
  // choices.
  const int grades = qBound(0, state.maxGrade, kMaxGrades);
  state.gradeTable.fill(0);
  QStringList choices;
  for (int i = 0; i < grades; ++i) {
    // Adding 100 keeps the remainder positive across the century: for yy 3 the sixth grade gives
    // 98. In school year 2025, grades 1 to 6 give 25 down to 20.
    const int year = (yy - i + 100) % 100;
    state.gradeTable[static_cast<size_t>(i)] = year;
    choices << QStringLiteral("S%1::%2年生").arg(year, 2, 10, QLatin1Char('0')).arg(i + 1);
  }
  // With six grades in school year 2025 the last entry is 20, which gives 2019, the year before
  // the top grade's admission.
  state.graduationYear = grades > 0 ? 1999 + state.gradeTable[static_cast<size_t>(grades - 1)] : 0;
  choices << QStringLiteral("T00::職員") << QStringLiteral("E00::一般");
  state.todayText = QStringLiteral("%1/%2/%3").arg(today.year()).arg(today.month()).arg(today.day());
  return choices;
}

QStringList ListUserFolders() {
  platform::MakeFolders(platform::MapPath(kBusinessRoot));
  const QString root = platform::MapPath(kUserRoot);
  platform::MakeFolders(root);
  // One listing of the lending folder; names are matched case-insensitively.
  const QStringList dirs = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  QSet<QString> present;
  // The names built below are upper case, so a folder "s17" is found and returned as "S17".
  for (const QString& d : dirs) present.insert(d.toUpper());
  static const char* const kLetters[] = {"S", "T", "E"};
  QStringList out;
  for (int n = 0; n <= 99; ++n)
    for (const char* l : kLetters) {
      const QString name = QLatin1String(l) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
      if (present.contains(name)) out << name;
    }
  for (int y = 2001; y <= 2049; ++y)
    for (const char* l : kLetters) {
      const QString name = QLatin1String(l) + QString::number(y);
      if (present.contains(name)) out << name;
    }
  return out;
}

bool ExplanationPanelShown() {
  QStringList lines;
  // value(0) yields an empty text for an empty file, so the panel is shown then, as it is when the
  // file cannot be read.
  return !(platform::LoadTextLines(kExplanationSwitchPath, lines) == 0 && lines.value(0) == QLatin1String("1"));
}

int SaveExplanationSwitch(bool neverAgain) {
  const QString native = platform::MapPath(kExplanationSwitchPath);
  // The folder may not exist yet at the first closing, so it is made before the file is written.
  platform::MakeFolders(QFileInfo(native).path());
  return platform::SaveTextLines(native, {neverAgain ? QStringLiteral("1") : QStringLiteral("0")});
}

bool IsClassNumberText(const QString& text) {
  // An empty text passes because the loop does not run; full-width digits are refused.
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

}  // namespace lx::store::users

namespace lx::store::users {

int LoadUserProgramSettings(frame::Session& session, UserProgramState& state, QString& message,
                            QStringList* folderChoices) {
  message.clear();
  // The results of the school, class-name and affiliation loaders are not checked: a missing file
  // there does not stop the start, and state keeps what it held or gets an empty list.
  LoadSchoolSettings(state);
  LoadClassNames(state);
  bool missing = false;
  const int result = LoadSystemSettings(session, state, &missing);
  // This message is for a file that was read but holds no digit setting. It goes before the custom
  // format's message, since there is room for one.
  if (result == -2 && !missing) message = kNoDigitSettingMessage;
  else if (state.idFormat.mode == kBarcodeCustom && !state.idFormat.customNumber.isEmpty())
    message = CustomIdFormatMessage(state.lastResult);
  // Set first because LoadSubjectList leaves the list untouched when its file is missing; the
  // choice then still has its first entry.
  state.affiliations = QStringList{kUnknownSubjectEntry};
  LoadSubjectList(state);
  const QStringList choices = ListUserFolderChoices(state);
  if (folderChoices) *folderChoices = choices;
  return result;
}

}  // namespace lx::store::users
