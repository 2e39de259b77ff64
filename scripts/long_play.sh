#!/usr/bin/env bash
# Plays the game with the player's build, several runs at once; each run must pass. What a run
# prints (its summary, the windows it never opened, the features it never used) is shown, and its
# report is kept in build/long-play/.
# Usage: scripts/long_play.sh [RUN...]
#   RUN is SEED[:GAME_MINUTES[:RESTARTS[:every]]]: the seed, the game minutes in all (720, the
#   first half day), the restarts among them (5), each after AWAY_MINUTES away (240); "every"
#   makes the run fail unless it used every feature a player has, opened every window but
#   those the tables keep from players, and its server's statistics store counted every ad and
#   module statistic those features post (for runs whose sessions span days).
#   Default runs: 31 32 33.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
player="$root/build-play/bin/village-autoplay"
[ -x "$player" ] || player="$root/build/bin/village-autoplay"
out="$root/build/long-play"
mkdir -p "$out"
runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=(31 32 33)
names=()
start=$(date +%s)
for run in "${runs[@]}"; do
  IFS=: read -r seed minutes restarts every <<<"$run"
  minutes="${minutes:-720}"
  restarts="${restarts:-5}"
  name="seed-$seed-${minutes}m-${restarts}r${every:+-$every}"
  args=(--game-minutes "$minutes" --restarts "$restarts" --away-minutes "${AWAY_MINUTES:-240}" --seed "$seed"
    --report "$out/$name.json")
  [ "${every:-}" = every ] && args+=(--every-feature)
  rm -f "$out/$name.rc"
  # Each run leaves its exit status in a file: a shell waiting on many children at once may have
  # reaped one before it is asked for it.
  ("$player" "${args[@]}" >"$out/$name.txt" 2>&1; echo $? >"$out/$name.rc") &
  names+=("$name")
done
wait
failed=0
for i in "${!runs[@]}"; do
  if [ "$(cat "$out/${names[$i]}.rc" 2>/dev/null)" = 0 ]; then verdict=passed; else verdict=FAILED; failed=1; fi
  echo "== long play, ${names[$i]}: $verdict"
  grep -v '^\[W\]' "$out/${names[$i]}.txt"
done
echo "== long play: ${#runs[@]} runs in $(($(date +%s) - start)) s"
exit $failed
