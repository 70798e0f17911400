#!/usr/bin/env bash
# Fuzzes the whole game on standard input with AFL++ for a bounded time, then fails on any crash
# or hang it found, a seed's included. Usage: tests/fuzz/fuzz.sh [seconds] [parallel instances]
#
# The fuzzed build is the game with the cue recorder as its sound service (no audio stack to
# start per run) and a frozen clock, so every run of one input lays the same field. It is built
# with AddressSanitizer and UndefinedBehaviorSanitizer, so a read or write out of bounds, a
# use after free or undefined behaviour is a crash, not a run that happened to pass.
set -euo pipefail
seconds=${1:-60}
instances=${2:-1}
cd "$(dirname "$0")/../.."
build=${FUZZ_BUILD:-build/fuzz}  # another folder lets a long run go on beside a short one
findings=$build/findings

echo "fuzzing the game with AFL++ for ${seconds} s on ${instances} core(s), after a build"
# The build is shown only when it fails, without AFL++'s own warnings about constructor functions.
sanitized=(env AFL_USE_ASAN=1 AFL_USE_UBSAN=1)
log=$({ "${sanitized[@]}" cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=afl-c++ \
          -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMINEFIELD_TESTS=ON &&
        "${sanitized[@]}" cmake --build "$build" --target minefield_cues -j "$(nproc)"; } 2>&1) ||
  { grep -v -i "constructor" <<<"$log"; exit 1; }
rm -rf "$findings"

export AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_UI=1
export AFL_NO_AFFINITY=1  # a core already bound to another fuzzer is no reason to fail
export AFL_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
export FAKETIME="2026-03-01 12:00:00" TZ=UTC
# A sanitizer's report ends the run as a crash; the clock library preloaded before the
# sanitizer's runtime is no error.
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0:verify_asan_link_order=0
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:symbolize=0
# A seed that crashes or hangs fails the run at once: by default AFL++ skips a seed that hangs.
export AFL_EXIT_ON_SEED_ISSUES=1
# A hang is a run that neither ends nor waits for input. Inputs grow to four of the reader's
# buffers (inputBufferBytes, src/game/Streams.h), so that numbers and words cross its edges; even
# one made of refused words ends far inside the two seconds allowed.
buffer_bytes=$(sed -n 's/^inline constexpr unsigned inputBufferBytes = \([0-9]*\);$/\1/p' \
  src/game/Streams.h)
[ -n "$buffer_bytes" ] || { echo "src/game/Streams.h names no inputBufferBytes"; exit 1; }
fuzz=(afl-fuzz -i tests/fuzz/seeds -o "$findings" -t 2000 -G $((4 * buffer_bytes)) -V "$seconds")
pids=()
for ((i = 1; i < instances; i++)); do
  "${fuzz[@]}" -S "helper$i" -- "$build/tests/minefield_cues" >"$build/helper$i.log" 2>&1 &
  pids+=($!)
done
"${fuzz[@]}" -M main -- "$build/tests/minefield_cues" >"$build/main.log" 2>&1 || {
  tail -20 "$build/main.log"; exit 1; }
for pid in "${pids[@]}"; do wait "$pid"; done

total_execs=0 total_paths=0 total_crashes=0 total_hangs=0
for stats in "$findings"/*/fuzzer_stats; do
  value() { awk -F' *: *' -v k="$1" '$1 == k { print $2 }' "$stats"; }
  total_execs=$((total_execs + $(value execs_done)))
  # Instances share what they find, so the paths are those of the largest corpus.
  total_paths=$((total_paths > $(value corpus_count) ? total_paths : $(value corpus_count)))
  total_crashes=$((total_crashes + $(value saved_crashes)))
  total_hangs=$((total_hangs + $(value saved_hangs)))
done
seeds=$(find tests/fuzz/seeds -type f | wc -l)
echo "fuzzing: ${seconds} s x ${instances}: seeds ${seeds}, executions ${total_execs}," \
     "paths ${total_paths}, crashes ${total_crashes}, hangs ${total_hangs}"
if [ "$total_crashes" -ne 0 ] || [ "$total_hangs" -ne 0 ]; then
  echo "inputs that crashed or hung the game:" && ls "$findings"/*/crashes "$findings"/*/hangs
  exit 1
fi
