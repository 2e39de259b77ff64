#!/usr/bin/env bash
# Measures the game in a window on a virtual X display, and headless, against its own local
# server (not used by the tests; installs Xvfb and perf when they are missing):
#   - exec to the first frame shown (the first SDL_RenderPresent) and exec to the game scene (the
#     "GameScene  Enter" log line), both from the kernel's and perf's own timestamps;
#   - the CPU the village costs once it has settled with nobody touching it (all threads, in cores).
# Usage: scripts/measure_window.sh [BIN_DIR] [RUNS] [IDLE_SECONDS]
#   BIN_DIR defaults to build/bin; every run starts from a fresh data folder (a first launch).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$(cd "${1:-$root/build/bin}" && pwd)"
runs="${2:-5}"
idle="${3:-30}"
settle=15  # seconds after the game scene before the idle CPU is read

missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v perf >/dev/null || missing+=(linux-perf)
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  perf probe -q -d 'probe_village_measure:*' 2>/dev/null || true
  perf probe -q -d 'probe_sdl_measure:*' 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=":$((200 + RANDOM % 300))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
"$bin/village-server" --port 0 --data-dir "$work/server" >"$work/server.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do grep -q listening "$work/server.out" 2>/dev/null && break; sleep 0.1; done
port="$(grep -o '[0-9]*$' "$work/server.out")"

# The log line and the frame shown, seen by uprobes.
info="$(nm "$bin/village-game" | awk '$2 == "T" && $3 ~ /^_ZN6engine3Log4InfoESt17basic_string_view/ && !n++ {print $3}')"
sdl="$(ldd "$bin/village-game" | awk '/libSDL2-2.0.so/ && !n++ {print $3}')"
perf probe -q -x "$bin/village-game" --add "probe_village_measure:info=$info msg=+0(%si):string"
perf probe -q -x "$sdl" --add "probe_sdl_measure:present=SDL_RenderPresent"

# One launch: prints "first_frame_s game_scene_s idle_cores" ("-" for what it does not have).
launch() {
  local mode="$1" data="$work/game-$RANDOM" out="$work/perf-$RANDOM.data" extra=()
  [ "$mode" = headless ] && extra=(--headless)
  DISPLAY="$display" SDL_AUDIODRIVER=dummy perf record -q -o "$out" \
    -e sched:sched_process_exec -e probe_village_measure:info -e probe_sdl_measure:present -- \
    "$bin/village-game" "${extra[@]}" --data-dir "$data" --server "http://127.0.0.1:$port" >/dev/null 2>&1 &
  local recorder=$!
  local game=""
  for _ in $(seq 400); do
    game="$(pgrep -P "$recorder" -x village-game || true)"
    [ -n "$game" ] && break
    sleep 0.05
  done
  if [ -z "$game" ]; then
    echo "- - - (the game did not start)"
    kill "$recorder" 2>/dev/null || true
    return 0
  fi
  for _ in $(seq 300); do grep -qs "GameScene  Enter" "$data"/Log/*.txt && break; sleep 0.1; done
  sleep "$settle"
  local ticks0 ticks1
  ticks0="$(awk '{print $14 + $15}' "/proc/$game/stat")"
  sleep "$idle"
  ticks1="$(awk '{print $14 + $15}' "/proc/$game/stat")"
  kill -INT "$game"
  wait "$recorder" || true
  perf script -i "$out" -F time,event,trace 2>/dev/null | awk -v ticks="$((ticks1 - ticks0))" \
    -v hz="$(getconf CLK_TCK)" -v secs="$idle" '
      /sched_process_exec/ && !exec { exec = $1 + 0 }
      /present/ && !frame { frame = $1 + 0 }
      /GameScene  Enter/ && !scene { scene = $1 + 0 }
      END {
        printf "%s %s %.4f\n", frame ? sprintf("%.3f", frame - exec) : "-",
          scene ? sprintf("%.3f", scene - exec) : "-", ticks / hz / secs
      }'
}

for mode in window headless; do
  echo "$mode: first_frame_s game_scene_s idle_cores (one line per run, fresh data folder)"
  for _ in $(seq "$runs"); do launch "$mode"; done
done
