#include "store/collection/ZsxFile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cerrno>

#include "frame/HaitaLock.h"
#include "platform/DataFile.h"
#include "platform/Files.h"
#include "platform/WriterFiles.h"
#include "platform/LittleEndian.h"
#include "platform/Paths.h"

namespace lx::index {
namespace {

using platform::GetLe32;
using platform::PutLe32;

// Writes the slot through one open of the file as spelt; a missing file (and its folder) is made holding it:
// the bytes go to a private file that is then linked under the file's name, which fails when another writer
// created the file first; that file then takes the slot in place.
int WriteSlotLookingUp(const ZsxKey& key, const QByteArray& slot, qint64 offset) {
  const QString path = ZsxFilePath(key);
  platform::DataFile file;
  if (!file.Open(path, platform::DataFile::kReadWrite)) {
    if (!file.missing()) return kZsxOpenFailed;
    const QString native = file.native();
    const QString folder = native.left(native.lastIndexOf(QLatin1Char('/')));
    if (!platform::MakeFolders(folder)) return kZsxOpenFailed;
    platform::CleanDeadWriterFiles(folder);
    QByteArray whole(kZsxFileSize, '\0');
    whole.replace(offset, slot.size(), slot);
    const int made = platform::CreateFileExclusive(native, whole);
    if (made == 0) return kZsxWritten;
    if (made < 0 || !file.Open(path, platform::DataFile::kReadWrite)) return kZsxOpenFailed;
  }
  return file.WriteAt(offset, slot) && file.Close() ? kZsxWritten : kZsxWriteFailed;
}

// Makes \LXBASEZSX\<l1>\<l2> as spelt when the root lies as spelt (a root spelt otherwise on disk is left to
// the lookup); false when it does not.
bool MakeNumberFolders(const ZsxKey& key) {
  return platform::MakeSpeltFolders(platform::SpeltPath(ZsxFolderPath(key)), 2);
}

// The names below the root are digits, which no letter case changes: the file is opened and, when missing,
// made as spelt, and the path is looked up only when the folder is not there as spelt. A writer killed while
// it made a file here left its private half, under the folder's lock: the next writer that does not take
// that lock fresh removes it (the folders are too many to list at every program start).
int WriteSlot(const ZsxKey& key, qint64 number, int materialNumber, bool fresh) {
  const QByteArray slot = EncodeZsxSlot(static_cast<qint32>(number), materialNumber);
  const qint64 offset = static_cast<qint64>(key.slot) * kZsxSlotSize;
  platform::DataFile file;
  if (file.OpenSpelt(ZsxFilePath(key), platform::DataFile::kReadWrite))
    return file.WriteAt(offset, slot) && file.Close() ? kZsxWritten : kZsxWriteFailed;
  if (!file.missing()) return kZsxOpenFailed;
  const QString native = file.native();
  if (!fresh) platform::CleanDeadWriterFiles(native.left(native.lastIndexOf(QLatin1Char('/'))));
  QByteArray whole(kZsxFileSize, '\0');
  whole.replace(offset, slot.size(), slot);
  int made = platform::CreateAbsentFileExclusive(native, whole);
  // No folder as spelt: when the root lies as spelt, the two number folders below it are made as spelt.
  if (made < 0 && errno == ENOENT && MakeNumberFolders(key)) made = platform::CreateAbsentFileExclusive(native, whole);
  if (made == 0) return kZsxWritten;
  if (made > 0 && file.OpenSpelt(ZsxFilePath(key), platform::DataFile::kReadWrite))
    return file.WriteAt(offset, slot) && file.Close() ? kZsxWritten : kZsxWriteFailed;
  return WriteSlotLookingUp(key, slot, offset);
}

}  // namespace

bool ZsxKeyOf(qint64 number, ZsxKey* key) {
  if (number <= 0 || number >= kZsxNumberLimit) return false;
  const QString s = QString::number(number + kZsxNumberLimit);  // "1" d1 .. d8
  key->level1 = s.mid(7, 2);
  key->level2 = s.mid(5, 2);
  key->file = s.mid(4, 1);
  key->slot = static_cast<int>(number / 100000);
  return true;
}

QString ZsxFolderPath(const ZsxKey& key) {
  return kZsxRoot + QLatin1Char('\\') + key.level1 + QLatin1Char('\\') + key.level2;
}

QString ZsxFilePath(const ZsxKey& key) { return ZsxFolderPath(key) + QLatin1Char('\\') + key.file; }

QString ZsxLockName(const ZsxKey& key) { return QStringLiteral("zsx") + key.level1 + key.level2; }

QByteArray EncodeZsxSlot(qint32 number, qint32 materialNumber) {
  QByteArray b(kZsxSlotSize, '\0');
  PutLe32(b.data() + zsxslot::kNumber, number);
  PutLe32(b.data() + zsxslot::kMaterialNumber, materialNumber);
  return b;
}

void DecodeZsxSlot(const char* data, qint32* number, qint32* materialNumber) {
  *number = GetLe32(data + zsxslot::kNumber);
  *materialNumber = GetLe32(data + zsxslot::kMaterialNumber);
}

int WriteZsxEntry(frame::Session* lockSession, qint64 number, int materialNumber) {
  ZsxKey key;
  if (!ZsxKeyOf(number, &key)) return kZsxNumberRefused;
  if (lockSession == nullptr) return WriteSlot(key, number, materialNumber, false);
  frame::ScopedHaitaLock lock(*lockSession, ZsxLockName(key), frame::kLockAutomatic);
  if (!lock.held()) return kZsxLockRefused;
  return WriteSlot(key, number, materialNumber, lock.take() == frame::LockTake::Fresh);
}

}  // namespace lx::index
