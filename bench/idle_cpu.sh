#!/usr/bin/env bash
# CPU the real program uses while it waits: idle at start-up, and inside the game's timed
# pauses after F2 (the deal's end, the 2.5 s after each bid, the wait for the human's bid).
# Runs under Xvfb with a copy of the program's folder, so no player file is touched.
#   bench/idle_cpu.sh [program folder (default build/bin)] [seconds per window (default 10)]
# Expect well under 1% of one core in both windows: the waits block in the event loop.
set -euo pipefail
cd "$(dirname "$0")/.."
bin_dir=${1:-build/bin}
seconds=${2:-10}
source bench/xvfb_common.sh
need_program idle_cpu "$bin_dir"

printf '#TRUE#\r\n' >"$work/Welcome.dat"  # straight to the table

start_xvfb

"$work/larkspur" >"$work/stdout.log" 2>&1 &
app_pid=$!
win=""
for _ in $(seq 100); do
  win=$(xdotool search --onlyvisible --name '^Larkspur$' 2>/dev/null | head -1) && [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "idle_cpu: the window never appeared" >&2; exit 1; }

hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
measure() {  # label seconds
  local before after
  before=$(ticks)
  sleep "$2"
  after=$(ticks)
  awk -v d="$((after - before))" -v hz="$hz" -v s="$2" -v l="$1" \
    'BEGIN { printf "%-34s %6.2f%% of one core (%d ticks of 1/%d s in %d s)\n", l, 100 * d / hz / s, d, hz, s }'
}

sleep 1  # let the first paint settle
measure "idle, window shown:" "$seconds"
# No window manager here: give the window the keyboard directly, then type as a user would.
xdotool windowfocus --sync "$win" >/dev/null 2>&1 || true
xdotool key F2
measure "the deal animating (F2, 4 s):" 4  # shows that F2 arrived: this one does work
sleep 1
measure "in the game's pauses after F2:" "$seconds"
