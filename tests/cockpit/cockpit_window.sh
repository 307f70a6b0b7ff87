#!/usr/bin/env bash
# The cockpit window flown as a user flies it, on a virtual display (Xvfb): open the overhead
# with the host's panel-window key, click the battery master with an input injector (xdotool),
# drag a power lever on the pedestal, take a screenshot once the power-up is over, close the window as a window manager does. Then:
# the window showed the electric panel (battery-only lamp) and the annunciator as the bench's own
# snapshots of that moment say; the gauges were killed, so the settings file holds the battery;
# the audio output played the cockpit's sound (the click, the power-up); the recording replays to
# the same timeline. A second, short flight has no audio device: the
# cockpit is silent and still flies, and Esc ends it.
#
#   cockpit_window.sh BENCH MODULE COCKPIT_CHECK OUT_DIR [--sounds DIR]
# Exit 77 (skipped) when Xvfb or xdotool is not installed.
set -u
bench=$1 module=$2 check=$3 dir=$4
shift 4
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (./kestova test installs xvfb and xdotool)"
    exit 77
  fi
done

rm -rf "$dir" && mkdir -p "$dir"
xvfb_pid="" bench_pid=""
cleanup() {
  [ -n "$bench_pid" ] && kill "$bench_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
die() { echo "FAILED: $*"; [ -f "$dir/flight.log" ] && sed 's/^/  cockpit: /' "$dir/flight.log"; exit 1; }

# A display of its own, on the first free number, exactly the main panel's size.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$dir/display" 2>"$dir/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
[ -s "$dir/display" ] || { cat "$dir/xvfb.log"; die "Xvfb did not start"; }
export DISPLAY=":$(head -1 "$dir/display")"
unset WAYLAND_DISPLAY

# Starts the cockpit in the background and waits for its window; sets bench_pid and window.
#   fly NAME BENCH_OPTIONS...    (output in $dir/NAME, work folder $dir/NAME/work)
fly() {
  local name=$1; shift
  "$bench" --module "$module" --cockpit --workdir "$dir/$name/work" --out "$dir/$name" "$@" >"$dir/$name.log" 2>&1 &
  bench_pid=$!
  window=$(timeout 10 xdotool search --sync --name '^Kestova cockpit' 2>/dev/null | head -1)
  [ -n "$window" ] || die "the cockpit window did not appear"
}
# The tick the window's title shows.
title_tick() { xdotool getwindowname "$window" 2>/dev/null | sed -n 's/.*tick \([0-9]*\).*/\1/p'; }
landed() {
  local status=0
  for _ in $(seq 100); do kill -0 "$bench_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$bench_pid" 2>/dev/null && die "the cockpit did not end when asked"
  wait "$bench_pid" || status=$?
  bench_pid=""
  return $status
}

# The overhead pop-up sits at window_pos 0.150 of the screen; the battery master is at (80, 160)
# of the electric panel, which the overhead places at (2, 173).
overhead_x=154 electric_x=2 electric_y=173 electric_w=177 electric_h=296
pedestal_x=242  # the throttles lie at (4, 90) of the pedestal, the first lever's grip 30 pixels in
cap_x=4 cap_y=470 cap_w=69 cap_h=236

# The machine's audio output is SDL's disk driver: a file of what was played.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/output.raw"
fly flight --record "$dir/flight.scn" --snapshot "Main Panel,Overhead" --audio "$dir/flight.wav" "$@"
xdotool mousemove 512 384 key shift+1
sleep 0.3
start=$(title_tick)
xdotool mousemove $((overhead_x + electric_x + 80)) $((electric_y + 160)) click 1
# While the power comes up: the first power lever dragged back on the pedestal (a press, moves
# over several ticks and a release), the space bar, and the pedestal closed again.
xdotool key shift+2
sleep 0.2
xdotool mousemove $((pedestal_x + 4 + 30)) $((90 + 120)) mousedown 1
for y in 170 130 100; do sleep 0.1; xdotool mousemove $((pedestal_x + 4 + 30)) $y; done
xdotool mouseup 1 key space key shift+2
# One second without power while the source changes, two of lamp test, then steady lamps.
for _ in $(seq 150); do
  now=$(title_tick)
  [ -n "$now" ] && [ "$now" -ge $((${start:-0} + 62)) ] && break
  sleep 0.1
done
"$check" screenshot "$dir/screen.png" || die "no screenshot"
"$check" close "$window"
landed || die "the cockpit ended with status $?"

grep -q '"name":"batt_switch","value":1' "$dir/flight/timeline.jsonl" || die "the click did not reach the battery master"
tr -d '\r' <"$dir/flight/work/Gauges/Kestova.ini" |
  awk '/^\[/ { s = $0 } s == "[EPCP]" && /^batt_switch=1$/ { found = 1 } END { exit !found }' || die "closing the window did not write the battery master to the settings file"
"$check" same "$dir/screen.png" $((overhead_x + electric_x)) $electric_y "$dir/flight/Overhead.png" $electric_x $electric_y \
  $electric_w $electric_h || die "the window's electric panel is not the bench's snapshot"
"$check" same "$dir/screen.png" $cap_x $cap_y "$dir/flight/Main_Panel.png" $cap_x $cap_y $cap_w $cap_h ||
  die "the window's annunciator is not the bench's snapshot"

"$check" heard "$dir/output.raw" "$dir/flight.wav" || die "the audio output did not play the cockpit's sound"
grep -q '"gauge":"Throttles","event":"drag"' "$dir/flight/timeline.jsonl" || die "the power lever was not dragged"
# The recording replays to the same timeline, and the cockpit it leaves is powered.
cat >"$dir/replay.scn" <<EOF
include flight.scn
expect main_power_state == 2
expect-icon Electric 473 1
EOF
"$bench" --module "$module" --scenario "$dir/replay.scn" --workdir "$dir/replay-work" --out "$dir/replay" "$@" \
  >"$dir/replay.log" 2>&1 || { cat "$dir/replay.log"; die "the recording does not replay"; }
diff "$dir/flight/timeline.jsonl" "$dir/replay/timeline.jsonl" >"$dir/timeline.diff" ||
  { head -20 "$dir/timeline.diff"; die "the replay's timeline differs from the flight's"; }

# No audio device: silent, flying all the same.
SDL_AUDIODRIVER=kestova-no-such-device fly silent "$@"
xdotool key --window "$window" Escape
landed || { cat "$dir/silent.log"; die "the silent cockpit ended with status $?"; }
grep -q "the cockpit is silent" "$dir/silent.log" || { cat "$dir/silent.log"; die "no word of the missing audio device"; }

echo "passed: battery master clicked at tick ${start:-?}, window and snapshots agree, $(wc -l <"$dir/flight/timeline.jsonl") timeline records replayed"
