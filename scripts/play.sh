#!/usr/bin/env bash
# Installs what is missing, builds the player's build (build-play/: optimised, no debug panel),
# starts the local game server and runs the game. With a display the game opens its window;
# without one it runs headless, prints a status line a game minute and quits on Ctrl-C.
# Extra arguments go to the game (for example --run-seconds 30 or --data-dir DIR).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" play
bin="$root/build-play/bin"

"$bin/village-server" &
server=$!
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true' EXIT

args=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then args+=(--headless); fi
"$bin/village-game" "${args[@]}" "$@"
