/*
 * Creates, reads and changes user files as lists of text lines, and fills the grid rows that show
 * them. A folder scan loads the files one after another, turns each into a row and then looks for
 * the first unused number in the same listing. Creating, updating and marking run under the lock
 * named by the user ID; updating and marking load the file inside that lock, change the lines in
 * memory and save only when the checks on them have passed. SaveUserFile and DeleteUserFile take
 * no lock themselves, so their callers must see to it. Deleting rewrites the state line where
 * there is one, so the file stays and its number remains taken.
 */
#include "store/users/UserFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "frame/HaitaLock.h"
#include "frame/SettingsRewrite.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/users/FolderListing.h"
#include "store/users/UserIds.h"
#include "store/users/UserPaths.h"

namespace lx::store::users {
namespace {

// Index of a code in the values read by ReadUserFile: 0..10 as they are, 81 at 11; -1 for other codes.
int ValueSlot(const QString& code) {
  if (code == QLatin1String("81")) return 11;
  if (code.isEmpty() || code.size() > 2) return -1;
  bool ok = false;
  const int n = code.toInt(&ok);
  // The text must be the plain form of its number: "4" is taken, while "04" and "+4" parse as 4
  // but differ from "4" and are refused.
  if (!ok || n < 0 || n > 10 || code != QString::number(n)) return -1;
  return n;
}

// For a folder of grade 3: state 1 with grade 2 gives "*未更新", state 2 with grade 2 gives "未更新",
// and state 2 with grade 3 gives "?未更新", as the grade is right but the state was never set. Any
// other combination gets the blank mark.
QString NotUpdatedMark(const QString& state, int grade, int folderGrade) {
  if (state == QLatin1String("1") && grade < folderGrade) return kMarkUpdatedNotAdvanced;
  if (state == QLatin1String("2")) return grade >= folderGrade ? kMarkGradeAlreadyRight : kMarkNotUpdated;
  return kMarkNone;
}

// Four digits with leading zeros, for 0 to 9999: 42 becomes 10042 and then "0042". A larger number
// would lose its first digit, which is why FreeNumberLimit stops at 9999.
QString Num4(int n) { return QString::number(10000 + n).right(4); }

}  // namespace

int LoadUserFile(const QString& path, QStringList& lines) {
  if (path.isEmpty()) {
    // Cleared so that the caller does not go on with the lines of a file loaded before.
    lines.clear();
    return -1;
  }
  return platform::LoadTextLines(path, lines);
}

int SaveUserFile(const QString& path, const QStringList& lines) {
  if (path.isEmpty()) return -1;
  return platform::SaveTextLines(path, lines) == 0 ? 0 : -1;
}

QStringList NewUserLines(const NewUser& u) {
  QStringList l;
  l << QStringLiteral("0,1") << QStringLiteral("1,") + u.id << QStringLiteral("2,0")
    << QStringLiteral("3,") + QString::number(u.kind == 2 || u.kind == 3 ? u.kind : 1);
  if (u.kind == 2) {
    l << QStringLiteral("4,") + u.grade;
  } else if (u.kind != 3) {
    l << QStringLiteral("4,") + u.grade << QStringLiteral("5,") + u.className << QStringLiteral("6,") + u.seat;
  }
  l << QStringLiteral("7,") + u.name;
  if (u.kind == 3) l << QStringLiteral("8,") + u.address << QStringLiteral("9,") + u.contact;
  if (!u.nameAsTyped.isEmpty()) l << QStringLiteral("10,") + u.nameAsTyped;
  l << QStringLiteral("11,0") << QStringLiteral("12,0") << QStringLiteral("13,0,0,0,0,0")
    << QStringLiteral("14,0,0,0,0,0,0,0,0,0,0,0");
  return l;
}

// Keeps one entry per code, at the place where the code first appeared. Codes are compared as
// numbers here, so "04" counts as 4, unlike in ValueSlot. Lines without a value or without a
// number in front are passed over.
UserValues::UserValues(const QStringList& lines) {
  for (const QString& line : lines) {
    QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2 || f[0].isEmpty()) continue;
    bool ok = false;
    const int code = f[0].toInt(&ok);
    if (!ok || code < 0) continue;
    f.removeFirst();
    bool replaced = false;
    for (auto& c : codes_)
      if (c.first == code) {
        c.second = f;
        replaced = true;
      }
    if (!replaced) codes_.emplace_back(code, f);
  }
}

QStringList UserValues::fields(int code) const {
  for (const auto& c : codes_)
    if (c.first == code) return c.second;
  // A missing code and a line with an empty value both read as empty text through value(); has()
  // tells them apart.
  return {};
}

bool UserValues::has(int code) const {
  for (const auto& c : codes_)
    if (c.first == code) return true;
  return false;
}

// Moves the rows within the same array. `to` never runs ahead of `from`, so no row is overwritten
// before it has been looked at. With rows 0, 2 and 3 filled, row 2 goes to 1 and row 3 to 2, and
// the rows from 3 on are emptied.
void UserGrid::CopyGridRow() {
  size_t to = 0;
  for (size_t from = 0; from < rows_.size(); ++from) {
    if (rows_[from][1].isEmpty()) continue;
    if (to != from) rows_[to] = rows_[from];
    rows_[to][0] = QString::number(to + 1);
    ++to;
  }
  // Rows from `to` on may still hold users already copied upward; left filled, they would appear
  // twice.
  for (size_t r = to; r < rows_.size(); ++r) rows_[r].fill(QString());
}

void UserGrid::Clear() {
  for (Row& r : rows_) r.fill(QString());
}

// Stops at the first gap, so users below an empty row are not counted until CopyGridRow has closed
// it.
int UserGrid::CountListed() const {
  int n = 0;
  while (n < kUserRows && !rows_[static_cast<size_t>(n)][1].isEmpty()) ++n;
  return n;
}

int ReadUserFile(const QStringList& lines, const UserFolderContext& context, UserGrid& grid, int startRow) {
  std::array<QString, 12> v;  // codes 0..10 and 81
  QString mark;
  bool gradeSeen = false;
  for (const QString& raw : lines) {
    QString line = raw;
    // Half-width blanks go before the split because a blank would end the field and cut off the
    // rest of the value.
    line.remove(QLatin1Char(' '));
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() >= 2) {
      const int slot = ValueSlot(f[0]);
      if (slot >= 0) {
        v[static_cast<size_t>(slot)] = f[1];
        if (slot == 4) {
          // Uses the state read so far, so the state line has to stand before the grade line, as
          // NewUserLines writes it. With the order reversed v[0] is still empty here and the mark
          // comes out blank.
          mark = NotUpdatedMark(v[0], platform::FieldInt(f[1]), context.folderGrade);
          gradeSeen = true;
        }
      }
    }
    if (v[0] == QLatin1String("0")) break;
  }
  if (v[0] == QLatin1String("0")) return 0;
  if (!gradeSeen) mark.clear();
  int r = qMax(0, startRow);
  while (r < UserGrid::kUserRows && !grid.cell(r, 1).isEmpty()) ++r;
  // Checked before any cell is written, so a full grid is left as it was.
  if (r >= UserGrid::kUserRows) return -1;

  UserGrid::Row& row = grid.row(r);
  row[0] = QString::number(r + 1);
  row[1] = v[1];
  row[2] = v[7];
  if (v[3] == QLatin1String("2")) {
    const int pos = platform::FieldInt(v[4]);
    // A number that is a position in the affiliation list is shown as that entry; outside the list
    // the value from the file is shown unchanged.
    row[3] = (pos >= 0 && pos < context.affiliations.size()) ? context.affiliations[pos] : v[4];
  } else {
    row[3] = v[4];
  }
  row[4] = v[5];
  row[5] = v[6];
  // Column 6 has two uses: the mark for a pupil, the address for everyone else.
  row[6] = v[3] == QLatin1String("1") ? mark : v[8];
  row[7] = v[11].isEmpty() ? v[9] : v[11];
  row[12] = v[7];
  row[13] = v[10];
  row[14] = v[11];
  // The 1-based number of this row is also the index of the row below it, which ScanUserFolders
  // passes back as the next start row.
  return r + 1;
}

int FreeNumberLimit(int classes, int seats) {
  // Multiplied as long long so that large settings cannot overflow. 6 × 40 = 240 is raised to
  // 5000, 200 × 45 = 9000 stays, and 300 × 40 = 12000 is cut to 9999.
  const long long product = static_cast<long long>(qMax(0, classes)) * qMax(0, seats);
  return static_cast<int>(qBound(5000LL, product, 9999LL));
}

// Adds to the grid without emptying it first, filling rows whose ID column is empty; a caller that
// wants only this folder shown clears the grid beforehand. `*shown` stays 0 on every early return,
// since the count is stored only after all files have been read.
int ScanUserFolders(const QString& folderPath, const UserFolderContext& context, UserGrid& grid, int* shown) {
  if (shown) *shown = 0;
  const int limit = FreeNumberLimit(context.classes, context.seats);
  bool exists = false;
  const QStringList names = ListPlainFiles(folderPath, &exists);
  if (!exists) return kScanNoFolder;
  const QString pattern = context.idPrefix + context.yearText + QStringLiteral("????.*");
  QStringList users;
  for (const QString& n : names)
    if (MatchesFindPattern(pattern, n)) users << n;
  if (users.isEmpty()) return 1;
  std::sort(users.begin(), users.end());

  int count = 0;
  int next = 0;
  QStringList lines;
  for (const QString& name : users) {
    if (platform::LoadTextLines(platform::JoinPath(folderPath, name), lines) != 0) continue;  // gone meanwhile
    const int r = ReadUserFile(lines, context, grid, next);
    if (r < 0) {
      grid.Clear();
      return kScanOverCapacity;
    }
    if (r > 0) ++count;
    // After a deleted user r is 0, so the next search starts at the top again and passes over the
    // filled rows.
    next = r;
  }
  if (shown) *shown = count;

  // Built from the file names and not from the rows shown, so a deleted user's number still counts
  // as taken.
  const QSet<QString> taken = UpperNameSet(names);
  const QString stem = (context.idPrefix + context.yearText).toUpper();
  // With 0001, 0002 and 0004 present the result is 3: gaps are filled before higher numbers are
  // used.
  for (int n = 1; n <= limit; ++n)
    if (!taken.contains(stem + Num4(n))) return n;
  return 0;
}

QString NextFreeIdAfter(const QString& folderPath, const QString& id) {
  if (id.size() < 4) return {};
  const QString prefix = id.left(id.size() - 4);
  int n = id.right(4).toInt();
  const QSet<QString> taken = UpperNameSet(ListPlainFiles(folderPath));
  // Counts up before testing, so the given ID itself is never returned. From an ID ending in 0012,
  // with 0013 taken, the result ends in 0014; an ID ending in 2001 or higher gives an empty text.
  while (++n <= 2001) {
    const QString candidate = prefix + Num4(n);
    if (!taken.contains(candidate.toUpper())) return candidate;
  }
  return {};
}

int NavigatedTopRow(int label, int top, const UserGrid& grid) {
  switch (label) {
    case 0:
      return 0;
    case 1:
      return std::max(0, top - 16);
    case 2:
      return std::min(2000, top + 16);
    default: {
      int empty = 0;
      for (int r = 0; r < UserGrid::kRows; ++r)
        if (grid.cell(r, 1).isEmpty() && ++empty == 6) return std::max(0, r - 20);
      return 0;
    }
  }
}

// Fills the grid only; the user's file is written separately. The ID is what marks a row as used,
// so an entry with an empty ID leaves its row free for the next call. Only the columns of the
// given kind are set, the others keep what they held.
int AddUserRowFromForm(int kind, const UserEntry& e, UserGrid& grid) {
  int r = 0;
  while (r < UserGrid::kUserRows && !grid.cell(r, 1).isEmpty()) ++r;
  if (r >= UserGrid::kUserRows) return -1;
  UserGrid::Row& row = grid.row(r);
  row[0] = QString::number(r + 1);
  row[1] = e.id;
  row[2] = e.name;
  row[12] = e.name;
  if (kind == 2) {
    row[3] = e.grade;
  } else if (kind == 3) {
    row[6] = e.address;
    row[7] = e.contact;
  } else {
    row[3] = e.grade;
    row[4] = e.className;
    row[5] = e.seat;
  }
  row[13] = e.nameAsTyped;
  return r + 1;
}

int PrepareNewUserRow(const UserGrid& grid, int kind, int barcodeMode) {
  const int listed = grid.CountListed();
  if (listed == 0) return 0;
  // Goes by the last row before the first gap, not by the highest ID in the grid.
  return NextUserNumberFromId(kind, barcodeMode, grid.cell(listed - 1, 1));
}

int DeleteUserFile(const QString& path) {
  if (path.isEmpty()) return -1;
  const QString native = platform::MapPath(path);
  // Tested apart from the loading, so that a missing file counts as done while one that exists but
  // cannot be read is an error.
  if (!QFile::exists(native)) return 0;
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) return -1;
  for (QString& line : lines) {
    if (!line.isEmpty() && line.startsWith(QLatin1String("0,"))) {
      // The whole line is replaced, so "0,2,未更新" leaves no trailing text behind.
      line = QStringLiteral("0,0");
      return platform::SaveTextLines(path, lines) == 0 ? 0 : -1;
    }
  }
  return platform::RemoveFile(native) ? 0 : -1;
}

namespace {

// Saves a user file's lines read under the user's lock `lock`, the lock confirmed before the rename (a lock is
// a lease, frame/HaitaLock.h; taken over meanwhile, RewriteUnderLeaseAnswer takes it again and the file is
// read and changed anew): 0, or -3 not written.
int SaveConfirmed(const QString& path, const QStringList& lines, frame::ScopedHaitaLock& lock) {
  const auto confirmed = [&lock] { return lock.Confirm(); };
  return platform::SaveTextLines(path, lines, platform::Encoding::Cp932, confirmed) == 0 ? 0 : -3;
}

// MarkUpdated's read and write under the user's lock `lock`, held.
int MarkUnder(frame::ScopedHaitaLock& lock, const QString& path, const QString* grade) {
  // Loaded here and not by the caller, because this function may run again after the lock was lost
  // and must then start from the file's current content.
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) return -1;
  int states = 0, grades = 0;
  for (QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    if (f[0] == QLatin1String("0")) {
      // Changes only the copy in memory; a file with two state lines has both altered here, but
      // the count below stops it from being saved.
      line = QStringLiteral("0,1");
      ++states;
    } else if (grade && f[0] == QLatin1String("4")) {
      line = QStringLiteral("4,") + *grade;
      ++grades;
    }
  }
  // Exactly one state line, and with the grade variant exactly one grade line: a missing or doubled line
  // is never written over.
  if (states != 1 || (grade && grades != 1)) return -2;
  return SaveConfirmed(path, lines, lock);
}

// Shared by both public variants: a null `grade` means that only the state line is changed. IDs
// that do not begin with 1 are refused, since the states handled here belong to pupils.
int MarkUpdated(frame::Session& session, const QString& userId, const QString* grade) {
  if (!IsStandardUserId(userId) || userId[0] != QLatin1Char('1')) return -1;
  const QString path = UserFilePathOfId(userId);
  // Spares taking a lock for a missing file. Should the file vanish after this test, the load in
  // MarkUnder still gives -1.
  if (!QFile::exists(platform::MapPath(path))) return -1;
  // The lock is held from the read to the write, so no other terminal's change in between is lost.
  const auto mark = [&](frame::ScopedHaitaLock& lock) { return MarkUnder(lock, path, grade); };
  return frame::RewriteUnderLeaseAnswer(session, userId, frame::kLockFull, mark);
}

// UpdateUserFileLinesIn's read and write under the user's lock `lock`, held.
int UpdateLinesUnder(frame::ScopedHaitaLock& lock, const QString& path, const QList<QPair<int, QString>>& values,
                     LineUpdate rule) {
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) return -1;
  const auto codeOf = [](const QString& line) {
    const QString head = platform::SplitCommaText(line).value(0);
    bool ok = false;
    const int code = head.toInt(&ok);
    // A head such as "04" or an empty one counts as no code, so that line is neither replaced nor
    // used to find an insertion point.
    return ok && head == QString::number(code) ? code : -1;
  };
  for (const auto& [code, value] : values) {
    const QString line = QString::number(code) + QLatin1Char(',') + value;
    // insertAt at the end of the list means that no higher code has been seen. Code 10 in a file
    // with 9 and 11 goes before 11; code 81 finds nothing higher and is appended.
    qsizetype at = -1, insertAt = lines.size();
    int found = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const int c = codeOf(lines[i]);
      if (c == code) {
        at = i;
        ++found;
        if (rule == LineUpdate::kPresentLines) lines[i] = line;
      } else if (c > code && insertAt == lines.size()) {
        insertAt = i;
      }
    }
    if (rule == LineUpdate::kPresentLines) continue;
    // Changes made for earlier values exist only in the local lines, so leaving here drops them
    // too: either all values are saved or none.
    if (found > 1) return -2;
    if (at >= 0) lines[at] = line;
    else lines.insert(insertAt, line);
  }
  return SaveConfirmed(path, lines, lock);
}

}  // namespace

int CreateUserFile(frame::Session& session, const QString& userId, const QStringList& lines) {
  if (!IsStandardUserId(userId)) return -1;
  return CreateUserFileIn(session, UserFolderOfId(userId), userId, lines);
}

int CreateUserFileIn(frame::Session& session, const QString& folderName, const QString& userId,
                     const QStringList& lines) {
  const QString path = UserFilePathIn(folderName, userId);
  if (path.isEmpty() || userId == kUserkasiFileName) return -1;
  const QString native = platform::MapPath(path);
  // Held until the function returns, so the test for an existing file and the writing cannot be
  // separated by another holder of the same lock.
  frame::ScopedHaitaLock lock(session, userId, frame::kLockFull);
  if (!lock.held()) return -999;
  // Checked under the lock: another terminal may have registered the same card a moment ago.
  if (QFileInfo::exists(native)) return kUserFileExists;
  // Made only after the checks, so a refused registration creates no folder.
  platform::MakeFolders(platform::MapPath(UserFolderPath(folderName)));
  if (platform::SaveTextLines(path, lines) != 0) return -4;
  return QFileInfo(native).isFile() ? 0 : -4;
}

int UpdateUserFileLines(frame::Session& session, const QString& userId, const QList<QPair<int, QString>>& values,
                        LineUpdate rule) {
  if (!IsStandardUserId(userId)) return -1;
  return UpdateUserFileLinesIn(session, UserFolderOfId(userId), userId, values, rule);
}

// The lock is named by the user ID alone, as in MarkUpdated and CreateUserFileIn, so these
// operations exclude each other for the same user. The values are applied to a freshly loaded file
// on each run of the callback.
int UpdateUserFileLinesIn(frame::Session& session, const QString& folderName, const QString& userId,
                          const QList<QPair<int, QString>>& values, LineUpdate rule) {
  const QString path = UserFilePathIn(folderName, userId);
  if (path.isEmpty() || userId == kUserkasiFileName || !QFileInfo::exists(platform::MapPath(path))) return -1;
  const auto update = [&](frame::ScopedHaitaLock& lock) { return UpdateLinesUnder(lock, path, values, rule); };
  return frame::RewriteUnderLeaseAnswer(session, userId, frame::kLockFull, update);
}


int MarkUserUpdated(frame::Session& session, const QString& userId) { return MarkUpdated(session, userId, nullptr); }

int MarkUserUpdatedWithGrade(frame::Session& session, const QString& userId, const QString& grade) {
  return MarkUpdated(session, userId, &grade);
}

}  // namespace lx::store::users
