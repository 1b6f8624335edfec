#!/usr/bin/env bash
# The real program read by the real screen reader: Xvfb, a private session bus with the AT-SPI
# bus on it, speech-dispatcher, Orca (by tests/orca/orca_launch.py) and the built game, played
# by keys for a whole hand by tests/orca/orca_hand.py, which then asserts from Orca's debug log
# what a player heard.
#   tests/orca/orca_check.sh PROGRAM [--keep-log FILE] [--measure-only] [--listen]
# Exit 77 (skipped) when Orca, speech-dispatcher, espeak-ng, Xvfb, dbus-run-session, the AT-SPI
# bus, python3-pyatspi or xdotool is missing.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
BUS_WHO=orca_check
BUS_SETUP="scripts/setup --tests"
BUS_LOGS="orca.out session.log"
# shellcheck source=../atspi/bus_session.sh
. "$here/../atspi/bus_session.sh"

if [ "${1:-}" = "--inner" ]; then
  # Inside dbus-run-session: the session bus is ours alone. Every process started here is
  # written to the pids file, so the outer half can end them even if this half is cut short.
  shift
  work=$1
  shift
  exec 2>&3 3>&-
  trap 'bus_end_pids "$work/pids"' EXIT
  trap 'exit 143' TERM INT
  bus_start_a11y "$work"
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
  /usr/bin/python3 "$here/orca_launch.py" "$work/orca-prefs" "$work/orca.log" >"$work/orca.out" 2>&1 &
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
  /usr/bin/python3 "$here/orca_hand.py" --pid "$app_pid" --log "$work/orca.log" "$@" &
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

program=${1:?usage: orca_check.sh PROGRAM [--keep-log FILE] [--measure-only] [--listen]}
shift
keep=""
args=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--keep-log" ]; then keep=${2:?}; shift 2; else args+=("$1"); shift; fi
done
[ -x "$program" ] || { echo "orca_check: no program at $program (build first)" >&2; exit 1; }
bus_require xdotool speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_espeak-ng
/usr/bin/python3 -c 'import orca.debug' 2>/dev/null && command -v orca >/dev/null || bus_skip "Orca is missing"

work=$(mktemp -d)
touch "$work/pids"
xvfb_pid=""
session_pid=""
status=0
cleanup() {
  bus_cleanup "$work"
  if [ -n "$keep" ]; then
    cp "$work/orca.log" "$keep" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
bus_prepare "$work" "$program" 1280x1024x24

player=$(head -1 "$work/bin/Names2.dat" | cut -d'"' -f2)
dbus-run-session -- bash "$0" --inner "$work" --player "$player" --names "$work/bin/Names2.dat" "${args[@]}" \
  3>&2 2>"$work/session.log" &
session_pid=$!
wait "$session_pid" || status=$?
session_pid=""
exit "$status"
