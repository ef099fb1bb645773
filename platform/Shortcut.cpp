#include "platform/Shortcut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/Files.h"

namespace lx::platform {
namespace {

// A value of the Exec key: quoted, with the characters the desktop entry format reserves escaped.
QString ExecQuoted(const QString& s) {
  QString out = QStringLiteral("\"");
  for (QChar c : s) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      out += QLatin1Char('\\');
    if (c == QLatin1Char('%')) out += QLatin1Char('%');
    out += c;
  }
  return out + QLatin1Char('"');
}

// A string value: no line breaks.
QString OneLine(QString s) { return s.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')); }

}  // namespace

QString DesktopFolder() {
  const QString set = qEnvironmentVariable("LX_DESKTOP_DIR");
  if (!set.isEmpty()) return set;
  return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

int CreateShellShortcut(const QString& linkPath, const QString& target, const QString& arguments,
                        const QString& workingFolder, const QString& description) {
  QString exec = ExecQuoted(target);
  if (!arguments.isEmpty()) exec += QLatin1Char(' ') + OneLine(arguments);
  const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=") +
                        QFileInfo(linkPath).completeBaseName() + QStringLiteral("\nComment=") + OneLine(description) +
                        QStringLiteral("\nExec=") + exec + QStringLiteral("\nPath=") + OneLine(workingFolder) +
                        QStringLiteral("\nTerminal=false\n");
  QDir().mkpath(QFileInfo(linkPath).path());
  if (!WriteFileAtomic(linkPath, entry.toUtf8())) return -3;
  // Desktops start only entries that the user marked as trusted by making them executable.
  QFile::setPermissions(linkPath, QFile::permissions(linkPath) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
  return 0;
}

}  // namespace lx::platform
