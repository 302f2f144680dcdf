#!/usr/bin/env bash
# CPU of the game in a window, under Xvfb (where SDL's accelerated renderer is OpenGL in
# software): the idle home screen, the idle level map and the game screen with the countdown
# running. Each figure is the whole process's CPU (all its threads, the software GL's
# included) as a share of one core, over 10 s of the countdown and 20 s of an idle screen,
# the median of 5 runs.
#
#   bench/window-cpu.sh [BRINDLE ...]      (default: build-release/brindle)
#
# Several programs (a build before and after a change) are measured side by side, their
# runs interleaved so that the machine's load falls on all of them alike.
# Environment: SECONDS_PER_RUN (10, the countdown), IDLE_SECONDS (20), RUNS (5),
# CASES ("home map game").
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${SECONDS_PER_RUN:-10}
idle_seconds=${IDLE_SECONDS:-20}
runs=${RUNS:-5}
cases=${CASES:-home map game}
bins=("$@")
[ ${#bins[@]} -gt 0 ] || bins=("$here/build-release/brindle")
for b in "${bins[@]}"; do
  [ -x "$b" ] || { echo "window-cpu: no program at $b" >&2; exit 1; }
done
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || {
  echo "window-cpu: needs Xvfb and xdotool (scripts/setup.sh installs them)" >&2
  exit 1
}

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own.
display=
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "window-cpu: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# Played past the first levels' lessons, so that the countdown runs on its own.
resources_of() { local d; d=$(dirname "$1")/resources; [ -d "$d" ] && echo "--resources $d"; }
seed_data="$work/seed"
mkdir -p "$seed_data"
# shellcheck disable=SC2046
"${bins[0]}" --headless --autoplay 6 --seed 7 --now 2027-01-02T10:00:00 --data-dir "$seed_data" \
  $(resources_of "${bins[0]}") >/dev/null 2>&1

# CPU time of all the process's threads so far (user and system), in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Where a canvas point (design pixels, 1080 x 1920, y down) lies in the window, on the screen.
click_canvas() {
  local wid= x y w h
  for _ in $(seq 50); do
    wid=$(xdotool search --pid "$game_pid" --onlyvisible 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.2
  done
  [ -n "$wid" ] || { echo "window-cpu: the game's window did not show" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  w=$WIDTH h=$HEIGHT x=$X y=$Y
  awk -v cx="$1" -v cy="$2" -v x="$x" -v y="$y" -v w="$w" -v h="$h" 'BEGIN {
    s = w / 1080; if (h / 1920 < s) s = h / 1920
    printf "%d %d\n", x + (w - 1080 * s) / 2 + cx * s, y + (h - 1920 * s) / 2 + cy * s }' |
    { read -r px py; xdotool mousemove "$px" "$py" click 1; }
}

# One run: start the game in a window, bring it to the case's screen, measure.
measure() {
  local bin=$1 case=$2 data="$work/run" t0 t1
  rm -rf "$data"
  cp -r "$seed_data" "$data"
  # shellcheck disable=SC2046
  "$bin" --data-dir "$data" --seed 7 --now 2027-01-02T10:05:00 $(resources_of "$bin") >/dev/null 2>&1 &
  game_pid=$!
  sleep 4                          # loading; the daily reward comes up over home
  click_canvas 224 738; sleep 3    # collect it: home is left
  case $case in
    map) click_canvas 110 110; sleep 1.5; click_canvas 540 1160; sleep 2 ;;  # settings, level map
    game) click_canvas 540 1406; sleep 2 ;;  # play: the level starts, its countdown runs
  esac
  # Ticks are 10 ms: the idle screens are measured longer.
  local s=$seconds
  [ "$case" = game ] || s=$idle_seconds
  t0=$(ticks "$game_pid")
  sleep "$s"
  t1=$(ticks "$game_pid")
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
  awk -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" -v s="$s" 'BEGIN { printf "%.2f\n", 100 * (b - a) / hz / s }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-6s' case
for b in "${bins[@]}"; do printf '  %s' "$b"; done
printf '\n'
for c in $cases; do
  declare -A results=()
  for _ in $(seq "$runs"); do
    for i in "${!bins[@]}"; do results[$i]+="$(measure "${bins[$i]}" "$c") "; done
  done
  printf '%-6s' "$c"
  for i in "${!bins[@]}"; do
    # shellcheck disable=SC2086
    printf '  %s %% of a core (runs: %s)' "$(printf '%s\n' ${results[$i]} | median)" "${results[$i]% }"
  done
  printf '\n'
  unset results
done
