#!/usr/bin/env bash
# The sanitizer build (build-asan/: clang with the address and undefined-behaviour checks, so it
# also keeps the game compiling with clang) runs the tests and two game hours of the autoplayer;
# a fault either check finds fails the run.
#   scripts/sanitize.sh [GAME_MINUTES]   (default 120)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
minutes="${1:-120}"
"$root/scripts/build.sh" asan
dir="$root/build-asan"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
echo "== sanitizer build: the tests"
(cd "$dir" && ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 900)
echo "== sanitizer build: the autoplayer, $minutes game minutes"
"$dir/bin/village-autoplay" --game-minutes "$minutes" --seed 41 --data-dir "$dir/autoplay-data" \
  --report "$dir/autoplay.json" >"$dir/autoplay.txt" 2>&1 || { cat "$dir/autoplay.txt"; exit 1; }
tail -n 5 "$dir/autoplay.txt"
