/*
 * Keeps a form's size and position between runs as four lines of text, one file per state name.
 * Loading fills the state with bounds already checked against the desktop, and applying hands them
 * out and clears the pending flag. Saving, resetting and remembering all work on the same file, so
 * loading comes first: it records the screen size that saving clamps to and the start bounds that
 * a reset returns to.
 */
#include "frame/WindowState.h"

#include <QFile>

#include <algorithm>

#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::frame {
namespace {
const QString kFolder = QStringLiteral("C:\\LX4LENV\\LXZ");
}

QString WindowStateFilePath(const QString& name) { return platform::JoinPath(kFolder, name + QStringLiteral(".txt")); }

void LoadWindowState(WindowState& state, const Bounds& current, int screenWidth, int screenHeight) {
  state.screenWidth = screenWidth;
  state.screenHeight = screenHeight;
  state.start = current;
  state.loaded = current;
  QStringList lines;
  if (platform::LoadTextLines(WindowStateFilePath(state.name), lines) != 0) {
    state.remember = false;
    return;
  }
  if (lines.size() < 4) return;
  const int w = platform::FieldInt(lines[0]);
  const int h = platform::FieldInt(lines[1]);
  const int l = platform::FieldInt(lines[2]);
  const int t = platform::FieldInt(lines[3]);
  // Each value is judged alone, so one bad line doesn't discard the others. On a 1920 pixel wide
  // screen a width of 1920 is kept and 1921 gives the start width; a left of 1870 is kept and 1871
  // gives the current left.
  state.loaded.width = (w < 500 || w > screenWidth) ? state.start.width : w;
  state.loaded.height = (h < 100 || h > screenHeight) ? state.start.height : h;
  state.loaded.left = (l < 0 || l > screenWidth - 50) ? current.left : l;
  state.loaded.top = (t < 0 || t > screenHeight - 50) ? current.top : t;
  state.applyPending = true;
  state.remember = true;
}

Bounds ApplyWindowState(WindowState& state, const Bounds& current) {
  if (state.loaded.left < 0) state.loaded.left = current.left;
  if (state.loaded.top < 0) state.loaded.top = current.top;
  state.applyPending = false;
  return state.loaded;
}

bool SaveWindowState(const WindowState& state, const Bounds& current, bool force) {
  platform::MakeFolders(platform::MapPath(kFolder));
  const QString native = platform::MapPath(WindowStateFilePath(state.name));
  // Without force an absent file means remembering is off, so nothing is written; the folder has
  // been made by then all the same.
  if (!force && !QFile::exists(native)) return false;
  // On a 1920 pixel wide screen, a window 2000 wide at left -8 is written as 1920 and 0.
  const QStringList lines{QString::number(std::min(current.width, state.screenWidth)),
                          QString::number(std::min(current.height, state.screenHeight)),
                          QString::number(std::max(current.left, 0)), QString::number(std::max(current.top, 0))};
  return platform::SaveTextLines(native, lines) == 0;
}

Bounds ResetWindowState(WindowState& state, const Bounds& current) {
  QFile::remove(platform::MapPath(WindowStateFilePath(state.name)));
  // Must precede the apply call, which returns the loaded bounds; a negative start left or top is
  // replaced there by the current one.
  state.loaded = state.start;
  state.remember = false;
  return ApplyWindowState(state, current);
}

bool RememberWindowState(WindowState& state, const Bounds& current) {
  // Forced, because the file need not exist yet when remembering is switched on.
  const bool ok = SaveWindowState(state, current, true);
  // Nothing to apply: the window stands where it is remembered (applied later, it would put back a window the
  // person has moved since).
  state.applyPending = false;
  state.remember = true;
  state.loaded = current;
  return ok;
}

}  // namespace lx::frame
