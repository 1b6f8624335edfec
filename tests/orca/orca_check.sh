#!/usr/bin/env bash
# The real program read by the real screen reader: Xvfb, a private session bus with the AT-SPI
# bus on it, speech-dispatcher, Orca (by tests/orca/orca_launch.py) and the built game, played
# by keys for a whole hand by tests/orca/orca_hand.py, which then asserts from Orca's debug log
# what a player heard.
#   tests/orca/orca_check.sh PROGRAM [--keep-log FILE]
# Exit 77 (skipped) when Orca, speech-dispatcher, Xvfb, dbus-run-session, the AT-SPI bus,
# python3-pyatspi or xdotool is missing.
set -euo pipefail

skip() {
  echo "orca_check: skipped: $1 (scripts/setup --tests installs it)"
  exit 77
}

if [ "${1:-}" = "--inner" ]; then
  # Inside dbus-run-session: the session bus is ours alone. Every process started here is
  # written to the pids file, so the outer half can end them even if this half is cut short.
  shift
  work=$1
  shift
  exec 2>&3 3>&-
  stop() {
    while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$work/pids"
    # what does not end at once (a speech module stuck on its device) is ended for good
    for _ in $(seq 30); do
      alive=0
      while read -r pid; do kill -0 "$pid" 2>/dev/null && alive=1; done <"$work/pids"
      [ "$alive" -eq 0 ] && break
      sleep 0.1
    done
    while read -r pid; do kill -9 "$pid" 2>/dev/null || true; done <"$work/pids"
    wait 2>/dev/null || true
  }
  trap stop EXIT
  trap 'exit 143' TERM INT
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.DBus 2>/dev/null |
    awk '/uint32/ {print $2}' >"$work/bus_pid"
  "$ATSPI_LAUNCHER" --launch-immediately >"$work/bus.log" 2>&1 &
  echo $! >>"$work/pids"
  for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" && break
    sleep 0.1
  done
  # speech-dispatcher in the foreground, on the socket in our own runtime folder, where Orca
  # looks for it; espeak-ng speaks into libao's null device (no sound device is needed, and
  # a missing one would hold Orca up), and Orca's log is the record.
  mkdir -p "$work/speechd" "$work/speechd-conf/modules"
  cp /etc/speech-dispatcher/modules/espeak-ng.conf "$work/speechd-conf/modules/"
  printf '%s\n' 'AudioOutputMethod "libao"' 'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"' \
    'DefaultModule espeak-ng' >"$work/speechd-conf/speechd.conf"
  echo "default_driver=null" >"$HOME/.libao"
  speech-dispatcher -s -t 0 -C "$work/speechd-conf" -L "$work/speechd" >/dev/null 2>"$work/speechd.log" &
  echo $! >>"$work/pids"
  mkdir -p "$work/orca-prefs"
  /usr/bin/python3 "$ORCA_LAUNCH" "$work/orca-prefs" "$work/orca.log" >"$work/orca.out" 2>&1 &
  echo $! >>"$work/pids"
  for _ in $(seq 300); do
    grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$work/orca.log" 2>/dev/null && break
    sleep 0.1
  done
  grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$work/orca.log" 2>/dev/null ||
    { echo "orca_check: Orca did not start:"; cat "$work/orca.out"; exit 1; }
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb \
    "$work/bin/larkspur" >"$work/program.log" 2>&1 &
  app_pid=$!
  echo "$app_pid" >>"$work/pids"
  /usr/bin/python3 "$ORCA_HAND" --pid "$app_pid" --log "$work/orca.log" "$@" &
  check_pid=$!
  echo "$check_pid" >>"$work/pids"
  status=0
  wait "$check_pid" || status=$?
  if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "orca_check: the program ended by itself; its output:"
    cat "$work/program.log"
    [ "$status" -eq 0 ] && status=1
  fi
  exit "$status"
fi

program=${1:?usage: orca_check.sh PROGRAM [--keep-log FILE]}
shift
keep=""
args=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--keep-log" ]; then keep=${2:?}; shift 2; else args+=("$1"); shift; fi
done
[ -x "$program" ] || { echo "orca_check: no program at $program (build first)" >&2; exit 1; }
for tool in Xvfb dbus-run-session dbus-send xdotool speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_espeak-ng; do
  command -v "$tool" >/dev/null || skip "$tool is missing"
done
ATSPI_LAUNCHER=""
for l in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$l" ] && ATSPI_LAUNCHER=$l && break
done
[ -n "$ATSPI_LAUNCHER" ] || skip "at-spi-bus-launcher (at-spi2-core) is missing"
[ -x /usr/bin/python3 ] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is missing"
/usr/bin/python3 -c 'import orca.debug' 2>/dev/null && command -v orca >/dev/null || skip "Orca is missing"
here="$(cd "$(dirname "$0")" && pwd)"
export ATSPI_LAUNCHER ORCA_LAUNCH="$here/orca_launch.py" ORCA_HAND="$here/orca_hand.py"

work=$(mktemp -d)
touch "$work/pids"
xvfb_pid=""
session_pid=""
status=0
cleanup() {
  while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$work/pids"
  if [ -n "$session_pid" ]; then
    for _ in $(seq 50); do kill -0 "$session_pid" 2>/dev/null || break; sleep 0.1; done
    kill "$session_pid" 2>/dev/null || true
    [ -s "$work/bus_pid" ] && kill "$(cat "$work/bus_pid")" 2>/dev/null || true
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  if [ -n "$keep" ]; then
    cp "$work/orca.log" "$keep" 2>/dev/null || true
    cp "$work/orca.out" "$keep.out" 2>/dev/null || true
  fi
  if [ "$status" -ne 0 ]; then
    for f in orca.out session.log; do
      [ -s "$work/$f" ] && { echo "orca_check: $f said:"; tail -n 40 "$work/$f"; }
    done
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
cp -r "$(dirname "$program")" "$work/bin"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/runtime
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "orca_check: Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

player=$(head -1 "$work/bin/Names2.dat" | cut -d'"' -f2)
dbus-run-session -- bash "$0" --inner "$work" --player "$player" --names "$work/bin/Names2.dat" "${args[@]}" \
  3>&2 2>"$work/session.log" &
session_pid=$!
wait "$session_pid" || status=$?
session_pid=""
exit "$status"
