/*
 * Applies an operator's edit to the present contents of a file and saves the result under a lock
 * that can be lost midway. The merge functions touch no file: they compare the copy read at start
 * with the edited copy and carry just the difference over to a third list. RewriteChangedLines
 * loads that third list with the lock held, merges and saves, while RewriteUnderLease supplies the
 * lock and one retry. A callback must therefore load the file itself on each run.
 */
#include "frame/SettingsRewrite.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::frame {
namespace {

QString KeyOf(const QString& line) {
  const qsizetype comma = line.indexOf(QLatin1Char(','));
  return (comma < 0 ? line : line.left(comma)).trimmed();
}

// The first line of each key, and the keys in the order they first appear.
QHash<QString, QString> FirstLines(const QStringList& lines, QStringList* order = nullptr) {
  QHash<QString, QString> first;
  for (const QString& line : lines) {
    const QString key = KeyOf(line);
    if (key.isEmpty() || first.contains(key)) continue;
    first.insert(key, line);
    if (order) order->append(key);
  }
  return first;
}

}  // namespace

// With before {a, b}, after {a, c} and current {a, b, d} the result is a, d, c: b was removed
// here, d came from elsewhere and stays. An entry in both before and after but gone from current
// is not brought back.
QStringList MergeEditedEntries(const QStringList& current, const QStringList& before, const QStringList& after) {
  const QSet<QString> was(before.begin(), before.end());
  const QSet<QString> now(after.begin(), after.end());
  QStringList out;
  out.reserve(current.size() + after.size());
  QSet<QString> kept;
  for (const QString& e : current)
    if (!was.contains(e) || now.contains(e)) {
      out.append(e);
      kept.insert(e);
    }
  for (const QString& e : after)
    if (!was.contains(e) && !kept.contains(e)) {
      out.append(e);
      kept.insert(e);
    }
  return out;
}

QStringList MergeChangedLines(const QStringList& current, const QStringList& before, const QStringList& after) {
  const QHash<QString, QString> was = FirstLines(before);
  QStringList afterOrder;
  const QHash<QString, QString> now = FirstLines(after, &afterOrder);
  QSet<QString> changed;
  // The first pass finds removed and altered keys, the second finds added ones. Hash order does
  // not matter here because both only fill a set.
  for (auto it = was.cbegin(); it != was.cend(); ++it)
    if (!now.contains(it.key()) || now.value(it.key()) != it.value()) changed.insert(it.key());
  for (auto it = now.cbegin(); it != now.cend(); ++it)
    if (!was.contains(it.key()) || was.value(it.key()) != it.value()) changed.insert(it.key());
  if (changed.isEmpty()) return current;

  QStringList out;
  out.reserve(current.size() + changed.size());
  QSet<QString> placed;
  for (const QString& line : current) {
    const QString key = KeyOf(line);
    if (key.isEmpty() || !changed.contains(key)) {
      out.append(line);
      continue;
    }
    if (placed.contains(key) || !now.contains(key)) continue;  // removed, or a later line of a replaced key
    out.append(now.value(key));
    placed.insert(key);
  }
  // Keys that current lacks are appended in the order of `after`; walking the hash instead would
  // give an arbitrary order.
  for (const QString& key : afterOrder)
    if (changed.contains(key) && !placed.contains(key)) out.append(now.value(key));
  return out;
}

int RewriteChangedLines(Session& session, const QString& path, const QString& lockName, int level,
                        const QStringList& before, const QStringList& after) {
  int rc = -999;
  RewriteUnderLease(session, lockName, level, [&](ScopedHaitaLock& lock) {
    QStringList current;
    if (platform::LoadTextLines(path, current) != 0 && QFileInfo::exists(platform::MapPath(path))) return rc = -1;
    const QStringList merged = MergeChangedLines(current, before, after);
    // The existence test matters for a missing file: it loads as empty, and an empty merge would
    // otherwise pass as already saved.
    if (merged == current && QFileInfo::exists(platform::MapPath(path))) return rc = 0;
    return rc = platform::SaveTextLines(path, merged, platform::Encoding::Cp932, [&] { return lock.Confirm(); }) == 0
                    ? 0
                    : -1;
  });
  return rc;
}

bool RewriteUnderLease(Session& session, const QString& lockName, int level,
                       const std::function<int(ScopedHaitaLock&)>& rewrite) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    ScopedHaitaLock lock(session, lockName, level);
    if (!lock.held()) return false;
    // A failure with the lock still ours is the callback's own, such as a failed write, so it is
    // not retried and the callback keeps the code. True therefore does not mean that the file was
    // written.
    if (rewrite(lock) == 0 || lock.Confirm()) return true;
    // The lock was taken over while this program stood still and nothing was written: taken again, the
    // file is read again and the change made anew.
  }
  return false;
}

int RewriteUnderLeaseAnswer(Session& session, const QString& lockName, int level,
                            const std::function<int(ScopedHaitaLock&)>& rewrite, int refused) {
  int answer = refused;
  // A second run overwrites the first answer, and a false result discards both in favour of
  // `refused`.
  const auto once = [&](ScopedHaitaLock& lock) { return answer = rewrite(lock); };
  return RewriteUnderLease(session, lockName, level, once) ? answer : refused;
}

}  // namespace lx::frame
