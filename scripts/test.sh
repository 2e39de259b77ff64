#!/usr/bin/env bash
# Installs what is missing, builds, runs the benchmarks in a short mode (they only print figures),
# every test, and then the long play: the autoplayer on six seeds at once, each playing the first
# 12 game hours as six sessions with 4 hours away between them (scripts/long_play.sh), each of
# which must pass.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The sources keep one form (clang-format-14, .clang-format): a file out of form fails at once.
"$root/scripts/format.sh" --check
# Every include follows the library graph (the README's layout, scripts/libraries.txt).
python3 "$root/scripts/check_includes.py"
"$root/scripts/build.sh"
# The player's build too, so the README's run command keeps building: it leaves the debug panel
# out, which no test of the developer build can see.
"$root/scripts/build.sh" play
if [ "${SKIP_BENCH:-0}" != 1 ]; then
  for bench in "$root"/build/bin/bench_*; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.05
  done
fi
# The fuzz targets, 60 s each at once.
"$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-60}"
(cd "$root/build" && ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 300)
if [ "${SKIP_LONG_PLAY:-0}" != 1 ]; then
  "$root/scripts/long_play.sh" 31 32 33 7 1 2
fi
