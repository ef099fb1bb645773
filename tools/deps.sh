#!/usr/bin/env bash
# Installs what the suite needs to build, run and test, on Debian 12. Idempotent: installs only what is missing.
set -euo pipefail
pkgs=(build-essential cmake ninja-build ccache pkg-config qt6-base-dev qt6-multimedia-dev libcurl4-openssl-dev libssl-dev
      libgtest-dev libgmock-dev libbenchmark-dev python3 xvfb xauth xdg-utils fonts-ipafont-gothic
      lld poppler-utils openbox x11-utils xdotool qt6-translations-l10n fcitx5 fcitx5-frontend-qt6 fcitx5-anthy dbus
      desktop-file-utils fuse3 libfuse3-dev)  # lld: the faster linker (used where installed); poppler-utils: tests only (pdftoppm
      # rasterises the printed barcode pages); openbox, x11-utils, xdotool: the walks' desktop (tools/walk/desktop.sh) and the start menu's desktop test;
      # qt6-translations-l10n: Qt's own texts in Japanese; fcitx5 with its Qt 6 front end, anthy and dbus: a Japanese
      # input method for the fields' tests on a desktop; desktop-file-utils: the installed menu entry's check;
      # fuse3, libfuse3-dev: the share stand-in (tools/slowfs) that the two-PC tests, stress runs and benchmarks mount
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get install -y "${missing[@]}" || { $SUDO apt-get update && $SUDO apt-get install -y "${missing[@]}"; }
fi
