#!/usr/bin/env bash
# A scenario must give the same outcome whatever order the host calls the gauges in: runs it in
# table, reverse and shuffled order and compares the timelines tick by tick (within a tick the
# events may come in another order).
#   compare_orders.sh BENCH MODULE SCENARIO WORKDIR [BENCH OPTIONS...]
# Only a variable that several gauges write may differ between orders: it holds whichever write
# came last. The module lists those (--list-shared-variables); their `var` records are left out,
# and so is every record's `by` (which gauge's call made the change).
# A line "# order-shift: VAR REASON" names a variable that one gauge recomputes each tick from a
# shared one, so that it follows the shared variable a tick later when that gauge runs first: its
# records must carry the same values in the same sequence, each at most one tick apart.
set -u
bench=$1; module=$2; scenario=$3; work=$4; shift 4
rm -rf "$work"; mkdir -p "$work"
if ! "$bench" --module "$module" --list-shared-variables >"$work/shared" 2>"$work/shared.log"; then
  echo "the bench cannot list the shared variables:"; cat "$work/shared.log"; exit 1
fi
shifting=$(sed -n 's/^# order-shift: \([A-Za-z0-9_]*\).*/\1/p' "$scenario")
{ cat "$work/shared"; for var in $shifting; do echo "$var"; done; } | sed 's/.*/"kind":"var","name":"&",/' \
  >"$work/shared.patterns"
for order in table reverse shuffle:7; do
  tag=${order/:/_}
  if ! "$bench" --module "$module" --scenario "$scenario" --workdir "$work/$tag.work" --out "$work/$tag" \
       --order "$order" "$@" >"$work/$tag.log" 2>&1; then
    echo "the scenario fails in $order order:"; cat "$work/$tag.log"; exit 1
  fi
  grep -v -F -f "$work/shared.patterns" "$work/$tag/timeline.jsonl" | sed 's/,"by":"[^"]*"//' | sort >"$work/$tag.sorted"
  for var in $shifting; do
    grep -F "\"kind\":\"var\",\"name\":\"$var\"," "$work/$tag/timeline.jsonl" |
      sed -e 's/,"by":"[^"]*"//' -e 's/^{"tick":\([0-9]*\),/\1 /' >"$work/$tag.$var"
  done
done
for var in $shifting; do
  for order in reverse shuffle_7; do
    if ! paste -d ' ' "$work/table.$var" "$work/$order.$var" | awk -v var="$var" -v order="$order" '
        NF != 4 || $2 != $4 || $1 - $3 > 1 || $3 - $1 > 1 { bad = 1; print var " in " order " order: " $0 }
        $1 != $3 { shifted = shifted " " $1 "->" $3 }
        END { if (shifted != "") print var " shifted by a tick in " order " order at ticks" shifted; exit bad }'; then
      echo "$var is not the same sequence a tick apart in $order order"; exit 1
    fi
  done
done
for order in reverse shuffle_7; do
  if ! diff -q "$work/table.sorted" "$work/$order.sorted" >/dev/null; then
    echo "the timeline in $order order differs from table order (shared variables left out):"
    diff "$work/table.sorted" "$work/$order.sorted" | head -20
    exit 1
  fi
done
echo "same timeline in table, reverse and shuffled order ($(wc -l <"$work/table.sorted") events;" \
     "$(wc -l <"$work/shared") shared variables left out)"
