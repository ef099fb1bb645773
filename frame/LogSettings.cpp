/*
 * Changes the log settings in one locked pass: load the current lines, let the caller edit them,
 * save.
 */
#include "frame/LogSettings.h"

#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::frame {

int RewriteLogSettings(Session& session, const std::function<int(QStringList& lines)>& change) {
  ScopedHaitaLock lock(session, QString::fromLatin1(kLogSettingsLock), kLockSettings);
  if (!lock.held()) return -999;
  QStringList lines;
  const QString native = platform::MapPath(kLogSettingsPath);
  // Only a missing file counts as empty. One that exists but cannot be loaded ends the save, since
  // writing would replace its lines with the edited few.
  if (QFileInfo::exists(native) && platform::LoadTextLines(kLogSettingsPath, lines) != 0) return -1;
  const int r = change(lines);
  if (r < 0) return r;
  platform::MakeFolders(QFileInfo(native).path());
  return platform::SaveTextLines(kLogSettingsPath, lines) == 0 ? 0 : -1;
}

}  // namespace lx::frame
