#!/usr/bin/env bash
# Installs what is missing, builds, runs the benchmarks in a short mode (they only print figures),
# every test, and then the long play (scripts/long_play.sh), all runs at once, each of which must
# pass: six seeds play the first 12 game hours as 24 half-hour sessions with 4 hours away between
# them (over four days: each must use every feature), three of them also as six two-hour sessions,
# and seeds 7, 1 and 2 play their first hour in one go. CI's gates on the way: one source form,
# includes along the library graph, warnings as errors in the developer and player builds,
# clang-tidy's fault checks, and the sanitizer build (clang, address and undefined-behaviour
# checks) running the tests and two game hours of the autoplayer.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Each step's wall time, so a slow CI run shows where it went.
began=$(date +%s)
step=$began
timed() {
  local now
  now=$(date +%s)
  echo "== test.sh: $1 took $((now - step)) s ($((now - began)) s in all)"
  step=$now
}
# The sources keep one form (clang-format-14, .clang-format): a file out of form fails at once.
"$root/scripts/format.sh" --check
# Every include follows the library graph (the README's layout, scripts/libraries.txt).
python3 "$root/scripts/check_includes.py"
timed "form and includes"
# Warnings are errors in every build here, clang's included.
export VILLAGE_WERROR=ON
"$root/scripts/build.sh"
timed "developer build"
# The player's build too, so the README's run command keeps building: it leaves the debug panel
# out, which no test of the developer build can see.
"$root/scripts/build.sh" play
timed "player's build"
"$root/scripts/build.sh" asan
timed "sanitizer build"
python3 "$root/scripts/tidy.py"
timed "clang-tidy"
# The fuzz targets, 60 s each at once (the sanitizer build's libFuzzer programs, two cores), while
# the benchmarks print their figures one at a time.
"$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-60}" >"$root/build/fuzz.log" 2>&1 &
fuzz=$!
if [ "${SKIP_BENCH:-0}" != 1 ]; then
  for bench in "$root"/build/bin/bench_*; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.05
  done
fi
fuzzed=0
wait "$fuzz" || fuzzed=$?
cat "$root/build/fuzz.log"
[ "$fuzzed" = 0 ] || exit "$fuzzed"
timed "benchmarks and fuzzing"
(cd "$root/build" && ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 300)
timed "tests"
"$root/scripts/sanitize.sh" 120
timed "sanitizer tests and autoplayer"
if [ "${SKIP_LONG_PLAY:-0}" != 1 ]; then
  "$root/scripts/long_play.sh" 31:720:23:every 32:720:23:every 33:720:23:every 7:720:23:every 1:720:23:every \
    2:720:23:every 31:720:5 32:720:5 33:720:5 7:60:0 1:60:0 2:60:0
  timed "long play"
fi
