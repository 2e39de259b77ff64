#!/usr/bin/env bash
# Installs what is missing, configures and builds everything: the developer build into build/,
# with "play" the player's build into build-play/, with "asan" the sanitizer build into build-asan/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
flavour="${1:-dev}"
"$root/scripts/setup.sh" "$flavour"
dir="$root/build"
[ "$flavour" = play ] && dir="$root/build-play"
[ "$flavour" = asan ] && dir="$root/build-asan"
cmake --build "$dir" --parallel "${JOBS:-$(nproc)}"
