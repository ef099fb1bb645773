#!/usr/bin/env bash
# Runs the input-method desktop tests (the binary given), then the walk ime_registration.walk with the walk
# runner given (a title typed into the simple registration through the method), on a desktop of their own:
# Xvfb with openbox (tools/walk/desktop.sh), a session bus, and fcitx5 with a Japanese method as a
# librarian's PC has them, with Qt's fcitx front end (QT_IM_MODULE=fcitx). Exits 77 (skipped) with the
# reason where no such method can be started; under CI (CI=true) that is a failure, as for every test that
# cannot run.
set -euo pipefail
bin=${1:?test binary}
here=$(cd "$(dirname "$0")" && pwd)
skip() {
  case ${CI:-} in true | 1) echo "cannot run here: $*"; exit 1 ;; esac
  echo "skipped: $*"; exit 77
}

for c in Xvfb openbox xdotool dbus-daemon fcitx5; do command -v "$c" >/dev/null || skip "$c is not installed"; done
[ -f /usr/share/fcitx5/addon/anthy.conf ] || skip "fcitx5-anthy is not installed"
ls /usr/lib/*/qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so >/dev/null 2>&1 ||
  skip "fcitx5-frontend-qt6 is not installed"

dir=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  bash "$here/../../tools/walk/desktop.sh" stop "$dir/desk" >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT

# The method's own folders: anthy as the one Japanese method beside the plain keyboard (mozc's server does
# not run as root, which the tests may be).
export HOME=$dir/home XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/data XDG_CACHE_HOME=$dir/cache
export XDG_RUNTIME_DIR=$dir/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME/fcitx5" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=anthy

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=anthy
Layout=

[GroupOrder]
0=Default
EOF

bash "$here/../../tools/walk/desktop.sh" start "$dir/desk" >/dev/null || skip "no desktop could be started"
export DISPLAY=$(cat "$dir/desk/display")
# A session bus that starts no service of its own (a call to the method before it is up would start a second
# one, which nobody ends).
cat >"$dir/bus.conf" <<'CONF'
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
CONF
dbus-daemon --config-file="$dir/bus.conf" --fork --nopidfile --print-address=3 --print-pid=4 3>"$dir/bus" 4>"$dir/bus.pid" ||
  skip "no session bus could be started"
pids+=("$(cat "$dir/bus.pid")")
export DBUS_SESSION_BUS_ADDRESS=$(cat "$dir/bus")
# Without the tray, notification and other front ends, which wait for desktop services no test desktop has.
setsid fcitx5 --disable=wayland,waylandim,kimpanel,notificationitem,notifications,fcitx4frontend,ibusfrontend,xim,clipboard </dev/null >"$dir/fcitx5.log" 2>&1 &
pids=("$!" "${pids[@]}")
# The method is up once its controller answers.
up=
for _ in $(seq 300); do
  if dbus-send --session --print-reply --reply-timeout=2000 --dest=org.fcitx.Fcitx5 /controller \
      org.fcitx.Fcitx.Controller1.State >/dev/null 2>&1; then up=1; break; fi
  sleep 0.1
done
[ -n "$up" ] || skip "fcitx5 did not start: $(tail -3 "$dir/fcitx5.log")"

QT_QPA_PLATFORM=xcb QT_IM_MODULE=fcitx "$bin"

# The simple registration itself: the walk puts the focus into 書名 and waits while the keys are typed here.
walker=${2:-}
[ -n "$walker" ] || exit 0
"$walker" --desktop "$dir/desk/display" "$here/ime_registration.walk" &
walk=$!
# The window comes once the school is made and the program started; its first steps put the focus in 書名.
for _ in $(seq 1200); do
  xdotool search --onlyvisible --class lx4kztou >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 3
xdotool type --delay 80 toshokan
sleep 0.5
xdotool key space
sleep 0.5
xdotool key Return
wait "$walk"
