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
  if (!*exists) return true;
  return info.isFile() && platform::LoadTextLines(native, lines) == 0;
}

bool SaveLines(const QString& native, const QStringList& lines) {
  if (!platform::MakeFolders(QFileInfo(native).absolutePath())) return false;
  return platform::SaveTextLines(native, lines) == 0;
}

// The number n of a file name "HUKUBASE<n>.txt" (any letter case), 0 when it is none.
int BaseFileNumber(const QString& name) {
  static const QString kPrefix = QStringLiteral("hukubase");
  static const QString kSuffix = QStringLiteral(".txt");
  if (!name.startsWith(kPrefix, Qt::CaseInsensitive) || !name.endsWith(kSuffix, Qt::CaseInsensitive)) return 0;
  const QString digits = name.mid(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  if (digits.isEmpty() || digits.size() > 3 || digits.startsWith(QLatin1Char('0'))) return 0;
  bool ok = false;
  const int n = digits.toInt(&ok);
  return ok && n >= 1 && n <= kMaxHukuGroup ? n : 0;
}

}  // namespace

QString HukuhonFolderNow() { return lending::HukuhonFolder(lending::CheckKasiDirIdou() == 1); }

QString HukubasePath(int group) {
  return HukuhonFolderNow() + QStringLiteral("\\HUKUBASE") + QString::number(group) + QStringLiteral(".txt");
}

QString HukuhonPath(int group) {
  return HukuhonFolderNow() + QStringLiteral("\\HUKU") + QString::number(group) + QStringLiteral(".txt");
}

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
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    const int n = BaseFileNumber(name);
    if (n > 0) groups.append(n);
  }
  std::sort(groups.begin(), groups.end());
  groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
  return groups;
}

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

QStringList NewHukuhonHeaderLines(int group) {
  return {QStringLiteral("a,") + QString::number(group), QStringLiteral("b,0"), QStringLiteral("c,0"),
          QStringLiteral("d,0"), QStringLiteral("e,0")};
}

QString HukuhonMemberLine(int copy, int materialNumber, int placeFile, int placeRecord) {
  return QStringLiteral("%1,%2,%3,%4,1,0,0").arg(copy).arg(materialNumber).arg(placeFile).arg(placeRecord);
}

int FreeHukuCopyNumber(const QStringList& lines) {
  bool used[kMaxHukuCopy + 1] = {};
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() <= 2) continue;
    const int copy = platform::FieldInt(f[0]);
    if (copy >= 1 && copy <= kMaxHukuCopy) used[copy] = true;
  }
  for (int c = 1; c <= kMaxHukuCopy; ++c) {
    if (!used[c]) return c;
  }
  return 0;
}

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

int RemoveFromHukuhonGroup(frame::Session& session, const QString& groupText, const QString& copyText,
                           int materialNumber) {
  const int group = HukuGroupNumber(groupText);
  if (group == 0) return -1;
  const QString native = platform::MapPath(HukuhonPath(group));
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
    if (line.size() >= 3 && line.at(0) == QLatin1Char('d') && line.at(2) == QLatin1Char('1')) {
      reserved = true;
      ++i;
      continue;
    }
    // The whole material-number field must match: "1,12" does not remove the line of material 123.
    if (line.startsWith(prefix) && (line.size() == prefix.size() || line.at(prefix.size()) == QLatin1Char(','))) {
      lines.removeAt(i);
      ++removed;
      continue;
    }
    ++i;
  }
  if (removed == 0) return 0;
  if (!SaveLines(native, lines)) return -2;
  return reserved ? 2 : 1;
}

int SaveHukuhonFiles(frame::Session& session, const HukuhonSave& save, int* copyWritten) {
  if (copyWritten) *copyWritten = 0;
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
    memberLock.emplace(session, kHukuLockName, frame::kLockSettings);
    if (!memberLock->held()) return kHukuLockRefused;
  }
  if (newBase) {
    const QString native = platform::MapPath(save.basePath);
    QStringList existing;
    bool exists = false;
    if (!LoadLines(native, existing, &exists)) return kHukuWriteFailed;
    if (exists && existing != save.baseLines) return kHukuGroupTaken;
    if (!exists && !SaveLines(native, save.baseLines)) return kHukuWriteFailed;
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
    copyTaken = true;
  }
  int written = copy;
  if (!replaced) {
    QString line = save.memberLine;
    if (copyTaken) {
      // Another terminal gave this copy number to another material since the group was loaded: the copy
      // takes the lowest free number now, since the counter tells the copies apart by number.
      written = FreeHukuCopyNumber(lines);
      if (written == 0) return kHukuNoFreeCopy;
      fields[0] = QString::number(written);
      line = fields.join(QLatin1Char(','));
    }
    lines.append(line);
  }
  if (!SaveLines(native, lines)) return kHukuWriteFailed;
  if (copyWritten) *copyWritten = written;
  return kHukuSaved;
}

}  // namespace lx::store
