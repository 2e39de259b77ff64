#!/usr/bin/env bash
# Runs both fuzz targets at once for SECONDS each (default 60): the server's request handling and
# the table reader. With clang they are libFuzzer programs of the sanitizer build in build-asan/
# (address and undefined-behaviour checks); without clang, the developer build's programs with
# the plain mutation driver. Needs the developer build first (its Table.bytes is the table seed).
# A crash fails the run and leaves its input under build/fuzz-crashes/.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
table="$root/build/content/Assets/GameAssets/ConfigDefine/Table.bytes"
[ -f "$table" ] || { echo "fuzz: no $table; build first (scripts/build.sh)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/server" "$work/table" "$work/crashes"
cp "$root"/tests/fuzz/seeds/server/* "$work/server/"
cp "$table" "$work/table/"

if command -v clang++ >/dev/null 2>&1; then
  "$root/scripts/setup.sh" asan
  dir="$root/build-asan"
  cmake --build "$dir" --target fuzz_server fuzz_table --parallel "${JOBS:-$(nproc)}"
  bin="$dir/bin"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1
           -artifact_prefix="$work/crashes/")
  export ASAN_OPTIONS=detect_leaks=0
else
  bin="$root/build/bin"
  options=(-max_total_time="$seconds")
fi

echo "== fuzz_server and fuzz_table, ${seconds} s each"
(cd "$work/crashes" && "$bin/fuzz_server" "${options[@]}" "$work/server" >"$work/server.log" 2>&1) &
server=$!
(cd "$work/crashes" && "$bin/fuzz_table" "${options[@]}" -max_len=4194304 "$work/table" >"$work/table.log" 2>&1) &
tablepid=$!
status=0
wait "$server" || status=1
wait "$tablepid" || status=1
tail -n 3 "$work/server.log" "$work/table.log"
if [ "$status" -ne 0 ]; then
  mkdir -p "$root/build/fuzz-crashes"
  cp -r "$work/crashes/." "$work/server.log" "$work/table.log" "$root/build/fuzz-crashes/"
  echo "fuzz: a target failed; inputs and logs in build/fuzz-crashes/" >&2
fi
exit "$status"
