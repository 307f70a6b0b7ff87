#!/usr/bin/env bash
# The bench's own tests under AddressSanitizer and UndefinedBehaviorSanitizer: every scenario
# must pass, and every bad input must be refused with its message, never crash or trip a
# sanitizer (a sanitizer's report aborts the run).
#   sanitized_bench.sh BENCH MODULE ROOT WORK [BENCH OPTIONS...]
set -u
bench=$1; module=$2; root=$3; work=$4; shift 4
export LSAN_OPTIONS=suppressions=$(cd "$(dirname "$0")" && pwd)/lsan_suppressions.txt:print_suppressions=0
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
# The runs go side by side, one a free core (tests/side_by_side.sh); each keeps its own log.
source "$(cd "$(dirname "$0")" && pwd)/side_by_side.sh"
rm -rf "$work"; mkdir -p "$work"
side_by_side_start
for s in "$root"/scenarios/*.scn; do
  name=$(basename "$s" .scn)
  side_by_side "sanitized scenario $name" "$work/$name.log" \
    "$bench" --module "$module" --scenario "$s" --workdir "$work/$name.work" --out "$work/$name" "$@"
done
for s in "$root"/tests/bad_input/*.scn; do
  name=$(basename "$s" .scn)
  want=$(sed -n 's/^# error: //p' "$s" | head -1)
  side_by_side "sanitized bad input $name" "$work/bad.$name.log" \
    "$root/tests/expect_error.sh" "$want" "$bench" --module "$module" --scenario "$s" \
    --workdir "$work/bad.$name.work" --out "$work/bad.$name"
done
wait
failed=0 count=0
for i in "${!side_logs[@]}"; do
  if [ "$(cat "${side_logs[$i]}.status" 2>/dev/null)" != 0 ]; then
    echo "  ${side_names[$i]} FAILED:"; tail -30 "${side_logs[$i]}"; failed=1
  fi
  count=$((count + 1))
done
[ $failed -eq 0 ] && echo "  sanitized bench: $count scenarios and bad inputs, no sanitizer report"
exit $failed
