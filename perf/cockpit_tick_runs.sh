#!/usr/bin/env bash
# What a change adds to the whole-cockpit module logic, over several side-by-side runs: each run
# measures both modules (in alternating order, so that neither always goes first) and the
# figure is the median of the runs' differences.
#   perf/cockpit_tick_runs.sh RUNS BASE.so CHANGED.so
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
[ $# -eq 3 ] || { echo "usage: $0 RUNS BASE.so CHANGED.so" >&2; exit 2; }
runs=$1; base=$2; changed=$3
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "$0: RUNS must be a positive whole number, not '$runs'" >&2; exit 2; }
added=()
for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
        line=$("$here/cockpit_tick.sh" "$base" "$changed" --benchmark_filter=module_logic 2>/dev/null | grep '^module_logic')
        a=$(echo "$line" | awk '{print $(NF - 1) + 0}')
    else
        line=$("$here/cockpit_tick.sh" "$changed" "$base" --benchmark_filter=module_logic 2>/dev/null | grep '^module_logic')
        a=$(echo "$line" | awk '{print -($(NF - 1) + 0)}')
    fi
    printf 'run %2d: added %+6.2f us   (load %s)\n' $((i + 1)) "$a" "$(cut -d' ' -f1 /proc/loadavg)"
    added+=("$a")
done
printf '%s\n' "${added[@]}" | sort -g | awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "median of %d runs: added %+.2f us\n", NR, m}'
