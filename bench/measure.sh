#!/usr/bin/env bash
# Measures the machine beside its anchors, all in one run, in a real window
# under Xvfb, and writes bench/RESULTS.md.
#  - start-up: launch to the first painted window, the machine (on SDL's own
#    choice of driver, and on its silent dummy driver) against a bare Qt
#    window of the same size (bench/bare_window), alternated launch by launch,
#    median of several rounds, as a ratio;
#  - rest: wake-ups per second of all threads (context switches), the machine
#    after start-up and after a game against the bare window;
#  - the delay from PlayWave to the sound playing when the device was closed;
#  - memory, CPU while a win is presented;
#  - the reel-stop stage and the gamble's ball run against their own pauses,
#    Qt painting on Xvfb at 24 and at 16 bits per pixel.
# Usage: bench/measure.sh [build-dir]   (a Release build; default build/release)
# KROVEL_ROUNDS sets the start-up rounds (default 15).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
probe="$build/bench/probe/krovel_probe"
bare="$build/bench/bare_window/bare_window"
reelstop="$build/bench/reel_stop/reel_stop_bench"
ballrun="$build/bench/ball_run/ball_run_bench"
soundbench="$build/bench/bench_sound"
rounds="${KROVEL_ROUNDS:-15}"
rest_seconds=10
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
unset SDL_AUDIODRIVER
run_x() { xvfb-run -a -s '-screen 0 1024x768x24 -noreset' "$@"; }
# An animation bench on an X screen of the given depth; its table whatever its status.
run_bench_at_depth() {
  local depth="$1" bench="$2"
  [ -x "$bench" ] || { echo "($(basename "$bench") not built)"; return; }
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x$depth -noreset" "$bench" || true
}
# The medians of a bench's table, one "row overhead" a line.
medians() { awk '/^median of/ {m = 1; next} m && NF == 3 && $1 != "speed" && $1 != "colour" {print $1, $2}'; }
# A table row per row of the medians: | row | 24-bit | 16-bit | goal |
median_rows() {
  join <(medians <<<"$1" | sort) <(medians <<<"$2" | sort) | sort -n |
    awk -v goal="$3" '{printf "| %s | %s | %s | %s |\n", $1, $2, $3, goal}'
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }
field() { awk -v k="$1" '$1 == k {print $2}'; }

# --- start-up -----------------------------------------------------------------
first="$(SDL_AUDIODRIVER=dummy run_x "$probe" startup)"
read -r width height <<<"$(awk '$1 == "window" {print $2, $3}' <<<"$first")"
rss_start="$(field rss-after-startup <<<"$first")"
# One X server for all launches; each launch is timed from just before its exec.
startup_log="$(run_x bash -c '
  for i in $(seq "$1"); do
    echo "default $(env -u SDL_AUDIODRIVER "$2" startup "$(date +%s%N)" 2>/dev/null | awk "\$1 == \"startup\" {print \$2}")"
    echo "dummy $(SDL_AUDIODRIVER=dummy "$2" startup "$(date +%s%N)" | awk "\$1 == \"startup\" {print \$2}")"
    echo "bare $("$3" startup "$4" "$5" "$(date +%s%N)" | awk "\$1 == \"startup\" {print \$2}")"
  done' _ "$rounds" "$probe" "$bare" "$width" "$height")"
series() { awk -v k="$1" '$1 == k {print $2}' <<<"$startup_log"; }
start_default="$(series default | median)"
start_dummy="$(series dummy | median)"
start_bare="$(series bare | median)"

# --- rest -----------------------------------------------------------------------
wake_dummy="$(SDL_AUDIODRIVER=dummy run_x "$probe" idle "$rest_seconds" | field wakeups-idle)"
wake_default="$(run_x "$probe" idle "$rest_seconds" 2>/dev/null | field wakeups-idle)"
wake_game="$(SDL_AUDIODRIVER=dummy run_x "$probe" idle-after-game "$rest_seconds" | field wakeups-after-game)"
wake_bare="$(run_x "$bare" idle "$width" "$height" "$rest_seconds" | field wakeups-idle)"

# --- sound, memory, CPU ---------------------------------------------------------
playwave_delay="(bench_sound not built)"
if [ -x "$soundbench" ]; then
  playwave_delay="$(SDL_AUDIODRIVER=dummy "$soundbench" --benchmark_filter=OnClosedDevice \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/_median/ {print $2}')"
fi
rss_feature="$(SDL_AUDIODRIVER=dummy run_x "$probe" feature | field rss-after-feature)"
cpu_present="$(SDL_AUDIODRIVER=dummy run_x "$probe" presenting 20 | field cpu-presenting)"
reel_24="$(run_bench_at_depth 24 "$reelstop")"
reel_16="$(run_bench_at_depth 16 "$reelstop")"
ball_24="$(run_bench_at_depth 24 "$ballrun")"
ball_16="$(run_bench_at_depth 16 "$ballrun")"
enumeration="$("$root/bench/enumeration_ratio.sh" "$build")"
record_cost="$( [ -x "$build/bench/game_record_cost" ] && "$build/bench/game_record_cost" 100 2>/dev/null | tail -n 1 ||
  echo "(game_record_cost not built)")"

# Sections written by hand (other benchmarks) are kept as they are.
kept="$(sed -n '/^## Committing the player/,$p' "$root/bench/RESULTS.md" 2>/dev/null || true)"

cat > "$root/bench/RESULTS.md" <<MD
# Measured figures

Measured by \`bench/measure.sh\` on $(date -u +%Y-%m-%d): $(nproc) cores,
$(awk '/MemTotal/ {printf "%.0f GiB", $2/1048576}' /proc/meminfo), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs),
Debian $(cat /etc/debian_version), Xvfb (1024x768x24; the animations also at 1024x768x16), Release build, load average $(cut -d' ' -f1-3 /proc/loadavg) at the end.
Every figure below was measured in this one run, beside its anchor.

## Start-up and rest, against a bare Qt window

The anchor is \`bench/bare_window\`: a Qt 6 \`QMainWindow\` of the machine's
size (${width} x ${height} px), shown and timed exactly as \`krovel_probe\`
times the machine: from just before the launch to the end of the first paint
of the window. Launches alternate machine, machine, bare window; ${rounds} rounds, medians.
Wake-ups are the context switches of all threads of the process (those that
ended included) per second, over ${rest_seconds} s of rest that begin 8 s
after start-up or after the game, so that the last sound has ended and the
machine has settled.

| figure | machine | anchor: bare window | ratio | goal |
|---|---|---|---|---|
| launch to first painted window, SDL's own driver choice (no sound device on this machine) | ${start_default} ms | ${start_bare} ms | $(ratio "$start_default" "$start_bare") | at most 1.5 |
| launch to first painted window, SDL's dummy audio driver | ${start_dummy} ms | ${start_bare} ms | $(ratio "$start_dummy" "$start_bare") | at most 1.5 |
| wake-ups per second at rest after start-up, dummy driver | ${wake_dummy} | ${wake_bare} | | under 1 |
| wake-ups per second at rest after start-up, SDL's own driver choice | ${wake_default} | ${wake_bare} | | under 1 |
| wake-ups per second at rest after a game without a win, dummy driver | ${wake_game} | ${wake_bare} | | under 1 |

The measuring code ends each rest with a timer of its own, which the bare window shows: its figure is the floor.

Start-up, each launch (ms):
- machine, SDL's own choice: $(series default | xargs)
- machine, dummy driver: $(series dummy | xargs)
- bare window: $(series bare | xargs)

## Sound

| figure | measured | goal |
|---|---|---|
| PlayWave on a device closed by the silence, to the sound playing (\`bench_sound\`, dummy driver, median of 5 x 20) | ${playwave_delay} ms | under 30 ms |

## Memory and CPU

| figure | measured | goal |
|---|---|---|
| resident memory after start-up | ${rss_start} MB | under 120 MB |
| resident memory after a whole feature | ${rss_feature} MB | under 120 MB |
| CPU while a win is presented (20 s) | ${cpu_present} % of one core | |

## Exact figures of every game

\`krovel_math --lines 20 --bet 1\` (every stop combination and every
trigger's fifteen free games), the whole process, median of 3 rounds, beside
the anchor that plays every game through the plain evaluation on one thread
(\`--naive --threads 1\`); goal: under 0.25 s on all threads and under 1 s on
one, against about 6 s for the anchor (ratios about 0.04 and 0.17).

\`\`\`
${enumeration}
\`\`\`

## Keeping the player's file current

The file holds what a clean exit would save at every moment, so each game
saves its record once, when it is booked and before its reels turn
(\`bench/game_record_cost\`: games on the virtual clock, whose pauses cost no
time, so the wall time is the game's own work; the anchor is the game's pauses).

\`\`\`
${record_cost}
\`\`\`

## Animations against their own pauses

Qt paints the reels and the ball on Xvfb through the xcb platform, at 24 and
at 16 bits per pixel; each loop paces its steps by deadline. The anchor is the
sum of the pauses the animation is made of; each figure is how much longer
the animation took than its pauses, median of the rounds below.

\`bench/reel_stop/reel_stop_bench\`: the reel-stop stage of games that win
nothing, from its event pump to the play click's own pump after the game, at
every reel speed.

| reel speed | beyond its pauses, 24-bit | 16-bit | goal |
|---|---|---|---|
$(median_rows "$reel_24" "$reel_16" "under 2 %")

\`bench/ball_run/ball_run_bench\`: the gamble's ball run of won guesses,
from the moment its first step counts from to the end of its last step, on
each winning position of the colour.

| colour | beyond its pauses, 24-bit | 16-bit | goal |
|---|---|---|---|
$(median_rows "$ball_24" "$ball_16" "under 2 %")

Reel-stop stage, 24-bit:

\`\`\`
${reel_24}
\`\`\`

Reel-stop stage, 16-bit:

\`\`\`
${reel_16}
\`\`\`

Ball run, 24-bit:

\`\`\`
${ball_24}
\`\`\`

Ball run, 16-bit:

\`\`\`
${ball_16}
\`\`\`
MD
[ -n "$kept" ] && printf '\n%s\n' "$kept" >> "$root/bench/RESULTS.md"
echo "wrote $root/bench/RESULTS.md"
