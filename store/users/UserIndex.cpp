/*
 * Keeps a name index in many small text files, each picked by the first two characters of a word.
 * The folder walk reads the name from each user file and hands it to UpdateUserIndex, which splits
 * it into family, given and joined words and adds or removes a line for each. A search splits the
 * typed text with the same routine, so its terms lead to the files the update used. With a
 * session, adding or removing lines happens under a lock on the file concerned; searching and
 * clearing take none.
 */
#include "store/users/UserIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"
#include "store/users/FolderListing.h"
#include "store/users/UserPaths.h"

namespace lx::store::users {
namespace {

constexpr QChar kFullBlank(u'\u3000');
const QString kOneCharMark = QStringLiteral("＊");
// Paths, lock names and the clearing filter all depend on this value; changing it would make
// existing index files unreachable by key.
constexpr int kLevels = 128;
constexpr int kMaxWord = 10;

// The index file's three levels for a key.
void KeyLevels(const QString& key, int& a, int& b, int& c) {
  // A key starting with U+5C71 U+7530 gives a = 113, b = 106, c = 48, that is
  // \LUSERIDX\113\106\48. Missing characters count as 0.
  const int k1 = key.size() > 0 ? key[0].unicode() : 0;
  const int k2 = key.size() > 1 ? key[1].unicode() : 0;
  a = k1 % kLevels;
  b = (k2 / kLevels) % kLevels;
  c = k2 % kLevels;
}

// The closing comma makes the match exact: key "AB" does not match a line for "ABC". The kind
// stays outside the prefix, so a changed kind replaces the old line.
QString LinePrefix(const QString& userId, const QString& key) { return userId + QLatin1Char(',') + key + QLatin1Char(','); }

// Makes \LUSERIDX\<a>\<b> when missing; returns the native path of the file.
// The lock of one index file, held from its read to its write (none without a session).
class IndexFileLock {
 public:
  IndexFileLock(frame::Session* session, const QString& key) {
    if (!session) return;
    int a = 0, b = 0, c = 0;
    KeyLevels(key, a, b, c);
    // The name is built from the levels, not the key, so different keys that share a file also
    // share its lock.
    lock_.emplace(*session, QStringLiteral("luseridx%1_%2_%3").arg(a).arg(b).arg(c), frame::kLockSettings);
  }
  // Without a session no lock object exists, and that counts as held so the caller goes on.
  bool held() const { return !lock_ || lock_->held(); }

 private:
  std::optional<frame::ScopedHaitaLock> lock_;
};

// Makes the folders but not the file, so callers still test whether the file exists.
QString PrepareIndexFile(const QString& key) {
  const QString suite = UserIndexFilePath(key);
  const QString native = platform::MapPath(suite);
  platform::MakeFolders(QFileInfo(native).path());
  return native;
}

int KindOfFileName(const QString& name) {
  if (name.startsWith(QLatin1Char('2'))) return 2;
  if (name.startsWith(QLatin1Char('3'))) return 3;
  return 1;
}

// The name of a user file: the second field of its first line beginning with "7,"; empty when none.
QString NameOfUserFile(const QStringList& lines) {
  for (const QString& line : lines) {
    if (!line.startsWith(QLatin1String("7,"))) continue;
    const QStringList f = platform::SplitCommaText(line);
    return f.size() >= 2 ? f[1] : QString();
  }
  return QString();
}

// Only the sign of kindOrRemove matters: negative removes, otherwise the kind is taken from each
// file name. The 1 passed by IndexUserFolder therefore does not mean pupil.
int WalkFolder(const QString& folder, int kindOrRemove, QStringList& errorLog, frame::Session* session) {
  if (!IsUserFolderName(folder)) return kIndexUnsafeId;
  const QString folderPath = UserFolderPath(folder);
  QStringList names = ListPlainFiles(folderPath);
  platform::SortListText(names);
  QStringList lines;
  for (const QString& name : names) {
    if (name.isEmpty() || name.compare(kUserkasiFileName, Qt::CaseInsensitive) == 0) continue;
    // This value stands when the file yields no name, so such a user is logged as -1 and the walk
    // continues.
    int r = kIndexNoName;
    if (!IsUserFileName(name)) {
      r = kIndexUnsafeId;
    } else {
      if (platform::LoadTextLines(platform::JoinPath(folderPath, name), lines) != 0) continue;  // gone meanwhile
      const QString userName = NameOfUserFile(lines);
      if (!userName.isEmpty()) r = UpdateUserIndex(kindOrRemove < 0 ? 0 : KindOfFileName(name), userName, name, session);
    }
    // These two results end the walk, since the index file itself could not be handled; users
    // already processed stay as they are. Other negative results concern one user and are just
    // logged, including -5 for a name without a given part, whose family line is still written.
    if (r == kIndexWriteFailed || r == kIndexLockRefused) {
      errorLog << name + QStringLiteral("//err=") + QString::number(r);
      return r;
    }
    if (r < 0) errorLog << name + QStringLiteral("//err=") + QString::number(r);
  }
  return 0;
}

}  // namespace

QString RemoveBlanks(const QString& text) {
  QString s = text;
  s.remove(kFullBlank);
  s.remove(QLatin1Char(' '));
  return s;
}

QString SplitNameForIndex(const QString& name) {
  QString s = name;
  const qsizetype blank = s.indexOf(QLatin1Char(' '));
  if (blank < 0) return s;
  s.remove(QLatin1Char(' '));
  // The position stays valid after the removal because no half-width blank stands before the first
  // one. "A B C" becomes "A", a full-width blank, then "BC".
  s.insert(blank, kFullBlank);
  return s;
}

QString RemoveMarkCharacter(const QString& text) {
  QString s = text;
  s.remove(QLatin1Char(' '));
  return s;
}

void SplitIndexName(const QString& name, QString& family, QString& given) {
  // A full-width blank wins even when a half-width one comes earlier, so the family part may
  // itself contain half-width blanks.
  qsizetype p = name.indexOf(kFullBlank);
  if (p < 0) p = name.indexOf(QLatin1Char(' '));
  if (p < 0) {
    family = name;
    given.clear();
    return;
  }
  family = name.left(p);
  // The cut to ten characters comes before the blanks are removed, so blanks use up part of the
  // ten.
  given = RemoveBlanks(name.mid(p + 1, kMaxWord));
}

QString IndexKeyOf(const QString& word) {
  if (word.isEmpty()) return QString();
  // The file is chosen by two characters, so a one-character word needs a second one.
  // SearchUserIndex must append the same mark to find it.
  if (word.size() == 1) return word + kOneCharMark;
  return word.left(kMaxWord);
}

QString UserIndexFilePath(const QString& key) {
  int a = 0, b = 0, c = 0;
  KeyLevels(key, a, b, c);
  return QStringLiteral("%1\\%2\\%3\\%4").arg(kUserIndexRoot).arg(a).arg(b).arg(c);
}

int AddUserIndexLine(int type, const QString& word, const QString& userId, int kind, frame::Session* session) {
  if (word.isEmpty()) return -type;
  const QString key = IndexKeyOf(word);
  const QString native = PrepareIndexFile(key);
  // The lock must be taken before the load; otherwise two terminals could read the same lines and
  // the later save would drop the other's entry.
  const IndexFileLock lock(session, key);
  if (!lock.held()) return kIndexLockRefused;
  QStringList lines;
  // An existing file that cannot be read ends the call, because saving would replace the lines of
  // all other users in it with this one.
  if (QFile::exists(native) && platform::LoadTextLines(native, lines) != 0) return kIndexWriteFailed;
  const QString prefix = LinePrefix(userId, key);
  const QString line = prefix + QString::number(kind);
  bool replaced = false;
  for (QString& l : lines) {
    if (l.startsWith(prefix)) {
      l = line;
      replaced = true;
      break;
    }
  }
  if (!replaced) lines << line;
  return platform::SaveTextLines(native, lines) == 0 ? 0 : kIndexWriteFailed;
}

int RemoveUserIndexLines(int type, const QString& word, const QString& userId, frame::Session* session) {
  if (word.isEmpty()) return -type;
  const QString key = IndexKeyOf(word);
  const QString native = PrepareIndexFile(key);
  const IndexFileLock lock(session, key);
  if (!lock.held()) return kIndexLockRefused;
  if (!QFile::exists(native)) return 0;
  QStringList lines;
  if (platform::LoadTextLines(native, lines) != 0) return kIndexWriteFailed;
  const QString prefix = LinePrefix(userId, key);
  const qsizetype before = lines.size();
  // Runs backwards so that removeAt does not shift lines still to be tested.
  for (qsizetype i = lines.size() - 1; i >= 0; --i)
    if (lines[i].startsWith(prefix)) lines.removeAt(i);
  if (lines.size() == before) return 0;
  if (lines.isEmpty()) return platform::RemoveFile(native) ? 0 : kIndexWriteFailed;
  return platform::SaveTextLines(native, lines) == 0 ? 0 : kIndexWriteFailed;
}

int UpdateUserIndex(int kind, const QString& name, const QString& userId, frame::Session* session) {
  if (name.isEmpty()) return kIndexEmptyName;
  if (userId.isEmpty()) return kIndexEmptyId;
  if (!IsUserFileName(userId)) return kIndexUnsafeId;
  QString family, given;
  SplitIndexName(name, family, given);
  int r4 = 0, r5 = 0, r6 = 0;
  if (kind >= 1 && kind <= 3) {
    r4 = AddUserIndexLine(4, family, userId, kind, session);
    r5 = AddUserIndexLine(5, given, userId, kind, session);
    // Skipped for an empty given part: the joined word would just repeat the family word.
    if (!given.isEmpty()) r6 = AddUserIndexLine(6, family + given, userId, kind, session);
  } else {
    // Lines are found solely through the words of the name passed in, so after a rename the old
    // name is needed to reach the old lines.
    r4 = RemoveUserIndexLines(4, family, userId, session);
    r5 = RemoveUserIndexLines(5, given, userId, session);
    if (!given.isEmpty()) r6 = RemoveUserIndexLines(6, family + given, userId, session);
  }
  // Failures are picked out before summing, and a failed write outranks a refused lock. The sum
  // can then be only 0, -4, -5 or -9. All words are attempted even if one fails, so some lines may
  // already have changed.
  if (r4 == kIndexWriteFailed || r5 == kIndexWriteFailed || r6 == kIndexWriteFailed) return kIndexWriteFailed;
  if (r4 == kIndexLockRefused || r5 == kIndexLockRefused || r6 == kIndexLockRefused) return kIndexLockRefused;
  return r4 + r5 + r6;
}

int IndexUserFolder(const QString& folder, QStringList& errorLog, frame::Session* session) {
  return WalkFolder(folder, 1, errorLog, session);
}

int UnindexUserFolder(const QString& folder, QStringList& errorLog, frame::Session* session) {
  return WalkFolder(folder, -1, errorLog, session);
}

int ClearUserIndex(frame::Session& session) {
  frame::AppendOpLog(session, 0, QStringLiteral("204029"), QStringLiteral("利用者インデックス初期化"), QStringLiteral("-"));
  // The index tree is listed rather than probed: only folders and files that exist are visited.
  const auto levelNames = [](const QStringList& names) {
    QStringList out;
    for (const QString& n : names) {
      bool ok = false;
      const int v = n.toInt(&ok);
      // Comparing with the number written back rejects names such as "007", which toInt accepts
      // but the index never creates.
      if (ok && v >= 0 && v < kLevels && n == QString::number(v)) out << n;
    }
    return out;
  };
  int deleted = 0;
  const QDir root(platform::MapPath(kUserIndexRoot));
  if (!root.exists()) return 0;
  for (const QString& a : levelNames(root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))) {
    const QDir da(root.filePath(a));
    for (const QString& b : levelNames(da.entryList(QDir::Dirs | QDir::NoDotAndDotDot))) {
      QDir db(da.filePath(b));
      for (const QString& c : levelNames(db.entryList(QDir::Files)))
        if (db.remove(c)) ++deleted;
    }
  }
  return deleted;
}

int MatchesKindFilter(const QString& kindDigit, const QString& filter) {
  if (kindDigit.size() != 1) return 0;
  const int pos = kindDigit[0].unicode() - u'1';
  if (pos < 0 || pos > 2) return 0;
  // Filter "101" accepts kinds 1 and 3; kind "2" looks at position 1, finds "0" and is refused. A
  // filter too short for the kind refuses it too.
  return filter.size() > pos && filter[pos] == QLatin1Char('1') ? 1 : 0;
}

int SearchUserIndex(const QString& text, const QString& filter, QStringList& ids) {
  ids.clear();
  if (!QDir(platform::MapPath(kUserIndexRoot)).exists()) return -1;
  if (text.isEmpty()) return -2;
  QString family, given;
  SplitIndexName(text, family, given);
  QStringList terms;
  if (!family.isEmpty()) terms << family;
  if (!given.isEmpty()) terms << given;
  // The terms widen the result: a user matching the family, the given or the joined word is taken.
  if (!family.isEmpty() && !given.isEmpty()) terms << family + given;
  QSet<QString> seen;
  QStringList lines;
  for (QString term : terms) {
    if (term.size() == 1) term += kOneCharMark;
    if (platform::LoadTextLines(UserIndexFilePath(term), lines) != 0) continue;
    for (const QString& line : lines) {
      const QStringList f = platform::SplitCommaText(line);
      if (f.size() != 3) continue;
      // File sharing makes the key test necessary. "AB" also finds "ABC", which lies in the same
      // file, but a typed "A" is searched with its mark and does not.
      if (!f[1].contains(term) || !MatchesKindFilter(f[2], filter)) continue;
      // One user can match under several words, so IDs already taken are skipped.
      if (!seen.contains(f[0])) {
        seen.insert(f[0]);
        ids << f[0];
      }
    }
  }
  platform::SortListText(ids);
  return static_cast<int>(ids.size());
}

}  // namespace lx::store::users
