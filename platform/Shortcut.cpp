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

// The suite's icon beside the program, else the icon of that name in the desktop's theme.
QString ShortcutIcon(const QString& target) {
  const QString beside = QFileInfo(target).absoluteDir().filePath(QStringLiteral("lxbasev4.svg"));
  return QFileInfo::exists(beside) ? beside : QStringLiteral("lxbasev4");
}

// The program an Exec value starts: its first word, unquoted.
QString ExecProgram(const QString& exec) {
  if (!exec.startsWith(QLatin1Char('"'))) return exec.section(QLatin1Char(' '), 0, 0);
  QString out;
  for (int i = 1; i < exec.size(); ++i) {
    if (exec.at(i) == QLatin1Char('\\') && i + 1 < exec.size()) out += exec.at(++i);
    else if (exec.at(i) == QLatin1Char('"')) break;
    else out += exec.at(i);
  }
  return out;
}

}  // namespace

bool ShellShortcutWorks(const QString& linkPath) {
  QByteArray bytes;
  if (!ReadWholeFile(linkPath, bytes)) return false;
  bool icon = false, categories = false;
  QString program;
  for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("Exec="))) program = ExecProgram(line.mid(5));
    icon = icon || line.startsWith(QLatin1String("Icon="));
    categories = categories || line.startsWith(QLatin1String("Categories="));
  }
  return icon && categories && !program.isEmpty() && QFileInfo(program).isExecutable();
}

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
                        QStringLiteral("\nIcon=") + ShortcutIcon(target) + QStringLiteral("\nTerminal=false\nCategories=Education;\n");
  QDir().mkpath(QFileInfo(linkPath).path());
  if (!WriteFileAtomic(linkPath, entry.toUtf8())) return -3;
  // Desktops start only entries that the user marked as trusted by making them executable.
  QFile::setPermissions(linkPath, QFile::permissions(linkPath) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
  return 0;
}

}  // namespace lx::platform
