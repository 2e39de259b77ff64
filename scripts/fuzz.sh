#!/usr/bin/env bash
# Runs both fuzz targets at once for SECONDS each (default 60): the server's request handling and
# the table reader. With clang they are libFuzzer programs of a clang build in build-fuzz/, with
# the address and undefined-behaviour checks; without clang, the developer build's programs with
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
  probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
  if ! echo "$probe" | clang++ -x c++ -fsanitize=fuzzer - -o "$work/probe" 2>/dev/null; then
    # libFuzzer's runtime is in Debian's clang runtime package of the same version.
    major="$(clang++ -dumpversion | cut -d. -f1)"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    echo "fuzz: installing libclang-rt-$major-dev"
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "libclang-rt-$major-dev"
  fi
  dir="$root/build-fuzz"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DVILLAGE_LIBFUZZER=ON -DVILLAGE_DEBUG_PANEL=OFF >/dev/null
  fi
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
