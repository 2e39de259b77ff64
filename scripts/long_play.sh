#!/usr/bin/env bash
# Plays the game's first half day on several seeds at once with the player's build: 12 game hours
# each, as six sessions with 4 hours away between them. Each run must pass; what it prints (its
# summary, the windows it never opened, the features it never used) is shown, and its report is
# kept in build/long-play/.
# Usage: scripts/long_play.sh [SEED...]   (default seeds 31 32 33; GAME_MINUTES, RESTARTS, AWAY_MINUTES)
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
player="$root/build-play/bin/village-autoplay"
[ -x "$player" ] || player="$root/build/bin/village-autoplay"
out="$root/build/long-play"
mkdir -p "$out"
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(31 32 33)
pids=()
start=$(date +%s)
for seed in "${seeds[@]}"; do
  "$player" --game-minutes "${GAME_MINUTES:-720}" --restarts "${RESTARTS:-5}" --away-minutes "${AWAY_MINUTES:-240}" \
    --seed "$seed" --report "$out/seed-$seed.json" >"$out/seed-$seed.txt" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!seeds[@]}"; do
  if wait "${pids[$i]}"; then verdict=passed; else verdict=FAILED; failed=1; fi
  echo "== long play, seed ${seeds[$i]}: $verdict"
  cat "$out/seed-${seeds[$i]}.txt"
done
echo "== long play: ${#seeds[@]} runs in $(( $(date +%s) - start )) s"
exit $failed
