#pragma once
// For tests: the files that put the start menu's login in force on this PC, with one menu's level and one
// user, so that a program's own login at start can be tried.
#include <QString>

#include "platform/tests/SuiteFiles.h"
#include "store/users/PasswordHash.h"

namespace lx::testing {

// System settings type 1 "1" (with the lock settings line `lockLine`), terminal code 20 "1" on terminal
// `terminal`, menu `code` at `level`, and the administrator `user` with `password`.
inline void PutLoginInForce(int code, int level, const QString& user, const QString& password, int terminal = 0,
                            const QString& lockLine = QStringLiteral("3,0,5,")) {
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"1,1,", lockLine, "7,1,"}));
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0," + QString::number(terminal), "20,1"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\ninsyou.lxi"),
      Crlf({"1,スタートメニュー,0", QString::number(code) + ",menu," + QString::number(level)}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\scrt.lxi"),
      Crlf({"3," + user + "," + lx::store::users::HashPassword(password, 1000)}));
}

}  // namespace lx::testing
