#!/usr/bin/env bash
# The two binaries must do the same: runs every scenario on the Linux module and compares its
# timeline, tick by tick and record by record, with the Windows module's timeline of the same
# scenario under Wine (the runs of `./kestova test`). Left out: the `load` record (paths and
# platform) and `snapshot` records (only the Linux bench draws). Every other record must be the
# same text, except a `var` value, which may differ by at most TOLERANCE (relative; 0 by default:
# the DLL computes in SSE2 like the Linux build, and no math library function has been found to
# differ yet). The first difference names its tick, kind, gauge and variable.
#   compare_binaries.sh BENCH MODULE WINE_OUT WORK SCENARIO... [-- BENCH OPTIONS...]
set -u
bench=$1; module=$2; wine_out=$3; work=$4; shift 4
scenarios=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do scenarios+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
tolerance=${KESTOVA_BINARY_TOLERANCE:-0}
rm -rf "$work"; mkdir -p "$work"
normal() { tr -d '\r' <"$1" | grep -v -E '"kind":"(load|snapshot)"'; }
# The Linux runs side by side (tests/side_by_side.sh), then the comparisons in the scenarios' order.
source "$(cd "$(dirname "$0")" && pwd)/side_by_side.sh"
side_by_side_start
for s in "${scenarios[@]}"; do
  name=$(basename "$s" .scn)
  [ -f "$wine_out/$name/timeline.jsonl" ] || continue
  side_by_side "binaries $name" "$work/$name.log" \
    "$bench" --module "$module" --scenario "$s" --workdir "$work/$name.work" --out "$work/$name" "$@"
done
wait
failed=0 compared=0
for s in "${scenarios[@]}"; do
  name=$(basename "$s" .scn)
  theirs="$wine_out/$name/timeline.jsonl"
  if [ ! -f "$theirs" ]; then echo "  binaries $name: no Windows timeline at $theirs"; failed=1; continue; fi
  if [ "$(cat "$work/$name.log.status" 2>/dev/null)" != 0 ]; then
    echo "  binaries $name: the Linux run fails:"; cat "$work/$name.log"; failed=1; continue
  fi
  normal "$work/$name/timeline.jsonl" >"$work/$name.linux"
  normal "$theirs" >"$work/$name.windows"
  if ! awk -v tol="$tolerance" -v name="$name" '
       function field(line, key,   at, rest) {
         at = index(line, "\"" key "\":"); if (at == 0) return "";
         rest = substr(line, at + length(key) + 3); sub(/^"/, "", rest); sub(/["},].*$/, "", rest); return rest
       }
       function same(a, b,   va, vb, d, m) {
         if (a == b) return 1
         if (tol == 0 || field(a, "kind") != "var" || field(b, "kind") != "var") return 0
         if (field(a, "name") != field(b, "name") || field(a, "by") != field(b, "by")) return 0
         if (field(a, "tick") != field(b, "tick")) return 0
         va = field(a, "value") + 0; vb = field(b, "value") + 0; d = va - vb; if (d < 0) d = -d
         m = va < 0 ? -va : va; if (m < 1) m = 1
         if (d <= tol * m) { allowed++; return 1 }
         return 0
       }
       NR == FNR { linux[FNR] = $0; n = FNR; next }
       { windows[FNR] = $0; m = FNR; if (!same(linux[FNR], $0)) { bad = FNR; exit } }
       END {
         if (!bad && n != m) bad = (n < m ? n : m) + 1
         if (bad) {
           l = bad <= n ? linux[bad] : "(the Linux timeline ends)"
           w = bad <= m ? windows[bad] : "(the Windows timeline ends)"
           src = bad <= n ? l : w
           who = field(src, "by"); if (who == "") who = field(src, "gauge"); if (who == "") who = "-"
           what = field(src, "name"); if (what == "") what = "-"
           printf "  binaries %s differ first at tick %s: %s of %s by %s\n    linux:   %s\n    windows: %s\n", name,
                  field(src, "tick"), field(src, "kind"), what, who, l, w
           exit 1
         }
         if (allowed) printf "  binaries %s: %d var values within the tolerance %s\n", name, allowed, tol
       }' "$work/$name.linux" "$work/$name.windows"; then
    failed=1; continue
  fi
  compared=$((compared + 1))
  printf '  binaries %-32s same timeline (%s records)\n' "$name" "$(wc -l <"$work/$name.linux")"
done
[ $failed -eq 0 ] && echo "  binaries: $compared scenarios, the same timeline on Kestova.so and Kestova.gau"
exit $failed
