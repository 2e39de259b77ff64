#!/usr/bin/env bash
# The sanitizer build (build-asan/: clang with the address and undefined-behaviour checks, so it
# also keeps the game compiling with clang) runs the tests and two game hours of the autoplayer at
# once (the autoplayer is one process, the tests take the other cores); a fault either check finds
# fails the run.
#   scripts/sanitize.sh [GAME_MINUTES]   (default 120)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
minutes="${1:-120}"
"$root/scripts/build.sh" asan
dir="$root/build-asan"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
start=$(date +%s)
rm -rf "$dir/autoplay-data" "$dir/autoplay.rc"
("$dir/bin/village-autoplay" --game-minutes "$minutes" --seed 41 --data-dir "$dir/autoplay-data" \
  --report "$dir/autoplay.json" >"$dir/autoplay.txt" 2>&1; echo $? >"$dir/autoplay.rc") &
echo "== sanitizer build: the tests (the autoplayer plays $minutes game minutes meanwhile)"
tests=0
(cd "$dir" && ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 900) || tests=1
wait
echo "== sanitizer build: the autoplayer, $minutes game minutes ($(($(date +%s) - start)) s for both)"
if [ "$(cat "$dir/autoplay.rc" 2>/dev/null)" != 0 ]; then
  cat "$dir/autoplay.txt"
  echo "sanitize: the autoplayer failed" >&2
  exit 1
fi
grep -v '^\[W\]' "$dir/autoplay.txt" | tail -n 5
[ "$tests" = 0 ] || { echo "sanitize: tests failed" >&2; exit 1; }
