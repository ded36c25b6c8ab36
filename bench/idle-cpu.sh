#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Idle processor time and start-up time of the real program in a real window
# under Xvfb, each beside a yardstick in the same run.
#
# Idle: the share of one core the program uses while nobody touches anything,
# read from /proc/PID/stat (user + system time of all its threads) over
# SPAN seconds after WARM seconds of warm-up, on the title screen and on an
# untouched game field (reached with xdotool: "New Game", then "< Ok >" on
# the setup screen, then the fly-in), against bench/sdl-reference, a program
# that opens the same window and only waits in SDL_WaitEvent.
# Start-up: from the launch to the first frame put on the window (noted by
# the first-frame-probe library, loaded with LD_PRELOAD), against
# sdl-reference, which opens a window and presents one frame.
# Beside them, a bare waker: a program that only sleeps 60 ms at a time,
# as the game's beat would without any work. Every figure is the median of
# RUNS runs. The program runs silent (--nosound) with its settings in a
# scratch folder, at the picture scale a size names: 3840x2160@2 shows a
# 1920x1080 picture at 200 %, and the clicks land by that scale; a size
# without one shows the picture as large as the screen.
#
#   bench/idle-cpu.sh BUILD_DIR [PROGRAM]
#
# BUILD_DIR is a build with the benchmarks (TIDEREACH_BENCH=ON); PROGRAM
# defaults to BUILD_DIR/bin/tidereach (another build's program may be named
# to compare two versions with the same yardsticks). Environment: RUNS (5),
# WARM (3), SPAN (10), SIZES ("800x600 1024x768 1920x1080 3840x2160@2"), STARTS (RUNS,
# launches measured for the start-up at the first size; RUNS=0 STARTS=9
# measures the start-up alone), DISPLAY_NUMBER (97).
# Needs xvfb and xdotool (apt-get install xvfb xdotool).
set -euo pipefail

build=${1:?usage: bench/idle-cpu.sh BUILD_DIR [PROGRAM]}
program=${2:-$build/bin/tidereach}
reference=$build/bench/sdl-reference
probe=$build/bench/libfirst-frame-probe.so
runs=${RUNS:-5}
warm=${WARM:-3}
span=${SPAN:-10}
sizes=${SIZES:-800x600 1024x768 1920x1080 3840x2160@2}
starts=${STARTS:-$runs}
display=:${DISPLAY_NUMBER:-97}

for f in "$program" "$reference" "$probe"; do
  [ -e "$f" ] || { echo "idle-cpu: $f is missing (build with TIDEREACH_BENCH=ON)" >&2; exit 2; }
done
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "idle-cpu: $tool is missing (apt-get install xvfb xdotool)" >&2; exit 2; }
done

xvfb=""
app=""
log=$(mktemp) # what the program last launched said on standard error
home=$(mktemp -d) # the program's settings, fresh for each launch
cleanup() {
  rm -f "$log"
  rm -rf "$home"
  [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  return 0
}
trap cleanup EXIT

now_ns() { date +%s%N; }

# Nanoseconds process $1 has run so far, all its threads together (the
# scheduler's own count: the clock ticks of /proc/PID/stat are too coarse
# for a program that sleeps).
cpu_ns() {
  local total=0 ns _
  for f in /proc/"$1"/task/*/schedstat; do
    read -r ns _ <"$f" 2>/dev/null || continue
    total=$((total + ns))
  done
  echo "$total"
}

# Percent of one core that process $1 used over SPAN seconds after WARM.
idle_percent() {
  sleep "$warm"
  local c0 t0 c1 t1
  c0=$(cpu_ns "$1")
  t0=$(now_ns)
  sleep "$span"
  c1=$(cpu_ns "$1")
  t1=$(now_ns)
  awk -v c="$((c1 - c0))" -v ns="$((t1 - t0))" 'BEGIN { printf "%.3f", 100 * c / ns }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

start_display() {
  # No reset when the last client goes: a program started meanwhile would fail.
  Xvfb "$display" -screen 0 "${1}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "idle-cpu: Xvfb did not start on $display" >&2
  exit 1
}

stop_display() {
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
}

launch() {
  DISPLAY=$display "$@" >/dev/null 2>"$log" &
  app=$!
}

# The program, silent, with settings of its own that no run keeps.
launch_game() {
  rm -rf "${home:?}"/*
  mkdir -p "$home/config" "$home/data"
  launch env XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" "$program" --nosound --scale "$scale"
}

stop_app() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
}

# Waits until a window of the program is mapped on the display.
wait_window() {
  for _ in $(seq 400); do
    DISPLAY=$display xdotool search --onlyvisible --pid "$app" >/dev/null 2>&1 && return 0
    kill -0 "$app" 2>/dev/null || break
    sleep 0.05
  done
  echo "idle-cpu: no window from $*" >&2
  cat "$log" >&2
  exit 1
}

click() {
  DISPLAY=$display xdotool mousemove "$1" "$2"
  sleep 0.1
  DISPLAY=$display xdotool click 1
}

# Milliseconds from the launch of "$@" to its first presented frame.
first_frame_ms() {
  local mark t0 t1
  mark=$(mktemp)
  rm -f "$mark"
  t0=$(now_ns)
  DISPLAY=$display TIDEREACH_FIRST_FRAME=$mark LD_PRELOAD=$probe "$@" >/dev/null 2>&1 &
  app=$!
  for _ in $(seq 400); do
    [ -s "$mark" ] && break
    sleep 0.01
  done
  stop_app
  if [ ! -s "$mark" ]; then
    echo "idle-cpu: no frame from $*" >&2
    return 1
  fi
  t1=$(cat "$mark")
  rm -f "$mark"
  awk -v ns="$((t1 - t0))" 'BEGIN { printf "%.1f", ns / 1e6 }'
}

echo "idle processor time, % of one core (median of $runs runs, ${span} s each after ${warm} s)"
echo "program: $program"
printf "%-14s %10s %10s %10s %10s\n" size reference waker title field
first=1
for entry in $sizes; do
  size=${entry%@*}
  scale=1
  [ "$entry" != "$size" ] && scale=${entry#*@}
  w=${size%x*}
  h=${size#*x}
  start_display "$size"
  # Where "New Game" of the title and "< Ok >" of the setup stand on the
  # picture (the windows' layout in game/Layout.h: centred, 64-pixel
  # tiles), then on the screen: the picture scaled from the top left.
  pw=$((w / scale))
  ph=$((h / scale))
  new_x=$((((pw - 256) / 2 + 128) * scale))
  new_y=$((((ph - 384) / 2 + 56) * scale))
  # The setup window starts where the title's does while it fits beside the
  # lighthouse (SetupWindowOrigin), never left of centre.
  setup_x=$(((pw - 256) / 2))
  [ "$setup_x" -gt $((pw - 512 - 20)) ] && setup_x=$((pw - 512 - 20))
  [ "$setup_x" -lt $(((pw - 512) / 2)) ] && setup_x=$(((pw - 512) / 2))
  ok_x=$(((setup_x + 285) * scale))
  ok_y=$((((ph - 384) / 2 - 64 + 430) * scale))
  ref=() waker=() title=() field=()
  for _ in $(seq "$runs"); do
    launch "$reference"
    wait_window "$reference"
    ref+=("$(idle_percent "$app")")
    stop_app

    launch python3 -c 'import time
while True: time.sleep(0.06)'
    waker+=("$(idle_percent "$app")")
    stop_app

    launch_game
    wait_window "$program"
    title+=("$(idle_percent "$app")")
    stop_app

    launch_game
    wait_window "$program"
    sleep 0.5
    click "$new_x" "$new_y"
    sleep 0.5
    click "$ok_x" "$ok_y"
    sleep 2.5 # the fly-in: 31 frames of 60 ms
    field+=("$(idle_percent "$app")")
    stop_app
  done
  if [ "$runs" -gt 0 ]; then
    printf "%-14s %10s %10s %10s %10s\n" "$entry" "$(printf '%s\n' "${ref[@]}" | median)" \
      "$(printf '%s\n' "${waker[@]}" | median)" "$(printf '%s\n' "${title[@]}" | median)" \
      "$(printf '%s\n' "${field[@]}" | median)"
  fi
  if [ "$first" = 1 ]; then
    first=0
    game_ms=() ref_ms=()
    for _ in $(seq "$starts"); do
      ref_ms+=("$(first_frame_ms "$reference")")
      game_ms+=("$(first_frame_ms "$program")")
    done
    start_size=$size
  fi
  stop_display
done

game_start=$(printf '%s\n' "${game_ms[@]}" | median)
ref_start=$(printf '%s\n' "${ref_ms[@]}" | median)
echo
echo "start-up to the first presented frame at $start_size (median of $starts launches):"
awk -v g="$game_start" -v r="$ref_start" \
  'BEGIN { printf "  program %.1f ms, sdl-reference %.1f ms, ratio %.2f\n", g, r, (r > 0 ? g / r : 0) }'
