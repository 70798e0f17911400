#!/usr/bin/env bash
# Measures the console game as whole processes against its floors (a program that reads the same
# words and prints the same lines; one that starts and reads one word); prints a table and never
# fails a build. The start-up is timed in pairs taken in turn, the game then its floor, and told
# as the median of the pairs' ratios with its spread. Usage: bench/console/bench.sh [runs] [pairs]
# (run by hand; needs hyperfine and GNU time)
set -euo pipefail
runs=${1:-7}
pairs=${2:-100}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The game, and the bare floor on the Linux front end's read and write, linked as the game is.
(cd "$root" && cmake --preset release >/dev/null &&
  cmake --build build/release --target minefield minefield_bare -j "$(nproc)" >/dev/null)
game=$root/build/release/minefield
bare=$root/build/release/bench/minefield_bare
g++ -O2 -o "$work/floor" "$root/bench/console/floor.cpp"
g++ -O2 -o "$work/startup-pairs" "$root/bench/console/startup-pairs.cpp"

turns=100000
{ echo 10; for ((i = 0; i < turns; i++)); do echo x; done; } >"$work/turns.txt"
mkdir -p "$work/with-assets" "$work/without-assets"
cp -r "$root/Assets" "$work/with-assets/"

median() {  # median seconds of one command, run through bash by hyperfine
  hyperfine --runs "$runs" --warmup 1 --ignore-failure --style none --export-json "$work/h.json" \
    "$1" >/dev/null
  /usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["median"])' \
    "$work/h.json"
}
peak_kib() {  # peak resident memory in KiB
  (cd "$2" && /usr/bin/time -q -f %M -o "$work/mem" bash -c "$1" >/dev/null 2>&1 || true)
  cat "$work/mem"
}

turns_cmd() { echo "cd $1 && SDL_AUDIODRIVER=dummy $2 < $work/turns.txt | cat > /dev/null"; }
floor_s=$(median "$(turns_cmd "$work/without-assets" "$work/floor")")
sound_on_s=$(median "$(turns_cmd "$work/with-assets" "$game")")
sound_off_s=$(median "$(turns_cmd "$work/without-assets" "$game")")
(cd "$work/without-assets" && "$work/startup-pairs" "$pairs" "$game" "$bare") >"$work/pairs"

mem_on=$(peak_kib "SDL_AUDIODRIVER=dummy $game < $work/turns.txt" "$work/with-assets")
mem_off=$(peak_kib "$game < $work/turns.txt" "$work/without-assets")
mem_floor=$(peak_kib "$work/floor < $work/turns.txt" "$work/without-assets")
mem_start=$(peak_kib "$game < /dev/null" "$work/without-assets")
mem_bare=$(peak_kib "$bare < /dev/null" "$work/without-assets")

/usr/bin/python3 - "$turns" "$floor_s" "$sound_on_s" "$sound_off_s" "$work/pairs" \
  "$mem_on" "$mem_off" "$mem_floor" "$mem_start" "$mem_bare" <<'PY'
import statistics, sys
turns = int(sys.argv[1])
floor, on, off = map(float, sys.argv[2:5])
pairs = [tuple(map(int, line.split())) for line in open(sys.argv[5])]
mem_on, mem_off, mem_floor, mem_start, mem_bare = sys.argv[6:11]
start = statistics.median(game for game, _ in pairs) / 1e9
bare = statistics.median(floor for _, floor in pairs) / 1e9
ratios = sorted(game / floor for game, floor in pairs)
quartiles = statistics.quantiles(ratios, n=4)
us = lambda s: f"{s / turns * 1e6:.2f} us"
print(f"{'measure':<38}{'time':>12}{'per turn':>12}{'ratio':>8}{'peak KiB':>10}")
print(f"{'turns, floor program':<38}{floor:>11.3f}s{us(floor):>12}{1:>8.2f}{mem_floor:>10}")
print(f"{'turns, game, sound on (dummy driver)':<38}{on:>11.3f}s{us(on):>12}{on / floor:>8.2f}{mem_on:>10}")
print(f"{'turns, game, sound off (no Assets)':<38}{off:>11.3f}s{us(off):>12}{off / floor:>8.2f}{mem_off:>10}")
print(f"{'start-up, bare program':<38}{bare * 1e3:>10.2f}ms{'':>12}{1:>8.2f}{mem_bare:>10}")
print(f"{'start-up, game':<38}{start * 1e3:>10.2f}ms{'':>12}{statistics.median(ratios):>8.2f}{mem_start:>10}")
print(f"per-turn ratio: {on / floor:.2f}  start-up ratio, median of {len(ratios)} pairs: "
      f"{statistics.median(ratios):.2f} (quartiles {quartiles[0]:.2f} to {quartiles[2]:.2f}, "
      f"all {ratios[0]:.2f} to {ratios[-1]:.2f})")
PY
