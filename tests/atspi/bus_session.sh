# The private desktop a check of the real program runs on, shared by atspi_check.sh and
# orca_check.sh: Xvfb on a display it picks itself, a session bus with the AT-SPI bus on it, a
# fresh home, and every process started written to the pids file so that it can be ended by its
# own id. Sourced; BUS_WHO names the check in its messages.

bus_skip() {
  echo "$BUS_WHO: skipped: $1 (${BUS_SETUP:-scripts/setup} installs it)"
  exit 77
}

# The tools every run needs, and any more named; exits 77 when one is missing.
bus_require() {
  for tool in Xvfb dbus-run-session dbus-send "$@"; do
    command -v "$tool" >/dev/null || bus_skip "$tool is missing"
  done
  ATSPI_LAUNCHER=""
  for l in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$l" ] && ATSPI_LAUNCHER=$l && break
  done
  [ -n "$ATSPI_LAUNCHER" ] || bus_skip "at-spi-bus-launcher (at-spi2-core) is missing"
  [ -x /usr/bin/python3 ] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || bus_skip "python3-pyatspi is missing"
  export ATSPI_LAUNCHER
}

# Ends every process in the pids file; what has not ended within 3 s (a speech module stuck on
# its device) is ended for good.
bus_end_pids() {
  local pids=$1 pid alive
  while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$pids"
  for _ in $(seq 30); do
    alive=0
    while read -r pid; do kill -0 "$pid" 2>/dev/null && alive=1; done <"$pids"
    [ "$alive" -eq 0 ] && break
    sleep 0.1
  done
  while read -r pid; do kill -9 "$pid" 2>/dev/null || true; done <"$pids"
  # only these: the outer half's Xvfb and session are ended after them
  while read -r pid; do wait "$pid" 2>/dev/null || true; done <"$pids"
}

# Inside dbus-run-session: the AT-SPI bus on our own session bus, and the bus itself written
# down for the outer half to end should dbus-run-session be cut short.
bus_start_a11y() {
  local work=$1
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
}

# A copy of the program's folder (the data files beside it, fresh from the build) in $work/bin,
# a fresh home and runtime folder, and Xvfb at the given screen size: sets xvfb_pid and DISPLAY.
bus_prepare() {
  local work=$1 program=$2 screen=$3
  cp -r "$(dirname "$program")" "$work/bin"
  mkdir -p "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
  export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/runtime
  unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS
  # The program is read through the X display started here, whatever platform the caller's
  # environment names (a test run often sets offscreen), at the screen's own scale.
  export QT_QPA_PLATFORM=xcb
  unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "$BUS_WHO: Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(head -1 "$work/display")"
}

# The outer half's end: the inner half's processes (which lets dbus-run-session end its bus
# itself), the session, Xvfb; on a failure the logs named in BUS_LOGS are shown.
bus_cleanup() {
  local work=$1 f
  bus_end_pids "$work/pids"
  if [ -n "${session_pid:-}" ]; then
    for _ in $(seq 50); do kill -0 "$session_pid" 2>/dev/null || break; sleep 0.1; done
    kill "$session_pid" 2>/dev/null || true
    [ -s "$work/bus_pid" ] && kill "$(cat "$work/bus_pid")" 2>/dev/null || true
  fi
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  if [ "${status:-0}" -ne 0 ]; then
    for f in ${BUS_LOGS:-session.log}; do
      [ -s "$work/$f" ] && { echo "$BUS_WHO: $f said:"; tail -n 40 "$work/$f"; }
    done
  fi
}
