#!/usr/bin/env bash
# Configures a build folder (no packages installed here; setup.sh does that first):
#   dev   build/       the developer build: the debug panel, the tests and benchmarks
#   play  build-play/  the player's build: optimised, no debug panel, no tests
#   asan  build-asan/  clang with the address and undefined-behaviour checks: the tests, the
#                      autoplayer and the fuzz targets as libFuzzer programs
# A second argument names another folder. An existing developer or sanitizer folder is reused as
# it is; the player's folder is configured again each time so that an old cache never brings the
# panel back. VILLAGE_WERROR=ON (the test command sets it) turns warnings into errors in every
# flavour, an existing folder included; unset, an existing folder keeps what it has.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
flavour="${1:-dev}"
werror="${VILLAGE_WERROR:-}"
# An existing folder: reconfigured only when asked for another warnings setting.
reuse() {
  [ -f "$1/build.ninja" ] || return 1
  if [ -n "$werror" ] && ! grep -q "^VILLAGE_WERROR:BOOL=$werror\$" "$1/CMakeCache.txt"; then
    cmake -B "$1" -DVILLAGE_WERROR="$werror" >/dev/null
  fi
}
case "$flavour" in
  dev)
    dir="${2:-$root/build}"
    reuse "$dir" && exit 0
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DVILLAGE_WERROR="${werror:-OFF}"
    ;;
  play)
    dir="${2:-$root/build-play}"
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVILLAGE_DEBUG_PANEL=OFF \
      -DVILLAGE_BUILD_TESTS=OFF -DVILLAGE_WERROR="${werror:-OFF}" >/dev/null
    ;;
  asan)
    dir="${2:-$root/build-asan}"
    reuse "$dir" && exit 0
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DVILLAGE_SANITIZE=ON -DVILLAGE_LIBFUZZER=ON -DVILLAGE_WERROR="${werror:-OFF}" >/dev/null
    ;;
  *)
    echo "usage: configure.sh [dev|play|asan] [DIR]" >&2
    exit 2
    ;;
esac
