#pragma once
// The read-only data drive check.
//
// The start menu writes the single line "TEST" into \LXBASEGYO\readonly.txt at a fresh start; when that
// fails (read-only share, no \LXBASEGYO, access refused) the PC is a read-only terminal. The answer is kept
// as the first line of C:\LX4LENV\readonly.txt ("1" read-only, "0" writable) for the programs started later.
#include <QString>

#include "frame/Session.h"

namespace lx::frame {

inline const QString kReadonlyTestPath = QStringLiteral("\\LXBASEGYO\\readonly.txt");
inline const QString kReadonlyFlagPath = QStringLiteral("C:\\LX4LENV\\readonly.txt");

// The label of the start menu and the refusals of writing functions.
inline const QString kReadonlyLabelText = QStringLiteral("LXBASEデータドライブは書き込み禁止です！");
inline const QString kReadonlyLabelHint = QStringLiteral(
    "この表示が出る場合は、LXBASEデータドライブに書き込みを加えるメニューを起動することはできません。");
inline const QString kReadonlyRefuseFunctionText =
    QStringLiteral("LXBASEデータドライブが書き込み禁止の為\nこの機能を実行することはできません！");
inline const QString kReadonlyRefuseMenuText =
    QStringLiteral("LXBASEデータドライブが書き込み禁止の為\nこのメニューを実行することはできません！");

// Performs the write test, stores the flag in session.readOnly and in the flag file (creating C:\LX4LENV),
// and returns it (1 read-only, 0 writable).
int CheckReadonlyDrive(Session& session);

// Reads the flag file: when it exists and has a line, the flag is the integer value of its first line (a
// non-numeric line gives 0); otherwise session.readOnly stays as it is. Returns the flag.
int ReadReadonlyFlag(Session& session);

}  // namespace lx::frame
