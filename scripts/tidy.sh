#!/usr/bin/env bash
# clang-tidy with the checks of .clang-tidy (faults only: use after move, dangling handles and the
# other bugprone checks) over every compiled source, through the sanitizer build's compile
# database (configured by scripts/configure.sh asan, built first so its precompiled headers are
# there). Any finding fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$root/build-asan"
[ -f "$dir/compile_commands.json" ] || { echo "tidy: no $dir/compile_commands.json; run scripts/build.sh asan" >&2; exit 2; }
tidy="$(command -v clang-tidy-14 || command -v clang-tidy)"
runner="$(command -v run-clang-tidy-14 || command -v run-clang-tidy)"
echo "== clang-tidy ($("$tidy" --version | grep -o 'version [0-9.]*'))"
# Only the project's own headers are checked beside each source.
"$runner" -clang-tidy-binary "$tidy" -p "$dir" -quiet -j "${JOBS:-$(nproc)}" \
  -header-filter="^$root/(app|commerce|competitions|config|daily|engine|framework|player|server|supervisors|talk|tests|tools|village)/" \
  "^$root/(app|commerce|competitions|config|daily|engine|framework|player|server|supervisors|talk|tests|tools|village)/" \
  >"$dir/tidy.log" 2>&1 || { grep -E 'warning:|error:' "$dir/tidy.log" | sort -u | head -n 100; echo "tidy: findings above (whole log: $dir/tidy.log)" >&2; exit 1; }
echo "tidy: no findings"
