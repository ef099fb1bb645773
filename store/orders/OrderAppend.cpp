#include "store/orders/OrderAppend.h"

#include <QFile>
#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/orders/OrderFiles.h"

namespace lx::store {

namespace {

// 0 read (a missing file gives no lines); -1 there but unreadable.
int ReadIfThere(const QString& nativePath, QStringList& lines) {
  lines.clear();
  const QFileInfo info(nativePath);
  if (!info.exists()) return 0;
  return info.isFile() && platform::LoadTextLines(nativePath, lines) == 0 ? 0 : -1;
}

}  // namespace

int AppendOrderLines(frame::Session& session, const QStringList& dataLines, const QStringList& dateLines) {
  const QString data = platform::MapPath(kOrderDataPath);
  const QString date = platform::MapPath(kOrderDatePath);
  if (!platform::MakeFolders(QFileInfo(data).absolutePath())) return -4;
  frame::ScopedHaitaLock lock(session, kOrderLockName, frame::kLockSettings);
  if (!lock.held()) return -999;
  QStringList oldData, oldDate;
  if (ReadIfThere(data, oldData) != 0 || ReadIfThere(date, oldDate) != 0) return -3;
  const bool dataExisted = QFileInfo::exists(data);
  if (platform::SaveTextLines(data, oldData + dataLines) != 0) return -4;
  if (platform::SaveTextLines(date, oldDate + dateLines) != 0) {
    if (dataExisted) platform::SaveTextLines(data, oldData);
    else QFile::remove(data);
    return -4;
  }
  return 0;
}

}  // namespace lx::store
