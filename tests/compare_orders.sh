#!/usr/bin/env bash
# A scenario must give the same outcome whatever order the host calls the gauges in: runs it in
# table order and in a shuffled order and compares the two timelines tick by tick (within a tick
# the events may come in another order).
#   compare_orders.sh BENCH MODULE SCENARIO WORKDIR [BENCH OPTIONS...]
# A scenario whose gauges react to one another within a tick (a line "# orders: REASON") must
# pass its expectations in every order, but its timeline may shift by a tick between orders.
set -u
bench=$1; module=$2; scenario=$3; work=$4; shift 4
rm -rf "$work"; mkdir -p "$work"
for order in table reverse shuffle:7; do
  tag=${order/:/_}
  if ! "$bench" --module "$module" --scenario "$scenario" --workdir "$work/$tag.work" --out "$work/$tag" \
       --order "$order" "$@" >"$work/$tag.log" 2>&1; then
    echo "the scenario fails in $order order:"; cat "$work/$tag.log"; exit 1
  fi
  sort "$work/$tag/timeline.jsonl" >"$work/$tag.sorted"
done
reason=$(sed -n 's/^# orders: //p' "$scenario" | head -1)
if [ -n "$reason" ]; then
  echo "passes in table, reverse and shuffled order; timelines not compared: $reason"
  exit 0
fi
for order in reverse shuffle_7; do
  if ! diff -q "$work/table.sorted" "$work/$order.sorted" >/dev/null; then
    echo "the timeline in $order order differs from table order:"
    diff "$work/table.sorted" "$work/$order.sorted" | head -20
    exit 1
  fi
done
echo "same timeline in table, reverse and shuffled order ($(wc -l <"$work/table.sorted") events)"
