#pragma once
// Desktop shortcuts, as the desktop knows them: an XDG desktop entry (a ".desktop" file) that starts a
// program in a working folder. The suite's shell links (LXBASEV4.lnk) become "LXBASEV4.desktop".
#include <QString>

namespace lx::platform {

// The user's desktop folder: $LX_DESKTOP_DIR when set (tests), else the desktop of the user's session.
QString DesktopFolder();

// Whether the desktop entry `linkPath` starts a program that is there and carries its icon and categories
// (an entry of an older install, or naming a program since moved or removed, is to be written anew).
bool ShellShortcutWorks(const QString& linkPath);

// Writes the desktop entry `linkPath` (native) for `target` (a native program path) with the argument text
// `arguments`, started in `workingFolder`, described by `description`, with the suite's icon (lxbasev4.svg
// beside the target, else the theme's icon of that name) and its menu category. 0 saved; -3 it could not be
// written.
int CreateShellShortcut(const QString& linkPath, const QString& target, const QString& arguments,
                        const QString& workingFolder, const QString& description);

}  // namespace lx::platform
