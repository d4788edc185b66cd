#!/usr/bin/env bash
# Runs every figure docs/performance.md quotes, on one core, and prints them.
#
#   bench/run_all.sh [BUILD_DIR] [CPU]      (defaults: build, 2)
#
# BUILD_DIR is a RelWithDebInfo build with the benchmarks (FROSTFIRE_BENCH on, the default).
# Each benchmark runs three times (the median is printed); the window benchmark and the window
# start-up run on one Xvfb display started here (Mesa's software OpenGL). Start-up is timed as
# whole processes, seven runs each, the median printed, with the first-frame times the game
# logs; its baseline is the bare start of the program (`frostfire --help`). The drawing figures
# are of two scenes: the fixed shapes scene (RawSdlFrame, EngineFrame, RawWindowFrame,
# EngineWindowFrame) and shipped levels 1, 4, 6 and 10 with their art, one of each world
# (RawLevelFrame/N, EngineLevelFrame/N offscreen; RawLevelWindowFrame/N, EngineLevelWindowFrame/N
# in the window).
set -euo pipefail

build=${1:-build}
cpu=${2:-2}
here=$(cd "$(dirname "$0")/.." && pwd)
game="$build/frostfire"
pin=(taskset -c "$cpu")
reps=(--benchmark_repetitions=3 --benchmark_report_aggregates_only=true
      --benchmark_display_aggregates_only=true)
tmp=$(mktemp -d /tmp/frostfire-bench-XXXXXX)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb"; rm -rf "$tmp"' EXIT

# A virtual display for the window figures, on the first free display number.
Xvfb -displayfd 3 -screen 0 1280x720x24 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

echo "== machine"
echo "cpu $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), pinned to core $cpu"
echo "load $(cut -d' ' -f1-3 /proc/loadavg) over $(nproc) cores"

for b in level_bench render_bench physics_bench beam_bench anim_bench audio_bench bus_bench \
         store_bench load_scaling_bench teardown_bench; do
    [ -x "$build/bench/$b" ] || continue
    echo "== $b"
    "${pin[@]}" "$build/bench/$b" "${reps[@]}" 2>&1 | grep -E 'median|^-|Benchmark' || true
done

echo "== window_bench (Xvfb, software OpenGL)"
"${pin[@]}" "$build/bench/window_bench" "${reps[@]}" 2>&1 | grep -E 'median|^-|Benchmark' || true

# The median of a list of numbers, one a line.
median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# Whole-process wall seconds of a command, seven runs after a warm-up; its log in $tmp/data.
time_runs() {
    local out=$1
    shift
    : >"$out"
    for i in 0 1 2 3 4 5 6 7; do
        rm -rf "$tmp/data"
        local t0 t1
        t0=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        t1=$(date +%s%N)
        [ "$i" = 0 ] && continue
        awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.4f\n", (b - a) / 1e9}' >>"$out"
        grep -sho 'first frame [a-z]* [0-9.]* ms' "$tmp/data/frostfire.log" |
            awk '{print $4}' >>"$out.log" || true
    done
}

echo "== start-up (whole process, median of 7)"
time_runs "$tmp/bare" "${pin[@]}" "$game" --help
echo "baseline, --help: $(median <"$tmp/bare") s"
time_runs "$tmp/headless" "${pin[@]}" "$game" --headless --frames 1 --data-dir "$tmp/data"
echo "headless --frames 1: $(median <"$tmp/headless") s; first frame run after \
$(median <"$tmp/headless.log") ms"
time_runs "$tmp/window" "${pin[@]}" "$game" --frames 1 --data-dir "$tmp/data"
echo "window --frames 1: $(median <"$tmp/window") s; first frame presented after \
$(median <"$tmp/window.log") ms"

echo "== replays as whole processes (simulated seconds per wall second, median of 7)"
for level in 1 10; do
    script="$here/content/levels/solutions/level_$(printf %03d "$level").json"
    frames=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['frames'])" "$script")
    time_runs "$tmp/replay$level" "${pin[@]}" "$game" --data-dir "$tmp/data" replay \
        --level "$level" --input "$script"
    wall=$(median <"$tmp/replay$level")
    echo "level $level ($frames frames): $wall s, $(awk -v f="$frames" -v w="$wall" \
        'BEGIN {printf "%.1f", f / 60 / w}')"
done
