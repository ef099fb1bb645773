/*
 * Reads the lock files of the shared folder, decides which holders are gone and removes what they
 * left. A file is read first and later deleted only against the bytes of that read, so a lock
 * taken anew in between stays. Of the two sweeps, the one at a program's start goes by the
 * holder's process or the age of the lock, while the full reset also goes by the launch records.
 * The repair callback gets its turn either under the lock taken again or just before the file is
 * deleted.
 */
#include "frame/LockFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"
#include "platform/WriterFiles.h"

namespace lx::frame {
namespace {

const QString kTimeFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss");

// The name is joined to the folder path as it is, so separators, a drive colon and the two dot
// names are refused to keep the path inside the lock folder.
bool PlainName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

QString FolderNative() { return platform::MapPath(kHaitaFolder); }

}  // namespace

QStringList ListHaitaFolder() {
  // QDir::Hidden is not asked for, which is what keeps hidden files out of the list.
  QStringList names = QDir(FolderNative()).entryList(QDir::Files | QDir::System, QDir::NoSort);
  std::sort(names.begin(), names.end(), platform::ListTextLess);
  return names;
}

HaitaLockFile ReadHaitaLockFile(const QString& fileName) {
  HaitaLockFile f;
  f.fileName = fileName;
  if (!PlainName(fileName)) return f;
  // A file that exists but cannot be read looks the same as one that is gone, so both sweeps pass
  // over it.
  if (!platform::ReadWholeFile(FolderNative() + QLatin1Char('/') + fileName, f.bytes)) return f;
  f.present = true;
  const QStringList lines = platform::SplitLines(platform::DecodeWithBom(f.bytes));
  // Each line is optional: an empty file is present with no terminal, and a process line that is
  // not a number reads as 0.
  if (!lines.isEmpty()) f.terminal = lines[0].trimmed();
  if (lines.size() > 1) f.host = lines[1].trimmed();
  if (lines.size() > 2) f.process = lines[2].trimmed().toLongLong();
  if (lines.size() > 3) f.taken = QDateTime::fromString(lines[3].trimmed(), kTimeFormat);
  return f;
}

bool HaitaLockLive(const HaitaLockFile& lock, const QList<RunningProgram>& running, int ownTerminal,
                   int ownProgramCode) {
  if (!lock.present) return false;
  bool ok = false;
  const int holder = lock.terminal.toInt(&ok);
  if (!ok) return false;
  // A program that died may have left its line in the launch record, so a process known to be gone
  // settles the matter before the records are asked.
  if (platform::WriterGone(lock.host, lock.process)) return false;
  return std::any_of(running.begin(), running.end(), [&](const RunningProgram& p) {
    // With terminal 3 releasing from program 12, a record of only {3, 12} leaves a lock of
    // terminal 3 stale, while a further {3, 40} keeps it live.
    return p.terminalNumber == holder && !(holder == ownTerminal && p.programCode == ownProgramCode);
  });
}

int DeleteHaitaLockFile(const HaitaLockFile& seen) {
  if (!PlainName(seen.fileName)) return -2;
  const QString native = FolderNative() + QLatin1Char('/') + seen.fileName;
  if (!QFileInfo::exists(native)) return 1;
  // The file is looked for again after the clear: if another terminal took the lock in that
  // moment, the answer is 1 and the new file stays.
  if (ClearLockFileSeen(native, seen.bytes)) return QFileInfo::exists(native) ? 1 : 0;
  return QFileInfo::exists(native) ? 1 : -1;
}

int DeleteHaitaLockFile(const HaitaLockFile& seen, bool holderLive, const LockRepair& repair) {
  // Repair runs while the old lock file is still in place, and it has run even when the delete
  // then finds the file changed. The 6 characters cut off are "_H.txt", so "logenv_H.txt" is
  // repaired as "logenv".
  if (!holderLive && repair && seen.present && PlainName(seen.fileName) &&
      seen.fileName.endsWith(QLatin1String("_H.txt"), Qt::CaseInsensitive))
    repair(seen.fileName.chopped(6));
  return DeleteHaitaLockFile(seen);
}

namespace {

// Needs capital ZN and at least one digit after it: "ZN15" passes, "ZN" and "zn15" do not.
bool RecordEditLockName(const QString& lockName) {
  if (lockName.size() < 3 || !lockName.startsWith(QLatin1String("ZN"))) return false;
  return std::all_of(lockName.begin() + 2, lockName.end(), [](QChar c) { return c.isDigit(); });
}

QString HolderDetail(const QString& lockName, const HaitaLockFile& lock) {
  QString text = lockName + QStringLiteral(" 端末") + lock.terminal + QLatin1Char(' ') + lock.host + QLatin1Char(' ') +
                 QString::number(lock.process);
  if (lock.taken.isValid()) text += QLatin1Char(' ') + lock.taken.toString(kTimeFormat);
  return text;
}

}  // namespace

int ClearDeadWritersLocks(Session& session, const LockRepair& repair) {
  int cleared = 0;
  for (const QString& name : ListHaitaFolder()) {
    if (!name.endsWith(QLatin1String("_H.txt"), Qt::CaseInsensitive)) continue;
    const HaitaLockFile lock = ReadHaitaLockFile(name);
    if (!lock.present) continue;
    const QString lockName = name.chopped(6);
    const bool gone = platform::WriterGone(lock.host, lock.process);
    // Another PC's short lock that this PC has seen unchanged past the take-over age (a first look starts its
    // age, for this start's later looks and the next take); a record-edit lock stays while its record is
    // open, unchanged, and only the operator takes it over.
    const bool stands = !gone && lock.host != platform::WriterHost() && !RecordEditLockName(lockName) &&
                        IsLockName(lockName) &&
                        HaitaLockStoodPastTakeOver(FolderNative() + QLatin1Char('/') + name, lock.bytes) && repair;
    if (!gone && !stands) continue;
    if (RecordEditLockName(lockName)) {
      // Any result but 0 means this pass did not remove the lock, so it is neither logged nor
      // counted.
      if (DeleteHaitaLockFile(lock) != 0) continue;
    } else {
      if (!repair || !IsLockName(lockName)) continue;
      // Taken as any taker takes a gone holder's lock; one second at most when another terminal was quicker.
      // A lock that stood too long is cleared first, only as it was read, which one taker alone can do.
      Session quick = session;
      // The wait is changed on a copy, so the caller's session keeps its own lock wait and
      // indicator for later takes.
      quick.lockWait = 0;
      quick.lockWaitIndicator = nullptr;
      if (stands && DeleteHaitaLockFile(lock) != 0) continue;
      // The call with 1 takes the lock and the one with 9 releases it, so repair works while this
      // terminal is the holder.
      if (AcquireHaitaLock(quick, lockName, session.terminalNumber, 1) != 1) continue;
      repair(lockName);
      AcquireHaitaLock(quick, lockName, session.terminalNumber, 9);
    }
    // The detail comes from the file as read before the take, so the log names the former holder
    // and not this terminal.
    AppendOpLog(session, 1, EventCode(session.programCode, 951), QStringLiteral("終了したプログラムの排他ファイル解除"),
                HolderDetail(lockName, lock));
    ++cleared;
  }
  return cleared;
}

LockFolderRelease ResetLockFolder(int ownTerminal, int ownProgramCode, const LockRepair& repair) {
  LockFolderRelease r;
  // Read once before the loop, so that all locks are judged against the same list.
  const QList<RunningProgram> running = ReadAllKidouRecords();
  for (const QString& name : ListHaitaFolder()) {
    const HaitaLockFile lock = ReadHaitaLockFile(name);
    if (!lock.present) continue;
    const bool isLock = name.endsWith(QLatin1String("_H.txt"), Qt::CaseInsensitive);
    if (isLock && HaitaLockLive(lock, running, ownTerminal, ownProgramCode)) {
      r.kept << name + QStringLiteral("（端末") + lock.terminal + QStringLiteral("）");
      continue;
    }
    // Live locks have left the loop above, so the holder can be passed as not live. Files without
    // the lock ending take the plain delete, with no repair.
    const int d = isLock ? DeleteHaitaLockFile(lock, false, repair) : DeleteHaitaLockFile(lock);
    // A result of 1 counts as neither: the file is gone or belongs to a new holder, so there is
    // nothing to report.
    if (d == 0) ++r.deleted;
    else if (d < 0) ++r.failed;
  }
  return r;
}

QString LockFolderReleaseText(const LockFolderRelease& r) {
  QString text;
  if (!r.kept.isEmpty())
    text = QStringLiteral("起動中の端末が使用している排他制御ファイルは削除しませんでした。\n") + r.kept.join(QLatin1Char('\n'));
  if (r.failed > 0) {
    // The line break goes in only between two messages; failures alone give the second sentence
    // without an empty line before it.
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += QStringLiteral("削除できなかった排他制御ファイルがあります。");
  }
  return text;
}

}  // namespace lx::frame
