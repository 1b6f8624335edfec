#!/usr/bin/env bash
# Builds the RTF reader's fuzz target and runs it for a while.
#   fuzz/run_rtf.sh [seconds=600] [build dir=build-fuzz]
# New inputs go to fuzz/corpus-rtf/ (git-ignored); the seeds in fuzz/corpus/rtf/ stay as they are.
# A crash or hang leaves its input as crash-* / timeout-* in the build dir.
set -euo pipefail
seconds=${1:-600}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build-fuzz}

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DLARKSPUR_FUZZ=ON -DLARKSPUR_QT=OFF >/dev/null
cmake --build "$build" --target rtf_fuzz -j"$(nproc)" >/dev/null

mkdir -p "$root/fuzz/corpus-rtf"
cd "$build"
exec ./fuzz/rtf_fuzz "$root/fuzz/corpus-rtf" "$root/fuzz/corpus/rtf" \
  -dict="$root/fuzz/rtf.dict" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=16384 \
  -print_final_stats=1
