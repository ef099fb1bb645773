/*
 * Decides whether a login is needed and whether a user passes it. ToolLoginLevel combines the
 * switches of the system and the terminal with the level table, CheckMenuLogin compares a typed
 * name and password with the user rows, and CheckToolStart puts these steps in order for a tool.
 * The tool functions read the files anew at each call, so a changed file counts at the next one. A
 * login file that cannot be read blocks the tool's start instead of dropping the login.
 */
#include "menus/Login.h"

#include <QFileInfo>

#include <algorithm>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/users/PasswordHash.h"

namespace lx::menus {
namespace {
using platform::FieldAt;
using platform::FieldInt;
// A login file past the bound is damaged and counts as unreadable.
bool Load(const QString& path, QStringList& lines) {
  return platform::LoadBoundedTextLines(path, lines, kLoginFileMaxBytes, kLoginFileMaxBytes) == 0;
}
// A stored form that no password gives, checked against for a name that has none: the slow hash an unknown
// name costs, as many rounds as a password's.
QString UnknownNameHash() {
  return QStringLiteral("pbkdf2$%1$%2$%3")
      .arg(store::users::kPasswordHashIterations)
      .arg(QString(32, QLatin1Char('0')), QString(64, QLatin1Char('0')));
}
}  // namespace

int NinsyouTable::LevelOf(int code) const {
  // Codes outside the table's 0 to 699 have no level.
  return code >= 0 && code < static_cast<int>(levels.size()) ? FieldInt(levels[static_cast<size_t>(code)]) : 0;
}

int LoadNinsyouTable(NinsyouTable& table) {
  QStringList lines;
  if (!Load(kNinsyouPath, lines)) return -1;
  bool any = false;
  // Kept apart from `levels`, because a line may give an empty level and still count as seen.
  std::array<bool, 700> seen{};
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line, 4);
    if (f.size() < 3) continue;
    const int code = FieldInt(f[0]);
    if (code == 0 || code < 0 || code >= static_cast<int>(table.levels.size())) continue;
    QString& level = table.levels[static_cast<size_t>(code)];
    // A menu given twice is damaged: the higher level counts, so that no second line takes a login away.
    if (seen[static_cast<size_t>(code)]) {
      if (!table.givenTwice.contains(code)) table.givenTwice.append(code);
      // Levels 1 and then 3 give 3; 3 and then 1 stay at 3.
      if (FieldInt(f[2]) > FieldInt(level)) level = f[2];
    } else {
      level = f[2];
    }
    seen[static_cast<size_t>(code)] = true;
    any = true;
  }
  if (!any) return -3;  // no menu's line (empty, or only lines like ",,"): as damaged as an empty file
  table.ownLevel = table.LevelOf(1);
  return 1;
}

int LoadScrtUsers(ScrtUsers& users) {
  QStringList lines;
  if (!Load(kScrtPath, lines)) return -1;
  if (lines.isEmpty()) return -2;
  users.clear();
  for (const QString& line : lines) {
    // Blank or odd lines use up places too, since rows follow line numbers.
    if (static_cast<int>(users.size()) >= kMaxLoginUsers) break;
    const QStringList f = platform::SplitCommaText(line);
    users.push_back(LoginUser{FieldAt(f, 0), FieldAt(f, 1), FieldAt(f, 2)});
  }
  return 0;
}

int CheckMenuLogin(const ScrtUsers& users, int ownLevel, int requiredLevel, const QString& user,
                   const QString& password) {
  if (ownLevel > 0) requiredLevel = ownLevel;
  if (user.isEmpty()) return -1;
  if (password.isEmpty()) return -2;
  bool hashed = false;
  for (const LoginUser& u : users) {
    // A row whose password field is not in the hashed form is passed over, so plain text in the
    // file admits no one.
    if (u.name.isEmpty() || u.name != user || !store::users::IsPasswordHash(u.passwordHash)) continue;
    hashed = true;
    const bool matches = store::users::VerifyPassword(password, u.passwordHash);
    const int level = FieldInt(u.level);
    // A miss does not end the loop: a later row with the same name may still pass. Level 0 fails
    // even where 0 is required.
    if (matches && level >= 1 && level >= requiredLevel) return 1;
  }
  // No row cost a hash, so one is computed here for its time alone; its result is ignored.
  if (!hashed) store::users::VerifyPassword(password, UnknownNameHash());
  return -3;
}

void NoteLoginFailure(frame::Session& session, int programCode, const QString& user) {
  // The name as typed, cut and without commas, so that it can neither split nor grow the log line.
  QString name = user.left(40);
  name.replace(QLatin1Char(','), QChar(0xFF0C));
  frame::AppendOpLog(session, 1, frame::EventCode(programCode, 99),
                     QStringLiteral("ログイン失敗"), QStringLiteral("user=") + name);
  platform::Sleep(kLoginFailureWaitMs);
}

std::function<int(int, const QString&, const QString&)> LoginChecker(frame::Session& session, int programCode) {
  // The session is held by reference and must outlive the returned function.
  return [&session, programCode](int level, const QString& user, const QString& password) {
    const int r = CheckStartLogin(level, user, password);
    if (r != 1) NoteLoginFailure(session, programCode, user);
    return r;
  };
}

QString ScrtLine(int level, const QString& name, const QString& password) {
  return platform::JoinCommaText({QString::number(level), name, store::users::HashPassword(password)});
}

QString ScrtHashLine(const QString& level, const QString& name, const QString& passwordHash) {
  return platform::JoinCommaText({level, name, passwordHash});
}

QString NinsyouLine(const QString& code, const QString& name, const QString& level) {
  return platform::JoinCommaText({code, name, level});
}

int RewriteScrtFile(frame::Session& session, const std::function<int(QStringList& lines)>& change) {
  // Held until the return, so that no other writer's lines are lost between the read and the
  // write.
  frame::ScopedHaitaLock lock(session, QString::fromLatin1(kScrtLock), frame::kLockSettings);
  if (!lock.held()) return -999;
  const QString native = platform::MapPath(kScrtPath);
  QStringList lines;
  // A missing file starts from no lines, but one that exists and fails to load stops here; going
  // on would replace its users with the few lines of `change`.
  if (platform::LoadTextLines(kScrtPath, lines) != 0 && QFileInfo::exists(native)) return -1;
  const int rc = change(lines);
  if (rc < 0) return rc;
  platform::MakeFolders(QFileInfo(native).path());
  return platform::SaveTextLines(kScrtPath, lines) == 0 ? 0 : -1;
}

int LoadSystemSettingsLines(QStringList& lines) {
  return platform::LoadBoundedTextLines(frame::kSystemSettingsPath, lines, kLoginFileMaxBytes, kLoginFileMaxBytes);
}

bool SystemLoginSwitch(const QStringList& lines) {
  int switches = 0;
  bool off = false;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line, 3);
    if (frame::SystemRecordType(f) != 1) continue;
    // A second record 1 settles it as on, even if both say "0".
    if (++switches > 1) return true;
    off = FieldAt(f, 1) == QLatin1String("0");
  }
  return !off;
}

bool SystemLoginOn() {
  QStringList lines;
  // A failed read counts as on, and the lines are then not looked at.
  return LoadSystemSettingsLines(lines) != 0 || SystemLoginSwitch(lines);
}

bool LoginInForceHere() { return SystemLoginOn() && frame::TanmatuLoginOn(); }

int ToolLoginLevel(int programCode, bool* givenTwice) {
  if (givenTwice) *givenTwice = false;
  if (!LoginInForceHere()) return 0;
  NinsyouTable table;
  ScrtUsers users;
  // Both files must load, though only the first gives the level: without users nobody could pass
  // the login.
  if (LoadNinsyouTable(table) != 1 || LoadScrtUsers(users) != 0) return kLoginFilesUnreadable;
  if (givenTwice) *givenTwice = !table.givenTwice.isEmpty();
  // A negative level in the file becomes 0, as -1 would read as kLoginFilesUnreadable.
  return std::max(0, table.LevelOf(programCode));
}

int StaffSwitchLoginLevel() {
  if (!LoginInForceHere()) return 0;
  ScrtUsers users;
  return LoadScrtUsers(users) == 0 ? kStaffLoginLevel : kLoginFilesUnreadable;
}

int CheckStartLogin(int level, const QString& user, const QString& password) {
  ScrtUsers users;
  if (LoadScrtUsers(users) != 0) return -3;
  // Own level 0 leaves `level` as the one asked for.
  return CheckMenuLogin(users, 0, level, user, password);
}

ToolStart CheckToolStart(frame::Session& session, int programCode, bool mainTerminalOnly,
                         const std::function<bool(int level)>& askLogin) {
  bool givenTwice = false;
  const int level = ToolLoginLevel(programCode, &givenTwice);
  // Must come before the test for a level above 0, which -1 would slip past as if no login were
  // needed.
  if (level == kLoginFilesUnreadable) return ToolStart::LoginUnavailable;
  if (givenTwice && session.showMessage) session.showMessage(kNinsyouGivenTwiceText);
  if (level > 0 && !askLogin(level)) return ToolStart::LoginRefused;
  if (!mainTerminalOnly) return ToolStart::Passed;
  // Read only for tools tied to the main terminal, and only after the login step.
  frame::ReadTanmatuNumberIfPresent(session);
  return session.terminalNumber == 0 ? ToolStart::Passed : ToolStart::NotMainTerminal;
}

}  // namespace lx::menus
