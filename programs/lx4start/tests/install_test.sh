#!/usr/bin/env bash
# An install for a school's PC from the build folder given: the stripped programs (cmake --install --strip)
# stay under 250 MB, and the start menu's entry and icon land where desktops look, the entry valid and naming
# the installed start menu; the entry can be installed alone for a PC that starts the programs from the share.
set -euo pipefail
build=${1:?build folder}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
LX_MENU_ENTRY_DIR=$dir/share cmake --install "$build" --strip --prefix "$dir/prefix" >/dev/null
size=$(du -sm "$dir/prefix" | cut -f1)
echo "installed: ${size} MB"
[ "$size" -lt 250 ] || { echo "the install takes ${size} MB, more than 250 MB"; exit 1; }
[ -x "$dir/prefix/LX4/Bin/lx4start" ] || { echo "lx4start is not installed"; exit 1; }
entry=$dir/share/applications/lxbasev4.desktop
grep -qx "Exec=\"$dir/prefix/LX4/Bin/lx4start\"" "$entry" || { echo "the entry does not start the installed lx4start"; cat "$entry"; exit 1; }
[ -f "$dir/share/icons/hicolor/scalable/apps/lxbasev4.svg" ] && [ -f "$dir/share/icons/hicolor/48x48/apps/lxbasev4.png" ] || { echo "the icon is not installed"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry"
else
  echo "desktop-file-validate is not installed: the entry's form is not checked"
fi
# A further PC: the entry alone, naming the programs on the share, none of them copied again.
LX_MENU_ENTRY_DIR=$dir/pc2 cmake --install "$build" --component menu --prefix "$dir/share2" >/dev/null
grep -qx "Exec=\"$dir/share2/LX4/Bin/lx4start\"" "$dir/pc2/applications/lxbasev4.desktop" ||
  { echo "the entry alone was not installed"; exit 1; }
[ ! -e "$dir/share2/LX4/Bin/lx4start" ] || { echo "the entry alone copied the programs too"; exit 1; }
echo "install ok"
