#!/usr/bin/env bash
# Measures start-up time, memory, CPU use and the reel-stop stage of the
# machine in a real window under Xvfb, and writes bench/RESULTS.md.
# Usage: bench/measure.sh [build-dir]   (a Release build; default build/release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
probe="$build/bench/probe/krovel_probe"
reelstop="$build/bench/reel_stop/reel_stop_bench"
export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
run_x() { xvfb-run -a -s '-screen 0 1024x768x24 -noreset' "$@"; }

startups=()
rss_start=""
for i in $(seq 10); do
  out="$(run_x bash -c "\"$probe\" startup \$(date +%s%N)")"
  startups+=("$(awk '/^startup/ {print $2}' <<<"$out")")
  rss_start="$(awk '/^rss-after-startup/ {print $2}' <<<"$out")"
done
median="$(printf '%s\n' "${startups[@]}" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}')"
rss_feature="$(run_x "$probe" feature | awk '{print $2}')"
cpu_idle="$(run_x "$probe" idle 30 | awk '{print $2}')"
cpu_present="$(run_x "$probe" presenting 20 | awk '{print $2}')"
reel_figures="$( [ -x "$reelstop" ] && run_x "$reelstop" || echo "(reel_stop_bench not built)")"

cat > "$root/bench/RESULTS.md" <<MD
# Measured figures

Measured by \`bench/measure.sh\` on $(date -u +%Y-%m-%d): $(nproc) cores,
$(awk '/MemTotal/ {printf "%.0f GiB", $2/1048576}' /proc/meminfo), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs),
Debian $(cat /etc/debian_version), Xvfb (1024x768x24), SDL audio on the dummy driver, Release build.

| figure | measured | target |
|---|---|---|
| start-up to the first painted window, sounds loaded (median of 10 starts) | ${median} ms | under 300 ms |
| resident memory after start-up | ${rss_start} MB | under 120 MB |
| resident memory after a whole feature | ${rss_feature} MB | under 120 MB |
| CPU while idle for 30 s | ${cpu_idle} % of one core | under 1 % |
| CPU while a win is presented (20 s) | ${cpu_present} % of one core | |

Start-up times of the ten starts: ${startups[*]} ms.

## Reel-stop stage against its pauses

\`\`\`
${reel_figures}
\`\`\`
MD
echo "wrote $root/bench/RESULTS.md"
