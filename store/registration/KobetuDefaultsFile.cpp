// The per-library registration defaults files.
#include "store/registration/KobetuDefaultsFile.h"

#include "frame/HaitaLock.h"
#include "platform/SettingsText.h"

namespace lx::store {

namespace {
// The tag of a line "$<tag>,...", or a null character.
QChar TagOf(const QString& line) {
  // The size test comes first, so the three at() calls stay in range. "$a,5" gives 'a'; "$ab,5"
  // gives null, because its third character is no comma.
  return line.size() >= 3 && line.at(0) == QLatin1Char('$') && line.at(2) == QLatin1Char(',') ? line.at(1) : QChar();
}
}  // namespace

QString KobetuDefaultsPath(int n) {
  return QStringLiteral("\\LXBASEGYO\\LXI\\個別館") + QString::number(n) + QStringLiteral(".csv");
}

int ReadKobetuDefaults(int n, QStringList& lines) {
  lines.clear();
  return platform::LoadTextLines(KobetuDefaultsPath(n), lines) == 0 ? 0 : -1;
}

int RewriteKobetuDefaults(frame::Session& session, int n, const QStringList& ownLines) {
  frame::ScopedHaitaLock lock(session, kKobetuDefaultsLock, frame::kLockSettings);
  if (!lock.held()) return -999;
  QStringList lines;
  ReadKobetuDefaults(n, lines);
  for (const QString& own : ownLines) {
    const QChar tag = TagOf(own);
    bool replaced = false;
    for (QString& l : lines) {
      // Without the null test an own line that has no tag would overwrite each untagged line of
      // the file; so it is appended instead. The loop runs on after a match, so a tag standing
      // twice in the file is replaced in both lines.
      if (!tag.isNull() && TagOf(l) == tag) {
        l = own;
        replaced = true;
      }
    }
    if (!replaced) lines << own;
  }
  return platform::SaveTextLines(KobetuDefaultsPath(n), lines) == 0 ? 0 : -1;
}

}  // namespace lx::store
