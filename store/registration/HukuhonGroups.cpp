/*
 * Keeps the groups' base and member files as plain lists of lines: a group number becomes a suite
 * path, platform::MapPath turns that into a native path, and the whole file is loaded, changed in
 * memory and written back. The functions that write take the file's lock before they load it and
 * hold it until SaveLines has confirmed it, so their changes rest on the file's current lines. The
 * listing and loading functions take no lock, so what they return is a snapshot that a later save
 * checks again. Where both locks are needed, the base lock comes before the member lock.
 */
#include "store/registration/HukuhonGroups.h"

#include "store/lending/LendingPaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::store {
namespace {

// A native path's lines; false when the file exists but cannot be read. *exists tells whether it exists.
bool LoadLines(const QString& native, QStringList& lines, bool* exists) {
  lines.clear();
  const QFileInfo info(native);
  *exists = info.exists();
  // A missing file counts as a successful load of no lines, so callers have to look at *exists as
  // well as the result.
  if (!*exists) return true;
  return info.isFile() && platform::LoadTextLines(native, lines) == 0;
}

// Writes a file read under `lock`, the lock confirmed before the rename (a lock is a lease, frame/HaitaLock.h).
// 0, -2 not written, -999 the lock was taken over meanwhile (nothing written).
int SaveLines(const QString& native, const QStringList& lines, frame::ScopedHaitaLock& lock) {
  if (!platform::MakeFolders(QFileInfo(native).absolutePath())) return -2;
  bool lost = false;
  // Sets `lost` and answers the writer in one step: if Confirm() fails, `lost` becomes true and
  // the callback returns false. `lost` then tells a lock taken over (-999) from an ordinary write
  // failure (-2).
  const auto confirmed = [&] { return !(lost = !lock.Confirm()); };
  if (platform::SaveTextLines(native, lines, platform::Encoding::Cp932, confirmed) == 0) return 0;
  return lost ? -999 : -2;
}
// A write of SaveHukuhonFiles: a lock lost is refused as a lock refused, any other failure a write failed.
int SavedAs(int saved) { return saved == -999 ? kHukuLockRefused : saved != 0 ? kHukuWriteFailed : 0; }

// The number n of a file name "HUKUBASE<n>.txt" (any letter case), 0 when it is none.
int BaseFileNumber(const QString& name) {
  static const QString kPrefix = QStringLiteral("hukubase");
  static const QString kSuffix = QStringLiteral(".txt");
  if (!name.startsWith(kPrefix, Qt::CaseInsensitive) || !name.endsWith(kSuffix, Qt::CaseInsensitive)) return 0;
  // What lies between prefix and suffix: "HUKUBASE12.txt" has 14 characters, less 8 and 4 leaves
  // the two digits "12".
  const QString digits = name.mid(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  // A leading zero is refused because HukubasePath writes numbers without one: "HUKUBASE007.txt"
  // is not the file of group 7.
  if (digits.isEmpty() || digits.size() > 3 || digits.startsWith(QLatin1Char('0'))) return 0;
  bool ok = false;
  const int n = digits.toInt(&ok);
  return ok && n >= 1 && n <= kMaxHukuGroup ? n : 0;
}

}  // namespace

// Asks for the lending folders' state on every call and keeps nothing, so a path built earlier can
// differ from one built after the folders have moved.
QString HukuhonFolderNow() { return lending::HukuhonFolder(lending::CheckKasiDirIdou() == 1); }

QString HukubasePath(int group) {
  return HukuhonFolderNow() + QStringLiteral("\\HUKUBASE") + QString::number(group) + QStringLiteral(".txt");
}

QString HukuhonPath(int group) {
  return HukuhonFolderNow() + QStringLiteral("\\HUKU") + QString::number(group) + QStringLiteral(".txt");
}

// Surrounding blanks and leading zeros are accepted (" 007 " gives 7); "12a", "0", "1000" and an
// empty text give 0, which callers can use as "no group".
int HukuGroupNumber(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  const int n = t.toInt(&ok);
  return ok && n >= 1 && n <= kMaxHukuGroup ? n : 0;
}

QList<int> ListHukubaseGroups() {
  QList<int> groups;
  const QDir dir(platform::MapPath(HukuhonFolderNow()));
  if (!dir.exists()) return groups;
  // Hidden and system files are listed too, since a base file with such an attribute still marks
  // its group as used.
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    const int n = BaseFileNumber(name);
    if (n > 0) groups.append(n);
  }
  std::sort(groups.begin(), groups.end());
  // Names differing only in letter case give the same number where the file system keeps them
  // apart; std::unique drops the repeats only because the list is sorted.
  groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
  return groups;
}

// Walks the ascending list until the first gap: with groups 1, 2 and 4 used, n rises to 3, then 4
// is greater and the loop ends with 3. The number is not reserved; SaveHukuhonFiles checks under
// the lock whether it was taken meanwhile. *basePath is left untouched when 0 is returned.
int ShowHukubaseName(QString* basePath) {
  const QList<int> used = ListHukubaseGroups();
  int n = 1;
  for (int u : used) {
    if (u == n) ++n;
    else if (u > n) break;
  }
  if (n > kMaxHukuGroup) return 0;
  if (basePath) *basePath = HukubasePath(n);
  return n;
}

QStringList NewHukubaseLines(int group, const QString& isbn, const QString& nationalNumber, const QString& title,
                             const QString& classification) {
  return {QStringLiteral("0,") + QString::number(group), QStringLiteral("1,") + isbn,
          QStringLiteral("2,") + nationalNumber, QStringLiteral("3,") + title,
          QStringLiteral("4,") + classification};
}

// These lines have two comma fields each, which keeps them from being taken for copy lines by the
// readers that ask for more than two.
QStringList NewHukuhonHeaderLines(int group) {
  return {QStringLiteral("a,") + QString::number(group), QStringLiteral("b,0"), QStringLiteral("c,0"),
          QStringLiteral("d,0"), QStringLiteral("e,0")};
}

// Copy 3 of material 120 at file 2, record 45 gives "3,120,2,45,1,0,0". The last two fields are
// those AgreeHeadWithCopies reads as lent and held, so a new member starts as neither.
QString HukuhonMemberLine(int copy, int materialNumber, int placeFile, int placeRecord) {
  return QStringLiteral("%1,%2,%3,%4,1,0,0").arg(copy).arg(materialNumber).arg(placeFile).arg(placeRecord);
}

int FreeHukuCopyNumber(const QStringList& lines) {
  bool used[kMaxHukuCopy + 1] = {};
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() <= 2) continue;
    const int copy = platform::FieldInt(f[0]);
    // The range check also keeps the index inside the array, whose slot 0 stays unused. Copies 1,
    // 2 and 4 in the file make 3 the result.
    if (copy >= 1 && copy <= kMaxHukuCopy) used[copy] = true;
  }
  for (int c = 1; c <= kMaxHukuCopy; ++c) {
    if (!used[c]) return c;
  }
  return 0;
}

// The result is a copy number, 0 or kHukuGroupMissing, so only a value above 0 can be used as a
// copy. A file that cannot be read is reported as missing too; *lines is then empty and
// *memberPath unchanged.
int LoadHukuhonGroup(int group, QStringList* lines, QString* memberPath) {
  lines->clear();
  if (group < 1 || group > kMaxHukuGroup) return kHukuGroupMissing;
  bool exists = false;
  QStringList loaded;
  if (!LoadLines(platform::MapPath(HukuhonPath(group)), loaded, &exists) || !exists) return kHukuGroupMissing;
  *lines = loaded;
  if (memberPath) *memberPath = HukuhonPath(group);
  return FreeHukuCopyNumber(loaded);
}

bool HukuhonMemberListed(int group, int copy, int materialNumber) {
  if (group < 1 || group > kMaxHukuGroup || copy < 1) return false;
  QStringList lines;
  bool exists = false;
  if (!LoadLines(platform::MapPath(HukuhonPath(group)), lines, &exists) || !exists) return false;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    // Both fields are compared as numbers, and the copy may lie above kMaxHukuCopy, unlike in the
    // search for a free number.
    if (f.size() > 2 && platform::FieldInt(f[0]) == copy && platform::FieldInt(f[1]) == materialNumber) return true;
  }
  return false;
}

int RemoveFromHukuhonGroup(frame::Session& session, const QString& groupText, const QString& copyText,
                           int materialNumber) {
  const int group = HukuGroupNumber(groupText);
  if (group == 0) return -1;
  const QString native = platform::MapPath(HukuhonPath(group));
  // Answers for a missing file without taking the lock; existence is tested again after the load
  // because the file can disappear while the lock is being obtained.
  if (!QFileInfo::exists(native)) return -1;
  frame::ScopedHaitaLock lock(session, kHukuLockName, frame::kLockSettings);
  if (!lock.held()) return -999;
  QStringList lines;
  bool exists = false;
  if (!LoadLines(native, lines, &exists)) return -2;
  if (!exists) return -1;
  const QString prefix = copyText.trimmed() + QLatin1Char(',') + QString::number(materialNumber);
  bool reserved = false;
  qsizetype removed = 0;
  for (qsizetype i = 0; i < lines.size();) {
    const QString& line = lines.at(i);
    // The head line "d,1" is noted but kept. The loop runs through the whole file, so the mark is
    // seen whether it stands before or after the removed line.
    if (line.size() >= 3 && line.at(0) == QLatin1Char('d') && line.at(2) == QLatin1Char('1')) {
      reserved = true;
      ++i;
      continue;
    }
    // The whole material-number field must match: "1,12" does not remove the line of material 123.
    if (line.startsWith(prefix) && (line.size() == prefix.size() || line.at(prefix.size()) == QLatin1Char(','))) {
      // The index stays where it is, because the next line has moved into this place; advancing
      // would skip it.
      lines.removeAt(i);
      ++removed;
      continue;
    }
    ++i;
  }
  if (removed == 0) return 0;
  if (const int saved = SaveLines(native, lines, lock); saved != 0) return saved;
  return reserved ? 2 : 1;
}

int SaveHukuhonFiles(frame::Session& session, const HukuhonSave& save, int* copyWritten) {
  if (copyWritten) *copyWritten = 0;
  // Either half may be absent: a registration into an existing group brings only the member part,
  // and with neither part nothing is locked or written.
  const bool newBase = !save.baseLines.isEmpty() && !save.basePath.isEmpty();
  const bool member = !save.memberLines.isEmpty() && !save.memberPath.isEmpty() && !save.memberLine.isEmpty();
  if (!newBase && !member) return kHukuSaved;
  // Both files are read and rewritten in one hold of the group editor's locks, always in this order.
  std::optional<frame::ScopedHaitaLock> baseLock;
  if (newBase) {
    baseLock.emplace(session, kHukubaseLockName, frame::kLockSettings);
    if (!baseLock->held()) return kHukuLockRefused;
  }
  std::optional<frame::ScopedHaitaLock> memberLock;
  if (member) {
    // Taken before the base file is written, so a refusal here leaves both files as they were.
    // Both locks live until the function returns.
    memberLock.emplace(session, kHukuLockName, frame::kLockSettings);
    if (!memberLock->held()) return kHukuLockRefused;
  }
  if (newBase) {
    const QString native = platform::MapPath(save.basePath);
    QStringList existing;
    bool exists = false;
    if (!LoadLines(native, existing, &exists)) return kHukuWriteFailed;
    // A base file with exactly these lines is accepted, so a save repeated after the base file was
    // written but the member file failed can go on to the member file.
    if (exists && existing != save.baseLines) return kHukuGroupTaken;
    if (!exists) {
      if (const int saved = SavedAs(SaveLines(native, save.baseLines, *baseLock)); saved != 0) return saved;
    }
  }
  if (!member) return kHukuSaved;

  const QString native = platform::MapPath(save.memberPath);
  QStringList lines;
  bool exists = false;
  if (!LoadLines(native, lines, &exists)) return kHukuWriteFailed;
  if (!exists) lines = save.memberLines;
  QStringList fields = platform::SplitCommaText(save.memberLine);
  if (fields.size() < 2) return kHukuWriteFailed;
  const int copy = platform::FieldInt(fields[0]);
  const QString material = fields[1];
  // The material's own line of this copy is replaced; a copy number another material holds is not.
  bool replaced = false;
  bool copyTaken = false;
  for (QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() <= 2 || platform::FieldInt(f[0]) != copy) continue;
    if (f[1] == material) {
      line = save.memberLine;
      replaced = true;
      break;
    }
    // The search goes on after a foreign holder of the number, since the material's own line may
    // still follow; if it does, replacing it takes precedence.
    copyTaken = true;
  }
  int written = copy;
  if (!replaced) {
    QString line = save.memberLine;
    if (copyTaken) {
      // Another terminal gave this copy number to another material since the group was loaded: the copy
      // takes the lowest free number now, since the counter tells the copies apart by number.
      written = FreeHukuCopyNumber(lines);
      // Only the member file is sure to be unchanged here: the base file of a new group has been
      // written by this point.
      if (written == 0) return kHukuNoFreeCopy;
      // For example, "2,120,…" meets "2,95,…" in a file holding copies 1 and 2: the line is
      // appended as "3,120,…" with its other fields kept.
      fields[0] = QString::number(written);
      line = fields.join(QLatin1Char(','));
    }
    lines.append(line);
  }
  if (const int saved = SavedAs(SaveLines(native, lines, *memberLock)); saved != 0) return saved;
  // Set only once the file is saved. The number can differ from the one in save.memberLine, so the
  // caller has to take the copy number from here.
  if (copyWritten) *copyWritten = written;
  return kHukuSaved;
}

namespace {
// The line as it stands with the editor's changed fields put in.
QString MergeFields(const QString& before, const QString& after, const QString& current) {
  // With before "2,120,1,5,1,0,0", after "2,120,1,5,0,0,0" and the file now at "2,120,1,5,1,k,0",
  // only the fifth field is taken over: "2,120,1,5,0,k,0". Fields the current line has beyond
  // those of `after` stay.
  const QStringList b = before.split(QLatin1Char(','));
  const QStringList a = after.split(QLatin1Char(','));
  QStringList now = current.split(QLatin1Char(','));
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (i < b.size() && a[i] == b[i]) continue;
    while (now.size() <= i) now << QString();
    now[i] = a[i];
  }
  return now.join(QLatin1Char(','));
}

// Tries the strictest match first: the exact text, then for a head line its letter, then for a
// copy line its copy and material number. The looser steps find a line whose other fields have
// changed since the editor loaded it.
qsizetype FindEditedLine(const QStringList& lines, const QString& before) {
  const qsizetype exact = lines.indexOf(before);
  if (exact >= 0) return exact;
  const QStringList b = platform::SplitCommaText(before);
  if (b.size() >= 2 && b[0].size() == 1 && b[0].at(0).isLetter()) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (lines[i].startsWith(b[0] + QLatin1Char(','))) return i;
    }
    return -1;
  }
  // A copy line needs its two key fields and at least one more; a shorter text can be found only
  // by its exact wording.
  if (b.size() < 3) return -1;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QStringList f = platform::SplitCommaText(lines[i]);
    if (f.size() >= 3 && f[0] == b[0] && f[1] == b[1]) return i;
  }
  return -1;
}
// The head's lend marks: "c" (a copy is lent) and "e" (a copy is held), which follow the copy lines.
bool LendMarkLine(const QString& line) {
  return line.size() >= 2 && line.at(1) == QLatin1Char(',') && (line.at(0) == QLatin1Char('c') || line.at(0) == QLatin1Char('e'));
}

// The lent and held head lines as the copy lines of the file say: a copy's lending "k" and hold "h" fields.
void AgreeHeadWithCopies(QStringList& lines) {
  bool anyLent = false;
  bool anyHeld = false;
  for (const QString& line : lines) {
    // Copy lines begin with a digit and head lines with a letter, so the first character is enough
    // to pass over the head.
    if (line.isEmpty() || !line.at(0).isDigit()) continue;
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 7) continue;
    anyLent = anyLent || f[5] == QLatin1String("k");
    anyHeld = anyHeld || f[6] == QLatin1String("h");
  }
  // Only marks already present are rewritten; a file without a "c" or "e" line does not gain one.
  for (QString& line : lines) {
    if (line.startsWith(QLatin1String("c,"))) line = anyLent ? QStringLiteral("c,k") : QStringLiteral("c,0");
    else if (line.startsWith(QLatin1String("e,"))) line = anyHeld ? QStringLiteral("e,h") : QStringLiteral("e,0");
  }
}
}  // namespace

int SaveHukuhonEdits(frame::Session& session, int group, const QList<HukuhonLineEdit>& edits, int* passedOver) {
  if (passedOver) *passedOver = 0;
  if (group < 1 || group > kMaxHukuGroup) return -1;
  const QString native = platform::MapPath(HukuhonPath(group));
  frame::ScopedHaitaLock lock(session, kHukuLockName, frame::kLockSettings);
  if (!lock.held()) return -999;
  QStringList lines;
  bool exists = false;
  if (!LoadLines(native, lines, &exists)) return -2;
  if (!exists) return -1;
  for (const HukuhonLineEdit& e : edits) {
    // The window's lend marks of the head were read before the lock: the file's copy lines decide them.
    if (LendMarkLine(e.before) || LendMarkLine(e.after)) continue;
    // Edits work on the list one after another, so each sees the lines as the earlier ones left
    // them.
    if (e.before.isEmpty()) {
      if (!e.after.isEmpty()) lines << e.after;
      continue;
    }
    const qsizetype at = FindEditedLine(lines, e.before);
    if (at < 0) {
      // A deletion whose line is already gone has its wanted outcome and is not counted; only a
      // lost correction is.
      if (!e.after.isEmpty() && passedOver) ++*passedOver;
      continue;
    }
    if (e.after.isEmpty()) lines.removeAt(at);
    else lines[at] = MergeFields(e.before, e.after, lines[at]);
  }
  // Has to follow the edits, because they can remove or add copy lines: when the only copy with
  // "k" is removed, the head goes back to "c,0".
  AgreeHeadWithCopies(lines);
  return SaveLines(native, lines, lock);
}

int SaveHukubaseEdits(frame::Session& session, int group, const QList<QPair<int, QString>>& changed) {
  if (group < 1 || group > kMaxHukuGroup) return -1;
  const QString native = platform::MapPath(HukubasePath(group));
  frame::ScopedHaitaLock lock(session, kHukubaseLockName, frame::kLockSettings);
  if (!lock.held()) return -999;
  QStringList lines;
  bool exists = false;
  if (!LoadLines(native, lines, &exists)) return -2;
  if (!exists) return -1;
  for (const auto& [code, value] : changed) {
    // The comma belongs to the prefix, so code 1 matches "1,…" but not a line starting "10,".
    const QString prefix = QString::number(code) + QLatin1Char(',');
    const QString line = prefix + value;
    qsizetype at = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (lines[i].startsWith(prefix)) at = i;  // a later line of the code wins, as the reader takes it
    }
    if (at >= 0) lines[at] = line;
    else lines << line;
  }
  return SaveLines(native, lines, lock);
}

}  // namespace lx::store
