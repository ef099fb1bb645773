/*
 * Finds out by a trial write whether the shared drive accepts data, and keeps the answer on the
 * local disk so that later programs need no trial of their own.
 */
#include "frame/ReadonlyCheck.h"

#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::frame {

int CheckReadonlyDrive(Session& session) {
  int flag = 0;
  if (platform::SaveTextLines(kReadonlyTestPath, QStringList{QStringLiteral("TEST")}) != 0) flag = 1;
  session.readOnly = flag == 1;
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  platform::SaveTextLines(kReadonlyFlagPath, QStringList{QString::number(flag)});
  return flag;
}

int ReadReadonlyFlag(Session& session) {
  QStringList lines;
  if (platform::LoadTextLines(kReadonlyFlagPath, lines) == 0 && !lines.isEmpty()) {
    // Exactly 1 means read-only; a first line of "0" or "2" clears a flag set earlier.
    session.readOnly = platform::FieldInt(lines[0]) == 1;
  }
  return session.readOnly ? 1 : 0;
}

}  // namespace lx::frame
