#include "frame/CloseRequests.h"

#include <QFile>
#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::frame {

CloseRequest ShutdownRequest() { return {kShutdownRequestCode, kShutdownRequestCode, kShutdownRequestCode}; }

QString CloseRequestPath(int terminalNumber) {
  return QStringLiteral("\\LXBASEGYO\\KIDOU\\CLWIN_") + QString::number(terminalNumber) + QStringLiteral(".txt");
}

QString CloseRequestLockName(int terminalNumber) {
  return QStringLiteral("CLWIN_") + QString::number(terminalNumber);
}

QString CloseRequestLine(const CloseRequest& request) {
  return request.code + QLatin1Char(',') + request.menuName + QLatin1Char(',') + request.caption;
}

bool ParseCloseRequest(const QString& line, CloseRequest& request) {
  const QStringList f = platform::SplitCommaText(line);
  if (f.size() == 2) {
    request = CloseRequest{f[0], f[1], kCloseCaptionPrefix + f[1]};
    return true;
  }
  if (f.size() != 3) return false;
  request = CloseRequest{f[0], f[1], f[2]};
  return true;
}

int AppendCloseRequest(Session& session, int terminalNumber, const CloseRequest& request) {
  ScopedHaitaLock lock(session, CloseRequestLockName(terminalNumber), kLockSettings);
  if (!lock.held()) return -999;
  const QString path = CloseRequestPath(terminalNumber);
  QStringList lines;
  platform::LoadTextLines(path, lines);  // a missing file starts with no lines
  lines.append(CloseRequestLine(request));
  return platform::SaveTextLines(path, lines) == 0 ? 0 : -1;
}

int TakeCloseRequests(Session& session, int terminalNumber, const std::function<bool(const CloseRequest&)>& wanted,
                      QList<CloseRequest>& taken) {
  taken.clear();
  const QString path = CloseRequestPath(terminalNumber);
  if (!QFileInfo::exists(platform::MapPath(path))) return 0;  // the usual case: no lock for nothing
  ScopedHaitaLock lock(session, CloseRequestLockName(terminalNumber), kLockSettings);
  if (!lock.held()) return -999;
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) return 0;  // taken by the other reader meanwhile
  QStringList kept;
  QList<CloseRequest> mine;
  for (const QString& line : lines) {
    CloseRequest r;
    if (!ParseCloseRequest(line, r)) continue;
    if (wanted(r))
      mine.append(r);
    else
      kept.append(line);
  }
  if (kept.size() == lines.size()) return 0;
  if (kept.isEmpty()) {
    // The file goes only while the lock is still this terminal's: a holder that stood still may have lost it
    // to another terminal, whose request may stand in the file by now.
    if (!lock.Confirm() || !QFile::remove(platform::MapPath(path))) return -1;
  } else if (platform::SaveTextLines(path, kept) != 0) {
    return -1;
  }
  taken = mine;
  return static_cast<int>(taken.size());
}

}  // namespace lx::frame
