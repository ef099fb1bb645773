/*
 * User and computer names come from an environment override first, then the system, and leave
 * through Clip, never empty.
 */
#include "platform/SystemInfo.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace lx::platform {
namespace {
QString Clip(QString s) {
  s = s.trimmed();
  if (s.isEmpty()) return QStringLiteral("----");
  if (s.size() > 49) {
    qsizetype n = 49;
    // A cut between the halves of a surrogate pair would leave a broken character, so 48 units are
    // kept then.
    if (s[n - 1].isHighSurrogate()) --n;
    s.truncate(n);
  }
  return s;
}
}  // namespace

QString UserName() {
  QByteArray env = qgetenv("LX_USER_NAME");
  if (!env.isEmpty()) return Clip(QString::fromLocal8Bit(env));
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return Clip(QString::fromLocal8Bit(pw->pw_name));
  // Reached when the effective user id has no passwd entry.
  return Clip(QString::fromLocal8Bit(qgetenv("USER")));
}

QString ComputerName() {
  QByteArray env = qgetenv("LX_COMPUTER_NAME");
  if (!env.isEmpty()) return Clip(QString::fromLocal8Bit(env));
  return Clip(QSysInfo::machineHostName());
}

QString OsVersionText() { return QSysInfo::prettyProductName(); }

}  // namespace lx::platform
