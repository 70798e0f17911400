#!/usr/bin/env bash
# Measures the game as whole processes; prints a table and never fails a build.
# Usage: bench/bench.sh [runs]   (run by hand; needs hyperfine and GNU time)
set -euo pipefail
runs=${1:-7}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release -j "$(nproc)" >/dev/null)
game=$root/build/release/minefield
g++ -O2 -o "$work/floor" "$root/bench/floor.cpp"
g++ -O2 -o "$work/bare" "$root/bench/bare.cpp"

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
median_direct() {  # the same without a shell in between, for start-up
  hyperfine -N --runs $((runs * 10)) --warmup 3 --ignore-failure --style none \
    --export-json "$work/h.json" "$1" >/dev/null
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
start_game_s=$(median_direct "$game")
start_bare_s=$(median_direct "$work/bare")

# The web page in headless Chromium on a slow phone's profile, served gzipped from this machine.
(cd "$root" && { [ -d node_modules ] || npm ci --no-audit --no-fund >/dev/null; } &&
  cmake --preset web >/dev/null && cmake --build --preset web >/dev/null)
web=$(node "$root/bench/web.mjs" "$root/build/web" "$runs")
lighthouse=$(node "$root/bench/lighthouse.mjs" "$root/build/web")

mem_on=$(peak_kib "SDL_AUDIODRIVER=dummy $game < $work/turns.txt" "$work/with-assets")
mem_off=$(peak_kib "$game < $work/turns.txt" "$work/without-assets")
mem_floor=$(peak_kib "$work/floor < $work/turns.txt" "$work/without-assets")
mem_start=$(peak_kib "$game < /dev/null" "$work/without-assets")
mem_bare=$(peak_kib "$work/bare < /dev/null" "$work/without-assets")

/usr/bin/python3 - "$turns" "$floor_s" "$sound_on_s" "$sound_off_s" "$start_game_s" \
  "$start_bare_s" "$mem_on" "$mem_off" "$mem_floor" "$mem_start" "$mem_bare" "$web" \
  "$lighthouse" <<'PY'
import json
import sys
turns = int(sys.argv[1])
web = json.loads(sys.argv[12])
floor, on, off, start, bare = map(float, sys.argv[2:7])
mem_on, mem_off, mem_floor, mem_start, mem_bare = sys.argv[7:12]
us = lambda s: f"{s / turns * 1e6:.2f} us"
print(f"{'measure':<38}{'time':>12}{'per turn':>12}{'ratio':>8}{'peak KiB':>10}")
print(f"{'turns, floor program':<38}{floor:>11.3f}s{us(floor):>12}{1:>8.2f}{mem_floor:>10}")
print(f"{'turns, game, sound on (dummy driver)':<38}{on:>11.3f}s{us(on):>12}{on / floor:>8.2f}{mem_on:>10}")
print(f"{'turns, game, sound off (no Assets)':<38}{off:>11.3f}s{us(off):>12}{off / floor:>8.2f}{mem_off:>10}")
print(f"{'start-up, bare program':<38}{bare * 1e3:>10.2f}ms{'':>12}{1:>8.2f}{mem_bare:>10}")
print(f"{'start-up, game':<38}{start * 1e3:>10.2f}ms{'':>12}{start / bare:>8.2f}{mem_start:>10}")
page, floor_page = web["page"], web["floor"]
print(f"web page on a slow phone (CPU 4x slower, 150 ms round trips, 1.6 Mbit/s down), against its"
      f" floor (the game's code alone): visits the medians of {page['loads']} loads each, the"
      f" rest of {web['runs']} runs; keys and taps held {web['pressMs']} ms:")
print(f"{'':<38}{'page':>10}{'floor':>10}{'ratio':>8}  goal")
def row(name, key, unit, goal, scale=1.0, floor_key=None):
    mine, theirs = page[key] * scale, floor_page[floor_key or key] * scale
    print(f"{name:<38}{mine:>8.0f}{unit}{theirs:>8.0f}{unit}{mine / theirs:>8.2f}  {goal}")
row("  first visit to the bomb prompt", "firstVisitMs", "ms", "1.1 x")
row("  repeat visit, from the worker", "repeatVisitMs", "ms", "1.1 x")
print(f"{'  what it transfers (gzip)':<38}{page['transferKB']:>8.1f}KB{floor_page['transferKB']:>8.1f}KB"
      f"{page['transferKB'] - floor_page['transferKB']:>+7.1f}K  floor + 6 KB")
row("  Enter to next paint, 95th pct", "enterP95Ms", "ms", "1.1 x")
row("  tap to next paint, 95th pct", "tapP95Ms", "ms", "1.1 x the floor's Enter",
    floor_key="enterP95Ms")
row("  per word typed in bulk", "perWordMs", "us", "1.1 x", scale=1e3)
print("  transferred, file by file (KB): " +
      ", ".join(f"{name} {size}" for name, size in page["byFile"].items()))
lighthouse = json.loads(sys.argv[13])
print("  Lighthouse, mobile: " + ", ".join(f"{name} {score}" for name, score in lighthouse.items()
                                           if name != "metrics") + " (goal 100 each)")
print(f"per-turn ratio: {on / floor:.2f}  start-up ratio: {start / bare:.2f}")
PY
