#!/usr/bin/env bash
# Start-up time of the real program: from launch until its main window is on screen, median of
# several runs, and the peak resident memory once it is up. Runs under Xvfb with a copy of the
# program's folder, so no player file is touched.
#   bench/startup_time.sh [program folder (default build/bin)] [runs (default 7)]
set -euo pipefail
cd "$(dirname "$0")/.."
bin_dir=${1:-build/bin}
runs=${2:-7}
[ -x "$bin_dir/larkspur" ] || { echo "startup_time: no program at $bin_dir/larkspur (build first)" >&2; exit 1; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "startup_time: $tool is missing (scripts/setup)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$bin_dir"/. "$work/"

display=":$((100 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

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
