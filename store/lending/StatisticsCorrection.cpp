#include "store/lending/StatisticsCorrection.h"

#include <QFileInfo>

#include <cstring>

#include "frame/HaitaLock.h"
#include "platform/Files.h"
#include "platform/LittleEndian.h"
#include "platform/Paths.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStatistics.h"

namespace lx::store::lending {
namespace {

QString StatisticsLockName(int year) { return QStringLiteral("kasitoukei") + QString::number(year); }

bool ReadAll(const QString& native, QByteArray& out) { return platform::ReadWholeFile(native, out); }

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
      if (platform::GetLe16(original.constData() + at) != platform::GetLe16(edited.constData() + at))
        std::memcpy(stored.data() + at, edited.constData() + at, 2);
    }
    for (int at = base + ktk::kSkt; at < base + kKtkSize; ++at)
      if (original[at] != edited[at]) stored[at] = edited[at];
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

int WriteUserkasiRecordAt(frame::Session& session, const QString& folder, int userNumber, const UserkasiRecord& record) {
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
  for (int w = 0; w < 256; ++w) platform::PutLe16(bytes.data() + at + 2 * w, record.words[w]);
  return platform::WriteFileAtomic(native, bytes) ? 0 : -3;
}

}  // namespace lx::store::lending
