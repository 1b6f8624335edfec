# Shared by the benchmarks that run the real program under Xvfb: sourced, not run.
# Sets work (a copy of the program's folder), starts Xvfb on a free display, and cleans up
# both (and the program, once app_pid is set) on exit.
#   need_program NAME BIN_DIR; start_xvfb
need_program() {  # name bin_dir
  [ -x "$2/larkspur" ] || { echo "$1: no program at $2/larkspur (build first)" >&2; exit 1; }
  for tool in Xvfb xdotool xdpyinfo; do
    command -v "$tool" >/dev/null || { echo "$1: $tool is missing (scripts/setup)" >&2; exit 1; }
  done
  work=$(mktemp -d)
  xvfb_pid=""
  app_pid=""
  trap cleanup EXIT
  cp -r "$2"/. "$work/"
}

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}

start_xvfb() {
  display=":$((100 + RANDOM % 400))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}
