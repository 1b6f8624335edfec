#!/usr/bin/env bash
# The real program under the desktop's accessibility bus: Xvfb, a private session bus with the
# AT-SPI bus on it, and the built game, read and played by tests/atspi/atspi_check.py.
#   tests/atspi/atspi_check.sh PROGRAM [--stage tree|full|keys|mouse] [--shot PNG]
# PROGRAM is the built larkspur (build/bin/larkspur); it is run from a copy of its folder with a
# fresh home, so no player's files or settings are touched. Exit 77 (skipped) when Xvfb,
# dbus-run-session, the AT-SPI bus or python3-pyatspi is missing, or xdotool for "keys".
set -euo pipefail

skip() {
  echo "atspi_check: skipped: $1 (scripts/setup installs it)"
  exit 77
}

if [ "${1:-}" = "--inner" ]; then
  # Inside dbus-run-session: the session bus is ours alone. Every process started here is
  # written to the pids file, so the outer half can end them even if this half is cut short.
  shift
  work=$1
  shift
  # our own output back on the terminal; the session bus's chatter stays in its log
  exec 2>&3 3>&-
  stop() {
    while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$work/pids"
    wait 2>/dev/null || true
  }
  trap stop EXIT
  trap 'exit 143' TERM INT
  # the bus itself, for the outer half to end should dbus-run-session be cut short
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.DBus 2>/dev/null |
    awk '/uint32/ {print $2}' >"$work/bus_pid"
  "$ATSPI_LAUNCHER" --launch-immediately >"$work/bus.log" 2>&1 &
  echo $! >>"$work/pids"
  for _ in $(seq 50); do
    # asked without activating it: a second launcher would race ours for the name
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" && break
    sleep 0.1
  done
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$work/bin/larkspur" >"$work/program.log" 2>&1 &
  app_pid=$!
  echo "$app_pid" >>"$work/pids"
  /usr/bin/python3 "$ATSPI_SCRIPT" --pid "$app_pid" "$@" &
  check_pid=$!
  echo "$check_pid" >>"$work/pids"
  status=0
  wait "$check_pid" || status=$?
  if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "atspi_check: the program ended by itself; its output:"
    cat "$work/program.log"
    [ "$status" -eq 0 ] && status=1
  fi
  exit "$status"
fi

program=${1:?usage: atspi_check.sh PROGRAM [--stage tree|full|keys|mouse] [--shot PNG]}
shift
stage=full
args=("$@")
while [ $# -gt 0 ]; do
  [ "$1" = "--stage" ] && stage=${2:-}
  shift
done
set -- "${args[@]}"
[ -x "$program" ] || { echo "atspi_check: no program at $program (build first)" >&2; exit 1; }
for tool in Xvfb dbus-run-session dbus-send; do
  command -v "$tool" >/dev/null || skip "$tool is missing"
done
ATSPI_LAUNCHER=""
for l in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$l" ] && ATSPI_LAUNCHER=$l && break
done
[ -n "$ATSPI_LAUNCHER" ] || skip "at-spi-bus-launcher (at-spi2-core) is missing"
[ -x /usr/bin/python3 ] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is missing"
# The keyboard stage types through XTEST into a window it makes large, on a screen that fits it.
screen=1280x1024x24
if [ "$stage" = keys ] || [ "$stage" = mouse ]; then
  command -v xdotool >/dev/null || skip "xdotool is missing"
  screen=1920x1080x24
fi
export ATSPI_LAUNCHER
ATSPI_SCRIPT="$(cd "$(dirname "$0")" && pwd)/atspi_check.py"
export ATSPI_SCRIPT

work=$(mktemp -d)
touch "$work/pids"
xvfb_pid=""
session_pid=""
status=0
cleanup() {
  # Ending the inner half's processes lets dbus-run-session end its bus itself.
  while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$work/pids"
  if [ -n "$session_pid" ]; then
    for _ in $(seq 50); do kill -0 "$session_pid" 2>/dev/null || break; sleep 0.1; done
    kill "$session_pid" 2>/dev/null || true
    [ -s "$work/bus_pid" ] && kill "$(cat "$work/bus_pid")" 2>/dev/null || true
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  [ "$status" -ne 0 ] && [ -s "$work/session.log" ] && { echo "atspi_check: the session bus said:"; cat "$work/session.log"; }
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
# A copy of the program's folder holds the four data files beside it, fresh from the build.
cp -r "$(dirname "$program")" "$work/bin"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/runtime
# The program is read through the X display started here, whatever platform the caller's
# environment names (a test run often sets offscreen), at the screen's own scale.
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

# Xvfb picks a free display itself and tells us which.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "atspi_check: Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

player=$(head -1 "$work/bin/Names2.dat" | cut -d'"' -f2)
dbus-run-session -- bash "$0" --inner "$work" --player "$player" "$@" 3>&2 2>"$work/session.log" &
session_pid=$!
wait "$session_pid" || status=$?
session_pid=""
exit "$status"
