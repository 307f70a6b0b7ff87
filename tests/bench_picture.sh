#!/usr/bin/env bash
# The bench's picture of the EHSI after the power-up scenario (the .so loaded as the simulator
# loads it, drawn at every pre-draw, written at kill) must be the reference frame that
# efis-picture draws in-process from the same cockpit state, byte for byte, and not black.
#   bench_picture.sh BENCH MODULE EFIS_PICTURE PICTURE_COMPARE SCENARIO OUT
set -euo pipefail
bench=$1 module=$2 efis_picture=$3 compare=$4 scenario=$5 out=$6
rm -rf "$out" && mkdir -p "$out"
"$bench" --module "$module" --scenario "$scenario" --workdir "$out/work" --out "$out" --canvas-png "$out" >/dev/null
"$efis_picture" "$out/reference.png" rose
result=$("$compare" "$out/ehsi.png" "$out/reference.png" 1.0 0)
echo "$result"
case "$result" in *" of 0 drawn pixels"*) echo "the EHSI picture is black"; exit 1 ;; esac
cmp "$out/ehsi.png" "$out/reference.png"
