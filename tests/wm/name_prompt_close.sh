#!/usr/bin/env bash
# The name prompt under a real window manager: Xvfb with openbox, the built program, and the
# prompt closed as a player closes a window, by the title bar's close box and by the window
# manager's close key (Alt+F4, WM_DELETE_WINDOW). Each close must take the prompt away and
# keep the name, as Cancel does.
#   tests/wm/name_prompt_close.sh PROGRAM
# PROGRAM is the built larkspur (build/bin/larkspur), run from a copy of its folder with a
# fresh home. Exit 77 (skipped) when Xvfb, openbox, xdotool or xwininfo is missing.
set -euo pipefail

program=${1:?usage: name_prompt_close.sh PROGRAM}
[ -x "$program" ] || { echo "name_prompt_close: no program at $program (build first)" >&2; exit 1; }
for tool in Xvfb openbox xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "name_prompt_close: skipped: $tool is missing"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

cp -r "$(dirname "$program")" "$work/bin"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/runtime
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR DBUS_SESSION_BUS_ADDRESS

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "name_prompt_close: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
openbox --config-file /dev/null >"$work/openbox.log" 2>&1 &
pids+=($!)
"$work/bin/larkspur" >"$work/program.log" 2>&1 &
pids+=($!)

# The first visible window whose title matches, within the seconds given.
wait_window() {
  local title=$1 seconds=$2 w
  for _ in $(seq $((seconds * 10))); do
    w=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1 || true)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
wait_gone() {
  local w=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    xdotool search --onlyvisible --name "Enter your name" 2>/dev/null | grep -qx "$w" || return 0
    sleep 0.1
  done
  return 1
}

fail=0
main=$(wait_window '^Larkspur$' 20) || { echo "name_prompt_close: the main window never came up"; cat "$work/program.log"; exit 1; }
names_before=$(cat "$work/bin/Names2.dat")
for way in close_box close_key; do
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  xdotool key ctrl+a || true
  prompt=$(wait_window 'Enter your name' 10) || { echo "FAIL  $way: Ctrl+A brought no name prompt"; fail=1; continue; }
  xdotool windowactivate --sync "$prompt" >/dev/null 2>&1 || true
  sleep 0.3
  xdotool type Zed || true
  if [ "$way" = close_box ]; then
    # openbox's close button is the last of the title bar, at its right end
    left=$(xwininfo -id "$prompt" | awk '/Absolute upper-left X/ {print $4}')
    top=$(xwininfo -id "$prompt" | awk '/Absolute upper-left Y/ {print $4}')
    width=$(xwininfo -id "$prompt" | awk '/Width:/ {print $2}')
    xdotool mousemove $((left + width - 10)) $((top - 10)) click 1 || true
  else
    xdotool key alt+F4 || true
  fi
  if wait_gone "$prompt" 5; then
    echo "ok    $way: the prompt closed"
  else
    echo "FAIL  $way: the prompt is still up"
    fail=1
    # answer it, so the next way finds the game waiting again
    xdotool windowactivate --sync "$prompt" >/dev/null 2>&1 || true
    xdotool key Escape || true
    wait_gone "$prompt" 5 || true
  fi
  sleep 0.3
  if [ "$(cat "$work/bin/Names2.dat")" = "$names_before" ]; then
    echo "ok    $way: the name is kept"
  else
    echo "FAIL  $way: Names2.dat changed: $(cat "$work/bin/Names2.dat")"
    fail=1
  fi
done
kill -0 "${pids[2]}" 2>/dev/null || { echo "FAIL  the program ended"; cat "$work/program.log"; fail=1; }
[ "$fail" -eq 0 ] && echo "all checks passed"
exit "$fail"
