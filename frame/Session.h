#pragma once
// The process-wide values a program reads from the settings files while its main form is created: the lock
// mode and wait, the terminal number, the maker-web and build-check switches, the read-only flag. The
// program's main unit owns one Session and hands it to the frame and store routines that need it.
#include <QString>

#include <functional>

namespace lx::frame {

struct Session {
  int programCode = 0;
  // System settings type 3: lock mode 0..3 and lock wait (one-second retries, 1..30 after reading).
  int lockMode = 0;
  int lockWait = 0;
  // System settings types 7 and 9.
  bool makerWebDisabled = false;
  bool buildCheckDisabled = false;
  // Terminal settings: this PC's terminal number.
  int terminalNumber = 0;
  // The data drive cannot be written (read-only check).
  bool readOnly = false;
  // Shows (true) or hides (false) the wait indicator "＊" of the main form while a lock is waited for.
  std::function<void(bool)> lockWaitIndicator;
};

}  // namespace lx::frame
