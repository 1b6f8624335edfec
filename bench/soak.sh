#!/usr/bin/env bash
# Soak: a long self-play run with a random human under AddressSanitizer and UBSan.
# Passes when the game reports no error, the stack at the deepest wait of the last hand is no
# deeper than in the first, and resident memory stays flat.
#   bench/soak.sh [HANDS]     (default 100000; CI runs a few thousand)
set -euo pipefail
cd "$(dirname "$0")/.."
hands="${1:-100000}"
seed="${SOAK_SEED:-1}"
build=build-asan

cmake -S . -B "$build" -G Ninja -DLARKSPUR_SANITIZE=ON -DLARKSPUR_QT=OFF >/dev/null
cmake --build "$build" --target larkspur-selfplay >/dev/null

stats=$(mktemp)
trap 'rm -f "$stats"' EXIT
echo "soak: $hands hands, --human random, seed $seed"
# A small quarantine, so freed memory held back by the sanitizer does not read as growth;
# leak checking stays on and reports at exit.
ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=4:detect_leaks=1}" \
  "$build/bin/larkspur-selfplay" --human random --seed "$seed" --hands "$hands" --bench --stats 2>"$stats"
cat "$stats"

first=$(sed -n 's/.*first hand \([0-9]*\) bytes.*/\1/p' "$stats")
last=$(sed -n 's/.*last hand \([0-9]*\) bytes.*/\1/p' "$stats")
warm=$(sed -n 's/.*after 100 hands \([0-9]*\) kB.*/\1/p' "$stats")
end=$(sed -n 's/.*at the end \([0-9]*\) kB.*/\1/p' "$stats")
played=$(sed -n 's/^hands \([0-9]*\) games.*/\1/p' "$stats")

fail=0
[ "${played:-0}" -eq "$hands" ] || { echo "soak: played ${played:-0} hands, wanted $hands"; fail=1; }
[ -n "$first" ] && [ "$last" -le "$first" ] || { echo "soak: the stack grew: $first -> $last bytes"; fail=1; }
if [ "${warm:-0}" -gt 0 ]; then
  # Flat: no more than 10% (and 2 MB) above what 100 hands had settled at.
  limit=$(( warm + warm / 10 + 2048 ))
  [ "$end" -le "$limit" ] || { echo "soak: memory grew: $warm kB -> $end kB"; fail=1; }
fi
[ "$fail" -eq 0 ] && echo "soak: passed" || exit 1
