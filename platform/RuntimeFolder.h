#pragma once
// The user's private runtime folder ($XDG_RUNTIME_DIR), which Qt and the single-instance names use.
#include <QString>

namespace lx::platform {

// When XDG_RUNTIME_DIR is unset or names no folder, makes the private folder
// <temporary folder>/lxbase-runtime-<uid> (mode 0700, owned by this user, never through a symbolic link) and
// sets XDG_RUNTIME_DIR to it, so that started programs inherit it. Called before the application object is
// created. Returns the folder in force; empty when none could be made (the variable is then left as it was).
QString EnsureRuntimeFolder();

}  // namespace lx::platform
