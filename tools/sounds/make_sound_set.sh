#!/usr/bin/env bash
# Writes the cockpit's generated sound set: one PCM WAV file "Sound/zK37_<name>.wav" for each of
# the 186 files the cockpit loads, each as long as its buffer (the length in the sound catalogue).
# Spoken lines come from voice_lines.txt through espeak-ng; clicks, hums, chimes, the APU and the
# fans are synthesised with sox. Recorded sounds can replace any file: see docs/sounds.md.
#
#   tools/sounds/make_sound_set.sh OUTPUT_DIR     (writes OUTPUT_DIR/Sound/*.wav)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:?usage: make_sound_set.sh OUTPUT_DIR}
catalogue="$root/sound/sound_catalogue.def"
lines="$here/voice_lines.txt"
mkdir -p "$out/Sound"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export RATE=22050 LINES="$lines" WORK="$work" OUT="$out/Sound"

# synth NAME SECONDS: the sounds that are not speech.
synth() {
  local name=$1 t=$2 f="$OUT/zK37_$1.wav"
  local s16=(-n -r "$RATE" -c 1 -b 16) s8=(-n -r "$RATE" -c 1 -b 8)
  case "$name" in
    # Clicks: 8-bit, like the sounds of older panels; a short filtered burst and silence.
    Switch_Flip) sox -V1 "${s8[@]}" "$f" synth 0.010 whitenoise fade q 0 0.010 0.009 bandpass 2600 1800 gain -2 pad 0.002 0 ;;
    Switch_Push) sox -V1 "${s8[@]}" "$f" synth 0.014 whitenoise fade q 0 0.014 0.012 bandpass 1400 900 gain -4 pad 0.002 0 ;;
    Switch_Turn) sox -V1 "${s8[@]}" "$f" synth 0.006 whitenoise bandpass 3500 2000 pad 0 0.018 repeat 1 gain -3 ;;
    # Ventilation fans: a broad low rush; the on and off sounds spool up and down.
    Overhead_Ventilation) sox -V1 "${s16[@]}" "$f" synth "$t" brownnoise lowpass 900 gain -10 ;;
    Overhead_Ventilation_On) sox -V1 "${s16[@]}" "$f" synth "$t" brownnoise lowpass 900 gain -10 fade t 2.0 ;;
    Overhead_Ventilation_Off) sox -V1 "${s16[@]}" "$f" synth "$t" brownnoise lowpass 900 gain -10 fade t 0 "$t" 2.2 ;;
    # APU: a turbine whine over a rush; start winds up, shut-down winds down.
    APU_1) sox -V1 "${s16[@]}" "$f" synth "$t" brownnoise synth "$t" sine mix 1150 gain -12 ;;
    APU_2) sox -V1 "${s16[@]}" "$f" synth "$t" brownnoise synth "$t" sine mix 1150-150 gain -12 fade t 0 "$t" 4.5 ;;
    APU_3) sox -V1 "${s16[@]}" "$f" synth "$t" brownnoise synth "$t" sine mix 150-1150 gain -12 fade t 3.0 ;;
    # Avionics: a 400 Hz hum (a whole number of cycles, so the loop joins cleanly).
    System_1) sox -V1 "${s16[@]}" "$f" synth "$t" sine 400 synth "$t" sine mix 800 gain -24 ;;
    System_2) sox -V1 "${s16[@]}" "$f" synth "$t" sine 400-60 gain -20 fade t 0 "$t" 0.9 ;;
    System_3) sox -V1 "${s16[@]}" "$f" synth "$t" sine 60-400 gain -20 fade t 0.6 ;;
    Radio_Noise) sox -V1 "${s16[@]}" "$f" synth "$t" whitenoise bandpass 1600 1200 gain -16 ;;
    Sign) sox -V1 "${s16[@]}" "$f" synth 0.7 pluck 1046 gain -6 pad 0 0.1 ;;
    Alert_Level_1) sox -V1 "${s16[@]}" "$f" synth 0.7 pluck 880 gain -4 pad 0 0.1 ;;
    Alert_Level_2) sox -V1 "${s16[@]}" "$f" synth 0.75 pluck 988 pad 0 0.05 synth 0.75 pluck 784 gain -4 ;;
    Alert_Level_3) sox -V1 "${s16[@]}" "$f" synth 0.22 square 700 gain -18 pad 0 0.22 repeat 4 ;;
    *) echo "make_sound_set: no recipe for $name" >&2; return 1 ;;
  esac
  # Exactly the buffer's length.
  sox -V1 "$f" "$WORK/$name.fit.wav" pad 0 "$t" trim 0 "$t" && mv "$WORK/$name.fit.wav" "$f"
}

# say VOICE SPEED TEXT OUT: espeak-ng without its leading and trailing silence.
say() {
  espeak-ng -v "$1" -s "$2" -w "$4.espeak.wav" "$3"
  sox -V1 "$4.espeak.wav" "$4" silence 1 0.01 1% reverse silence 1 0.01 1% reverse
}

# speak NAME SECONDS VOICE TEXT: a spoken line, sped up until it fits its length.
speak() {
  local name=$1 t=$2 voice=$3 text=$4 f="$OUT/zK37_$1.wav" v speed=190 d raw="$WORK/$1.raw.wav"
  case "$voice" in
    fo) v=en-gb+m3 ;;
    crew) v=en-gb-scotland+m1 ;;
    gpws) v=en-us+f2 ;;
    *) echo "make_sound_set: unknown voice $voice" >&2; return 1 ;;
  esac
  say "$v" "$speed" "$text" "$raw"
  d=$(soxi -D "$raw")
  if awk -v d="$d" -v t="$t" 'BEGIN{exit !(d > 0.92*t - 0.04)}'; then
    speed=$(awk -v d="$d" -v t="$t" -v s="$speed" 'BEGIN{n=int(s*d/(0.9*t-0.04))+1; if(n>400)n=400; print n}')
    say "$v" "$speed" "$text" "$raw"
    d=$(soxi -D "$raw")
    if awk -v d="$d" -v t="$t" 'BEGIN{exit !(d > t - 0.04)}'; then
      echo "make_sound_set: $name: the line needs ${d}s of its ${t}s even at $speed words a minute; shorten it" >&2
    fi
  fi
  sox -V1 "$raw" -r "$RATE" -c 1 -b 16 "$f" pad 0.04 "$t" trim 0 "$t"
}

make_one() {
  local name=$1 tenths=$2 t line
  t=$(awk -v n="$tenths" 'BEGIN{printf "%.1f", n/10}')
  line=$(grep -m1 "^$name|" "$LINES" || true)
  if [ -n "$line" ]; then
    IFS='|' read -r _ voice text <<<"$line"
    speak "$name" "$t" "$voice" "$text"
  else
    synth "$name" "$t"
  fi
}
export -f synth say speak make_one

# Every distinct file of the catalogue with its length.
sed -n 's/^KESTOVA_SOUND([A-Za-z0-9_]*, "\([A-Za-z0-9_]*\)", \([0-9]*\),.*/\1 \2/p' "$catalogue" | sort -u -k1,1 \
  | xargs -P 4 -n 2 bash -c 'make_one "$0" "$1"'

count=$(find "$OUT" -name 'zK37_*.wav' | wc -l)
[ "$count" -eq 186 ] || { echo "make_sound_set: wrote $count files, expected 186" >&2; exit 1; }
echo "make_sound_set: 186 files in $OUT"
