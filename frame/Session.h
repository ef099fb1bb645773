#pragma once
// The process-wide values a program reads from the settings files while its main form is created: the lock
// mode and wait, the terminal number, the maker-web and build-check switches, the read-only flag, the log
// settings and the school values. The program's main unit owns one Session and hands it to the frame and
// store routines that need it.
#include <QString>

#include <functional>
#include <memory>

#include "platform/FileMemo.h"

namespace lx::platform {
class CallLanes;
}

namespace lx::frame {

class HaitaLockSet;

// What the log settings reader prepares for the log writer.
struct LogState {
  bool ready = false;     // ReadLogSettings has run; before that nothing is logged
  bool on = true;         // master switch ("0,9" turns it off)
  int level = 1;          // 0 nothing, 1 kinds 0..7, 2 and above every kind
  QString mask = QStringLiteral("11111111");  // column mask; character n switches column n
  QString programCodeText;                    // decimal, without leading zeros
  QString logDate;                            // yyyymmdd of the last line written (or of the reading)
  QString computerName;                       // at most 49 characters, "----" when unknown
  QString userName;
};

// What the school settings reader keeps.
struct SchoolValues {
  QString schoolNumberText;  // code 0 as written (leading zeros kept)
  int schoolNumber = 0;
  QString schoolName;        // code 1
  int grades = 0;            // code 2
  int classesPerGrade = 0;   // code 3
  int pupilsPerClass = 0;    // code 4
  QString webMode;           // code 11
  QString webId;             // code 12
  QString webAddress;        // code 13
  QString groupName;         // code 14
  bool webIdPresent = false;
  bool webAddressPresent = false;
  bool groupNamePresent = false;
  int webConfirm = 0;        // code 15
};

struct Session {
  int programCode = 0;
  // System settings type 3: lock mode 0..3 and lock wait (one-second retries, 1..30 after reading).
  int lockMode = 0;
  int lockWait = 0;
  // System settings types 7 and 9.
  bool makerWebDisabled = false;
  bool buildCheckDisabled = false;
  // Terminal settings: this PC's terminal number, touch mode (code 19), spreadsheet program (code 49).
  int terminalNumber = 0;
  int touchMode = 0;
  int spreadsheet = 0;
  // The data drive cannot be written (read-only check).
  bool readOnly = false;
  // Programs of read-only terminals (catalogue search, kiosk, terminal settings, search-terminal menu): on a
  // read-only terminal their log goes to C:\LX4LGS and their locks are skipped (reported as taken).
  bool localLogWhenReadOnly = false;
  bool skipLocksWhenReadOnly = false;
  // Build check: a newer build of this program is listed.
  bool updateAvailable = false;

  LogState log;
  SchoolValues school;

  // Shows (true) or hides (false) the wait indicator "＊" of the main form while a lock is waited for.
  std::function<void(bool)> lockWaitIndicator;
  // While a commit that has begun its writes, and can take them back, waits for a lock past the lock wait:
  // shows (true, each second of the wait) the wait message with its stop button, or hides it (false, once
  // the wait ends); true when the person has stopped the wait. Set by the program's window layer. Unset: the
  // wait goes on until the lock is taken.
  std::function<bool(bool)> lockWaitMessage;
  // Shows a plain message (OK) to the user; set by the program's window layer. Unset: nothing is shown.
  std::function<void(const QString&)> showMessage;
  // The locks of the commit in progress (HaitaLockSet.h), which the locks it orders join; null between commits.
  HaitaLockSet* lockSet = nullptr;
  // The settings files this program's readers have read (system, school, log and terminal settings): one
  // start asks several of them more than once, and a file unchanged since its last reading costs one stat.
  platform::FileMemo settingsFiles;
  // The lanes a commit takes its locks and reads its files on side by side (platform/CallLanes.h), made by
  // the first commit that needs them and kept for the program's life.
  std::shared_ptr<platform::CallLanes> lanes;
};

}  // namespace lx::frame
