#include "store/orders/OrderAppend.h"

#include <QFile>
#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "frame/SettingsRewrite.h"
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
  if (platform::SaveTextLines(date, oldDate + dateLines) == 0) return 0;
  // The order lines go again without their dates. Under the lock still this terminal's, the file as it was
  // read is put back; a lock taken over meanwhile (the date write was refused for it) is taken again and the
  // lines appended are taken out of the file as the other terminal left it, keeping its lines.
  if (lock.Confirm()) {
    if (dataExisted) platform::SaveTextLines(data, oldData);
    else platform::RemoveFile(data);
    return -4;
  }
  lock.Release();
  frame::RewriteUnderLease(session, kOrderLockName, frame::kLockSettings, [&](frame::ScopedHaitaLock&) {
    QStringList now;
    if (ReadIfThere(data, now) != 0) return -3;
    for (qsizetype at = now.size() - dataLines.size(); at >= 0; --at) {
      if (now.mid(at, dataLines.size()) != dataLines) continue;
      now.remove(at, dataLines.size());
      if (now.isEmpty() && !dataExisted) return platform::RemoveFile(data) ? 0 : -4;
      return platform::SaveTextLines(data, now) == 0 ? 0 : -4;
    }
    return 0;  // not there any more
  });
  return -4;
}

}  // namespace lx::store
