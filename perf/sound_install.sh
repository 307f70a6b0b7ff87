#!/usr/bin/env bash
# Medians of ten runs of the sound install benchmark and its ratio to plain reads.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/build/linux/perf/kestova_perf_sound" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv "$@" 2>/dev/null | awk -F, '
  /_median"?,/ { gsub(/"/, "", $1); t[$1] = $3; u = $5; gsub(/"/, "", u) }
  END {
    i = t["install_all_sounds_median"]; d = t["install_all_sounds_discarding_median"]; r = t["read_all_files_median"]
    printf "install of 187 sounds (bench virtual device): median %.3f %s, ratio to plain reads %.2f\n", i, u, i / r
    printf "install of 187 sounds (device keeping nothing): median %.3f %s, ratio to plain reads %.2f\n", d, u, d / r
    printf "plain reads of the same files: median %.3f %s\n", r, u
  }'
