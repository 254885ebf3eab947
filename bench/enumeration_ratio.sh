#!/usr/bin/env bash
# Times the whole krovel_math process enumerating every game on 20 lines at 1 a line
# (all stop combinations and every trigger's fifteen free games): on all hardware
# threads, on one thread, and by the naive path on one thread, the anchor that plays
# every game through the plain evaluation. Three rounds, each running all three in
# turn; prints the medians and their ratios to the anchor on one line.
# Usage: bench/enumeration_ratio.sh [build-dir]   (a Release build; default build/release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
math="$build/bench/krovel_math"
threads="$(nproc)"
rounds=3

# Wall time of one whole run, in seconds.
seconds() {
  local start end
  start="$(date +%s%N)"
  "$math" --lines 20 --bet 1 "$@" >/dev/null
  end="$(date +%s%N)"
  awk -v ns="$((end - start))" 'BEGIN { printf "%.3f\n", ns / 1e9 }'
}
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

all=() one=() naive=()
for _ in $(seq "$rounds"); do
  all+=("$(seconds --threads "$threads")")
  one+=("$(seconds --threads 1)")
  naive+=("$(seconds --naive --threads 1)")
done
a="$(median "${all[@]}")" o="$(median "${one[@]}")" n="$(median "${naive[@]}")"
awk -v t="$threads" -v a="$a" -v o="$o" -v n="$n" 'BEGIN {
  printf "enumeration %d threads: %.3f s, 1 thread: %.3f s, naive 1 thread: %.3f s; ratios to naive: %d threads %.3f, 1 thread %.3f\n",
         t, a, o, n, t, a / n, o / n }'
