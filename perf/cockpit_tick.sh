#!/usr/bin/env bash
# What a change adds to the whole-cockpit tick: measures a base module (for example main's
# Kestova.so, where the change's gauges are still stubs) and a changed one side by side in one run,
# and prints each figure's medians and their difference.
#   perf/cockpit_tick.sh BASE.so CHANGED.so [benchmark flags]
# The two modules' repetitions are interleaved in random order, each on a freshly loaded cockpit:
# measured one block after the other, the difference of the medians also carried whatever the
# machine did between the blocks (a shared machine drifts by more than a gauge group costs), and
# each module's one load placed its code and records only one way.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${KESTOVA_TICK_BENCHMARK:-$here/build/linux/perf/cockpit_tick_benchmark}"
[ $# -ge 2 ] || { echo "usage: $0 BASE.so CHANGED.so [benchmark flags]" >&2; exit 2; }
[ -x "$bin" ] || { echo "$0: $bin is not built (cmake --build build/linux --target cockpit_tick_benchmark)" >&2; exit 2; }
base="$(realpath "$1")"; changed="$(realpath "$2")"; shift 2
[ "$base" != "$changed" ] || { echo "$0: the two modules are the same file" >&2; exit 2; }
out="$("$bin" --module "$base" --module "$changed" --benchmark_repetitions=25 --benchmark_min_time=0.1 \
       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "$@" \
       2> >(grep -v "skipped snapshot" >&2))"
echo "$out" | grep '_median' || { echo "$out"; exit 1; }
echo "$out" | awk '
  /_median/ { split($1, p, "/"); fig = p[3]; sub(/_median$/, "", fig);
              v = $2; if ($3 == "ns") v /= 1000; if ($3 == "ms") v *= 1000;
              m[p[2], fig] = v; figs[fig] = 1 }
  END { for (f in figs) if ((1, f) in m && (2, f) in m)
          printf "%-13s base %9.2f us  changed %9.2f us  added %+8.2f us\n", f, m[1, f], m[2, f], m[2, f] - m[1, f] }'
