#!/usr/bin/env bash
# The per-gauge cost report of a run that fails is still printed and written: the run exits as a
# failed run, and out/profile.txt holds the table it printed, every called gauge and the total.
#   profile_check.sh BENCH MODULE FAILING_SCENARIO WORK
set -u
bench=$1; module=$2; scenario=$3; work=$4
rm -rf "$work" && mkdir -p "$work"
"$bench" --module "$module" --scenario "$scenario" --workdir "$work/run.work" --out "$work/out" --profile \
  >"$work/stdout" 2>"$work/stderr"
status=$?
[ $status -eq 1 ] || { echo "the failing run exited with $status, not 1"; cat "$work/stderr"; exit 1; }
[ -f "$work/out/profile.txt" ] || { echo "no profile.txt"; exit 1; }
for row in '^gauge ' '^System_Simulator ' '^EHSI ' '^all gauges ' "^bench's own "; do
  grep -q "$row" "$work/out/profile.txt" || { echo "profile.txt has no row $row:"; cat "$work/out/profile.txt"; exit 1; }
done
# The printed table is the written one, line for line.
grep -qxF -f "$work/out/profile.txt" "$work/stdout" &&
  [ "$(grep -cxF -f "$work/out/profile.txt" "$work/stdout")" -eq "$(wc -l <"$work/out/profile.txt")" ] ||
  { echo "the printed table differs from profile.txt"; exit 1; }
echo "profile of a failing run: $(wc -l <"$work/out/profile.txt") lines printed and written"
