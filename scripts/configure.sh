#!/usr/bin/env bash
# Configures a build folder (no packages installed here; setup.sh does that first):
#   dev   build/       the developer build: the debug panel, the tests and benchmarks
#   play  build-play/  the player's build: optimised, no debug panel, no tests
# A second argument names another folder. An existing developer folder is reused as it is; the
# player's folder is configured again each time so that an old cache never brings the panel back.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
flavour="${1:-dev}"
case "$flavour" in
  dev)
    dir="${2:-$root/build}"
    [ -f "$dir/build.ninja" ] && exit 0
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
    ;;
  play)
    dir="${2:-$root/build-play}"
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVILLAGE_DEBUG_PANEL=OFF \
      -DVILLAGE_BUILD_TESTS=OFF >/dev/null
    ;;
  *)
    echo "usage: configure.sh [dev|play] [DIR]" >&2
    exit 2
    ;;
esac
