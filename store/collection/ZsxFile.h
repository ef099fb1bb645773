#pragma once
// The number index: national bibliography number (or bibliographic ID) -> material number.
//
// For a number N, 1 <= N < 100,000,000, let S = N + 100,000,000 in decimal, "1" d1 d2 d3 d4 d5 d6 d7 d8:
//   \LXBASEZSX\<d7 d8>\<d5 d6>\<d4>     no extension, binary
//   slot N / 100,000 (d1 d2 d3, 0..999) at byte slot * 8
// Example: 20123456 -> \LXBASEZSX\56\34\2, slot 201, bytes 1608..1615. N = slot * 100,000 + d4 * 10,000 +
// (d5 d6) * 100 + (d7 d8), so a slot names its number without its first field.
//
// ZsxFile: 1000 slots of 8 bytes (8,000 bytes); a new file holds zero slots.
// ZsxSlot (little-endian):
//   +0 int32 the number N
//   +4 int32 the material number
//
// The number 0 means "no number" and is not filed; numbers of nine or more digits would lie past the 1000
// slots and are refused. Writers beside other terminals hold the lock "zsx<d7 d8><d5 d6>" around the
// creation of a missing file and the slot write when the lock mode is above 1.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "frame/Session.h"

namespace lx::index {

inline const QString kZsxRoot = QStringLiteral("\\LXBASEZSX");
inline constexpr int kZsxSlotSize = 8;
inline constexpr int kZsxSlotsPerFile = 1000;
inline constexpr int kZsxFileSize = kZsxSlotSize * kZsxSlotsPerFile;
inline constexpr qint64 kZsxNumberLimit = 100000000;  // numbers below this fit the 1000 slots

namespace zsxslot {
inline constexpr int kNumber = 0;          // int32
inline constexpr int kMaterialNumber = 4;  // int32
}  // namespace zsxslot

struct ZsxKey {
  QString level1;  // d7 d8
  QString level2;  // d5 d6
  QString file;    // d4
  int slot = 0;    // d1 d2 d3
};

// The place of a number; false for a number outside 1..99,999,999.
bool ZsxKeyOf(qint64 number, ZsxKey* key);
QString ZsxFolderPath(const ZsxKey& key);  // \LXBASEZSX\<d7 d8>\<d5 d6>
QString ZsxFilePath(const ZsxKey& key);
QString ZsxLockName(const ZsxKey& key);    // zsx<d7 d8><d5 d6>

QByteArray EncodeZsxSlot(qint32 number, qint32 materialNumber);
// Reads the slot at `data` (8 bytes).
void DecodeZsxSlot(const char* data, qint32* number, qint32* materialNumber);

// Results of WriteZsxEntry.
inline constexpr int kZsxWritten = 0;
inline constexpr int kZsxOpenFailed = -1;    // a missing file could not be created, or the file not opened
inline constexpr int kZsxWriteFailed = -2;   // the slot was not written completely
inline constexpr int kZsxLockRefused = -3;   // the lock was not obtained; nothing written
inline constexpr int kZsxNumberRefused = -4; // 0 (no number) or a number of nine or more digits

// Files `materialNumber` under `number`. With a session, the write holds the lock "zsx<d7 d8><d5 d6>" when
// its lock mode is above 1; without one (a builder running alone) no lock is taken.
int WriteZsxEntry(frame::Session* lockSession, qint64 number, int materialNumber);

}  // namespace lx::index
