#include "store/lending/StatisticsCorrection.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

#include "frame/HaitaLock.h"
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

}  // namespace

int CommitKtoukeiChanges(frame::Session& session, int year, const QByteArray& original, const QByteArray& edited,
                         int* changedRecords) {
  if (changedRecords) *changedRecords = 0;
  if (original.size() < kKtkSize * 372 || edited.size() != original.size()) return -4;
  frame::ScopedHaitaLock lock(session, StatisticsLockName(year), frame::kLockFull);
  if (!lock.held()) return -999;
  const QString native = platform::MapPath(KtoukeiPath(year));
  if (!QFileInfo(native).isFile()) return -1;
  QByteArray stored;
  if (!ReadAll(native, stored) || stored.size() < kKtkSize * 372) return -2;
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
  if (changedRecords) *changedRecords = changed;
  if (changed == 0) return 0;
  return platform::WriteFileAtomic(native, stored) ? 0 : -3;
}

int ClipTtkFile(frame::Session& session, int year, int block, int limit) {
  frame::ScopedHaitaLock lock(session, StatisticsLockName(year), frame::kLockFull);
  if (!lock.held()) return -999;
  const QString native = platform::MapPath(TtkPath(year, block));
  if (!QFileInfo(native).isFile()) return -1;
  QByteArray bytes;
  if (!ReadAll(native, bytes)) return -2;
  bytes = bytes.left(kTtkSize * kTtkRecords);
  bytes.append(QByteArray(kTtkSize * kTtkRecords - bytes.size(), '\0'));
  for (char& c : bytes)
    if (static_cast<quint8>(c) > limit) c = 0;
  return platform::WriteFileAtomic(native, bytes) ? 0 : -3;
}

int CommitUserkasiChanges(frame::Session& session, const QString& folder, int userNumber,
                          const UserkasiRecord& original, const UserkasiRecord& edited) {
  if (folder.size() != 3 || !QStringLiteral("STE").contains(folder[0]) || userNumber < kUserkasiFirstUser ||
      userNumber > kUserkasiLastUser)
    return -3;
  frame::ScopedHaitaLock lock(session, QStringLiteral("userkasi") + folder, frame::kLockFull);
  if (!lock.held()) return -999;
  const QString native =
      platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI\\") + folder + QStringLiteral("\\userkasi.lxi"));
  if (!QFileInfo(native).isFile()) return -1;
  QByteArray bytes;
  if (!ReadAll(native, bytes)) return -2;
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
  if (!changed) return 0;
  return platform::WriteFileAtomic(native, bytes) ? 0 : -3;
}

}  // namespace lx::store::lending
