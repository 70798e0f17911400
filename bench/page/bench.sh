#!/usr/bin/env bash
# Measures the web page against its floor (the game's own minefield.js and minefield.wasm with
# nothing else), and its first visit against the bare floor (a program that prints the prompt and
# reads one word, linked as the game is), in headless Chromium on a slow phone's profile, served
# gzipped from this machine, and its Lighthouse scores; prints a table and never fails a build.
# Usage: bench/page/bench.sh [runs]   (run by hand; needs the web build's tools: npm ci)
set -euo pipefail
runs=${1:-7}
root=$(cd "$(dirname "$0")/../.." && pwd)

(cd "$root" && { [ -d node_modules ] || npm ci --no-audit --no-fund >/dev/null; } &&
  cmake --preset web >/dev/null && cmake --build build/web >/dev/null &&
  cmake --build build/web --target minefield_bare >/dev/null)
web=$(node "$root/bench/page/web.mjs" "$root/build/web/site" "$runs" "$root/build/web/bare")
lighthouse=$(node "$root/bench/page/lighthouse.mjs" "$root/build/web/site")

/usr/bin/python3 - "$web" "$lighthouse" <<'PY'
import json
import sys
web = json.loads(sys.argv[1])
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
bare = web["bare"]
print(f"{'  first visit, against the bare floor':<38}{page['firstVisitMs']:>8.0f}ms"
      f"{bare['firstVisitMs']:>8.0f}ms{page['firstVisitMs'] / bare['firstVisitMs']:>8.2f}"
      f"  (bare: {bare['transferKB']:.1f} KB, repeat {bare['repeatVisitMs']:.0f} ms)")
print(f"{'  what it transfers (gzip)':<38}{page['transferKB']:>8.1f}KB{floor_page['transferKB']:>8.1f}KB"
      f"{page['transferKB'] - floor_page['transferKB']:>+7.1f}K  at most 22 KB")
row("  Enter to next paint, 95th pct", "enterP95Ms", "ms", "1.1 x")
row("  tap to next paint, 95th pct", "tapP95Ms", "ms", "1.1 x the floor's Enter",
    floor_key="enterP95Ms")
row("  per word typed in bulk", "perWordMs", "us", "1.1 x", scale=1e3)
print("  transferred, file by file (KB): " +
      ", ".join(f"{name} {size}" for name, size in page["byFile"].items()))
lighthouse = json.loads(sys.argv[2])
print("  Lighthouse, mobile: " + ", ".join(f"{name} {score}" for name, score in lighthouse.items()
                                           if name != "metrics") + " (goal 100 each)")
PY
