#!/usr/bin/env bash
# Runs a command as it would run on a desktop with a screen reader: its own X display (Xvfb),
# its own session bus, the AT-SPI bus on it, and Qt's accessibility bridge switched on.
# Exits 77 (skipped) when the machine lacks any of them.
set -uo pipefail
for tool in xvfb-run dbus-run-session; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skip: no $tool" >&2; exit 77; }
done
launcher=
for f in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$f" ] && launcher=$f && break
done
[ -n "$launcher" ] || { echo "skip: no at-spi-bus-launcher" >&2; exit 77; }

if [ "${LARKSPUR_ON_BUS:-}" != 1 ]; then
  exec env LARKSPUR_ON_BUS=1 xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$0" "$@"
fi
"$launcher" --launch-immediately &
bus=$!
trap 'kill "$bus" 2>/dev/null; wait "$bus" 2>/dev/null' EXIT
# the bus is up once it has taken its name on the session bus
for _ in $(seq 50); do
  dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
  sleep 0.1
done
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$@"
