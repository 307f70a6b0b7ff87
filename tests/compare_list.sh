#!/usr/bin/env bash
# Both builds of the module register the same 87 gauges, in the same order, with the same facts.
set -u
linux_bench=$1; linux_module=$2
root=$(cd "$(dirname "$0")/.." && pwd)
a=$("$linux_bench" --module "$linux_module" --list) || { echo "  list: Linux bench failed"; exit 1; }
b=$("$root/kestova" bench-wine --list | tr -d '\r') || { echo "  list: Windows bench failed"; exit 1; }
if [ "$a" != "$b" ]; then
  echo "  list: FAILED: the two builds differ"; diff <(echo "$a") <(echo "$b"); exit 1
fi
n=$(echo "$a" | wc -l)
[ "$n" -eq 87 ] || { echo "  list: FAILED: $n gauges, want 87"; exit 1; }
echo "  list: Linux and Windows builds list the same $n gauges"
