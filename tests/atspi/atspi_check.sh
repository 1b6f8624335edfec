#!/usr/bin/env bash
# The real program under the desktop's accessibility bus: Xvfb, a private session bus with the
# AT-SPI bus on it, and the built game, read and played by tests/atspi/atspi_check.py.
#   tests/atspi/atspi_check.sh PROGRAM [--stage tree|full|keys|mouse|sheet] [--shot PNG]
# PROGRAM is the built larkspur (build/bin/larkspur); it is run from a copy of its folder with a
# fresh home, so no player's files or settings are touched. Exit 77 (skipped) when Xvfb,
# dbus-run-session, the AT-SPI bus or python3-pyatspi is missing, or xdotool for "keys".
set -euo pipefail

BUS_WHO=atspi_check
# shellcheck source=bus_session.sh
. "$(cd "$(dirname "$0")" && pwd)/bus_session.sh"

if [ "${1:-}" = "--inner" ]; then
  # Inside dbus-run-session: the session bus is ours alone. Every process started here is
  # written to the pids file, so the outer half can end them even if this half is cut short.
  shift
  work=$1
  shift
  # our own output back on the terminal; the session bus's chatter stays in its log
  exec 2>&3 3>&-
  trap 'bus_end_pids "$work/pids"' EXIT
  trap 'exit 143' TERM INT
  bus_start_a11y "$work"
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
bus_require
# The keyboard stage types through XTEST into a window it makes large, on a screen that fits it.
screen=1280x1024x24
if [ "$stage" = keys ] || [ "$stage" = mouse ]; then
  command -v xdotool >/dev/null || bus_skip "xdotool is missing"
  screen=1920x1080x24
fi
ATSPI_SCRIPT="$(cd "$(dirname "$0")" && pwd)/atspi_check.py"
export ATSPI_SCRIPT

work=$(mktemp -d)
touch "$work/pids"
xvfb_pid=""
session_pid=""
status=0
cleanup() { bus_cleanup "$work"; rm -rf "$work"; }
trap cleanup EXIT
trap 'exit 143' TERM INT
bus_prepare "$work" "$program" "$screen"
if [ "$stage" = sheet ]; then
  # a saved game of two hands, deal 42 (East deals, Spades) and deal 7 (North, Clubs)
  printf '122,120,#TRUE#\r\n' >"$work/bin/SaveGame.dat"
  printf '"Larkspur score sheet",1,2\r\n1,"42",7,3,3,3,3,4,3,3,3,61,60,61,60\r\n2,"7",5,3,3,3,3,4,3,3,3,61,60,122,120\r\n' \
    >"$work/bin/ScoreSheet.dat"
fi

player=$(head -1 "$work/bin/Names2.dat" | cut -d'"' -f2)
dbus-run-session -- bash "$0" --inner "$work" --player "$player" "$@" 3>&2 2>"$work/session.log" &
session_pid=$!
wait "$session_pid" || status=$?
session_pid=""
exit "$status"
