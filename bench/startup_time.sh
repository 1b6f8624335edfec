#!/usr/bin/env bash
# Start-up time of the real program: from launch until its main window is on screen, median of
# several runs, and the peak resident memory once it is up. Runs under Xvfb with a copy of the
# program's folder, so no player file is touched.
#   bench/startup_time.sh [program folder (default build/bin)] [runs (default 7)]
set -euo pipefail
cd "$(dirname "$0")/.."
bin_dir=${1:-build/bin}
runs=${2:-7}
source bench/xvfb_common.sh
need_program startup_time "$bin_dir"

start_xvfb

times=()
rss=()
for run in $(seq "$runs"); do
  start=$(date +%s%N)
  "$work/larkspur" >"$work/stdout.log" 2>&1 &
  app_pid=$!
  shown=""
  for _ in $(seq 2000); do
    if xdotool search --onlyvisible --name '^Larkspur$' >/dev/null 2>&1; then shown=$(date +%s%N); break; fi
    sleep 0.005
  done
  [ -n "$shown" ] || { echo "startup_time: run $run: the window never appeared" >&2; exit 1; }
  times+=($(((shown - start) / 1000000)))
  sleep 0.5
  rss+=($(awk '/^VmHWM:/ {print $2}' "/proc/$app_pid/status"))
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
echo "start-up to window shown: median $(median "${times[@]}") ms over $runs runs (each: ${times[*]} ms)"
echo "peak resident memory:     median $(median "${rss[@]}") KiB"
