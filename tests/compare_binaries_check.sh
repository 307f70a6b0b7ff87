#!/usr/bin/env bash
# The binary comparison must catch a difference: one var value of a run changed in the last
# digit is reported with its tick, gauge and variable, and the unchanged run passes.
#   compare_binaries_check.sh BENCH MODULE SCENARIO WORK [BENCH OPTIONS...]
set -u
bench=$1; module=$2; scenario=$3; work=$4; shift 4
name=$(basename "$scenario" .scn)
rm -rf "$work"; mkdir -p "$work/same/$name" "$work/changed/$name"
"$bench" --module "$module" --scenario "$scenario" --workdir "$work/run.work" --out "$work/run" "$@" >/dev/null 2>&1 ||
  { echo "the scenario does not run"; exit 1; }
cp "$work/run/timeline.jsonl" "$work/same/$name/timeline.jsonl"
line=$(grep -n '"kind":"var","name":"main_power_state","value":2,' "$work/run/timeline.jsonl" | head -1 | cut -d: -f1)
[ -n "$line" ] || { echo "the scenario never powers the cockpit"; exit 1; }
sed "${line}s/\"value\":2,/\"value\":2.0000000000000004,/" "$work/run/timeline.jsonl" >"$work/changed/$name/timeline.jsonl"
here=$(dirname "$0")
"$here/compare_binaries.sh" "$bench" "$module" "$work/same" "$work/cmp1" "$scenario" -- "$@" >"$work/same.log" 2>&1 ||
  { echo "identical timelines were called different:"; cat "$work/same.log"; exit 1; }
if "$here/compare_binaries.sh" "$bench" "$module" "$work/changed" "$work/cmp2" "$scenario" -- "$@" >"$work/changed.log" 2>&1; then
  echo "a changed value went unnoticed:"; cat "$work/changed.log"; exit 1
fi
grep -q "differ first at tick [0-9]*: var of main_power_state by System_Simulator" "$work/changed.log" ||
  { echo "the difference is not named:"; cat "$work/changed.log"; exit 1; }
KESTOVA_BINARY_TOLERANCE=1e-15 "$here/compare_binaries.sh" "$bench" "$module" "$work/changed" "$work/cmp3" "$scenario" -- "$@" \
  >"$work/tolerated.log" 2>&1 || { echo "a tolerance of 1e-15 did not cover a last-bit difference:"; cat "$work/tolerated.log"; exit 1; }
echo "a one-bit difference is found and named: $(grep 'differ first' "$work/changed.log")"
