#pragma once
// The shared values of the user-management programs (LX4user, and the simple user registration and the
// school-year progression that carry the same routines), filled from the settings files while the main
// window is created:
//   \LXBASEGYO\LXI\school.txt   codes 0 school number, 1 school name, 2 grades, 3 classes, 4 seats per class
//   \LXBASEGYO\LXI\KUMI.csv     class names: field 1 of every line of two fields or more
//   \LXBASEGYO\LXI\kyouka.csv   staff affiliations, one per line ("3:国語"), shown unchanged
//   \LXBASEGYO\LXI\lsysenv.txt  record types 3 (lock mode, retries), 4 (registration-number layout),
//                               5 (user-ID layout), 7, 9 (maker web, build check), 11 (variant mode)
// The lock mode and retries and the two switches go into the program's frame::Session; the rest stays here.
#include <QString>
#include <QStringList>

#include <array>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "store/users/UserIds.h"

namespace lx::store::users {

inline const QString kUserProgramCode = QStringLiteral("204");
// The single-instance name the three user programs share: one of them runs on a PC at a time.
inline const QString kUserProgramsInstanceName = QStringLiteral("lx4user204");
// What the user programs' program information shares: their single instance, start event 1 and, for a
// `windowStatePrefix`, the window-state files "<prefix>_1" to "<prefix>_4". Each program adds its own events,
// terminal reader and menu items.
frame::ProgramInfo UserEditionInfo(int code, const QString& fileName, const QString& caption, const char* buildText,
                                   const QString& windowStatePrefix = QString());
inline const QString kSchoolFilePath = QStringLiteral("\\LXBASEGYO\\LXI\\school.txt");
inline const QString kClassNamesPath = QStringLiteral("\\LXBASEGYO\\LXI\\KUMI.csv");
inline const QString kSubjectListPath = QStringLiteral("\\LXBASEGYO\\LXI\\kyouka.csv");
inline const QString kSystemFilePath = QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt");

// The most grades the grade table holds (a school of more grades is clamped to this; no school has more).
inline constexpr int kMaxGrades = 12;
// The first entry of the affiliation list.
inline const QString kUnknownSubjectEntry = QStringLiteral("0:教科不明（未設定）");
// Shown when the system settings hold no digit setting.
inline const QString kNoDigitSettingMessage =
    QStringLiteral("蔵書登録番号の桁数設定が取得できません！\n最初に｛システム設定｝を行って下さい。");

// The user programs' barcode explanation panel: C:\LX4LENV\lx4userexp holds "1" once "次回から表示しない" was
// ticked at its closing ("0" otherwise). Shown: true unless the file's first line is "1".
inline const QString kExplanationSwitchPath = QStringLiteral("C:\\LX4LENV\\lx4userexp");
bool ExplanationPanelShown();
// Writes the switch when the panel is closed. 0, -1 not written.
int SaveExplanationSwitch(bool neverAgain);
// A class typed into a pupil's entry: empty or decimal digits only (a class name comes from the class-name
// choice); any other text is emptied when the field is left.
bool IsClassNumberText(const QString& text);

struct UserProgramState {
  QString programCode = kUserProgramCode;
  QString buildNumber = QStringLiteral("144");

  // School settings.
  QString schoolNumberAsRead;  // code 0 as written
  int schoolNumber = 0;
  QString school3;             // the three-digit school number
  QString schoolName;
  int maxGrade = 0, classes = 0, seats = 0;
  std::array<QString, 3> idPrefixes;  // pupils, staff, general users
  QStringList gradeChoices;           // "1" .. the maximum grade

  // Derived from today's date (ListUserFolderChoices).
  int schoolYear = 0;
  std::array<int, kMaxGrades> gradeTable{};  // two-digit admission year of grades 1..maxGrade
  int graduationYear = 0;
  QString todayText;

  // System settings besides those in the session.
  bool variantMode = false;
  bool variantRecordFound = false;
  std::array<int, 6> registrationFormat{};  // record 4 fields 1..6
  bool registrationDigitsFound = false;
  UserIdFormat idFormat;
  CustomIdLayout custom;
  int lastResult = 0;

  QStringList classNames;
  QStringList affiliations;  // the affiliation choice: kUnknownSubjectEntry, then kyouka.csv
};

// Reads school.txt codes 0..4. 0 read, -1 missing (nothing changed).
int LoadSchoolSettings(UserProgramState& state);
// Reads the class names (empty list when KUMI.csv is missing). 0.
int LoadClassNames(UserProgramState& state);
// Reads the system settings records into the session and the state. 0 read; -2 the file is missing, or it
// holds neither a registration-number nor a user-ID digit setting (the window then shows
// kNoDigitSettingMessage). With user-ID mode 3 and a custom number, loads the custom layout and keeps its
// result in state.lastResult (the window shows CustomIdFormatMessage of it).
int LoadSystemSettings(frame::Session& session, UserProgramState& state, bool* fileMissing = nullptr);
// The settings the user programs read while their main window is created: the school settings, the class
// names, the system settings (the message to show, if any, into `message`: kNoDigitSettingMessage or the custom
// ID format's), the affiliation list and, from today's date, the grade table and today's text. Returns what
// LoadSystemSettings returned and the new-folder choices in `folderChoices`.
int LoadUserProgramSettings(frame::Session& session, UserProgramState& state, QString& message,
                            QStringList* folderChoices = nullptr);
// Rewrites record 11 as "11,1" or "11,0" (replacing the first line of type 11 or appending one), through the
// frame's single-record rewrite, under the system settings lock when the lock mode asks for locks. 0 written; -2 lsysenv.txt missing; -999 lock not
// obtained; -1 the file could not be written (the old one stays).
int SaveIzitaiMode(frame::Session& session, bool on);
// Fills the affiliation list: kUnknownSubjectEntry, then every line of kyouka.csv. 0; -1 when the file is
// missing (the list untouched).
int LoadSubjectList(UserProgramState& state);
// From today's date: the school year (the calendar year, minus 1 in January to March), the grade table, the
// graduation year and today's text; returns the new-folder choices ("S25::1年生" ... "T00::職員", "E00::一般").
QStringList ListUserFolderChoices(UserProgramState& state);
// Creates \LXBASEGYO\KASIDASI when missing and returns the names of the user folders that exist: for n = 00
// to 99 S<n>, T<n>, E<n>, then for 2001 to 2049 S<y>, T<y>, E<y>, in this order.
QStringList ListUserFolders();

}  // namespace lx::store::users
