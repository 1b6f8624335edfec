#!/usr/bin/env bash
# Soak: a long self-play run with a random human.
#  - under AddressSanitizer and UBSan: no error, no leak, and the stack at the deepest wait
#    of the last hand no deeper than in the first;
#  - in a plain build, the same run: resident memory flat (the sanitizers' own bookkeeping
#    grows with every new call stack it sees, so it cannot show our growth).
#   bench/soak.sh [HANDS]     (default 100000; CI runs a few thousand)
set -euo pipefail
cd "$(dirname "$0")/.."
hands="${1:-100000}"
seed="${SOAK_SEED:-1}"

stats=$(mktemp)
trap 'rm -f "$stats"' EXIT

field() { sed -n "s/$1/\\1/p" "$stats"; }

run() {  # build-dir label [cmake args...]
  local build=$1 label=$2
  shift 2
  cmake -S . -B "$build" -G Ninja -DLARKSPUR_QT=OFF -DLARKSPUR_WERROR="${LARKSPUR_WERROR:-ON}" "$@" >/dev/null
  cmake --build "$build" --target larkspur-selfplay >/dev/null
  echo "soak ($label): $hands hands, --human random, seed $seed"
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" \
    "$build/bin/larkspur-selfplay" --human random --seed "$seed" --hands "$hands" --bench --stats 2>"$stats" ||
    { cat "$stats"; echo "soak: the run failed"; return 1; }
  cat "$stats"
  local played first last
  played=$(field '^hands \([0-9]*\) games.*')
  first=$(field '.*first hand \([0-9]*\) bytes.*')
  last=$(field '.*last hand \([0-9]*\) bytes.*')
  [ "${played:-0}" -eq "$hands" ] || { echo "soak: played ${played:-0} hands, wanted $hands"; return 1; }
  [ -n "$first" ] && [ "$last" -le "$first" ] || { echo "soak: the stack grew: $first -> $last bytes"; return 1; }
}

run build-asan "sanitizers" -DLARKSPUR_SANITIZE=ON

run build-soak "plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo
warm=$(field '.*after 100 hands \([0-9]*\) kB.*')
end=$(field '.*at the end \([0-9]*\) kB.*')
if [ "${warm:-0}" -gt 0 ]; then
  # Flat: no more than 10% (and 1 MB) above what 100 hands had settled at.
  limit=$(( warm + warm / 10 + 1024 ))
  [ "$end" -le "$limit" ] || { echo "soak: memory grew: $warm kB -> $end kB"; exit 1; }
fi
echo "soak: passed"
