#!/usr/bin/env bash
# Installs what is missing, configures and builds everything: the developer build into build/, or
# with "play" the player's build into build-play/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
flavour="${1:-dev}"
"$root/scripts/setup.sh" "$flavour"
dir="$root/build"
[ "$flavour" = play ] && dir="$root/build-play"
cmake --build "$dir" --parallel "${JOBS:-$(nproc)}"
