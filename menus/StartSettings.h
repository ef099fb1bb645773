#pragma once
// The school and system settings as the start menu reads them for its own use.
//
// School settings \LXBASEGYO\LXI\school.txt, "<code>,<value>" lines (one-field lines skipped):
//   0 school number   1 school name   2 grades   10 user number on the message service
//   11 web kind (0 none)   12 web id   13 web address
//   14 group   15 second region number   16 use of the web group file
// System settings \LXBASEGYO\LXI\lsysenv.txt, counted records:
//   1 f1 authentication on (SystemLoginSwitch)   2 f1 duplicate-start mode (>= 2 fields)
//   3 f1 lock mode, f2 lock retries (f1 present) 4 f4 school-number length (>= 5 fields)
//   7 f1 maker web off (>= 2 fields)            15 f1 schedule viewer at start (>= 2 fields)
#include <QString>

namespace lx::menus {

struct StartSchoolValues {
  QString schoolNumberWritten;  // code 0 as written
  QString schoolNumberText;     // three digits, widened by the system settings
  QString schoolName;
  int grades = 0;
  QString messageUserNumber;  // code 10: the school's mailbox and sender number on the message service
  QString webKindText;          // code 11 as written
  int webKind = 0;
  QString webId;
  QString webAddress;
  bool webAddressPresent = false;
  QString group;
  bool groupPresent = false;
  QString secondRegion;
  QString useWebGroupFile;
};

struct StartSystemValues {
  int authentication = 0;
  int duplicateMode = 0;
  int lockMode = 0;
  int lockRetries = 0;
  int schoolNumberLength = 0;
  int makerWebOff = 0;
  int scheduleAtStart = 0;
  bool webConflict = false;  // web kind 1 with the maker web off: shown, and the maker web permitted
  bool MakerWebPermitted() const { return makerWebOff == 0; }
};

inline const QString kStartSchoolSettingsPath = QStringLiteral("\\LXBASEGYO\\LXI\\school.txt");
inline const QString kStartSystemSettingsPath = QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt");
inline const QString kAlarmListPath = QStringLiteral("\\LXBASEGYO\\Dialy\\alarmlist.txt");

// 0 read (also when it holds no usable line), -1 when the file does not exist.
int LoadStartSchoolSettings(StartSchoolValues& school);

// -2 when the file does not exist or cannot be read (LoadSystemSettingsLines), else the number of counted records minus 1 (below 0: settings missing).
// Widens the school number text, clears the schedule viewer without an alarm list and resolves the web
// conflict (the file is not changed).
int LoadStartSystemSettings(StartSchoolValues& school, StartSystemValues& system);

// The school number text widened to `length` digits (only for a difference of 1 to 3 and a length above 1).
QString WidenSchoolNumber(const QString& text, int length);

// The label of the duplicate-start mode.
QString DuplicateModeText(int mode);
// The start menu's lock-mode label; empty (hidden) for any mode but 1, 2, 3.
QString StartLockModeText(int mode);

}  // namespace lx::menus
