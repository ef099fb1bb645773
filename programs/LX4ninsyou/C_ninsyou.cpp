/*
 * Keeps the login users and the menu rights as rows in a CNinsyou and holds the rules that load,
 * change and save them, without touching a widget. Loading fills the rows from comma text files;
 * typing, clicks and the cycle functions change rows and set their edited flag and the changed
 * flag of their side. Saving reads the file again under a lock, carries the touched rows into it,
 * writes it and reloads the rows. That reload clears the edited flags and takes over the names
 * just saved, so the next save matches against the new file.
 */
#include "C_ninsyou.h"

#include <QFileInfo>

#include <vector>

#include "frame/HaitaLock.h"
#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "menus/Login.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/users/PasswordHash.h"

extern const char kLxBuildText[];

namespace lx::ninsyou {
namespace {

using platform::FieldAt;

// Shown in each cell of a deleted row and also tested as a name: the save treats a row named "="
// as gone.
const QString kDeleted = QStringLiteral("=");
const QString kMark = QStringLiteral("*");
constexpr int kProgramCode = 3;

// Turns level text into 0..3, or -1 for empty, non-numeric or out-of-range text, so callers need a
// single test for "no level". "2" gives 2, "4" and "" give -1.
int LevelNumber(const QString& level) {
  bool ok = false;
  const int v = level.toInt(&ok);
  return ok && v >= 0 && v <= 3 ? v : -1;
}

bool Exists(const QString& suitePath) { return QFileInfo::exists(platform::MapPath(suitePath)); }

// The stored form of a password field about to be written: hashes pass through, anything else is hashed.
// Empty when no hash could be made for a non-empty password.
bool StoredPassword(const QString& typed, const QString& stored, QString& out) {
  // A typed password wins over the stored field. The result is false only when hashing gave
  // nothing; an empty field with nothing typed stays empty and counts as success.
  if (!typed.isEmpty()) {
    out = store::users::HashPassword(typed);
    return !out.isEmpty();
  }
  if (stored.isEmpty() || store::users::IsPasswordHash(stored)) {
    out = stored;
    return true;
  }
  out = store::users::HashPassword(stored);  // an old file's password in the clear
  return !out.isEmpty();
}

// The folder is made first because the file may be written before its folder exists. SaveTextLines
// reports success as 0, turned into true here.
bool WriteLines(const QString& suitePath, const QStringList& lines) {
  platform::MakeFolders(QFileInfo(platform::MapPath(suitePath)).path());
  return platform::SaveTextLines(suitePath, lines) == 0;
}

}  // namespace

const frame::ProgramInfo& NinsyouProgramInfo() {
  // Built once, on the first call; later calls return a reference to the same object.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = kProgramCode;
    i.fileName = QStringLiteral("lx4ninsyou");
    i.caption = kNinsyouCaption;
    i.mutexName = QStringLiteral("lx4ninsyou003");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_ninsyou_1")};
    i.tanmatuReader = frame::TanmatuReader::Full;
    i.readsSchoolSettings = false;
    i.startEvent = 1;
    i.endEvent = 999;
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    return i;
  }();
  return info;
}

QString UserLevelName(const QString& level) {
  static const QString names[] = {QStringLiteral("無効"), QStringLiteral("生徒"), QStringLiteral("職員"),
                                  QStringLiteral("管理者")};
  const int v = LevelNumber(level);
  return v < 0 ? QString() : names[v];
}

QString MenuLevelName(const QString& level) {
  // Differs from the user names at level 0 alone, where a menu asks for no login instead of a user
  // being disabled.
  return LevelNumber(level) == 0 ? QStringLiteral("なし") : UserLevelName(level);
}

QString NextLevel(const QString& level) {
  const int v = LevelNumber(level);
  // The remainder wraps the cycle: 3 gives (3 + 1) % 4 = 0. Text that is no level comes back
  // unchanged.
  return v < 0 ? level : QString::number((v + 1) % 4);
}

QString UserRow::PasswordText() const {
  // The order matters: a deleted row shows "=" even if it still has a hash, and a typed password
  // hides the stored one. The fixed mask of eight marks says nothing about the length of a stored
  // password.
  if (deleted) return kDeleted;
  if (!newPassword.isEmpty()) return QString(newPassword.size(), QLatin1Char('*'));
  return storedHash.isEmpty() ? QString() : QStringLiteral("********");
}

void LoadLoginUsers(CNinsyou& program) {
  // Cleared before the file is looked for, so a missing or unreadable file leaves an empty grid
  // and no rows of an earlier load.
  program.users.fill(UserRow{});
  QStringList lines;
  if (!Exists(menus::kScrtPath) || platform::LoadTextLines(menus::kScrtPath, lines) != 0) return;
  size_t row = 0;
  for (const QString& line : lines) {
    if (row >= program.users.size()) break;
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 3) continue;
    // The row advances for accepted lines only, so a skipped short line leaves no gap in the grid.
    UserRow& u = program.users[row++];
    u.level = f[0];
    u.name = f[1];
    u.storedHash = f[2];
    u.levelName = UserLevelName(u.level);
    // The name as read is kept apart from the editable one, because MergeLoginUsers finds the line
    // of a renamed user by it.
    u.loadedName = u.name;
    u.fromFile = true;
  }
}

int SaveLoginUsers(CNinsyou& program) {
  // The merge runs as a callback on the lines RewriteScrtFile hands over, so it works on the
  // file's present content and not on what was loaded earlier.
  const int rc = menus::RewriteScrtFile(program.session, [&program](QStringList& current) {
    return MergeLoginUsers(program, current);
  });
  // -999 becomes the lock refusal and -3 passes through; any other failure counts as a failed
  // write. On each of these returns the rows and usersChanged stay as they were, so the save can
  // be tried again.
  if (rc == -999) return -1;
  if (rc != 0) return rc == -3 ? -3 : -2;
  LoadLoginUsers(program);
  program.usersChanged = false;
  return 0;
}

int MergeLoginUsers(const CNinsyou& program, QStringList& current) {
  if (program.resettingLogin) current.clear();
  // The file as it is now, under the lock.
  struct Entry {
    QString level, name, password;
    bool claimed = false;
    bool removed = false;
  };
  std::vector<Entry> entries;
  for (const QString& line : current) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() >= 3) entries.push_back(Entry{f[0], f[1], f[2]});
  }
  // Claimed lines are passed over, so two lines with the same name pair up with their rows in
  // order: the first row takes the first line, the second row the second.
  auto find = [&entries](const QString& name) -> Entry* {
    for (Entry& e : entries)
      if (!e.claimed && e.name == name) return &e;
    return nullptr;
  };
  std::vector<Entry> added;
  for (int r = 0; r < kSavedUserRows; ++r) {
    const UserRow& u = program.users[static_cast<size_t>(r)];
    const bool gone = u.deleted || u.name.isEmpty() || u.name == kDeleted;
    // Untouched rows claim their line too; otherwise an edited row of the same name further down
    // could take the wrong one. A row typed in new has no line to look for and ends up in added.
    Entry* e = u.fromFile ? find(u.loadedName) : nullptr;
    if (e) e->claimed = true;
    if (u.fromFile && !u.edited && !u.deleted) continue;  // the file's line stays as it is
    if (gone) {
      if (e) e->removed = true;
      continue;
    }
    // A password not typed again keeps the hash the file holds now (another terminal may have changed it).
    Entry updated{u.level, u.name, QString()};
    if (!StoredPassword(u.newPassword, e ? e->password : u.storedHash, updated.password)) return -3;
    updated.claimed = true;
    if (e) *e = updated;
    else added.push_back(updated);
  }
  // Lines no row claimed are written back as well, such as users past row 49 or those another
  // terminal has added. The new users follow after them.
  QStringList lines;
  for (const std::vector<Entry>* list : {&entries, &added}) {
    for (const Entry& e : *list) {
      if (e.removed) continue;
      QString password;
      // With no typed password this keeps hashes and empty fields and hashes a clear password
      // still in an untouched line.
      if (!StoredPassword(QString(), e.password, password)) return -3;
      lines << menus::ScrtHashLine(e.level, e.name, password);
    }
  }
  // Assigned at the very end, so a hash failure above leaves without handing over half a list.
  current = lines;
  return 0;
}

int LoadMenuRights(CNinsyou& program) {
  // The template is copied only when the rights file is missing. The results of the copy are not
  // looked at, because the existence test after it turns a failed copy into -1.
  if (!Exists(menus::kNinsyouPath) && Exists(kRightsTemplatePath)) {
    QByteArray bytes;
    if (platform::ReadWholeFile(platform::MapPath(kRightsTemplatePath), bytes)) {
      platform::MakeFolders(QFileInfo(platform::MapPath(menus::kNinsyouPath)).path());
      platform::WriteFileAtomic(platform::MapPath(menus::kNinsyouPath), bytes);
    }
  }
  if (!Exists(menus::kNinsyouPath)) return -1;
  program.rights.fill(RightsRow{});
  QStringList lines;
  if (platform::LoadTextLines(menus::kNinsyouPath, lines) != 0) return -2;
  if (lines.isEmpty()) return 0;
  // Row n holds line n, so a short line leaves an empty row here, unlike in the user grid.
  for (qsizetype n = 0; n < lines.size() && n < kRightsRows; ++n) {
    const QStringList f = platform::SplitCommaText(lines[n]);
    if (f.size() < 3) continue;
    RightsRow& r = program.rights[static_cast<size_t>(n)];
    r.number = f[0];
    r.name = f[1];
    r.level = f[2];
    r.levelName = MenuLevelName(r.level);
  }
  return 1;
}

int SaveMenuRights(CNinsyou& program) {
  // Held from the reread to the write, so no other holder of this lock can change the file in
  // between.
  frame::ScopedHaitaLock lock(program.session, QString::fromLatin1(kRightsLock), frame::kLockSettings);
  if (!lock.held()) return -1;
  QStringList current;
  const bool present = Exists(menus::kNinsyouPath);
  // A file that exists but cannot be read stops the save before anything is written over it.
  if (present && platform::LoadTextLines(menus::kNinsyouPath, current) != 0) return -2;
  QStringList lines;
  if (present) {
    // Lines past the grid's rows stay as they are.
    for (const QString& line : current) {
      const QStringList f = platform::SplitCommaText(line);
      if (f.size() < 3) continue;
      // The file's own level stands unless a row edited here has the same number. If menu 5 was
      // edited here and menu 7 on another terminal, both changes survive.
      QString level = f[2];
      for (const RightsRow& r : program.rights)
        if (r.edited && !r.number.isEmpty() && r.number == f[0]) level = r.level;
      lines << menus::NinsyouLine(f[0], f[1], level);
    }
  } else {
    for (const RightsRow& r : program.rights)
      if (!r.number.isEmpty()) lines << menus::NinsyouLine(r.number, r.name, r.level);
  }
  if (!WriteLines(menus::kNinsyouPath, lines)) return -2;
  lock.Release();
  program.rightsLoadResult = LoadMenuRights(program);
  program.rightsChanged = false;
  return 0;
}

int EnterUserCell(CNinsyou& program, int row, int col, const QString& text, int& nextRow, int& nextCol) {
  if (row < 0 || row >= kUserRows) return -1;
  // Refused before nextRow and nextCol are set, so the caller has to give them values beforehand.
  if (row >= kSavedUserRows) return -2;
  UserRow& u = program.users[static_cast<size_t>(row)];
  nextRow = row;
  nextCol = col + 1;
  switch (col) {
    case kUserName:
      u.name = text;
      break;
    case kUserPassword:
      // An empty entry still marks the row as edited below; the save then keeps the hash.
      if (!text.isEmpty()) u.newPassword = text;
      break;
    case kUserLevel: {
      const int v = LevelNumber(text.trimmed());
      if (v < 0 || v > 2) {
        u.level.clear();
        nextCol = col;
        return -1;
      }
      // Stored as the plain digit, so " 2 " becomes "2"; the cursor then goes to the name column
      // of the next row.
      u.level = QString::number(v);
      u.levelName = UserLevelName(u.level);
      nextRow = row + 1 < kUserRows ? row + 1 : row;
      nextCol = kUserName;
      break;
    }
    default:
      return -1;
  }
  if (u.deleted) {
    // Typing into a deleted row starts it afresh.
    u.deleted = false;
    for (QString* c : {&u.name, &u.level, &u.levelName, &u.mark})
      if (*c == kDeleted) c->clear();
  }
  u.edited = true;
  program.usersChanged = true;
  return 0;
}

int ClickUserRow(CNinsyou& program, int row, int col) {
  if (row < 0 || row >= kUserRows) return -1;
  UserRow& u = program.users[static_cast<size_t>(row)];
  // Without a level-setting mode a click on any column marks the row. With one, the name and
  // password columns still mark, and the others set the level.
  if (program.userMode < 0 || col == kUserName || col == kUserPassword) {
    if (u.name.isEmpty()) return -1;
    if (u.mark == kMark) {
      u.mark.clear();
      return 0;
    }
    for (int r = 0; r < kSavedUserRows; ++r)
      if (program.users[static_cast<size_t>(r)].mark == kMark) program.users[static_cast<size_t>(r)].mark.clear();
    u.mark = kMark;
    return 1;
  }
  u.level = QString::number(program.userMode);
  u.levelName = UserLevelName(u.level);
  u.edited = true;
  program.usersChanged = true;
  return 2;
}

int ClickRightsRow(CNinsyou& program, int row, int col) {
  if (row < 0 || row >= kRightsRows) return -1;
  RightsRow& r = program.rights[static_cast<size_t>(row)];
  if (program.rightsMode < 0 || col == kMenuNumber || col == kMenuName) {
    if (r.number.isEmpty()) return -1;
    if (r.mark == kMark) {
      r.mark.clear();
      return 0;
    }
    for (RightsRow& other : program.rights)
      if (other.mark == kMark) other.mark.clear();
    r.mark = kMark;
    return 1;
  }
  r.level = QString::number(program.rightsMode);
  r.levelName = MenuLevelName(r.level);
  r.edited = true;
  program.rightsChanged = true;
  return 2;
}

// Clicking 2 while the mode is 2 gives -1; clicking 1 while it is 2 gives 1.
void LegendClick(int& mode, int level) { mode = mode == level ? -1 : level; }

void CycleUserLevel(CNinsyou& program, int row) {
  if (row < 0 || row >= kUserRows) return;
  UserRow& u = program.users[static_cast<size_t>(row)];
  u.level = NextLevel(u.level);
  u.levelName = UserLevelName(u.level);
  u.edited = true;
  program.usersChanged = true;
}

void CycleMenuLevel(CNinsyou& program, int row) {
  if (row < 0 || row >= kRightsRows) return;
  RightsRow& r = program.rights[static_cast<size_t>(row)];
  r.level = NextLevel(r.level);
  r.levelName = MenuLevelName(r.level);
  r.edited = true;
  program.rightsChanged = true;
}

void CycleAllMenus(CNinsyou& program) {
  const QString first = program.rights[0].level;
  // Row 0 sets the level for the whole list: at 1 it moves every numbered menu to 2, whatever each
  // had before. Without a valid level in row 0 they start at 0.
  const QString level = LevelNumber(first) < 0 ? QStringLiteral("0") : NextLevel(first);
  for (RightsRow& r : program.rights) {
    if (r.number.isEmpty()) continue;
    r.level = level;
    r.levelName = MenuLevelName(level);
    r.edited = true;
  }
  program.rightsChanged = true;
}

void DeleteMarkedUsers(CNinsyou& program) {
  for (int r = 0; r < kSavedUserRows; ++r) {
    UserRow& u = program.users[static_cast<size_t>(r)];
    if (u.mark != kMark) continue;
    u.deleted = true;
    // loadedName is left alone, since the save needs it to find the line to remove.
    u.name = u.level = u.levelName = u.mark = kDeleted;
    u.newPassword.clear();
  }
  program.usersChanged = true;
}

}  // namespace lx::ninsyou
