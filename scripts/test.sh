#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (and the benchmarks in a short mode).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 300
if [ "${SKIP_BENCH:-0}" != 1 ] && [ -d "$root/build/bin" ]; then
  for bench in "$root"/build/bin/bench_*; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.05
  done
fi
