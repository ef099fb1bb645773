/*
 * Compares a program's own build with the newest one listed for it, and forms the version and web
 * permission texts. The result of the comparison travels in the session flag; the return value
 * only tells whether the list could be read.
 */
#include "frame/BuildCheck.h"

#include "platform/CommaText.h"
#include "platform/SettingsText.h"

namespace lx::frame {

int CheckMenuBuild(Session& session, int programCode, int ownBuild) {
  // Cleared before loading, so that a failed read leaves no earlier offer standing.
  session.updateAvailable = false;
  QStringList lines;
  if (platform::LoadTextLines(kMenuBuildListPath, lines) != 0) return -1;
  const QString code = QString::number(programCode);
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() > 3 && f[0] == code && platform::FieldInt(f[2]) > ownBuild) session.updateAvailable = true;
  }
  return 0;
}

QString WebPermissionMark(const Session& session) {
  return session.makerWebDisabled ? kWebDisabledMark : kWebAllowedMark;
}

QString WebPermissionText(const Session& session) {
  return session.makerWebDisabled ? QStringLiteral("QVN-WEB通信無効") : QStringLiteral("QVN-WEB通信許可");
}

int OwnBuild(const ProgramInfo& info) {
  if (!info.buildText) return 0;
  // "ABCD123" gives 123; a text of four characters or fewer has no build and gives 0.
  const QString text = QString::fromLatin1(info.buildText);
  // The text starts with the four-byte marker; the build follows it.
  return text.size() > 4 ? platform::FieldInt(text.mid(4)) : 0;
}

QString VersionText(const ProgramInfo& info) {
  const QString build = info.buildText ? QString::fromLatin1(info.buildText) : QString();
  return build + QStringLiteral(" \nLXBASEV4 ") + info.fileName + QStringLiteral(".exe\n") +
         QStringLiteral("Copyright (C) QVN  学校図書館管理システム");
}

}  // namespace lx::frame
