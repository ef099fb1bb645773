#include "store/lending/StatisticsCorrection.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <functional>

#include "frame/HaitaLock.h"
#include "frame/SettingsRewrite.h"
#include "platform/Files.h"
#include "platform/LittleEndian.h"
#include "platform/Paths.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStatistics.h"

namespace lx::store::lending {
namespace {

bool ReadAll(const QString& native, QByteArray& out) { return platform::ReadWholeFile(native, out); }

// A field the operator changed from `original` to `edited`, found as `stored` on disk now: the operator's
// value and what was counted into the field since it was read, within lo..hi. A counter only raises a count,
// so the field's rise is what it counted; a field found lower was started again from 0 by a counter that met
// the field's limit, and all it holds was counted since.
int Moved(int stored, int original, int edited, int lo, int hi) {
  const int counted = stored >= original ? stored - original : std::max(0, stored);
  return std::clamp(edited + counted, lo, hi);
}

// Writes a file read under `lock`, the lock confirmed before the rename (a lock is a lease, frame/HaitaLock.h;
// taken over meanwhile, RewriteUnderLeaseAnswer takes it again and the correction is made anew): 0, or -3
// not written.
int WriteConfirmed(const QString& native, const QByteArray& bytes, frame::ScopedHaitaLock& lock) {
  return platform::WriteFileAtomic(native, bytes, [&lock] { return lock.Confirm(); }) ? 0 : -3;
}

// Moves the day records of `stored` by the operator's changes from `original` to `edited`; the number of day
// records changed.
int MoveDays(QByteArray& stored, const QByteArray& original, const QByteArray& edited) {
  int changed = 0;
  for (int d = 0; d < 372; ++d) {
    const int base = d * kKtkSize;
    if (std::memcmp(original.constData() + base, edited.constData() + base, kKtkSize) == 0) continue;
    ++changed;
    // The staff and general counters are 16-bit fields, the pupils' counters bytes.
    for (int f = 0; f < 22; ++f) {
      const int at = base + 2 * f;
      const qint16 was = platform::GetLe16(original.constData() + at), is = platform::GetLe16(edited.constData() + at);
      if (was != is)
        platform::PutLe16(stored.data() + at,
                          static_cast<qint16>(Moved(platform::GetLe16(stored.constData() + at), was, is, -32768, 32767)));
    }
    for (int at = base + ktk::kSkt; at < base + kKtkSize; ++at)
      if (original[at] != edited[at])
        stored[at] = static_cast<char>(Moved(static_cast<quint8>(stored[at]), static_cast<quint8>(original[at]),
                                             static_cast<quint8>(edited[at]), 0, 255));
  }
  return changed;
}

// Moves record `userNumber` of `bytes` (grown to hold it) by the operator's changes from `original` to
// `edited`; false when nothing changed.
bool MoveUserWords(QByteArray& bytes, int userNumber, const UserkasiRecord& original, const UserkasiRecord& edited) {
  const qint64 at = static_cast<qint64>(userNumber) * kUserkasiRecordSize;
  if (bytes.size() < at + kUserkasiRecordSize) bytes.append(QByteArray(at + kUserkasiRecordSize - bytes.size(), '\0'));
  bool changed = false;
  for (int w = 0; w < 256; ++w) {
    if (original.words[w] == edited.words[w]) continue;
    changed = true;
    const int now = platform::GetLe16(bytes.constData() + at + 2 * w);
    // Items out rise with a loan and fall with a return meanwhile: the operator's value moves by the same
    // difference, never below 0. Every other word only counts up.
    const int value = w == userkasi::kOut ? std::clamp(edited.words[w] + (now - original.words[w]), 0, 32767)
                                          : Moved(now, original.words[w], edited.words[w], -32768, 32767);
    platform::PutLe16(bytes.data() + at + 2 * w, static_cast<qint16>(value));
  }
  return changed;
}

}  // namespace

int CommitKtoukeiChanges(frame::Session& session, int year, const QByteArray& original, const QByteArray& edited,
                         int* changedRecords) {
  if (changedRecords) *changedRecords = 0;
  if (original.size() < kKtkSize * 372 || edited.size() != original.size()) return -4;
  const QString native = platform::MapPath(KtoukeiPath(year));
  const auto rewrite = [&](frame::ScopedHaitaLock& lock) {
    if (!QFileInfo(native).isFile()) return -1;
    QByteArray stored;
    if (!ReadAll(native, stored) || stored.size() < kKtkSize * 372) return -2;
    const int changed = MoveDays(stored, original, edited);
    if (changedRecords) *changedRecords = changed;
    if (changed == 0) return 0;
    return WriteConfirmed(native, stored, lock);
  };
  return frame::RewriteUnderLeaseAnswer(session, StatisticsLockName(year), frame::kLockFull, rewrite);
}

int ClipTtkFile(frame::Session& session, int year, int block, int limit) {
  const QString native = platform::MapPath(TtkPath(year, block));
  const auto rewrite = [&](frame::ScopedHaitaLock& lock) {
    if (!QFileInfo(native).isFile()) return -1;
    QByteArray bytes;
    if (!ReadAll(native, bytes)) return -2;
    bytes = bytes.left(kTtkSize * kTtkRecords);
    bytes.append(QByteArray(kTtkSize * kTtkRecords - bytes.size(), '\0'));
    for (char& c : bytes)
      if (static_cast<quint8>(c) > limit) c = 0;
    return WriteConfirmed(native, bytes, lock);
  };
  return frame::RewriteUnderLeaseAnswer(session, StatisticsLockName(year), frame::kLockFull, rewrite);
}

int CommitUserkasiChanges(frame::Session& session, const QString& folder, int userNumber,
                          const UserkasiRecord& original, const UserkasiRecord& edited) {
  if (folder.size() != 3 || !QStringLiteral("STE").contains(folder[0]) || userNumber < kUserkasiFirstUser ||
      userNumber > kUserkasiLastUser)
    return -3;
  const QString native =
      platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI\\") + folder + QStringLiteral("\\userkasi.lxi"));
  const auto rewrite = [&](frame::ScopedHaitaLock& lock) {
    if (!QFileInfo(native).isFile()) return -1;
    QByteArray bytes;
    if (!ReadAll(native, bytes)) return -2;
    return MoveUserWords(bytes, userNumber, original, edited) ? WriteConfirmed(native, bytes, lock) : 0;
  };
  return frame::RewriteUnderLeaseAnswer(session, QStringLiteral("userkasi") + folder, frame::kLockFull, rewrite);
}

}  // namespace lx::store::lending
