#!/bin/bash
# Duplicate self-play, Expert against Classic: one run per seed in parallel (at most 8), each
# playing its deals twice with the levels swapped, then the figures over all of them.
# usage: bench/expert_duplicate.sh [first_seed] [runs] [hands_per_run] [build/bin]
set -euo pipefail
first=${1:-11}
runs=${2:-8}
hands=${3:-320}
bin=${4:-build/bin}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for ((s = first; s < first + runs; s++)); do
  "$bin/larkspur-selfplay" --seed "$s" --hands "$hands" --ns expert --we classic --duplicate >"$out/s$s.jsonl" &
  while (($(jobs -rp | wc -l) >= 8)); do wait -n; done
done
wait
python3 - "$out" <<'PY'
import glob, json, math, sys
a, b, d = [], [], []
games = won_a = won_b = made_a = made_b = sunk_by_a = sunk_by_b = 0
for f in sorted(glob.glob(sys.argv[1] + "/s*.jsonl")):
    runs, current = [], None
    for line in open(f):
        e = json.loads(line)
        if e["event"] == "start":
            current = []
            runs.append(current)
        elif e["event"] == "hand":
            current.append(e)
        elif e["event"] == "duplicate":
            games += e["games"]; won_a += e["a_games_won"]; won_b += e["b_games_won"]
            made_a += e["a_made"]; made_b += e["b_made"]; sunk_by_a += e["a_sunk"]; sunk_by_b += e["b_sunk"]
    for x, y in zip(runs[0], runs[1]):  # expert North-South, then expert West-East
        sa = x["our_score"] + y["their_score"]
        sb = x["their_score"] + y["our_score"]
        a.append(sa / 2); b.append(sb / 2); d.append((sa - sb) / 2)
n = len(d)
mean = sum(d) / n
sd = math.sqrt(sum((v - mean) ** 2 for v in d) / (n - 1))
print(f"deals {n} (each played twice), hands per side {2 * n}, whole games {games}")
print(f"games won: expert {won_a} ({100 * won_a / games:.1f}%), classic {won_b}")
print(f"points per hand: expert {sum(a) / n:.2f}, classic {sum(b) / n:.2f}")
print(f"difference per deal: {mean:.2f}, 95% interval {mean - 1.96 * sd / math.sqrt(n):.2f} to {mean + 1.96 * sd / math.sqrt(n):.2f}")
print(f"contracts made: expert {made_a} of {2 * n}, classic {made_b} of {2 * n}")
print(f"contracts sunk: by expert {sunk_by_a}, by classic {sunk_by_b}")
PY
